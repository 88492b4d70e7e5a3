// The program's settings file: a thin accessor over the private-profile functions.
// While no path is set every read and write does nothing and returns 0.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

class CIniFile {
public:
    CIniFile();
    virtual ~CIniFile();

    void SetPath(const char* path);
    const CString& GetPath() const { return m_path; }

    int GetInt(const char* section, const char* key, int defaultValue);
    // Number of bytes copied into buffer; without a path the buffer is left untouched.
    int GetString(const char* section, const char* key, const char* defaultValue, char* buffer, int size);
    BOOL WriteString(const char* section, const char* key, const char* value);
    BOOL WriteInt(const char* section, const char* key, int value);
    void Flush();

private:
    CString m_path;
};
