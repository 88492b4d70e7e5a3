/*
 * Holds the grid rows in one array that never shrinks. m_count rows of m_capacity are in use, and
 * m_selected counts the selected ones, kept in step by SetSelected and by every call that drops
 * rows.
 */
#include "data/CGridRowList.h"

#include <cstddef>
#include <new>

CGridRowList::~CGridRowList()
{
    delete[] m_rows;
}

BOOL CGridRowList::SetCapacity(int n)
{
    if (n < 0)
        return FALSE;
    // The buffer is kept. Stale rows past the count are reset by Add before reuse.
    if (n == 0) {
        m_count = 0;
        m_selected = 0;
        return TRUE;
    }
    // Only the used rows are copied. A size between the count and the capacity changes nothing.
    if (n > m_capacity) {
        Row* rows = new (std::nothrow) Row[size_t(n)];
        if (!rows)
            return FALSE;
        for (int i = 0; i < m_count; ++i)
            rows[i] = m_rows[i];
        delete[] m_rows;
        m_rows = rows;
        m_capacity = n;
    } else if (n < m_count) {
        for (int i = n; i < m_count; ++i) {
            // Selected rows that are dropped lower the selected count before being reset.
            if (m_rows[i].flags & kSelected)
                --m_selected;
            m_rows[i] = Row();
        }
        m_count = n;
    }
    return TRUE;
}

void CGridRowList::RemoveAll()
{
    for (int i = 0; i < m_count; ++i)
        m_rows[i] = Row();
    m_count = 0;
    m_selected = 0;
}

int CGridRowList::Add()
{
    // At full capacity each Add grows the array by one and copies every row, which setting the
    // capacity first avoids.
    if (m_count == m_capacity && !SetCapacity(m_capacity + 1))
        return -1;
    m_rows[m_count] = Row();
    return m_count++;
}

void CGridRowList::SetSelected(int row, BOOL on)
{
    if (!Valid(row))
        return;
    const bool was = (m_rows[row].flags & kSelected) != 0;
    if (on && !was) {
        m_rows[row].flags |= kSelected;
        // The counter stays within 0..count.
        if (m_selected < m_count)
            ++m_selected;
    } else if (!on && was) {
        m_rows[row].flags &= ~kSelected;
        if (m_selected > 0)
            --m_selected;
    }
}

BOOL CGridRowList::IsSelected(int row) const
{
    return Valid(row) && (m_rows[row].flags & kSelected) ? TRUE : FALSE;
}

void CGridRowList::SetNewRecordRow(int row, BOOL on)
{
    if (!Valid(row))
        return;
    if (on)
        m_rows[row].flags |= kNewRecord;
    else
        m_rows[row].flags &= ~kNewRecord;
}

BOOL CGridRowList::IsNewRecordRow(int row) const
{
    return Valid(row) && (m_rows[row].flags & kNewRecord) ? TRUE : FALSE;
}

void CGridRowList::SetRecord(int row, int record)
{
    if (Valid(row))
        m_rows[row].record = record;
}

int CGridRowList::GetRecord(int row) const
{
    return Valid(row) ? m_rows[row].record : -1;
}
