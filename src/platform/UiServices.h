// The user-facing services of the layer: message boxes, modal dialogs, the common
// dialogs, status-bar text and the default printer. The program installs the Qt
// implementation at start-up; tests install CScriptedUi. Without either, a quiet
// default answers as if the user closed every box.
#pragma once

#include "platform/CString.h"
#include "platform/gdi.h"
#include "platform/types.h"

#include <vector>

class CDialogModel;

// Message box types
#ifndef MB_OK
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_TYPEMASK 0x0000000Fu

#define MB_ICONHAND 0x00000010u
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0u

#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_DEFMASK 0x00000F00u

#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#endif

// Dialog results and the standard button ids
#ifndef IDOK
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#endif

// Open and save dialog flags
#ifndef OFN_READONLY
#define OFN_READONLY 0x00000001u
#define OFN_OVERWRITEPROMPT 0x00000002u
#define OFN_HIDEREADONLY 0x00000004u
#define OFN_NOCHANGEDIR 0x00000008u
#define OFN_PATHMUSTEXIST 0x00000800u
#define OFN_FILEMUSTEXIST 0x00001000u
#define OFN_CREATEPROMPT 0x00002000u
#define OFN_ALLOWMULTISELECT 0x00000200u
#define OFN_EXPLORER 0x00080000u
#endif

// Font dialog flags
#ifndef CF_SCREENFONTS
#define CF_SCREENFONTS 0x00000001u
#define CF_PRINTERFONTS 0x00000002u
#define CF_BOTH 0x00000003u
#define CF_INITTOLOGFONTSTRUCT 0x00000040u
#define CF_EFFECTS 0x00000100u
#define CF_FIXEDPITCHONLY 0x00004000u
#define CF_NOVERTFONTS 0x01000000u
#endif

// Colour dialog flags
#ifndef CC_RGBINIT
#define CC_RGBINIT 0x00000001u
#define CC_FULLOPEN 0x00000002u
#define CC_ANYCOLOR 0x00000100u
#endif

// One entry of a file type list: "Text (*.txt)" with the patterns "*.txt;*.text".
struct FileFilter {
    CString name;
    CString patterns;
    bool operator==(const FileFilter&) const = default;
};

// Splits the Windows form "Text (*.txt)|*.txt|All (*.*)|*.*||" into its entries.
// An entry without patterns is dropped.
std::vector<FileFilter> ParseFileFilter(const char* filter);

// What an open or save dialog is asked, and what it answers.
struct FileDialogRequest {
    BOOL open = TRUE;              // FALSE: save dialog
    CString title;                 // empty: the dialog's own title
    std::vector<FileFilter> filters;
    int filterIndex = 1;           // 1-based; the chosen type on return
    CString defaultExt;            // without the dot; added when the user types none
    CString initialPath;           // a folder, or a folder and file name
    DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

    // Answer
    CString path;                  // the chosen file (the first one with multi-select)
    std::vector<CString> paths;    // every chosen file
};

// path with ".ext" added when its file name has no extension (what a save dialog does
// with its default extension). Unchanged when ext is empty.
CString AddDefaultExtension(const CString& path, const char* ext);

// The folder the open and save dialogs start in when a request names none: the folder
// of the current document, else of the file last opened or chosen. The program sets it
// as documents open and become active; a dialog sets it when it is confirmed.
void SetFileDialogFolder(const char* folder);
const CString& GetFileDialogFolder();
// The folder the dialogs start in: that folder; before one is set, fallback (the
// folder of the document at hand) when it is not empty, else the user's home folder.
CString GetFileDialogStartFolder(const char* fallback = nullptr);
// Where a name typed without a folder lands: a relative path ("plan.dxf",
// "out\plan.dxf") is taken from GetFileDialogStartFolder(fallback), never from the
// program's current folder, and made a full path; an absolute path stays as it is, and
// so does "".
CString ResolveFileDialogPath(const char* path, const char* fallback = nullptr);
// Where a dialog starts: the start folder, or request.initialPath resolved as above.
CString GetFileDialogStartPath(const FileDialogRequest& request);

class IUiServices {
public:
    virtual ~IUiServices() = default;

    // Returns IDOK, IDCANCEL, IDYES, ... as the Windows platform does.
    virtual int MessageBox(const char* text, const char* caption, UINT flags) = 0;
    virtual void SetStatusText(const char* text) = 0;

    // Runs the model modally: OnInitDialog, then the user (or a script) until the
    // model calls EndDialog. Returns the result passed to EndDialog.
    virtual int DoModal(CDialogModel& dialog) = 0;

    // Returns IDOK with request.path / request.paths filled, or IDCANCEL.
    virtual int FileDialog(FileDialogRequest& request) = 0;
    // font and colour are in/out; the colour is the text colour of CF_EFFECTS.
    virtual int FontDialog(LOGFONT& font, COLORREF& color, DWORD flags) = 0;
    virtual int ColorDialog(COLORREF& color, DWORD flags) = 0;

    // Empty when there is no printer.
    virtual CString GetDefaultPrinterName() = 0;

    // Opens a file in the desktop's program for its kind (the user guide in the web
    // browser); FALSE when that could not be done. The default opens nothing.
    virtual BOOL OpenWithDesktop(const char* path) { return FALSE; }

    // Lets the user interface handle what is waiting in its queue during a long
    // operation, without waiting for more; non-zero when something was handled. The
    // default (and the scripted UI) handles nothing.
    virtual int PumpWaitingMessage() { return 0; }
};

// Never null: the quiet default when nothing has been installed.
IUiServices& GetUiServices();
// Installs services (not owned); nullptr goes back to the quiet default. Returns the
// previous services, or nullptr if that was the default.
IUiServices* SetUiServices(IUiServices* services);

// The caption AfxMessageBox gives its boxes: the program's title.
const CString& GetAppTitle();
void SetAppTitle(const char* title);

// The answer a box gets when the user closes it without choosing: IDCANCEL where the
// box has a Cancel button, otherwise the "no" or only button.
int DefaultCloseResult(UINT flags);
// The first button of the box (IDOK, IDYES, IDABORT or IDRETRY).
int FirstButtonResult(UINT flags);

int AfxMessageBox(const char* text, UINT flags = MB_OK);
