// Base of the growable value arrays. Every array follows the same rules: the capacity grows
// to exactly what is asked for, Add and InsertAt return the index or -1 when memory runs
// out, and an index out of range reads as the element's default and writes nothing.
#pragma once

class CValueList {
public:
    CValueList() = default;
    CValueList(const CValueList&) = default;
    CValueList& operator=(const CValueList&) = default;
    virtual ~CValueList();

    int GetCount() const { return m_count; }

protected:
    // Text elements: one shared "" stands for every empty element, so an element within
    // the count is never null. CopyText gives the shared text for a null or empty text
    // and when the copy cannot be allocated; FreeText leaves the shared text alone.
    static const char* SharedEmptyText();
    static const char* CopyText(const char* text);
    static void FreeText(const char* text);

    int m_count = 0;
};
