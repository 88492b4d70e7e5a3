// "DXFﾌｧｲﾙ作成" / "SXFﾌｧｲﾙ作成": the CAD export dialog. The base file name the page
// files are named from (with a browse button), the paper frame, the range (all pages,
// the current page, pages from ... to ..., or the selected graph alone) and, for SXF,
// the author and organisation every file carries. The DXF dialog has no SXF group.
//
// The caller fills the fields, sets the range to 0 and runs it; on OK the fields hold
// the choice: the base (or graph) file name with the kind's extension, as a full path
// (a name without a folder is taken from the folder the file dialogs start in) and, for
// the page ranges, the first and last page to export.
#pragma once

#include "platform/CDialogModel.h"
#include "platform/CString.h"

#include "CadExportResources.h"

class CWnd;

class CCadExportDlg : public CDialogModel {
public:
    enum { kRangeAll = 0, kRangeCurrent = 1, kRangePages = 2, kRangeGraph = 3 };
    // Characters of the author and of the organisation.
    static constexpr int kMaxSxfText = 256;

    explicit CCadExportDlg(CDialogModel* parent = nullptr);

    // The save dialog of the kind (DXF, STEP or feature comment) on path; TRUE with the
    // chosen path in path on OK.
    static BOOL AskFileName(int kind, CWnd* parent, CString& path);

    void DoDataExchange(CDataExchange* pDX) override;
    // Title and extensions by the kind, "1" in the from edit, the graph choice only when
    // a graph is selected; the DXF dialog hides the SXF group. Then the fields.
    BOOL OnInitDialog() override;
    // The browse button and the range radio buttons.
    BOOL OnCommand(int controlId) override;
    void OnFileRef();
    void OnRangeAll();
    void OnRangeCurrent();
    void OnRangePages();
    void OnRangeGraph();
    // The selected graph asks for its file in the save dialog (cancelled, the dialog
    // ends cancelled); the page ranges work out the first and last page and end with
    // OK. Without a base file name the browse dialog opens first.
    void OnOK() override;

    // Fields
    CString m_fileName;              // 1153
    int m_paperFrame = TRUE;         // 1188
    int m_range = -1;                // 1187, 1189, 1190, 1191
    CString m_author;                // 1205
    CString m_organization;          // 1206
    int m_pageCount = 1;
    BOOL m_graphAvailable = FALSE;
    int m_firstPage = 1;             // 1192, read by OnOK
    int m_lastPage = 0;              // 1193, read by OnOK
    CString m_graphFileName;
    int m_kind = 0;
    // The exported document's folder ("" for a new one): where a name without a folder
    // goes while the file dialogs have no folder of their own yet.
    CString m_documentFolder;
    // The window the file dialogs belong to (not owned).
    CWnd* m_view = nullptr;

private:
    void EnableFileName(BOOL enable);
};
