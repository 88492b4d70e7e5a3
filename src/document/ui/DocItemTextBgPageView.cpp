/*
 * Builds the text item's background page: two group boxes, frame line and fill, each a form of
 * three attribute combos. Each combo is bound to the page model by control id and labelled from
 * the page's control state; the page then pulls the model values.
 */
#include "document/ui/DocItemTextBgPageView.h"

#include "DocumentResources.h"
#include "document/ui/CAttrComboBox.h"
#include "platform/qt/QtText.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

DocItemTextBgPageView::DocItemTextBgPageView(DocItemTextBgPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    // group is the widget parent and form is the layout the row goes into.
    auto add = [&](QWidget* group, QFormLayout* form, int id, CAttrCombo& combo) {
        auto* box = new CAttrComboBox(combo, group);
        box->setObjectName(QStringLiteral("control%1").arg(id));
        Binder().Bind(id, box);
        const ControlState* c = page.Controls().Find(id);
        auto* label = new QLabel(ToQString(c ? c->label.str() : std::string()), group);
        form->addRow(label, box);
        // A control that the page marks as not visible is still created and bound, but it and its
        // label are hidden.
        if (c && !c->visible) {
            label->hide();
            box->hide();
        }
    };

    auto* frame = new QGroupBox(ToQString("枠線(&L)"), this);
    auto* frameForm = new QFormLayout(frame);
    add(frame, frameForm, IDC_PEN_STYLE, page.PenStyleCombo());
    add(frame, frameForm, IDC_PEN_COLOR, page.PenColorCombo());
    add(frame, frameForm, IDC_PEN_WIDTH, page.PenWidthCombo());

    auto* fill = new QGroupBox(ToQString("塗り潰し(&P)"), this);
    auto* fillForm = new QFormLayout(fill);
    add(fill, fillForm, IDC_FILL_PATTERN, page.PatternCombo());
    add(fill, fillForm, IDC_FILL_COLOR, page.FillColorCombo());
    add(fill, fillForm, IDC_FILL_BKCOLOR, page.FillBkColorCombo());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(fill);
    layout->addStretch();
    Binder().Pull();
}
