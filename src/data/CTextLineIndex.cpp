#include "data/CTextLineIndex.h"

#include "data/CTextFileReader.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

namespace {

// Columns a table can have in the table of markers; a marker of a column beyond is kept
// by its text.
constexpr size_t kColumnLimit = 4096;

// A decimal number as "%d" prints a non-negative int (one to nine digits, no sign, no
// leading zero) from p on: where it ends, or null.
const char* ReadPlainNumber(const char* p, const char* end, size_t& value)
{
    const char* start = p;
    size_t n = 0;
    while (p < end && unsigned(*p - '0') < 10 && p - start < 10) {
        n = n * 10 + size_t(*p - '0');
        ++p;
    }
    const ptrdiff_t digits = p - start;
    if (digits == 0 || digits > 9 || (*start == '0' && digits > 1))
        return nullptr;
    value = n;
    return p;
}

} // namespace

const char* CTextLineIndex::ReadPlainMarker(const char* p, const char* end, size_t& column, size_t& record)
{
    if (p == end || *p != '<')
        return nullptr;
    p = ReadPlainNumber(p + 1, end, column);
    if (!p || p == end || *p != ':')
        return nullptr;
    p = ReadPlainNumber(p + 1, end, record);
    if (!p || p == end || *p != '>')
        return nullptr;
    return p + 1;
}

bool CTextLineIndex::ParseMarker(std::string_view marker, size_t& column, size_t& record) const
{
    const char* end = marker.data() + marker.size();
    return ReadPlainMarker(marker.data(), end, column, record) == end && column < kColumnLimit &&
           record < m_recordLimit;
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

const char* CTextLineIndex::FindPlain(size_t column, size_t record, std::string_view marker) const
{
    // A marker beyond the table of markers is kept by its text.
    if (column >= kColumnLimit || record >= m_recordLimit)
        return Find(marker);
    return TextOf(column, record);
}

const char* CTextLineIndex::TextOf(size_t column, size_t record) const
{
    const uint32_t offset =
        column < m_byColumn.size() && record < m_byColumn[column].size() ? m_byColumn[column][record] : kNone;
    return offset == kNone ? nullptr : m_texts.data() + offset;
}

const char* CTextLineIndex::Find(std::string_view marker) const
{
    if (marker.empty())
        return nullptr;
    size_t column = 0, record = 0;
    if (ParseMarker(marker, column, record))
        return TextOf(column, record);
    if (!m_others.empty()) {
        const auto it = m_others.find(std::string(marker));
        if (it != m_others.end())
            return m_texts.data() + it->second;
    }
    return nullptr;
}
