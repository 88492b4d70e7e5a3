// Window of orientations (kind 2) in the quadrant form; all four numbers lie in -90..90.
// The window on the first number wraps when min.strike is not below max.strike.
#pragma once

#include "data/CFilterCond.h"
#include "data/COrientation.h"

class COrientRangeCond : public CFilterCond {
public:
    COrientRangeCond();
    COrientRangeCond(const COrientation& p, const COrientation& q, BOOL enabled);
    COrientRangeCond(const COrientRangeCond&) = default;
    COrientRangeCond& operator=(const COrientRangeCond&) = default;

    void Serialize(CArchive& ar) override;
    CFilterCond* Clone() const override;

    // Each number is clamped to -90..90; the pair with the smaller second number becomes
    // min (the pairs stay whole).
    void SetRange(const COrientation& p, const COrientation& q, BOOL enabled);
    COrientation GetMin() const { return m_min; }
    COrientation GetMax() const { return m_max; }

    BOOL Passes(const COrientation& value) const;

private:
    COrientation m_min{-90, -90};
    COrientation m_max{90, 90};
};
