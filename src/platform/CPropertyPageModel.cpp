/*
 * Default page behaviour: activating the page again reloads the controls from the fields, leaving
 * it saves them back, and applying runs the page's OnOK, which does nothing.
 */
#include "platform/CPropertyPageModel.h"

CPropertyPageModel::CPropertyPageModel(UINT idd, const char* caption) : CDialogModel(idd)
{
    if (caption)
        m_caption = caption;
}

BOOL CPropertyPageModel::OnSetActive()
{
    if (m_firstSetActive)
        m_firstSetActive = false;
    else
        UpdateData(FALSE);
    return TRUE;
}

BOOL CPropertyPageModel::OnKillActive()
{
    return UpdateData(TRUE);
}

BOOL CPropertyPageModel::OnApply()
{
    OnOK();
    return TRUE;
}
