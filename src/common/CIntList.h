// Growable array of ints (category codes, legend cells, grid row indices).
#pragma once

#include "common/CNumberList.h"

class CIntList : public CNumberList<int> {
public:
    int GetAtOrDefault(int index) const { return GetAt(index); }
};
