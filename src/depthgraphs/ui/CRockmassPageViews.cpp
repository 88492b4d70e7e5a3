/*
 * Builds the widgets of the rock-mass chart's graph page and display page and lays them out in a
 * column. Each control comes from a shared layout helper given the page and a control id. Each
 * constructor calls the binder's Pull only after every control has been made.
 */
#include "depthgraphs/ui/CRockmassPageViews.h"

#include "DepthGraphResources.h"
#include "document/ui/GraphPageLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace GraphPageLayout;

CRockmassGraphPageView::CRockmassGraphPageView(CRockmassGraphPage& page, QWidget* parent)
    : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* direction = new QHBoxLayout;
    direction->addWidget(Text(this, "ｸﾞﾗﾌ方向"));
    direction->addWidget(DropList(*this, this, IDC_ROCKMASS_DIRECTION));
    direction->addStretch();
    layout->addLayout(direction);
    layout->addWidget(Check(*this, this, IDC_ROCKMASS_GROUT));

    // Two rows of two: density and frequency on top, aperture and count below.
    auto* grid = new QGridLayout;
    grid->addWidget(Check(*this, this, IDC_ROCKMASS_DENSITY), 0, 0);
    grid->addWidget(Check(*this, this, IDC_ROCKMASS_FREQ), 0, 1);
    grid->addWidget(Check(*this, this, IDC_ROCKMASS_APERTURE), 1, 0);
    grid->addWidget(Check(*this, this, IDC_ROCKMASS_COUNT), 1, 1);
    layout->addLayout(grid);
    layout->addStretch();
    Binder().Pull();
}

CRockmassDispPageView::CRockmassDispPageView(CRockmassDispPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    // Each row pairs a check box in column 0 with its font button in column 1. The legend title's
    // row 3 has no button.
    auto* grid = new QGridLayout;
    grid->addWidget(Check(*this, this, IDC_DEPTH_DISP_DEPTH_AXIS), 0, 0);
    grid->addWidget(Button(*this, this, IDC_DEPTH_DISP_TITLE_FONT), 0, 1);
    grid->addWidget(Check(*this, this, IDC_DEPTH_DISP_FILTER), 1, 0);
    grid->addWidget(Button(*this, this, IDC_DEPTH_DISP_FILTER_FONT), 1, 1);
    grid->addWidget(Check(*this, this, IDC_DEPTH_DISP_LEGEND), 2, 0);
    grid->addWidget(Button(*this, this, IDC_DEPTH_DISP_LEGEND_FONT), 2, 1);
    // The legend-title check box sits indented under the legend's.
    QCheckBox* title = Check(*this, this, IDC_DEPTH_DISP_LEGEND_TITLE);
    // The 20-pixel left margin shifts only this box, so it reads as part of the legend row above
    // it.
    title->setContentsMargins(20, 0, 0, 0);
    grid->addWidget(title, 3, 0);
    layout->addLayout(grid);
    layout->addStretch();
    // This comes last so that the binder finds every control made above.
    Binder().Pull();
}
