// The diamond symbol: corners (-5, 0), (0, -5), (5, 0), (0, 5).
#pragma once

#include "cadexport/CDxfSymbolBlock.h"

// Made by CDxfBlocksSection::CreateSymbol for kind kDiamond; its entity comes from CreateEntities.
class CDxfDiamondSymbol : public CDxfSymbolBlock {
public:
    CDxfDiamondSymbol() : CDxfSymbolBlock(kDiamond) {}

protected:
    BOOL CreateEntities(BOOL filled) override;
};
