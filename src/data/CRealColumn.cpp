/*
 * Column of any real numbers of kind 1, built on CNumberColumn. The constructors chain from the
 * default one. SetCode keeps the column and its range condition on the same code, and UpdateRange
 * sets the condition to the span of the stored values.
 */
#include "data/CRealColumn.h"

#include <cmath>

CRealColumn::CRealColumn() : CNumberColumn(1, 72, NumberFormatPair{0, 3})
{
    m_range.SetCode(m_code);
}

CRealColumn::CRealColumn(const char* name) : CRealColumn()
{
    SetName(name);
}

CRealColumn::CRealColumn(const char* name, int code) : CRealColumn(name)
{
    SetCode(code);
}

CRealColumn::CRealColumn(const char* name, int code, const NumberFormatPair& format)
    : CRealColumn(name, code)
{
    SetFormat(format);
}

CRealColumn::CRealColumn(const CRealColumn& other) = default;
CRealColumn& CRealColumn::operator=(const CRealColumn& other) = default;
CRealColumn::~CRealColumn() = default;

void CRealColumn::UpdateRange()
{
    // Values that are not numbers take no part.
    double lo = 0.0, hi = 0.0;
    // The first number seeds both bounds. Example: NaN, 4, -1, 7 give -1..7. When every value is
    // NaN, the range stays at 0..0.
    bool any = false;
    for (int i = 0; i < m_values.GetCount(); ++i) {
        const double v = m_values.GetAt(i);
        if (std::isnan(v))
            continue;
        if (!any) {
            lo = hi = v;
            any = true;
        } else if (v < lo) {
            lo = v;
        } else if (v > hi) {
            hi = v;
        }
    }
    m_range.SetRange(lo, hi, TRUE);
}

void CRealColumn::SetCode(int code)
{
    // Any other code is ignored; the column and its range both keep their old code.
    if (code != kCodeReal && code != kCodeDepth)
        return;
    m_code = code;
    m_range.SetCode(code);
}
