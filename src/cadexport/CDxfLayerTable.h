// The LAYER table: the one layer "0".
#pragma once

#include "cadexport/CDxfTable.h"

class CDxfLayerTable : public CDxfTable {
public:
    CDxfLayerTable() : CDxfTable("LAYER") {}
};
