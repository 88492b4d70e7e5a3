// Growable array of owned texts (values of the text column). Elements within the count are
// never null (empty ones share one ""); a read out of range gives null.
#pragma once

#include "data/CValueList.h"
#include "platform/types.h"

class CStrList : public CValueList {
public:
    CStrList() = default;
    CStrList(const CStrList& other);
    CStrList& operator=(const CStrList& other);
    ~CStrList() override;

    int Add(const char* text);
    int InsertAt(int index, const char* text);
    void RemoveAt(int index);
    // Frees the old text and stores a copy; when the copy cannot be made the old text stays.
    int SetAt(int index, const char* text);
    const char* GetAt(int index) const { return IsValid(index) ? m_data[index] : nullptr; }
    void Swap(int a, int b);
    void RemoveAll();
    BOOL SetCapacity(int n);
    BOOL Grow(int n);
    int GetCapacity() const { return m_capacity; }

private:
    bool IsValid(int index) const { return index >= 0 && index < m_count; }

    int m_capacity = 0;
    const char** m_data = nullptr;
};
