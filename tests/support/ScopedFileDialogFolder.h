// Sets the folder the file dialogs start in for a scope ("" as none known yet); the
// previous one comes back at the end.
#pragma once

#include "platform/UiServices.h"

class ScopedFileDialogFolder {
public:
    explicit ScopedFileDialogFolder(const char* folder) : m_previous(GetFileDialogFolder())
    {
        SetFileDialogFolder(folder);
    }
    ~ScopedFileDialogFolder() { SetFileDialogFolder(m_previous); }
    ScopedFileDialogFolder(const ScopedFileDialogFolder&) = delete;
    ScopedFileDialogFolder& operator=(const ScopedFileDialogFolder&) = delete;

private:
    CString m_previous;
};
