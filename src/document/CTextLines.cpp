/*
 * Holds an owned, growable array of malloc'd, zero-terminated copies of lines; slots at or past
 * the count stay null. AddTextLines splits a text at line feeds and appends each piece through
 * Add, which grows the array by one slot when it is full.
 */
#include "document/CTextLines.h"

#include <climits>
#include <cstdlib>
#include <cstring>

CTextLines::~CTextLines()
{
    RemoveAll();
    std::free(m_lines);
}

BOOL CTextLines::Add(const char* text)
{
    if (!text)
        return FALSE;
    size_t len = std::strlen(text);
    if (len > size_t(INT_MAX))
        return FALSE;
    return Add(text, int(len));
}

BOOL CTextLines::Add(const char* text, int length)
{
    if (!text || length < 0)
        return FALSE;
    // When full, the capacity grows by one slot; at INT_MAX it stops before the sum overflows.
    if (m_count == m_capacity && (m_capacity == INT_MAX || !SetCapacity(m_capacity + 1)))
        return FALSE;
    char* copy = static_cast<char*>(std::malloc(size_t(length) + 1));
    if (!copy)
        return FALSE;
    std::memcpy(copy, text, size_t(length));
    copy[length] = '\0';
    m_lines[m_count++] = copy;
    return TRUE;
}

const char* CTextLines::GetAt(int index) const
{
    // A slot emptied by FreeAt still counts but reads as "", like an index out of range.
    if (index < 0 || index >= m_count || !m_lines[index])
        return "";
    return m_lines[index];
}

int CTextLines::GetLength(int index) const
{
    return int(std::strlen(GetAt(index)));
}

void CTextLines::RemoveAt(int index)
{
    if (index < 0 || index >= m_count)
        return;
    std::free(m_lines[index]);
    // Later pointers move down one place and the vacated last slot is nulled.
    std::memmove(m_lines + index, m_lines + index + 1, sizeof(char*) * size_t(m_count - index - 1));
    --m_count;
    m_lines[m_count] = nullptr;
}

void CTextLines::RemoveAll()
{
    for (int i = 0; i < m_count; ++i) {
        std::free(m_lines[i]);
        m_lines[i] = nullptr;
    }
    m_count = 0;
}

void CTextLines::FreeAt(int index)
{
    if (index < 0 || index >= m_count)
        return;
    std::free(m_lines[index]);
    m_lines[index] = nullptr;
}

BOOL CTextLines::SetCapacity(int n)
{
    if (n < 0)
        return FALSE;
    // Zero empties the list but keeps the array and its capacity; shrinking below the count frees
    // the lines from n on, and a value between count and capacity changes nothing.
    if (n == 0) {
        RemoveAll();
        return TRUE;
    }
    if (n > m_capacity) {
        char** lines = static_cast<char**>(std::calloc(size_t(n), sizeof(char*)));
        if (!lines)
            return FALSE;
        if (m_count > 0)
            std::memcpy(lines, m_lines, sizeof(char*) * size_t(m_count));
        std::free(m_lines);
        m_lines = lines;
        m_capacity = n;
    } else if (n < m_count) {
        for (int i = n; i < m_count; ++i) {
            std::free(m_lines[i]);
            m_lines[i] = nullptr;
        }
        m_count = n;
    }
    return TRUE;
}

BOOL CTextLines::Grow(int n)
{
    if (n < 0 || n > INT_MAX - m_capacity)
        return FALSE;
    return SetCapacity(m_capacity + n);
}

BOOL CTextLines::AddTextLines(const char* text)
{
    if (!text) {
        RemoveAll();
        return TRUE;
    }
    const char* p = text;
    for (;;) {
        const char* lf = std::strchr(p, '\n');
        if (!lf)
            return Add(p);
        const char* end = lf;
        // A CR before the LF is dropped, so "a\r\nb" yields "a" and "b".
        if (end > p && end[-1] == '\r')
            --end;
        if (!Add(p, int(end - p)))
            return FALSE;
        // "a\n" yields "a" and a final ""; the lines are appended to those already held, and a
        // failed Add keeps the ones added before it.
        if (lf[1] == '\0')
            return Add("");
        p = lf + 1;
    }
}
