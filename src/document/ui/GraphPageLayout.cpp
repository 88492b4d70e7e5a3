/*
 * Small factories for property-page widgets. Each creates a widget under the given parent, names
 * it "control" plus the control id, and binds it to the view's binder with the binding kind that
 * fits the widget, so a page can be built in a few lines. Labels come from the page's control
 * state and are empty when the id has none.
 */
#include "document/ui/GraphPageLayout.h"

#include "document/ui/CAttrComboBox.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace GraphPageLayout {

namespace {

template <class T>
T* Named(T* widget, int id)
{
    // An id of 1001 gives the object name "control1001".
    widget->setObjectName(QStringLiteral("control%1").arg(id));
    return widget;
}

QString LabelOf(const CModelPageView& view, int id)
{
    const ControlState* c = view.Page().Controls().Find(id);
    return ToQString(c ? c->label.str() : std::string());
}

} // namespace

QCheckBox* Check(CModelPageView& view, QWidget* parent, int id)
{
    auto* check = Named(new QCheckBox(LabelOf(view, id), parent), id);
    view.Binder().BindCheck(id, check);
    return check;
}

QLineEdit* Edit(CModelPageView& view, QWidget* parent, int id, bool digitsOnly)
{
    auto* edit = Named(new QLineEdit(parent), id);
    if (digitsOnly)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    view.Binder().Bind(id, edit);
    return edit;
}

QLabel* Static(CModelPageView& view, QWidget* parent, int id)
{
    auto* label = Named(new QLabel(LabelOf(view, id), parent), id);
    view.Binder().Bind(id, label);
    return label;
}

QPushButton* Button(CModelPageView& view, QWidget* parent, int id)
{
    auto* button = Named(new QPushButton(LabelOf(view, id), parent), id);
    view.Binder().BindButton(id, button);
    return button;
}

QComboBox* DropList(CModelPageView& view, QWidget* parent, int id)
{
    auto* combo = Named(new QComboBox(parent), id);
    view.Binder().Bind(id, combo);
    return combo;
}

CAttrComboBox* AttrCombo(CModelPageView& view, QWidget* parent, int id, CAttrCombo& combo)
{
    auto* box = Named(new CAttrComboBox(combo, parent), id);
    view.Binder().Bind(id, box);
    return box;
}

// A plain label for fixed captions, neither named nor bound.
QLabel* Text(QWidget* parent, const char* text)
{
    return new QLabel(ToQString(text), parent);
}

} // namespace GraphPageLayout
