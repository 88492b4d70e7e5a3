/*
 * Lays out the count diagram's display page as five rows, each with a check box on the left and
 * its font button pushed to the right by a stretch. It then pulls the page's values into the bound
 * controls.
 */
#include "nets/ui/CCntDispPageView.h"

#include "NetsResources.h"
#include "nets/ui/NetPageLayout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

CCntDispPageView::CCntDispPageView(CCntDispPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    // Each pair is a sub-item's check box id and its font button id; the order here is the order
    // of the rows on the page.
    const int rows[][2] = {
        {IDC_CNT_DISP_CAPTION, IDC_CNT_DISP_CAPTION_FONT},
        {IDC_CNT_DISP_INFO, IDC_CNT_DISP_INFO_FONT},
        {IDC_CNT_DISP_COUNT_LEGEND, IDC_CNT_DISP_COUNT_LEGEND_FONT},
        {IDC_CNT_DISP_CONTOUR_LEGEND, IDC_CNT_DISP_CONTOUR_LEGEND_FONT},
        {IDC_CNT_DISP_RESULT, IDC_CNT_DISP_RESULT_FONT},
    };
    for (const auto& row : rows) {
        auto* line = new QHBoxLayout;
        NetPageLayout::AddCheck(*this, line, row[0]);
        line->addStretch();
        NetPageLayout::AddButton(*this, line, row[1]);
        layout->addLayout(line);
    }
    layout->addStretch();
    Binder().Pull();
}
