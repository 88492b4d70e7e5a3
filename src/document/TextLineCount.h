// Counting the lines of a text (CP932; lines end with a line feed).
#pragma once

// 0 for null, 1 for an empty text, else 1 + the number of line feeds.
int CountLines(const char* text);
// Whether the line is empty or holds only spaces and tabs: a line that writes nothing.
bool IsBlankLine(const char* line);
// The pieces between line feeds (and after the last one) that are not blank once one CR
// just before the line feed is removed; 0 for null or an empty text.
int CountNonBlankLines(const char* text);
