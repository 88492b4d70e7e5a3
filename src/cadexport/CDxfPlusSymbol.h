// The plus symbol: two lines, the same filled or hollow.
#pragma once

#include "cadexport/CDxfSymbolBlock.h"

class CDxfPlusSymbol : public CDxfSymbolBlock {
public:
    CDxfPlusSymbol() : CDxfSymbolBlock(kPlus) {}

protected:
    BOOL CreateEntities(BOOL filled) override;
};
