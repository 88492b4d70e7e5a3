// Private profile (INI) files with the Windows semantics. Section and key names compare
// without regard to ASCII case; the file holds CP932 text, written with CR LF line ends
// (LF or CR alone also ends a line on reading). File names are CP932 program paths.
// Nothing is cached: every call reads the file, every write replaces it safely
// (CProfileFile, which also changes several keys in one save), so a flush has nothing
// to do.
#pragma once

#include "platform/types.h"

// Copies the value (up to a zero byte in the file, then surrounding spaces and one pair of
// matching quotes removed) or, when the file, section or key is missing, the default
// (NULL means "") into buffer, truncated to size - 1 bytes without cutting a double-byte
// character, and zero-terminated.
// Returns the number of bytes copied, not counting the terminator. A NULL section or key
// (listing names) is not supported: the buffer gets "" and the result is 0.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue,
                               char* buffer, DWORD size, const char* fileName);

// The leading decimal number of the value ("12abc" -> 12, "-3" -> (UINT)-3, "abc" -> 0);
// the default when the key is missing or its value is empty.
UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const char* fileName);
// The number GetPrivateProfileInt reads from a value that is not empty.
UINT ProfileTextToInt(const char* text);

// Sets key = value in section, creating the section and the file when needed. A NULL
// value deletes the key, a NULL key deletes the section, all three NULL flushes (TRUE).
// Other sections, keys and comments are kept. FALSE when the file cannot be written (a
// read-only file is not replaced); the previous file is then left as it was.
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* fileName);

inline DWORD GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                                     char* buffer, DWORD size, const char* fileName)
{
    return GetPrivateProfileStringA(section, key, defaultValue, buffer, size, fileName);
}
inline UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue, const char* fileName)
{
    return GetPrivateProfileIntA(section, key, defaultValue, fileName);
}
inline BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                                      const char* fileName)
{
    return WritePrivateProfileStringA(section, key, value, fileName);
}
