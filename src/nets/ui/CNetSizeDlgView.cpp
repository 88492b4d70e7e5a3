/*
 * Lays out the net-size dialog as one diameter edit, bound to IDC_NET_SIZE_DIAMETER, between its
 * caption and unit labels. Below it is the OK and Cancel box from CreateOkCancel with both buttons
 * relabelled. The title comes from the model's window text, and Pull runs after the edit is bound.
 */
#include "nets/ui/CNetSizeDlgView.h"

#include "platform/qt/QtText.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CNetSizeDlgView::CNetSizeDlgView(CNetSizeDlg& dlg, QWidget* parent) : CModelDialogView(dlg, parent)
{
    setWindowTitle(ToQString(dlg.GetWindowText().c_str()));
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("control%1").arg(IDC_NET_SIZE_DIAMETER));
    Binder().Bind(IDC_NET_SIZE_DIAMETER, edit);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(ToQString("ﾈｯﾄ図直径"), this));
    // Stretch factor 1 gives the edit all the row's spare width, leaving both labels at their
    // natural size.
    row->addWidget(edit, 1);
    row->addWidget(new QLabel(ToQString("(mm)"), this));

    auto* buttons = CreateOkCancel();
    buttons->button(QDialogButtonBox::Ok)->setText(ToQString("実行"));
    buttons->button(QDialogButtonBox::Cancel)->setText(ToQString("ｷｬﾝｾﾙ"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);

    Binder().Pull();
}
