/*
 * Builds the rose page. A form holds two check boxes and two edits with units. A colour group
 * below holds the fill colour combo and three rows of dip label and dip colour combo. Each combo
 * wraps a CAttrCombo taken from the page, and each dip label is bound, so its text comes from the
 * page's store.
 */
#include "nets/ui/CRosePageView.h"

#include "NetsResources.h"
#include "document/ui/CAttrComboBox.h"
#include "nets/ui/NetPageLayout.h"
#include "platform/qt/QtText.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

CRosePageView::CRosePageView(CRosePage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    NetPageLayout::AddCheck(*this, form, IDC_ROSE_FILLED);
    NetPageLayout::AddCheck(*this, form, IDC_ROSE_DIP_CLASSES);
    NetPageLayout::AddEdit(*this, form, IDC_ROSE_ANGLE, "ｸﾞﾙｰﾋﾟﾝｸﾞ角度", "度");
    NetPageLayout::AddEdit(*this, form, IDC_ROSE_SCALE, "表示ｽｹｰﾙ", "％");
    layout->addLayout(form);

    auto* colors = new QGroupBox(this);
    auto* colorForm = new QFormLayout(colors);
    // Makes the combo for one colour row and puts it after the given label: the fill row passes a
    // fixed caption, each dip row a bound label.
    auto addCombo = [&](QWidget* label, int id, CAttrCombo& combo) {
        auto* box = new CAttrComboBox(combo, colors);
        box->setObjectName(QStringLiteral("control%1").arg(id));
        Binder().Bind(id, box);
        colorForm->addRow(label, box);
    };
    addCombo(new QLabel(ToQString("塗り潰しｶﾗｰ"), colors), IDC_ROSE_FILL_COLOR, page.FillColorCombo());
    const int labels[3] = {IDC_ROSE_DIP_LABEL1, IDC_ROSE_DIP_LABEL2, IDC_ROSE_DIP_LABEL3};
    const int combos[3] = {IDC_ROSE_DIP_COLOR1, IDC_ROSE_DIP_COLOR2, IDC_ROSE_DIP_COLOR3};
    // labels, combos and DipColorCombo(i) are indexed together, so row i pairs the i-th dip label
    // id, colour id and combo model.
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(colors);
        label->setObjectName(QStringLiteral("control%1").arg(labels[i]));
        Binder().Bind(labels[i], label);
        addCombo(label, combos[i], page.DipColorCombo(i));
    }
    layout->addWidget(colors);
    layout->addStretch();
    Binder().Pull();
}
