/*
 * Range condition of kind 1. The two-bound constructor sets the range through SetRange, and Clone
 * returns a heap copy, or null when memory runs out.
 */
#include "data/CRealRangeCond.h"

#include <new>

CRealRangeCond::CRealRangeCond() : CNumberRangeCond(1)
{
}

CRealRangeCond::CRealRangeCond(double a, double b, BOOL enabled) : CNumberRangeCond(1)
{
    SetRange(a, b, enabled);
}

CFilterCond* CRealRangeCond::Clone() const
{
    return new (std::nothrow) CRealRangeCond(*this);
}
