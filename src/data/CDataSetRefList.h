// The data sets one data link draws: a list of references, each the record of a data file
// and the table read from that file, and the merged table that holds the records of every
// referenced table in the columns of the first.
//
// Links to the same unchanged file share the table read from it (CDataSetList::
// LoadEntryShared), and links whose references hold the same tables share one merged
// table; neither is ever changed while it is shared. A link that changes its merged
// table takes it for its own first (GetOwnMergedTable).
//
// A reference whose file could not be read while a document was loading keeps its file
// record without a table (IsMissing), so that storing the document again keeps it; every
// reference added or reloaded later has a table.
#pragma once

#include "platform/types.h"

#include <memory>
#include <vector>

class CArchive;
class CDataFileInfo;
class CDataSetEntry;
class CDataTable;
class CDialogModel;
class ILoadingDocument;

class CDataSetRefList {
public:
    CDataSetRefList() = default;
    CDataSetRefList(const CDataSetRefList&) = delete;
    CDataSetRefList& operator=(const CDataSetRefList&) = delete;
    virtual ~CDataSetRefList();

    // Record: version 100, count n, then the n file records in list order (missing
    // references included). Loading is ReadRecords followed by LoadRecords without a
    // document.
    virtual void Serialize(CArchive& ar);

    // Reads the record's file into a new table and appends a reference; its index, or -1
    // (file not loaded or memory exhausted) with the list unchanged.
    int Add(const CDataFileInfo& record);
    // Deletes the reference and its table; the merged table stays.
    void RemoveAt(int index);
    // Deletes every reference with its table, then the merged table.
    void RemoveAll();
    // Reads the reference's file again; on failure the old table (or none) stays.
    BOOL Reload(int index);
    // TRUE without references, else TRUE when at least one reference was reloaded.
    BOOL ReloadAll();
    // Replaces the references by references to the other list's files (each read again).
    // A file that cannot be read keeps its record as a missing reference; TRUE when every
    // file was read. The merged table stays.
    BOOL CopyFrom(const CDataSetRefList& other);
    // Builds a new merged table from the references that have a table. Without any, the
    // old merged table stays and the result is TRUE. FALSE when the new table cannot be
    // created (the old one stays) or an append failed.
    BOOL Rebuild();

    int GetCount() const { return m_count; }
    // Null out of range.
    const CDataFileInfo* GetEntry(int index) const;
    // Null out of range and for a missing reference.
    CDataTable* GetTable(int index) const;
    CDataTable* GetMergedTable() const { return m_merged.get(); }
    // The merged table, made the link's own first: a copy when another link shares it.
    // Null without a merged table or when memory runs out.
    CDataTable* GetOwnMergedTable();
    // A reference kept without a table because its file could not be read.
    BOOL IsMissing(int index) const;
    int GetMissingCount() const;

    // 0 means RemoveAll; a smaller n deletes the references from n on with their tables;
    // a larger one reallocates. FALSE for n < 0 or when memory runs out.
    BOOL SetCapacity(int n);
    int GetCapacity() const { return m_capacity; }

    // --- Loading from a document, in two steps so that a damaged record is found before
    // any file is read or the user is asked anything.

    // Reads version, count and the file records; throws CArchiveException on a damaged or
    // cut-off record (a count that cannot be in the rest of the data included).
    static void ReadRecords(CArchive& ar, std::vector<CDataFileInfo>& records);
    // Replaces the references by the records: each file is read (attribute file only for
    // the first), through the document's path substitutions when there is a document.
    // A file that cannot be read stays as a missing reference and is reported on the
    // status bar. FALSE when memory ran out (the records that could not be kept are lost).
    BOOL LoadRecords(const std::vector<CDataFileInfo>& records, ILoadingDocument* document);

private:
    // Appends an entry that owns table (may be null); -1 when memory runs out (the table
    // is not taken then).
    int Append(const CDataFileInfo& record, std::shared_ptr<const CDataTable> table);
    // Reads the record's file; the table or null. record may take a new path.
    static std::shared_ptr<const CDataTable> LoadTable(CDataFileInfo& record, BOOL withAttrFile,
                                                       ILoadingDocument* document, DWORD* error);
    static void ReportNotLoaded(const CDataFileInfo& record, DWORD error);
    void DeleteEntry(int index);

    struct Reference;
    CDataSetEntry** m_entries = nullptr; // each a Reference that holds its table (null when missing)
    int m_count = 0;
    int m_capacity = 0;
    std::shared_ptr<CDataTable> m_merged;
};
