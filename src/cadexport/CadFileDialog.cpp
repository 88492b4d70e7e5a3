/*
 * Fills the platform's file-dialog request from the export's arguments and copies the chosen path
 * back.
 */
#include "cadexport/CadFileDialog.h"

#include "platform/UiServices.h"

BOOL AskCadFileName(CWnd*, CString& path, BOOL open, const char* filter, const char* defaultExt)
{
    FileDialogRequest request;
    request.open = open ? TRUE : FALSE;
    request.filters = ParseFileFilter(filter);
    request.filterIndex = 1;
    request.defaultExt = defaultExt ? defaultExt : "";
    request.initialPath = path;
    request.flags = open ? (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY)
                         : (OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST);
    // An empty path after OK counts as a cancel, so path is left unchanged.
    if (GetUiServices().FileDialog(request) != IDOK || request.path.IsEmpty())
        return FALSE;
    path = request.path;
    return TRUE;
}
