/*
 * Builds and copies category columns. Every constructor starts from the default one, which sets
 * kind 4 and width 68 and gives the range condition the column code; the named forms then add a
 * name, and after it a code. Copies carry the record codes, the category list and the range, but
 * not the column id.
 */
#include "data/CCategoryColumn.h"

#include <new>

CCategoryColumn::CCategoryColumn() : CDataColumn(4)
{
    m_width = 68;
    m_range.SetCode(m_code);
}

CCategoryColumn::CCategoryColumn(const char* name) : CCategoryColumn()
{
    SetName(name);
}

CCategoryColumn::CCategoryColumn(const char* name, int code) : CCategoryColumn(name)
{
    SetCode(code);
}

CCategoryColumn::CCategoryColumn(const CCategoryColumn& other)
    : CDataColumn(other), m_range(other.m_range), m_categories(other.m_categories), m_codes(other.m_codes)
{
    m_columnId = kNoColumnId;
}

CCategoryColumn& CCategoryColumn::operator=(const CCategoryColumn& other)
{
    if (this != &other) {
        CDataColumn::operator=(other);
        m_columnId = kNoColumnId;
        m_range = other.m_range;
        m_categories = other.m_categories;
        m_codes = other.m_codes;
    }
    return *this;
}

CCategoryColumn::~CCategoryColumn() = default;

void CCategoryColumn::UpdateRange()
{
    // SetCount already sets every flag when it succeeds. When it fails, the old flags stay and are
    // cleared, so an enabled range then lets no code through.
    if (!m_range.SetCount(m_categories.GetCount()))
        m_range.ClearAll();
    else
        m_range.SetAll();
}

CDataColumn* CCategoryColumn::Clone() const
{
    auto* copy = new (std::nothrow) CCategoryColumn(*this);
    // A list that could not grow while being copied leaves a shorter copy, and a count mismatch is
    // the only sign of it. Such a copy is deleted and null is returned.
    if (copy && (copy->GetCount() != GetCount() || copy->GetCategoryCount() != GetCategoryCount())) {
        delete copy;
        return nullptr;
    }
    return copy;
}

int CCategoryColumn::CopyCellFrom(int row, const CDataColumn& source, int sourceRow)
{
    // Only another category column can supply a code. Any other source kind gives -1 and leaves
    // the row untouched.
    const auto* from = dynamic_cast<const CCategoryColumn*>(&source);
    if (!from)
        return -1;
    return SetRecordCode(row, from->GetRecordCode(sourceRow));
}

void CCategoryColumn::SetCode(int code)
{
    // Any other code is ignored, so the column and its range keep the code they had.
    switch (code) {
    case kCodeCategory:
    case kCodeSort:
    case kCodeForm:
    case kCodeCondition:
    case kCodeRemark:
    case kCodeTemplate:
        m_code = code;
        m_range.SetCode(code);
        break;
    default:
        break;
    }
}
