// The program's user guide (docs/guide.html), which the help commands open in the
// desktop's web browser in place of a help file, or in a window of the program's own
// where the desktop cannot open it.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

// The guide beside the program (docs/ in the program folder or in one of the two
// folders above it, as in a build tree), else the installed one; empty when none exists.
CString FindUserGuide(const char* programFolder);

class QWidget;

// Opens the guide through the UI services, else in the program's guide window owned by
// owner; says so when it is missing or cannot be read. TRUE when it is shown.
BOOL ShowUserGuide(const char* programFolder, QWidget* owner);
