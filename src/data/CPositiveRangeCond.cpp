#include "data/CPositiveRangeCond.h"

#include "platform/CArchive.h"

#include <new>

CPositiveRangeCond::CPositiveRangeCond() : CFilterCond(3)
{
}

CPositiveRangeCond::CPositiveRangeCond(double a, double b, BOOL enabled) : CFilterCond(3)
{
    SetRange(a, b, enabled);
}

void CPositiveRangeCond::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        StoreHeader(ar);
        ar << m_min << m_max;
        return;
    }
    Header header = LoadHeader(ar);
    double a = 0.0, b = 0.0;
    ar >> a >> b;
    ApplyHeader(header);
    SetBounds(a, b);
}

CFilterCond* CPositiveRangeCond::Clone() const
{
    return new (std::nothrow) CPositiveRangeCond(*this);
}

void CPositiveRangeCond::SetRange(double a, double b, BOOL enabled)
{
    SetBounds(a, b);
    SetEnabled(enabled);
}

void CPositiveRangeCond::SetBounds(double a, double b)
{
    if (!(a >= 0.0))
        a = 0.0;
    if (!(b >= 0.0))
        b = 0.0;
    if (a >= b) {
        m_min = b;
        m_max = a;
    } else {
        m_min = a;
        m_max = b;
    }
}

BOOL CPositiveRangeCond::Passes(double value) const
{
    if (!m_enabled)
        return TRUE;
    return (m_min <= value && value <= m_max) ? TRUE : FALSE;
}
