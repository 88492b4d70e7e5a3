// A growable array of integer points (page units, 0.01 mm): the vertices of a line
// item and of the polyline being drawn on a page.
#pragma once

#include "platform/types.h"

class CArchive;

class CPointArray {
public:
    CPointArray() = default;
    // Copies the points; when memory runs out the copy is empty.
    CPointArray(const CPointArray& other);
    // Copies the points; when memory runs out this array stays unchanged.
    CPointArray& operator=(const CPointArray& other);
    virtual ~CPointArray();

    // Record: int n, then n x (int x, int y). A count that cannot be in the rest of
    // the data throws CArchiveException (badIndex) before anything is allocated.
    virtual void Serialize(CArchive& ar);

    int GetCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    void RemoveAll() { m_count = 0; }
    // Null while the capacity is 0.
    POINT* GetData() { return m_data; }
    const POINT* GetData() const { return m_data; }

    // The index, or -1 when memory runs out.
    int Add(const POINT& pt);
    // A negative index gives -1; an index at or past the end appends.
    int InsertAt(int index, const POINT& pt);
    BOOL RemoveAt(int index);
    BOOL RemoveLast() { return RemoveAt(m_count - 1); }
    // The index, or -1 out of range.
    int SetAt(int index, const POINT& pt);

    // Out of range: the (0, 0) default point.
    const POINT* GetAt(int index) const;
    POINT* ElementAt(int index);
    // Out of range: null.
    POINT* GetPtr(int index);

    BOOL Swap(int a, int b);

    // n < 0 fails; 0 frees the buffer; above the capacity the buffer becomes exactly
    // n points long; below the count the count is shortened.
    BOOL SetCapacity(int n);

private:
    bool InRange(int index) const { return index >= 0 && index < m_count; }

    POINT* m_data = nullptr;
    int m_count = 0;
    int m_capacity = 0;
    mutable POINT m_default{}; // handed out for an index out of range
};
