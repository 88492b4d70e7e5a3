/*
 * Builds the Qt widgets of the printer setup model. A printer list sits in one group; the paper
 * list and its size label sit in another, beside the orientation radio group, above OK and Cancel.
 * Each widget is named after its control id and bound through the binder. The declared labels
 * become buddies of their lists, so their mnemonics focus the lists. Binder.Pull runs once every
 * widget is bound.
 */
#include "pageview/ui/CPrinterSetupDlgView.h"

#include "pageview/ui/PrintDialogLayout.h"
#include "platform/qt/QtText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CPrinterSetupDlgView::CPrinterSetupDlgView(CPrinterSetupDlg& dlg, QWidget* parent) : CModelDialogView(dlg, parent)
{
    setWindowTitle(ToQString(dlg.GetWindowText().c_str()));
    CControlBinder& binder = Binder();
    auto name = [](int id) { return QStringLiteral("control%1").arg(id); };
    auto label = [&](int id) { return ToQString(dlg.Controls().Get(id).label.c_str()); };
    auto combo = [&](int id, QWidget* owner) {
        auto* c = new QComboBox(owner);
        c->setObjectName(name(id));
        // Adjusting to contents lets long printer and paper names widen the lists.
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        binder.Bind(id, c);
        return c;
    };

    auto* printerGroup = new QGroupBox(ToQString("ﾌﾟﾘﾝﾀ"), this);
    auto* printerForm = new QFormLayout(printerGroup);
    auto* printer = combo(IDC_PRINTSETUP_PRINTER, printerGroup);
    auto* printerLabel = new QLabel(label(IDC_PRINTSETUP_PRINTER), printerGroup);
    printerLabel->setBuddy(printer);
    printerForm->addRow(printerLabel, printer);

    auto* paperGroup = new QGroupBox(ToQString("用紙"), this);
    auto* paperForm = new QFormLayout(paperGroup);
    auto* paper = combo(IDC_PRINTSETUP_PAPER, paperGroup);
    auto* paperLabel = new QLabel(label(IDC_PRINTSETUP_PAPER), paperGroup);
    paperLabel->setBuddy(paper);
    paperForm->addRow(paperLabel, paper);
    auto* size = new QLabel(paperGroup);
    size->setObjectName(name(IDC_PRINTSETUP_PAPER_SIZE));
    binder.Bind(IDC_PRINTSETUP_PAPER_SIZE, size);
    // The empty label places the size text under the paper list, in the field column.
    paperForm->addRow(QString(), size);

    QGroupBox* orientationGroup =
        PrintDialogLayout::AddRadioGroup(*this, "印刷の向き", {IDC_PRINTSETUP_PORTRAIT, IDC_PRINTSETUP_LANDSCAPE});
    QDialogButtonBox* buttons = PrintDialogLayout::AddOkCancel(*this);

    auto* row = new QHBoxLayout;
    // The paper group takes the stretch, and the orientation group keeps its natural width.
    row->addWidget(paperGroup, 1);
    row->addWidget(orientationGroup);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerGroup);
    layout->addLayout(row);
    layout->addWidget(buttons);

    binder.Pull();
}
