/*
 * Paints each drop-down row by filling it with the highlight or base brush. It then hands the row
 * index, the rectangle and the selection and focus state, mapped to owner-draw flags, to the
 * combo's DrawItem through a CQtDC.
 */
#include "document/ui/CAttrComboDelegate.h"

#include "document/CAttrCombo.h"
#include "platform/qt/CQtDC.h"

#include <QPainter>

CAttrComboDelegate::CAttrComboDelegate(CAttrCombo& combo, QObject* parent)
    : QStyledItemDelegate(parent), m_combo(combo)
{
}

void CAttrComboDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    QRect q = option.rect;
    RECT r{q.left(), q.top(), q.left() + q.width(), q.top() + q.height()};
    UINT state = 0;
    if (selected)
        state |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus)
        state |= ODS_FOCUS;
    CQtDC dc(painter);
    m_combo.DrawItem(&dc, index.row(), r, state);
}

QSize CAttrComboDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The row height is the combo's item height; the width is at least 60 pixels.
    return QSize(std::max(option.rect.width(), 60), m_combo.GetItemHeight());
}
