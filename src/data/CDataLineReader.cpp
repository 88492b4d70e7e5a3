#include "data/CDataLineReader.h"

#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"
#include "data/CNumberColumn.h"
#include "data/COrientColumn.h"
#include "data/CTextColumn.h"
#include "data/CTextFileReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>

namespace {

// Byte classes of the field scanner: a field ends at comma, tab, CR, LF or a zero byte
// (the line is a C string for the cursors), and a lead byte takes the byte after it
// unless that is the zero byte.
enum : unsigned char { kPlain = 0, kStop = 1, kLead = 2 };

constexpr std::array<unsigned char, 256> MakeClasses()
{
    std::array<unsigned char, 256> classes{};
    for (int b = 0; b < 256; ++b) {
        if (b == ',' || b == '\t' || b == '\r' || b == '\n' || b == 0)
            classes[size_t(b)] = kStop;
        else if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC))
            classes[size_t(b)] = kLead;
    }
    return classes;
}
constexpr std::array<unsigned char, 256> kClass = MakeClasses();

inline bool IsSeparator(char c)
{
    return c == ',' || c == '\t';
}

// The line up to its first zero byte, as the cursors hand it out as a C string.
std::string_view AsCString(std::string_view line)
{
    if (const void* zero = std::memchr(line.data(), '\0', line.size()))
        return line.substr(0, size_t(static_cast<const char*>(zero) - line.data()));
    return line;
}

// The line, white space (space, tab, CR, LF) trimmed, is "[END_DATA_LINE]". Cheap for the
// data lines, which never start with '['.
bool IsEndLine(std::string_view line)
{
    size_t first = 0;
    while (first < line.size() && (line[first] == ' ' || line[first] == '\t'))
        ++first;
    if (first == line.size() || line[first] != '[')
        return false;
    line = AsCString(line.substr(first));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    return line == "[END_DATA_LINE]";
}

template <class T>
bool ParseWhole(std::string_view text, T& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && result.ptr != text.data();
}

// The plain shapes, read from p on: each gives where its bytes end, or null when the
// bytes at p do not start with the shape. They are inlined into the line parser, which
// calls them for every cell.

// One to nine digits after an optional minus, which cannot overflow an int.
[[gnu::always_inline]] inline const char* ParsePlainInt(const char* p, const char* end, int& value)
{
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    const char* start = p;
    int magnitude = 0;
    while (p < end && unsigned(*p - '0') < 10 && p - start < 9) {
        magnitude = magnitude * 10 + (*p - '0');
        ++p;
    }
    if (p == start || (p < end && unsigned(*p - '0') < 10))
        return nullptr;
    value = negative ? -magnitude : magnitude;
    return p;
}

// The form the writer produces, "-12.345" with at most 15 digits: the digits make an
// exact integer and the power of ten is exact, so the one rounding of the division gives
// the nearest double, as from_chars does.
[[gnu::always_inline]] inline const char* ParsePlainNumber(const char* p, const char* end, double& value)
{
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = p < end && *p == '-';
    if (negative)
        ++p;
    uint64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    const char* start = p;
    while (p < end && unsigned(*p - '0') < 10 && digits <= 15) {
        mantissa = mantissa * 10 + unsigned(*p - '0');
        ++digits;
        ++p;
    }
    if (p == start)
        return nullptr;
    if (p < end && *p == '.') {
        const char* fraction = ++p;
        while (p < end && unsigned(*p - '0') < 10 && digits <= 15) {
            mantissa = mantissa * 10 + unsigned(*p - '0');
            ++digits;
            ++p;
        }
        decimals = int(p - fraction);
        if (decimals == 0)
            return nullptr;
    }
    if (digits > 15)
        return nullptr;
    const double magnitude = double(mantissa) / kPowers[decimals];
    value = negative ? -magnitude : magnitude;
    return p;
}

// "-30/-90": two signed numbers of at most four characters each, each -90..90.
[[gnu::always_inline]] inline const char* ParsePlainPair(const char* p, const char* end, COrientation& pair)
{
    int strike = 0, dip = 0;
    const char* slash = ParsePlainInt(p, end, strike);
    if (!slash || slash - p > 4 || slash == end || *slash != '/')
        return nullptr;
    const char* stop = ParsePlainInt(slash + 1, end, dip);
    if (!stop || stop - slash > 5 || strike < -90 || strike > 90 || dip < -90 || dip > 90)
        return nullptr;
    pair = COrientation(strike, dip);
    return stop;
}

// An int as from_chars reads it: the plain shape is worked out here, every other form goes
// to from_chars.
bool ParseInt(std::string_view text, int& value)
{
    const char* end = text.data() + text.size();
    return ParsePlainInt(text.data(), end, value) == end || ParseWhole(text, value);
}

// A decimal number as from_chars reads it; the writer's form is worked out here.
bool ParseNumber(std::string_view text, double& value)
{
    const char* end = text.data() + text.size();
    return ParsePlainNumber(text.data(), end, value) == end || ParseWhole(text, value);
}

// The whole text is a plain pair.
bool ParseStoredPair(std::string_view text, COrientation& pair)
{
    const char* end = text.data() + text.size();
    return ParsePlainPair(text.data(), end, pair) == end;
}

// Where the field starting at p ends: at a byte of class kStop (or the end), a lead
// byte taking the byte after it unless that is the zero byte.
[[gnu::always_inline]] inline const char* FieldEnd(const char* p, const char* end)
{
    while (p < end) {
        const unsigned char c = kClass[(unsigned char)*p];
        if (c == kStop)
            break;
        p += (c == kLead && p + 1 < end && p[1] != '\0') ? 2 : 1;
    }
    return p;
}

} // namespace

CDataLineReader::CDataLineReader(CTextFileReader& reader, CDataTable& table) : m_reader(reader), m_table(table)
{
    m_columns.resize(size_t(std::max(table.GetColumnCount(), 0)));
    for (int c = 0; c < table.GetColumnCount(); ++c) {
        Column& column = m_columns[size_t(c)];
        column.base = table.GetColumn(c);
        column.kind = column.base->GetKind();
        switch (column.kind) {
        case kColumnReal:
        case kColumnPositive:
            column.numeric = dynamic_cast<CNumberColumn*>(column.base);
            break;
        case kColumnOrient:
            column.orient = dynamic_cast<COrientColumn*>(column.base);
            break;
        case kColumnCategory:
            column.category = dynamic_cast<CCategoryColumn*>(column.base);
            break;
        case kColumnText:
            column.text = dynamic_cast<CTextColumn*>(column.base);
            break;
        }
        if (column.numeric)
            column.numbers.resize(kBatch);
        if (column.orient)
            column.pairs.resize(kBatch);
        if (column.category)
            column.codes.resize(kBatch);
        if (column.text) {
            column.texts.resize(kBatch);
            m_hasText = true;
        }
    }
    m_fields.resize(m_columns.size() + 1);
}

BOOL CDataLineReader::Read(int begin, int recordCountHint)
{
    const int lines = m_reader.GetLineCount();
    const size_t columns = m_columns.size();
    // Room for the records the block announced, but never for more lines than the file
    // has after the marker; grown by doubling when the count was too small.
    const int linesAfter = lines - begin - 1;
    int capacity = std::clamp(recordCountHint, 0, linesAfter);
    if (columns > 0 && !m_table.SetRecordCapacity(capacity))
        return FALSE;
    m_stored = m_table.GetRecordCount();
    // The reader is left at the line last read, as when reading line by line.
    auto leaveAt = [this](int line) {
        if (m_reader.SeekLine(line))
            m_reader.NextLine();
    };
    // Room for one more record (kept ones counted); grown as the records come one by one.
    auto makeRoom = [&]() {
        if (m_stored + m_pending < capacity)
            return true;
        if (!Flush())
            return false;
        capacity = std::min(std::max(capacity * 2, 64), linesAfter);
        return m_table.SetRecordCapacity(capacity) != FALSE;
    };
    for (int i = begin + 1; i < lines; ++i) {
        const std::string_view line = m_reader.PeekLine(i);
        if (IsEndLine(line)) {
            const bool ok = Flush();
            leaveAt(i);
            return ok ? TRUE : FALSE;
        }
        if (columns == 0)
            continue;
        // When the next record needs more room, the kept ones go first, so that growing
        // the columns leaves the batch empty and the slot the line is parsed into first.
        if (m_stored + m_pending >= capacity && !Flush()) {
            leaveAt(i);
            return FALSE;
        }
        if (ParsePlainLine(line)) {
            // The text index is built where the first record's text cell would build it.
            if (!makeRoom() || (m_hasText && !m_index.IsBuilt() && !BuildIndex(i)) ||
                (++m_pending == kBatch && !Flush())) {
                leaveAt(i);
                return FALSE;
            }
            continue;
        }
        if (!Flush()) {
            leaveAt(i);
            return FALSE;
        }
        if (SplitFields(line) != columns)
            continue;
        if (!makeRoom()) {
            leaveAt(i);
            return FALSE;
        }
        const int row = m_table.AddRecord();
        m_stored = m_table.GetRecordCount();
        bool ok = row >= 0;
        for (size_t c = 0; ok && c < columns; ++c) {
            if (m_columns[c].kind == kColumnText && !m_index.IsBuilt() && !BuildIndex(i))
                ok = false;
            else
                ok = ReadCell(m_columns[c], m_fields[c], row);
        }
        if (!ok) {
            leaveAt(i);
            return FALSE;
        }
    }
    // No end line: the reader has gone past the last line.
    Flush();
    leaveAt(lines - 1);
    m_reader.NextLine();
    return FALSE;
}

bool CDataLineReader::ParsePlainLine(std::string_view line)
{
    const char* p = line.data();
    const char* const end = p + line.size();
    const size_t slot = size_t(m_pending);
    for (Column& column : m_columns) {
        while (p < end && IsSeparator(*p))
            ++p;
        if (p == end || kClass[(unsigned char)*p] == kStop)
            return false; // fewer fields
        const char* stop = nullptr;
        switch (column.kind) {
        case kColumnReal:
        case kColumnPositive:
            if (column.numeric)
                stop = ParsePlainNumber(p, end, column.numbers[slot]);
            break;
        case kColumnOrient:
            if (column.orient)
                stop = ParsePlainPair(p, end, column.pairs[slot]);
            break;
        case kColumnCategory:
            if (column.category)
                stop = ParsePlainInt(p, end, column.codes[slot]);
            break;
        case kColumnText:
            if (column.text) {
                TextCell& cell = column.texts[slot];
                const char* marker = CTextLineIndex::ReadPlainMarker(p, end, cell.column, cell.record);
                cell.plain = marker != nullptr;
                stop = marker ? marker : FieldEnd(p, end);
                cell.marker = std::string_view(p, size_t(stop - p));
            }
            break;
        }
        // The field must end where its shape ends.
        if (!stop || (stop < end && kClass[(unsigned char)*stop] != kStop))
            return false;
        p = stop;
    }
    // And no field follows.
    while (p < end && IsSeparator(*p))
        ++p;
    return p == end || kClass[(unsigned char)*p] == kStop;
}

bool CDataLineReader::Flush()
{
    const int n = m_pending;
    m_pending = 0;
    if (n == 0)
        return true;
    bool ok = true;
    for (Column& column : m_columns) {
        if (column.numeric)
            ok = column.numeric->AddValues(column.numbers.data(), n) >= 0 && ok;
        else if (column.orient)
            ok = column.orient->AddValues(column.pairs.data(), n) >= 0 && ok;
        else if (column.category)
            ok = column.category->AddRecordCodes(column.codes.data(), n) >= 0 && ok;
        else if (column.text)
            for (int k = 0; k < n; ++k) {
                const TextCell& cell = column.texts[size_t(k)];
                const char* value =
                    cell.plain ? m_index.FindPlain(cell.column, cell.record, cell.marker) : m_index.Find(cell.marker);
                ok = column.text->AddValue(value ? value : "") >= 0 && ok;
            }
    }
    m_stored = m_table.GetRecordCount();
    return ok;
}

// Fields are separated by comma and tab; empty fields make no field. The scan stops at
// a CR, LF or zero byte outside a double-byte character.
size_t CDataLineReader::SplitFields(std::string_view line)
{
    const size_t limit = m_fields.size();
    const char* s = line.data();
    const size_t n = line.size();
    size_t count = 0;
    size_t i = 0;
    while (i < n) {
        if (IsSeparator(s[i])) {
            ++i;
            continue;
        }
        if (kClass[(unsigned char)s[i]] == kStop)
            break;
        const size_t start = i;
        i = size_t(FieldEnd(s + i, s + n) - s);
        m_fields[count++] = std::string_view(s + start, i - start);
        if (count == limit || i >= n || !IsSeparator(s[i]))
            break;
        ++i;
    }
    return count;
}

const char* CDataLineReader::Terminated(std::string_view field)
{
    m_scratch.assign(field.data(), field.size());
    return m_scratch.c_str();
}

bool CDataLineReader::ReadCell(Column& column, std::string_view field, int row)
{
    switch (column.kind) {
    case kColumnReal:
    case kColumnPositive: {
        double value = 0.0;
        if (column.numeric && ParseNumber(field, value) && std::isfinite(value))
            return column.numeric->SetValue(row, value) >= 0;
        return m_number.ReadCell(Terminated(field), column.base, row);
    }
    case kColumnOrient: {
        COrientation pair;
        if (column.orient && ParseStoredPair(field, pair))
            return column.orient->SetValue(row, pair) >= 0;
        return m_orient.ReadCell(Terminated(field), column.base, row);
    }
    case kColumnCategory: {
        int code = 0;
        if (column.category && ParseInt(field, code))
            return column.category->SetRecordCode(row, code) >= 0;
        return m_category.ReadCell(Terminated(field), column.base, row);
    }
    case kColumnText:
        if (column.text) {
            const char* value = m_index.Find(field);
            return column.text->SetValue(row, value ? value : "") >= 0;
        }
        return m_text.ReadCell(Terminated(field), column.base, row, m_index);
    }
    return false;
}

// Indexes the text section that follows the data lines, from the line after the end of
// the data lines (the first end line after `line`); a "[BEGIN_TEXT_LINE]" in the
// field-definition block (a title or memo line) or among the data lines is not the
// section.
bool CDataLineReader::BuildIndex(int line)
{
    int after = m_reader.GetLineCount();
    for (int i = line + 1; i < m_reader.GetLineCount(); ++i) {
        if (IsEndLine(m_reader.PeekLine(i))) {
            after = i + 1;
            break;
        }
    }
    return m_index.Build(m_reader, after);
}
