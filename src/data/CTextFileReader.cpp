#include "data/CTextFileReader.h"

#include "platform/FileAccess.h"
#include "platform/cp932.h"
#include "platform/errors.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Byte classes for the scanners.
enum : BYTE { kPlain = 0, kLineEnd = 1, kLead = 2, kSeparator = 3, kZero = 4 };

constexpr std::array<BYTE, 256> MakeByteClasses()
{
    std::array<BYTE, 256> classes{};
    for (int b = 0; b < 256; ++b) {
        if (b == 0)
            classes[size_t(b)] = kZero;
        else if (b == '\r' || b == '\n')
            classes[size_t(b)] = kLineEnd;
        else if (b == ',' || b == '\t')
            classes[size_t(b)] = kSeparator;
        else if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC))
            classes[size_t(b)] = kLead;
    }
    return classes;
}
constexpr std::array<BYTE, 256> kByteClass = MakeByteClasses();

inline BYTE ClassOf(char c)
{
    return kByteClass[BYTE(c)];
}

// TRUE when any of the eight bytes is CR, LF or from 0x80 up (a possible lead byte).
inline bool HasLineByte(uint64_t w)
{
    constexpr uint64_t ones = 0x0101010101010101ull;
    constexpr uint64_t highs = ones * 0x80;
    auto hasZero = [](uint64_t v) { return ((v - ones) & ~v & highs) != 0; };
    return (w & highs) != 0 || hasZero(w ^ (ones * '\r')) || hasZero(w ^ (ones * '\n'));
}

// The first position from `at` (before `end`) whose byte is CR, LF or from 0x80 up (a
// possible lead byte), or where fewer than sixteen bytes are left: the line scanner
// resumes there as if it had stepped over the plain bytes itself. Without SSE2, `at`.
size_t SkipPlainLineRun(const char* s, size_t at, size_t end)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    while (at + 16 <= end) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + at));
        const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf));
        // The mask of the bytes themselves marks those from 0x80 up.
        const unsigned mask = unsigned(_mm_movemask_epi8(ends)) | unsigned(_mm_movemask_epi8(v));
        if (mask != 0)
            return at + size_t(__builtin_ctz(mask));
        at += 16;
    }
#else
    (void)s;
    (void)end;
#endif
    return at;
}

// Whether the 64 bytes at s are all below 0x80 (no lead byte among them); their CR and
// LF bytes, one bit each, into ends. Without SSE2, false.
bool AsciiBlock(const char* s, uint64_t& ends)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
    unsigned highs = 0;
    ends = 0;
    for (int k = 0; k < 4; ++k) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16 * k));
        const __m128i lineEnds = _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf));
        ends |= uint64_t(unsigned(_mm_movemask_epi8(lineEnds))) << (16 * k);
        highs |= unsigned(_mm_movemask_epi8(v));
    }
    return highs == 0;
#else
    (void)s;
    (void)ends;
    return false;
#endif
}

// The LF bytes of the text (what room the line table needs): sixteen bytes at a time into
// byte counters, which are summed before they can overflow.
size_t CountLineFeeds(const char* s, size_t n)
{
    size_t total = 0;
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), zero = _mm_setzero_si128();
    while (i + 16 <= n) {
        __m128i counts = zero;
        for (int k = 0; k < 255 && i + 16 <= n; ++k, i += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(v, lf));
        }
        const __m128i sums = _mm_sad_epu8(counts, zero);
        total += size_t(_mm_cvtsi128_si64(sums)) + size_t(_mm_cvtsi128_si64(_mm_srli_si128(sums, 8)));
    }
#endif
    return total + size_t(std::count(s + i, s + n, '\n'));
}

bool IsTrimSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Bytes of the first at most `limit` bytes of s that do not cut a double-byte character.
size_t SafePrefix(const char* s, size_t length, int limit)
{
    if (length <= size_t(limit))
        return length;
    const int n = length > size_t(limit) ? limit + 1 : int(length);
    return size_t(SafeTruncateLength(s, n, limit));
}

// A buffer of the length, left uninitialised (it is filled at once), with the bytes of
// text when given.
std::unique_ptr<char[]> NewBuffer(const char* text, size_t length)
{
    std::unique_ptr<char[]> buffer(new char[length ? length : 1]);
    if (text && length)
        std::memcpy(buffer.get(), text, length);
    return buffer;
}

} // namespace

CTextFileReader::CTextFileReader() = default;

CTextFileReader::CTextFileReader(const char* path)
{
    if (path && *path)
        SetPath(path);
}

CTextFileReader::CTextFileReader(const char* text, int length)
{
    SetText(text, length);
}

CTextFileReader::~CTextFileReader() = default;

CTextFileReader::CTextFileReader(const CTextFileReader& other)
    : m_path(other.m_path),
      m_text(NewBuffer(other.m_text.get(), other.m_textLength)),
      m_textLength(other.m_textLength),
      m_lines(other.m_lines),
      m_nextLine(other.m_nextLine),
      m_line(other.m_line),
      m_lineIndex(other.m_lineIndex),
      m_tokens(other.m_tokens),
      m_nextToken(other.m_nextToken),
      m_tokenText(other.m_tokenText),
      m_tokenIndex(other.m_tokenIndex)
{
}

CTextFileReader& CTextFileReader::operator=(const CTextFileReader& other)
{
    if (this != &other) {
        m_path = other.m_path;
        m_text = NewBuffer(other.m_text.get(), other.m_textLength);
        m_textLength = other.m_textLength;
        m_lines = other.m_lines;
        m_nextLine = other.m_nextLine;
        m_line = other.m_line;
        m_lineIndex = other.m_lineIndex;
        m_tokens = other.m_tokens;
        m_nextToken = other.m_nextToken;
        m_tokenText = other.m_tokenText;
        m_tokenIndex = other.m_tokenIndex;
        m_error = 0;
        m_readOption1 = 1;
        m_readOption2 = 1;
    }
    return *this;
}

DWORD CTextFileReader::CheckPath(const char* path)
{
    if (!path || !*path)
        return ERROR_INVALID_PARAMETER;
    if (std::strlen(path) > size_t(kMaxPath))
        return ERROR_FILENAME_EXCED_RANGE;
    return 0;
}

BOOL CTextFileReader::SetPath(const char* path)
{
    m_error = CheckPath(path);
    if (m_error != 0)
        return FALSE;
    m_path = path;
    return TRUE;
}

const char* CTextFileReader::GetPath()
{
    m_error = m_path.empty() ? DWORD(ERROR_NO_DATA) : 0;
    return m_path.c_str();
}

BOOL CTextFileReader::Load()
{
    return LoadBytes(-1) > 0;
}

int CTextFileReader::LoadHead(int maxBytes)
{
    return LoadBytes(maxBytes < 0 ? 0 : maxBytes);
}

BOOL CTextFileReader::Open(const char* path)
{
    return SetPath(path) && Load();
}

CTextFileReader* CTextFileReader::OpenNew(const char* path, DWORD& error, DWORD openFailure)
{
    auto* reader = new (std::nothrow) CTextFileReader;
    if (!reader) {
        error = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    if (!reader->Open(path)) {
        error = reader->GetError() ? reader->GetError() : openFailure;
        delete reader;
        return nullptr;
    }
    return reader;
}

int CTextFileReader::OpenHead(const char* path, int maxBytes)
{
    if (!SetPath(path))
        return -1;
    return LoadHead(maxBytes);
}

// Reads the file (all of it when maxBytes < 0). The reader's text is replaced only
// when the whole read succeeded.
int CTextFileReader::LoadBytes(int maxBytes)
{
    if (m_path.empty()) {
        m_error = ERROR_NO_DATA;
        return -1;
    }
    CFile file;
    if (!file.OpenRead(m_path.c_str())) {
        m_error = ERROR_OPEN_FAILED;
        return -1;
    }
    int64_t size = file.GetLength();
    if (size < 0) {
        m_error = ERROR_READ_FAULT;
        return -1;
    }
    bool cut = false;
    if (maxBytes >= 0 && size > maxBytes) {
        size = maxBytes;
        cut = true;
    }
    if (size < 1) {
        m_error = ERROR_FILE_INVALID;
        return -1;
    }
    if (size > INT_MAX) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return -1;
    }
    try {
        std::unique_ptr<char[]> buffer = NewBuffer(nullptr, size_t(size));
        if (file.Read(buffer.get(), size) != size) {
            m_error = ERROR_READ_FAULT;
            return -1;
        }
        file.Close();
        SetBuffer(std::move(buffer), size_t(size), cut);
    } catch (const std::bad_alloc&) {
        SetBuffer(nullptr, 0, false);
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return -1;
    }
    m_readOption1 = 1;
    m_readOption2 = 1;
    m_error = 0;
    return int(size);
}

BOOL CTextFileReader::SetText(const char* text, int length)
{
    if (length < 0 || (!text && length > 0)) {
        m_error = ERROR_INVALID_PARAMETER;
        return FALSE;
    }
    try {
        SetBuffer(NewBuffer(text, size_t(length)), size_t(length), false);
    } catch (const std::bad_alloc&) {
        SetBuffer(nullptr, 0, false);
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    m_error = 0;
    return TRUE;
}

// Takes the text and splits it into lines; without text (after running out of memory)
// the reader is empty.
void CTextFileReader::SetBuffer(std::unique_ptr<char[]> text, size_t length, bool dropUnterminatedTail)
{
    m_text = std::move(text);
    m_textLength = m_text ? length : 0;
    Reset();
    if (m_text)
        SplitLines(dropUnterminatedTail);
}

void CTextFileReader::Reset()
{
    m_lines.clear();
    m_nextLine = 0;
    m_line.clear();
    m_lineIndex = 0;
    m_tokens.clear();
    m_nextToken = 0;
    m_tokenText.clear();
    m_tokenIndex = 0;
}

// A line ends at CR or LF; the terminator is that byte, or two bytes when the next
// is CR or LF as well. A lead byte takes the byte after it, except CR and LF, which
// are never the second byte of a character: a text that ends in a lone lead byte (cut
// short by a zero byte, say) is written with its line end after it and must read back
// as it was written. Bytes after the last terminator are a line too, except when they
// are only the start of a line cut off by LoadHead.
void CTextFileReader::SplitLines(bool dropUnterminatedTail)
{
    const char* s = m_text.get();
    const size_t n = m_textLength;
    m_lines.reserve(CountLineFeeds(s, n) + 1);
    size_t start = 0;
    size_t i = 0;
    // The line ending at e (a CR or LF) and its terminator are taken.
    auto endLine = [&](size_t e) {
        m_lines.push_back(Span{uint32_t(start), uint32_t(e - start)});
        i = e + 1;
        if (i < n && ClassOf(s[i]) == kLineEnd)
            ++i;
        start = i;
    };
    while (i < n) {
        size_t limit = n;
        uint64_t ends = 0;
        if (i + 64 <= n && AsciiBlock(s + i, ends)) {
            // Sixty-four bytes without a lead byte: each CR or LF in them ends a line,
            // unless it is the second byte of the terminator before it.
            const size_t block = i;
            for (; ends != 0; ends &= ends - 1) {
                const size_t e = block + size_t(__builtin_ctzll(ends));
                if (e >= i)
                    endLine(e);
            }
            i = std::max(i, block + 64);
            continue;
        }
        if (i + 64 <= n)
            limit = i + 64; // the block with a lead byte is walked byte by byte
        while (i < limit) {
            // Runs of plain ASCII are skipped sixteen, then eight bytes at a time.
            i = SkipPlainLineRun(s, i, n);
            while (i + 8 <= n) {
                uint64_t w;
                std::memcpy(&w, s + i, 8);
                if (HasLineByte(w))
                    break;
                i += 8;
            }
            if (i >= n)
                break;
            const BYTE c = ClassOf(s[i]);
            if (c == kLineEnd)
                endLine(i);
            else
                i += (c == kLead && i + 1 < n && ClassOf(s[i + 1]) != kLineEnd) ? 2 : 1;
        }
    }
    if (start < n && !dropUnterminatedTail)
        m_lines.push_back(Span{uint32_t(start), uint32_t(n - start)});
}

// Tokens are separated by comma and tab; empty fields give no token. The current
// line is a C string for its users, so a zero byte ends it here too (as would CR
// or LF, which get into a line only as the second byte of a character). Tokens are
// handed out from a copy of the line with a zero byte after each of them.
void CTextFileReader::SplitTokens()
{
    m_tokens.clear();
    m_tokenText = m_line;
    char* s = m_tokenText.data();
    const size_t n = m_tokenText.size();
    size_t i = 0;
    while (i < n) {
        BYTE c = ClassOf(s[i]);
        if (c == kZero || c == kLineEnd)
            break;
        if (c == kSeparator) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < n) {
            c = ClassOf(s[i]);
            if (c == kSeparator || c == kLineEnd || c == kZero)
                break;
            i += (c == kLead && i + 1 < n && s[i + 1] != '\0') ? 2 : 1;
        }
        m_tokens.push_back(Span{uint32_t(start), uint32_t(i - start)});
        if (i < n) {
            if (c != kSeparator)
                break;
            s[i++] = '\0';
        }
    }
}

std::string_view CTextFileReader::LineText(int n) const
{
    const Span& span = m_lines[size_t(n)];
    return std::string_view(m_text.get() + span.start, span.length);
}

std::string_view CTextFileReader::PeekLine(int n) const
{
    if (n < 0 || n >= GetLineCount())
        return {};
    const std::string_view text = LineText(n);
    return text.substr(0, SafePrefix(text.data(), text.size(), kMaxLine));
}

const char* CTextFileReader::NextLine()
{
    if (m_nextLine < 0 || m_nextLine >= GetLineCount()) {
        m_error = ERROR_NO_DATA;
        return nullptr;
    }
    const std::string_view text = LineText(m_nextLine);
    try {
        m_line.assign(text.data(), SafePrefix(text.data(), text.size(), kMaxLine));
        SplitTokens();
    } catch (const std::bad_alloc&) {
        m_line.clear();
        m_tokens.clear();
        m_tokenText.clear();
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    m_lineIndex = m_nextLine++;
    m_nextToken = 0;
    m_tokenIndex = 0;
    m_error = 0;
    return m_line.c_str();
}

BOOL CTextFileReader::SeekLine(int n)
{
    if (n < 0 || n >= GetLineCount()) {
        m_error = ERROR_INVALID_INDEX;
        return FALSE;
    }
    m_nextLine = n;
    m_error = 0;
    return TRUE;
}

const char* CTextFileReader::GetLine(int n)
{
    return SeekLine(n) ? NextLine() : nullptr;
}

int CTextFileReader::GetLineLength(int n)
{
    if (n < 0 || n >= GetLineCount()) {
        m_error = ERROR_INVALID_INDEX;
        return -1;
    }
    const std::string_view text = LineText(n);
    m_error = 0;
    return int(SafePrefix(text.data(), text.size(), kMaxLine));
}

int CTextFileReader::FindLine(const char* text, int from)
{
    if (!text) {
        m_error = ERROR_INVALID_PARAMETER;
        return -1;
    }
    const std::string_view wanted(text);
    for (int i = std::max(from, 0); i < GetLineCount(); ++i) {
        if (LineText(i) == wanted) {
            m_error = 0;
            return i;
        }
    }
    m_error = ERROR_NO_DATA;
    return -1;
}

int CTextFileReader::FindLineTrimmed(const char* text)
{
    if (!text) {
        m_error = ERROR_INVALID_PARAMETER;
        return -1;
    }
    const std::string_view wanted(text);
    for (int i = 0; i < GetLineCount(); ++i) {
        const std::string_view line = LineText(i);
        const size_t n = line.size();
        size_t first = 0;
        while (first < n && IsTrimSpace(line[first]))
            ++first;
        // Walk by character so that a trail byte is never taken for white space.
        size_t end = first;
        for (size_t k = first; k < n;) {
            const size_t len = (IsDBCSLeadByte(BYTE(line[k])) && k + 1 < n) ? 2 : 1;
            if (len == 2 || !IsTrimSpace(line[k]))
                end = k + len;
            k += len;
        }
        if (line.substr(first, end - first) == wanted) {
            m_error = 0;
            return i;
        }
    }
    m_error = ERROR_NO_DATA;
    return -1;
}

const char* CTextFileReader::NextToken()
{
    if (m_nextToken < 0 || m_nextToken >= GetTokenCount()) {
        m_error = ERROR_NO_DATA;
        return nullptr;
    }
    const Span& span = m_tokens[size_t(m_nextToken)];

    m_tokenIndex = m_nextToken++;
    m_error = 0;
    return m_tokenText.data() + span.start;
}

BOOL CTextFileReader::SeekToken(int n)
{
    if (n < 0 || n >= GetTokenCount()) {
        m_error = ERROR_INVALID_INDEX;
        return FALSE;
    }
    m_nextToken = n;
    m_error = 0;
    return TRUE;
}

const char* CTextFileReader::GetToken(int n)
{
    return SeekToken(n) ? NextToken() : nullptr;
}

int CTextFileReader::FindToken(const char* text)
{
    if (!text) {
        m_error = ERROR_INVALID_PARAMETER;
        return -1;
    }
    const std::string_view wanted(text);
    for (int i = 0; i < GetTokenCount(); ++i) {
        const Span& span = m_tokens[size_t(i)];
        if (std::string_view(m_line.data() + span.start, span.length) == wanted) {
            m_error = 0;
            return i;
        }
    }
    m_error = ERROR_NO_DATA;
    return -1;
}

void CTextFileReader::SetReadOptions(int first, int second)
{
    m_readOption1 = first;
    m_readOption2 = second;
}

void CTextFileReader::GetReadOptions(int* first, int* second) const
{
    if (first)
        *first = m_readOption1;
    if (second)
        *second = m_readOption2;
}
