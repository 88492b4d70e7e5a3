/*
 * Stores copies of texts in the CValueArray buffer. Every write goes through CopyText and every
 * removal through ReleaseElement, so the list owns each element it holds.
 */
#include "data/CStrList.h"

CStrList::CStrList(const CStrList& other) : CValueArray()
{
    *this = other;
}

CStrList& CStrList::operator=(const CStrList& other)
{
    if (this == &other)
        return *this;
    RemoveAll();
    // The list was emptied first, so when the capacity cannot be had it stays empty.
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
}

void CStrList::ReleaseElement(const char*& text)
{
    FreeText(text);
    text = nullptr;
}

int CStrList::InsertAt(int index, const char* text)
{
    // A negative index from OpenSlot means no slot was opened; nothing is copied and that index is
    // returned.
    index = OpenSlot(index);
    if (index >= 0)
        m_data[index] = CopyText(text);
    return index;
}

int CStrList::Append(const char* const* texts, int n)
{
    // When RoomAtEnd refuses, nothing is copied and the count is unchanged.
    if (!RoomAtEnd(n))
        return -1;
    for (int i = 0; i < n; ++i)
        m_data[m_count + i] = CopyText(texts[i]);
    m_count += n;
    return m_count;
}

int CStrList::SetAt(int index, const char* text)
{
    if (!IsValid(index))
        return -1;
    const char* copy = CopyText(text);
    // An empty or null input also gets the shared empty text, so only a non-empty input that comes
    // back as that text counts as a failed copy.
    if (copy == SharedEmptyText() && text && *text)
        return index; // out of memory: the old text stays
    FreeText(m_data[index]);
    m_data[index] = copy;
    return index;
}
