#include "data/CCategoryNameList.h"

#include <climits>
#include <cstddef>
#include <new>

CCategoryNameList::CCategoryNameList(const CCategoryNameList& other) : CValueList()
{
    *this = other;
}

CCategoryNameList& CCategoryNameList::operator=(const CCategoryNameList& other)
{
    if (this == &other)
        return *this;
    RemoveAll();
    if (!SetCapacity(other.m_count))
        return *this;
    for (int i = 0; i < other.m_count; ++i) {
        const Entry& source = other.m_data[i];
        Entry& target = m_data[i];
        target.name = CopyText(source.name);
        // An empty name, or one that could not be copied, is a free entry.
        if (target.name != SharedEmptyText()) {
            target.attribute = source.attribute;
            target.number = source.number;
        }
    }
    m_count = other.m_count;
    return *this;
}

CCategoryNameList::~CCategoryNameList()
{
    RemoveAll();
    delete[] m_data;
}

void CCategoryNameList::Release(Entry& entry)
{
    FreeText(entry.name);
    entry = Entry();
}

int CCategoryNameList::Add(const char* name)
{
    if (m_count >= m_capacity && !Grow(1))
        return -1;
    m_data[m_count].name = CopyText(name);
    return m_count++;
}

int CCategoryNameList::Add(const char* name, int attribute)
{
    int index = Add(name);
    if (index >= 0)
        m_data[index].attribute = attribute;
    return index;
}

int CCategoryNameList::Add(const char* name, int attribute, int number)
{
    int index = Add(name, attribute);
    if (index >= 0)
        m_data[index].number = number;
    return index;
}

int CCategoryNameList::InsertSlot(int index, const char* name)
{
    if (index < 0)
        return -1;
    if (index >= m_count)
        return Add(name);
    if (m_count >= m_capacity && !Grow(1))
        return -1;
    for (int i = m_count; i > index; --i)
        m_data[i] = m_data[i - 1];
    // The slot keeps the attribute and number of the element moved up from it.
    m_data[index].name = CopyText(name);
    ++m_count;
    return index;
}

int CCategoryNameList::InsertAt(int index, const char* name)
{
    return InsertSlot(index, name);
}

int CCategoryNameList::InsertAt(int index, const char* name, int attribute)
{
    index = InsertSlot(index, name);
    if (index >= 0)
        m_data[index].attribute = attribute;
    return index;
}

int CCategoryNameList::InsertAt(int index, const char* name, int attribute, int number)
{
    index = InsertAt(index, name, attribute);
    if (index >= 0)
        m_data[index].number = number;
    return index;
}

void CCategoryNameList::RemoveAt(int index)
{
    if (!IsValid(index))
        return;
    FreeText(m_data[index].name);
    for (int i = index; i < m_count - 1; ++i)
        m_data[i] = m_data[i + 1];
    --m_count;
    m_data[m_count] = Entry();
}

int CCategoryNameList::Rename(int index, const char* name)
{
    if (!IsValid(index))
        return -1;
    const char* copy = CopyText(name);
    if (copy == SharedEmptyText() && name && *name)
        return index; // out of memory: the old name stays
    FreeText(m_data[index].name);
    m_data[index].name = copy;
    return index;
}

int CCategoryNameList::Rename(int index, const char* name, int attribute)
{
    index = Rename(index, name);
    if (index >= 0)
        m_data[index].attribute = attribute;
    return index;
}

int CCategoryNameList::Rename(int index, const char* name, int attribute, int number)
{
    index = Rename(index, name, attribute);
    if (index >= 0)
        m_data[index].number = number;
    return index;
}

int CCategoryNameList::SetAttribute(int index, int attribute)
{
    if (!IsValid(index))
        return -1;
    m_data[index].attribute = attribute;
    return index;
}

int CCategoryNameList::SetNumber(int index, int number)
{
    if (!IsValid(index))
        return -1;
    m_data[index].number = number;
    return index;
}

void CCategoryNameList::Swap(int a, int b)
{
    if (a == b || !IsValid(a) || !IsValid(b))
        return;
    Entry t = m_data[a];
    m_data[a] = m_data[b];
    m_data[b] = t;
}

void CCategoryNameList::RemoveAll()
{
    for (int i = 0; i < m_count; ++i)
        Release(m_data[i]);
    m_count = 0;
}

BOOL CCategoryNameList::SetCapacity(int n)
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
        Entry* data = new (std::nothrow) Entry[size_t(n)]; // every slot (null, 0, -1)
        if (!data)
            return FALSE;
        for (int i = 0; i < m_count; ++i)
            data[i] = m_data[i];
        delete[] m_data;
        m_data = data;
        m_capacity = n;
        return TRUE;
    }
    for (int i = n; i < m_count; ++i)
        Release(m_data[i]);
    if (n < m_count)
        m_count = n;
    return TRUE;
}

BOOL CCategoryNameList::Grow(int n)
{
    if (n < 0)
        return FALSE;
    if (n == 0)
        return TRUE;
    if (n > INT_MAX - m_count)
        return FALSE;
    return SetCapacity(m_count + n);
}
