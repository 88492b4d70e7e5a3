// Closed range of non-negative numbers (kind 3); 0 <= min <= max always. A bound that is
// not >= 0 (negative or not a number) becomes 0 before the smaller is stored as min.
#pragma once

#include "data/CNumberRangeCond.h"

class CPositiveRangeCond : public CNumberRangeCond {
public:
    CPositiveRangeCond();
    CPositiveRangeCond(double a, double b, BOOL enabled);
    CPositiveRangeCond(const CPositiveRangeCond&) = default;
    CPositiveRangeCond& operator=(const CPositiveRangeCond&) = default;

    CFilterCond* Clone() const override;

protected:
    double AdjustBound(double value) const override { return value >= 0.0 ? value : 0.0; }
};
