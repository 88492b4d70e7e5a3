// A growable array of ints (see TNumberVector).
#pragma once

#include "common/TNumberVector.h"

class CIntVector : public TNumberVector<int> {
};
