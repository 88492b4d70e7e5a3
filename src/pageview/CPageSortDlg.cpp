/*
 * Keeps the list entries, m_itemData and the document's page order in step. Each move swaps an
 * entry with its neighbour in the list and in m_itemData, then swaps the same two pages in the
 * document at once. m_itemData holds each entry's page index from opening. IsOrderChanged compares
 * those indices with positions, and OnOK uses them to find where the opened page now is.
 * SetDocument must run before the dialog opens, or OnInitDialog ends it with kResultNoDocument.
 */
#include "pageview/CPageSortDlg.h"

#include "document/CTavixDocument.h"

CPageSortDlg::CPageSortDlg(CDialogModel* parent) : CDialogModel(IDD_PAGE_SORT, parent)
{
    SetWindowText("ﾍﾟｰｼﾞ並べ替え");
    m_controls.Declare(IDC_PAGE_LIST, ControlKind::ListBox);
    m_controls.Declare(IDC_PAGE_UP, ControlKind::Button, "上へ移動");
    m_controls.Declare(IDC_PAGE_DOWN, ControlKind::Button, "下へ移動");
    m_controls.Declare(IDOK, ControlKind::Button, "閉じる");
}

void CPageSortDlg::SetDocument(int current, CTavixDocument* document)
{
    if (!document)
        return;
    // m_count is set even when current is rejected, but m_document stays null, so the dialog still
    // ends with kResultNoDocument.
    m_count = document->GetPageCount();
    if (current < 0 || current >= m_count)
        return;
    m_current = current;
    // m_last is the last entry's index, where moving down is disabled.
    m_last = m_count - 1;
    m_document = document;
}

BOOL CPageSortDlg::OnInitDialog()
{
    CDialogModel::OnInitDialog();
    if (!m_document) {
        EndDialog(kResultNoDocument);
        return TRUE;
    }
    FillList();
    m_controls.SetCurSel(IDC_PAGE_LIST, m_current);
    UpdateButtons();
    return TRUE;
}

void CPageSortDlg::FillList()
{
    m_controls.ResetContent(IDC_PAGE_LIST);
    m_itemData.clear();
    for (int i = 0; i < m_count; ++i) {
        CString entry;
        entry.Format("ﾍﾟｰｼﾞ%2d", i + 1);
        m_controls.AddString(IDC_PAGE_LIST, entry.c_str());
        m_itemData.push_back(i);
    }
}

void CPageSortDlg::UpdateButtons()
{
    const int selection = m_controls.GetCurSel(IDC_PAGE_LIST);
    // With nothing selected or fewer than 2 pages, both moves are disabled.
    if (selection < 0 || m_count < 2) {
        EnableDlgItem(IDC_PAGE_UP, FALSE);
        EnableDlgItem(IDC_PAGE_DOWN, FALSE);
    } else if (selection == 0) {
        EnableDlgItem(IDC_PAGE_UP, FALSE);
        EnableDlgItem(IDC_PAGE_DOWN, TRUE);
    } else {
        EnableDlgItem(IDC_PAGE_UP, TRUE);
        // With 3 pages, selection 1 enables both buttons and selection 2 enables only up.
        EnableDlgItem(IDC_PAGE_DOWN, selection != m_last);
    }
}

BOOL CPageSortDlg::OnCommand(int controlId)
{
    switch (controlId) {
    case IDC_PAGE_UP:
        OnMoveUp();
        return TRUE;
    case IDC_PAGE_DOWN:
        OnMoveDown();
        return TRUE;
    default:
        return CDialogModel::OnCommand(controlId);
    }
}

BOOL CPageSortDlg::OnNotify(int controlId, int code)
{
    if (controlId == IDC_PAGE_LIST && code == LBN_SELCHANGE) {
        UpdateButtons();
        return TRUE;
    }
    // Other notifications are left unhandled.
    return FALSE;
}

void CPageSortDlg::MoveEntry(int from, int to)
{
    // Text and data are copied before the entry is deleted. Inserting them at to then swaps the
    // two adjacent entries.
    const CString text = m_controls.GetItemText(IDC_PAGE_LIST, from);
    const int data = m_itemData[size_t(from)];
    m_controls.DeleteString(IDC_PAGE_LIST, from);
    m_itemData.erase(m_itemData.begin() + from);
    m_controls.InsertString(IDC_PAGE_LIST, to, text.c_str());
    m_itemData.insert(m_itemData.begin() + to, data);
}

void CPageSortDlg::OnMoveUp()
{
    const int a = m_controls.GetCurSel(IDC_PAGE_LIST);
    if (!m_document || a <= 0 || a >= int(m_itemData.size()))
        return;
    // Example: list [0,1,2] with selection 2 becomes [0,2,1], and selection 1 follows the moved
    // entry.
    MoveEntry(a - 1, a);
    m_controls.SetCurSel(IDC_PAGE_LIST, a - 1);
    UpdateButtons();
    // m_swapped records that the document itself was reordered; OnSortPages reads it after Esc.
    if (m_document->SwapPages(a, a - 1))
        m_swapped = TRUE;
}

void CPageSortDlg::OnMoveDown()
{
    const int a = m_controls.GetCurSel(IDC_PAGE_LIST);
    if (!m_document || a < 0 || a + 1 >= int(m_itemData.size()))
        return;
    // Example: list [0,1,2] with selection 0 becomes [1,0,2], and selection 1 follows the moved
    // entry.
    MoveEntry(a, a + 1);
    m_controls.SetCurSel(IDC_PAGE_LIST, a + 1);
    UpdateButtons();
    if (m_document->SwapPages(a, a + 1))
        m_swapped = TRUE;
}

int CPageSortDlg::GetItemData(int entry) const
{
    return (entry >= 0 && entry < int(m_itemData.size())) ? m_itemData[size_t(entry)] : -1;
}

BOOL CPageSortDlg::IsOrderChanged() const
{
    // Moving a page down and back up gives FALSE here, while HasSwapped stays TRUE.
    for (size_t i = 0; i < m_itemData.size(); ++i)
        if (m_itemData[i] != int(i))
            return TRUE;
    return FALSE;
}

void CPageSortDlg::OnOK()
{
    // Finds where the page that was current at opening now sits; with current 0 and list [1,0,2]
    // the target is 1.
    int target = m_current;
    for (size_t i = 0; i < m_itemData.size(); ++i)
        if (m_itemData[i] == m_current)
            target = int(i);
    // An unchanged order ends as cancelled without going to any page.
    if (!IsOrderChanged()) {
        EndDialog(IDCANCEL);
        return;
    }
    if (m_document)
        m_document->GoToPage(target);
    EndDialog(IDOK);
}
