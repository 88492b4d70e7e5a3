/*
 * A kind-2 column of COrientation values, paired with a range condition whose code follows the
 * column's notation. Construction starts from width 86 and notation 102, and the delegating
 * constructors then apply a name and a notation.
 */
#include "data/COrientColumn.h"

namespace {
constexpr int kOrientWidth = 86;
constexpr int kDefaultNotation = 102;
}

COrientColumn::COrientColumn() : CDataColumn(2)
{
    m_width = kOrientWidth;
    SetNotation(kDefaultNotation);
}

COrientColumn::COrientColumn(const char* name) : COrientColumn()
{
    SetName(name);
}

COrientColumn::COrientColumn(const char* name, int notation) : COrientColumn(name)
{
    SetNotation(notation);
}

COrientColumn::COrientColumn(const COrientColumn& other)
    : CDataColumn(other), m_values(other.m_values), m_range(other.m_range)
{
    m_columnId = kNoColumnId;
}

COrientColumn& COrientColumn::operator=(const COrientColumn& other)
{
    if (this != &other) {
        CDataColumn::operator=(other);
        m_values = other.m_values;
        m_range = other.m_range;
    }
    // The id is reset even on self-assignment, so assigning a column to itself also drops its id.
    m_columnId = kNoColumnId;
    return *this;
}

COrientColumn::~COrientColumn() = default;

void COrientColumn::UpdateRange()
{
    COrientation low, high;
    const int count = m_values.GetCount();
    for (int i = 0; i < count; ++i) {
        const COrientation v = m_values.GetAt(i);
        // low and high start at (0, 0): strikes 20 and 40 give a strike range of 0 to 40.
        if (v.strike < low.strike)
            low.strike = v.strike;
        if (v.strike > high.strike)
            high.strike = v.strike;
        if (v.dip < low.dip)
            low.dip = v.dip;
        if (v.dip > high.dip)
            high.dip = v.dip;
    }
    m_range.SetRange(low, high, FALSE);
}

CDataColumn* COrientColumn::Clone() const
{
    return CloneWhole(*this);
}

int COrientColumn::CopyCellFrom(int row, const CDataColumn& source, int sourceRow)
{
    const auto* from = dynamic_cast<const COrientColumn*>(&source);
    // Any orientation column is accepted, whatever its notation, because the cell is copied as
    // stored.
    if (!from)
        return -1;
    return SetValue(row, from->GetValue(sourceRow));
}

void COrientColumn::SetNotation(int notation)
{
    // 2 stands for 101. With the check below, SetNotation(104) keeps both the current notation and
    // the range condition's code.
    if (notation == 2)
        notation = 101;
    if (notation < 101 || notation > 103)
        return;
    m_code = notation;
    m_range.SetCode(notation);
}
