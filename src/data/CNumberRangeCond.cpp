/*
 * Keeps a closed numeric range whose bounds pass through AdjustBound and are ordered in SetBounds.
 * Serialize writes them raw and loads them back through the same path.
 */
#include "data/CNumberRangeCond.h"

#include "platform/CArchive.h"

void CNumberRangeCond::Serialize(CArchive& ar)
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

void CNumberRangeCond::SetRange(double a, double b, BOOL enabled)
{
    SetBounds(a, b);
    SetEnabled(enabled);
}

void CNumberRangeCond::SetBounds(double a, double b)
{
    a = AdjustBound(a);
    b = AdjustBound(b);
    // Example: (5, 2) gives min 2 and max 5.
    if (a >= b) {
        m_min = b;
        m_max = a;
    } else {
        m_min = a;
        m_max = b;
    }
}

BOOL CNumberRangeCond::Passes(double value) const
{
    if (!m_enabled)
        return TRUE;
    return (m_min <= value && value <= m_max) ? TRUE : FALSE;
}
