/*
 * Free helpers: saturating double-to-int conversion and the rounding built on it, byte-wise text
 * checks, distances, null-tolerant parsing and formatting, and a file test and a font lookup that
 * go through the platform layer.
 */
#include "common/Helpers.h"

#include "platform/FontFamilies.h"
#include "platform/FileAccess.h"
#include "platform/errors.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int TruncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    // Checked before the cast, since converting a double outside the int range is undefined.
    if (v >= double(INT_MAX))
        return INT_MAX;
    if (v <= double(INT_MIN))
        return INT_MIN;
    return int(v);
}

int RoundToInt(double x)
{
    // Adding half before truncating toward zero rounds half away from zero: -2.5 - 0.5 = -3.0
    // truncates to -3.
    return TruncToInt(x >= 0 ? x + 0.5 : x - 0.5);
}

int RoundToScale(double value, double scale)
{
    const int t = TruncToInt(value * scale);
    const double r = value - double(t) / scale;
    char buf[400];
    // The remainder is judged by its eight-decimal print: value 1.234 at scale 100 gives t = 123
    // and r about 0.004, which prints nonzero, so 124 is returned.
    std::snprintf(buf, sizeof buf, "%.8f", r);
    if (std::atof(buf) == 0.0)
        return t;
    if (value >= 0)
        return t == INT_MAX ? t : t + 1;
    return t == INT_MIN ? t : t - 1;
}

BOOL IsPrintableSbcsText(const char* text)
{
    if (!text)
        return FALSE;
    for (const char* p = text; *p; ++p) {
        const BYTE b = BYTE(*p);
        if (b < 0x20 || b > 0x7E)
            return FALSE;
    }
    return TRUE;
}

BOOL IsNumericText(const char* text)
{
    if (!text)
        return FALSE;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        if (!(c == '+' || c == '-' || c == '.' || (c >= '0' && c <= '9')))
            return FALSE;
    }
    return TRUE;
}

double SegmentLength(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

int SegmentLengthInt(int x1, int y1, int x2, int y2)
{
    return TruncToInt(SegmentLength(double(x1), double(y1), double(x2), double(y2)));
}

int SafeAtoi(const char* text)
{
    return text ? std::atoi(text) : 0;
}

long SafeAtol(const char* text)
{
    return text ? std::atol(text) : 0;
}

double SafeAtof(const char* text)
{
    return text ? std::atof(text) : 0.0;
}

int AbsInt(int value)
{
    if (value == INT_MIN)
        return INT_MAX;
    return value < 0 ? -value : value;
}

CString FormatText(const char* format, double value)
{
    CString s;
    if (format)
        s.Format(format, value);
    return s;
}

CString FormatText(const char* format, int first, int second)
{
    CString s;
    if (format)
        s.Format(format, first, second);
    return s;
}

BOOL CheckFileExists(const char* path)
{
    if (!path) {
        SetLastError(ERROR_BAD_PATHNAME);
        return FALSE;
    }
    if (!*path) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    return DoesFileExist(path);
}

BOOL FindFontFace(CDC* dc, LOGFONT* out, const char* faceName)
{
    if (!out || !faceName)
        return FALSE;
    BOOL found = FALSE;
    EnumFontFamilies(dc, faceName, [&](const LOGFONT& lf) {
        // The callback returns TRUE to go on past a family whose face differs, even only in case,
        // and FALSE after copying the first exact match.
        if (std::strcmp(lf.lfFaceName, faceName) != 0)
            return TRUE;
        *out = lf;
        found = TRUE;
        return FALSE;
    });
    return found;
}
