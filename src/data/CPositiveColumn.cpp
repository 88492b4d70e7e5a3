#include "data/CPositiveColumn.h"

#include <new>

CPositiveColumn::CPositiveColumn() : CDataColumn(3)
{
    m_width = 58;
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

CPositiveColumn::CPositiveColumn(const CPositiveColumn& other)
    : CDataColumn(other), m_format(other.m_format), m_range(other.m_range), m_values(other.m_values)
{
    m_columnId = kNoColumnId;
}

CPositiveColumn& CPositiveColumn::operator=(const CPositiveColumn& other)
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

CPositiveColumn::~CPositiveColumn() = default;

void CPositiveColumn::UpdateRange()
{
    // Both searches start from 0.0, so the range always includes it.
    double lo = 0.0, hi = 0.0;
    for (int i = 0; i < m_values.GetCount(); ++i) {
        const double v = m_values.GetAt(i);
        if (v < lo)
            lo = v;
        if (v > hi)
            hi = v;
    }
    m_range.SetRange(lo, hi, TRUE);
}

int CPositiveColumn::AddValue(double value)
{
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

CDataColumn* CPositiveColumn::Clone() const
{
    auto* copy = new (std::nothrow) CPositiveColumn(*this);
    if (copy && copy->GetCount() != GetCount()) {
        delete copy;
        return nullptr;
    }
    return copy;
}

int CPositiveColumn::CopyCellFrom(int row, const CDataColumn& source, int sourceRow)
{
    const auto* from = dynamic_cast<const CPositiveColumn*>(&source);
    if (!from)
        return -1;
    return SetValue(row, from->GetValue(sourceRow));
}

void CPositiveColumn::SetCode(int code)
{
    if (code != kCodePositive && code != kCodeAperture)
        return;
    m_code = code;
    m_range.SetCode(code);
}

int CPositiveColumn::SetUnit(int unit)
{
    const int old = m_format.unit;
    if (unit >= 0 && unit <= NumberFormatPair::kMaxUnit)
        m_format.unit = unit;
    return old;
}

int CPositiveColumn::SetDecimals(int decimals)
{
    const int old = m_format.decimals;
    if (decimals >= 0 && decimals <= NumberFormatPair::kMaxDecimals)
        m_format.decimals = decimals;
    return old;
}

NumberFormatPair CPositiveColumn::SetFormat(const NumberFormatPair& format)
{
    const NumberFormatPair old = m_format;
    if (format.IsValid())
        m_format = format;
    return old;
}
