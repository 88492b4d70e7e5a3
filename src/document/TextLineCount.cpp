/*
 * Counts the lines and non-blank lines of a zero-terminated text. CountNonBlankLines walks the
 * text line by line with strchr, trims one CR before each line feed, and tests what is left with
 * the shared blank check.
 */
#include "document/TextLineCount.h"

#include <algorithm>
#include <cstring>

int CountLines(const char* text)
{
    if (!text)
        return 0;
    int n = 1;
    for (const char* p = text; *p; ++p)
        if (*p == '\n')
            ++n;
    return n;
}

namespace {

bool IsBlank(const char* begin, const char* end)
{
    return std::all_of(begin, end, [](char c) { return c == ' ' || c == '\t'; });
}

} // namespace

bool IsBlankLine(const char* line)
{
    return IsBlank(line, line + std::strlen(line));
}

int CountNonBlankLines(const char* text)
{
    if (!text)
        return 0;
    int n = 0;
    const char* p = text;
    for (;;) {
        const char* lf = std::strchr(p, '\n');
        const char* end = lf ? lf : p + std::strlen(p);
        // A CR is trimmed only when a line feed follows it, so "a\r\n \r\n" counts 1: "a", then
        // the blank " ", then the empty piece after the last feed.
        if (lf && end > p && end[-1] == '\r')
            --end;
        if (!IsBlank(p, end))
            ++n;
        if (!lf)
            return n;
        p = lf + 1;
    }
}
