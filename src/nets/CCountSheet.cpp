/*
 * Builds the sheet from the shared net pages, then the count and contour pages, each pointed back
 * here.
 */
#include "nets/CCountSheet.h"

#include "nets/NetSheetPages.h"

CCountSheet::CCountSheet(const char* caption, CDialogModel* parent, int selectPage)
    : CPropertySheetModel(caption, parent, selectPage)
{
    AddNetSheetPages(*this);
    AddPage(&m_countPage);
    AddPage(&m_contourPage);
    m_countPage.m_sheet = this;
    m_contourPage.m_sheet = this;
}
