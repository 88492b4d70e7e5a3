// The UCS table: no records.
#pragma once

#include "cadexport/CDxfTable.h"

class CDxfUcsTable : public CDxfTable {
public:
    CDxfUcsTable() : CDxfTable("UCS") {}
};
