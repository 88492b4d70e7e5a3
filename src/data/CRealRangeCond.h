// Closed range of real numbers (kind 1); min <= max always.
#pragma once

#include "data/CFilterCond.h"

class CRealRangeCond : public CFilterCond {
public:
    CRealRangeCond();
    CRealRangeCond(double a, double b, BOOL enabled);
    CRealRangeCond(const CRealRangeCond&) = default;
    CRealRangeCond& operator=(const CRealRangeCond&) = default;

    void Serialize(CArchive& ar) override;
    CFilterCond* Clone() const override;

    // Stores the bounds in order (the smaller as min) and sets the enabled flag.
    void SetRange(double a, double b, BOOL enabled);
    // The same, keeping the enabled flag.
    void SetBounds(double a, double b);
    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }

    // Both bounds included; a value that is not a number fails.
    BOOL Passes(double value) const;

private:
    double m_min = 0.0;
    double m_max = 0.0;
};
