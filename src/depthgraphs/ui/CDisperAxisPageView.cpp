/*
 * Builds the dip-direction axis page as one grid in a vertical layout above a stretch. The grid
 * holds the range edits, the data range and the three pitch edits, each with a degree unit.
 * Binder().Pull() runs after all controls are made.
 */
#include "depthgraphs/ui/CDisperAxisPageView.h"

#include "DepthGraphResources.h"
#include "document/ui/GraphPageLayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace GraphPageLayout;

CDisperAxisPageView::CDisperAxisPageView(CDisperAxisPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(Text(this, "軸範囲"), 0, 0);
    // Every edit on this page passes true to Edit, as the count-axis page also does.
    grid->addWidget(Edit(*this, this, IDC_DISPER_AXIS_MIN, true), 0, 1);
    grid->addWidget(Text(this, "～"), 0, 2);
    grid->addWidget(Edit(*this, this, IDC_DISPER_AXIS_MAX, true), 0, 3);
    grid->addWidget(Text(this, "(°)"), 0, 4);
    grid->addWidget(Text(this, "ﾃﾞｰﾀ範囲"), 1, 0);
    // The data range starts at column 1 and spans four columns, lining up under min, "～", max and
    // unit.
    grid->addWidget(Static(*this, this, IDC_DISPER_AXIS_RANGE), 1, 1, 1, 4);
    grid->addWidget(Text(this, "主目盛りﾋﾟｯﾁ"), 2, 0);
    grid->addWidget(Edit(*this, this, IDC_DISPER_AXIS_TICK, true), 2, 1);
    grid->addWidget(Text(this, "(°)"), 2, 2);
    // The label pitch shares row 2 with the main pitch, which makes the grid six columns wide.
    grid->addWidget(Text(this, "数値ﾋﾟｯﾁ"), 2, 3);
    grid->addWidget(Edit(*this, this, IDC_DISPER_AXIS_LABEL_PITCH, true), 2, 4);
    grid->addWidget(Text(this, "(°)"), 2, 5);
    grid->addWidget(Text(this, "副目盛りﾋﾟｯﾁ"), 3, 0);
    grid->addWidget(Edit(*this, this, IDC_DISPER_AXIS_SUB_TICK, true), 3, 1);
    grid->addWidget(Text(this, "(°)"), 3, 2);
    layout->addLayout(grid);
    layout->addStretch();
    // Pull comes last, once every bound control exists.
    Binder().Pull();
}
