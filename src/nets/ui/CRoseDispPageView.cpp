/*
 * Lays out the rose display page as three lines. On each line a check box is pushed left and its
 * font button pushed right by a stretch. The ids come in pairs from rows, check box first and
 * button second.
 */
#include "nets/ui/CRoseDispPageView.h"

#include "NetsResources.h"
#include "nets/ui/NetPageLayout.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

CRoseDispPageView::CRoseDispPageView(CRoseDispPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    const int rows[][2] = {
        {IDC_ROSE_DISP_CAPTION, IDC_ROSE_DISP_CAPTION_FONT},
        {IDC_ROSE_DISP_INFO, IDC_ROSE_DISP_INFO_FONT},
        {IDC_ROSE_DISP_LEGEND, IDC_ROSE_DISP_LEGEND_FONT},
    };
    for (const auto& row : rows) {
        auto* line = new QHBoxLayout;
        NetPageLayout::AddCheck(*this, line, row[0]);
        line->addStretch();
        // A click on this font button goes to the page's OnCommand with row[1].
        NetPageLayout::AddButton(*this, line, row[1]);
        layout->addLayout(line);
    }
    layout->addStretch();
    Binder().Pull();
}
