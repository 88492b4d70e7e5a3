/*
 * Assembles the chart's sheet. The constructor adds the eleven pages in kTab order, so each page's
 * index matches its enum value. PassDepthColumnName hands the depth column name to the display,
 * count and frequency pages.
 */
#include "depthgraphs/CRockmassPropSheet.h"

CRockmassPropSheet::CRockmassPropSheet(const char* caption, CDialogModel* parent, int selectPage)
    : CDepthGraphSheet(caption, parent, selectPage, kTabDepthAxis)
{
    AddPages();
}

void CRockmassPropSheet::AddPages()
{
    AddPage(&m_graphPage);
    AddPage(&m_dispPage);
    AddPage(&m_depthPage);
    AddPage(&m_acmWidthPage);
    AddPage(&m_acmWidthAxisPage);
    AddPage(&m_acmCountPage);
    AddPage(&m_acmCountAxisPage);
    AddPage(&m_crkFreqPage);
    AddPage(&m_crkFreqAxisPage);
    AddPage(&m_crkDensPage);
    AddPage(&m_crkDensAxisPage);
}

void CRockmassPropSheet::PassDepthColumnName(const char* name)
{
    m_dispPage.SetDepthColumnName(name);
    // The count page keeps the pointer: the sheet's own copy outlives the modal loop.
    m_acmCountPage.SetDepthColumnName(GetDepthColumnName().c_str());
    m_crkFreqPage.SetDepthColumnName(name);
}
