// The column binding of the depth graphs that also read orientations (the AVTD graph):
// the depth binding plus the first orientation column of the table.
#pragma once

#include "document/CDataColumnBind.h"

class COrientColumnBind : public CDataColumnBind {
public:
    // The base, and an orientation column present.
    BOOL IsValid() const override;
    // The base, then FindOrientColumn; FALSE without one (the base part stays bound).
    BOOL BindTable(CDataTable* table) override;
    BOOL Bind(CGraphDataSource* link) override;
    void Clear() override;

    // The first column of kind 2 of the bound table; FALSE without one.
    BOOL FindOrientColumn();
    CDataColumn* GetOrientColumn() const { return m_orientColumn; }

private:
    CDataColumn* m_orientColumn = nullptr;   // not owned
};
