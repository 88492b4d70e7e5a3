/*
 * An MDI child that shows one data document in a bare grid view. The frame owns the document,
 * retitles itself on each document change, sends the file commands to the document and adds a
 * saved path to the recent file list. Teardown runs in reverse order: the activation signal and
 * the change listener are cut first, then the view is deleted, and the document is closed last.
 */
#include "app/CDiscoDatBasicFrame.h"

#include "app/CDiscoDatView.h"
#include "app/CDiscoData.h"
#include "app/CMainFrame.h"
#include "app/CTavixanApp.h"

#include "ShellResources.h"

#include <QMdiArea>

CDiscoDatBasicFrame::CDiscoDatBasicFrame(CMainFrame& mainFrame, std::unique_ptr<CDiscoData> document)
    : CMdiChildFrame(mainFrame), m_document(std::move(document))
{
    m_view = new CDiscoDatView(*m_document, this);
    setWidget(m_view);
    resize(640, 400);
    // The listener captures this, so the destructor clears it before the frame goes.
    m_document->SetChangeListener([this] { UpdateTitle(); });
    UpdateTitle();

    AddCommand(ID_FILE_OPEN, [this] { GetMainFrame().OnFileOpen(); });
    AddCommand(ID_FILE_CLOSE, [this] { close(); });
    AddCommand(ID_FILE_SAVE, [this] {
        // Only a successful save records the path, and nothing is recorded when there is no
        // application object.
        if (m_document->OnFileSave())
            if (CTavixanApp* app = AfxGetTavixanApp())
                app->AddToRecentFileList(m_document->GetPathName());
    }, [this](CCmdUI& ui) { ui.Enable(m_document->CanSave()); });
    AddCommand(ID_FILE_SAVE_AS, [this] {
        if (m_document->OnFileSaveAs())
            if (CTavixanApp* app = AfxGetTavixanApp())
                app->AddToRecentFileList(m_document->GetPathName());
    });
    connect(mainFrame.GetMdiArea(), &QMdiArea::subWindowActivated, this, &CDiscoDatBasicFrame::OnActivated);
}

CDiscoDatBasicFrame::~CDiscoDatBasicFrame()
{
    // Activation changes while the base classes go must not reach this frame.
    disconnect(GetMainFrame().GetMdiArea(), nullptr, this, nullptr);
    m_document->SetChangeListener({});
    // The view goes before the document releases the table it shows.
    delete widget();
    m_view = nullptr;
    m_document->OnCloseDocument();
}

UINT CDiscoDatBasicFrame::GetMenuId() const
{
    return IDR_DISCODATTYPE;
}

CString CDiscoDatBasicFrame::GetDocumentTitle() const
{
    return m_document->GetTitle();
}

CString CDiscoDatBasicFrame::GetDocumentPath() const
{
    return m_document->GetPathName();
}

BOOL CDiscoDatBasicFrame::SaveModified()
{
    return m_document->SaveModified();
}

void CDiscoDatBasicFrame::UpdateTitle()
{
    SetTitleText(m_document->GetTitle());
}

void CDiscoDatBasicFrame::OnActivated(QMdiSubWindow* window)
{
    // Only this frame's own activation makes its data set current.
    if (window == this && m_view)
        m_view->ActivateDataSet();
}
