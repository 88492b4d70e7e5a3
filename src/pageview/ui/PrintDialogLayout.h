// What the print dialogs' views share: a group of radio buttons bound to the model, and
// OK and "ｷｬﾝｾﾙ" bound to IDOK and IDCANCEL.
#pragma once

#include "platform/qt/CModelDialogView.h"

#include <initializer_list>

class QDialogButtonBox;
class QGroupBox;

namespace PrintDialogLayout {

// The radio buttons (named "control<id>", labelled as the model declares them) in a
// group box with the title.
QGroupBox* AddRadioGroup(CModelDialogView& view, const char* title, std::initializer_list<int> ids);
QDialogButtonBox* AddOkCancel(CModelDialogView& view);

} // namespace PrintDialogLayout
