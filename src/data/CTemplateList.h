// The application's list of column templates (files the user picks new tables from) and
// the tables it makes from them. The template files are read by their own readers: the
// field-definition block of a .tvm (CFieldDefineBlock), the "@BEGIN_TEMPLATE@" block of a
// .tpl (CTemplateBlock) and the attribute file of an .atr (HorvColumns.h).
//
// An entry is a CDataSetEntry whose file record holds the template's path, size, time
// and template kind (2 .tvm, 3 .tpl, 4 .atr, 0 unusable); the entry's title is kept as
// the record's auxiliary text ("" when it has none). The entry's table pointer is unused.
//
// For the template dialogs (selection, editor, save-as), the list offers:
//   GetCount, GetTitle, GetEntry / GetEntryOrEmpty, GetPath, FindPath   rows and files
//   GetDefaultIndex / SetDefaultIndex                                  the standard template
//   LoadTemplateAt(index)                 the editor's table (.tvm and .atr only; caller deletes)
//   SaveTemplateFile(index, table)        overwrite a registered template as .tvm
//   SetTitle(index, text)                 after a save
//   Add(entry) / RemoveAt(index)          save-as registers the new file, or takes it back
//   GetTemplateFolder / MakeTemplatePath  where save-as puts the new file
// ChooseTemplate and ChooseDefaultTemplate run the selection dialog through
// RunSelectDialog (see there).
#pragma once

#include "data/CDataSetEntry.h"
#include "platform/CString.h"
#include "platform/types.h"

class CDataTable;
class CDialogModel;
class CIniFile;
class CTextFileReader;

class CTemplateList {
public:
    static constexpr int kNoDefault = 0xFFFF;
    // Template kinds an entry can have.
    static constexpr int kKindUnusable = 0;
    static constexpr int kKindFieldDefine = 2; // .tvm
    static constexpr int kKindText = 3;        // .tpl
    static constexpr int kKindAtr = 4;         // .atr
    // Modes of the selection dialog.
    static constexpr int kSelectMode = 0;
    static constexpr int kStandardMode = 1;
    // Longest path or title read back from the settings file.
    static constexpr int kMaxProfileText = 512;

    CTemplateList();
    CTemplateList(const CTemplateList&) = delete;
    CTemplateList& operator=(const CTemplateList&) = delete;
    virtual ~CTemplateList();

    // --- Entries --------------------------------------------------------------------------

    int GetCount() const { return m_count; }
    DWORD GetError() const { return m_error; }

    // Index of the standard template, kNoDefault when there is none.
    int GetDefaultIndex() const { return m_defaultIndex; }
    // An index out of range (kNoDefault included) clears the standard template.
    void SetDefaultIndex(int index);

    // Appends a copy of the entry (file record and title); its index, or -1 (error 8).
    int Add(const CDataSetEntry& entry);
    // Deletes the entry. The standard template stays on its file: it moves down with the
    // entries after the gap, and is cleared when it is the entry removed.
    void RemoveAt(int index);
    void RemoveAll();
    // Container rules: capacity exactly n (never below the count); Grow makes room for n more.
    BOOL SetCapacity(int n);
    BOOL Grow(int n);

    // A null or empty text clears the title. FALSE out of range or out of memory.
    BOOL SetTitle(int index, const char* text);
    // "" without a title or out of range.
    const char* GetTitle(int index) const;
    CDataSetEntry* GetEntry(int index);
    const CDataSetEntry* GetEntry(int index) const;
    const CDataSetEntry& GetEntryOrEmpty(int index) const;
    // "" out of range.
    const char* GetPath(int index) const;
    // The entry whose path equals path without regard to case, or -1.
    int FindPath(const char* path) const;

    // --- Template folder ------------------------------------------------------------------

    // The folder the list scans and the editor saves into. Until set it is "Template/" in
    // the user's settings folder.
    void SetTemplateFolder(const char* folder);
    // Ends with a separator.
    CString GetTemplateFolder() const;
    // The folder followed by the file name.
    CString MakeTemplatePath(const char* fileName) const;

    // --- Tables from templates ------------------------------------------------------------

    // Dispatches on the path's template kind (2, 3, 4) to its reader; FALSE (1006) for
    // any other extension. The table gets the template's columns, title and memo.
    BOOL ReadTemplateFile(const char* path, CDataTable& table);
    // A new table from the template file with fresh ids; nullptr with the error: 87 null
    // path, the system's error when the file is missing, 8 out of memory, else the reader's.
    CDataTable* CreateTableFromTemplate(CDialogModel* owner, const char* path);
    // ChooseTemplate, then CreateTableFromTemplate.
    CDataTable* NewTableFromTemplate(CDialogModel* owner, BOOL ask);
    // Without ask and with a standard template: its path, no dialog. Otherwise the
    // selection dialog; OK with a row selected gives its path and makes the dialog's
    // standard template the list's. FALSE with 1223 on cancel, 31 without a dialog.
    BOOL ChooseTemplate(CDialogModel* owner, CString* path, BOOL ask);
    // The selection dialog in standard-template mode; on OK its standard template is kept.
    void ChooseDefaultTemplate(CDialogModel* parent);
    // The template editor's table: .tvm and .atr templates only (the entry's kind is set),
    // with the ids of the file. nullptr for a .tpl, a failed read or out of memory.
    CDataTable* LoadTemplate(CDataSetEntry& entry);
    CDataTable* LoadTemplateAt(int index);
    // A new empty table with a copy of every column definition and fresh ids; nullptr
    // with error 8.
    CDataTable* CreateTableLike(const CDataTable& source);
    // Appends a column with the definition of source's column (kind, name, code, format,
    // notation, categories; not width, ids or values); its index or -1.
    int AddColumnLike(CDataTable& table, const CDataTable& source, int sourceIndex);
    // A new table with the seven borehole-system columns (Japanese names, no category
    // names, no ids); nullptr with error 8.
    CDataTable* CreateHorvTable();
    // A new table id, and for each column, in order, that table id and a new column id.
    static void AssignNewIds(CDataTable& table);
    // Writes the table (its records and memo are removed first) as the .tvm file of the
    // template at index, replacing the old file only once the new one is complete. FALSE
    // with 87 (bad index or no table) or 29; on success the entry's kind becomes 2.
    BOOL SaveTemplateFile(int index, CDataTable* table);

    // --- Titles ---------------------------------------------------------------------------

    // Kind from the extension, and a title: the stored one for .tvm, the file name for
    // .tpl and .atr, "無効なﾃﾝﾌﾟﾚｰﾄ" (kind 0) for anything else.
    void FillTitle(CDataSetEntry& entry);
    void TitleFromTemplate(CDataSetEntry& entry);
    void TitleFromFileName(CDataSetEntry& entry);

    // --- Persistence (section "DatTemplate") ----------------------------------------------

    // Always TRUE. Entries whose file is gone are dropped; the standard template is the
    // entry of the stored default's file, none when that file was dropped.
    BOOL LoadProfile(CIniFile& settings);
    // Writes the list in one save of the settings file; FALSE, the file as it was, when
    // it cannot be written.
    BOOL SaveProfile(CIniFile& settings);
    // In a stored list, the entries of files in folder `from` whose copy exists in folder
    // `to` name that copy instead (settings moved to another folder with the templates).
    static void MoveProfileFolder(CIniFile& settings, const char* from, const char* to);
    void ScanTemplateFolder();
    void AddFolderFiles(int kind);
    void AddNewFolderFiles(int kind);

    // --- Template forms -------------------------------------------------------------------

    // A new table filled from the reader by form: 1 and 2 the field-definition block (ids
    // of the file); 3 and 4 the "@BEGIN_TEMPLATE@" block with the reader's read options
    // and fresh ids. nullptr with error 8 when memory runs out, 1006 for an unknown form
    // or a failed read. The caller owns the table.
    CDataTable* ReadTable(CTextFileReader& reader, int form, int* recordCount);

    // --- Template readers (see ReadTemplateFile) -------------------------------------------

    // A .tpl file: asks for the name choice, reads the block, arranges the columns and
    // gives new ids. FALSE with the file's error when it cannot be opened.
    BOOL ReadTextTemplate(const char* path, CDataTable& table);
    // A .tvm file's field-definition block; the file's ids stay.
    BOOL ReadFieldDefineTemplate(const char* path, CDataTable& table);
    // The seven borehole-system columns with the attribute file's category names
    // (BuildTableFromAtr). FALSE with the attribute reader's error (87, 110, 1006, 30) or 8.
    BOOL BuildFromAtr(const char* path, CDataTable& table);

protected:
    // Runs the selection dialog (CTemplateSelectDlg) on this list in the given mode
    // (kSelectMode, kStandardMode); defaultIndex (kNoDefault for none) and selectedIndex
    // go in and come back. Returns IDOK, IDCANCEL, or -1 when the dialog cannot be
    // created. It is the one place the list creates the dialog. Tests override it to
    // script the choice.
    virtual int RunSelectDialog(CDialogModel* owner, int mode, int* defaultIndex, int* selectedIndex);
    // The read options of a .tpl template: the name choice (1 display names, 0 short
    // names) from the read-options dialog with the depth choice disabled.
    virtual void AskTextTemplateOptions(int* showNames);

private:
    // The standard template's index while it names an entry, else kNoDefault.
    int ValidDefaultIndex() const;
    void DeleteEntries();
    BOOL GrowTo(int capacity);
    void AddFiles(int kind, int presentBefore);
    static void SetTitleText(CDataSetEntry& entry, const char* text);

    CDataSetEntry** m_entries = nullptr;
    int m_count = 0;
    int m_capacity = 0;
    int m_defaultIndex = kNoDefault;
    CDataSetEntry m_emptyEntry;
    CString m_folder;
    DWORD m_error = 0;
};
