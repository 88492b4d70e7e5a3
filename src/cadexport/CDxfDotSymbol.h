// The dot symbol: a disc or circle of radius 0.25.
#pragma once

#include "cadexport/CDxfSymbolBlock.h"

class CDxfDotSymbol : public CDxfSymbolBlock {
public:
    CDxfDotSymbol() : CDxfSymbolBlock(kDot) {}

protected:
    BOOL CreateEntities(BOOL filled) override;
};
