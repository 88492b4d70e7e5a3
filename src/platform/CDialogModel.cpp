/*
 * Implements the windowless dialog model: modal start and end state, OK and Cancel routing, and
 * UpdateData, which runs DoDataExchange and moves the focus to a failed control. It also holds
 * Windows-style item calls over the control store.
 */
#include "platform/CDialogModel.h"

CDialogModel::CDialogModel(UINT idd, CDialogModel* parent) : m_idd(idd), m_parent(parent)
{
}

int CDialogModel::DoModal()
{
    return GetUiServices().DoModal(*this);
}

void CDialogModel::BeginModal()
{
    m_ended = false;
    m_result = 0;
}

BOOL CDialogModel::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialogModel::OnOK()
{
    // The exchange has already shown its message and moved the focus, so the dialog simply stays
    // open.
    if (!UpdateData(TRUE))
        return; // the message has been shown; the dialog stays open
    EndDialog(IDOK);
}

void CDialogModel::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialogModel::OnCommand(int controlId)
{
    switch (controlId) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    default: return FALSE;
    }
}

BOOL CDialogModel::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    if (dx.HasFailed()) {
        // An id of 0 means the failure came before any control was prepared, so the focus is left
        // where it was.
        if (dx.GetFailedControl() != 0)
            GotoDlgCtrl(dx.GetFailedControl());
        return FALSE;
    }
    return TRUE;
}

void CDialogModel::EndDialog(int result)
{
    m_ended = true;
    m_result = result;
}

void CDialogModel::SetDlgItemInt(int id, int value)
{
    CString s;
    s.Format("%d", value);
    m_controls.SetText(id, s);
}

int CDialogModel::GetDlgItemInt(int id, BOOL* ok) const
{
    int value = 0;
    const bool good = ParseDdxInt(m_controls.GetText(id), value);
    if (ok)
        *ok = good ? TRUE : FALSE;
    return good ? value : 0;
}

void CDialogModel::CheckRadioButton(int firstId, int lastId, int checkId)
{
    // A long long counter lets the loop end even when lastId is INT_MAX.
    for (long long id = firstId; id <= lastId; ++id) {
        // Controls in the range that do not exist yet are not created, except checkId itself.
        if (id == checkId || m_controls.Has(int(id)))
            m_controls.Get(int(id)).check = (id == checkId) ? BST_CHECKED : BST_UNCHECKED;
    }
}
