// A plain window for a data document: the grid view alone, with the document commands
// (save, save as, close). The data frame with the code index pane replaces it through
// CDiscoData::SetFrameFactory.
#pragma once

#include "app/CMdiChildFrame.h"

#include <memory>

class CDiscoData;
class CDiscoDatView;
class QMdiSubWindow;

class CDiscoDatBasicFrame : public CMdiChildFrame {
    Q_OBJECT
public:
    CDiscoDatBasicFrame(CMainFrame& mainFrame, std::unique_ptr<CDiscoData> document);
    ~CDiscoDatBasicFrame() override;

    CDiscoData& GetDocument() const { return *m_document; }
    CDiscoDatView* GetView() const { return m_view; }
    UINT GetMenuId() const override;
    CString GetDocumentTitle() const override;
    CString GetDocumentPath() const override;
    BOOL SaveModified() override;

private:
    void UpdateTitle();
    void OnActivated(QMdiSubWindow* window);

    std::unique_ptr<CDiscoData> m_document;
    CDiscoDatView* m_view = nullptr;
};
