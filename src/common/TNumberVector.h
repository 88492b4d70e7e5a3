// A growable array of numbers: the common code of CRealVector and CIntVector.
#pragma once

#include "platform/types.h"

#include <algorithm>
#include <new>

template <typename T>
class TNumberVector {
public:
    TNumberVector() = default;
    virtual ~TNumberVector() { delete[] m_data; }
    TNumberVector(const TNumberVector&) = delete;
    TNumberVector& operator=(const TNumberVector&) = delete;

    int GetCount() const { return m_count; }
    T* GetData() { return m_data; }
    const T* GetData() const { return m_data; }
    // 0 out of range.
    T GetAt(int index) const { return (index >= 0 && index < m_count) ? m_data[index] : T(0); }
    // Ignored out of range.
    void SetAt(int index, T value)
    {
        if (index >= 0 && index < m_count)
            m_data[index] = value;
    }
    void Fill(T value) { std::fill(m_data, m_data + m_count, value); }

    // n < 0 fails. Growing past the capacity replaces the buffer with one of exactly n
    // zeroed elements: the old contents are not kept.
    BOOL SetSize(int n)
    {
        if (n < 0)
            return FALSE;
        if (n > m_capacity) {
            T* data = new (std::nothrow) T[size_t(n)]();
            if (!data)
                return FALSE;
            delete[] m_data;
            m_data = data;
            m_capacity = n;
        }
        m_count = n;
        return TRUE;
    }

private:
    T* m_data = nullptr;
    int m_count = 0;
    int m_capacity = 0;
};
