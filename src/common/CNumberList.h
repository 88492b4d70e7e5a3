// Growable array of plain values (numbers, orientation pairs). Out of range reads give T{}.
#pragma once

#include "common/CValueArray.h"


template <typename T>
class CNumberList : public CValueArray<T> {
public:
    CNumberList() = default;
    CNumberList(const CNumberList& other) : CValueArray<T>() { *this = other; }
    CNumberList& operator=(const CNumberList& other);
    ~CNumberList() override = default;

    int Add(const T& value) { return InsertAt(m_count, value); }
    // Appends the n values in order; when the capacity is short it grows to exactly what
    // they need. The new count, or -1 (nothing added) for n < 0 or when memory runs out.
    int Append(const T* values, int n);
    int InsertAt(int index, const T& value);
    int SetAt(int index, const T& value);
    T GetAt(int index) const { return IsValid(index) ? m_data[index] : T{}; }
    // Exactly n elements: the first ones keep their values, new ones are T{}; growing
    // past the capacity makes it exactly n. FALSE (nothing changes) for n < 0 or when
    // memory runs out.
    BOOL SetSize(int n);
    // The elements in order (GetCount of them); null before the first allocation.
    T* GetData() { return m_data; }
    const T* GetData() const { return m_data; }

protected:
    using CValueArray<T>::IsValid;
    using CValueArray<T>::m_capacity;
    using CValueArray<T>::m_count;
    using CValueArray<T>::m_data;
};

template <typename T>
CNumberList<T>& CNumberList<T>::operator=(const CNumberList& other)
{
    if (this == &other)
        return *this;
    if (m_capacity < other.m_count && !this->SetCapacity(other.m_count))
        return *this;
    for (int i = 0; i < other.m_count; ++i)
        m_data[i] = other.m_data[i];
    for (int i = other.m_count; i < m_count; ++i)
        m_data[i] = T{};
    m_count = other.m_count;
    return *this;
}

template <typename T>
int CNumberList<T>::InsertAt(int index, const T& value)
{
    index = this->OpenSlot(index);
    if (index >= 0)
        m_data[index] = value;
    return index;
}

template <typename T>
int CNumberList<T>::Append(const T* values, int n)
{
    if (!this->RoomAtEnd(n))
        return -1;
    for (int i = 0; i < n; ++i)
        m_data[m_count + i] = values[i];
    m_count += n;
    return m_count;
}

template <typename T>
int CNumberList<T>::SetAt(int index, const T& value)
{
    if (!IsValid(index))
        return -1;
    m_data[index] = value;
    return index;
}

template <typename T>
BOOL CNumberList<T>::SetSize(int n)
{
    if (n < 0 || (n > m_capacity && !this->SetCapacity(n)))
        return FALSE;
    for (int i = n; i < m_count; ++i)
        m_data[i] = T{};
    m_count = n;
    return TRUE;
}
