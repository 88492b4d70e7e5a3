// Binds a depth graph to the columns it reads: the linked table, the link's active filter
// and the depth column (the real column of code 100, else the first real column). The
// graphs that read more columns derive from it (COrientColumnBind, the apparent-dip
// graph's binding). Nothing is owned.
#pragma once

#include "platform/types.h"

class CDataColumn;
class CDataFilter;
class CDataTable;
class CGraphDataSource;

class CDataColumnBind {
public:
    CDataColumnBind() = default;
    CDataColumnBind(const CDataColumnBind&) = default;
    CDataColumnBind& operator=(const CDataColumnBind&) = default;
    virtual ~CDataColumnBind() = default;

    // Table and depth column present.
    virtual BOOL IsValid() const;
    // FALSE for no table or a table without a depth column, the binding unchanged;
    // otherwise keeps the table and its depth column.
    virtual BOOL BindTable(CDataTable* table);
    // BindTable with the link's table; on success keeps the link's active filter (none
    // when the link does not filter).
    virtual BOOL Bind(CGraphDataSource* link);
    // Forgets table, filter and depth column.
    virtual void Clear();

    CDataTable* GetTable() const { return m_table; }
    CDataFilter* GetFilter() const { return m_filter; }
    CDataColumn* GetDepthColumn() const { return m_depthColumn; }

protected:
    CDataTable* m_table = nullptr;       // not owned
    CDataFilter* m_filter = nullptr;     // not owned
    CDataColumn* m_depthColumn = nullptr; // not owned
};
