// The SXF line type tables: the 15 predefined line types (codes 1-15) and the 4 user
// line types (codes 17-20) the GDI dashed pen styles map to.
#pragma once

#include "cadexport/CSxfFeature.h"

class CSxfLineTypeTable : public CSxfFeature {
public:
    int Write() override;

    static constexpr int kPredefinedCount = 15;
    static constexpr int kUserCount = 4;
    static const char* GetPredefinedName(int index);
};
