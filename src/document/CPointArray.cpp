/*
 * Manages a heap buffer of POINTs with a separate count and capacity, growing it through
 * SetCapacity and shrinking only the count on removal. Reads out of range do not fail: GetAt and
 * ElementAt hand out a shared default point, GetPtr gives null. Serialize stores the count, then
 * each point's coordinates as 32-bit integers.
 */
#include "document/CPointArray.h"

#include "platform/CArchive.h"

#include <algorithm>
#include <climits>
#include <new>

CPointArray::CPointArray(const CPointArray& other)
{
    *this = other;
}

CPointArray& CPointArray::operator=(const CPointArray& other)
{
    if (this == &other)
        return *this;
    // Grows only when the other array holds more points than this capacity; a failed allocation
    // returns before the data or m_count change.
    if (other.m_count > m_capacity && !SetCapacity(other.m_count))
        return *this;
    std::copy(other.m_data, other.m_data + other.m_count, m_data);
    m_count = other.m_count;
    return *this;
}

CPointArray::~CPointArray()
{
    delete[] m_data;
}

int CPointArray::Add(const POINT& pt)
{
    // A full buffer grows by exactly one point per Add; at INT_MAX capacity the add is refused
    // rather than letting capacity + 1 overflow.
    if (m_count == m_capacity && (m_capacity == INT_MAX || !SetCapacity(m_capacity + 1)))
        return -1;
    m_data[m_count] = pt;
    return m_count++;
}

int CPointArray::InsertAt(int index, const POINT& pt)
{
    if (index < 0)
        return -1;
    if (index >= m_count)
        return Add(pt);
    if (m_count == m_capacity && (m_capacity == INT_MAX || !SetCapacity(m_capacity + 1)))
        return -1;
    // Shifts the points from index to the end one place right, copying from the back so none is
    // overwritten: inserting p at 1 into {a, b, c} gives {a, p, b, c}.
    std::copy_backward(m_data + index, m_data + m_count, m_data + m_count + 1);
    m_data[index] = pt;
    ++m_count;
    return index;
}

BOOL CPointArray::RemoveAt(int index)
{
    if (!InRange(index))
        return FALSE;
    std::copy(m_data + index + 1, m_data + m_count, m_data + index);
    --m_count;
    return TRUE;
}

int CPointArray::SetAt(int index, const POINT& pt)
{
    if (!InRange(index))
        return -1;
    m_data[index] = pt;
    return index;
}

const POINT* CPointArray::GetAt(int index) const
{
    if (InRange(index))
        return &m_data[index];
    m_default = POINT{}; // a caller may have written through an earlier pointer
    return &m_default;
}

POINT* CPointArray::ElementAt(int index)
{
    if (InRange(index))
        return &m_data[index];
    m_default = POINT{}; // a caller may have written through an earlier pointer
    return &m_default;
}

POINT* CPointArray::GetPtr(int index)
{
    return InRange(index) ? &m_data[index] : nullptr;
}

BOOL CPointArray::Swap(int a, int b)
{
    if (a == b)
        return TRUE;
    if (!InRange(a) || !InRange(b))
        return FALSE;
    std::swap(m_data[a], m_data[b]);
    return TRUE;
}

BOOL CPointArray::SetCapacity(int n)
{
    if (n < 0)
        return FALSE;
    if (n == 0) {
        delete[] m_data;
        m_data = nullptr;
        m_count = m_capacity = 0;
        return TRUE;
    }
    if (n > m_capacity) {
        POINT* data = new (std::nothrow) POINT[size_t(n)];
        if (!data)
            return FALSE;
        // Only the first m_count points are copied into the new buffer.
        std::copy(m_data, m_data + m_count, data);
        delete[] m_data;
        m_data = data;
        m_capacity = n;
    } else if (n < m_count) {
        m_count = n;
    }
    return TRUE;
}

void CPointArray::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(m_count);
        for (int i = 0; i < m_count; ++i)
            ar << int32_t(m_data[i].x) << int32_t(m_data[i].y);
        return;
    }
    RemoveAll();
    int32_t n = 0;
    ar >> n;
    ar.CheckCount(n, 2 * sizeof(int32_t));
    // When the buffer cannot be made the points are still read, so the archive ends up past the
    // record, but none of them is kept.
    const bool room = n <= m_capacity || SetCapacity(n);
    for (int32_t i = 0; i < n; ++i) {
        POINT pt;
        ar >> pt.x >> pt.y;
        if (room)
            Add(pt);
    }
}
