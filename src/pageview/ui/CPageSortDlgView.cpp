/*
 * The shared page-list layout, with the up, down and IDOK buttons, in that order.
 */
#include "pageview/ui/CPageSortDlgView.h"

#include "pageview/ui/PageListLayout.h"

CPageSortDlgView::CPageSortDlgView(CPageSortDlg& dlg, QWidget* parent) : CModelDialogView(dlg, parent)
{
    BuildPageListLayout(*this, {IDC_PAGE_UP, IDC_PAGE_DOWN, IDOK});
}
