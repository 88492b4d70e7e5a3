// The layout the page dialogs share: the page list (IDC_PAGE_LIST) with a column of
// buttons to its right, the IDOK one the default.
#pragma once

#include "platform/qt/CModelDialogView.h"

#include <initializer_list>

// Sets the title from the model, builds and binds the widgets, then pulls the model.
void BuildPageListLayout(CModelDialogView& view, std::initializer_list<int> buttonIds);
