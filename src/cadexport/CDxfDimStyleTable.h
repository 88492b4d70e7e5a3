// The DIMSTYLE table: the one dimension style.
#pragma once

#include "cadexport/CDxfTable.h"

class CDxfDimStyleTable : public CDxfTable {
public:
    CDxfDimStyleTable() : CDxfTable("DIMSTYLE") {}
};
