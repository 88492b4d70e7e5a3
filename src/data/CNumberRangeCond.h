// Closed range of numbers, the shared part of the real (kind 1) and non-negative (kind 3)
// range conditions; min <= max always.
#pragma once

#include "data/CFilterCond.h"

class CNumberRangeCond : public CFilterCond {
public:
    void Serialize(CArchive& ar) override;

    // Stores the bounds in order (the smaller as min) and sets the enabled flag.
    void SetRange(double a, double b, BOOL enabled);
    // The same, keeping the enabled flag.
    void SetBounds(double a, double b);
    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }

    // Both bounds included; a value that is not a number fails.
    BOOL Passes(double value) const;

protected:
    explicit CNumberRangeCond(int kind) : CFilterCond(kind) {}
    CNumberRangeCond(const CNumberRangeCond&) = default;
    CNumberRangeCond& operator=(const CNumberRangeCond&) = default;

    // What a bound becomes before the two are ordered.
    virtual double AdjustBound(double value) const { return value; }

private:
    double m_min = 0.0;
    double m_max = 0.0;
};
