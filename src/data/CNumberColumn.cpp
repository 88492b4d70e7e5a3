/*
 * Builds, copies and formats the numeric column. The values live in m_values, cell copies are
 * limited to the same kind, and the format setters guard their ranges.
 */
#include "data/CNumberColumn.h"

CNumberColumn::CNumberColumn(int kind, int width, const NumberFormatPair& format)
    : CDataColumn(kind), m_format(format)
{
    m_width = width;
}

CNumberColumn::CNumberColumn(const CNumberColumn& other)
    : CDataColumn(other), m_format(other.m_format), m_values(other.m_values)
{
    // The id is set after the base copy, so a copy never carries the source's column id.
    m_columnId = kNoColumnId;
}

CNumberColumn& CNumberColumn::operator=(const CNumberColumn& other)
{
    if (this != &other) {
        CDataColumn::operator=(other);
        m_columnId = kNoColumnId;
        m_format = other.m_format;
        m_values = other.m_values;
    }
    return *this;
}

CNumberColumn::~CNumberColumn() = default;

int CNumberColumn::CopyCellFrom(int row, const CDataColumn& source, int sourceRow)
{
    const auto* from = dynamic_cast<const CNumberColumn*>(&source);
    // The kind check keeps a negative real value out of a kind-3 column, for example; any other
    // source gives -1.
    if (!from || from->GetKind() != GetKind())
        return -1;
    return SetValue(row, from->GetValue(sourceRow));
}

int CNumberColumn::SetUnit(int unit)
{
    // SetUnit(7) leaves the unit as it was and still returns it, so the result alone does not show
    // a refusal.
    const int old = m_format.unit;
    if (unit >= 0 && unit <= NumberFormatPair::kMaxUnit)
        m_format.unit = unit;
    return old;
}

int CNumberColumn::SetDecimals(int decimals)
{
    const int old = m_format.decimals;
    if (decimals >= 0 && decimals <= NumberFormatPair::kMaxDecimals)
        m_format.decimals = decimals;
    return old;
}

NumberFormatPair CNumberColumn::SetFormat(const NumberFormatPair& format)
{
    const NumberFormatPair old = m_format;
    if (format.IsValid())
        m_format = format;
    return old;
}
