// The *MODEL_SPACE or *PAPER_SPACE block; its entities are those of the ENTITIES
// section, so it writes none itself.
#pragma once

#include "cadexport/CDxfBlock.h"

class CDxfSpaceBlock : public CDxfBlock {
public:
    BOOL WriteGeometry(CDxfStream& file) override { return TRUE; }
};
