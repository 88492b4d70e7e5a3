// Growable array of doubles (values of the real and non-negative columns).
#pragma once

#include "common/CNumberList.h"

class CRealList : public CNumberList<double> {
};
