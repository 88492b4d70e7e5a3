// One settings (INI) file in memory: read once, changed key by key, written back in one
// safe save (a temporary file beside it, renamed over it), so that a save that fails
// part way leaves the file as it was, never a mix of old and new keys. The private-profile
// functions (Profile.h) go through it one key at a time; a caller that changes several
// keys that belong together changes them all and saves once.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

#include <string>
#include <vector>

class CProfileFile {
public:
    // Reads the file; a file that is not there reads as empty. FALSE, with nothing
    // loaded, when it is there but cannot be read.
    BOOL Load(const char* fileName);
    const CString& GetFileName() const { return m_fileName; }

    // The value of key in section, as GetPrivateProfileString gives it (see Profile.h);
    // FALSE, value untouched, when the section or key is missing.
    BOOL GetString(const char* section, const char* key, std::string* value) const;
    // As WritePrivateProfileString, in memory: a NULL value deletes the key, a NULL key
    // the section.
    void WriteString(const char* section, const char* key, const char* value);
    bool IsChanged() const { return m_changed; }

    // Writes the lines back when anything changed since Load; FALSE, the old file kept,
    // when it cannot be written (a read-only file included).
    BOOL Save();

private:
    struct Line {
        enum Kind { other, section, entry };
        Kind kind = other;
        std::string text;   // the line as it is in the file, without its line end
        std::string name;   // section or key name, trimmed
        std::string value;  // entry value, trimmed
    };
    static Line ParseLine(std::string text);
    size_t FindSection(const char* name) const;
    size_t SectionEnd(size_t header) const;
    size_t FindEntry(size_t header, size_t end, const char* key) const;

    CString m_fileName;
    std::vector<Line> m_lines;
    bool m_changed = false;
};
