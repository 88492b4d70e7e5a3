#include "data/CTextLineIndex.h"

#include "data/CTextFileReader.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Columns a table can have in the table of markers; a marker of a column beyond is kept
// by its text.
constexpr size_t kColumnLimit = 4096;

// A decimal number as "%d" prints a non-negative int: no sign, no leading zero.
bool ParsePlainNumber(std::string_view text, size_t& value)
{
    if (text.empty() || text.size() > 9 || (text[0] == '0' && text.size() > 1))
        return false;
    size_t n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + size_t(c - '0');
    }
    value = n;
    return true;
}

} // namespace

bool CTextLineIndex::ParseMarker(std::string_view marker, size_t& column, size_t& record) const
{
    if (marker.size() < 5 || marker.front() != '<' || marker.back() != '>')
        return false;
    // The first colon, looked for in place: a marker is a few bytes, and each data line
    // has one.
    size_t colon = 1;
    while (colon < marker.size() && marker[colon] != ':')
        ++colon;
    if (colon == marker.size())
        return false;
    return ParsePlainNumber(marker.substr(1, colon - 1), column) && column < kColumnLimit &&
           ParsePlainNumber(marker.substr(colon + 1, marker.size() - colon - 2), record) && record < m_recordLimit;
}

BOOL CTextLineIndex::Build(const CTextFileReader& reader, int from)
{
    Clear();
    try {
        const int lines = reader.GetLineCount();
        int begin = -1;
        for (int i = std::max(from, 0); i < lines && begin < 0; ++i)
            if (reader.PeekLine(i) == "[BEGIN_TEXT_LINE]")
                begin = i;
        // A record index in a marker names at most as many records as the file has lines.
        m_recordLimit = size_t(lines);
        for (int i = begin < 0 ? lines : begin + 1; i < lines; ++i) {
            std::string_view line = reader.PeekLine(i);
            // The line is handed out as a C string: a zero byte ends it.
            if (const void* zero = std::memchr(line.data(), '\0', line.size()))
                line = line.substr(0, size_t(static_cast<const char*>(zero) - line.data()));
            if (line.empty() || line[0] != '<')
                continue;
            // '<' and '>' are never the second byte of a double-byte character.
            const size_t end = line.find('>');
            if (end == std::string_view::npos)
                continue;
            const std::string_view marker = line.substr(0, end + 1);
            const std::string_view text = line.substr(end + 1);
            if (m_texts.size() + text.size() + 1 >= kNone)
                throw std::bad_alloc();
            const uint32_t offset = uint32_t(m_texts.size());
            size_t column = 0, record = 0;
            if (ParseMarker(marker, column, record)) {
                if (m_byColumn.size() <= column)
                    m_byColumn.resize(column + 1);
                std::vector<uint32_t>& records = m_byColumn[column];
                if (records.size() <= record)
                    records.resize(std::max(record + 1, std::min(records.size() * 2, m_recordLimit)), kNone);
                if (records[record] != kNone)
                    continue;
                records[record] = offset;
            } else if (!m_others.emplace(std::string(marker), offset).second) {
                continue;
            }
            m_texts.append(text);
            m_texts.push_back('\0');
            ++m_count;
        }
    } catch (const std::bad_alloc&) {
        Clear();
        return FALSE;
    }
    m_built = TRUE;
    return TRUE;
}

void CTextLineIndex::Clear()
{
    m_texts.clear();
    m_byColumn.clear();
    m_others.clear();
    m_recordLimit = 0;
    m_count = 0;
    m_built = FALSE;
}

const char* CTextLineIndex::Find(const char* marker) const
{
    if (!marker || !*marker)
        return nullptr;
    return Find(std::string_view(marker));
}

const char* CTextLineIndex::Find(std::string_view marker) const
{
    if (marker.empty())
        return nullptr;
    size_t offset = kNone;
    size_t column = 0, record = 0;
    if (ParseMarker(marker, column, record)) {
        if (column < m_byColumn.size() && record < m_byColumn[column].size())
            offset = m_byColumn[column][record];
    } else if (!m_others.empty()) {
        const auto it = m_others.find(std::string(marker));
        if (it != m_others.end())
            offset = it->second;
    }
    return offset == kNone ? nullptr : m_texts.data() + offset;
}
