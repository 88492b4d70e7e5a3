// A growable array of ints (see TNumberVector).
#pragma once

#include "document/TNumberVector.h"

class CIntVector : public TNumberVector<int> {
};
