/*
 * Builds the great-circle diagram's property sheet and has AddNetSheetPages register its pages.
 */
#include "nets/CGCircSheet.h"

#include "nets/NetSheetPages.h"

CGCircSheet::CGCircSheet(const char* caption, CDialogModel* parent, int selectPage)
    : CPropertySheetModel(caption, parent, selectPage)
{
    AddNetSheetPages(*this);
}
