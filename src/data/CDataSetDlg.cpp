/*
 * Runs the data-set dialog over two lists: m_list holds the registered data sets and m_refs holds
 * one item's references. A selection in either list updates the status text and which buttons are
 * enabled. Each action button asks a yes/no question first. It then changes m_refs at once, sets
 * m_changed on success and refills the reference list. OnInitDialog needs a reference list, and
 * closing turns m_changed into the IDOK or IDCANCEL result.
 */
#include "data/CDataSetDlg.h"

#include "data/CDataFileInfo.h"
#include "data/CDataSetEntry.h"
#include "data/CDataSetList.h"
#include "data/CDataSetRefList.h"
#include "data/CDataTable.h"
#include "data/ShellServices.h"
#include "platform/PathUtil.h"

CDataSetDlg::CDataSetDlg(CDialogModel* parent) : CDialogModel(IDD_DATA_SET, parent)
{
    m_caption = "不連続面ﾃﾞｰﾀ";
    m_controls.Declare(IDOK, ControlKind::Button, "閉じる(&C)");
    m_controls.Declare(IDC_DATASET_AVAILABLE, ControlKind::ListBox, "利用可能ﾃﾞｰﾀ");
    m_controls.Declare(IDC_DATASET_STATUS, ControlKind::Static).text = " Status";
    m_controls.Declare(IDC_DATASET_ADD_TO_GRAPH, ControlKind::Button, "ｸﾞﾗﾌへ追加(&I)");
    m_controls.Declare(IDC_DATASET_REGISTERED, ControlKind::ListBox, "登録ﾃﾞｰﾀ");
    m_controls.Declare(IDC_DATASET_RELOAD, ControlKind::Button, "再読込み(&R)");
    m_controls.Declare(IDC_DATASET_EXCLUDE, ControlKind::Button, "除外(&E)");
    m_controls.Declare(IDC_DATASET_ADD_FILE, ControlKind::Button, "ﾃﾞｰﾀ追加(&A)");
}

BOOL CDataSetDlg::OnInitDialog()
{
    CDialogModel::OnInitDialog();
    // With no reference list, the dialog ends at once with IDABORT. It still returns TRUE because
    // initialisation itself is finished.
    if (!m_refs) {
        EndDialog(IDABORT);
        return TRUE;
    }
    if (!m_list)
        m_list = &GetShellServices().GetDataSetList();
    // m_changed is reset on each opening, so the DoModal result reflects only this run.
    m_changed = FALSE;
    FillAvailable();
    FillRegistered();
    return TRUE;
}

void CDataSetDlg::OnOK()
{
    EndDialog(m_changed ? IDOK : IDCANCEL);
}

void CDataSetDlg::OnCancel()
{
    // Only the close button ends the dialog.
}

BOOL CDataSetDlg::OnCommand(int controlId)
{
    switch (controlId) {
    case IDC_DATASET_ADD_TO_GRAPH: OnAddToGraph(); return TRUE;
    case IDC_DATASET_ADD_FILE: OnAddFile(); return TRUE;
    case IDC_DATASET_EXCLUDE: OnExclude(); return TRUE;
    case IDC_DATASET_RELOAD: OnReload(); return TRUE;
    default: return CDialogModel::OnCommand(controlId);
    }
}

// Only selection changes are handled. Every other notification, and a selection change from
// another control, returns FALSE.
BOOL CDataSetDlg::OnNotify(int controlId, int code)
{
    if (code != LBN_SELCHANGE)
        return FALSE;
    if (controlId == IDC_DATASET_AVAILABLE) {
        OnAvailableSelChange();
        return TRUE;
    }
    if (controlId == IDC_DATASET_REGISTERED) {
        OnRegisteredSelChange();
        return TRUE;
    }
    return FALSE;
}

CString CDataSetDlg::GetDisplayName(const CDataTable* table, const CDataFileInfo* record)
{
    // An empty title counts as no title. For example, a table titled "" with the record path
    // "C:\d\a.tvq" shows "a.tvq". With neither a title nor a record, the name is empty.
    if (table && table->GetTitle() && *table->GetTitle())
        return table->GetTitle();
    CString name;
    if (record)
        name = GetPathFileName(record->GetPath());
    return name;
}

void CDataSetDlg::FillAvailable()
{
    m_controls.ResetContent(IDC_DATASET_AVAILABLE);
    // A null list leaves the box empty instead of failing.
    for (int i = 0; m_list && i < m_list->GetCount(); ++i) {
        const CDataSetEntry* entry = m_list->GetEntry(i);
        m_controls.AddString(IDC_DATASET_AVAILABLE, GetDisplayName(m_list->GetTable(i), entry ? &entry->info : nullptr));
    }
    // Recomputes the status and the add button for the refilled box's selection.
    OnAvailableSelChange();
}

void CDataSetDlg::FillRegistered()
{
    m_controls.ResetContent(IDC_DATASET_REGISTERED);
    for (int i = 0; m_refs && i < m_refs->GetCount(); ++i)
        m_controls.AddString(IDC_DATASET_REGISTERED, GetDisplayName(m_refs->GetTable(i), m_refs->GetEntry(i)));
    OnRegisteredSelChange();
}

void CDataSetDlg::OnAvailableSelChange()
{
    const int row = m_controls.GetCurSel(IDC_DATASET_AVAILABLE);
    const CDataSetEntry* entry = m_list && row >= 0 ? m_list->GetEntryAt(row) : nullptr;
    const char* status = "";
    BOOL enable = FALSE;
    if (entry) {
        // A data set with no path is shown as unsaved, and its add button stays disabled.
        if (!entry->info.HasPath()) {
            status = " 未保存";
        } else {
            BOOL registered = FALSE;
            // The search stops at the first reference whose comparison has the kSamePath bit. A
            // data set already referenced cannot be added twice.
            for (int i = 0; m_refs && i < m_refs->GetCount() && !registered; ++i) {
                const CDataFileInfo* ref = m_refs->GetEntry(i);
                registered = ref && (entry->info.Compare(*ref) & CDataFileInfo::kSamePath);
            }
            status = registered ? " 登録済" : " 利用可";
            enable = !registered;
        }
    }
    SetDlgItemText(IDC_DATASET_STATUS, status);
    EnableDlgItem(IDC_DATASET_ADD_TO_GRAPH, enable);
}

void CDataSetDlg::OnRegisteredSelChange()
{
    // Both exclude and reload need a selected reference.
    const BOOL selected = m_controls.GetCurSel(IDC_DATASET_REGISTERED) >= 0;
    EnableDlgItem(IDC_DATASET_EXCLUDE, selected);
    EnableDlgItem(IDC_DATASET_RELOAD, selected);
}

int CDataSetDlg::Ask(const char* text, const char* caption) const
{
    // Returns the message box result, and every caller goes on only on IDYES.
    return GetUiServices().MessageBox(text, caption, MB_YESNO | MB_ICONQUESTION);
}

void CDataSetDlg::OnAddToGraph()
{
    const int row = m_controls.GetCurSel(IDC_DATASET_AVAILABLE);
    const CDataSetEntry* entry = m_list && row >= 0 ? m_list->GetEntryAt(row) : nullptr;
    if (!entry || !m_refs)
        return;
    // The button may be stale (a data document was saved meanwhile): never add an
    // unsaved data set, there is no file to read.
    if (!entry->info.HasPath())
        return;
    if (Ask("ｸﾞﾗﾌからﾃﾞｰﾀを追加します。よろしいですか？", "不連続面ﾃﾞｰﾀの追加") != IDYES)
        return;
    // Add returns -1 when nothing was added. In that case m_changed and the list stay as they
    // were.
    if (m_refs->Add(entry->info) != -1) {
        m_changed = TRUE;
        FillRegistered();
    }
}

void CDataSetDlg::OnAddFile()
{
    if (!m_refs || !m_list)
        return;
    CDataFileInfo record;
    record.Clear();
    // The attribute file is asked for only when the item has no reference yet.
    if (!m_list->AskDataFile(this, record, m_refs->GetCount() == 0))
        return;
    if (m_refs->Add(record) != -1) {
        m_changed = TRUE;
        FillRegistered();
    }
}

void CDataSetDlg::OnExclude()
{
    const int row = m_controls.GetCurSel(IDC_DATASET_REGISTERED);
    // Checks the row against the current count, so a stale selection cannot index past the list.
    if (!m_refs || row < 0 || row >= m_refs->GetCount())
        return;
    if (Ask("ｸﾞﾗﾌからﾃﾞｰﾀを除外します。よろしいですか？", "登録ﾃﾞｰﾀの除外") != IDYES)
        return;
    // Removes the reference first, then marks the change and refills the list. The refill also
    // updates the exclude and reload buttons.
    m_refs->RemoveAt(row);
    m_changed = TRUE;
    FillRegistered();
}

void CDataSetDlg::OnReload()
{
    const int row = m_controls.GetCurSel(IDC_DATASET_REGISTERED);
    if (!m_refs || row < 0 || row >= m_refs->GetCount())
        return;
    if (Ask("ﾃﾞｰﾀの再読込みを実行します。よろしいですか？", "登録ﾃﾞｰﾀの再読込み") != IDYES)
        return;
    // A failed reload leaves m_changed alone and only shows a message. A successful one does not
    // refill the list.
    if (m_refs->Reload(row))
        m_changed = TRUE;
    else
        GetUiServices().MessageBox("ﾃﾞｰﾀの再読込みに失敗しました。", "登録ﾃﾞｰﾀの再読込み", MB_OK | MB_ICONEXCLAMATION);
}
