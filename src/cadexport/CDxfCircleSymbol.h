// The circle symbol: a disc or circle of radius 5.
#pragma once

#include "cadexport/CDxfSymbolBlock.h"

class CDxfCircleSymbol : public CDxfSymbolBlock {
public:
    CDxfCircleSymbol() : CDxfSymbolBlock(kCircle) {}

protected:
    BOOL CreateEntities(BOOL filled) override;
};
