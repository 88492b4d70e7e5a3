// The program's settings file: a thin accessor over the private-profile functions.
// While no path is set every read and write does nothing and returns 0.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

#include <memory>

class CProfileFile;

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

    // Writes that belong together: from BeginUpdate on, writes change a copy of the file
    // (reads see it), and Flush saves it in one piece, so that a failure leaves the file
    // as it was before the first of them. Without an update each write saves at once.
    void BeginUpdate();
    // Saves what the update changed; TRUE when there was nothing to save. FALSE when the
    // file could not be read or written (then nothing of the update reached it).
    BOOL Flush();

private:
    CString m_path;
    std::unique_ptr<CProfileFile> m_update;
    bool m_updateFailed = false;
};
