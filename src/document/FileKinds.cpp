/*
 * Maps file kinds to three-letter extensions and one-entry dialog filters, using tables indexed by
 * kind. The dialog functions fill an OPENFILENAME with a kind's filter, extension and flags, run
 * the dialog through the UI services and check the kind of the chosen name. Text is measured by
 * selecting the font into a measuring DC and converting DrawText's extent to page units through a
 * draw context at 100 percent zoom. The rest are small conversions and calls passed on to the
 * platform's path, file and message helpers.
 */
#include "document/FileKinds.h"

#include "document/CDrawContext.h"
#include "document/CFontAttr.h"
#include "document/Helpers.h"
#include "platform/CDC.h"
#include "platform/FileAccess.h"
#include "platform/MeasureDC.h"
#include "platform/UiServices.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace {

// Slot 0 is left empty so that each kind is its own index.
const char* const kDocExts[kDocKindCount + 1] = {nullptr, "tvp", "tvq", "vrx", "hvi", "hvt"};
const char* const kTemplateExts[kTemplateKindCount + 1] = {nullptr, "tvr", "tvm", "tpl", "atr"};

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
    // Without a buffer of at least one byte there is nowhere to put the result.
    if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0)
        return FALSE;
    FileDialogRequest request;
    request.open = open;
    request.title = ofn->lpstrTitle;
    request.filters = ParseFileFilter(ofn->lpstrFilter);
    request.filterIndex = ofn->nFilterIndex > 0 ? int(ofn->nFilterIndex) : 1;
    request.defaultExt = ofn->lpstrDefExt;
    request.flags = ofn->Flags;
    // strnlen stops at nMaxFile, so a buffer without a terminating zero is still read only within
    // its size.
    const size_t current = strnlen(ofn->lpstrFile, ofn->nMaxFile);
    request.initialPath = current > 0 ? CString(ofn->lpstrFile, int(current)) : CString(ofn->lpstrInitialDir);

    if (GetUiServices().FileDialog(request) != IDOK || request.path.IsEmpty())
        return FALSE;
    // A path that does not fit is refused rather than cut.
    if (size_t(request.path.GetLength()) >= ofn->nMaxFile)
        return FALSE;
    // The copy includes the terminating zero. The length check above guarantees room for it: a
    // 259-character path fits a 260-byte buffer, while a 260-character path is refused.
    std::memcpy(ofn->lpstrFile, request.path.c_str(), size_t(request.path.GetLength()) + 1);
    // The chosen filter index is passed back only on success.
    ofn->nFilterIndex = DWORD(request.filterIndex);
    return TRUE;
}

void SetKindFilter(OPENFILENAME* ofn, const char* filter, const char* ext)
{
    ofn->lpstrFilter = filter;
    ofn->lpstrDefExt = ext;
    // Each filter has a single entry, so index 1 selects it.
    ofn->nFilterIndex = 1;
}

int KindFromExt(const char* path, const char* const* exts, int count)
{
    if (!path)
        return 0;
    const CString ext = GetPathExt(path);
    // Names such as "bh1.tv" or "bh1.tvqx" are ruled out before the table is searched.
    if (ext.GetLength() != 3)
        return 0;
    for (int kind = 1; kind <= count; ++kind)
        if (ext.CompareNoCase(exts[kind]) == 0)
            return kind;
    return 0;
}

BOOL CopyKindExt(char* buffer, int kind, const char* const* exts, int count)
{
    const bool known = kind >= 1 && kind <= count;
    if (buffer)
        std::strcpy(buffer, known ? exts[kind] : "*");
    return known ? TRUE : FALSE;
}

} // namespace

int DocKindFromExt(const char* path)
{
    const int kind = KindFromExt(path, kDocExts, kDocKindCount);
    // A csv name reads as kind 3, but no kind gives "csv" back.
    if (kind == 0 && path && GetPathExt(path).CompareNoCase("csv") == 0)
        return 3;
    return kind;
}

int TemplateKindFromExt(const char* path)
{
    return KindFromExt(path, kTemplateExts, kTemplateKindCount);
}

BOOL GetDocKindExt(char* buffer, int kind)
{
    return CopyKindExt(buffer, kind, kDocExts, kDocKindCount);
}

BOOL GetTemplateKindExt(char* buffer, int kind)
{
    return CopyKindExt(buffer, kind, kTemplateExts, kTemplateKindCount);
}

int WriteTextLine(CFile& file, const char* text, BOOL reportWritten)
{
    const int64_t length = text ? int64_t(std::strlen(text)) : 0;
    // A null or empty text writes nothing, and then only the line end is written.
    int64_t written = length > 0 ? file.Write(text, length) : 0;
    if (written < 0)
        written = 0;
    int64_t endWritten = 0;
    // The line end follows only when the whole text went out, so a short write never leaves CR LF
    // after a cut line. For example, "abc" with 2 bytes written gives 2 with reportWritten and 5
    // without it.
    if (written == length) {
        endWritten = file.Write("\r\n", 2);
        if (endWritten < 0)
            endWritten = 0;
    }
    if (!reportWritten)
        return int(length + 2);
    return int(written + (endWritten == 2 ? 2 : 0));
}

// --- Open and save dialogs ---------------------------------------------------------------

void InitOpenFileName(OPENFILENAME* ofn, const void* owner)
{
    if (!ofn)
        return;
    *ofn = OPENFILENAME();
    ofn->lStructSize = kOpenFileNameSize;
    ofn->hwndOwner = owner;
}

BOOL RunOpenFileDialog(OPENFILENAME* ofn)
{
    if (!ofn)
        return FALSE;
    // Set here, these flags replace any that the caller put in the record.
    ofn->Flags = kOpenFlags;
    return RunFileDialog(ofn, TRUE);
}

BOOL AskOpenDocFile(OPENFILENAME* ofn, int kind)
{
    if (!ofn || kind < 1 || kind > kDocKindCount)
        return FALSE;
    SetKindFilter(ofn, kDocFilters[kind], kDocExts[kind]);
    // Because DocKindFromExt reads "csv" as 3, choosing a csv file also passes for kind 3.
    return RunOpenFileDialog(ofn) && DocKindFromExt(ofn->lpstrFile) == kind;
}

BOOL AskOpenTemplateFile(OPENFILENAME* ofn, int kind)
{
    if (!ofn || kind < 1 || kind > kTemplateKindCount)
        return FALSE;
    SetKindFilter(ofn, kTemplateFilters[kind], kTemplateExts[kind]);
    return RunOpenFileDialog(ofn) && TemplateKindFromExt(ofn->lpstrFile) == kind;
}

int AskSaveDocFile(OPENFILENAME* ofn, int kind)
{
    if (!ofn || kind < 1 || kind > kDocKindCount)
        return 0;
    SetKindFilter(ofn, kDocFilters[kind], kDocExts[kind]);
    ofn->Flags = kSaveFlags;
    if (!RunFileDialog(ofn, FALSE))
        return 0;
    // When the user types another extension, the result can be a different kind from the one asked
    // for, or 0.
    return DocKindFromExt(ofn->lpstrFile);
}

// --- Text measurement and conversions ------------------------------------------------------

SIZE GetTextSizeInFont(const char* text, const CFontAttr& font, int marginX, int marginY)
{
    return GetTextSizeInLogFont(text, font.GetLogFont(), font.GetPointSize(), marginX, marginY);
}

SIZE GetTextSizeInLogFont(const char* text, const LOGFONT& font, int pointSize, int marginX, int marginY)
{
    if (pointSize <= 0)
        return SIZE{};
    std::unique_ptr<CDC> dc = CreateMeasureDC();
    CDrawContext context(dc.get());
    context.SetZoomPercent(100);
    context.SetColorOutput(TRUE);

    LOGFONT lf = font;
    lf.lfWidth = 0;
    // A negative height asks GDI for a character height. At 96 pixels per inch, 10 points give
    // MulDiv(10, 96, 72) = 13, so the height is -13. An lfWidth of 0 lets the font mapper choose
    // the width.
    lf.lfHeight = -MulDiv(pointSize, dc->GetDeviceCaps(LOGPIXELSY), 72);
    CFont cfont;
    if (!cfont.CreateFontIndirect(&lf))
        return SIZE{};
    dc->SelectObject(cfont);

    RECT rect{0, 0, 4, 4};
    // DT_CALCRECT only measures: it sets the rect's right and bottom to the text's extent from the
    // 0, 0 corner, so the starting 4 by 4 size does not count.
    dc->DrawText(text ? text : "", -1, &rect, DT_CALCRECT);
    // The margins are added in 64 bits before narrowing to LONG.
    const SIZE device{LONG((long long)rect.right + marginX), LONG((long long)rect.bottom + marginY)};
    return context.DeviceToPageSize(device);
}

int PointsToPageUnits(double points)
{
    // The factor is millimetres per point, and multiplying by 100 gives 0.01 mm. The 0.005 adds
    // half a unit before truncation, so 12 points give trunc(423.83) = 423.
    return int(std::trunc((points * 0.35277777777777775 + 0.005) * 100));
}

int AzimuthToMathAngle(int azimuth)
{
    // A negative azimuth is brought into 0..359 first, so the result is always 0..359.
    int a = azimuth % 360;
    if (a < 0)
        a += 360;
    // Up to 90 the result is 90 - a and above it 450 - a, so 270 gives 180 and 91 gives 359.
    return a <= 90 ? 90 - a : 450 - a;
}

// --- Paths ----------------------------------------------------------------------------------

CString GetPathBaseName(const char* path)
{
    return GetPathFileTitle(path);
}

void GetPathBaseNameStr(const char* path, CString& out)
{
    out = GetPathFileTitle(path);
}

void GetPathDirStr(const char* path, CString& out)
{
    out = GetPathDir(path);
}

void GetPathFileNameStr(const char* path, CString& out)
{
    out = GetPathFileName(path);
}

void GetPathNoExtStr(const char* path, CString& out)
{
    if (path)
        out = GetPathNoExt(path);
}

void ChangePathExt(const char* path, const char* extension, CString& out)
{
    if (!path || !extension)
        return;
    CString result = GetPathNoExt(path);
    // An empty extension leaves the path without an extension and adds no dot: ("bh1.tvp", "")
    // gives "bh1".
    if (*extension && *extension != '.')
        result += '.';
    result += extension;
    out = result;
}

BOOL FileExists(const char* path)
{
    // An empty path is answered here without asking the file system.
    if (!path || !*path)
        return FALSE;
    return DoesFileExist(path);
}

int PumpWaitingMessage()
{
    return GetUiServices().PumpWaitingMessage();
}
