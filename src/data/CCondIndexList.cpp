/*
 * Builds an exact-size array of condition indices in two passes over the filter. The first pass
 * counts the editable conditions and the second stores their indices. Both passes use the same
 * test.
 */
#include "data/CCondIndexList.h"

#include "data/CDataColumn.h"
#include "data/CDataFilter.h"
#include "data/CDataTable.h"
#include "data/CFilterCond.h"

#include <new>

namespace {

bool IsEditableKind(int kind)
{
    return kind == kColumnReal || kind == kColumnPositive || kind == kColumnCategory;
}

} // namespace

CCondIndexList::~CCondIndexList()
{
    RemoveAll();
}

void CCondIndexList::RemoveAll()
{
    delete[] m_indices;
    m_indices = nullptr;
    m_count = 0;
}

BOOL CCondIndexList::Build(const CDataFilter* filter, const CDataTable* table)
{
    RemoveAll();
    if (!filter)
        return FALSE;
    // Without a table a condition qualifies by its kind alone. With a table, the table's column at
    // the same index must also exist and have that kind.
    auto editable = [&](int index) {
        const CFilterCond* cond = filter->GetCondition(index);
        if (!cond || !IsEditableKind(cond->GetKind()))
            return false;
        if (!table)
            return true;
        const CDataColumn* column = table->GetColumn(index);
        return column && column->GetKind() == cond->GetKind();
    };
    int n = 0;
    for (int i = 0; i < filter->GetCount(); ++i)
        if (editable(i))
            ++n;
    if (n == 0)
        return FALSE;
    m_indices = new (std::nothrow) int[n];
    if (!m_indices)
        return FALSE;
    for (int i = 0; i < filter->GetCount(); ++i)
        if (editable(i))
            m_indices[m_count++] = i;
    return TRUE;
}
