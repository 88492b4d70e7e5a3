/*
 * Holds an array of entries (table id, column id, kind, code) filled from a table, from a filter
 * or from an archive. Each fill begins with Clear, so the old entries are gone even when the fill
 * fails. SameKinds and SameKindsAndCodes compare two signatures position by position. Ids are set
 * only by FromTable, SetIds and loading.
 */
#include "data/CColumnSignature.h"

#include "data/CDataColumn.h"
#include "data/CDataFilter.h"
#include "data/CDataTable.h"
#include "data/CFilterCond.h"
#include "platform/CArchive.h"

#include <cstddef>
#include <new>

namespace {
const int32_t kColumnSignatureVersion = 100;
// Bytes per stored entry (16). CheckCount uses it to refuse a count that the remaining data cannot
// hold, before anything is allocated.
const size_t kEntrySize = 4 * sizeof(int32_t);
}

CColumnSignature::~CColumnSignature()
{
    Clear();
}

void CColumnSignature::Clear()
{
    delete[] m_entries;
    m_entries = nullptr;
    m_count = 0;
}

BOOL CColumnSignature::Allocate(int n)
{
    Clear();
    // A count of zero or less gives a successful empty signature, not a failure.
    if (n <= 0)
        return TRUE;
    // Entry's member initializers set every field to 0, so the entries made by FromFilter keep ids
    // 0.
    m_entries = new (std::nothrow) Entry[size_t(n)];
    if (!m_entries)
        return FALSE;
    m_count = n;
    return TRUE;
}

BOOL CColumnSignature::FromTable(const CDataTable* table)
{
    Clear();
    if (!table)
        return FALSE;
    if (!Allocate(table->GetColumnCount()))
        return FALSE;
    for (int i = 0; i < m_count; ++i) {
        const CDataColumn* column = table->GetColumn(i);
        m_entries[i].tableId = column->GetTableId();
        m_entries[i].columnId = column->GetColumnId();
        m_entries[i].kind = column->GetKind();
        m_entries[i].code = column->GetCode();
    }
    return TRUE;
}

BOOL CColumnSignature::FromFilter(const CDataFilter& filter)
{
    // Allocate clears first, so a failure leaves the signature empty.
    if (!Allocate(filter.GetCount()))
        return FALSE;
    for (int i = 0; i < m_count; ++i) {
        const CFilterCond* condition = filter.GetCondition(i);
        m_entries[i].kind = condition->GetKind();
        m_entries[i].code = condition->GetCode();
    }
    return TRUE;
}

BOOL CColumnSignature::SameKinds(const CColumnSignature& other) const
{
    if (m_count != other.m_count)
        return FALSE;
    for (int i = 0; i < m_count; ++i)
        if (m_entries[i].kind != other.m_entries[i].kind)
            return FALSE;
    return TRUE;
}

BOOL CColumnSignature::SameKindsAndCodes(const CColumnSignature& other) const
{
    if (!SameKinds(other))
        return FALSE;
    for (int i = 0; i < m_count; ++i)
        if (m_entries[i].code != other.m_entries[i].code)
            return FALSE;
    return TRUE;
}

void CColumnSignature::GetKindCode(int index, int& kind, int& code) const
{
    kind = IsValidIndex(index) ? m_entries[index].kind : 0;
    code = IsValidIndex(index) ? m_entries[index].code : 0;
}

void CColumnSignature::GetIds(int index, DWORD& tableId, DWORD& columnId) const
{
    tableId = IsValidIndex(index) ? m_entries[index].tableId : 0;
    columnId = IsValidIndex(index) ? m_entries[index].columnId : 0;
}

void CColumnSignature::SetKindCode(int index, int kind, int code)
{
    if (!IsValidIndex(index))
        return;
    m_entries[index].kind = kind;
    m_entries[index].code = code;
}

void CColumnSignature::SetIds(int index, DWORD tableId, DWORD columnId)
{
    if (!IsValidIndex(index))
        return;
    m_entries[index].tableId = tableId;
    m_entries[index].columnId = columnId;
}

void CColumnSignature::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kColumnSignatureVersion << int32_t(m_count);
        for (int i = 0; i < m_count; ++i) {
            const Entry& e = m_entries[i];
            ar << uint32_t(e.tableId) << uint32_t(e.columnId) << int32_t(e.kind) << int32_t(e.code);
        }
        return;
    }

    // Clear runs before reading, so a throw during the load leaves the signature empty rather than
    // holding the old entries.
    Clear();
    m_discarded = 0;
    int32_t version = 0, count = 0;
    ar >> version >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    ar.CheckCount(count, kEntrySize);
    // A failed allocation does not stop the read. The loop still consumes every entry, so the
    // archive ends past the record, and the count goes to m_discarded instead.
    Entry* entries = count > 0 ? new (std::nothrow) Entry[size_t(count)] : nullptr;
    try {
        for (int32_t i = 0; i < count; ++i) {
            uint32_t tableId = 0, columnId = 0;
            int32_t kind = 0, code = 0;
            ar >> tableId >> columnId >> kind >> code;
            if (entries)
                entries[i] = Entry{tableId, columnId, kind, code};
        }
    } catch (...) {
        // Frees the partly filled array before the exception travels on.
        delete[] entries;
        throw;
    }
    if (entries) {
        m_entries = entries;
        m_count = count;
    } else {
        m_discarded = count;
    }
}
