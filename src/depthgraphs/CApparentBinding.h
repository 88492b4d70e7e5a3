// The column binding of the apparent-dip diagram: the depth binding plus the orientation
// column (the first column whose kind or code is 2) and the Sort column (the category
// column of code 104), both required; nothing of the Sort column is drawn.
#pragma once

#include "document/CDataColumnBind.h"

class CApparentBinding : public CDataColumnBind {
public:
    // The base, and both columns found.
    BOOL IsValid() const override;
    // The base, then FindColumns.
    BOOL BindTable(CDataTable* table) override;
    BOOL Bind(CGraphDataSource* link) override;
    void Clear() override;

    // FALSE when either column is missing.
    BOOL FindColumns();
    CDataColumn* GetOrientColumn() const { return m_orientColumn; }
    CDataColumn* GetSortColumn() const { return m_sortColumn; }

private:
    CDataColumn* m_orientColumn = nullptr;   // not owned
    CDataColumn* m_sortColumn = nullptr;     // not owned
};
