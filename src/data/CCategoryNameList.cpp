/*
 * Manages the owned names of category entries on top of CValueArray's slot handling: names come in
 * through CopyText and go out through FreeText when an element is released. The Add, InsertAt and
 * Rename overloads chain together. Each short form does the work and passes its index on to
 * SetAttribute and then SetNumber. Both return -1 for an invalid index, so once a step fails the
 * later ones do nothing.
 */
#include "data/CCategoryNameList.h"

CCategoryNameList::CCategoryNameList(const CCategoryNameList& other) : CValueArray()
{
    *this = other;
}

CCategoryNameList& CCategoryNameList::operator=(const CCategoryNameList& other)
{
    if (this == &other)
        return *this;
    // Old entries are released first. If there is no room for the other list's count, the list is
    // left empty rather than partly copied.
    RemoveAll();
    if (!SetCapacity(other.m_count))
        return *this;
    // The slots inside the new capacity are free (null, 0, -1), so an entry whose name is skipped
    // keeps attribute 0 and number -1.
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
    // The count is set only after every slot has been filled.
    m_count = other.m_count;
    return *this;
}

CCategoryNameList::~CCategoryNameList()
{
    RemoveAll();
}

void CCategoryNameList::ReleaseElement(Entry& entry)
{
    FreeText(entry.name);
    entry = Entry();
}

int CCategoryNameList::Add(const char* name)
{
    // Appending at m_count opens a slot that was past the count, so it is free and gives attribute
    // 0, number -1.
    return InsertSlot(m_count, name);
}

int CCategoryNameList::Add(const char* name, int attribute)
{
    return SetAttribute(Add(name), attribute);
}

int CCategoryNameList::Add(const char* name, int attribute, int number)
{
    return SetNumber(Add(name, attribute), number);
}

int CCategoryNameList::InsertSlot(int index, const char* name)
{
    // The slot keeps the attribute and number of the element moved up from it.
    index = OpenSlot(index);
    if (index >= 0)
        m_data[index].name = CopyText(name);
    return index;
}

int CCategoryNameList::InsertAt(int index, const char* name)
{
    return InsertSlot(index, name);
}

int CCategoryNameList::InsertAt(int index, const char* name, int attribute)
{
    return SetAttribute(InsertSlot(index, name), attribute);
}

int CCategoryNameList::InsertAt(int index, const char* name, int attribute, int number)
{
    return SetNumber(InsertAt(index, name, attribute), number);
}

int CCategoryNameList::Rename(int index, const char* name)
{
    if (!IsValid(index))
        return -1;
    const char* copy = CopyText(name);
    // CopyText returns the shared empty text both for an empty name and when it fails. Only a
    // non-empty source name tells the two apart.
    if (copy == SharedEmptyText() && name && *name)
        return index; // out of memory: the old name stays
    FreeText(m_data[index].name);
    m_data[index].name = copy;
    return index;
}

int CCategoryNameList::Rename(int index, const char* name, int attribute)
{
    return SetAttribute(Rename(index, name), attribute);
}

int CCategoryNameList::Rename(int index, const char* name, int attribute, int number)
{
    return SetNumber(Rename(index, name, attribute), number);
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
