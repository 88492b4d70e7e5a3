/*
 * Builds the save-as dialog's Qt widgets, binds the template list and the file name edit to their
 * model control ids, stacks the list above the name row and the OK/Cancel buttons, then fills the
 * widgets from the model.
 */
#include "data/ui/CTemplateSaveAsDlgView.h"

#include "platform/qt/QtText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

CTemplateSaveAsDlgView::CTemplateSaveAsDlgView(CTemplateSaveAsDlg& dlg, QWidget* parent) : CModelDialogView(dlg, parent)
{
    auto* list = new QListWidget(this);
    list->setObjectName(QStringLiteral("control%1").arg(IDC_TEMPLATE_SAVE_AS_LIST));
    Binder().Bind(IDC_TEMPLATE_SAVE_AS_LIST, list);
    auto* name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("control%1").arg(IDC_TEMPLATE_SAVE_AS_NAME));
    Binder().Bind(IDC_TEMPLATE_SAVE_AS_NAME, name);

    auto* form = new QFormLayout;
    form->addRow(ToQString("ﾌｧｲﾙ名"), name);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list, 1);
    layout->addLayout(form);
    layout->addWidget(CreateOkCancel());
    resize(320, 280);

    // Pull runs only after both widgets are bound, so each of them receives the model's current
    // value; a widget bound later would stay empty.
    Binder().Pull();
}
