/*
 * Builds the contour page view: the shown and auto checks with the line count, ten level edits
 * split into two columns of five, and a key box holding a preview frame beside a header and six
 * labels. PreviewFrame paints a border and then lets the page draw its class symbols through a
 * CQtDC. The line-count edit reports editingFinished to the binder as EN_KILLFOCUS, so the page
 * gets the notice it expects when that edit loses focus.
 */
#include "nets/ui/CContourPageView.h"

#include "NetsResources.h"
#include "nets/ui/NetPageLayout.h"
#include "platform/qt/CQtDC.h"
#include "platform/qt/QtText.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The frame in which the page draws its class symbols.
class PreviewFrame : public QWidget {
public:
    PreviewFrame(CContourPage& page, QWidget* parent) : QWidget(parent), m_page(page)
    {
        // At least 24 pixels wide and fixed horizontally; it grows only in height.
        setMinimumSize(24, 150);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter frame(this);
        frame.setPen(palette().color(QPalette::Mid));
        frame.drawRect(rect().adjusted(0, 0, -1, -1));
        frame.end();
        CQtDC dc(this);
        // The page gets the whole widget as its rectangle, border included.
        m_page.DrawPreview(&dc, RECT{0, 0, width(), height()});
    }

private:
    CContourPage& m_page;
};

} // namespace

CContourPageView::CContourPageView(CContourPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    NetPageLayout::AddCheck(*this, top, IDC_CONTOUR_SHOWN);
    NetPageLayout::AddCheck(*this, top, IDC_CONTOUR_AUTO);
    NetPageLayout::AddEdit(*this, top, IDC_CONTOUR_LINES, "ｺﾝﾀｰﾗｲﾝ数", "本");
    layout->addLayout(top);
    // The edit is found by the name AddEdit gave it; if none is found, no connection is made and
    // its loss of focus is not forwarded.
    if (auto* lines = findChild<QLineEdit*>(QStringLiteral("control%1").arg(IDC_CONTOUR_LINES)))
        connect(lines, &QLineEdit::editingFinished, this, [this] { Binder().Notify(IDC_CONTOUR_LINES, EN_KILLFOCUS); });

    auto* levels = new QGroupBox(ToQString("刻み値"), this);
    auto* columns = new QHBoxLayout(levels);
    for (int half = 0; half < 2; ++half) {
        auto* form = new QFormLayout;
        // Half 0 makes edits 0..4 labelled "1".."5", and half 1 makes edits 5..9 labelled
        // "6".."10".
        for (int i = 5 * half; i < 5 * half + 5; ++i) {
            CString label;
            label.Format("%d", i + 1);
            NetPageLayout::AddEdit(*this, form, CContourPage::kLevelIds[i], label.c_str());
        }
        auto* column = new QGroupBox(ToQString(half == 0 ? "1-5" : "6-10"), levels);
        column->setLayout(form);
        columns->addWidget(column);
    }
    layout->addWidget(levels);

    auto* key = new QGroupBox(this);
    auto* keyLayout = new QHBoxLayout(key);
    m_preview = new PreviewFrame(page, key);
    m_preview->setObjectName(QStringLiteral("control%1").arg(IDC_CONTOUR_PREVIEW));
    keyLayout->addWidget(m_preview);
    auto* labels = new QVBoxLayout;
    NetPageLayout::AddLabel(*this, labels, IDC_CONTOUR_HEADER);
    // The loop needs IDC_CONTOUR_LABEL1..IDC_CONTOUR_LABEL6 to be consecutive ids.
    for (int id = IDC_CONTOUR_LABEL1; id <= IDC_CONTOUR_LABEL6; ++id)
        NetPageLayout::AddLabel(*this, labels, id);
    keyLayout->addLayout(labels, 1);
    layout->addWidget(key);
    layout->addStretch();
    Binder().Pull();
}
