/*
 * Builds the crack frequency and crack density graph pages. Both put the right-aligned direction
 * row from AddDirection at the top, but only when the page has a direction and grout. The
 * frequency page follows with a collection grid, then a table of pattern, colour and background
 * combos with one line per bar. The density page follows with a single grid for the open-crack
 * line and marker. Each constructor ends with Binder().Pull().
 */
#include "depthgraphs/ui/CCrkGraphPageViews.h"

#include "DepthGraphResources.h"
#include "document/ui/CAttrComboBox.h"
#include "document/ui/GraphPageLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace GraphPageLayout;

namespace {

// "ｸﾞﾗﾌ方向" and its list, right-aligned.
void AddDirection(CModelPageView& view, QVBoxLayout* layout, int id)
{
    // The stretch goes in before the caption and list, so both sit at the right edge; &view
    // parents them to the page view.
    auto* direction = new QHBoxLayout;
    direction->addStretch();
    direction->addWidget(Text(&view, "ｸﾞﾗﾌ方向"));
    direction->addWidget(DropList(view, &view, id));
    layout->addLayout(direction);
}

} // namespace

CCrkFreqGraphPageView::CCrkFreqGraphPageView(CCrkFreqGraphPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    // Reduced pages leave out the direction row entirely, so the collection grid comes first.
    if (page.HasDirectionAndGrout())
        AddDirection(*this, layout, IDC_CRK_FREQ_DIRECTION);

    auto* collection = new QGridLayout;
    collection->addWidget(Static(*this, this, IDC_CRK_FREQ_START_LABEL), 0, 0);
    collection->addWidget(Edit(*this, this, IDC_CRK_FREQ_START), 0, 1);
    collection->addWidget(Text(this, "収集間隔"), 1, 0);
    collection->addWidget(Edit(*this, this, IDC_CRK_FREQ_INTERVAL), 1, 1);
    collection->addWidget(Static(*this, this, IDC_CRK_FREQ_RANGE_LABEL), 2, 0);
    collection->addWidget(Static(*this, this, IDC_CRK_FREQ_RANGE), 2, 1, 1, 2);
    layout->addLayout(collection);

    auto* rows = new QGridLayout;
    rows->addWidget(Text(this, "ﾊﾟﾀｰﾝ"), 0, 1);
    rows->addWidget(Text(this, "色"), 0, 2);
    rows->addWidget(Text(this, "背景色"), 0, 3);
    // Row 0 holds the column headings, so bar row r goes to grid row r + 1.
    for (int row = 0; row < CCrkFreqGraphPage::kRowCount; ++row) {
        QWidget* head = nullptr;
        // Rows kRowTotal and kRowOpen get fixed headings. Any other row is headed by the grout
        // check, or by plain text on pages without one.
        if (row == CCrkFreqGraphPage::kRowTotal)
            head = Text(this, "全割れ目頻度");
        else if (row == CCrkFreqGraphPage::kRowOpen)
            head = Text(this, "開口割れ目頻度");
        else if (page.HasDirectionAndGrout())
            head = Check(*this, this, IDC_CRK_FREQ_GROUT);
        else
            head = Text(this, "ｸﾞﾗｳﾄﾃﾞｰﾀ");
        rows->addWidget(head, row + 1, 0);
        // The static id helpers and the page's combo accessors both take the row number, which
        // keeps each combo tied to its own bar.
        rows->addWidget(AttrCombo(*this, this, CCrkFreqGraphPage::PatternId(row), page.PatternCombo(row)), row + 1, 1);
        rows->addWidget(AttrCombo(*this, this, CCrkFreqGraphPage::ColorId(row), page.ColorCombo(row)), row + 1, 2);
        rows->addWidget(AttrCombo(*this, this, CCrkFreqGraphPage::BackId(row), page.BackCombo(row)), row + 1, 3);
    }
    layout->addLayout(rows);

    auto* font = new QHBoxLayout;
    font->addWidget(Button(*this, this, IDC_CRK_FREQ_FONT));
    // The stretch after the button keeps it at its natural width on the left.
    font->addStretch();
    layout->addLayout(font);
    layout->addStretch();
    Binder().Pull();
}

CCrkDensityGraphPageView::CCrkDensityGraphPageView(CCrkDensityGraphPage& page, QWidget* parent)
    : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    if (page.HasDirectionAndGrout())
        AddDirection(*this, layout, IDC_CRK_DENS_DIRECTION);

    auto* grid = new QGridLayout;
    grid->addWidget(Text(this, "開口割れ目線"), 0, 0);
    grid->addWidget(AttrCombo(*this, this, IDC_CRK_DENS_STYLE, page.StyleCombo()), 0, 1);
    grid->addWidget(AttrCombo(*this, this, IDC_CRK_DENS_COLOR, page.ColorCombo()), 0, 2);
    grid->addWidget(Text(this, "開口割れ目ｼﾝﾎﾞﾙ色"), 1, 0);
    // The marker colour goes in column 2, under the line colour; column 1 stays empty because the
    // marker has no style combo.
    grid->addWidget(AttrCombo(*this, this, IDC_CRK_DENS_MARK_COLOR, page.MarkColorCombo()), 1, 2);
    // The font button spans columns 0 and 1 of row 2.
    grid->addWidget(Button(*this, this, IDC_CRK_DENS_FONT), 2, 0, 1, 2);
    // Unlike the frequency page, nothing replaces the grout check here when the page lacks it, so
    // row 3 is simply absent.
    if (page.HasDirectionAndGrout())
        grid->addWidget(Check(*this, this, IDC_CRK_DENS_GROUT), 3, 0);
    layout->addLayout(grid);
    layout->addStretch();
    Binder().Pull();
}
