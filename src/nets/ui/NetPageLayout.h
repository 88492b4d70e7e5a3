// Building blocks of the net pages' views: each makes a widget for a control of the
// page's store, binds it and names it "control<id>".
#pragma once

#include "platform/qt/CModelPageView.h"

class QBoxLayout;
class QFormLayout;
class QGroupBox;

namespace NetPageLayout {

// A check box with the store's label.
void AddCheck(CModelPageView& view, QBoxLayout* layout, int id);
void AddCheck(CModelPageView& view, QFormLayout* form, int id);
// An edit with a label before and an optional unit after.
void AddEdit(CModelPageView& view, QFormLayout* form, int id, const char* label, const char* unit = nullptr);
// A group box of radio buttons with the store's labels.
QGroupBox* AddRadioGroup(CModelPageView& view, const char* title, std::initializer_list<int> ids);
// A push button with the store's label; a click goes to the page's OnCommand.
void AddButton(CModelPageView& view, QBoxLayout* layout, int id);
// A label showing the store's text of a static control.
void AddLabel(CModelPageView& view, QBoxLayout* layout, int id);

} // namespace NetPageLayout
