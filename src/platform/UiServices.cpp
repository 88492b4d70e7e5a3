/*
 * Holds the process-wide UI state: the installed services pointer with a quiet fallback, the title
 * AfxMessageBox puts on its boxes, and the folder the file dialogs start in. The message-box
 * helpers map a box type to the button it answers with. The file-dialog helpers resolve names
 * typed without a folder against the start folder.
 */
#include "platform/UiServices.h"

#include "platform/CDialogModel.h"
#include "platform/PathUtil.h"
#include "platform/cp932.h"

namespace {

// Answers as if the user closed every box and cancelled every dialog.
class CQuietUiServices : public IUiServices {
public:
    int MessageBox(const char*, const char*, UINT flags) override { return DefaultCloseResult(flags); }
    void SetStatusText(const char*) override {}
    int DoModal(CDialogModel&) override { return IDCANCEL; }
    int FileDialog(FileDialogRequest&) override { return IDCANCEL; }
    int FontDialog(LOGFONT&, COLORREF&, DWORD) override { return IDCANCEL; }
    int ColorDialog(COLORREF&, DWORD) override { return IDCANCEL; }
    CString GetDefaultPrinterName() override { return CString(); }
};

CQuietUiServices g_quiet;
IUiServices* g_services = nullptr;
CString g_appTitle("Varndel");

} // namespace

IUiServices& GetUiServices()
{
    // Returning the static quiet object when nothing is installed means callers never test for
    // null.
    return g_services ? *g_services : static_cast<IUiServices&>(g_quiet);
}

IUiServices* SetUiServices(IUiServices* services)
{
    // The previous pointer is handed back so that a caller can restore it later by passing it to
    // SetUiServices again.
    IUiServices* previous = g_services;
    g_services = services;
    return previous;
}

const CString& GetAppTitle() { return g_appTitle; }

namespace {
CString g_fileDialogFolder;
} // namespace

void SetFileDialogFolder(const char* folder)
{
    g_fileDialogFolder = folder ? folder : "";
}

const CString& GetFileDialogFolder()
{
    return g_fileDialogFolder;
}

CString GetFileDialogStartFolder(const char* fallback)
{
    if (!g_fileDialogFolder.IsEmpty())
        return g_fileDialogFolder;
    if (fallback && *fallback)
        return fallback;
    return GetHomeFolder();
}

CString ResolveFileDialogPath(const char* path, const char* fallback)
{
    // Empty and absolute paths come back unchanged; NULL becomes "".
    if (!path || !*path || IsAbsolutePath(path))
        return CString(path ? path : "");
    // With start folder "/home/u/", "out\plan.dxf" joins to "/home/u/out\plan.dxf", which then
    // goes through GetFullPath.
    const CString joined = JoinPath(GetFileDialogStartFolder(fallback), path);
    // A folder from Windows ("C:\d\") has no meaning as a full path here.
    return IsPathSeparator(joined[0]) ? GetFullPath(joined) : joined;
}

CString GetFileDialogStartPath(const FileDialogRequest& request)
{
    return request.initialPath.IsEmpty() ? GetFileDialogStartFolder() : ResolveFileDialogPath(request.initialPath);
}
void SetAppTitle(const char* title) { g_appTitle = title; }

int DefaultCloseResult(UINT flags)
{
    switch (flags & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL; // OKCANCEL, YESNOCANCEL, RETRYCANCEL
    }
}

int FirstButtonResult(UINT flags)
{
    switch (flags & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL: return IDYES;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
    }
}

int AfxMessageBox(const char* text, UINT flags)
{
    return GetUiServices().MessageBox(text, GetAppTitle(), flags);
}

std::vector<FileFilter> ParseFileFilter(const char* filter)
{
    std::vector<FileFilter> result;
    if (!filter)
        return result;
    // Split on '|' by character so that a trail byte is never taken for the bar
    // (0x7C is a valid trail byte in code page 932).
    std::vector<CString> parts;
    CString current;
    const int length = int(std::char_traits<char>::length(filter));
    for (int i = 0; i < length;) {
        const int n = CharLengthAt(filter, i, length);
        if (n == 1 && filter[i] == '|') {
            parts.push_back(current);
            current.Empty();
        } else {
            current += CString(filter + i, n);
        }
        i += n;
    }
    if (!current.IsEmpty())
        parts.push_back(current);
    // Parts pair up as name and patterns, and an odd part left at the end is ignored. "A|*.a||"
    // splits into "A", "*.a" and "", which gives one entry.
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].IsEmpty() && parts[i + 1].IsEmpty())
            break; // the closing "||"
        if (!parts[i + 1].IsEmpty())
            result.push_back({parts[i], parts[i + 1]});
    }
    return result;
}

CString AddDefaultExtension(const CString& path, const char* ext)
{
    if (!ext || !*ext || path.IsEmpty())
        return path;
    const CString name = GetPathFileName(path);
    // Only the file name is searched for a dot. With "dxf", "out.v1/plan" becomes
    // "out.v1/plan.dxf", while "plan.old" stays as it is.
    if (name.IsEmpty() || name.Find('.') >= 0)
        return path;
    return path + "." + ext;
}
