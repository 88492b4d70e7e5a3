#include "data/CRealRangeCond.h"

#include "platform/CArchive.h"

#include <new>

CRealRangeCond::CRealRangeCond() : CFilterCond(1)
{
}

CRealRangeCond::CRealRangeCond(double a, double b, BOOL enabled) : CFilterCond(1)
{
    SetRange(a, b, enabled);
}

void CRealRangeCond::Serialize(CArchive& ar)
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

CFilterCond* CRealRangeCond::Clone() const
{
    return new (std::nothrow) CRealRangeCond(*this);
}

void CRealRangeCond::SetRange(double a, double b, BOOL enabled)
{
    SetBounds(a, b);
    SetEnabled(enabled);
}

void CRealRangeCond::SetBounds(double a, double b)
{
    if (a >= b) {
        m_min = b;
        m_max = a;
    } else {
        m_min = a;
        m_max = b;
    }
}

BOOL CRealRangeCond::Passes(double value) const
{
    if (!m_enabled)
        return TRUE;
    return (m_min <= value && value <= m_max) ? TRUE : FALSE;
}
