// Base of the document windows inside the main frame's MDI area: a child frame with one
// view, the menu of its document kind, and its place in the command route.
#pragma once

#include "app/CCmdTarget.h"
#include "platform/CString.h"
#include "platform/CWnd.h"

#include <QMdiSubWindow>
#include <vector>

class CMainFrame;

class CMdiChildFrame : public QMdiSubWindow, public CCmdTarget, public CWnd {
    Q_OBJECT
public:
    explicit CMdiChildFrame(CMainFrame& mainFrame);
    ~CMdiChildFrame() override;

    CMainFrame& GetMainFrame() const { return m_mainFrame; }
    // The menu resource of the document kind (IDR_TAVIXATYPE, IDR_DISCODATTYPE).
    virtual UINT GetMenuId() const = 0;
    // The document's title, which the main window shows after the program's.
    virtual CString GetDocumentTitle() const = 0;
    // The document's file; empty before it was saved.
    virtual CString GetDocumentPath() const { return CString(); }
    // Asks to save a modified document; FALSE keeps the window open.
    virtual BOOL SaveModified() { return TRUE; }

    // The view (this frame's widget) when it handles commands, then this frame.
    virtual std::vector<CCmdTarget*> GetCommandRoute();

    // The window text; a null text is ignored.
    void SetTitleText(const char* text);
    const CString& GetTitleText() const { return m_title; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CMainFrame& m_mainFrame;
    CString m_title;
};
