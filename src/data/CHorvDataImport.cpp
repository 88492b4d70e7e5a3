/*
 * Moves the records of a CHorvDataFile into the seven borehole-system columns of a CDataTable
 * built from an attribute file's template. OpenTable asks for the .atr file, has CTemplateList
 * build the table from it, fills the caller's CDataFileInfo and then calls Import. Import loads
 * the data file, sets the title and record capacity, and adds one row per record, turning strike
 * and dip into a COrientation and codes into category codes. m_error keeps the last failure.
 * AskAttrFile reuses the same prompt and dialog to change the attribute file of an existing
 * record.
 */
#include "data/CHorvDataImport.h"

#include "data/CCategoryColumn.h"
#include "data/CDataFileInfo.h"
#include "data/CDataTable.h"
#include "data/CHorvDataFile.h"
#include "data/COrientColumn.h"
#include "data/CPositiveColumn.h"
#include "data/CRealColumn.h"
#include "data/CTemplateList.h"
#include "common/FileDialogs.h"
#include "platform/UiServices.h"
#include "platform/errors.h"

#include <new>

namespace {

constexpr const char* kAttrPrompt = "属性ﾌｧｲﾙを指定してください";   // string 32809
constexpr const char* kAttrDialogTitle = "属性ﾌｧｲﾙ指定";             // string 32808

// The prompt and the open dialog for an attribute file, starting at start (may be
// empty). TRUE with the chosen .atr in buffer.
BOOL AskAttrPath(char* buffer, int size, const char* start)
{
    // The prompt appears before the dialog, so it shows even when the dialog is then cancelled.
    AfxMessageBox(kAttrPrompt, MB_OK | MB_ICONINFORMATION);
    OPENFILENAME ofn;
    InitOpenFileName(&ofn, nullptr);
    // start is copied into buffer, which is both the dialog's initial name and where the chosen
    // path comes back.
    CopyPathToBuffer(buffer, size, start);
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = DWORD(size);
    ofn.lpstrTitle = kAttrDialogTitle;
    return AskOpenTemplateFile(&ofn, CTemplateList::kKindAtr);
}

} // namespace

BOOL CHorvDataImport::Import(const char* path, CDataTable& table)
{
    m_error = 0;
    // The seven columns by position: depth, strike/dip, Sort, aperture, Form, Condition,
    // Remark.
    auto* depth = dynamic_cast<CRealColumn*>(table.GetColumn(0));
    auto* orientation = dynamic_cast<COrientColumn*>(table.GetColumn(1));
    auto* aperture = dynamic_cast<CPositiveColumn*>(table.GetColumn(3));
    CCategoryColumn* codes[4] = {
        dynamic_cast<CCategoryColumn*>(table.GetColumn(2)), dynamic_cast<CCategoryColumn*>(table.GetColumn(4)),
        dynamic_cast<CCategoryColumn*>(table.GetColumn(5)), dynamic_cast<CCategoryColumn*>(table.GetColumn(6))};
    if (!depth || !orientation || !aperture || !codes[0] || !codes[1] || !codes[2] || !codes[3]) {
        m_error = ERROR_INVALID_PARAMETER;
        return FALSE;
    }
    // The file object is deleted at the end on every path after this point.
    CHorvDataFile* file = new (std::nothrow) CHorvDataFile;
    if (!file) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    BOOL ok = FALSE;
    if (!file->Load(path)) {
        m_error = file->GetError() ? file->GetError() : DWORD(ERROR_FILE_INVALID);
    } else if (!table.SetTitle(file->GetTitle()) || !table.SetRecordCapacity(table.GetRecordCount() + file->GetCount())) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
    } else {
        // Codes 0..11 become category codes 1..12, and kNoCode (12) becomes 0. For example, code1
        // 3 is stored as 4.
        auto category = [](int code) { return (code >= 0 && code <= 11) ? code + 1 : 0; };
        ok = TRUE;
        for (int i = 0; i < file->GetCount() && ok; ++i) {
            const CHorvDataFile::Record* record = file->GetRecord(i);
            // A null record gives row -1, so the test below fails before record is dereferenced.
            const int row = record ? table.AddRecord() : -1;
            COrientation pair;
            // Rows added before a failure stay in the table. OpenTable deletes the whole table in
            // that case.
            if (row < 0 || !pair.SetQuadrant(record->strike, record->dip)) {
                m_error = ERROR_NOT_ENOUGH_MEMORY;
                ok = FALSE;
                break;
            }
            depth->SetValue(row, record->depth);
            orientation->SetValue(row, pair);
            aperture->SetValue(row, record->aperture);
            codes[0]->SetRecordCode(row, category(record->code1));
            codes[1]->SetRecordCode(row, category(record->code2));
            codes[2]->SetRecordCode(row, category(record->code3));
            codes[3]->SetRecordCode(row, category(record->code4));
        }
    }
    delete file;
    return ok;
}

CDataTable* CHorvDataImport::OpenTable(CDialogModel* parent, const char* path, int kind, CDataFileInfo& record)
{
    m_error = 0;
    // Only kinds 3 and 5 are handled here; any other kind fails with 1006 before a dialog is
    // shown.
    if (kind != 3 && kind != 5) {
        m_error = ERROR_FILE_INVALID;
        return nullptr;
    }
    char attrPath[512];
    if (!AskAttrPath(attrPath, int(sizeof attrPath), "")) {
        m_error = ERROR_CANCELLED;
        return nullptr;
    }
    CTemplateList templates;
    // The table is built from the chosen .atr file before the data file is read, so its columns
    // and category names come from the attribute file.
    CDataTable* table = templates.CreateTableFromTemplate(parent, attrPath);
    if (!table) {
        m_error = templates.GetError() ? templates.GetError() : DWORD(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    record.Clear();
    // If the file record cannot be set or the import fails, the new table is deleted and nullptr
    // is returned. On success the table passes to the caller.
    if (!record.SetFromFile(path)) {
        m_error = ERROR_READ_FAULT;
    } else {
        record.SetKind(kind);
        record.SetId(table->GetId());
        record.SetAuxFile(attrPath);
        if (Import(path, *table))
            return table;
    }
    delete table;
    return nullptr;
}

BOOL CHorvDataImport::AskAttrFile(CDialogModel* /*parent*/, CDataFileInfo& record)
{
    char attrPath[260];
    // The dialog starts at the record's current attribute file name. A cancelled dialog leaves the
    // record unchanged.
    if (!AskAttrPath(attrPath, int(sizeof attrPath), record.GetAuxName()))
        return FALSE;
    return record.SetAuxFile(attrPath);
}
