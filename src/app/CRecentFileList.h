// The recent-file list of the File menu: the last files opened or saved, newest first,
// kept in QSettings (group "Recent File List", keys "File1".."File4").
#pragma once

#include "platform/CString.h"

#include <vector>

class QSettings;

class CRecentFileList {
public:
    static constexpr int kSize = 4;

    int GetCount() const { return int(m_paths.size()); }
    // "" out of range.
    CString GetPath(int index) const;
    // "&1 path" as the menu shows it; long paths keep their file name.
    CString GetDisplayName(int index) const;
    // Moves the path, as a full path (GetFullPath), to the front (an earlier entry of
    // the same path goes); the oldest drops off beyond kSize. A null or empty path is
    // ignored.
    void Add(const char* path);
    void Remove(int index);

    void ReadList(QSettings& settings);
    // FALSE when the list could not be stored (an unwritable settings folder).
    bool WriteList(QSettings& settings) const;

private:
    std::vector<CString> m_paths;
};
