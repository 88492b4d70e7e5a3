/*
 * Range condition of kind 3. The two-bound constructor passes its bounds through SetRange, and
 * Clone returns a heap copy, or null when memory runs out.
 */
#include "data/CPositiveRangeCond.h"

#include <new>

CPositiveRangeCond::CPositiveRangeCond() : CNumberRangeCond(3)
{
}

CPositiveRangeCond::CPositiveRangeCond(double a, double b, BOOL enabled) : CNumberRangeCond(3)
{
    SetRange(a, b, enabled);
}

CFilterCond* CPositiveRangeCond::Clone() const
{
    return new (std::nothrow) CPositiveRangeCond(*this);
}
