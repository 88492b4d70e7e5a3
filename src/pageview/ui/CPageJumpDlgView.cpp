/*
 * The shared page-list layout, with IDOK and IDCANCEL as its buttons.
 */
#include "pageview/ui/CPageJumpDlgView.h"

#include "pageview/ui/PageListLayout.h"

CPageJumpDlgView::CPageJumpDlgView(CPageJumpDlg& dlg, QWidget* parent) : CModelDialogView(dlg, parent)
{
    BuildPageListLayout(*this, {IDOK, IDCANCEL});
}
