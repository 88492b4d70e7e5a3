/*
 * Supplies a graph with records and columns from the merged table of its data-set references, and
 * decides for each record whether its filter lets it through. CacheTable keeps the merged table
 * with its record and column counts. LiveTable trusts that cache only while it is still
 * m_refs.GetMergedTable(), so queries return nothing once the references hold another table.
 * Conditions are paired with columns by position, and the pairing is cached until the filter's
 * generation changes. The changing methods rebuild the references, re-cache the table, then
 * rebuild or resynchronise the filter.
 */
#include "data/CGraphDataSource.h"

#include "data/CCategoryColumn.h"
#include "data/CCategoryCond.h"
#include "data/CColumnSignature.h"
#include "data/CDataColumn.h"
#include "data/CDataFileInfo.h"
#include "data/CDataSetEntry.h"
#include "data/CDataSetList.h"
#include "data/CDataTable.h"
#include "data/CNumberColumn.h"
#include "data/CNumberRangeCond.h"
#include "data/COrientColumn.h"
#include "data/COrientRangeCond.h"
#include "data/CTextColumn.h"
#include "data/CTextCond.h"
#include "data/ShellServices.h"
#include "platform/CArchive.h"

#include <new>
#include <vector>

namespace {
const int32_t kSourceVersion = 100;
} // namespace

void CGraphDataSource::SetReserved(int index, int value)
{
    // Only slots 0 and 1 exist; any other index is ignored.
    if (index == 0 || index == 1)
        m_reserved[index] = value;
}

// --- Caches -----------------------------------------------------------------------------

void CGraphDataSource::CacheTable(CDataTable* table)
{
    // A new table invalidates the bindings, which hold column pointers of the old one.
    m_bindingsValid = false;
    m_table = table;
    m_recordCount = table ? table->GetRecordCount() : 0;
    m_columns = table ? table->GetColumns() : nullptr;
    m_columnCount = table ? table->GetColumnCount() : 0;
}

const CDataTable* CGraphDataSource::LiveTable() const
{
    // A cached table that is no longer the merged table of m_refs counts as gone, for example
    // after the references were rebuilt.
    return (m_table && m_table == m_refs.GetMergedTable()) ? m_table : nullptr;
}

// --- Records ----------------------------------------------------------------------------

BOOL CGraphDataSource::IsRecordShown(int record) const
{
    // A disabled source, a stale table or a record outside 0 .. count-1 hides the record; with no
    // filter in force or no conditions, every record in range is shown.
    if (!m_enabled || !LiveTable() || record < 0 || record >= m_recordCount)
        return FALSE;
    if (!m_filterInForce || m_filter.GetCount() == 0)
        return TRUE;
    return PassesFilter(record);
}

// A condition whose column is of another kind (or missing) fails.
CGraphDataSource::CondBinding CGraphDataSource::Bind(const CFilterCond* condition, const CDataColumn* column)
{
    CondBinding binding;
    binding.condition = condition;
    binding.column = column;
    // binding.kind is set only when the kinds match and both objects have the classes that kind
    // needs; Passes fails a binding whose kind is 0.
    if (!condition || !column || column->GetKind() != condition->GetKind())
        return binding;
    bool typed = false;
    switch (condition->GetKind()) {
    case kColumnReal:
    case kColumnPositive:
        typed = dynamic_cast<const CNumberRangeCond*>(condition) && dynamic_cast<const CNumberColumn*>(column);
        break;
    case kColumnOrient:
        typed = dynamic_cast<const COrientRangeCond*>(condition) && dynamic_cast<const COrientColumn*>(column);
        break;
    case kColumnCategory:
        typed = dynamic_cast<const CCategoryCond*>(condition) && dynamic_cast<const CCategoryColumn*>(column);
        break;
    case kColumnText:
        typed = dynamic_cast<const CTextCond*>(condition) && dynamic_cast<const CTextColumn*>(column);
        break;
    default:
        break;
    }
    if (typed)
        binding.kind = condition->GetKind();
    return binding;
}

// The classes were checked by Bind. A disabled condition passes whatever the value.
BOOL CGraphDataSource::Passes(const CondBinding& b, int record)
{
    // The kind check comes before the enabled check, so even a disabled condition fails when its
    // column does not fit.
    if (b.kind == 0)
        return FALSE;
    if (!b.condition->IsEnabled())
        return TRUE;
    switch (b.kind) {
    case kColumnReal:
    case kColumnPositive:
        return static_cast<const CNumberRangeCond*>(b.condition)
            ->Passes(static_cast<const CNumberColumn*>(b.column)->GetValue(record));
    case kColumnOrient:
        return static_cast<const COrientRangeCond*>(b.condition)
            ->Passes(static_cast<const COrientColumn*>(b.column)->GetValue(record));
    case kColumnCategory:
        return static_cast<const CCategoryCond*>(b.condition)
            ->Passes(static_cast<const CCategoryColumn*>(b.column)->GetRecordCode(record));
    case kColumnText:
        return static_cast<const CTextCond*>(b.condition)
            ->Passes(static_cast<const CTextColumn*>(b.column)->GetValue(record));
    default:
        return FALSE;
    }
}

const CGraphDataSource::CondBinding* CGraphDataSource::Bindings() const
{
    // The cache is reused only while it is valid and was built for the filter's current
    // generation.
    if (m_bindingsValid && m_bindingsGeneration == m_filter.GetGeneration())
        return m_bindings.get();
    const int count = m_filter.GetCount();
    // The array is reallocated only when the condition count changes; at least one element is
    // allocated, so an empty filter still gets a non-null array.
    if (count != m_bindingCount || !m_bindings) {
        m_bindings.reset(new (std::nothrow) CondBinding[size_t(count > 0 ? count : 1)]);
        m_bindingCount = m_bindings ? count : 0;
    }
    // A failed allocation leaves the cache invalid and returns nullptr; PassesFilter then binds
    // every condition on the fly.
    m_bindingsValid = m_bindings != nullptr;
    if (!m_bindings)
        return nullptr;
    CFilterCond* const* conditions = m_filter.GetConditions();
    for (int i = 0; i < count; ++i)
        m_bindings[i] = Bind(conditions[i], i < m_columnCount ? m_columns[i] : nullptr);
    m_bindingsGeneration = m_filter.GetGeneration();
    return m_bindings.get();
}

BOOL CGraphDataSource::PassesFilter(int record) const
{
    if (!LiveTable())
        return FALSE;
    // Every condition is evaluated, as the depth graphs that call this directly expect.
    const int count = m_filter.GetCount();
    const CondBinding* bindings = Bindings();
    CFilterCond* const* conditions = m_filter.GetConditions();
    int passed = 0;
    for (int i = 0; i < count; ++i) {
        const CDataColumn* column = i < m_columnCount ? m_columns[i] : nullptr;
        // A column replaced in the table since is bound afresh.
        const bool bound = bindings && bindings[i].condition == conditions[i] && bindings[i].column == column;
        if (Passes(bound ? bindings[i] : Bind(conditions[i], column), record))
            ++passed;
    }
    // Every condition must pass, so two passes out of three hide the record.
    return passed == count;
}

// --- Columns ----------------------------------------------------------------------------

CDataColumn* CGraphDataSource::FindColumn(int kind, int code) const
{
    return (m_enabled && LiveTable()) ? m_table->FindColumnByKindCode(kind, code) : nullptr;
}

CDataColumn* CGraphDataSource::FindColumnKind(int value) const
{
    return (m_enabled && LiveTable()) ? m_table->FindColumn(value) : nullptr;
}

CDataColumn* CGraphDataSource::GetOrientColumn() const
{
    return FindColumnKind(kColumnOrient);
}

CDataColumn* CGraphDataSource::GetDepthColumn() const
{
    return (m_enabled && LiveTable()) ? m_table->FindColumnEx(kColumnReal, 100, TRUE) : nullptr;
}

CDataColumn* CGraphDataSource::GetSortColumn() const
{
    return (m_enabled && LiveTable()) ? m_table->FindColumnEx(kColumnCategory, 104, TRUE) : nullptr;
}

CDataColumn* CGraphDataSource::GetApertureColumn() const
{
    return (m_enabled && LiveTable()) ? m_table->FindColumnEx(kColumnPositive, 105, TRUE) : nullptr;
}

CString CGraphDataSource::GetDepthColumnName() const
{
    const CDataColumn* column = GetDepthColumn();
    return column ? column->GetName() : CString();
}

int CGraphDataSource::GetOrientNotation() const
{
    const CDataColumn* column = GetOrientColumn();
    // Without an orientation column the notation is the shell's default.
    return column ? column->GetCode() : GetShellServices().GetDefaultNotation();
}

// --- Changing the data ------------------------------------------------------------------

BOOL CGraphDataSource::AttachTable(const CDataTable* table)
{
    if (!m_enabled || !table)
        return FALSE;
    CDataSetList& list = GetShellServices().GetDataSetList();
    // The very registered copy when it is one (two documents may hold the same file),
    // else the data set with its id.
    int index = list.FindByTable(table);
    if (index < 0)
        index = list.FindById(table->GetId());
    // When no entry is found, FALSE is returned before any reference is added.
    const CDataSetEntry* entry = list.GetEntry(index);
    if (!entry)
        return FALSE;
    m_refs.Add(entry->info);
    // Reload builds a fresh filter for the new merged table.
    return Reload();
}

BOOL CGraphDataSource::SortByDepth()
{
    if (!LiveTable())
        return FALSE;
    // A table already in depth order is left as it is.
    if (m_table->IsInDepthOrder())
        return TRUE;
    CDataTable* own = m_refs.GetOwnMergedTable();
    if (!own)
        return FALSE;
    // The copy has the same columns, so the filter's conditions stay in force.
    if (own != m_table)
        CacheTable(own);
    // Sorting always happens on this source's own merged table.
    own->SortByDepth();
    return TRUE;
}

BOOL CGraphDataSource::Refresh()
{
    if (!m_enabled)
        return FALSE;
    m_refs.Rebuild();
    CacheTable(m_refs.GetMergedTable());
    if (m_table) {
        SyncFilter();
        return TRUE;
    }
    // With no merged table the filter is emptied, its condition cache cleared and FALSE returned.
    m_filter.RemoveAll();
    ClearConditionCache();
    return FALSE;
}

BOOL CGraphDataSource::Reload()
{
    // Unlike Refresh, Reload ignores m_enabled and builds the filter anew from the table instead
    // of resynchronising it.
    m_refs.Rebuild();
    CacheTable(m_refs.GetMergedTable());
    if (!m_table)
        return FALSE;
    BuildFilter(m_table);
    return TRUE;
}

BOOL CGraphDataSource::ReloadDataSets()
{
    if (!m_enabled)
        return FALSE;
    m_refs.ReloadAll();
    return Refresh();
}

BOOL CGraphDataSource::CopyDataSets(const CGraphDataSource& other)
{
    if (!m_enabled || &other == this)
        return FALSE;
    if (!m_refs.CopyFrom(other.m_refs))
        return FALSE;
    // Refresh's result is not passed on, so copying succeeds even when no merged table results.
    Refresh();
    return TRUE;
}

BOOL CGraphDataSource::CopyFilter(const CGraphDataSource& other)
{
    if (!m_enabled)
        return FALSE;
    // Copying from itself skips the assignment but still resynchronises.
    if (&other != this)
        m_filter = other.m_filter;
    // Without a live table the conditions are only cached, to be synchronised once a table exists.
    if (LiveTable())
        SyncFilter();
    else
        CacheConditions();
    return TRUE;
}

BOOL CGraphDataSource::BuildFilter(CDataTable* table)
{
    if (!table)
        return FALSE;
    // A failed build clears the condition cache so no stale conditions are kept.
    if (!m_filter.BuildFromTable(table)) {
        ClearConditionCache();
        return FALSE;
    }
    CacheConditions();
    return TRUE;
}

BOOL CGraphDataSource::ResetFilter()
{
    if (!m_enabled || !LiveTable())
        return FALSE;
    return BuildFilter(m_table);
}

BOOL CGraphDataSource::SyncFilter()
{
    if (!LiveTable())
        return FALSE;
    CColumnSignature tableKinds, filterKinds;
    // When the kinds of the table's columns and of the filter's conditions differ, or a signature
    // cannot be made, the filter is rebuilt from the table.
    if (!tableKinds.FromTable(m_table) || !filterKinds.FromFilter(m_filter) || !tableKinds.SameKinds(filterKinds)) {
        BuildFilter(m_table);
        return TRUE;
    }
    // Rebind pairs conditions with columns by kind and code, so a condition follows its
    // column when columns of one kind have changed places.
    if (m_filter.Rebind(m_table))
        CacheConditions();
    else
        ClearConditionCache();
    return TRUE;
}

int CGraphDataSource::DescribeFilter(CString& text) const
{
    if (!m_enabled || !LiveTable() || !m_filterInForce)
        return 0;
    // 0 when nothing is filtered; otherwise the count from the filter's Describe.
    return m_filter.Describe(text, m_table);
}

// --- Persistence ------------------------------------------------------------------------

void CGraphDataSource::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Order: version, the two reserved values, the enabled flag, the filter, then the
        // references; loading reads the same order.
        ar << kSourceVersion << int32_t(m_reserved[0]) << int32_t(m_reserved[1]) << int32_t(m_enabled ? 1 : 0);
        m_filter.Serialize(ar);
        m_refs.Serialize(ar);
        return;
    }

    // The whole record is read first: a damaged one changes nothing and reads no file.
    int32_t version = 0, reserved0 = 0, reserved1 = 0, enabled = 0;
    ar >> version >> reserved0 >> reserved1 >> enabled;
    CDataFilter filter;
    filter.Serialize(ar);
    std::vector<CDataFileInfo> records;
    CDataSetRefList::ReadRecords(ar, records);

    m_reserved[0] = reserved0;
    m_reserved[1] = reserved1;
    m_enabled = enabled != 0 ? TRUE : FALSE;
    // The cached table and the condition cache are dropped before the loaded filter is assigned,
    // so nothing refers to the old table.
    CacheTable(nullptr);
    ClearConditionCache();
    m_filter = filter;
    // References are loaded even for a disabled source, but only an enabled one rebuilds them into
    // a table.
    m_refs.LoadRecords(records, m_loadingDocument);
    if (!m_enabled)
        return;
    m_refs.Rebuild();
    CacheTable(m_refs.GetMergedTable());
    if (m_table)
        SyncFilter(); // a filter that no longer fits the table is rebuilt, never evaluated
    else
        CacheConditions();
}
