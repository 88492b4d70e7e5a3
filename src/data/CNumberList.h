// Growable array of plain values (numbers, orientation pairs). Out of range reads give T{}.
#pragma once

#include "data/CValueList.h"
#include "platform/types.h"

#include <climits>
#include <cstddef>
#include <new>

// Elements from m_count up to m_capacity are kept at T{}: the buffer is value-initialized, and
// every removal clears the slots it frees. Capacity only grows; shrinking drops elements but keeps
// the buffer.
template <typename T>
class CNumberList : public CValueList {
public:
    CNumberList() = default;
    // Starts with no buffer; operator= then allocates exactly as many elements as other holds.
    CNumberList(const CNumberList& other) : CValueList() { *this = other; }
    CNumberList& operator=(const CNumberList& other);
    ~CNumberList() override { delete[] m_data; }

    int Add(const T& value);
    int InsertAt(int index, const T& value);
    void RemoveAt(int index);
    int SetAt(int index, const T& value);
    T GetAt(int index) const { return IsValid(index) ? m_data[index] : T{}; }
    void Swap(int a, int b);
    void RemoveAll();
    BOOL SetCapacity(int n);
    BOOL Grow(int n);
    int GetCapacity() const { return m_capacity; }

protected:
    bool IsValid(int index) const { return index >= 0 && index < m_count; }

    int m_capacity = 0;
    T* m_data = nullptr;
};

template <typename T>
CNumberList<T>& CNumberList<T>::operator=(const CNumberList& other)
{
    if (this == &other)
        return *this;
    // If the allocation fails, the list is left unchanged.
    if (m_capacity < other.m_count && !SetCapacity(other.m_count))
        return *this;
    for (int i = 0; i < other.m_count; ++i)
        m_data[i] = other.m_data[i];
    // The target may hold more elements than other; those extra slots go back to T{}.
    for (int i = other.m_count; i < m_count; ++i)
        m_data[i] = T{};
    m_count = other.m_count;
    return *this;
}

template <typename T>
int CNumberList<T>::Add(const T& value)
{
    // Capacity grows to exactly m_count + 1, so a run of Add calls reallocates each time unless
    // SetCapacity or Grow reserved room first.
    if (m_count >= m_capacity && !Grow(1))
        return -1;
    m_data[m_count] = value;
    return m_count++;
}

template <typename T>
int CNumberList<T>::InsertAt(int index, const T& value)
{
    if (index < 0)
        return -1;
    // An index at or past the end appends: with 3 elements, InsertAt(7, v) returns 3.
    if (index >= m_count)
        return Add(value);
    if (m_count >= m_capacity && !Grow(1))
        return -1;
    for (int i = m_count; i > index; --i)
        m_data[i] = m_data[i - 1];
    m_data[index] = value;
    ++m_count;
    return index;
}

template <typename T>
void CNumberList<T>::RemoveAt(int index)
{
    if (!IsValid(index))
        return;
    for (int i = index; i < m_count - 1; ++i)
        m_data[i] = m_data[i + 1];
    --m_count;
    m_data[m_count] = T{};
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
void CNumberList<T>::Swap(int a, int b)
{
    if (a == b || !IsValid(a) || !IsValid(b))
        return;
    T t = m_data[a];
    m_data[a] = m_data[b];
    m_data[b] = t;
}

template <typename T>
void CNumberList<T>::RemoveAll()
{
    for (int i = 0; i < m_count; ++i)
        m_data[i] = T{};
    m_count = 0;
}

template <typename T>
BOOL CNumberList<T>::SetCapacity(int n)
{
    if (n < 0)
        return FALSE;
    if (n == 0) {
        // n == 0 empties the list but keeps the buffer and its capacity.
        RemoveAll();
        return TRUE;
    }
    if (n == m_capacity)
        return TRUE;
    if (n > m_capacity) {
        T* data = new (std::nothrow) T[size_t(n)]();
        if (!data)
            return FALSE;
        for (int i = 0; i < m_count; ++i)
            data[i] = m_data[i];
        delete[] m_data;
        m_data = data;
        m_capacity = n;
        return TRUE;
    }
    // Smaller: the buffer stays, elements from n on are dropped.
    for (int i = n; i < m_count; ++i)
        m_data[i] = T{};
    if (n < m_count)
        m_count = n;
    return TRUE;
}

template <typename T>
BOOL CNumberList<T>::Grow(int n)
{
    if (n < 0)
        return FALSE;
    if (n == 0)
        return TRUE;
    // Refuses a count whose sum with m_count would overflow int.
    if (n > INT_MAX - m_count)
        return FALSE;
    // Example: with 5 elements and capacity 10, Grow(2) asks for 7, takes the smaller branch and
    // changes nothing.
    return SetCapacity(m_count + n);
}
