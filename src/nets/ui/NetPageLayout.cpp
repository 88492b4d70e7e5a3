/*
 * Builds single bound widgets for the net pages. Each helper creates a widget for one control id,
 * names it "control<id>", binds it through the view's Binder() and adds it to the caller's layout.
 * The bind call matches the widget's kind: BindCheck for check boxes and radios, BindButton for
 * push buttons, Bind for edits and labels. Check boxes, radios and buttons take their captions
 * from the page's control store; edits and group boxes take captions passed in.
 */
#include "nets/ui/NetPageLayout.h"

#include "platform/qt/QtText.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace NetPageLayout {

namespace {

// An id the store does not know gives an empty caption rather than a failure.
QString LabelOf(const CModelPageView& view, int id)
{
    const ControlState* c = view.Page().Controls().Find(id);
    return ToQString(c ? c->label.str() : std::string());
}

// Returns the widget it was given, so creating, naming and using it fit in one expression.
template <class T>
T* Named(T* widget, int id)
{
    widget->setObjectName(QStringLiteral("control%1").arg(id));
    return widget;
}

// Shared by both AddCheck overloads, which differ only in how the box joins its layout.
QCheckBox* MakeCheck(CModelPageView& view, int id)
{
    auto* check = Named(new QCheckBox(LabelOf(view, id), &view), id);
    view.Binder().BindCheck(id, check);
    return check;
}

} // namespace

void AddCheck(CModelPageView& view, QBoxLayout* layout, int id)
{
    layout->addWidget(MakeCheck(view, id));
}

void AddCheck(CModelPageView& view, QFormLayout* form, int id)
{
    // addRow with a single widget makes the check box span the whole form row, caption column
    // included.
    form->addRow(MakeCheck(view, id));
}

void AddEdit(CModelPageView& view, QFormLayout* form, int id, const char* label, const char* unit)
{
    auto* edit = Named(new QLineEdit(&view), id);
    view.Binder().Bind(id, edit);
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    // With a null unit the edit fills the row alone.
    if (unit)
        row->addWidget(new QLabel(ToQString(unit), &view));
    form->addRow(ToQString(label), row);
}

QGroupBox* AddRadioGroup(CModelPageView& view, const char* title, std::initializer_list<int> ids)
{
    auto* group = new QGroupBox(ToQString(title), &view);
    auto* layout = new QVBoxLayout(group);
    for (int id : ids) {
        // Radios are parented to the group, whose layout stacks them in the order the ids are
        // given.
        auto* radio = Named(new QRadioButton(LabelOf(view, id), group), id);
        view.Binder().BindCheck(id, radio);
        layout->addWidget(radio);
    }
    return group;
}

void AddButton(CModelPageView& view, QBoxLayout* layout, int id)
{
    auto* button = Named(new QPushButton(LabelOf(view, id), &view), id);
    view.Binder().BindButton(id, button);
    layout->addWidget(button);
}

void AddLabel(CModelPageView& view, QBoxLayout* layout, int id)
{
    auto* label = Named(new QLabel(&view), id);
    view.Binder().Bind(id, label);
    layout->addWidget(label);
}

} // namespace NetPageLayout
