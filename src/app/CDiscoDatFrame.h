// The window of a data document: an MDI child split into the data grid (CDiscoDatView)
// above and the code index pane (CDiscoIdxView) below. The frame owns the document,
// connects the two panes (the grid's cursor column to the pane, a picked code back to
// the grid) and runs the data dialogs: data properties and attribute edit.
//
// Installed as the data document's window with
//   CDiscoData::SetFrameFactory(&CDiscoDatFrame::Create);
#pragma once

#include "app/CMdiChildFrame.h"

#include <memory>

class CDataSplitterWnd;
class CDiscoData;
class CDiscoDatView;
class CDiscoIdxView;
class QMdiSubWindow;

class CDiscoDatFrame : public CMdiChildFrame {
    Q_OBJECT
public:
    // The frame factory of the data document.
    static CMdiChildFrame* Create(CMainFrame& mainFrame, std::unique_ptr<CDiscoData> document);

    CDiscoDatFrame(CMainFrame& mainFrame, std::unique_ptr<CDiscoData> document);
    ~CDiscoDatFrame() override;

    CDiscoData& GetDocument() const { return *m_document; }
    CDiscoDatView* GetDataView() const { return m_dataView; }
    CDiscoIdxView* GetIndexView() const { return m_indexView; }
    CDataSplitterWnd* GetSplitter() const { return m_splitter; }

    UINT GetMenuId() const override;
    CString GetDocumentTitle() const override;
    CString GetDocumentPath() const override;
    BOOL SaveModified() override;
    std::vector<CCmdTarget*> GetCommandRoute() override;

    void SetDataView(CDiscoDatView* view) { m_dataView = view; }
    void SetIndexView(CDiscoIdxView* view) { m_indexView = view; }
    void ShowIndexColumn(int column);
    void OnIndexCodePicked(int column, int code);

    // Command 32774: the data properties dialog on the table (not while editing a cell).
    void OnDataProperties();
    // Command 32843: the attribute edit dialog on the table.
    void OnAttributeEdit();

    // The minimum tracking size of the frame.
    QSize GetMinTrackSize() const { return m_minTrack; }

private:
    void CreateClient();
    void RegisterCommands();
    void UpdateTitle();
    void AddToRecentFiles();
    void OnActivated(QMdiSubWindow* window);

    std::unique_ptr<CDiscoData> m_document;
    CDataSplitterWnd* m_splitter = nullptr;
    QSize m_minTrack;
    CDiscoDatView* m_dataView = nullptr;
    CDiscoIdxView* m_indexView = nullptr;
};
