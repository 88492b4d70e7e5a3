/*
 * Runs the save-as dialog for templates. It lists the file names of a CTemplateList's entries and
 * lets the user pick one or type a name. On OK, the text becomes a .tvm file name in the list's
 * template folder. m_list must be set before the dialog runs; without it the dialog ends at once
 * with IDABORT. A name already registered in the list is refused. A file that is on disk but not
 * registered is overwritten only after the user agrees, and m_fileName then holds the chosen name.
 */
#include "data/CTemplateSaveAsDlg.h"

#include "data/CTemplateList.h"
#include "platform/FileAccess.h"
#include "platform/PathUtil.h"
#include "platform/cp932.h"

namespace {

constexpr const char* kTemplateSaveAsDlgCaption = "名前を付けて保存";
constexpr const char* kExtension = ".tvm";

} // namespace

CTemplateSaveAsDlg::CTemplateSaveAsDlg(CDialogModel* parent) : CDialogModel(IDD_TEMPLATE_SAVE_AS, parent)
{
    m_caption = kTemplateSaveAsDlgCaption;
    m_controls.Declare(IDC_TEMPLATE_SAVE_AS_LIST, ControlKind::ListBox);
    m_controls.Declare(IDC_TEMPLATE_SAVE_AS_NAME, ControlKind::Edit, "ﾌｧｲﾙ名").maxChars = MAX_PATH - 1;
    m_controls.Declare(IDOK, ControlKind::Button, "OK");
    m_controls.Declare(IDCANCEL, ControlKind::Button, "ｷｬﾝｾﾙ");
}

CString CTemplateSaveAsDlg::MakeFileName(const char* text)
{
    // Only the file title of the text is kept and .tvm is appended, so any folder or extension
    // typed is dropped. A null text counts as empty.
    CString name = GetPathFileTitle(GetPathFileName(text ? text : ""));
    // Room left for the title once ".tvm" fits within MAX_PATH - 1 characters; with MAX_PATH 260
    // that is 255.
    const int room = MAX_PATH - 1 - int(sizeof(".tvm") - 1);
    if (name.GetLength() > room)
        name = name.Left(SafeTruncateLength(name, name.GetLength(), room));
    // An empty title gives an empty name, which OnOK treats as nothing to save.
    if (name.IsEmpty())
        return CString();
    return name + kExtension;
}

BOOL CTemplateSaveAsDlg::OnInitDialog()
{
    if (!m_list) {
        EndDialog(IDABORT);
        return TRUE;
    }
    m_controls.ResetContent(IDC_TEMPLATE_SAVE_AS_LIST);
    // The rows show the file names with their extensions: a .tvm and an .atr template
    // of the same title are different files.
    for (int i = 0; i < m_list->GetCount(); ++i)
        m_controls.AddString(IDC_TEMPLATE_SAVE_AS_LIST, GetPathFileName(m_list->GetPath(i)));
    // Any name already in m_fileName is shown as the starting text.
    SetDlgItemText(IDC_TEMPLATE_SAVE_AS_NAME, m_fileName);
    return CDialogModel::OnInitDialog();
}

BOOL CTemplateSaveAsDlg::OnNotify(int controlId, int code)
{
    if (controlId == IDC_TEMPLATE_SAVE_AS_LIST && code == LBN_SELCHANGE) {
        const int row = m_controls.GetCurSel(IDC_TEMPLATE_SAVE_AS_LIST);
        // A click on a row copies that file name into the name box, as a starting point the user
        // can change.
        if (row >= 0)
            SetDlgItemText(IDC_TEMPLATE_SAVE_AS_NAME, m_controls.GetItemText(IDC_TEMPLATE_SAVE_AS_LIST, row));
        return TRUE;
    }
    return FALSE;
}

void CTemplateSaveAsDlg::OnOK()
{
    const CString text = GetDlgItemText(IDC_TEMPLATE_SAVE_AS_NAME);
    if (text.IsEmpty() || !m_list)
        return;
    const CString fileName = MakeFileName(text);
    if (fileName.IsEmpty())
        return;
    const CString path = m_list->MakeTemplatePath(fileName);
    // The name is checked against the rows and, through FindPath, against the registered full
    // paths without regard to case. Either match refuses the name, so save-as cannot register a
    // file twice.
    if (m_controls.FindStringExact(IDC_TEMPLATE_SAVE_AS_LIST, fileName) >= 0 || m_list->FindPath(path) >= 0) {
        GetUiServices().MessageBox("ﾌｧｲﾙは既に存在します。", kTemplateSaveAsDlgCaption, MB_OK);
        GotoDlgCtrl(IDC_TEMPLATE_SAVE_AS_NAME);
        return;
    }
    if (DoesFileExist(path)) {
        CString question;
        question.Format("%s は既に存在します。\n上書きしますか？", fileName.c_str());
        if (GetUiServices().MessageBox(question, kTemplateSaveAsDlgCaption, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
            GotoDlgCtrl(IDC_TEMPLATE_SAVE_AS_NAME);
            return;
        }
    }
    m_fileName = fileName;
    EndDialog(IDOK);
}
