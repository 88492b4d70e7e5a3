// Building blocks of the Qt views of the graph property pages: each makes a widget for a
// control of the page's store, binds it and names it "control<id>"; the caller places
// it. Texts come from the store's labels unless given.
#pragma once

#include "platform/qt/CModelPageView.h"

class CAttrCombo;
class CAttrComboBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace GraphPageLayout {

QCheckBox* Check(CModelPageView& view, QWidget* parent, int id);
// digitsOnly: only the digits 0 to 9 can be typed.
QLineEdit* Edit(CModelPageView& view, QWidget* parent, int id, bool digitsOnly = false);
// A static control of the store (its text follows the store).
QLabel* Static(CModelPageView& view, QWidget* parent, int id);
QPushButton* Button(CModelPageView& view, QWidget* parent, int id);
QComboBox* DropList(CModelPageView& view, QWidget* parent, int id);
CAttrComboBox* AttrCombo(CModelPageView& view, QWidget* parent, int id, CAttrCombo& combo);
// A fixed text.
QLabel* Text(QWidget* parent, const char* text);

} // namespace GraphPageLayout
