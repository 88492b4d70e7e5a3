/*
 * Builds the split data window for one document and acts as the command target behind its grid
 * view. The constructor creates the client (splitter, grid, index pane, sizes and limits),
 * registers the commands and ties the document's change notice to the title. The destructor undoes
 * these steps in reverse before it closes the document. Cursor moves in the grid reach the index
 * pane through ShowIndexColumn, and codes picked there go back through OnIndexCodePicked. After an
 * accepted dialog, the table is changed and the document is marked modified.
 */
#include "app/CDiscoDatFrame.h"

#include "app/CDataSplitterWnd.h"
#include "app/CDiscoData.h"
#include "app/CDiscoDatView.h"
#include "app/CDiscoIdxView.h"
#include "app/CMainFrame.h"
#include "app/CTavixanApp.h"
#include "data/CAttrEditDlg.h"
#include "data/CDataPropDlg.h"
#include "data/CDataTable.h"

#include "ShellResources.h"

#include <QMdiArea>
#include <QStyle>

namespace {

// Ideal sizes of the panes.
constexpr int kPaneWidth = 560;
constexpr int kGridHeight = 280;
constexpr int kIndexHeight = 64;
constexpr int kMinGridWidth = 192;
constexpr int kMinGridHeight = 64;
constexpr int kMinIndexHeight = 32;
constexpr int kEdge = 2; // SM_CXEDGE, SM_CYEDGE

} // namespace

// A null document gives no frame, so the caller must check the result.
CMdiChildFrame* CDiscoDatFrame::Create(CMainFrame& mainFrame, std::unique_ptr<CDiscoData> document)
{
    if (!document)
        return nullptr;
    return new CDiscoDatFrame(mainFrame, std::move(document));
}

CDiscoDatFrame::CDiscoDatFrame(CMainFrame& mainFrame, std::unique_ptr<CDiscoData> document)
    : CMdiChildFrame(mainFrame), m_document(std::move(document))
{
    CreateClient();
    RegisterCommands();
    m_document->SetChangeListener([this] { UpdateTitle(); });
    UpdateTitle();
    connect(mainFrame.GetMdiArea(), &QMdiArea::subWindowActivated, this, &CDiscoDatFrame::OnActivated);
}

CDiscoDatFrame::~CDiscoDatFrame()
{
    // Activation changes while the base classes go must not reach this frame.
    disconnect(GetMainFrame().GetMdiArea(), nullptr, this, nullptr);
    m_document->SetChangeListener({});
    // The panes go before the document whose table they show.
    m_dataView = nullptr;
    m_indexView = nullptr;
    // Deleting the splitter takes both panes with it; the pointers are cleared first so the null
    // checks stop calls into them meanwhile.
    delete widget();
    m_document->OnCloseDocument();
}

void CDiscoDatFrame::CreateClient()
{
    m_splitter = new CDataSplitterWnd;
    auto* view = new CDiscoDatView(*m_document, m_splitter);
    auto* index = new CDiscoIdxView(*this, m_splitter);
    m_splitter->addWidget(view);
    m_splitter->addWidget(index);
    // These are stored before the handler and the initial update are wired, because
    // ShowIndexColumn and the command route go through these pointers.
    SetDataView(view);
    SetIndexView(index);
    view->SetIndexColumnHandler([this](int column) { ShowIndexColumn(column); });
    setWidget(m_splitter);

    QStyle* st = style();
    const int frameWidth = st->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int caption = st->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    const int bar = CDataSplitterWnd::ScrollBarHeight();
    m_splitter->setSizes({kGridHeight, kIndexHeight});
    // The width is the pane width plus an edge and an MDI frame on each side, e.g. 560 + 2*2 +
    // 2*frameWidth.
    resize(kPaneWidth + 2 * kEdge + 2 * frameWidth, 344 + 6 * kEdge + caption + frameWidth);

    view->setMinimumWidth(kMinGridWidth);
    m_splitter->SetUpperMinHeight(kMinGridHeight);
    m_splitter->SetLowerMinHeight(kMinIndexHeight);
    // The smallest frame holds the minimum grid width and both pane minimums, plus the frame
    // borders, the caption and the two scroll bar heights the splitter adds to its minimums.
    m_minTrack = QSize(kMinGridWidth + 2 * frameWidth + 16,
                       kMinGridHeight + kMinIndexHeight + 3 * frameWidth + caption + 2 * bar + 16);
    setMinimumSize(m_minTrack);
    m_splitter->SetKeepLowerPane(true);

    index->OnInitialUpdate(m_document->GetTable());
    // The index pane starts on the column the grid cursor is in.
    ShowIndexColumn(view->GetCursorColumn());
    view->setFocus();
}

void CDiscoDatFrame::RegisterCommands()
{
    AddCommand(ID_FILE_OPEN, [this] { GetMainFrame().OnFileOpen(); });
    AddCommand(ID_FILE_CLOSE, [this] { close(); });
    AddCommand(ID_FILE_SAVE, [this] {
        if (m_document->OnFileSave())
            AddToRecentFiles();
    }, [this](CCmdUI& ui) { ui.Enable(m_document->CanSave()); });
    AddCommand(ID_FILE_SAVE_AS, [this] {
        if (m_document->OnFileSaveAs())
            AddToRecentFiles();
    });
    AddCommand(ID_DATA_PROPERTIES, [this] { OnDataProperties(); },
               [this](CCmdUI& ui) { ui.Enable(m_dataView && !m_dataView->IsEditing()); });
    AddCommand(ID_ATTRIBUTE_EDIT, [this] { OnAttributeEdit(); });
}

UINT CDiscoDatFrame::GetMenuId() const
{
    return IDR_DISCODATTYPE;
}

CString CDiscoDatFrame::GetDocumentTitle() const
{
    return m_document->GetTitle();
}

CString CDiscoDatFrame::GetDocumentPath() const
{
    return m_document->GetPathName();
}

BOOL CDiscoDatFrame::SaveModified()
{
    return m_document->SaveModified();
}

std::vector<CCmdTarget*> CDiscoDatFrame::GetCommandRoute()
{
    std::vector<CCmdTarget*> route;
    // The grid view comes first, so its handlers win over the frame's for the same id; without a
    // view, only the frame is asked.
    if (m_dataView)
        route.push_back(m_dataView);
    route.push_back(this);
    return route;
}

void CDiscoDatFrame::AddToRecentFiles()
{
    if (CTavixanApp* app = AfxGetTavixanApp())
        app->AddToRecentFileList(m_document->GetPathName());
}

void CDiscoDatFrame::OnActivated(QMdiSubWindow* window)
{
    // New page items link to the data set of the data window activated last.
    if (window == this && m_dataView)
        m_dataView->ActivateDataSet();
}

void CDiscoDatFrame::UpdateTitle()
{
    SetTitleText(m_document->GetTitle());
}

void CDiscoDatFrame::ShowIndexColumn(int column)
{
    if (m_indexView)
        m_indexView->ShowColumn(column);
}

void CDiscoDatFrame::OnIndexCodePicked(int column, int code)
{
    if (m_dataView)
        m_dataView->OnIndexCodePicked(column, code);
}

void CDiscoDatFrame::OnDataProperties()
{
    CDataTable* table = m_document->GetTable();
    if (!table || !m_dataView || m_dataView->IsEditing())
        return;
    CDataPropDlg dlg;
    dlg.LoadFrom(*table);
    if (dlg.DoModal() != IDOK)
        return;
    // Header titles are rebuilt only when StoreTo reports a change, but any OK repaints the grid
    // and marks the document modified.
    if (dlg.StoreTo(*table))
        m_dataView->RefreshColumnTitles();
    m_dataView->update();
    m_document->SetModifiedFlag(TRUE);
}

void CDiscoDatFrame::OnAttributeEdit()
{
    CDataTable* table = m_document->GetTable();
    if (!table || !m_dataView)
        return;
    // The dialog may renumber codes under a cell being typed into.
    if (m_dataView->IsEditing())
        m_dataView->CancelEdit();
    CAttrEditDlg dlg;
    dlg.SetTable(table);
    dlg.SetInitialColumn(0);
    if (dlg.DoModal() != IDOK)
        return;
    table->UpdateRanges();
    // Showing -1 first empties the pane, so the cursor column's codes are loaded afresh even when
    // the column has not changed.
    ShowIndexColumn(-1);
    ShowIndexColumn(m_dataView->GetCursorColumn());
    m_dataView->OnTableChanged();
    m_document->SetModifiedFlag(TRUE);
}
