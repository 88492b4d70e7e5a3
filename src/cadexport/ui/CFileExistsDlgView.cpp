/*
 * Builds the file-exists prompt: a label bound to the file name, one bound radio per answer inside
 * a group, and a default OK button that accepts. There is no cancel button, and the binder is
 * pulled once everything is bound.
 */
#include "cadexport/ui/CFileExistsDlgView.h"

#include "platform/qt/QtText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CFileExistsDlgView::CFileExistsDlgView(CFileExistsDlg& dlg, QWidget* parent) : CModelDialogView(dlg, parent)
{
    setWindowTitle(ToQString(dlg.GetWindowText().c_str()));
    CControlBinder& binder = Binder();
    auto name = [](int id) { return QStringLiteral("control%1").arg(id); };

    auto* file = new QLabel(this);
    file->setObjectName(name(IDC_FILE_EXISTS_NAME));
    // Plain text makes a file name that looks like markup show as written.
    file->setTextFormat(Qt::PlainText);
    binder.Bind(IDC_FILE_EXISTS_NAME, file);

    auto* group = new QGroupBox(ToQString("処理選択"), this);
    auto* radios = new QVBoxLayout(group);
    // The order of this list is the order of the radios from top to bottom.
    for (int id : {IDC_FILE_EXISTS_OVERWRITE, IDC_FILE_EXISTS_RENAME, IDC_FILE_EXISTS_SKIP, IDC_FILE_EXISTS_ABORT}) {
        auto* radio = new QRadioButton(ToQString(dlg.Controls().Get(id).label.c_str()), group);
        radio->setObjectName(name(id));
        binder.BindCheck(id, radio);
        radios->addWidget(radio);
    }

    auto* ok = new QPushButton(ToQString("OK"), this);
    ok->setObjectName(name(IDOK));
    // As the default button, OK is what Enter presses.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CModelDialogView::accept);
    auto* okRow = new QHBoxLayout;
    okRow->addStretch(1);
    okRow->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(file);
    layout->addWidget(new QLabel(ToQString("このﾌｧｲﾙは既に存在します。"), this));
    layout->addWidget(group);
    layout->addLayout(okRow);

    binder.Pull();
}
