// The diagonal cross symbol: two lines, the same filled or hollow.
#pragma once

#include "cadexport/CDxfSymbolBlock.h"

class CDxfCrossSymbol : public CDxfSymbolBlock {
public:
    CDxfCrossSymbol() : CDxfSymbolBlock(kCross) {}

protected:
    BOOL CreateEntities(BOOL filled) override;
};
