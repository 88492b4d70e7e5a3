/*
 * Builds the two value-axis pages of the cumulative graphs as Qt widgets. Each constructor puts a
 * grid of labelled controls into a vertical layout owned by the view. The controls come from the
 * GraphPageLayout helpers, called with the page's control ids. Binder().Pull() runs only after
 * every control exists. The aperture page adds a group box for scaling with the graph size below
 * its grid, while the count page has only the grid.
 */
#include "depthgraphs/ui/CAcmAxisPageViews.h"

#include "DepthGraphResources.h"
#include "document/ui/GraphPageLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace GraphPageLayout;

CAcmWidthAxisPageView::CAcmWidthAxisPageView(CAcmWidthAxisPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    // Passing this makes the vertical layout the view's own layout, so the grids and group box
    // added to it are laid out inside the view.
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(Text(this, "軸範囲"), 0, 0);
    grid->addWidget(Edit(*this, this, IDC_ACM_WIDTH_AXIS_MIN), 0, 1);
    grid->addWidget(Text(this, "～"), 0, 2);
    grid->addWidget(Edit(*this, this, IDC_ACM_WIDTH_AXIS_MAX), 0, 3);
    grid->addWidget(Text(this, "(mm)"), 0, 4);
    grid->addWidget(Text(this, "ﾃﾞｰﾀ範囲"), 1, 0);
    // The data range starts at column 1 and spans four columns (1 through 4), so it lines up under
    // the min, "～", max and unit cells of row 0.
    grid->addWidget(Static(*this, this, IDC_ACM_WIDTH_AXIS_RANGE), 1, 1, 1, 4);
    grid->addWidget(Text(this, "主目盛りﾋﾟｯﾁ"), 2, 0);
    grid->addWidget(Edit(*this, this, IDC_ACM_WIDTH_AXIS_TICK), 2, 1);
    grid->addWidget(Text(this, "(mm)"), 2, 2);
    grid->addWidget(Text(this, "数値ﾋﾟｯﾁ"), 2, 3);
    // Row 2 holds two pitches side by side, which makes this grid six columns wide (0 .. 5).
    grid->addWidget(Edit(*this, this, IDC_ACM_WIDTH_AXIS_LABEL_PITCH), 2, 4);
    grid->addWidget(Text(this, "(mm)"), 2, 5);
    grid->addWidget(Text(this, "副目盛りﾋﾟｯﾁ"), 3, 0);
    grid->addWidget(Edit(*this, this, IDC_ACM_WIDTH_AXIS_SUB_TICK), 3, 1);
    grid->addWidget(Text(this, "(mm)"), 3, 2);
    layout->addLayout(grid);

    // Controls inside the box are parented to the box rather than the view, but they still take
    // *this as the view so they bind to this page's ids.
    auto* scaling = new QGroupBox(this);
    auto* rows = new QGridLayout(scaling);
    rows->addWidget(Check(*this, scaling, IDC_ACM_WIDTH_AXIS_SCALING), 0, 0);
    rows->addWidget(Edit(*this, scaling, IDC_ACM_WIDTH_AXIS_NUMERATOR, true), 0, 1);
    rows->addWidget(Text(scaling, "/"), 0, 2);
    rows->addWidget(Edit(*this, scaling, IDC_ACM_WIDTH_AXIS_DENOMINATOR, true), 0, 3);
    rows->addWidget(Text(scaling, "ｸﾞﾗﾌｻｲｽﾞ"), 1, 0);
    rows->addWidget(Static(*this, scaling, IDC_ACM_WIDTH_AXIS_SIZE), 1, 1, 1, 2);
    rows->addWidget(Button(*this, scaling, IDC_ACM_WIDTH_AXIS_RECALC), 1, 3);
    layout->addWidget(scaling);
    // The stretch takes up the spare height, so the controls stay packed at the top.
    layout->addStretch();
    // Pull comes last, once every bound control of this page has been created.
    Binder().Pull();
}

CAcmCountAxisPageView::CAcmCountAxisPageView(CAcmCountAxisPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(Text(this, "軸範囲"), 0, 0);
    // Every edit on the count page passes true. On the aperture page only the scaling numerator
    // and denominator do.
    grid->addWidget(Edit(*this, this, IDC_ACM_COUNT_AXIS_MIN, true), 0, 1);
    grid->addWidget(Text(this, "～"), 0, 2);
    grid->addWidget(Edit(*this, this, IDC_ACM_COUNT_AXIS_MAX, true), 0, 3);
    grid->addWidget(Text(this, "(本)"), 0, 4);
    grid->addWidget(Text(this, "ﾃﾞｰﾀ範囲"), 1, 0);
    grid->addWidget(Static(*this, this, IDC_ACM_COUNT_AXIS_RANGE), 1, 1, 1, 4);
    grid->addWidget(Text(this, "主目盛りﾋﾟｯﾁ"), 2, 0);
    grid->addWidget(Edit(*this, this, IDC_ACM_COUNT_AXIS_TICK, true), 2, 1);
    grid->addWidget(Text(this, "(本)"), 2, 2);
    grid->addWidget(Text(this, "数値ﾋﾟｯﾁ"), 2, 3);
    grid->addWidget(Edit(*this, this, IDC_ACM_COUNT_AXIS_LABEL_PITCH, true), 2, 4);
    grid->addWidget(Text(this, "(本)"), 2, 5);
    grid->addWidget(Text(this, "副目盛りﾋﾟｯﾁ"), 3, 0);
    grid->addWidget(Edit(*this, this, IDC_ACM_COUNT_AXIS_SUB_TICK, true), 3, 1);
    grid->addWidget(Text(this, "(本)"), 3, 2);
    layout->addLayout(grid);
    layout->addStretch();
    Binder().Pull();
}
