// Draws the entries of an attribute combo's drop-down list through the combo's
// DrawItem, on the list's background.
#pragma once

#include <QStyledItemDelegate>

class CAttrCombo;

class CAttrComboDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    CAttrComboDelegate(CAttrCombo& combo, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    CAttrCombo& m_combo;
};
