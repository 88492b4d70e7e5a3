// Closed range of non-negative numbers (kind 3); 0 <= min <= max always.
#pragma once

#include "data/CFilterCond.h"

class CPositiveRangeCond : public CFilterCond {
public:
    CPositiveRangeCond();
    CPositiveRangeCond(double a, double b, BOOL enabled);
    CPositiveRangeCond(const CPositiveRangeCond&) = default;
    CPositiveRangeCond& operator=(const CPositiveRangeCond&) = default;

    void Serialize(CArchive& ar) override;
    CFilterCond* Clone() const override;

    // A bound that is not >= 0 (negative or not a number) becomes 0 first; then the
    // smaller is stored as min.
    void SetRange(double a, double b, BOOL enabled);
    void SetBounds(double a, double b);
    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }

    BOOL Passes(double value) const;

private:
    double m_min = 0.0;
    double m_max = 0.0;
};
