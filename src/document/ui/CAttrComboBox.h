// The Qt view of an attribute combo (CColorCombo, CLineStyleCombo, CLineWidthCombo,
// CFillPatternCombo): a drop-down list whose entries, and the closed box, are drawn
// by the combo through a CQtDC. Choosing an entry selects it in the combo; the combo's
// changes (Init, setters, Redraw) show here at once.
//
// The combo must outlive the widget. When the combo is attached to a dialog model's
// control, the widget may also be bound to that control with CControlBinder.
#pragma once

#include <QComboBox>

class CAttrCombo;

class CAttrComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CAttrComboBox(CAttrCombo& combo, QWidget* parent = nullptr);
    ~CAttrComboBox() override;

    CAttrCombo& Combo() const { return m_combo; }
    // Shows the combo's entries and selection.
    void Refresh();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnIndexChanged(int index);

    CAttrCombo& m_combo;
    bool m_refreshing = false;
};
