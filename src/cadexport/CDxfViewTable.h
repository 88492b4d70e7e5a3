// The VIEW table: no records.
#pragma once

#include "cadexport/CDxfTable.h"

class CDxfViewTable : public CDxfTable {
public:
    CDxfViewTable() : CDxfTable("VIEW") {}
};
