#include "document/FileKinds.h"

#include "platform/FileAccess.h"

#include <cstring>

int WriteTextLine(CFile& file, const char* text, BOOL reportWritten)
{
    const int64_t length = text ? int64_t(std::strlen(text)) : 0;
    int64_t written = length > 0 ? file.Write(text, length) : 0;
    if (written < 0)
        written = 0;
    int64_t endWritten = 0;
    if (written == length) {
        endWritten = file.Write("\r\n", 2);
        if (endWritten < 0)
            endWritten = 0;
    }
    if (!reportWritten)
        return int(length + 2);
    return int(written + (endWritten == 2 ? 2 : 0));
}
