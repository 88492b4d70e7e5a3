/*
 * Builds the Qt widgets of the data-print settings model. Each widget is named after its control
 * id and bound to the model through the binder. The check box texts come from the labels the model
 * declares. Binder.Pull runs last, once every widget is bound.
 */
#include "pageview/ui/CDataPrintSetDlgView.h"

#include "pageview/ui/PrintDialogLayout.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CDataPrintSetDlgView::CDataPrintSetDlgView(CDataPrintSetDlg& dlg, QWidget* parent) : CModelDialogView(dlg, parent)
{
    setWindowTitle(ToQString(dlg.GetWindowText().c_str()));
    CControlBinder& binder = Binder();
    // The object name "control<id>" ties each widget to its control id.
    auto name = [](int id) { return QStringLiteral("control%1").arg(id); };

    auto* paper = new QLabel(this);
    paper->setObjectName(name(IDC_DATAPRINT_PAPER));
    binder.Bind(IDC_DATAPRINT_PAPER, paper);

    auto* group = new QGroupBox(ToQString("印刷項目"), this);
    auto* checks = new QVBoxLayout(group);
    for (int id : {IDC_DATAPRINT_FILE_NAME, IDC_DATAPRINT_TITLE, IDC_DATAPRINT_COMMENT}) {
        auto* check = new QCheckBox(ToQString(dlg.Controls().Get(id).label.c_str()), group);
        check->setObjectName(name(id));
        binder.BindCheck(id, check);
        checks->addWidget(check);
    }

    auto* pageSetup = new QPushButton(ToQString("ﾍﾟｰｼﾞ設定"), this);
    pageSetup->setObjectName(name(IDC_DATAPRINT_PAGE_SETUP));
    // Without auto default, pressing Enter does not trigger page setup while it has focus.
    pageSetup->setAutoDefault(false);
    binder.BindButton(IDC_DATAPRINT_PAGE_SETUP, pageSetup);

    QDialogButtonBox* buttons = PrintDialogLayout::AddOkCancel(*this);

    auto* row = new QHBoxLayout;
    row->addWidget(group, 1);
    // The group takes the row's stretch, and the button sits at its bottom edge.
    row->addWidget(pageSetup, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(paper);
    layout->addLayout(row);
    layout->addWidget(buttons);

    binder.Pull();
}
