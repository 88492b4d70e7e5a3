/*
 * The page is a member added by address, so it lives as long as the sheet.
 */
#include "pageview/DocItemLocSheet.h"

DocItemLocSheet::DocItemLocSheet(const char* caption, CDialogModel* parent, int selectPage)
    : CPropertySheetModel(caption, parent, selectPage)
{
    SetApplyButton(FALSE);
    AddPage(&m_page);
}
