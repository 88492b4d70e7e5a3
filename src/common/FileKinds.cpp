/*
 * Maps paths to document and template kinds through two extension tables indexed by kind; slot 0
 * is empty so that 0 keeps meaning no kind. Also writes one text line ended by CR LF.
 */
#include "common/FileKinds.h"

#include "platform/FileAccess.h"
#include "platform/PathUtil.h"

#include <cstring>

namespace {

const char* const kDocExts[kDocKindCount + 1] = {nullptr, "tvp", "tvq", "vrx", "hvi", "hvt"};
const char* const kTemplateExts[kTemplateKindCount + 1] = {nullptr, "tvr", "tvm", "tpl", "atr"};

const char* KindExtension(int kind, const char* const* exts, int count)
{
    return kind >= 1 && kind <= count ? exts[kind] : nullptr;
}

int KindFromExt(const char* path, const char* const* exts, int count)
{
    if (!path)
        return 0;
    // Mid(1) drops the dot; only exactly three remaining characters are compared, so "a.tvpx"
    // gives 0.
    const CString ext = GetPathExtension(path).Mid(1);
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
    // csv maps to kind 3 only here; DocKindExtension(3) still gives "vrx".
    if (kind == 0 && path && GetPathExtension(path).CompareNoCase(".csv") == 0)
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
    int64_t written = length > 0 ? file.Write(text, length) : 0;
    if (written < 0)
        written = 0;
    int64_t endWritten = 0;
    // The line end goes out only after the whole text, so a short write is never followed by CR
    // LF.
    if (written == length) {
        endWritten = file.Write("\r\n", 2);
        if (endWritten < 0)
            endWritten = 0;
    }
    if (!reportWritten)
        return int(length + 2);
    return int(written + (endWritten == 2 ? 2 : 0));
}

const char* DocKindExtension(int kind)
{
    return KindExtension(kind, kDocExts, kDocKindCount);
}

const char* TemplateKindExtension(int kind)
{
    return KindExtension(kind, kTemplateExts, kTemplateKindCount);
}
