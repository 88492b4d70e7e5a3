/*
 * Builds the line dialog's window: the dialog's title, then a form with one CAttrComboBox per pen
 * attribute, each named, bound and labelled from the dialog's control state, then OK and Cancel,
 * and last a pull of the model values.
 */
#include "document/ui/CLineDlgView.h"

#include "DocumentResources.h"
#include "document/ui/CAttrComboBox.h"
#include "platform/qt/QtText.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QVBoxLayout>

CLineDlgView::CLineDlgView(CLineDlg& dlg, QWidget* parent) : CModelDialogView(dlg, parent)
{
    setWindowTitle(ToQString(dlg.GetWindowText().str()));
    auto* form = new QFormLayout;
    auto add = [&](int id, CAttrCombo& combo) {
        auto* box = new CAttrComboBox(combo, this);
        box->setObjectName(QStringLiteral("control%1").arg(id));
        Binder().Bind(id, box);
        const ControlState* c = dlg.Controls().Find(id);
        // A control with no state gets an empty label.
        form->addRow(ToQString(c ? c->label.str() : std::string()), box);
    };
    add(IDC_PEN_STYLE, dlg.StyleCombo());
    add(IDC_PEN_COLOR, dlg.ColorCombo());
    add(IDC_PEN_WIDTH, dlg.WidthCombo());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(CreateOkCancel());
    Binder().Pull();
}
