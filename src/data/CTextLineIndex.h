// The text section of a data file ("[BEGIN_TEXT_LINE]" to the end of the file) looked up
// by marker: a line "<2:5>abc" gives the text "abc" to the marker "<2:5>". Only a line that
// starts with a marker counts; when two lines start with the same marker the first wins.
// Built once per file, so reading every text cell costs one pass over the file.
#pragma once

#include "platform/types.h"

#include <string>
#include <unordered_map>

class CTextFileReader;

class CTextLineIndex {
public:
    // Indexes the reader's text without moving its line or token position (it walks a
    // copy). The section starts at the first "[BEGIN_TEXT_LINE]" line at or after line
    // `from` (a file's own section follows its data lines; a title or memo line before them
    // may read the same). FALSE, with an empty index, when memory runs out.
    BOOL Build(const CTextFileReader& reader, int from = 0);
    void Clear();
    BOOL IsBuilt() const { return m_built; }
    int GetCount() const { return int(m_texts.size()); }
    // The text of the marker's line; null when the file has no such line.
    const char* Find(const char* marker) const;

private:
    std::unordered_map<std::string, std::string> m_texts;
    BOOL m_built = FALSE;
};
