// The open and save dialogs of the CAD export's file kinds (DXF, STEP, feature comment).
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

class CWnd;

// The platform's file dialog on one file type: the save form (overwrite prompt, hide
// read-only, path must exist) when open is FALSE, else the open form (file and path
// must exist, hide read-only); the first filter chosen, the current path as the initial
// file name. On OK the chosen path replaces path and the result is TRUE; cancelled,
// path is unchanged. The dialog runs over the active window, whatever parent is.
BOOL AskCadFileName(CWnd* parent, CString& path, BOOL open, const char* filter, const char* defaultExt);
