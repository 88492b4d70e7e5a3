/*
 * Writes a symbol table as group 0 "TABLE", a head with name, handles, subclass marker and count,
 * each owned record in list order, and "ENDTAB", stopping at the first write that fails. Records
 * enter through AddRecord, which takes them over and sets their owner handle, and the destructor
 * deletes them.
 */
#include "cadexport/CDxfTable.h"

#include "cadexport/DxfGroups.h"

#include <new>

CDxfTable::~CDxfTable()
{
    for (CDxfRecord* record : m_records)
        delete record;
}

BOOL CDxfTable::Write(CDxfStream& file)
{
    return DxfWriteText(file, 0, "TABLE") && WriteBody(file) && DxfWriteText(file, 0, "ENDTAB");
}

BOOL CDxfTable::WriteBody(CDxfStream& file)
{
    const BOOL head = DxfWriteText(file, 2, m_name) && WriteHandlePair(file)
        && DxfWriteText(file, 100, "AcDbSymbolTable") && DxfWriteInt16(file, 70, GetTableCount());
    if (!head)
        return FALSE;
    for (CDxfRecord* record : m_records)
        if (!record->Write(file))
            return FALSE;
    return TRUE;
}

BOOL CDxfTable::AddRecord(CDxfRecord* record)
{
    if (!record)
        return FALSE;
    // If the list cannot grow, the record is deleted here, so the caller never keeps it after the
    // call. SetOwner runs only once the record is stored.
    try {
        m_records.push_back(record);
    } catch (const std::bad_alloc&) {
        delete record;
        return FALSE;
    }
    record->SetOwner(GetHandle());
    return TRUE;
}

CDxfRecord* CDxfTable::GetRecord(int index) const
{
    return index >= 0 && index < GetRecordCount() ? m_records[size_t(index)] : nullptr;
}

BOOL CDxfTable::WriteRecordHead(CDxfStream& file, const CDxfRecord& record, const char* type,
                                const char* subclass)
{
    return DxfWriteText(file, 0, type) && record.WriteHandlePair(file)
        && DxfWriteText(file, 100, "AcDbSymbolTableRecord") && DxfWriteText(file, 100, subclass);
}
