/*
 * Builds the depth-axis property page from GraphPageLayout helpers, each of which names its widget
 * after the control id and binds it to the page model. Three areas stack vertically: the axis
 * group (range, unit, data range, three pitches), the scaling group (checkbox, numerator and
 * denominator, graph size, recalculate button) and a water-level row. Once every widget is bound,
 * Binder().Pull() loads the page's values into them.
 */
#include "document/ui/CDepthAxisPageView.h"

#include "DepthGraphResources.h"
#include "document/ui/GraphPageLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace GraphPageLayout;

CDepthAxisPageView::CDepthAxisPageView(CDepthAxisPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);

    auto* axis = new QGroupBox(this);
    auto* grid = new QGridLayout(axis);
    grid->addWidget(Text(axis, "軸範囲"), 0, 0);
    grid->addWidget(Edit(*this, axis, IDC_DEPTH_AXIS_MIN), 0, 1);
    grid->addWidget(Text(axis, "～"), 0, 2);
    grid->addWidget(Edit(*this, axis, IDC_DEPTH_AXIS_MAX), 0, 3);
    grid->addWidget(Static(*this, axis, IDC_DEPTH_AXIS_UNIT), 0, 4);
    grid->addWidget(Text(axis, "ﾃﾞｰﾀ範囲"), 1, 0);
    grid->addWidget(Static(*this, axis, IDC_DEPTH_AXIS_RANGE), 1, 1, 1, 4);
    grid->addWidget(Text(axis, "主目盛りﾋﾟｯﾁ"), 2, 0);
    grid->addWidget(Edit(*this, axis, IDC_DEPTH_AXIS_TICK), 2, 1);
    grid->addWidget(Text(axis, "数値ﾋﾟｯﾁ"), 2, 2);
    grid->addWidget(Edit(*this, axis, IDC_DEPTH_AXIS_LABEL_PITCH), 2, 3);
    grid->addWidget(Text(axis, "副目盛りﾋﾟｯﾁ"), 3, 0);
    grid->addWidget(Edit(*this, axis, IDC_DEPTH_AXIS_SUB_TICK), 3, 1);
    layout->addWidget(axis);

    auto* scaling = new QGroupBox(this);
    auto* rows = new QGridLayout(scaling);
    rows->addWidget(Check(*this, scaling, IDC_DEPTH_AXIS_SCALING), 0, 0);
    // The numerator and denominator edits accept only digits.
    rows->addWidget(Edit(*this, scaling, IDC_DEPTH_AXIS_NUMERATOR, true), 0, 1);
    rows->addWidget(Text(scaling, "/"), 0, 2);
    rows->addWidget(Edit(*this, scaling, IDC_DEPTH_AXIS_DENOMINATOR, true), 0, 3);
    rows->addWidget(Text(scaling, "ｸﾞﾗﾌｻｲｽﾞ"), 1, 0);
    rows->addWidget(Static(*this, scaling, IDC_DEPTH_AXIS_SIZE), 1, 1, 1, 2);
    rows->addWidget(Button(*this, scaling, IDC_DEPTH_AXIS_RECALC), 1, 3);
    layout->addWidget(scaling);

    // The water row sits directly on the page, not in a group box, and is added as a nested
    // layout.
    auto* water = new QHBoxLayout;
    water->addWidget(Check(*this, this, IDC_DEPTH_AXIS_WATER));
    water->addWidget(Text(this, "位置"));
    water->addWidget(Edit(*this, this, IDC_DEPTH_AXIS_WATER_DEPTH));
    layout->addLayout(water);
    layout->addStretch();
    // Placed after all the binds, so that every widget on the page is covered by this one pull.
    Binder().Pull();
}
