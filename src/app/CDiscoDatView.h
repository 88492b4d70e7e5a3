// The grid editor of a data document: a widget of its own that the grid model
// (CDataGridModel) draws through the drawing layer, with the header band across the top,
// the two scroll bars and the cell editor. All keyboard commands act on key releases.
//
// The view handles the edit commands (delete, insert, sort) and File Append itself. The
// data frame handles the dialogs (data properties, attribute edit, print settings) and
// printing, and calls back into the view afterwards: IsEditing, CancelEdit,
// RefreshColumnTitles, OnTableChanged, GetCursorColumn.
#pragma once

#include "app/CCmdTarget.h"
#include "data/CDataGridModel.h"
#include "platform/CWnd.h"
#include "platform/qt/CQtScrollBarPort.h"

#include <QWidget>
#include <functional>
#include <memory>

class CDiscoData;
class CDiscoDataPrint;
class CMainFrame;
class CCellEditWidget;
class QLineEdit;
class QScrollBar;

class CDiscoDatView : public QWidget, public CCmdTarget, public CWnd, private IDataGridSite {
    Q_OBJECT
public:
    // The grid of the document's table; ready at once (the initial update runs here).
    CDiscoDatView(CDiscoData& document, QWidget* parent = nullptr);
    ~CDiscoDatView() override;

    CDiscoData& GetDocument() const { return m_document; }
    CDataGridModel& GetModel() { return m_model; }
    BOOL IsReady() const { return m_model.IsReady(); }

    // --- For the data frame
    // The index pane shows a column's codes (-1: none); called when the cursor moves.
    void SetIndexColumnHandler(std::function<void(int column)> handler) { m_showIndex = std::move(handler); }
    // A code picked in the index pane: while editing that category column, it is
    // entered and committed like Enter.
    void OnIndexCodePicked(int column, int code);
    BOOL IsEditing() const { return m_model.IsEditing(); }
    void CancelEdit();
    int GetCursorColumn() const { return m_model.GetCursorColumn(); }
    // After column names or notations changed (data properties): header titles again.
    void RefreshColumnTitles();
    // After the table's records changed outside the view: rows, scroll bars, repaint.
    void OnTableChanged();
    // Makes the document's data set the list's current one (new page items link to it);
    // also done whenever the view gets the focus.
    void ActivateDataSet();

    // --- Commands
    void OnEditDelete();
    void OnEditInsert();
    void OnEditSort();
    void OnFileAppend();

    // The widget the cell editor is (tests).
    QLineEdit* GetEditor() const;

    // --- Printing the data list (CDiscoDatViewPrint.cpp), on the main frame's printer
    // 57607: the print dialog, then the list.
    void OnFilePrint();
    // 57608 and the shell's print commands: the list without a dialog on the
    // application's printer, or into the PDF file pdfPath; without a printer into a PDF
    // file beside the document. The sheets printed, -1 on failure, 0 when refused.
    int PrintDirect(const char* pdfPath = nullptr);
    // 57609: the preview of the list.
    void OnFilePrintPreview();
    // 32842: "ﾃﾞｰﾀﾘｽﾄ印刷設定" (not while editing).
    void OnDataPrintSettings();
    CDiscoDataPrint& GetDataPrint() const { return *m_print; }

protected:
    bool event(QEvent* event) override;
    // Presses in the cell editor reach the grid model too (CDataGridModel::OnKeyDown).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // The wheel scrolls the rows (with Shift, or a sideways wheel, the columns).
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // IDataGridSite
    void InvalidateRect(const RECT* rect) override;
    void UpdateWindow() override;
    void ShowIndexColumn(int column) override;
    void SetModified() override;

    void LayoutBars();
    void OnScrollCode(int bar, int code);
    void RegisterCommands();
    void RegisterPrintCommands();

    CDiscoData& m_document;
    CDataGridModel m_model;
    CQtScrollBarPort m_bars;
    QScrollBar* m_vbar = nullptr;
    QScrollBar* m_hbar = nullptr;
    CCellEditWidget* m_editor = nullptr;
    std::function<void(int)> m_showIndex;
    bool m_headerDrag = false;
    int m_wheelRest = 0; // wheel turn below a notch, kept for the next event
    std::unique_ptr<CDiscoDataPrint> m_print;
};
