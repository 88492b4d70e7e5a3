#include "document/TextLineCount.h"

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

int CountNonEmptyLines(const char* text)
{
    if (!text)
        return 0;
    int n = 0;
    const char* p = text;
    for (;;) {
        const char* lf = std::strchr(p, '\n');
        const char* end = lf ? lf : p + std::strlen(p);
        size_t len = size_t(end - p);
        if (lf && len > 0 && end[-1] == '\r')
            --len;
        if (len > 0)
            ++n;
        if (!lf)
            return n;
        p = lf + 1;
    }
}
