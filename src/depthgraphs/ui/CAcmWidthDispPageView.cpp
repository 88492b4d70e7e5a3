/*
 * Builds the depth graphs' display page as one grid above a stretch, with check boxes in column 0
 * and font buttons in column 1. Binder().Pull() runs once all controls exist.
 */
#include "depthgraphs/ui/CAcmWidthDispPageView.h"

#include "DepthGraphResources.h"
#include "document/ui/GraphPageLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace GraphPageLayout;

CAcmWidthDispPageView::CAcmWidthDispPageView(CAcmWidthDispPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(Check(*this, this, IDC_DEPTH_DISP_DEPTH_AXIS), 0, 0);
    grid->addWidget(Check(*this, this, IDC_DEPTH_DISP_VALUE_AXIS), 1, 0);
    // The title font button shares row 0 with the depth-axis check. The value-axis check in row 1
    // has no button.
    grid->addWidget(Button(*this, this, IDC_DEPTH_DISP_TITLE_FONT), 0, 1);
    grid->addWidget(Check(*this, this, IDC_DEPTH_DISP_FILTER), 2, 0);
    grid->addWidget(Button(*this, this, IDC_DEPTH_DISP_FILTER_FONT), 2, 1);
    grid->addWidget(Check(*this, this, IDC_DEPTH_DISP_LEGEND), 3, 0);
    grid->addWidget(Button(*this, this, IDC_DEPTH_DISP_LEGEND_FONT), 3, 1);
    // The legend-title check box sits indented under the legend's.
    QCheckBox* title = Check(*this, this, IDC_DEPTH_DISP_LEGEND_TITLE);
    // The 20-pixel left margin is set on the check's contents. It stays in column 0 of row 4, with
    // no button beside it.
    title->setContentsMargins(20, 0, 0, 0);
    grid->addWidget(title, 4, 0);
    layout->addLayout(grid);
    layout->addStretch();
    Binder().Pull();
}
