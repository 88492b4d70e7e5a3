/*
 * Adds the graph, reference direction, display and rose pages, in that order, without an Apply
 * button.
 */
#include "nets/CRoseSheet.h"

CRoseSheet::CRoseSheet(const char* caption, CDialogModel* parent, int selectPage)
    : CPropertySheetModel(caption, parent, selectPage)
{
    AddPage(&m_graphPage);
    AddPage(&m_dlinePage);
    AddPage(&m_dispPage);
    AddPage(&m_rosePage);
    SetApplyButton(FALSE);
}
