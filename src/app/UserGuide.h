// The program's user guide (docs/guide.html), which the help commands open in the
// desktop's web browser in place of a help file.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

// The guide beside the program (docs/ in the program folder or in one of the two
// folders above it, as in a build tree), else the installed one; empty when none exists.
CString FindUserGuide(const char* programFolder);

// Opens the guide through the UI services; says so when it is missing or cannot be
// shown. TRUE when it was handed to the desktop.
BOOL ShowUserGuide(const char* programFolder);
