#include "cadexport/DxfGroups.h"

#include "cadexport/CDxfStream.h"

#include <charconv>
#include <cmath>
#include <cstring>

std::string DxfCodeText(int code)
{
    return code >= 0 && code < 1000 ? DxfIntText(code, 3) : DxfIntText(code, 0);
}

std::string DxfIntText(int value, int width)
{
    char buffer[16];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string digits(buffer, r.ptr);
    if (int(digits.size()) < width)
        digits.insert(0, size_t(width) - digits.size(), ' ');
    return digits;
}

std::string DxfHandleText(int handle)
{
    char buffer[16];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, unsigned(handle), 16);
    std::string text(buffer, r.ptr);
    for (char& c : text)
        if (c >= 'a' && c <= 'f')
            c = char(c - 'a' + 'A');
    return text;
}

std::string DxfRealText(double value, int decimals)
{
    if (!std::isfinite(value))
        return std::string();
    // The largest double has 309 digits before the point.
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc())
        return std::string();
    return std::string(buffer, r.ptr);
}

bool DxfIsValidString(const char* value)
{
    return value && !std::strpbrk(value, "\r\n") && std::strlen(value) <= size_t(kDxfMaxStringLength);
}

BOOL DxfWriteString(CDxfStream& file, const char* text)
{
    if (!text)
        return FALSE;
    const int64_t length = int64_t(std::strlen(text));
    return file.Write(text, length) == length ? TRUE : FALSE;
}

namespace {

BOOL WriteGroup(CDxfStream& file, int code, const std::string& value)
{
    std::string group = DxfCodeText(code);
    group += "\r\n";
    group += value;
    group += "\r\n";
    const int64_t length = int64_t(group.size());
    return file.Write(group.data(), length) == length ? TRUE : FALSE;
}

}   // namespace

BOOL DxfWriteText(CDxfStream& file, int code, const char* value)
{
    if (!DxfIsValidString(value))
        return FALSE;
    return WriteGroup(file, code, value);
}

BOOL DxfWriteInt16(CDxfStream& file, int code, int value)
{
    return WriteGroup(file, code, DxfIntText(value, 6));
}

BOOL DxfWriteInt32(CDxfStream& file, int code, int value)
{
    return WriteGroup(file, code, DxfIntText(value, 9));
}

BOOL DxfWriteHandle(CDxfStream& file, int code, int handle)
{
    return WriteGroup(file, code, DxfHandleText(handle));
}

BOOL DxfWriteReal(CDxfStream& file, int code, double value, int decimals)
{
    const std::string text = DxfRealText(value, decimals);
    if (text.empty())
        return FALSE;
    return WriteGroup(file, code, text);
}
