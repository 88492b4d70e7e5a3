// How the DXF files the program writes encode a group: two lines, each ended by CR LF,
// the group code and then the value. Numbers go through std::to_chars, so a file reads
// the same whatever the process locale.
#pragma once

#include "platform/types.h"

#include <string>

class CDxfStream;

// The code line: codes below 1000 right-aligned in three characters ("  0", " 10"),
// larger codes as they are ("1001").
std::string DxfCodeText(int code);
// An integer right-aligned in width characters ("%6d", "%9d").
std::string DxfIntText(int value, int width);
// A handle in upper-case hexadecimal without leading zeros ("%X").
std::string DxfHandleText(int handle);
// A real with a fixed number of decimals and a point ("%.1f" ... "%.4f"); "" for a
// value that is not finite.
std::string DxfRealText(double value, int decimals);

// The longest string value written in one group: a Release 14 reader takes at most
// 250 characters of text per group.
constexpr int kDxfMaxStringLength = 250;

// TRUE when value can stand on a line of its own: not null, no CR or LF, at most
// kDxfMaxStringLength bytes.
bool DxfIsValidString(const char* value);

// Writes the bytes of text; TRUE only when every byte was written.
BOOL DxfWriteString(CDxfStream& file, const char* text);

// One group each. A value that would make a malformed file (a text that is not a valid
// string value, a real that is not finite) is refused with FALSE before anything is
// written.
BOOL DxfWriteText(CDxfStream& file, int code, const char* value);
BOOL DxfWriteInt16(CDxfStream& file, int code, int value);    // "%6d"
BOOL DxfWriteInt32(CDxfStream& file, int code, int value);    // "%9d"
BOOL DxfWriteHandle(CDxfStream& file, int code, int handle);  // "%X"
BOOL DxfWriteReal(CDxfStream& file, int code, double value, int decimals);
