// The document of one discontinuity data set. It owns no data: its table is a data set
// registered in the main frame's CDataSetList, which the document creates (new) or reads
// (open), writes as a .tvq file and releases, by its own entry, when it closes.
//
// Windows: OpenWindow makes the document and hands it to the data frame factory
// (SetFrameFactory), which builds the MDI child with the grid view; RegisterDataDocumentKind
// makes the main frame open data files and new data documents through it.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

#include <functional>
#include <memory>

class CDataFileInfo;
class CDataSetEntry;
class CDataSetList;
class CDataTable;
class CMainFrame;
class CMdiChildFrame;

class CDiscoData {
public:
    CDiscoData();
    // Releases the data set when OnCloseDocument has not run.
    ~CDiscoData();
    CDiscoData(const CDiscoData&) = delete;
    CDiscoData& operator=(const CDiscoData&) = delete;

    // --- Life cycle (each registers in GetShellServices().GetDataSetList())
    // A new data set from the default template, titled "無題"; starts modified.
    BOOL OnNewDocument();
    // Reads the data file by its kind and registers it; starts unmodified. FALSE when it
    // could not be read (the user has been told).
    BOOL OnOpenDocument(const char* path);
    // Writes the table as a .tvq file; the previous file stays as it was on failure.
    // On success the file record takes the file (kind 2) and the flag is cleared.
    BOOL OnSaveDocument(const char* path);
    // Removes exactly this document's entry (by identity) from the list. Idempotent.
    void OnCloseDocument();
    // TRUE when the document may close: unmodified, or saved, or the user said No.
    BOOL SaveModified();

    // --- Commands
    // File Save (enabled only for kind 2) and Save As; TRUE when the file was written.
    BOOL OnFileSave();
    BOOL OnFileSaveAs();
    BOOL CanSave() const;
    // The save dialog for a .tvq name; name is the initial name and gets the choice.
    BOOL AskSaveFileName(CString& name);
    // Asks for another data file and appends its records (columns matched by kind and
    // code); TRUE when records were appended. A failed append leaves the table as it was
    // and says so.
    BOOL AppendDataFile();
    // Appends the records of a data file already described (path, kind); see above.
    BOOL AppendEntry(CDataSetEntry& entry);
    // Sorts the records by depth; the document becomes modified.
    void SortByDepth();

    // --- State
    CDataSetEntry* GetEntry() const { return m_entry; }
    CDataTable* GetTable() const { return m_table; }
    // The file record (path, kind, id); an empty one before new/open.
    const CDataFileInfo& GetFileInfo() const;
    CString GetPathName() const;
    // The file title of the path, or "無題".
    CString GetTitle() const;
    BOOL IsModified() const { return m_modified; }
    void SetModifiedFlag(BOOL modified = TRUE);
    // Called after the modified flag or the path changed (frame captions).
    void SetChangeListener(std::function<void()> listener) { m_listener = std::move(listener); }

    // --- Windows
    // Makes the frame of an opened or new document; installed by the data frame's code.
    using FrameFactory = std::function<CMdiChildFrame*(CMainFrame& frame, std::unique_ptr<CDiscoData> document)>;
    static void SetFrameFactory(FrameFactory factory);
    // A new document (null path) or the file, in a new window (not yet added to the main
    // frame); null when the document could not be made.
    static CMdiChildFrame* OpenWindow(CMainFrame& frame, const char* path);

private:
    CDataSetList& List() const;
    void Notify();
    void AcceptIndex(int index);
    BOOL DoSave(const char* path);

    CDataSetEntry* m_entry = nullptr;
    CDataTable* m_table = nullptr;
    BOOL m_modified = FALSE;
    std::function<void()> m_listener;
};

// The display name of a path (its file name) into the buffer of size characters; 0 on
// success, else the size needed, or -1 for a bad argument.
int GetFileTitleOf(const char* path, char* buffer, int size);

// Makes the main frame open data files and new data documents in data windows.
void RegisterDataDocumentKind(CMainFrame& frame);
