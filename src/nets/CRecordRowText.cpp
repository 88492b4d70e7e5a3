/*
 * Looks up the three columns once in the constructor and reads each record's cells through one
 * reader per column kind. A null column skips its reader, but its field is still padded.
 */
#include "nets/CRecordRowText.h"

#include "data/CGraphDataSource.h"

CRecordRowText::CRecordRowText(const CGraphDataSource& link)
    : m_orient(link.GetOrientColumn()), m_depth(link.GetDepthColumn()), m_sort(link.GetSortColumn())
{
}

CString CRecordRowText::Format(int record)
{
    CString orient, depth, sort;
    if (m_orient)
        m_orientIO.GetCellText(orient, m_orient, record);
    if (m_depth)
        m_numberIO.GetCellText(depth, m_depth, record);
    if (m_sort)
        m_categoryIO.GetCellText(sort, m_sort, record);
    CString text;
    text.Format("%-10s  %-10s  %s", orient.c_str(), depth.c_str(), sort.c_str());
    return text;
}
