// A growable array of doubles (see TNumberVector).
#pragma once

#include "document/TNumberVector.h"

class CRealVector : public TNumberVector<double> {
};
