// Closed range of real numbers (kind 1); min <= max always.
#pragma once

#include "data/CNumberRangeCond.h"

class CRealRangeCond : public CNumberRangeCond {
public:
    CRealRangeCond();
    CRealRangeCond(double a, double b, BOOL enabled);
    CRealRangeCond(const CRealRangeCond&) = default;
    CRealRangeCond& operator=(const CRealRangeCond&) = default;

    CFilterCond* Clone() const override;
};
