/*
 * Builds the pole diagram's property sheet, adding the shared net sheet pages in its constructor.
 */
#include "nets/CPaiSheet.h"

#include "nets/NetSheetPages.h"

CPaiSheet::CPaiSheet(const char* caption, CDialogModel* parent, int selectPage)
    : CPropertySheetModel(caption, parent, selectPage)
{
    AddNetSheetPages(*this);
}
