// The triangle symbol, point up, or with the inverted flag point down.
#pragma once

#include "cadexport/CDxfSymbolBlock.h"

class CDxfTriangleSymbol : public CDxfSymbolBlock {
public:
    explicit CDxfTriangleSymbol(BOOL inverted)
        : CDxfSymbolBlock(inverted ? kInvertedTriangle : kTriangle), m_inverted(inverted) {}

protected:
    BOOL CreateEntities(BOOL filled) override;

private:
    BOOL m_inverted;
};
