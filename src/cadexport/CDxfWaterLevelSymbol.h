// The water-level mark: a small triangle standing on its tip above three lines, the
// same filled or hollow.
#pragma once

#include "cadexport/CDxfSymbolBlock.h"

class CDxfWaterLevelSymbol : public CDxfSymbolBlock {
public:
    CDxfWaterLevelSymbol() : CDxfSymbolBlock(kWaterLevel) {}

protected:
    BOOL CreateEntities(BOOL filled) override;
};
