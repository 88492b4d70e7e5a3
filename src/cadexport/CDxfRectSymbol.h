// The square symbol over (-4, -4)-(4, 4).
#pragma once

#include "cadexport/CDxfSymbolBlock.h"

class CDxfRectSymbol : public CDxfSymbolBlock {
public:
    CDxfRectSymbol() : CDxfSymbolBlock(kRectangle) {}

protected:
    // Adds one box: a solid hatch when filled, else a polyline outline.
    BOOL CreateEntities(BOOL filled) override;
};
