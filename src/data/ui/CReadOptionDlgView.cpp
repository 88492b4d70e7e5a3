/*
 * Builds the read-options dialog: two group boxes of two radio buttons each, bound as checks, and
 * OK. Texts, checks and enabled states come from the model through Pull. The depth group's enabled
 * state is then set by hand, because the binder does not handle group boxes.
 */
#include "data/ui/CReadOptionDlgView.h"

#include "platform/qt/ControlNames.h"

#include "platform/qt/QtText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CReadOptionDlgView::CReadOptionDlgView(CReadOptionDlg& dlg, QWidget* parent) : CModelDialogView(dlg, parent)
{
    // Button texts, checks and enabled states come from the model's controls (Pull below).
    auto group = [this](int id, const char* title, int firstRadio, int secondRadio) {
        auto* box = new QGroupBox(ToQString(title), this);
        // The names group is built with id 0, meaning it has no control id, so it gets no object
        // name.
        if (id != 0)
            box->setObjectName(ControlObjectName(id));
        auto* layout = new QVBoxLayout(box);
        for (int radioId : {firstRadio, secondRadio}) {
            auto* radio = new QRadioButton(box);
            radio->setObjectName(ControlObjectName(radioId));
            layout->addWidget(radio);
            // Radio buttons are bound as checks, so the model's check state decides which button
            // of each pair is on.
            Binder().BindCheck(radioId, radio);
        }
        return box;
    };
    QGroupBox* depth = group(IDC_GROUP_DEPTH, "深度", IDC_RADIO_RECORDED_DEPTH, IDC_RADIO_CORRECTED_DEPTH);
    QGroupBox* names = group(0, "項目名", IDC_RADIO_DISPLAY_NAME, IDC_RADIO_SHORT_NAME);

    auto* ok = new QPushButton(this);
    ok->setObjectName(ControlObjectName(IDOK));
    ok->setDefault(true);
    Binder().BindButton(IDOK, ok);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(depth);
    layout->addWidget(names);
    layout->addLayout(buttons);
    // SetFixedSize keeps the dialog at its layout's size, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Binder().Pull();
    // The binder does not know group boxes; the model sets this one in OnInitDialog.
    depth->setEnabled(dlg.Controls().IsEnabled(IDC_GROUP_DEPTH));
}
