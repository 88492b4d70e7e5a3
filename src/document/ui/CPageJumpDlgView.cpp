#include "document/ui/CPageJumpDlgView.h"

#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CPageJumpDlgView::CPageJumpDlgView(CPageJumpDlg& dlg, QWidget* parent) : CModelDialogView(dlg, parent)
{
    setWindowTitle(ToQString(dlg.GetWindowText().str()));
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("control%1").arg(IDC_PAGE_LIST));
    Binder().Bind(IDC_PAGE_LIST, list);

    auto* buttons = new QVBoxLayout;
    for (int id : {IDOK, IDCANCEL}) {
        const ControlState* c = dlg.Controls().Find(id);
        auto* button = new QPushButton(ToQString(c ? c->label.str() : std::string()), this);
        button->setObjectName(QStringLiteral("control%1").arg(id));
        button->setAutoDefault(id == IDOK);
        button->setDefault(id == IDOK);
        Binder().BindButton(id, button);
        buttons->addWidget(button);
    }
    buttons->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(list);
    layout->addLayout(buttons);
    Binder().Pull();
}
