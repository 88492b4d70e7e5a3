/*
 * Runs the prompt shown when a page's output file exists. The caller puts the path in m_fileName,
 * OnInitDialog shows only its file name, and OnOK puts a full path back (the old one or a newly
 * chosen one) before ending. m_answer tells the caller which choice ended it.
 */
#include "cadexport/CFileExistsDlg.h"

#include "cadexport/CCadExportDlg.h"
#include "cadexport/CSxfWriter.h"
#include "cadexport/CadExportKinds.h"
#include "common/Helpers.h"
#include "platform/PathUtil.h"

CFileExistsDlg::CFileExistsDlg(CDialogModel* parent) : CDialogModel(IDD_CAD_FILE_EXISTS, parent)
{
    SetWindowText(GetCadExportTitle(kCadExportDxf));
    m_controls.Declare(IDC_FILE_EXISTS_NAME, ControlKind::Static);
    m_controls.DeclareRadioGroup(
        {IDC_FILE_EXISTS_OVERWRITE, IDC_FILE_EXISTS_RENAME, IDC_FILE_EXISTS_SKIP, IDC_FILE_EXISTS_ABORT},
        {"上書き", "名前を変えて作成", "このﾍﾟｰｼﾞを作成しない", "作成中断"});
    m_controls.Declare(IDOK, ControlKind::Button, "OK");
}

void CFileExistsDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_FILE_EXISTS_OVERWRITE, m_answer);
    DDX_Text(pDX, IDC_FILE_EXISTS_NAME, m_fileName);
}

BOOL CFileExistsDlg::OnInitDialog()
{
    // GetKindFromPath's 0 and 1 map to the two SXF kinds and any other value to DXF; the title is
    // set again now that the path is known.
    switch (CSxfWriter::GetKindFromPath(m_fileName)) {
    case 0: m_kind = kCadExportSxfP21; break;
    case 1: m_kind = kCadExportSxfSfc; break;
    default: m_kind = kCadExportDxf; break;
    }
    SetWindowText(GetCadExportTitle(m_kind));
    m_fullPath = m_fileName;
    m_fileName = GetPathFileName(m_fullPath);
    return CDialogModel::OnInitDialog();
}

void CFileExistsDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Any value not named here, including -1 when no button is checked, takes the overwrite path.
    switch (m_answer) {
    case kRename: {
        CString path = m_fullPath;
        if (!CCadExportDlg::AskFileName(m_kind, m_view, path))
            return;
        const CString chosen = ReplacePathExtension(path, GetCadExportExtension(m_kind));
        // An empty name or one that exists returns without EndDialog, so the prompt stays open for
        // another choice.
        if (chosen.IsEmpty() || CheckFileExists(chosen))
            return;
        m_fileName = chosen;
        EndDialog(IDOK);
        return;
    }
    case kSkip:
    case kAbort:
        EndDialog(IDOK);
        return;
    default:
        m_fileName = m_fullPath;
        EndDialog(IDOK);
        return;
    }
}
