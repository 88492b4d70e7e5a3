/*
 * Builds the reference direction page view as one form: the shown check box, the reference
 * direction in degrees and the protrusion length in millimetres. It then pulls the page's values
 * into these controls.
 */
#include "nets/ui/CDlinePageView.h"

#include "NetsResources.h"
#include "nets/ui/NetPageLayout.h"

#include <QFormLayout>
#include <QVBoxLayout>

CDlinePageView::CDlinePageView(CDlinePage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    NetPageLayout::AddCheck(*this, form, IDC_DLINE_SHOWN);
    NetPageLayout::AddEdit(*this, form, IDC_DLINE_DIRECTION, "評価基準方向", "度");
    NetPageLayout::AddEdit(*this, form, IDC_DLINE_PROTRUSION, "突出長", "(mm)");
    layout->addLayout(form);
    layout->addStretch();
    Binder().Pull();
}
