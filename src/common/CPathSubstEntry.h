// What became of one missing data-file path during a document load: the path used
// instead, or the user's decision to skip the file.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

class CArchive;

class CPathSubstEntry {
public:
    CPathSubstEntry() = default;
    CPathSubstEntry(const CPathSubstEntry&) = default;
    CPathSubstEntry& operator=(const CPathSubstEntry&) = default;
    virtual ~CPathSubstEntry() = default;

    // Record: int version (100), old path, new path, int skip.
    virtual void Serialize(CArchive& ar);

    // A null text is ignored.
    void SetOldPath(const char* path);
    void SetNewPath(const char* path);
    void SetSkip(BOOL skip) { m_skip = skip; }

    const CString& GetOldPath() const { return m_oldPath; }
    const CString& GetNewPath() const { return m_newPath; }
    BOOL IsSkip() const { return m_skip; }

private:
    CString m_oldPath;
    CString m_newPath; // empty for a skip
    BOOL m_skip = FALSE;
};
