/*
 * Keeps the space records at indexes 0 and 1, with the symbol block records after them, found or
 * appended by name.
 */
#include "cadexport/CDxfBlockRecordTable.h"

#include "cadexport/CDxfSpaceBlockRecord.h"

#include <new>

// Must run before any FindOrAddBlockRecord, because the getters below cast indexes 0 and 1 to
// space records. Here i is both the index and the paper-space flag.
BOOL CDxfBlockRecordTable::CreateSpaceRecords()
{
    const char* names[2] = {"*MODEL_SPACE", "*PAPER_SPACE"};
    for (int i = 0; i < 2; ++i) {
        CDxfSpaceBlockRecord* record = new (std::nothrow) CDxfSpaceBlockRecord;
        if (!record)
            return FALSE;
        record->SetName(names[i]);
        record->SetPaperSpace(i);
        if (!AddRecord(record))
            return FALSE;
    }
    return TRUE;
}

CDxfSpaceBlockRecord* CDxfBlockRecordTable::GetModelSpaceRecord() const
{
    return GetRecordCount() >= 1 ? static_cast<CDxfSpaceBlockRecord*>(GetRecord(0)) : nullptr;
}

CDxfSpaceBlockRecord* CDxfBlockRecordTable::GetPaperSpaceRecord() const
{
    return GetRecordCount() >= 2 ? static_cast<CDxfSpaceBlockRecord*>(GetRecord(1)) : nullptr;
}

int CDxfBlockRecordTable::FindOrAddBlockRecord(const char* name)
{
    if (!name || !*name)
        return 0;
    // Starts at 2 so the space records never match a symbol name.
    for (int i = 2; i < GetRecordCount(); ++i) {
        const CDxfBlockRecord* record = static_cast<CDxfBlockRecord*>(GetRecord(i));
        if (record->GetName() == name)
            return record->GetHandle();
    }
    CDxfBlockRecord* record = new (std::nothrow) CDxfBlockRecord;
    if (!record)
        return 0;
    record->SetName(name);
    // Read before AddRecord takes the record; 0 is returned when adding fails.
    const int handle = record->GetHandle();
    return AddRecord(record) ? handle : 0;
}
