// The text section of a data file ("[BEGIN_TEXT_LINE]" to the end of the file) looked up
// by marker: a line "<2:5>abc" gives the text "abc" to the marker "<2:5>". Only a line that
// starts with a marker counts; when two lines start with the same marker the first wins.
// Built once per file, so reading every text cell costs one pass over the file.
//
// The markers a writer produces ("<column:record>" in plain decimal) are kept in a table
// by column and record, so that the data lines find their texts without building or
// hashing a string each; any other marker text is kept by its text.
#pragma once

#include "platform/types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CTextFileReader;

class CTextLineIndex {
public:
    // Indexes the reader's text without moving its line or token position. The section
    // starts at the first "[BEGIN_TEXT_LINE]" line at or after line `from` (a file's own
    // section follows its data lines; a title or memo line before them may read the same).
    // FALSE, with an empty index, when memory runs out.
    BOOL Build(const CTextFileReader& reader, int from = 0);
    void Clear();
    BOOL IsBuilt() const { return m_built; }
    // Number of different markers.
    int GetCount() const { return m_count; }
    // The text of the marker's line; null when the file has no such line.
    const char* Find(const char* marker) const;
    const char* Find(std::string_view marker) const;
    // Reads a marker as the writer makes it, "<column:record>" with both as "%d" writes a
    // non-negative int, from p on: where it ends, or null when the bytes at p start no such
    // marker.
    static const char* ReadPlainMarker(const char* p, const char* end, size_t& column, size_t& record);
    // Find for a marker that ReadPlainMarker read, given its numbers as well.
    const char* FindPlain(size_t column, size_t record, std::string_view marker) const;

private:
    // Column and record of a marker written as "<%d:%d>" with both in range of the table;
    // false for any other text.
    bool ParseMarker(std::string_view marker, size_t& column, size_t& record) const;
    // The text in the table of markers at column and record; null when there is none.
    const char* TextOf(size_t column, size_t record) const;

    static constexpr uint32_t kNone = UINT32_MAX;

    std::string m_texts;                            // every text, each followed by a zero
    std::vector<std::vector<uint32_t>> m_byColumn;  // [column][record]: offset in m_texts
    std::unordered_map<std::string, uint32_t> m_others;
    size_t m_recordLimit = 0;
    int m_count = 0;
    BOOL m_built = FALSE;
};
