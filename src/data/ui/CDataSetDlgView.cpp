/*
 * Builds the data-set dialog's widgets, binds each to the model's control id, stacks them
 * vertically and pulls the model's state. There are no handlers of its own: buttons, lists and the
 * status label all act through the binder.
 */
#include "data/ui/CDataSetDlgView.h"

#include "platform/qt/QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

CDataSetDlgView::CDataSetDlgView(CDataSetDlg& dlg, QWidget* parent) : CModelDialogView(dlg, parent)
{
    CControlBinder& binder = Binder();
    auto name = [](int id) { return QStringLiteral("control%1").arg(id); };
    auto button = [&](int id) {
        auto* b = new QPushButton(this);
        b->setObjectName(name(id));
        // Only the close button is a default button; the others do not take Enter when they have
        // focus.
        b->setAutoDefault(false);
        binder.BindButton(id, b);
        return b;
    };
    auto list = [&](int id) {
        auto* l = new QListWidget(this);
        l->setObjectName(name(id));
        // Each list allows one selected row at a time.
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        binder.Bind(id, l);
        return l;
    };

    QPushButton* close = button(IDOK);
    close->setDefault(true);
    auto* status = new QLabel(this);
    status->setObjectName(name(IDC_DATASET_STATUS));
    // A sunken panel frame sets the status text apart from the other labels.
    status->setFrameShape(QFrame::Panel);
    status->setFrameShadow(QFrame::Sunken);
    binder.Bind(IDC_DATASET_STATUS, status);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(close);
    layout->addWidget(new QLabel(ToQString("利用可能ﾃﾞｰﾀ"), this));
    // Both lists get stretch 1, so they share any extra height equally.
    layout->addWidget(list(IDC_DATASET_AVAILABLE), 1);
    auto* addRow = new QHBoxLayout;
    addRow->addWidget(status, 1);
    addRow->addWidget(button(IDC_DATASET_ADD_TO_GRAPH));
    layout->addLayout(addRow);
    layout->addWidget(new QLabel(ToQString("登録ﾃﾞｰﾀ"), this));
    layout->addWidget(list(IDC_DATASET_REGISTERED), 1);
    auto* refRow = new QHBoxLayout;
    refRow->addWidget(button(IDC_DATASET_RELOAD));
    refRow->addWidget(button(IDC_DATASET_EXCLUDE));
    refRow->addWidget(button(IDC_DATASET_ADD_FILE));
    layout->addLayout(refRow);
    resize(300, 460);

    // Runs after every control is bound, so the lists, the status and the button states show the
    // model's state.
    binder.Pull();
}
