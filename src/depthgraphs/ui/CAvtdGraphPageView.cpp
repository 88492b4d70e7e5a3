/*
 * Builds the AVTD diagram's graph page as a single grid of caption, control and unit. Its rows run
 * from the direction through the intervals, start depth, range, basis, method and circle size down
 * to the font button. Binder().Pull() runs once every control exists.
 */
#include "depthgraphs/ui/CAvtdGraphPageView.h"

#include "DepthGraphResources.h"
#include "document/ui/GraphPageLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace GraphPageLayout;

CAvtdGraphPageView::CAvtdGraphPageView(CAvtdGraphPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(Text(this, "ｸﾞﾗﾌ方向"), 0, 0);
    grid->addWidget(DropList(*this, this, IDC_AVTD_DIRECTION), 0, 1);
    grid->addWidget(Text(this, "方位間隔"), 1, 0);
    grid->addWidget(Edit(*this, this, IDC_AVTD_AZIMUTH, true), 1, 1);
    grid->addWidget(Text(this, "(°)"), 1, 2);
    // The interval and start captions are made with Static and the page's ids, unlike the fixed
    // Text captions in the other rows.
    grid->addWidget(Static(*this, this, IDC_AVTD_INTERVAL_LABEL), 2, 0);
    grid->addWidget(Edit(*this, this, IDC_AVTD_INTERVAL), 2, 1);
    grid->addWidget(Text(this, "(m)"), 2, 2);
    grid->addWidget(Static(*this, this, IDC_AVTD_START_LABEL), 3, 0);
    grid->addWidget(Edit(*this, this, IDC_AVTD_START), 3, 1);
    grid->addWidget(Text(this, "(m)"), 3, 2);
    grid->addWidget(Static(*this, this, IDC_AVTD_RANGE_LABEL), 4, 0);
    // The range spans columns 1 and 2, taking the unit column as well, since it has no unit of its
    // own.
    grid->addWidget(Static(*this, this, IDC_AVTD_RANGE), 4, 1, 1, 2);
    grid->addWidget(Text(this, "表示基準"), 5, 0);
    grid->addWidget(DropList(*this, this, IDC_AVTD_BASIS), 5, 1);
    grid->addWidget(Text(this, "表示方法"), 6, 0);
    grid->addWidget(DropList(*this, this, IDC_AVTD_METHOD), 6, 1);
    grid->addWidget(Text(this, "基準円ｻｲｽﾞ"), 7, 0);
    grid->addWidget(Edit(*this, this, IDC_AVTD_CIRCLE), 7, 1);
    grid->addWidget(Text(this, "(mm)"), 7, 2);
    // The font button spans columns 0 and 1 of the last row.
    grid->addWidget(Button(*this, this, IDC_AVTD_FONT), 8, 0, 1, 2);
    layout->addLayout(grid);
    layout->addStretch();
    Binder().Pull();
}
