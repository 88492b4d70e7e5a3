#include "data/CRealColumn.h"

#include <cmath>
#include <new>

CRealColumn::CRealColumn() : CDataColumn(1)
{
    m_width = 72;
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

CRealColumn::CRealColumn(const CRealColumn& other)
    : CDataColumn(other), m_format(other.m_format), m_range(other.m_range), m_values(other.m_values)
{
    m_columnId = kNoColumnId;
}

CRealColumn& CRealColumn::operator=(const CRealColumn& other)
{
    if (this != &other) {
        CDataColumn::operator=(other);
        m_columnId = kNoColumnId;
        m_format = other.m_format;
        m_range = other.m_range;
        m_values = other.m_values;
    }
    return *this;
}

CRealColumn::~CRealColumn() = default;

void CRealColumn::UpdateRange()
{
    // Values that are not numbers take no part.
    double lo = 0.0, hi = 0.0;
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

CDataColumn* CRealColumn::Clone() const
{
    auto* copy = new (std::nothrow) CRealColumn(*this);
    if (copy && copy->GetCount() != GetCount()) {
        delete copy;
        return nullptr;
    }
    return copy;
}

int CRealColumn::CopyCellFrom(int row, const CDataColumn& source, int sourceRow)
{
    const auto* from = dynamic_cast<const CRealColumn*>(&source);
    if (!from)
        return -1;
    return SetValue(row, from->GetValue(sourceRow));
}

void CRealColumn::SetCode(int code)
{
    if (code != kCodeReal && code != kCodeDepth)
        return;
    m_code = code;
    m_range.SetCode(code);
}

int CRealColumn::SetUnit(int unit)
{
    const int old = m_format.unit;
    if (unit >= 0 && unit <= NumberFormatPair::kMaxUnit)
        m_format.unit = unit;
    return old;
}

int CRealColumn::SetDecimals(int decimals)
{
    const int old = m_format.decimals;
    if (decimals >= 0 && decimals <= NumberFormatPair::kMaxDecimals)
        m_format.decimals = decimals;
    return old;
}

NumberFormatPair CRealColumn::SetFormat(const NumberFormatPair& format)
{
    const NumberFormatPair old = m_format;
    if (format.IsValid())
        m_format = format;
    return old;
}
