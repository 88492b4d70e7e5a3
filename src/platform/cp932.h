// Code page 932 (Shift-JIS with the Windows extensions): the lead-byte test and the
// conversions at the borders of the program (Qt strings, file names for the system).
#pragma once

#include "platform/types.h"

#include <string>

// 0x81-0x9F and 0xE0-0xFC start a double-byte character.
inline bool IsDBCSLeadByte(BYTE b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Length in bytes of the character starting at s[i] (1 or 2); a lead byte at the very
// end of the text counts as one byte so that nothing reads past the end.
inline int CharLengthAt(const char* s, int i, int length)
{
    return (IsDBCSLeadByte(BYTE(s[i])) && i + 1 < length && s[i + 1] != '\0') ? 2 : 1;
}

// The longest prefix of text with at most maxBytes bytes that does not cut a
// double-byte character.
int SafeTruncateLength(const char* text, int length, int maxBytes);

// Compares without regard to ASCII case, walking by character.
int CompareNoCaseCp932(const char* a, const char* b);

// Conversions through iconv. Bytes that cannot be converted become '?' (CP932) or
// U+FFFD (UTF-8), so a conversion never fails as a whole.
std::string Cp932ToUtf8(const std::string& cp932);
std::string Utf8ToCp932(const std::string& utf8);
