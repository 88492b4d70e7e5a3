/*
 * Holds a window of quadrant orientations used as a filter condition of kind 2. SetRange clamps
 * and orders the two corner pairs. Serialize writes or reads the CFilterCond header and then the
 * four numbers. Passes tests a value first against the dip band and then against the strike band,
 * which may wrap.
 */
#include "data/COrientRangeCond.h"

#include "platform/CArchive.h"

#include <algorithm>
#include <new>

namespace {
// Both numbers are held to -90..90 separately, so (120, -100) becomes (90, -90).
COrientation Clamped(const COrientation& v)
{
    return COrientation(std::clamp(v.strike, -90, 90), std::clamp(v.dip, -90, 90));
}
}

COrientRangeCond::COrientRangeCond() : CFilterCond(2)
{
}

COrientRangeCond::COrientRangeCond(const COrientation& p, const COrientation& q, BOOL enabled)
    : CFilterCond(2)
{
    SetRange(p, q, enabled);
}

void COrientRangeCond::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreHeader(ar);
        ar << int32_t(m_min.strike) << int32_t(m_min.dip) << int32_t(m_max.strike) << int32_t(m_max.dip);
        return;
    }
    Header header = LoadHeader(ar);
    int32_t minStrike = 0, minDip = 0, maxStrike = 0, maxDip = 0;
    ar >> minStrike >> minDip >> maxStrike >> maxDip;
    // The header and the four numbers are read before anything is applied, in the order Serialize
    // stores them.
    ApplyHeader(header);
    // The stored order is kept; only the numbers are held to -90..90.
    m_min = Clamped(COrientation(minStrike, minDip));
    m_max = Clamped(COrientation(maxStrike, maxDip));
}

CFilterCond* COrientRangeCond::Clone() const
{
    return new (std::nothrow) COrientRangeCond(*this);
}

void COrientRangeCond::SetRange(const COrientation& p, const COrientation& q, BOOL enabled)
{
    COrientation a = Clamped(p);
    COrientation b = Clamped(q);
    // Only dip decides which pair is min; strikes are not sorted, so min.strike can end up above
    // max.strike. Example: p=(40,50) and q=(-20,30) give min (-20,30). When the dips are equal, q
    // becomes min.
    if (a.dip < b.dip) {
        m_min = a;
        m_max = b;
    } else {
        m_min = b;
        m_max = a;
    }
    SetEnabled(enabled);
}

BOOL COrientRangeCond::Passes(const COrientation& value) const
{
    // A disabled window passes every value.
    if (!m_enabled)
        return TRUE;
    if (value.dip < m_min.dip || value.dip > m_max.dip)
        return FALSE;
    // Both bounds are inclusive in each band. When min.strike is not below max.strike, the window
    // wraps: with min 60 and max 30, a strike of 70 or 20 passes and 45 fails.
    if (m_min.strike < m_max.strike)
        return (m_min.strike <= value.strike && value.strike <= m_max.strike) ? TRUE : FALSE;
    return ((m_min.strike <= value.strike && value.strike < 360) || (0 <= value.strike && value.strike <= m_max.strike))
        ? TRUE
        : FALSE;
}
