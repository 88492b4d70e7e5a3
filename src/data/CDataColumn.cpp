#include "data/CDataColumn.h"

#include <new>

// The code starts out equal to the kind.
CDataColumn::CDataColumn(int kind) : m_kind(kind), m_code(kind)
{
}

CDataColumn::~CDataColumn() = default;

void CDataColumn::SetIds(DWORD tableId, DWORD columnId)
{
    m_tableId = tableId;
    m_columnId = columnId;
}

int CDataColumn::SetName(const char* text)
{
    // Emptied first, so a null, empty or failed name leaves nothing of the old one.
    m_name.Empty();
    if (!text || !*text)
        return 0;
    try {
        m_name = text;
    } catch (const std::bad_alloc&) {
        m_name.Empty();
        return 0;
    }
    return m_name.GetLength();
}

void CDataColumn::SetWidth(int width)
{
    if (width > 0)
        m_width = width;
}
