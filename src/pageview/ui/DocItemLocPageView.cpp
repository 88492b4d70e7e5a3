/*
 * Builds the location page's view: four rows of a label, an edit bound to the model by control id
 * and a "(mm)" unit, beside a fixed 120 by 100 widget in which the page draws its anchor picture
 * through a CQtDC wrapping the widget's painter.
 */
#include "pageview/ui/DocItemLocPageView.h"

#include "DocumentResources.h"
#include "platform/qt/CQtDC.h"
#include "platform/qt/QtText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

// Draws the page's anchor picture over its whole area.
class AnchorPicker : public QWidget {
public:
    AnchorPicker(DocItemLocPage& page, QWidget* parent) : QWidget(parent), m_page(page)
    {
        setObjectName(QStringLiteral("control%1").arg(IDC_DOCITEM_LOC_ANCHOR));
        setFixedSize(120, 100);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The frame is set again on every paint, so the page lays out against the widget's current
        // size before it draws.
        m_page.SetPickerFrame(RECT{0, 0, width(), height()});
        m_page.LayoutAnchorPicker();
        QPainter painter(this);
        CQtDC dc(&painter);
        m_page.DrawAnchorPicker(dc);
    }

private:
    DocItemLocPage& m_page;
};

} // namespace

DocItemLocPageView::DocItemLocPageView(DocItemLocPage& page, QWidget* parent) : CModelPageView(page, parent)
{
    auto* grid = new QGridLayout;
    const int ids[4] = {IDC_DOCITEM_LOC_X, IDC_DOCITEM_LOC_Y, IDC_DOCITEM_LOC_WIDTH, IDC_DOCITEM_LOC_HEIGHT};
    for (int row = 0; row < 4; ++row) {
        const ControlState* c = page.Controls().Find(ids[row]);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("control%1").arg(ids[row]));
        Binder().Bind(ids[row], edit);
        // An id the model does not declare gets an empty label instead of dereferencing null.
        grid->addWidget(new QLabel(ToQString(c ? c->label.str() : std::string()), this), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(new QLabel(ToQString("(mm)"), this), row, 2);
    }

    auto* picker = new AnchorPicker(page, this);
    // The page gets the picker's frame here as well, so it has one before the first paint event.
    page.SetPickerFrame(RECT{0, 0, picker->width(), picker->height()});

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(picker, 0, Qt::AlignTop);
    // Pull comes after every Bind, so each edit receives its model value.
    Binder().Pull();
}
