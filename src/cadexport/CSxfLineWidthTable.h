// The SXF line width table: codes 1-9 for 0.13, 0.18, 0.25, 0.35, 0.5, 0.7, 1.0, 1.4 and
// 2.0 mm.
#pragma once

#include "cadexport/CSxfFeature.h"

class CSxfLineWidthTable : public CSxfFeature {
public:
    int Write() override;
};
