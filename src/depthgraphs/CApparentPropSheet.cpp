/*
 * Builds the sheet and adds its three pages; the order of the AddPage calls sets the tab order.
 */
#include "depthgraphs/CApparentPropSheet.h"

CApparentPropSheet::CApparentPropSheet(const char* caption, CDialogModel* parent, int selectPage)
    : CDepthGraphSheet(caption, parent, selectPage, 2)
{
    AddPage(&m_graphPage);
    AddPage(&m_dispPage);
    AddPage(&m_depthPage);
}
