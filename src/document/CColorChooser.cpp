/*
 * Shows the dialog on a copy of the colour and writes it back only on IDOK; a null pointer returns
 * IDCANCEL without opening a dialog.
 */
#include "document/CColorChooser.h"

#include "platform/UiServices.h"

int CColorChooser::DoModal(COLORREF* color)
{
    if (!color)
        return IDCANCEL;
    COLORREF result = *color;
    if (GetUiServices().ColorDialog(result, kFlags) != IDOK)
        return IDCANCEL;
    *color = result;
    return IDOK;
}

int CColorChooser::DoModalFor(CDialogModel* owner, COLORREF* color)
{
    m_owner = owner;
    return DoModal(color);
}
