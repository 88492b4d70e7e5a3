/*
 * Builds the export dialog's widgets and binds each one to its control id in the model through the
 * binder. Labels, titles and the SXF group's visibility come from the model's control table. Every
 * bound widget gets the object name "control" followed by its decimal id. The binder is pulled
 * only after all widgets are bound, and the layout is fixed to its size hint, so hiding the SXF
 * group shrinks the dialog.
 */
#include "cadexport/ui/CCadExportDlgView.h"

#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

CCadExportDlgView::CCadExportDlgView(CCadExportDlg& dlg, QWidget* parent) : CModelDialogView(dlg, parent)
{
    setWindowTitle(ToQString(dlg.GetWindowText().c_str()));
    CControlBinder& binder = Binder();
    auto name = [](int id) { return QStringLiteral("control%1").arg(id); };
    auto label = [&](int id) { return ToQString(dlg.Controls().Get(id).label.c_str()); };
    // Every edit goes through this helper: created under the given owner (the dialog or a group
    // box), named by its id and bound as a text control.
    auto edit = [&](int id, QWidget* owner) {
        auto* e = new QLineEdit(owner);
        e->setObjectName(name(id));
        binder.Bind(id, e);
        return e;
    };

    // Base file name and browse button
    auto* fileName = edit(IDC_CAD_FILE_NAME, this);
    fileName->setMinimumWidth(320);
    auto* fileLabel = new QLabel(label(IDC_CAD_FILE_NAME), this);
    // The buddy lets the label's mnemonic move focus to the file name edit.
    fileLabel->setBuddy(fileName);
    auto* browse = new QToolButton(this);
    browse->setObjectName(name(IDC_CAD_FILE_REF));
    browse->setText(label(IDC_CAD_FILE_REF));
    binder.BindButton(IDC_CAD_FILE_REF, browse);
    auto* fileRow = new QHBoxLayout;
    // Stretch factor 1 gives all spare width to the edit; the browse button keeps its own size.
    fileRow->addWidget(fileName, 1);
    fileRow->addWidget(browse);

    auto* frame = new QCheckBox(label(IDC_CAD_PAPER_FRAME), this);
    frame->setObjectName(name(IDC_CAD_PAPER_FRAME));
    binder.BindCheck(IDC_CAD_PAPER_FRAME, frame);

    // "作成範囲"
    auto* range = new QGroupBox(ToQString("作成範囲"), this);
    // Five columns: the all, current and graph radios span the whole row, while row 2 holds the
    // pages radio, then from edit, from label, to edit, to label.
    auto* rangeGrid = new QGridLayout(range);
    // The radios share the range group as parent, and Qt makes radio buttons with one parent
    // mutually exclusive by default.
    auto radio = [&](int id) {
        auto* r = new QRadioButton(label(id), range);
        r->setObjectName(name(id));
        binder.BindCheck(id, r);
        return r;
    };
    rangeGrid->addWidget(radio(IDC_CAD_RANGE_ALL), 0, 0, 1, 5);
    rangeGrid->addWidget(radio(IDC_CAD_RANGE_CURRENT), 1, 0, 1, 5);
    rangeGrid->addWidget(radio(IDC_CAD_RANGE_PAGES), 2, 0);
    auto* from = edit(IDC_CAD_PAGE_FROM, range);
    auto* to = edit(IDC_CAD_PAGE_TO, range);
    from->setMaximumWidth(60);
    to->setMaximumWidth(60);
    auto* fromLabel = new QLabel(label(IDC_CAD_PAGE_FROM), range);
    fromLabel->setBuddy(from);
    auto* toLabel = new QLabel(label(IDC_CAD_PAGE_TO), range);
    toLabel->setBuddy(to);
    rangeGrid->addWidget(from, 2, 1);
    rangeGrid->addWidget(fromLabel, 2, 2);
    rangeGrid->addWidget(to, 2, 3);
    rangeGrid->addWidget(toLabel, 2, 4);
    rangeGrid->addWidget(radio(IDC_CAD_RANGE_GRAPH), 3, 0, 1, 5);

    // "SXFｵﾌﾟｼｮﾝ"
    auto* sxf = new QGroupBox(label(IDC_CAD_SXF_GROUP), this);
    sxf->setObjectName(name(IDC_CAD_SXF_GROUP));
    auto* sxfGrid = new QGridLayout(sxf);
    auto* author = edit(IDC_CAD_AUTHOR, sxf);
    auto* organization = edit(IDC_CAD_ORGANIZATION, sxf);
    // Caps typing at kMaxSxfText QString characters, counted by Qt, not in bytes.
    author->setMaxLength(CCadExportDlg::kMaxSxfText);
    organization->setMaxLength(CCadExportDlg::kMaxSxfText);
    sxfGrid->addWidget(new QLabel(label(IDC_CAD_AUTHOR), sxf), 0, 0);
    sxfGrid->addWidget(author, 0, 1);
    sxfGrid->addWidget(new QLabel(label(IDC_CAD_ORGANIZATION), sxf), 1, 0);
    sxfGrid->addWidget(organization, 1, 1);

    auto* buttons = CreateOkCancel();
    buttons->button(QDialogButtonBox::Ok)->setText(ToQString("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(ToQString("ｷｬﾝｾﾙ"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel);
    layout->addLayout(fileRow);
    layout->addWidget(frame);
    layout->addWidget(range);
    layout->addWidget(sxf);
    layout->addWidget(buttons);

    // Runs after every Bind call above, so each widget starts from the model's values.
    binder.Pull();
    // The DXF dialog is shorter: the SXF group is left out of it.
    sxf->setVisible(dlg.Controls().IsVisible(IDC_CAD_SXF_GROUP) != FALSE);
    // With a fixed size the window follows the layout's size hint, which drops the hidden SXF
    // group's height and stops the user from resizing.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
