/*
 * Builds the in-net settings page view as one form: four check boxes for the circles, pick mode,
 * labels and poles, then the in-net symbol size in millimetres. It then pulls the page's values
 * into these controls.
 */
#include "nets/ui/CGCircPageView.h"

#include "NetsResources.h"
#include "nets/ui/NetPageLayout.h"

#include <QFormLayout>
#include <QVBoxLayout>

CGCircPageView::CGCircPageView(CGCircPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    NetPageLayout::AddCheck(*this, form, IDC_GCIRC_CIRCLES);
    NetPageLayout::AddCheck(*this, form, IDC_GCIRC_PICK_MODE);
    NetPageLayout::AddCheck(*this, form, IDC_GCIRC_LABELS);
    NetPageLayout::AddCheck(*this, form, IDC_GCIRC_POLES);
    NetPageLayout::AddEdit(*this, form, IDC_GCIRC_SYMBOL_SIZE, "ﾈｯﾄ内ｼﾝﾎﾞﾙｻｲｽﾞ", "mm");
    layout->addLayout(form);
    layout->addStretch();
    Binder().Pull();
}
