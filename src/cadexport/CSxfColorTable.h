// The SXF colour tables: the 16 predefined colours (codes 1-16) and the 10 user colours
// (codes 17-26) that the colour map's SXF codes name.
#pragma once

#include "cadexport/CSxfFeature.h"

class CSxfColorTable : public CSxfFeature {
public:
    int Write() override;

    static constexpr int kPredefinedCount = 16;
    static constexpr int kUserCount = 10;
    static const char* GetPredefinedName(int index);
    // Red, green and blue (0-255) of user colour index 0-9 (code 17 + index).
    static void GetUserColor(int index, int* red, int* green, int* blue);
};
