/*
 * Builds the graph basic settings page from top to bottom: the main axis check box, the north
 * notation radio group, and the three-way sub-axis type group. Last comes the sub-axis interval
 * edit in degrees, in a form of its own below the groups.
 */
#include "nets/ui/CSGraphPageView.h"

#include "NetsResources.h"
#include "nets/ui/NetPageLayout.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

CSGraphPageView::CSGraphPageView(CSGraphPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    NetPageLayout::AddCheck(*this, form, IDC_SGRAPH_MAIN_AXIS);
    layout->addLayout(form);
    layout->addWidget(NetPageLayout::AddRadioGroup(*this, "北表記", {IDC_SGRAPH_NORTH_TN, IDC_SGRAPH_NORTH_N}));
    auto* sub = NetPageLayout::AddRadioGroup(*this, "副軸のﾀｲﾌﾟ",
                                             {IDC_SGRAPH_SUB_NONE, IDC_SGRAPH_SUB_TICK, IDC_SGRAPH_SUB_RADIAL});
    layout->addWidget(sub);
    auto* interval = new QFormLayout;
    NetPageLayout::AddEdit(*this, interval, IDC_SGRAPH_SUB_INTERVAL, "副軸の間隔", "度");
    layout->addLayout(interval);
    layout->addStretch();
    Binder().Pull();
}
