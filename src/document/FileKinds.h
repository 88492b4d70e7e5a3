// File kinds by extension, the open and save dialogs for them, and small helpers shared
// by the readers, writers and Draw code: text sizes, unit and angle conversions, path
// parts, a file-exists test and a one-message pump.
#pragma once

#include "platform/CString.h"
#include "platform/gdi.h"
#include "platform/types.h"

class CFile;
class CFontAttr;

// Document kinds: 1 "tvp", 2 "tvq", 3 "vrx" (also "csv" when reading), 4 "hvi", 5 "hvt".
// Template kinds: 1 "tvr", 2 "tvm", 3 "tpl", 4 "atr". 0 is no known kind.
constexpr int kDocKindCount = 5;
constexpr int kTemplateKindCount = 4;

// The kind of a path by its extension: exactly three characters, compared without regard
// to case; anything else gives 0.
int DocKindFromExt(const char* path);
int TemplateKindFromExt(const char* path);
// Copies the kind's extension (no dot) into buffer, which holds at least 4 bytes, and
// returns TRUE; for a kind out of range copies "*" and returns FALSE.
BOOL GetDocKindExt(char* buffer, int kind);
BOOL GetTemplateKindExt(char* buffer, int kind);

// Writes the text and then CR LF. With reportWritten the result is the number of bytes
// actually written (the text's count, plus 2 only when the text went out whole and both
// line-end bytes were written); without it the result is the text's length plus 2, the
// count the line should take, and the caller checks the file position instead.
int WriteTextLine(CFile& file, const char* text, BOOL reportWritten);

// --- Open and save dialogs ---------------------------------------------------------------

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

// --- Text measurement and conversions ------------------------------------------------------

// The size of the text (DrawText's extent, lines split at line ends) in the font at its
// point size on the measuring screen (platform/MeasureDC.h), plus the margins in screen
// pixels, in page units (0.01 mm). (0, 0) when the font cannot be made.
SIZE GetTextSizeInFont(const char* text, const CFontAttr& font, int marginX, int marginY);
SIZE GetTextSizeInLogFont(const char* text, const LOGFONT& font, int pointSize, int marginX, int marginY);

// A length in points as 0.01 mm: 10 points -> 353.
int PointsToPageUnits(double points);
// A clockwise angle from north (degrees) as an anticlockwise angle from east:
// 0 -> 90, 90 -> 0, 180 -> 270, 359 -> 91, -90 -> 180; always 0..359.
int AzimuthToMathAngle(int azimuth);

// --- Paths ----------------------------------------------------------------------------------

// "C:\data\bh1.tvq" -> "bh1"
CString GetPathBaseName(const char* path);
void GetPathBaseNameStr(const char* path, CString& out);
// -> "C:\data\"
void GetPathDirStr(const char* path, CString& out);
// -> "bh1.tvq"
void GetPathFileNameStr(const char* path, CString& out);
// -> "C:\data\bh1"; out untouched for a null path.
void GetPathNoExtStr(const char* path, CString& out);
// ("C:\data\bh1.tvp", "bmp") -> "C:\data\bh1.bmp" (a leading dot of the extension is
// optional); out untouched when the path or the extension is null.
void ChangePathExt(const char* path, const char* extension, CString& out);

// FALSE for a null or empty path; otherwise whether something exists there.
BOOL FileExists(const char* path);

// Lets the user interface handle what is waiting (UI services); non-zero when something
// was handled. The CAD export calls it between items.
int PumpWaitingMessage();
