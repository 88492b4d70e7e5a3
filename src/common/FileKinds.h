// File kinds by their extension, and the line writer of the text files.
#pragma once

#include "platform/types.h"

class CFile;

// Document kinds: 1 "tvp", 2 "tvq", 3 "vrx" (also "csv" when reading), 4 "hvi", 5 "hvt".
// Template kinds: 1 "tvr", 2 "tvm", 3 "tpl", 4 "atr". 0 is no known kind.
constexpr int kDocKindCount = 5;
constexpr int kTemplateKindCount = 4;

// The kind of a path by its extension: exactly three characters, compared without regard
// to case; anything else gives 0.
int DocKindFromExt(const char* path);
int TemplateKindFromExt(const char* path);
// Copies the kind's extension (no dot) into buffer, which holds at least 4 bytes, and
// returns TRUE; for a kind out of range copies "*" and returns FALSE.
BOOL GetDocKindExt(char* buffer, int kind);
BOOL GetTemplateKindExt(char* buffer, int kind);

// Writes the text and then CR LF. With reportWritten the result is the number of bytes
// actually written (the text's count, plus 2 only when the text went out whole and both
// line-end bytes were written); without it the result is the text's length plus 2, the
// count the line should take, and the caller checks the file position instead.
int WriteTextLine(CFile& file, const char* text, BOOL reportWritten);

// The kind's extension without the dot ("tvq"), null for a kind out of range.
const char* DocKindExtension(int kind);
const char* TemplateKindExtension(int kind);
