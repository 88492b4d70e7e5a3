#include "depthgraphs/CApparentBinding.h"

#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"
#include "data/COrientColumn.h"

BOOL CApparentBinding::IsValid() const
{
    return CDataColumnBind::IsValid() && m_orientColumn && m_sortColumn ? TRUE : FALSE;
}

BOOL CApparentBinding::BindTable(CDataTable* table)
{
    if (!CDataColumnBind::BindTable(table))
        return FALSE;
    return FindColumns();
}

BOOL CApparentBinding::Bind(CGraphDataSource* link)
{
    // The base binds the table through the virtual BindTable, which finds both columns.
    return CDataColumnBind::Bind(link);
}

void CApparentBinding::Clear()
{
    CDataColumnBind::Clear();
    m_orientColumn = nullptr;
    m_sortColumn = nullptr;
}

BOOL CApparentBinding::FindColumns()
{
    // Read as orientations: a column that only carries the code 2 does not count.
    m_orientColumn = m_table ? dynamic_cast<COrientColumn*>(m_table->FindColumn(2)) : nullptr;
    m_sortColumn = m_table ? m_table->FindColumnByKindCode(4, CCategoryColumn::kCodeSort) : nullptr;
    return m_orientColumn && m_sortColumn ? TRUE : FALSE;
}
