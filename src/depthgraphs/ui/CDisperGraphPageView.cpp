/*
 * Builds the dispersion graph page as one grid above a stretch. The rows are the direction, one
 * colour combo per dip class, then the symbol size with its unit. Binder().Pull() runs after every
 * control is created.
 */
#include "depthgraphs/ui/CDisperGraphPageView.h"

#include "DepthGraphResources.h"
#include "document/ui/CAttrComboBox.h"
#include "document/ui/GraphPageLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace GraphPageLayout;

CDisperGraphPageView::CDisperGraphPageView(CDisperGraphPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(Text(this, "ｸﾞﾗﾌ方向"), 0, 0);
    grid->addWidget(DropList(*this, this, IDC_DISPER_DIRECTION), 0, 1);
    // labels[k] captions class k, whose combo uses ColorId(k) and ColorCombo(k). Class k goes to
    // row k + 1, below the direction in row 0.
    const char* labels[CDisperGraphPage::kClassCount] = {" 0 ～ 30 ｼﾝﾎﾞﾙｶﾗｰ", "30 ～ 60 ｼﾝﾎﾞﾙｶﾗｰ", "60 ～ 90 ｼﾝﾎﾞﾙｶﾗｰ"};
    for (int k = 0; k < CDisperGraphPage::kClassCount; ++k) {
        grid->addWidget(Text(this, labels[k]), k + 1, 0);
        grid->addWidget(AttrCombo(*this, this, CDisperGraphPage::ColorId(k), page.ColorCombo(k)), k + 1, 1);
    }
    // The size row is fixed at row 4, the row after the three labelled classes, which take rows 1
    // to 3.
    grid->addWidget(Text(this, "ｼﾝﾎﾞﾙｻｲｽﾞ "), 4, 0);
    grid->addWidget(Edit(*this, this, IDC_DISPER_SIZE), 4, 1);
    grid->addWidget(Text(this, "(mm)"), 4, 2);
    layout->addLayout(grid);
    layout->addStretch();
    Binder().Pull();
}
