/*
 * Holds the table, depth column and filter that a graph reads. A bind succeeds only when a depth
 * column is found, and a failed bind keeps the previous pointers.
 */
#include "document/CDataColumnBind.h"

#include "data/CDataTable.h"
#include "data/CGraphDataSource.h"
#include "data/CRealColumn.h"

BOOL CDataColumnBind::IsValid() const
{
    return m_table && m_depthColumn ? TRUE : FALSE;
}

BOOL CDataColumnBind::BindTable(CDataTable* table)
{
    if (!table)
        return FALSE;
    CDataColumn* depth = table->FindColumnEx(1, CRealColumn::kCodeDepth, TRUE);
    if (!depth)
        return FALSE;
    m_table = table;
    m_depthColumn = depth;
    return TRUE;
}

BOOL CDataColumnBind::Bind(CGraphDataSource* link)
{
    if (!link || !BindTable(link->GetTable()))
        return FALSE;
    // Overwritten on every successful bind, with null when the link is not filtering.
    m_filter = link->IsFilterInForce() ? link->GetFilter() : nullptr;
    return TRUE;
}

void CDataColumnBind::Clear()
{
    m_table = nullptr;
    m_filter = nullptr;
    m_depthColumn = nullptr;
}
