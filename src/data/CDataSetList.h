// The application's register of open data sets. The data files are read by their own
// readers (CTvqFile, CHorvTextImport, CHorvDataImport); the list opens them by kind and
// registers what they read.
//
// Each data document registers its data set here (NewDataSet, OpenFile) and keeps the
// entry it got: entries never move in memory, only their indices shift when an earlier
// one is removed. Two documents may hold copies of one file, and then two entries carry
// the same table id; so a document releases its data set by its entry (Remove) and the
// data view makes its own entry current (SetCurrentEntry / SetCurrentTable), never by id.
//
// For the data links of page items (CGraphDataSource, CDataSetRefList):
//   FindByTable(table)   the entry of a registered table, by identity (AttachTable with
//                        the current table links to exactly that copy)
//   FindById(id)         for records loaded from documents: where two entries share the
//                        id, the current entry, else the first
//   GetEntry(index)      the entry's file record (info) to hand to the reference list
//   LoadEntry(...)       reads the file a record describes into the caller's own new
//                        table, locating a moved file (path substitution list of the
//                        document being loaded, then the user)
#pragma once

#include "data/CDataSetEntry.h"
#include "data/CSharedTableCache.h"
#include "platform/CString.h"
#include "platform/types.h"

#include <memory>


class CDataFileInfo;
class CDialogModel;
class CDataTable;
class ILoadingDocument;

class CDataSetList {
public:
    CDataSetList() = default;
    CDataSetList(const CDataSetList&) = delete;
    CDataSetList& operator=(const CDataSetList&) = delete;
    // Deletes every entry with its table.
    virtual ~CDataSetList();

    // --- Entries (null or -1 for an index out of range) -----------------------------------

    int GetCount() const { return m_count; }
    DWORD GetError() const { return m_error; }
    CDataSetEntry* GetEntry(int index) const;
    CDataSetEntry* GetEntryAt(int index) const { return GetEntry(index); }
    CDataTable* GetTable(int index) const;

    // The table of the data set last made current, or null; always a registered entry's
    // table. A table (or entry) that is not registered makes it null.
    CDataTable* GetCurrentTable() const { return m_currentTable; }
    void SetCurrentTable(CDataTable* table);
    CDataSetEntry* GetCurrentEntry() const;
    void SetCurrentEntry(const CDataSetEntry* entry);

    // Index of the entry whose table has the id: the current entry when it has it, else
    // the first; -1 when none.
    int FindById(DWORD id) const;
    // Index of the entry that owns this very table, or of this very entry; -1 when none.
    int FindByTable(const CDataTable* table) const;
    int IndexOf(const CDataSetEntry* entry) const;
    // Index of the first entry for the same file (same record, or same kind and: for a
    // .tvq the same id, else the same path or file name ignoring case); -1 when none.
    int FindEntry(const CDataFileInfo& record) const;

    // --- Registration ---------------------------------------------------------------------

    // Appends a new entry with a copy of the entry's file record and a deep copy of its
    // table; the caller keeps its own. -1 (error 8) when memory runs out, (87) without a
    // table; then nothing is added.
    int Add(const CDataSetEntry& entry);
    // Deletes the entry and its table (the current table becomes null when it was this
    // one); later entries move down. Out of range does nothing.
    void RemoveAt(int index);
    // Releases a data document's data set: the entry itself, wherever it stands now.
    // FALSE when it is not registered (nothing happens).
    BOOL Remove(const CDataSetEntry* entry);
    BOOL RemoveTable(const CDataTable* table);

    // --- Creating and opening (parent: owner of dialogs and messages, may be null) --------

    // A new empty data set, titled "無題", from the shell's template list's standard
    // template (the user chooses when there is none). The index or -1; *error gets the
    // template list's error.
    int NewDataSet(CDialogModel* parent, DWORD* error);
    // Reads a data file by its kind (.tvq, .vrx/.csv, .hvi, .hvt) and registers it. The
    // index or -1: 1006 for any other kind, else the reader's or the registration's error.
    int OpenFile(CDialogModel* parent, const char* path, DWORD* error);
    // Lets the user choose a data file and fills the record (path, size, time, kind and
    // for .hvi the read options, for .vrx/.hvt the attribute file when askAttrFile);
    // nothing is read. FALSE when cancelled or the file is of no data kind (1006), or
    // (30) the record cannot take the chosen file.
    BOOL AskDataFile(CDialogModel* parent, CDataFileInfo& record, BOOL askAttrFile);
    // Reads the file entry.info describes into a new table stored in entry.table (the
    // caller owns it); nothing is registered. A file missing at its registered path is
    // located (see LocateFile) and the record takes the path used. withAttrFile: for
    // .vrx/.hvt, read the registered attribute file too; without it the table gets the
    // seven borehole-system columns without category names. doc: the analysis document
    // being loaded, or null. FALSE with entry.table untouched and the error: 1006 bad
    // kind; 30 the file was not located (the user has been told), with the record
    // otherwise as it was, so that the caller may keep its reference; 8 a .tvq/.hvi that
    // could not be read; the import's error for .vrx/.hvt. *error (may be null) gets the
    // list's error.
    BOOL LoadEntry(CDialogModel* parent, CDataSetEntry& entry, BOOL withAttrFile, DWORD* error,
                   ILoadingDocument* doc);
    // LoadEntry for the data links, which never change what they read: the table read
    // from a .tvq file is shared with every link that loads the same unchanged file
    // (CSharedTableCache). On success table holds it and entry.table stays untouched.
    BOOL LoadEntryShared(CDialogModel* parent, CDataSetEntry& entry, BOOL withAttrFile, DWORD* error,
                         ILoadingDocument* doc, std::shared_ptr<const CDataTable>& table);

    // --- Borehole-system files. parent is the owner window of the dialogs (may be null).

    // CHorvTextImport::OpenTable, then registers the data set: its index, or -1 with the
    // import's or the registration's error.
    int OpenHorvText(CDialogModel* parent, const char* path);
    // CHorvDataImport::OpenTable (kind 3 or 5), then registers the data set: its index, or
    // -1 with the import's or the registration's error.
    int OpenHorvData(CDialogModel* parent, const char* path, int kind);

protected:
    // Registers a copy of the table with its file record (Add): the new index, or -1 with
    // the list's error. The open operations above end here.
    virtual int RegisterDataSet(const CDataFileInfo& record, const CDataTable& table);

    // Finds a registered file (kind: the document kind, or for attrFile the template
    // kind): the path itself when a file is there; while a document loads, its
    // substitution list (a skip entry fails at once, without asking) and then the
    // document's folder; then the user, with the open dialog for the kind. found gets the
    // path to use. Every file found elsewhere is recorded in the substitution list; when
    // the dialog ends without a usable file, the user is told the file is missing and a
    // skip is recorded, so that this happens once per path and document load.
    virtual BOOL LocateFile(const char* registered, int kind, BOOL attrFile, ILoadingDocument* doc, CString& found);

private:
    // Index of the first entry for which match(entry) holds, or -1.
    template <class Match>
    int FindIf(Match match) const
    {
        for (int i = 0; i < m_count; ++i)
            if (match(*m_entries[i]))
                return i;
        return -1;
    }
    // RegisterDataSet for a table the caller has read, which is then deleted; -1 for null.
    int RegisterAndDelete(const CDataFileInfo& record, CDataTable* table);
    BOOL GrowBy(int n);
    BOOL Load(CDialogModel* parent, CDataSetEntry& entry, BOOL withAttrFile, DWORD* error, ILoadingDocument* doc,
              std::shared_ptr<const CDataTable>* shared);
    // Locates and reads the entry's file into entry.table, or with shared into *shared.
    BOOL LoadTable(CDialogModel* parent, CDataSetEntry& entry, BOOL withAttrFile, ILoadingDocument* doc,
                   std::shared_ptr<const CDataTable>* shared);
    // Records (registered -> replacement), or a skip when replacement is null, while a
    // document loads; a failure only shows a status text.
    void RecordSubstitution(ILoadingDocument* doc, const char* registered, const char* replacement);
    // Tells the user that a referenced file is missing and will not be read.
    void ReportMissingFile(const char* registered, BOOL attrFile);

    CDataSetEntry** m_entries = nullptr; // each entry owns its table
    int m_count = 0;
    int m_capacity = 0;
    DWORD m_error = 0;
    CDataTable* m_currentTable = nullptr;
    CSharedTableCache m_sharedTables;
};
