/*
 * Builds the graph pages of the cumulative graphs. The base view fills m_layout with an optional
 * right-aligned direction row, a grid and a bottom stretch. The grid has a row for the main curve,
 * one for the grout and one for the marks. The crack-count view then inserts its collection grid
 * into that same layout. The base constructor calls Binder().Pull() before the derived controls
 * exist, so the derived constructor pulls again at its end.
 */
#include "depthgraphs/ui/CAcmGraphPageView.h"

#include "DepthGraphResources.h"
#include "document/ui/CAttrComboBox.h"
#include "document/ui/GraphPageLayout.h"
#include "platform/qt/QtText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace GraphPageLayout;

CAcmGraphPageView::CAcmGraphPageView(CAcmGraphPage& page, QWidget* parent)
    : CModelPageView(page, parent), m_layout(new QVBoxLayout(this))
{
    // The rock-mass sheet's reduced pages have neither the direction nor the grout check.
    if (page.HasDirectionAndGrout()) {
        // The stretch added first pushes the caption and list to the right edge of the row.
        auto* direction = new QHBoxLayout;
        direction->addStretch();
        direction->addWidget(Text(this, "ｸﾞﾗﾌ方向"));
        direction->addWidget(DropList(*this, this, IDC_ACM_GRAPH_DIRECTION));
        m_layout->addLayout(direction);
    }

    auto* grid = new QGridLayout;
    const ControlState* curve = page.Controls().Find(IDC_ACM_GRAPH_MAIN_STYLE);
    // The main curve's caption is read from the page's control store; if there is no entry for the
    // id, the label is empty.
    grid->addWidget(new QLabel(ToQString(curve ? curve->label.str() : std::string()), this), 0, 0);
    grid->addWidget(AttrCombo(*this, this, IDC_ACM_GRAPH_MAIN_STYLE, page.MainStyleCombo()), 0, 1);
    grid->addWidget(AttrCombo(*this, this, IDC_ACM_GRAPH_MAIN_COLOR, page.MainColorCombo()), 0, 2);
    // Without the grout check, the row is headed by fixed text, so the grout style and colour
    // combos keep row 1 either way.
    if (page.HasDirectionAndGrout())
        grid->addWidget(Check(*this, this, IDC_ACM_GRAPH_GROUT), 1, 0);
    else
        grid->addWidget(Text(this, "ｸﾞﾗｳﾄﾃﾞｰﾀ"), 1, 0);
    grid->addWidget(AttrCombo(*this, this, IDC_ACM_GRAPH_GROUT_STYLE, page.GroutStyleCombo()), 1, 1);
    grid->addWidget(AttrCombo(*this, this, IDC_ACM_GRAPH_GROUT_COLOR, page.GroutColorCombo()), 1, 2);
    grid->addWidget(Check(*this, this, IDC_ACM_GRAPH_MARKS), 2, 0);
    auto* size = new QHBoxLayout;
    size->addWidget(Text(this, "ｻｲｽﾞ "));
    size->addWidget(Edit(*this, this, IDC_ACM_GRAPH_MARK_SIZE));
    size->addWidget(Text(this, "(mm)"));
    // A nested layout in cell (2, 1) keeps the size edit between its caption and unit, in the same
    // column as the style combos.
    grid->addLayout(size, 2, 1);
    grid->addWidget(AttrCombo(*this, this, IDC_ACM_GRAPH_MARK_COLOR, page.MarkColorCombo()), 2, 2);
    m_layout->addLayout(grid);
    m_layout->addStretch();
    Binder().Pull();
}

CAcmCountGraphPageView::CAcmCountGraphPageView(CAcmCountGraphPage& page, QWidget* parent)
    : CAcmGraphPageView(page, parent)
{
    // The base layout holds direction, curve grid, stretch, or just curve grid, stretch. Index 1
    // or 0 below therefore puts this grid right before the curve grid in both cases.
    auto* grid = new QGridLayout;
    grid->addWidget(Text(this, "収集間隔"), 0, 0);
    grid->addWidget(Edit(*this, this, IDC_ACM_GRAPH_INTERVAL), 0, 1);
    grid->addWidget(Text(this, "(m)"), 0, 2);
    grid->addWidget(Static(*this, this, IDC_ACM_GRAPH_START_LABEL), 1, 0);
    grid->addWidget(Edit(*this, this, IDC_ACM_GRAPH_START), 1, 1);
    grid->addWidget(Text(this, "(m)"), 1, 2);
    grid->addWidget(Static(*this, this, IDC_ACM_GRAPH_RANGE_LABEL), 2, 0);
    grid->addWidget(Static(*this, this, IDC_ACM_GRAPH_RANGE), 2, 1, 1, 2);
    // Above the curves, under the direction (where the page has one).
    m_layout->insertLayout(page.HasDirectionAndGrout() ? 1 : 0, grid);
    // This second Pull runs after the collection controls exist; the base constructor's Pull ran
    // before they did.
    Binder().Pull();
}
