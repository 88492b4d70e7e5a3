/*
 * Builds the apparent-dip diagram's graph and display pages. The graph page stacks a right-aligned
 * direction row and a grid of angle and section fields. Below them come two radio groups made by
 * RadioGroup and the second-section check. The display page fills a grid from a table of check and
 * font-button id pairs. Both end with Binder().Pull().
 */
#include "depthgraphs/ui/CApparentPageViews.h"

#include "DepthGraphResources.h"
#include "document/ui/GraphPageLayout.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <initializer_list>

using namespace GraphPageLayout;

namespace {

// A group box of radio buttons with the store's labels, named "control<id>".
QGroupBox* RadioGroup(CModelPageView& view, const char* title, std::initializer_list<int> ids)
{
    // The layout is owned by the group, so the radios sit inside its frame, top to bottom, in the
    // order of ids.
    auto* group = new QGroupBox(ToQString(title), &view);
    auto* layout = new QVBoxLayout(group);
    for (int id : ids) {
        const ControlState* state = view.Page().Controls().Find(id);
        // If the store has no entry for the id, the button gets an empty caption instead of
        // failing.
        auto* radio = new QRadioButton(ToQString(state ? state->label.c_str() : ""), group);
        // %1 takes the id in decimal, so each radio's object name carries its own id.
        radio->setObjectName(QStringLiteral("control%1").arg(id));
        // Each radio is bound under its own id, as a check control of its own.
        view.Binder().BindCheck(id, radio);
        layout->addWidget(radio);
    }
    return group;
}

} // namespace

CApparentGraphPageView::CApparentGraphPageView(CApparentGraphPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* direction = new QHBoxLayout;
    // The stretch before the caption pushes the direction caption and list to the right edge.
    direction->addStretch();
    direction->addWidget(Text(this, "ｸﾞﾗﾌ方向"));
    direction->addWidget(DropList(*this, this, IDC_APPARENT_DIRECTION));
    layout->addLayout(direction);

    auto* grid = new QGridLayout;
    grid->addWidget(Text(this, "方位(°)"), 0, 0);
    grid->addWidget(Edit(*this, this, IDC_APPARENT_AZIMUTH), 0, 1);
    grid->addWidget(Text(this, "傾斜(°)"), 1, 0);
    grid->addWidget(Edit(*this, this, IDC_APPARENT_INCLINATION), 1, 1);
    // The inclination range sits beside the inclination edit, in the column that holds "(mm)" in
    // the rows below.
    grid->addWidget(Static(*this, this, IDC_APPARENT_RANGE), 1, 2);
    grid->addWidget(Text(this, "断面間隔"), 2, 0);
    grid->addWidget(Edit(*this, this, IDC_APPARENT_SPACING), 2, 1);
    grid->addWidget(Text(this, "(mm)"), 2, 2);
    grid->addWidget(Text(this, "断面幅"), 3, 0);
    grid->addWidget(Edit(*this, this, IDC_APPARENT_WIDTH), 3, 1);
    grid->addWidget(Text(this, "(mm)"), 3, 2);
    layout->addLayout(grid);
    layout->addWidget(RadioGroup(*this, "孔傾斜値表記", {IDC_APPARENT_NOTATION_DOWN, IDC_APPARENT_NOTATION_ZERO}));
    layout->addWidget(Check(*this, this, IDC_APPARENT_SECOND));
    auto* kind = new QHBoxLayout;
    // An empty title still gives a framed box. The note beside it says the choice applies only
    // when the hole points vertically downward.
    kind->addWidget(RadioGroup(*this, "", {IDC_APPARENT_ORTHOGONAL, IDC_APPARENT_MIRROR}));
    kind->addWidget(Text(this, "( 鉛直下向きのみ有効 )"));
    layout->addLayout(kind);
    layout->addStretch();
    Binder().Pull();
}

CApparentDispPageView::CApparentDispPageView(CApparentDispPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // Each pair is a check id followed by its font-button id, listed in row order.
    const int rows[][2] = {
        {IDC_APPARENT_DISP_DEPTH_TITLE, IDC_APPARENT_DISP_TITLE_FONT},
        {IDC_APPARENT_DISP_SECTION_TITLE, IDC_APPARENT_DISP_SECTION_FONT},
        {IDC_APPARENT_DISP_MONITOR, IDC_APPARENT_DISP_MONITOR_FONT},
        {IDC_APPARENT_DISP_FILTER, IDC_APPARENT_DISP_FILTER_FONT},
        {IDC_APPARENT_DISP_LEGEND, IDC_APPARENT_DISP_LEGEND_FONT},
    };
    int row = 0;
    // Pair n goes to row n, with the check in column 0 and its button in column 1; for example,
    // the filter pair lands in row 3.
    for (const auto& pair : rows) {
        grid->addWidget(Check(*this, this, pair[0]), row, 0);
        grid->addWidget(Button(*this, this, pair[1]), row, 1);
        ++row;
    }
    layout->addLayout(grid);
    layout->addStretch();
    Binder().Pull();
}
