// File kinds by extension and small file helpers shared by the readers and writers.
#pragma once

#include "platform/types.h"

class CFile;

// Writes the text and then CR LF. With reportWritten the result is the number of bytes
// actually written (the text's count, plus 2 only when the text went out whole and both
// line-end bytes were written); without it the result is the text's length plus 2, the
// count the line should take, and the caller checks the file position instead.
int WriteTextLine(CFile& file, const char* text, BOOL reportWritten);
