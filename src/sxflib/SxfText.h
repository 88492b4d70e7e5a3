// Text and number forms of the SXF files: strings and numbers of the ISO 10303-21
// exchange structure, written the same on every machine and in every locale.
#pragma once

#include "platform/CString.h"

#include "sxflib/SxfRecords.h"

// The text of a record's 257-byte buffer: up to the terminator, and never more than
// 256 bytes even when the terminator is missing (cut before a double-byte character).
CString SxfRecordText(const char* buffer);
// Fills a record's 257-byte buffer with the text: at most 256 bytes, cut before a
// double-byte character that would not fit, the rest zero. A null text is empty.
void SxfSetRecordText(char* buffer, const char* text);

// The contents of an exchange-structure string for a CP932 text, without the
// enclosing apostrophes: printable ASCII stays as it is except that an apostrophe is
// doubled and a backslash written "\\"; every other character (double-byte, half-width
// katakana, control characters) goes into a "\X2\hhhh...\X0\" run of UTF-16 code units.
// The text is walked by characters, so a trail byte 0x5C is never taken for a
// backslash. With commentSafe, '*' is also written as a code unit, so the result can
// stand inside a /* */ comment.
CString SxfEncodeString(const char* text, int length, bool commentSafe = false);
inline CString SxfEncodeString(const CString& text, bool commentSafe = false)
{
    return SxfEncodeString(text.c_str(), text.GetLength(), commentSafe);
}

// A REAL of the exchange structure: the shortest form that reads back as the same
// double, always with a decimal point ("1.", "0.25", "-3.5", "1.E-05"). Not finite
// values must not be passed (the library refuses them before).
CString SxfFormatReal(double value);
// A plain decimal without exponent ("1", "0.25", "-3.5"), shortest round trip; the
// number form of the feature-comment file.
CString SxfFormatDecimal(double value);
CString SxfFormatInt(long long value);
