/*
 * Builds the gauge page's widgets from the page's control store. First comes a style combo box
 * bound to IDC_GAUGE_STYLE. Then comes one group box per gauge, holding its shown check box and
 * its interval and ladder edits. Every widget is named "control<id>" and bound through Binder(),
 * and Binder().Pull() runs only after all of them are bound.
 */
#include "nets/ui/CGaugePageView.h"

#include "NetsResources.h"
#include "nets/ui/NetPageLayout.h"
#include "platform/qt/QtText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

CGaugePageView::CGaugePageView(CGaugePage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    auto* style = new QComboBox(this);
    style->setObjectName(QStringLiteral("control%1").arg(IDC_GAUGE_STYLE));
    Binder().Bind(IDC_GAUGE_STYLE, style);
    top->addRow(ToQString("ｹﾞｰｼﾞｽﾀｲﾙ"), style);
    layout->addLayout(top);

    // Builds one gauge group from three control ids; the main and sub gauges differ only in title
    // and ids. It captures layout and this by reference, so it is used only inside the
    // constructor.
    auto gaugeGroup = [&](const char* title, int shown, int interval, int ladder) {
        auto* group = new QGroupBox(ToQString(title), this);
        auto* form = new QFormLayout(group);
        NetPageLayout::AddCheck(*this, form, shown);
        NetPageLayout::AddEdit(*this, form, interval, "ｹﾞｰｼﾞ間隔(度)");
        NetPageLayout::AddEdit(*this, form, ladder, "ﾗﾀﾞｰ長(mm)");
        layout->addWidget(group);
    };
    gaugeGroup("主ｹﾞｰｼﾞ", IDC_GAUGE_MAIN_SHOWN, IDC_GAUGE_MAIN_INTERVAL, IDC_GAUGE_MAIN_LADDER);
    gaugeGroup("副ｹﾞｰｼﾞ", IDC_GAUGE_SUB_SHOWN, IDC_GAUGE_SUB_INTERVAL, IDC_GAUGE_SUB_LADDER);
    // The stretch keeps both groups packed at the top when the page is taller than they need.
    layout->addStretch();
    Binder().Pull();
}
