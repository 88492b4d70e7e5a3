/*
 * Builds the count page view: the shown check box, then radio groups for the count method (by
 * count or percent) and the display method (symbol or number). It then pulls the page's values
 * into them.
 */
#include "nets/ui/CCountPageView.h"

#include "NetsResources.h"
#include "nets/ui/NetPageLayout.h"

#include <QGroupBox>
#include <QVBoxLayout>

CCountPageView::CCountPageView(CCountPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    NetPageLayout::AddCheck(*this, layout, IDC_COUNT_SHOWN);
    layout->addWidget(NetPageLayout::AddRadioGroup(*this, "ｶｳﾝﾄ方法", {IDC_COUNT_BY_COUNT, IDC_COUNT_PERCENT}));
    layout->addWidget(NetPageLayout::AddRadioGroup(*this, "表示方法", {IDC_COUNT_SYMBOL, IDC_COUNT_NUMBER}));
    layout->addStretch();
    Binder().Pull();
}
