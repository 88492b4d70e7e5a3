/*
 * Implements text columns of kind 5, keeping one string per row in a CStrList. The range condition
 * is a CTextCond whose code follows the column's code through SetCode.
 */
#include "data/CTextColumn.h"

CTextColumn::CTextColumn() : CDataColumn(5)
{
    // The range takes the code the base constructor set.
    m_width = 128;
    m_range.SetCode(m_code);
}

CTextColumn::CTextColumn(const char* name) : CTextColumn()
{
    SetName(name);
}

CTextColumn::CTextColumn(const char* name, int code) : CTextColumn(name)
{
    // Codes other than 5 and 109 are ignored, so CTextColumn("x", 7) keeps the base constructor's
    // code.
    SetCode(code);
}

CTextColumn::CTextColumn(const CTextColumn& other)
    : CDataColumn(other), m_range(other.m_range), m_values(other.m_values)
{
    // Copy and assignment both drop the id to kNoColumnId.
    m_columnId = kNoColumnId;
}

CTextColumn& CTextColumn::operator=(const CTextColumn& other)
{
    if (this != &other) {
        CDataColumn::operator=(other);
        m_columnId = kNoColumnId;
        m_range = other.m_range;
        m_values = other.m_values;
    }
    return *this;
}

CTextColumn::~CTextColumn() = default;

CDataColumn* CTextColumn::Clone() const
{
    return CloneWhole(*this);
}

int CTextColumn::CopyCellFrom(int row, const CDataColumn& source, int sourceRow)
{
    const auto* from = dynamic_cast<const CTextColumn*>(&source);
    // Returns -1 when the source is not a text column.
    if (!from)
        return -1;
    const char* text = from->GetValue(sourceRow);
    // An out-of-range source row copies "".
    return SetValue(row, text ? text : "");
}

void CTextColumn::SetCode(int code)
{
    if (code != kCodeText && code != kCodeTemplate)
        return;
    m_code = code;
    m_range.SetCode(code);
}
