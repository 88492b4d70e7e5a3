/*
 * Builds the cumulative aperture property sheet from four pages in tab order: graph, display,
 * aperture axis and depth axis.
 */
#include "depthgraphs/CAcmWidthPropSheet.h"

CAcmWidthPropSheet::CAcmWidthPropSheet(const char* caption, CDialogModel* parent, int selectPage)
    : CDepthGraphSheet(caption, parent, selectPage, 3)
{
    AddPage(&m_graphPage);
    AddPage(&m_dispPage);
    AddPage(&m_axisPage);
    AddPage(&m_depthPage);
}
