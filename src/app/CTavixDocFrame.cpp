/*
 * Builds the window of one analysis document and saves it. Create opens the file or makes a new
 * document, adds a first page to an empty one, and hands the document to the frame. The frame owns
 * the document and asks the factory stored by SetViewFactory for its central widget. Saving runs
 * DoFileSave, then DoSaveAs when there is no path yet, then SaveTo, which reports failures and, on
 * success, records the recent file and refreshes the title.
 */
#include "app/CTavixDocFrame.h"

#include "app/CMainFrame.h"
#include "app/CTavixanApp.h"
#include "document/CTavixDocument.h"
#include "platform/FileAccess.h"
#include "platform/PathUtil.h"
#include "platform/UiServices.h"

#include "ShellResources.h"

#include <QWidget>

namespace {

// A function-local static, so the factory exists on first use, whichever file's code calls
// SetViewFactory first.
CTavixDocFrame::ViewFactory& ViewFactoryRef()
{
    static CTavixDocFrame::ViewFactory factory;
    return factory;
}

// Title of new documents, and the name used in the save question when a document has neither a
// path nor a title.
const char kTavixDocFrameUntitled[] = "無題";

} // namespace

void CTavixDocFrame::SetViewFactory(ViewFactory factory)
{
    ViewFactoryRef() = std::move(factory);
}

CTavixDocFrame* CTavixDocFrame::Create(CMainFrame& mainFrame, const char* path)
{
    auto document = std::make_unique<CTavixDocument>();
    if (path) {
        // On failure the document's own error text is shown if it has one, else a message naming
        // the path; returning null destroys the unread document with its unique_ptr.
        if (!document->OnOpenDocument(path)) {
            CString text = document->GetErrorText();
            if (text.IsEmpty())
                text.Format("%s を開けません。", path);
            AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
            return nullptr;
        }
    } else {
        if (!document->OnNewDocument())
            return nullptr;
        document->SetTitle(kTavixDocFrameUntitled);
    }
    // An empty document gets its first page, as the page view does when it first shows
    // one; a new document stays unmodified by it.
    if (document->GetPageCount() == 0) {
        // For a new document the flag is put back, so closing a fresh untitled frame asks nothing;
        // an opened file keeps whatever flag AddPage leaves.
        const BOOL wasModified = document->IsModified();
        document->AddPage();
        if (!path)
            document->SetModifiedFlag(wasModified);
    }
    return new CTavixDocFrame(mainFrame, std::move(document));
}

CTavixDocFrame::CTavixDocFrame(CMainFrame& mainFrame, std::unique_ptr<CTavixDocument> document)
    : CMdiChildFrame(mainFrame), m_document(std::move(document))
{
    QWidget* view = nullptr;
    // The factory may be unset or may return null; either way the frame falls back to a plain
    // widget that fills its background.
    if (ViewFactoryRef())
        view = ViewFactoryRef()(*this, *m_document);
    if (!view) {
        view = new QWidget;
        view->setAutoFillBackground(true);
    }
    setWidget(view);
    resize(640, 480);
    UpdateTitleFromDocument();

    AddCommand(ID_FILE_OPEN, [this] { GetMainFrame().OnFileOpen(); });
    AddCommand(ID_FILE_CLOSE, [this] { close(); });
    AddCommand(ID_FILE_SAVE, [this] { DoFileSave(); });
    AddCommand(ID_FILE_SAVE_AS, [this] { DoSaveAs(); });
}

// Members, the document included, are destroyed before the base class deletes its child widgets,
// so without this delete the view built from the document would outlive it.
CTavixDocFrame::~CTavixDocFrame()
{
    // The view goes before the document it shows.
    delete widget();
}

UINT CTavixDocFrame::GetMenuId() const
{
    return IDR_TAVIXATYPE;
}

CString CTavixDocFrame::GetDocumentTitle() const
{
    return m_document->GetTitle();
}

CString CTavixDocFrame::GetDocumentPath() const
{
    return m_document->GetPathName();
}

void CTavixDocFrame::UpdateTitleFromDocument()
{
    SetTitleText(m_document->GetFrameTitle());
}

// TRUE lets the close go on and FALSE stops it; Yes returns the save's result, so a cancelled or
// failed save keeps the window open.
BOOL CTavixDocFrame::SaveModified()
{
    if (!m_document->IsModified())
        return TRUE;
    const CString& path = m_document->GetPathName();
    CString name = path.IsEmpty() ? CString(m_document->GetTitle()) : GetPathFileName(path);
    if (name.IsEmpty())
        name = kTavixDocFrameUntitled;
    CString text;
    text.Format("%s への変更を保存しますか？", name.c_str());
    switch (AfxMessageBox(text, MB_YESNOCANCEL)) {
    case IDYES: return DoFileSave();
    case IDNO: return TRUE;
    default: return FALSE;
    }
}

BOOL CTavixDocFrame::DoFileSave()
{
    const CString path = m_document->GetPathName();
    if (path.IsEmpty())
        return DoSaveAs();
    return SaveTo(path);
}

BOOL CTavixDocFrame::DoSaveAs()
{
    FileDialogRequest request;
    request.open = FALSE;
    request.filters = {{"解析ﾄﾞｷｭﾒﾝﾄ (*.tvp)", "*.tvp"}};
    request.defaultExt = "tvp";
    // Without a path the dialog starts from the title, so the title is offered as the file name.
    request.initialPath = m_document->GetPathName().IsEmpty() ? CString(m_document->GetTitle())
                                                              : m_document->GetPathName();
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
    // A cancelled dialog or an empty name saves nothing and returns FALSE.
    if (GetUiServices().FileDialog(request) != IDOK || request.path.IsEmpty())
        return FALSE;
    return SaveTo(AddDefaultExtension(request.path, "tvp"));
}

BOOL CTavixDocFrame::SaveTo(const char* path)
{
    // Checked before the save so that, after a failure, kEarlierFileKept is appended only when a
    // file was already at that path.
    const BOOL hadFile = DoesFileExist(path);
    if (!m_document->OnSaveDocument(path)) {
        CString text = m_document->GetErrorText();
        if (text.IsEmpty())
            text.Format("%s を保存できません。", path);
        if (hadFile)
            text += kEarlierFileKept;
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (CTavixanApp* app = AfxGetTavixanApp())
        app->AddToRecentFileList(path);
    UpdateTitleFromDocument();
    return TRUE;
}
