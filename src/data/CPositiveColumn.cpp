/*
 * Column of non-negative numbers of kind 3, built on CNumberColumn. The constructors chain from
 * the default one. The range condition is kept on the same code as the column. AddValue and
 * InsertValue screen values before they reach m_values, and UpdateRange rebuilds the condition
 * from those values.
 */
#include "data/CPositiveColumn.h"

CPositiveColumn::CPositiveColumn() : CNumberColumn(3, 58, NumberFormatPair{0, 2})
{
    // The range condition takes the code that the base constructor set.
    m_range.SetCode(m_code);
}

CPositiveColumn::CPositiveColumn(const char* name) : CPositiveColumn()
{
    SetName(name);
}

CPositiveColumn::CPositiveColumn(const char* name, int code) : CPositiveColumn(name)
{
    SetCode(code);
}

CPositiveColumn::CPositiveColumn(const char* name, int code, const NumberFormatPair& format)
    : CPositiveColumn(name, code)
{
    SetFormat(format);
}

CPositiveColumn::CPositiveColumn(const CPositiveColumn& other) = default;
CPositiveColumn& CPositiveColumn::operator=(const CPositiveColumn& other) = default;
CPositiveColumn::~CPositiveColumn() = default;

void CPositiveColumn::UpdateRange()
{
    // Both searches start from 0.0, so the range always includes it.
    double lo = 0.0, hi = 0.0;
    // Example: values 2.5 and 0.7 give 0.0..2.5. A NaN value fails both comparisons and is
    // skipped.
    for (int i = 0; i < m_values.GetCount(); ++i) {
        const double v = m_values.GetAt(i);
        if (v < lo)
            lo = v;
        if (v > hi)
            hi = v;
    }
    m_range.SetRange(lo, hi, TRUE);
}

void CPositiveColumn::SetCode(int code)
{
    // Any other code is ignored; the column and its range both keep their old code.
    if (code != kCodePositive && code != kCodeAperture)
        return;
    m_code = code;
    m_range.SetCode(code);
}

int CPositiveColumn::AddValue(double value)
{
    // Written as !(>= 0) so that NaN, which fails every comparison, is refused too.
    if (!(value >= 0.0))
        return -1;
    return m_values.Add(value);
}

int CPositiveColumn::InsertValue(int index, double value)
{
    if (!(value >= 0.0))
        return -1;
    return m_values.InsertAt(index, value);
}
