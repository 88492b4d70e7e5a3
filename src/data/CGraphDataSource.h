// The data link of a page item: the data sets the item draws (its own copies, read from
// their files), the merged table, the item's filter and cached views of both that the
// record test reads. Graphs and diagrams enable it; in plain drawing items it stays
// disabled and every operation answers null, 0 or FALSE.
//
// Condition i of the filter is evaluated against column i of the table; the link keeps the
// filter fitted to the table (SyncFilter) whenever either changes. The record test reads
// the filter's conditions as they are at the time (the filter dialog assigns to
// GetFilter()), and shows nothing once the references' merged table is no longer the one
// the link took (references removed through GetDataSetRefs() without a Refresh).
#pragma once

#include "data/CDataFilter.h"
#include "data/CDataSetRefList.h"
#include "platform/CString.h"
#include "platform/types.h"

#include <cstdint>
#include <memory>

class CArchive;
class CDataColumn;
class CDataTable;
class CFilterCond;
class ILoadingDocument;

class CGraphDataSource {
public:
    CGraphDataSource() = default;
    CGraphDataSource(const CGraphDataSource&) = delete;
    CGraphDataSource& operator=(const CGraphDataSource&) = delete;
    virtual ~CGraphDataSource() = default;

    // Record: version 100, the two reserved ints, enabled, the filter record, then the
    // references (version 100, count, file records). Loading reads the whole record before
    // any file is read and throws CArchiveException on a damaged or cut-off record, the
    // link left as it was. The files are read through the path substitutions of the
    // document set with SetLoadingDocument.
    virtual void Serialize(CArchive& ar);
    // The analysis document being loaded (not owned), for the next Serialize; null: none.
    void SetLoadingDocument(ILoadingDocument* document) { m_loadingDocument = document; }
    // For containers that load items of their own (the rock-mass chart's member graphs).
    ILoadingDocument* GetLoadingDocument() const { return m_loadingDocument; }

    // --- Records
    // FALSE when disabled, without a table or out of range; TRUE without a filter in force.
    BOOL IsRecordShown(int record) const;
    // Every cached condition against its column; TRUE when all pass.
    BOOL PassesFilter(int record) const;

    // --- Columns (null when disabled or without a table)
    CDataColumn* FindColumn(int kind, int code) const;
    CDataColumn* FindColumnKind(int value) const;
    CDataColumn* GetOrientColumn() const;
    // The depth column, else the first real column.
    CDataColumn* GetDepthColumn() const;
    // The "Sort" column, else the first category column.
    CDataColumn* GetSortColumn() const;
    // The aperture column, else the first non-negative column.
    CDataColumn* GetApertureColumn() const;
    // "" without a depth column.
    CString GetDepthColumnName() const;
    // The code of the orientation column, or the application's default notation.
    int GetOrientNotation() const;

    // --- State
    BOOL IsEnabled() const { return m_enabled; }
    void SetEnabled(BOOL enabled) { m_enabled = enabled ? TRUE : FALSE; }
    // The merged table, or null. Other links may share it: it is changed only through
    // the operations below.
    CDataTable* GetTable() const { return const_cast<CDataTable*>(LiveTable()); }
    // Puts the table's records in depth order (CDataTable::SortByDepth); a table shared
    // with other links is copied first unless its records are in that order already.
    // FALSE without a table or when memory runs out for the copy.
    BOOL SortByDepth();
    CDataFilter* GetFilter() { return m_enabled ? &m_filter : nullptr; }
    const CDataFilter* GetFilter() const { return m_enabled ? &m_filter : nullptr; }
    CDataSetRefList* GetDataSetRefs() { return m_enabled ? &m_refs : nullptr; }
    const CDataSetRefList* GetDataSetRefs() const { return m_enabled ? &m_refs : nullptr; }
    // Enabled with at least one reference (missing ones included).
    BOOL HasDataSets() const { return m_enabled && m_refs.GetCount() > 0; }
    int GetReserved(int index) const { return (index == 0 || index == 1) ? m_reserved[index] : 0; }
    void SetReserved(int index, int value);
    int GetRecordCount() const { return m_recordCount; }
    // Whether the filter is in force (its conditions are evaluated).
    BOOL IsFilterInForce() const { return m_filterInForce; }

    // --- Changing the data
    // Adds a reference to the registered data set whose table has the table's id, then
    // Reload. FALSE when disabled, for a null table or an unregistered id.
    BOOL AttachTable(const CDataTable* table);
    // Rebuilds the merged table and fits the filter to it.
    BOOL Refresh();
    // Rebuilds the merged table with a fresh filter from its ranges.
    BOOL Reload();
    BOOL ReloadIfEnabled() { return m_enabled ? Reload() : FALSE; }
    // Reads every referenced file again, then Refresh (its result).
    BOOL ReloadDataSets();
    // References to the other link's files, each read again; Refresh and TRUE when all
    // were read, else FALSE without refreshing.
    BOOL CopyDataSets(const CGraphDataSource& other);
    // The other link's filter, fitted to this link's table.
    BOOL CopyFilter(const CGraphDataSource& other);
    // A filter passing every record of the table; FALSE (no filter in force) on failure.
    BOOL BuildFilter(CDataTable* table);
    BOOL ResetFilter();
    // Rebinds the filter when its kinds match the table's position by position (each
    // condition follows its column by kind and code), else rebuilds it. FALSE without a
    // table.
    BOOL SyncFilter();
    // The filter's description for the table; 0 with the text untouched when disabled,
    // without a table or without a filter in force.
    int DescribeFilter(CString& text) const;

private:
    // The table while it is still the merged table of the references, else null.
    const CDataTable* LiveTable() const;
    void CacheTable(CDataTable* table);
    void CacheConditions() { m_filterInForce = TRUE; }
    void ClearConditionCache() { m_filterInForce = FALSE; }

    // Condition i paired with column i, their classes resolved once: the record test
    // runs for every record of a drawing. Worked out again when the table is cached
    // anew or the filter's conditions are replaced (its generation); the values are read
    // from the objects at each test, so edits through GetFilter() count at once.
    struct CondBinding {
        int kind = 0;   // the common kind; 0: the condition fails
        const CFilterCond* condition = nullptr;
        const CDataColumn* column = nullptr;
    };
    static CondBinding Bind(const CFilterCond* condition, const CDataColumn* column);
    static BOOL Passes(const CondBinding& binding, int record);
    // The bindings of the filter's conditions, or null when memory ran out.
    const CondBinding* Bindings() const;

    int m_reserved[2] = {0, 0};
    BOOL m_enabled = FALSE;
    CDataFilter m_filter;
    CDataSetRefList m_refs;
    CDataTable* m_table = nullptr; // owned by m_refs
    int m_recordCount = 0;
    CDataColumn* const* m_columns = nullptr;
    int m_columnCount = 0;
    BOOL m_filterInForce = FALSE;
    ILoadingDocument* m_loadingDocument = nullptr;
    mutable std::unique_ptr<CondBinding[]> m_bindings;
    mutable int m_bindingCount = 0;
    mutable bool m_bindingsValid = false;
    mutable uint64_t m_bindingsGeneration = 0;
};
