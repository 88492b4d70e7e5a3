/*
 * Implements the profile calls by loading the whole file into a CProfileFile on each call. Reads
 * look the key up in that copy and keep the default when the file or key is missing; writes change
 * the copy and save it back. The read result is cut so that no double-byte character is split.
 */
#include "platform/Profile.h"

#include "platform/CProfileFile.h"
#include "platform/cp932.h"

#include <cstring>
#include <string>

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                               char* buffer, DWORD size, const char* fileName)
{
    if (!buffer || size == 0)
        return 0;
    std::string result;
    if (section && key) {
        result = defaultValue ? defaultValue : "";
        CProfileFile file;
        if (fileName && file.Load(fileName))
            file.GetString(section, key, &result);
    }
    // size - 1 is clamped to the int range that SafeTruncateLength takes; size 64 allows 63 bytes,
    // which leaves room for the terminator.
    const int maxBytes = size - 1 > 0x7FFFFFFF ? 0x7FFFFFFF : int(size - 1);
    const int n = SafeTruncateLength(result.c_str(), int(result.size()), maxBytes);
    std::memcpy(buffer, result.data(), size_t(n));
    buffer[n] = '\0';
    return DWORD(n);
}

UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const char* fileName)
{
    char buf[64];
    // The empty default makes a zero return mean a missing key or an empty value, and both give
    // defaultValue.
    if (GetPrivateProfileStringA(section, key, "", buf, sizeof buf, fileName) == 0)
        return UINT(defaultValue);
    return ProfileTextToInt(buf);
}

UINT ProfileTextToInt(const char* text)
{
    const char* p = text;
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    UINT v = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        v = v * 10 + UINT(*p - '0');
    // The negation wraps in unsigned arithmetic, so "-3" gives 0xFFFFFFFD.
    return negative ? UINT(0) - v : v;
}

BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName)
{
    if (!fileName || !*fileName)
        return FALSE;
    if (!section)
        return (!key && !value) ? TRUE : FALSE;  // a flush; nothing is cached
    CProfileFile file;
    if (!file.Load(fileName))
        return FALSE;
    file.WriteString(section, key, value);
    return file.Save();
}
