#include "data/CStrList.h"

#include <climits>
#include <cstddef>
#include <new>

CStrList::CStrList(const CStrList& other) : CValueList()
{
    *this = other;
}

CStrList& CStrList::operator=(const CStrList& other)
{
    if (this == &other)
        return *this;
    RemoveAll();
    if (!SetCapacity(other.m_count))
        return *this;
    for (int i = 0; i < other.m_count; ++i)
        m_data[i] = CopyText(other.m_data[i]);
    m_count = other.m_count;
    return *this;
}

CStrList::~CStrList()
{
    RemoveAll();
    delete[] m_data;
}

int CStrList::Add(const char* text)
{
    if (m_count >= m_capacity && !Grow(1))
        return -1;
    m_data[m_count] = CopyText(text);
    return m_count++;
}

int CStrList::InsertAt(int index, const char* text)
{
    if (index < 0)
        return -1;
    if (index >= m_count)
        return Add(text);
    if (m_count >= m_capacity && !Grow(1))
        return -1;
    for (int i = m_count; i > index; --i)
        m_data[i] = m_data[i - 1];
    m_data[index] = CopyText(text);
    ++m_count;
    return index;
}

void CStrList::RemoveAt(int index)
{
    if (!IsValid(index))
        return;
    FreeText(m_data[index]);
    for (int i = index; i < m_count - 1; ++i)
        m_data[i] = m_data[i + 1];
    --m_count;
    m_data[m_count] = nullptr;
}

int CStrList::SetAt(int index, const char* text)
{
    if (!IsValid(index))
        return -1;
    const char* copy = CopyText(text);
    if (copy == SharedEmptyText() && text && *text)
        return index; // out of memory: the old text stays
    FreeText(m_data[index]);
    m_data[index] = copy;
    return index;
}

void CStrList::Swap(int a, int b)
{
    if (a == b || !IsValid(a) || !IsValid(b))
        return;
    const char* t = m_data[a];
    m_data[a] = m_data[b];
    m_data[b] = t;
}

void CStrList::RemoveAll()
{
    for (int i = 0; i < m_count; ++i) {
        FreeText(m_data[i]);
        m_data[i] = nullptr;
    }
    m_count = 0;
}

BOOL CStrList::SetCapacity(int n)
{
    if (n < 0)
        return FALSE;
    if (n == 0) {
        RemoveAll();
        return TRUE;
    }
    if (n == m_capacity)
        return TRUE;
    if (n > m_capacity) {
        const char** data = new (std::nothrow) const char*[size_t(n)]();
        if (!data)
            return FALSE;
        for (int i = 0; i < m_count; ++i)
            data[i] = m_data[i];
        delete[] m_data;
        m_data = data;
        m_capacity = n;
        return TRUE;
    }
    for (int i = n; i < m_count; ++i) {
        FreeText(m_data[i]);
        m_data[i] = nullptr;
    }
    if (n < m_count)
        m_count = n;
    return TRUE;
}

BOOL CStrList::Grow(int n)
{
    if (n < 0)
        return FALSE;
    if (n == 0)
        return TRUE;
    if (n > INT_MAX - m_count)
        return FALSE;
    return SetCapacity(m_count + n);
}
