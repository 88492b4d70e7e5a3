// Storage of the growable value arrays: a buffer of exactly the capacity asked for, and the
// operations that only move elements. Slots past the count always hold T{}. An element
// type that owns something (a text) says how to let it go in ReleaseElement.
#pragma once

#include "common/CValueList.h"
#include "platform/types.h"

#include <climits>
#include <cstddef>
#include <new>

template <typename T>
class CValueArray : public CValueList {
public:
    CValueArray(const CValueArray&) = delete;
    CValueArray& operator=(const CValueArray&) = delete;

    void RemoveAt(int index);
    void Swap(int a, int b);
    void RemoveAll();
    BOOL SetCapacity(int n);
    BOOL Grow(int n);
    int GetCapacity() const { return m_capacity; }

protected:
    CValueArray() = default;
    // A class whose elements own something calls RemoveAll in its own destructor.
    ~CValueArray() override { delete[] m_data; }

    bool IsValid(int index) const { return index >= 0 && index < m_count; }
    // Makes a slot at index for a new element, moving the later ones up (at or past the
    // end: appends); the slot keeps what was moved up from it (T{} at the end). The index,
    // or -1 when index < 0 or memory runs out.
    int OpenSlot(int index);
    // Room for n more elements after the count, the capacity grown to exactly what they
    // need; false (nothing changes) for n < 0 or when memory runs out.
    bool RoomAtEnd(int n);
    // Frees what the element owns and leaves the slot T{}.
    virtual void ReleaseElement(T& element) { element = T{}; }

    int m_capacity = 0;
    T* m_data = nullptr;
};

template <typename T>
int CValueArray<T>::OpenSlot(int index)
{
    if (index < 0)
        return -1;
    if (m_count >= m_capacity && !Grow(1))
        return -1;
    if (index > m_count)
        index = m_count;
    for (int i = m_count; i > index; --i)
        m_data[i] = m_data[i - 1];
    ++m_count;
    return index;
}

template <typename T>
bool CValueArray<T>::RoomAtEnd(int n)
{
    return n >= 0 && n <= INT_MAX - m_count && (m_count + n <= m_capacity || SetCapacity(m_count + n));
}

template <typename T>
void CValueArray<T>::RemoveAt(int index)
{
    if (!IsValid(index))
        return;
    ReleaseElement(m_data[index]);
    for (int i = index; i < m_count - 1; ++i)
        m_data[i] = m_data[i + 1];
    --m_count;
    m_data[m_count] = T{};
}

template <typename T>
void CValueArray<T>::Swap(int a, int b)
{
    if (a == b || !IsValid(a) || !IsValid(b))
        return;
    T t = m_data[a];
    m_data[a] = m_data[b];
    m_data[b] = t;
}

template <typename T>
void CValueArray<T>::RemoveAll()
{
    for (int i = 0; i < m_count; ++i)
        ReleaseElement(m_data[i]);
    m_count = 0;
}

template <typename T>
BOOL CValueArray<T>::SetCapacity(int n)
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
        ReleaseElement(m_data[i]);
    if (n < m_count)
        m_count = n;
    return TRUE;
}

template <typename T>
BOOL CValueArray<T>::Grow(int n)
{
    if (n < 0)
        return FALSE;
    if (n == 0)
        return TRUE;
    if (n > INT_MAX - m_count)
        return FALSE;
    return SetCapacity(m_count + n);
}
