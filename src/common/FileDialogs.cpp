/*
 * Turns the open-file record into a dialog request, runs it through the UI services and writes the
 * chosen path back into the record's buffer. The kind functions first point the record at one
 * filter string and default extension, then check the chosen name's extension against the kind
 * asked for.
 */
#include "common/FileDialogs.h"

#include "platform/UiServices.h"
#include "platform/cp932.h"

#include <cstring>

namespace {

// One description and pattern pair per kind.
const char* const kDocFilters[kDocKindCount + 1] = {
    nullptr,
    "解析ﾄﾞｷｭﾒﾝﾄ (*.tvp)|*.tvp||",
    "不連続面ﾃﾞｰﾀ (*.tvq)|*.tvq||",
    "VRX ﾌｧｲﾙ (*.vrx)|*.vrx||",
    "HVI ﾌｧｲﾙ (*.hvi)|*.hvi||",
    "HVT ﾌｧｲﾙ (*.hvt)|*.hvt||",
};
const char* const kTemplateFilters[kTemplateKindCount + 1] = {
    nullptr,
    "解析ﾄﾞｷｭﾒﾝﾄﾃﾝﾌﾟﾚｰﾄ (*.tvr)|*.tvr||",
    "不連続面ﾃﾞｰﾀﾃﾝﾌﾟﾚｰﾄ (*.tvm)|*.tvm||",
    "TPL ﾌｧｲﾙ (*.tpl)|*.tpl||",
    "ATR ﾌｧｲﾙ (*.atr)|*.atr||",
};

constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;   // 0x1804
constexpr DWORD kSaveFlags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST; // 0x806

// Runs the dialog the record describes; the chosen path goes into the file buffer.
BOOL RunFileDialog(OPENFILENAME* ofn, BOOL open)
{
    if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0)
        return FALSE;
    FileDialogRequest request;
    request.open = open;
    request.title = ofn->lpstrTitle;
    request.filters = ParseFileFilter(ofn->lpstrFilter);
    // The record's index is 1-based, so a zero index selects the first filter.
    request.filterIndex = ofn->nFilterIndex > 0 ? int(ofn->nFilterIndex) : 1;
    request.defaultExt = ofn->lpstrDefExt;
    request.flags = ofn->Flags;
    // strnlen reads no further than nMaxFile bytes, even when the buffer holds no terminator.
    const size_t current = strnlen(ofn->lpstrFile, ofn->nMaxFile);
    request.initialPath = current > 0 ? CString(ofn->lpstrFile, int(current)) : CString(ofn->lpstrInitialDir);

    if (GetUiServices().FileDialog(request) != IDOK || request.path.IsEmpty())
        return FALSE;
    // A path that does not fit is refused rather than cut.
    if (size_t(request.path.GetLength()) >= ofn->nMaxFile)
        return FALSE;
    // The copy takes the terminator with it; the length check above leaves room for it, so a
    // buffer of 260 bytes accepts a path of at most 259 characters.
    std::memcpy(ofn->lpstrFile, request.path.c_str(), size_t(request.path.GetLength()) + 1);
    // The filter index is written back only on success, so a cancelled dialog leaves the record as
    // it was.
    ofn->nFilterIndex = DWORD(request.filterIndex);
    return TRUE;
}

void SetKindFilter(OPENFILENAME* ofn, const char* filter, const char* ext)
{
    ofn->lpstrFilter = filter;
    ofn->lpstrDefExt = ext;
    ofn->nFilterIndex = 1;
}

} // namespace

void InitOpenFileName(OPENFILENAME* ofn, const void* owner)
{
    if (!ofn)
        return;
    *ofn = OPENFILENAME();
    ofn->lStructSize = kOpenFileNameSize;
    ofn->hwndOwner = owner;
}

void CopyPathToBuffer(char* buffer, int size, const char* path)
{
    if (!buffer || size <= 0)
        return;
    if (!path)
        path = "";
    // The length is at most size - 1 and ends on a whole character, which keeps the last byte for
    // the terminator.
    const int length = SafeTruncateLength(path, int(std::strlen(path)), size - 1);
    std::memcpy(buffer, path, size_t(length));
    buffer[length] = '\0';
}

BOOL RunOpenFileDialog(OPENFILENAME* ofn)
{
    if (!ofn)
        return FALSE;
    ofn->Flags = kOpenFlags;
    return RunFileDialog(ofn, TRUE);
}

BOOL AskOpenDocFile(OPENFILENAME* ofn, int kind)
{
    if (!ofn || kind < 1 || kind > kDocKindCount)
        return FALSE;
    SetKindFilter(ofn, kDocFilters[kind], DocKindExtension(kind));
    // A chosen file of another kind is reported as FALSE, although its path is already in the
    // buffer.
    return RunOpenFileDialog(ofn) && DocKindFromExt(ofn->lpstrFile) == kind;
}

BOOL AskOpenTemplateFile(OPENFILENAME* ofn, int kind)
{
    if (!ofn || kind < 1 || kind > kTemplateKindCount)
        return FALSE;
    SetKindFilter(ofn, kTemplateFilters[kind], TemplateKindExtension(kind));
    return RunOpenFileDialog(ofn) && TemplateKindFromExt(ofn->lpstrFile) == kind;
}

int AskSaveDocFile(OPENFILENAME* ofn, int kind)
{
    if (!ofn || kind < 1 || kind > kDocKindCount)
        return 0;
    SetKindFilter(ofn, kDocFilters[kind], DocKindExtension(kind));
    // Set here rather than through RunOpenFileDialog, which would overwrite Flags with the open
    // flags.
    ofn->Flags = kSaveFlags;
    if (!RunFileDialog(ofn, FALSE))
        return 0;
    // The result can differ from kind: a name of another known kind gives that kind, and 0 means
    // an unknown extension.
    return DocKindFromExt(ofn->lpstrFile);
}
