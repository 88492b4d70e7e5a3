/*
 * Keeps a QComboBox in step with a CAttrCombo in both directions. The combo's change handler calls
 * Refresh, which copies the entries and the selection into the widget, and the widget's index
 * signal writes the selection back. The m_refreshing flag stops each direction from echoing into
 * the other. Both the list entries and the closed box are painted by the combo's DrawItem.
 */
#include "document/ui/CAttrComboBox.h"

#include "document/CAttrCombo.h"
#include "document/ui/CAttrComboDelegate.h"
#include "platform/qt/CQtDC.h"
#include "platform/qt/QtText.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

CAttrComboBox::CAttrComboBox(CAttrCombo& combo, QWidget* parent)
    : QComboBox(parent), m_combo(combo)
{
    setItemDelegate(new CAttrComboDelegate(combo, this));
    connect(this, &QComboBox::currentIndexChanged, this, &CAttrComboBox::OnIndexChanged);
    // The handler captures this, so the destructor clears it.
    m_combo.SetChangeHandler([this] { Refresh(); });
    Refresh();
}

CAttrComboBox::~CAttrComboBox()
{
    m_combo.SetChangeHandler({});
}

void CAttrComboBox::Refresh()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    int n = m_combo.GetCount();
    // The items are rebuilt only when the count or a text differs, so a refresh that only moves
    // the selection keeps the list as it is.
    bool same = count() == n;
    for (int i = 0; same && i < n; ++i)
        same = itemText(i) == ToQString(m_combo.GetItemText(i).str());
    if (!same) {
        clear();
        for (int i = 0; i < n; ++i)
            addItem(ToQString(m_combo.GetItemText(i).str()));
    }
    setCurrentIndex(m_combo.GetCurSel());
    m_refreshing = false;
    update();
}

void CAttrComboBox::OnIndexChanged(int index)
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    if (m_combo.GetCurSel() != index)
        m_combo.SetCurSel(index);
    m_refreshing = false;
    update();
}

QSize CAttrComboBox::sizeHint() const
{
    QSize s = QComboBox::sizeHint();
    return QSize(std::max(s.width(), 100), std::max(s.height(), m_combo.GetItemHeight() + 6));
}

QSize CAttrComboBox::minimumSizeHint() const
{
    QSize s = QComboBox::minimumSizeHint();
    return QSize(std::max(s.width(), 60), std::max(s.height(), m_combo.GetItemHeight() + 6));
}

void CAttrComboBox::paintEvent(QPaintEvent*)
{
    // The frame and arrow from the style; the edit part is the selected entry as the
    // combo draws it.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Clearing the text and icon leaves the style to draw only the frame and arrow; the edit field
    // is then filled and drawn by the combo.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect q = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.fillRect(q, palette().brush(QPalette::Base));
    RECT r{q.left(), q.top(), q.left() + q.width(), q.top() + q.height()};
    UINT state = hasFocus() ? ODS_FOCUS : 0;
    CQtDC dc(&painter);
    m_combo.DrawItem(&dc, m_combo.GetCurSel(), r, state);
}
