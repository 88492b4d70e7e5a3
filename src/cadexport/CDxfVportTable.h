// The VPORT table: one viewport record of the page's size.
#pragma once

#include "cadexport/CDxfTable.h"

class CDxfVportTable : public CDxfTable {
public:
    CDxfVportTable() : CDxfTable("VPORT") {}
};
