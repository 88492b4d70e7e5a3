/*
 * Drives the CAD export dialog. The constructor declares its controls. OnInitDialog fits the
 * title, extensions and SXF group to m_kind before the base class fills the controls from the
 * fields. OnOK turns the choice into a full file name and a page range. The range radio buttons
 * only switch the file name controls, because the selected-graph range asks for its own file in
 * the save dialog at OK time rather than using the base name.
 */
#include "cadexport/CCadExportDlg.h"

#include "cadexport/CCadPageWriter.h"
#include "cadexport/CSxfWriter.h"
#include "cadexport/CadExportKinds.h"
#include "document/TextLineCount.h"
#include "platform/PathUtil.h"
#include "platform/UiServices.h"

#include <utility>

namespace {

// The path with the kind's extension; an empty name stays empty.
CString WithKindExtension(const CString& path, int kind)
{
    // Keeping an empty name empty lets OnOK still see it as blank and ask for a name, instead of
    // getting a bare extension.
    if (path.IsEmpty())
        return path;
    return ReplacePathExtension(path, GetCadExportExtension(kind));
}

} // namespace

CCadExportDlg::CCadExportDlg(CDialogModel* parent) : CDialogModel(IDD_CAD_EXPORT, parent)
{
    SetWindowText(GetCadExportTitle(kCadExportDxf));
    m_controls.Declare(IDC_CAD_FILE_NAME, ControlKind::Edit, "ﾍﾟｰｼﾞ基準ﾌｧｲﾙ名(&N)");
    m_controls.Declare(IDC_CAD_FILE_REF, ControlKind::Button, "...");
    m_controls.Declare(IDC_CAD_PAPER_FRAME, ControlKind::CheckBox, "用紙枠出力(R)");
    m_controls.DeclareRadioGroup({IDC_CAD_RANGE_ALL, IDC_CAD_RANGE_CURRENT, IDC_CAD_RANGE_PAGES, IDC_CAD_RANGE_GRAPH},
                                 {"すべて(&A)", "現在のﾍﾟｰｼﾞ(&E)", "ﾍﾟｰｼﾞ指定(&G)", "選択したｸﾞﾗﾌ(S)"});
    m_controls.Declare(IDC_CAD_PAGE_FROM, ControlKind::Edit, "から(&F)");
    m_controls.Declare(IDC_CAD_PAGE_TO, ControlKind::Edit, "まで(&T)");
    m_controls.Declare(IDC_CAD_SXF_GROUP, ControlKind::Static, "SXFｵﾌﾟｼｮﾝ");
    m_controls.Declare(IDC_CAD_AUTHOR, ControlKind::Edit, "ﾌｧｲﾙ作成者：").maxChars = kMaxSxfText;
    m_controls.Declare(IDC_CAD_ORGANIZATION, ControlKind::Edit, "作成者所属：").maxChars = kMaxSxfText;
    m_controls.Declare(IDOK, ControlKind::Button, "OK");
    m_controls.Declare(IDCANCEL, ControlKind::Button, "ｷｬﾝｾﾙ");
}

BOOL CCadExportDlg::AskFileName(int kind, CWnd* parent, CString& path)
{
    // Any kind other than STEP or feature comment normalises to DXF, so the default branch covers
    // DXF and every unknown value.
    switch (NormalizeCadExportKind(kind)) {
    case kCadExportSxfP21: return CSxfWriter::AskP21FileName(parent, path, FALSE);
    case kCadExportSxfSfc: return CSxfWriter::AskSfcFileName(parent, path, FALSE);
    default: return CCadPageWriter::AskDxfFileName(parent, path, FALSE);
    }
}

void CCadExportDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_CAD_FILE_NAME, m_fileName);
    DDX_Check(pDX, IDC_CAD_PAPER_FRAME, m_paperFrame);
    DDX_Radio(pDX, IDC_CAD_RANGE_ALL, m_range);
    DDX_Text(pDX, IDC_CAD_AUTHOR, m_author);
    DDV_MaxChars(pDX, m_author, kMaxSxfText);
    DDX_Text(pDX, IDC_CAD_ORGANIZATION, m_organization);
    DDV_MaxChars(pDX, m_organization, kMaxSxfText);
}

BOOL CCadExportDlg::OnInitDialog()
{
    SetDlgItemText(IDC_CAD_PAGE_FROM, "1");
    SetDlgItemText(IDC_CAD_PAGE_TO, "");
    EnableDlgItem(IDC_CAD_RANGE_GRAPH, m_graphAvailable);
    // The graph range starts with the file name disabled, since that range never uses the base
    // name.
    EnableFileName(m_range != kRangeGraph);
    SetWindowText(GetCadExportTitle(m_kind));
    // The extensions are fixed before the base OnInitDialog puts the fields into the controls, so
    // the edit already shows the corrected name.
    m_fileName = WithKindExtension(m_fileName, m_kind);
    m_graphFileName = WithKindExtension(m_graphFileName, m_kind);
    const BOOL sxf = IsSxfExportKind(m_kind) ? TRUE : FALSE;
    // The DXF dialog is the shorter one: without the SXF option group.
    ShowDlgItem(IDC_CAD_SXF_GROUP, sxf);
    ShowDlgItem(IDC_CAD_AUTHOR, sxf);
    ShowDlgItem(IDC_CAD_ORGANIZATION, sxf);
    EnableDlgItem(IDC_CAD_AUTHOR, sxf);
    EnableDlgItem(IDC_CAD_ORGANIZATION, sxf);
    return CDialogModel::OnInitDialog();
}

BOOL CCadExportDlg::OnCommand(int controlId)
{
    switch (controlId) {
    case IDC_CAD_FILE_REF: OnFileRef(); return TRUE;
    case IDC_CAD_RANGE_ALL: OnRangeAll(); return TRUE;
    case IDC_CAD_RANGE_CURRENT: OnRangeCurrent(); return TRUE;
    case IDC_CAD_RANGE_PAGES: OnRangePages(); return TRUE;
    case IDC_CAD_RANGE_GRAPH: OnRangeGraph(); return TRUE;
    default: return CDialogModel::OnCommand(controlId);
    }
}

void CCadExportDlg::EnableFileName(BOOL enable)
{
    EnableDlgItem(IDC_CAD_FILE_NAME, enable);
    EnableDlgItem(IDC_CAD_FILE_REF, enable);
}

void CCadExportDlg::OnFileRef()
{
    // The name as the edit shows it now, typed changes included.
    CString path = GetDlgItemText(IDC_CAD_FILE_NAME);
    // A cancelled browse leaves both the field and the edit as they were.
    if (!AskFileName(m_kind, m_view, path))
        return;
    m_fileName = WithKindExtension(path, m_kind);
    SetDlgItemText(IDC_CAD_FILE_NAME, m_fileName);
}

void CCadExportDlg::OnRangeAll()
{
    EnableFileName(TRUE);
}

void CCadExportDlg::OnRangeCurrent()
{
    EnableFileName(TRUE);
}

void CCadExportDlg::OnRangePages()
{
    EnableFileName(TRUE);
}

void CCadExportDlg::OnRangeGraph()
{
    EnableFileName(FALSE);
}

void CCadExportDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // The graph range skips the blank-name check and the page edits; cancelling its save dialog
    // ends the whole dialog with IDCANCEL.
    if (m_range == kRangeGraph) {
        CString path = m_graphFileName;
        if (AskFileName(m_kind, m_view, path)) {
            m_graphFileName = ResolveFileDialogPath(WithKindExtension(path, m_kind), m_documentFolder);
            EndDialog(IDOK);
        } else {
            EndDialog(IDCANCEL);
        }
        return;
    }
    // Pages without a base name would be named "_01.dxf": the name is asked for instead.
    if (IsBlankLine(m_fileName)) {
        OnFileRef();
        // Still blank means the browse was cancelled or gave no name: focus goes back to the edit
        // and the dialog stays open.
        if (IsBlankLine(m_fileName)) {
            GotoDlgCtrl(IDC_CAD_FILE_NAME);
            return;
        }
    }
    if (m_range == kRangeAll) {
        m_firstPage = 1;
        m_lastPage = m_pageCount;
    } else if (m_range == kRangeCurrent || m_range == kRangePages) {
        // The current-page range reads the same two edits as the page range. A 0 from either edit
        // means the first page or the last page. Example with m_pageCount 5, from 7 and to 3: the
        // swap gives 3..7, and the clip gives 3..5.
        m_firstPage = GetDlgItemInt(IDC_CAD_PAGE_FROM);
        m_lastPage = GetDlgItemInt(IDC_CAD_PAGE_TO);
        if (m_firstPage == 0)
            m_firstPage = 1;
        if (m_lastPage == 0)
            m_lastPage = m_pageCount;
        if (m_lastPage < m_firstPage)
            std::swap(m_firstPage, m_lastPage);
        if (m_lastPage > m_pageCount)
            m_lastPage = m_pageCount;
        // Clipping can push the end below the start. Example: from 8 and to 9 with 5 pages gives
        // 8..5, so the start drops to 5 and the range is 5..5.
        if (m_lastPage < m_firstPage)
            m_firstPage = m_lastPage;
    }
    // The stored name always carries the kind's extension and is resolved to a full path;
    // m_documentFolder is handed over for a name without a folder.
    m_fileName = ResolveFileDialogPath(WithKindExtension(m_fileName, m_kind), m_documentFolder);
    EndDialog(IDOK);
}
