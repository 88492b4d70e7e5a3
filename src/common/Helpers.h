// Small free functions used across the program: the two rounding rules, checks of
// edited text, path splitting, null-safe number parsing and a file-existence test.
#pragma once

#include "platform/CString.h"
#include "platform/gdi.h"
#include "platform/PathUtil.h"
#include "platform/types.h"

// Half away from zero: 2.5 -> 3, -2.5 -> -3.
int RoundToInt(double x);
// value * scale as a fixed-point integer, rounded away from zero as soon as the
// remainder shows in the eighth decimal (smaller remainders are noise).
int RoundToScale(double value, double scale);
// Toward zero, held to the int range (NaN gives 0): a huge value gives the nearest int
// instead of an undefined conversion.
int TruncToInt(double v);

// Every byte 0x20..0x7E (an empty text passes; null fails).
BOOL IsPrintableSbcsText(const char* text);
// Every byte '+', '-', '.' or a digit (an empty text passes; null fails).
BOOL IsNumericText(const char* text);

double SegmentLength(double x1, double y1, double x2, double y2);
// SegmentLength truncated toward zero.
int SegmentLengthInt(int x1, int y1, int x2, int y2);

// The C conversions; 0 for a null pointer.
int SafeAtoi(const char* text);
long SafeAtol(const char* text);
double SafeAtof(const char* text);

int AbsInt(int value);

// printf with one double, or with two ints.
CString FormatText(const char* format, double value);
CString FormatText(const char* format, int first, int second);

// TRUE when a file or folder exists at path. Otherwise FALSE, and GetLastError()
// is 161 for a null path and 2 (or 3) when it is not there.
BOOL CheckFileExists(const char* path);

class CDC;
// Copies the LOGFONT of the font family with exactly this face name (case-sensitive)
// into out and returns TRUE; FALSE with out untouched when the device offers no such
// family. dc may be null: every device offers the layer's families.
BOOL FindFontFace(CDC* dc, LOGFONT* out, const char* faceName);
