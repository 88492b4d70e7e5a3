// The window of an analysis document: an MDI child that owns its document and shows its
// page view, titled with the text the view sets ("<name> - [ ﾍﾟｰｼﾞ n ]"). It answers the
// document commands of the framework: close, save, save as, and open (the main frame's).
#pragma once

#include "app/CMdiChildFrame.h"

#include <functional>
#include <memory>

class CTavixDocument;
class QWidget;

class CTavixDocFrame : public CMdiChildFrame {
    Q_OBJECT
public:
    // Makes the page view of a document; installed by the page view's code. Without one
    // the frame shows an empty widget.
    using ViewFactory = std::function<QWidget*(CTavixDocFrame& frame, CTavixDocument& document)>;
    static void SetViewFactory(ViewFactory factory);

    // A new document (null path) or the file; null when the file cannot be read (after
    // the message). The caller adds the frame to the main frame.
    static CTavixDocFrame* Create(CMainFrame& mainFrame, const char* path);

    CTavixDocFrame(CMainFrame& mainFrame, std::unique_ptr<CTavixDocument> document);
    ~CTavixDocFrame() override;

    CTavixDocument& GetDocument() const { return *m_document; }
    UINT GetMenuId() const override;
    CString GetDocumentTitle() const override;
    CString GetDocumentPath() const override;
    // The framework's question before a modified document closes.
    BOOL SaveModified() override;
    // Save to the document's path (Save As without one); FALSE when not saved.
    BOOL DoFileSave();
    // Asks for a file name (initially the document's) and saves there.
    BOOL DoSaveAs();
    // Sets the title from the document's frame title.
    void UpdateTitleFromDocument();

private:
    BOOL SaveTo(const char* path);

    std::unique_ptr<CTavixDocument> m_document;
};
