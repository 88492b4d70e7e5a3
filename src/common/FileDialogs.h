// The open and save dialogs for the program's file kinds, after the platform's
// open-file record. The dialogs themselves go through the UI services.
#pragma once

#include "common/FileKinds.h"
#include "platform/types.h"

constexpr DWORD kOpenFileNameSize = 76;

// The record the file dialog functions take, after the platform's open-file record. The
// caller sets title, file buffer and size; the kind functions set filter and default
// extension. The dialog itself goes through the UI services.
struct OPENFILENAME {
    DWORD lStructSize = 0;
    const void* hwndOwner = nullptr;     // the dialog runs over the active window anyway
    // "Name (*.x)|*.x|...||" (the form ParseFileFilter reads).
    const char* lpstrFilter = nullptr;
    DWORD nFilterIndex = 0;              // 1-based; the chosen type on return
    char* lpstrFile = nullptr;           // in: the current file (may be empty); out: the choice
    DWORD nMaxFile = 0;                  // size of lpstrFile, terminating zero included
    const char* lpstrInitialDir = nullptr;   // used when lpstrFile is empty
    const char* lpstrTitle = nullptr;
    DWORD Flags = 0;
    const char* lpstrDefExt = nullptr;   // without the dot
};

// Clears the record, sets its size and owner.
void InitOpenFileName(OPENFILENAME* ofn, const void* owner);
// Copies a path (null: empty) into a dialog's file buffer of size bytes, cut short at a
// whole character when it is too long.
void CopyPathToBuffer(char* buffer, int size, const char* path);
// The open dialog with OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST. TRUE
// when a file was chosen and its path fits in the file buffer (FALSE, buffer unchanged,
// when it does not or there is no buffer).
BOOL RunOpenFileDialog(OPENFILENAME* ofn);
// The open dialog for a document kind 1..5 (else FALSE at once); TRUE only when the
// chosen file is of that kind.
BOOL AskOpenDocFile(OPENFILENAME* ofn, int kind);
// The same for template kinds 1..4.
BOOL AskOpenTemplateFile(OPENFILENAME* ofn, int kind);
// The save dialog for a document kind 1..5 (else 0 at once) with OFN_OVERWRITEPROMPT |
// OFN_HIDEREADONLY | OFN_PATHMUSTEXIST; the kind of the chosen name, 0 when its
// extension is of no kind or the dialog was cancelled.
int AskSaveDocFile(OPENFILENAME* ofn, int kind);
