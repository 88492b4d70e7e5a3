// Growable array of owned texts (values of the text column). Elements within the count are
// never null (empty ones share one ""); a read out of range gives null.
#pragma once

#include "common/CValueArray.h"

class CStrList : public CValueArray<const char*> {
public:
    CStrList() = default;
    CStrList(const CStrList& other);
    CStrList& operator=(const CStrList& other);
    ~CStrList() override;

    int Add(const char* text) { return InsertAt(m_count, text); }
    int InsertAt(int index, const char* text);
    // Appends copies of the n texts, growing to exactly what they need; the new count, or
    // -1 (nothing added) for n < 0 or when memory runs out. A text that cannot be copied
    // is stored empty, as InsertAt stores it.
    int Append(const char* const* texts, int n);
    // Frees the old text and stores a copy; when the copy cannot be made the old text stays.
    int SetAt(int index, const char* text);
    const char* GetAt(int index) const { return IsValid(index) ? m_data[index] : nullptr; }

protected:
    void ReleaseElement(const char*& text) override;
};
