#include "document/COrientColumnBind.h"

#include "data/CDataTable.h"

BOOL COrientColumnBind::IsValid() const
{
    return CDataColumnBind::IsValid() && m_orientColumn ? TRUE : FALSE;
}

BOOL COrientColumnBind::BindTable(CDataTable* table)
{
    if (!CDataColumnBind::BindTable(table))
        return FALSE;
    return FindOrientColumn();
}

BOOL COrientColumnBind::Bind(CGraphDataSource* link)
{
    // The base Bind binds the table through the virtual BindTable, which looks for the
    // orientation column as well.
    return CDataColumnBind::Bind(link);
}

void COrientColumnBind::Clear()
{
    CDataColumnBind::Clear();
    m_orientColumn = nullptr;
}

BOOL COrientColumnBind::FindOrientColumn()
{
    m_orientColumn = m_table ? m_table->FindColumn(2) : nullptr;
    return m_orientColumn ? TRUE : FALSE;
}
