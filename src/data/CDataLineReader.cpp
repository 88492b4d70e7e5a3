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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The line parser is compiled a second time for processors with AVX2 and BMI2 (three-operand
// vector forms, shifts without a count register); the loader picks the copy once.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__gnu_linux__)
#define VRD_WIDE_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define VRD_WIDE_CLONES
#endif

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

// The line, white space (space, tab, CR, LF) trimmed, is "[END_DATA_LINE]".
bool IsMarkedEndLine(std::string_view line)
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

// The same; a data line, which starts with neither '[' nor white space, is told by its
// first byte.
inline bool IsEndLine(std::string_view line)
{
    return !line.empty() && (line[0] == '[' || line[0] == ' ' || line[0] == '\t') && IsMarkedEndLine(line);
}

template <class T>
bool ParseWhole(std::string_view text, T& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && result.ptr != text.data();
}

// The exact powers of ten a number of at most 15 digits is divided by.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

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
    const double magnitude = double(mantissa) / kPowersOfTen[decimals];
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


#if defined(__SSE2__)
inline uint64_t MaskOf(__m128i bytes, char c)
{
    return uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)))));
}

// Bit masks of a line's first 48 bytes, bit i for byte i: separators (',' and tab), digits,
// and the bytes other than tab below 0x20 or from 0x80 on, which the masks leave to the
// byte-by-byte scan.
struct LineMasks {
    uint64_t separator = 0;
    uint64_t digit = 0;
    uint64_t other = 0;
};

[[gnu::always_inline]] inline LineMasks LineMasksOf(const char* s)
{
    LineMasks m;
    for (int k = 0; k < 3; ++k) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16 * k));
        const int shift = 16 * k;
        const uint64_t tab = MaskOf(b, '\t');
        m.separator |= (MaskOf(b, ',') | tab) << shift;
        const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(b, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(b, _mm_set1_epi8('9' + 1)));
        m.digit |= uint64_t(unsigned(_mm_movemask_epi8(digit))) << shift;
        // Signed: the bytes from 0x80 on are below zero.
        m.other |= (uint64_t(unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(b, _mm_set1_epi8(0x20))))) & ~tab) << shift;
    }
    return m;
}

// The first set bit at or after bit `from` of a mask whose bit 63 is set.
inline unsigned NextBit(uint64_t mask, unsigned from)
{
    return from + unsigned(__builtin_ctzll(mask >> from));
}

// The value of the n digits in the low bytes of w (1 <= n <= 8, bytes above them any):
// each byte's digit in place, the word shifted so that the digits fill its top, and the
// digits combined pairwise.
[[gnu::always_inline]] inline uint64_t DigitsOfWord(uint64_t w, unsigned n)
{
    w -= 0x3030303030303030u;
    w <<= 8 * (8 - n);
    w = w * 10 + (w >> 8);
    w = (((w & 0x000000FF000000FFu) * (100 + (1000000ull << 32))) +
         (((w >> 16) & 0x000000FF000000FFu) * (1 + (10000ull << 32)))) >> 32;
    return w;
}

// The same for the n digits at q, the eight bytes from q readable.
[[gnu::always_inline]] inline uint64_t EightDigits(const char* q, unsigned n)
{
    uint64_t w;
    std::memcpy(&w, q, 8);
    return DigitsOfWord(w, n);
}

// The shapes of the masked line, each read from the field's bytes s[p..end) (p < end,
// the eight bytes after each digit readable; `other` has a bit for every non-digit and
// for every bit past the line): false when the field is not of the shape in the form
// these take (those fields are left to the byte-by-byte scan).

// A number, its digits from a on (after its sign): whole digits and decimals as eight-digit
// words each.
[[gnu::always_inline]] inline bool MaskedLongNumber(const char* s, unsigned a, unsigned end, uint64_t other,
                                                    bool negative, double& value)
{
    static constexpr uint64_t kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    const unsigned d = NextBit(other, a);
    const unsigned whole = d - a;
    if (whole - 1 >= 8)
        return false;
    uint64_t mantissa = EightDigits(s + a, whole);
    unsigned decimals = 0;
    if (d != end) {
        decimals = end - d - 1;
        if (s[d] != '.' || decimals - 1 >= 8 || whole + decimals > 15 || NextBit(other, d + 1) != end)
            return false;
        mantissa = mantissa * kScales[decimals] + EightDigits(s + d + 1, decimals);
    }
    // As in ParsePlainNumber: an exact integer over an exact power of ten.
    const double magnitude = double(mantissa) / kPowersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

// A number of at most eight bytes after its sign takes one digit word: the bytes after
// the point are moved down over it.
[[gnu::always_inline]] inline bool MaskedNumber(const char* s, unsigned p, unsigned end, uint64_t other, double& value)
{
    const bool negative = s[p] == '-';
    const unsigned a = p + negative;
    const unsigned length = end - a;
    if (length - 1 >= 8)
        return MaskedLongNumber(s, a, end, other, negative, value);
    // The field's non-digits: none, or one point with a digit on either side.
    const uint64_t marks = (other >> a) & ((uint64_t(1) << length) - 1);
    uint64_t w;
    std::memcpy(&w, s + a, 8);
    unsigned digits = length;
    unsigned decimals = 0;
    if (marks != 0) {
        const unsigned point = unsigned(__builtin_ctzll(marks));
        if ((marks & (marks - 1)) != 0 || point == 0 || point == length - 1 || s[a + point] != '.')
            return false;
        const uint64_t below = (uint64_t(1) << (8 * point)) - 1;
        w = (w & below) | ((w >> 8) & ~below);
        digits = length - 1;
        decimals = length - 1 - point;
    }
    const double magnitude = double(DigitsOfWord(w, digits)) / kPowersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

[[gnu::always_inline]] inline bool MaskedPair(const char* s, unsigned p, unsigned end, uint64_t other, COrientation& pair)
{
    const bool minus1 = s[p] == '-';
    const unsigned a1 = p + minus1;
    const unsigned mid = NextBit(other, a1);
    const bool minus2 = s[mid + 1] == '-';
    const unsigned a2 = mid + 1 + minus2;
    if (mid >= end || s[mid] != '/' || a1 == mid || mid - p > 4 || end - mid > 5 || a2 >= end ||
        NextBit(other, a2) != end)
        return false;
    const int strike = int(EightDigits(s + a1, mid - a1));
    const int dip = int(EightDigits(s + a2, end - a2));
    if (strike > 90 || dip > 90)
        return false;
    pair = COrientation(minus1 ? -strike : strike, minus2 ? -dip : dip);
    return true;
}

[[gnu::always_inline]] inline bool MaskedInt(const char* s, unsigned p, unsigned end, uint64_t other, int& value)
{
    const bool negative = s[p] == '-';
    const unsigned a = p + negative;
    if (end - a - 1 >= 8 || NextBit(other, a) != end)
        return false;
    // Codes are mostly one digit.
    const int magnitude = end - a == 1 ? s[a] - '0' : int(EightDigits(s + a, end - a));
    value = negative ? -magnitude : magnitude;
    return true;
}

// A marker "<column:record>" as ReadPlainMarker reads it (plain), or any field not starting
// with '<' (not plain).
[[gnu::always_inline]] inline bool MaskedMarker(const char* s, unsigned p, unsigned end, uint64_t other, bool& plain,
                                                size_t& column, size_t& record)
{
    plain = s[p] == '<';
    if (!plain)
        return true;
    const unsigned a1 = p + 1;
    const unsigned mid = NextBit(other, a1);
    const unsigned a2 = mid + 1;
    const unsigned b2 = NextBit(other, a2);
    if (b2 + 1 != end || s[mid] != ':' || s[b2] != '>' || mid - a1 - 1 >= 8 || b2 - a2 - 1 >= 8 ||
        (s[a1] == '0' && mid - a1 > 1) || (s[a2] == '0' && b2 - a2 > 1))
        return false;
    column = size_t(EightDigits(s + a1, mid - a1));
    record = size_t(EightDigits(s + a2, b2 - a2));
    return true;
}
#endif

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
            m_textValues.resize(kBatch);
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
    const std::string_view text = m_reader.GetText();
    const char* const textEnd = text.data() + text.size();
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
        if (ParseMaskedLine(line, textEnd) || ParsePlainLine(line)) {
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

VRD_WIDE_CLONES bool CDataLineReader::ParseMaskedLine(std::string_view line, const char* textEnd)
{
#if defined(__SSE2__)
    const char* s = line.data();
    const unsigned n = unsigned(line.size());
    if (line.empty() || line.size() >= 48 || textEnd - s < 56)
        return false;
    const LineMasks m = LineMasksOf(s);
    const uint64_t live = (uint64_t(1) << n) - 1;
    if (m.other & live)
        return false;
    const uint64_t other = ~(m.digit & live);
    const uint64_t endBit = uint64_t(1) << n;
    const size_t slot = size_t(m_pending);
    uint64_t rest = m.separator & live;
    unsigned p = 0;
    for (Column& column : m_columns) {
        const unsigned end = unsigned(__builtin_ctzll(rest | endBit));
        rest &= rest - 1;
        if (p >= end)
            return false; // an empty field, or fewer fields
        bool ok = false;
        switch (column.kind) {
        case kColumnReal:
        case kColumnPositive:
            ok = column.numeric && MaskedNumber(s, p, end, other, column.numbers[slot]);
            break;
        case kColumnOrient:
            ok = column.orient && MaskedPair(s, p, end, other, column.pairs[slot]);
            break;
        case kColumnCategory:
            ok = column.category && MaskedInt(s, p, end, other, column.codes[slot]);
            break;
        case kColumnText:
            if (column.text) {
                TextCell& cell = column.texts[slot];
                cell.marker = std::string_view(s + p, end - p);
                ok = MaskedMarker(s, p, end, other, cell.plain, cell.column, cell.record);
            }
            break;
        }
        if (!ok)
            return false;
        p = end + 1;
    }
    // And no more fields.
    return rest == 0 && p == n + 1;
#else
    (void)line;
    (void)textEnd;
    return false;
#endif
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
        else if (column.text) {
            for (int k = 0; k < n; ++k) {
                const TextCell& cell = column.texts[size_t(k)];
                const char* value =
                    cell.plain ? m_index.FindPlain(cell.column, cell.record, cell.marker) : m_index.Find(cell.marker);
                m_textValues[size_t(k)] = value ? value : "";
            }
            ok = column.text->AddValues(m_textValues.data(), n) >= 0 && ok;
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
    const int lines = m_reader.GetLineCount();
    const int end = FindEndLine(line);
    return m_index.Build(m_reader, end < lines ? end + 1 : lines);
}

// The first end line after `line`, or the line count when there is none. The text is
// searched for the marker, and the line holding each find is tried as a line-by-line scan
// would try it: an end line holds the marker, so the first one is among the finds.
int CDataLineReader::FindEndLine(int line) const
{
    static constexpr std::string_view kMarker = "[END_DATA_LINE]";
    const int lines = m_reader.GetLineCount();
    if (line + 1 >= lines)
        return lines;
    const std::string_view text = m_reader.GetText();
    auto startOf = [&](int n) { return size_t(m_reader.PeekLine(n).data() - text.data()); };
    int first = line + 1;
    for (size_t from = startOf(first);;) {
        const size_t at = text.find(kMarker, from);
        if (at == std::string_view::npos)
            return lines;
        // The last line that starts at or before the find.
        int low = first, high = lines - 1;
        while (low < high) {
            const int mid = low + (high - low + 1) / 2;
            if (startOf(mid) <= at)
                low = mid;
            else
                high = mid - 1;
        }
        if (IsEndLine(m_reader.PeekLine(low)))
            return low;
        first = low;
        from = at + 1;
    }
}
