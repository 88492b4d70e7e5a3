/*
 * The out-of-line CString operations, all working on the bytes of the held std::string. Null
 * arguments count as empty strings. Formatting measures the output before writing it. Searches and
 * case mapping step over double-byte characters, either through ForEachSingleByte or through a
 * loop that advances two bytes at a lead byte, so a trail byte is never matched or changed. Mid,
 * Left and Right clamp out-of-range arguments instead of failing.
 */
#include "platform/CString.h"

#include "platform/cp932.h"

#include <cstdio>
#include <cstring>
#include <vector>

int CString::Compare(const char* s) const
{
    // A null argument compares as the empty string, so any non-empty string is greater than null.
    return std::strcmp(m_s.c_str(), s ? s : "");
}

int CString::CompareNoCase(const char* s) const
{
    return CompareNoCaseCp932(m_s.c_str(), s ? s : "");
}

void CString::FormatV(const char* fmt, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    // The first pass, with no buffer, only measures the output. It works on a copy because a
    // va_list used by one vsnprintf cannot be used again for the second.
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    // A negative count is a formatting failure, and it leaves the string empty.
    if (n < 0) {
        m_s.clear();
        return;
    }
    // One more byte than the measured length, for the terminator that vsnprintf writes; only the n
    // text bytes are kept.
    std::vector<char> buf(size_t(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), fmt, args);
    m_s.assign(buf.data(), size_t(n));
}

void CString::Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    FormatV(fmt, args);
    va_end(args);
}

void CString::AppendFormat(const char* fmt, ...)
{
    // Formats into a separate string because FormatV replaces its target's contents.
    CString tail;
    va_list args;
    va_start(args, fmt);
    tail.FormatV(fmt, args);
    va_end(args);
    m_s += tail.m_s;
}

// Calls visit(i) at each single-byte character, never at the trail byte of a double-byte
// one, until visit returns true.
template <class Visit>
static void ForEachSingleByte(const std::string& s, Visit visit)
{
    const int n = int(s.size());
    for (int i = 0; i < n;) {
        // A lead byte that is the last byte has no trail byte, so it is visited as a single byte.
        // In "\x82\xA0a", only position 2 is visited.
        if (IsDBCSLeadByte(BYTE(s[size_t(i)])) && i + 1 < n) {
            i += 2;
            continue;
        }
        if (visit(i))
            return;
        ++i;
    }
}

int CString::Find(char c, int start) const
{
    int found = -1;
    // A start that points at a trail byte finds nothing there, because trail bytes are never
    // visited; the search goes on from the next character.
    ForEachSingleByte(m_s, [&](int i) {
        if (i < start || m_s[size_t(i)] != c)
            return false;
        found = i;
        return true;
    });
    return found;
}

int CString::Find(const char* s, int start) const
{
    if (!s)
        return -1;
    const size_t len = std::strlen(s);
    if (start < 0)
        start = 0;
    const int n = GetLength();
    // The loop runs up to i == n so that an empty needle can match at the end. Matches are tried
    // only at character starts, e.g. at 0 and 2 in "\x82\xA0ab".
    for (int i = 0; i <= n;) {
        if (i >= start && m_s.compare(size_t(i), len, s) == 0 && size_t(i) + len <= size_t(n))
            return i;
        if (i == n)
            break;
        const BYTE b = BYTE(m_s[size_t(i)]);
        i += (IsDBCSLeadByte(b) && i + 1 < n) ? 2 : 1;
    }
    return -1;
}

int CString::ReverseFind(char c) const
{
    int found = -1;
    // Scans the whole string forward and keeps the last hit, since a backward scan cannot tell
    // lead bytes from trail bytes.
    ForEachSingleByte(m_s, [&](int i) {
        if (m_s[size_t(i)] == c)
            found = i;
        return false;
    });
    return found;
}

CString CString::Mid(int first) const
{
    // Passing the full length as the count always reaches the end, because substr clamps the
    // count.
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // Negative arguments become 0. A count past the end is cut off by substr: "abcde".Mid(3, 10)
    // gives "de".
    if (first < 0)
        first = 0;
    if (count < 0)
        count = 0;
    if (first >= GetLength())
        return CString();
    return CString(m_s.substr(size_t(first), size_t(count)));
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    // The count is in bytes: "abcde".Right(2) gives "de", and a count of 5 or more returns the
    // whole string.
    if (count <= 0)
        return CString();
    if (count >= GetLength())
        return *this;
    return CString(m_s.substr(m_s.size() - size_t(count)));
}

static bool IsTrimSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    // Lead bytes are 0x81 and above, so they are never taken for one of these spaces.
    while (i < m_s.size() && IsTrimSpace(m_s[i]))
        ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    // A trailing space can never be a trail byte (trail bytes are 0x40 and above).
    while (!m_s.empty() && IsTrimSpace(m_s.back()))
        m_s.pop_back();
    return *this;
}

// Maps the single-byte letters from..from+25 onto to..to+25; double-byte characters (whose
// trail bytes may look like letters) stay as they are.
static void MapLetters(std::string& s, char from, char to)
{
    ForEachSingleByte(s, [&](int i) {
        const BYTE b = BYTE(s[size_t(i)]);
        // The byte is moved by the same offset within the alphabet: for MakeUpper, 'c' becomes 'c'
        // - 'a' + 'A', which is 'C'.
        if (b >= BYTE(from) && b <= BYTE(from + 25))
            s[size_t(i)] = char(b - from + to);
        return false;
    });
}

CString& CString::MakeUpper()
{
    MapLetters(m_s, 'a', 'A');
    return *this;
}

CString& CString::MakeLower()
{
    MapLetters(m_s, 'A', 'a');
    return *this;
}

int CString::Replace(const char* from, const char* to)
{
    // A null or empty pattern would match everywhere, so nothing is replaced and the result is 0.
    // A null replacement deletes each match.
    if (!from || !*from)
        return 0;
    const CString f(from);
    const std::string t = to ? to : "";
    int count = 0;
    int pos = Find(from, 0);
    while (pos >= 0) {
        m_s.replace(size_t(pos), size_t(f.GetLength()), t);
        ++count;
        // The search goes on after the inserted text, so a replacement that contains the pattern
        // is never replaced again: "aXa" with "a" to "aa" gives "aaXaa" and a count of 2.
        pos = Find(from, pos + int(t.size()));
    }
    return count;
}
