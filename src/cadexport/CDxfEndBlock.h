// The ENDBLK record that closes a block.
#pragma once

#include "cadexport/CDxfRecord.h"

class CDxfEndBlock : public CDxfRecord {
public:
    BOOL Write(CDxfStream& file) override;
};
