/*
 * Helpers the print-setting views use for their shared pieces: a titled group of radio buttons,
 * each bound as a check to its control id and labelled from the model, and the view's OK/Cancel
 * box with both texts replaced.
 */
#include "pageview/ui/PrintDialogLayout.h"

#include "platform/qt/QtText.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace PrintDialogLayout {

QGroupBox* AddRadioGroup(CModelDialogView& view, const char* title, std::initializer_list<int> ids)
{
    auto* group = new QGroupBox(ToQString(title), &view);
    auto* radios = new QVBoxLayout(group);
    for (int id : ids) {
        auto* radio = new QRadioButton(ToQString(view.Model().Controls().Get(id).label.c_str()), group);
        radio->setObjectName(QStringLiteral("control%1").arg(id));
        view.Binder().BindCheck(id, radio);
        radios->addWidget(radio);
    }
    return group;
}

QDialogButtonBox* AddOkCancel(CModelDialogView& view)
{
    QDialogButtonBox* buttons = view.CreateOkCancel();
    // The buttons keep their roles in the box; only their visible texts change.
    buttons->button(QDialogButtonBox::Ok)->setText(ToQString("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(ToQString("ｷｬﾝｾﾙ"));
    return buttons;
}

} // namespace PrintDialogLayout
