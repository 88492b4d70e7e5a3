/*
 * Turns off the display page's legend-title option, then adds the four pages in tab order.
 */
#include "depthgraphs/CDisperPropSheet.h"

CDisperPropSheet::CDisperPropSheet(const char* caption, CDialogModel* parent, int selectPage)
    : CDepthGraphSheet(caption, parent, selectPage, 3)
{
    m_dispPage.ShowLegendTitleOption(FALSE);
    AddPage(&m_graphPage);
    AddPage(&m_dispPage);
    AddPage(&m_axisPage);
    AddPage(&m_depthPage);
}
