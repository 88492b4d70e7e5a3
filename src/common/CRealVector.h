// A growable array of doubles (see TNumberVector).
#pragma once

#include "common/TNumberVector.h"

class CRealVector : public TNumberVector<double> {
};
