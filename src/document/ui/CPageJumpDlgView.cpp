/*
 * Lays out the page-jump dialog with the shared page-list layout and the OK and Cancel buttons.
 */
#include "document/ui/CPageJumpDlgView.h"

#include "document/ui/PageListLayout.h"

CPageJumpDlgView::CPageJumpDlgView(CPageJumpDlg& dlg, QWidget* parent) : CModelDialogView(dlg, parent)
{
    BuildPageListLayout(*this, {IDOK, IDCANCEL});
}
