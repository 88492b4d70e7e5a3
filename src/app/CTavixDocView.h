// The one view of an analysis document: the current page as a sheet of paper on a
// coloured background, at the page's own zoom and scroll position, with the page's items,
// the selection tracker and the tools. The state machine, mapping and drawing live in
// CPageViewCore; this class is the window around it (paint, mouse, keys, scroll bars,
// cursors, context menus, commands).
//
// Other code reaches the view's state through the CPageViewCore members:
// GetDocument, GetCurrentPage, GetSelectedItem, GetSelectionState, IsItemSelected,
// IsItemActive, CanUseItemData, SelectItem, DeselectItem, RefreshTracker,
// RefreshSelection, InvalidateView, GetScreenContext, ShowCurrentPage, AddNewPage,
// SetModified, ShowItemStatus.
#pragma once

#include "app/CCmdTarget.h"
#include "pageview/CPageViewCore.h"

#include <QAbstractScrollArea>
#include <memory>

class CCadExportCommands;
class CDrawContext;
class CPageViewCommandAdapter;
class CTavixDocFrame;
class CQtScrollBarPort;
class QMenu;

class CTavixDocView : public QAbstractScrollArea, public CCmdTarget, public CPageViewCore {
    Q_OBJECT
public:
    // A view of the frame's document, shown at once (initial update).
    CTavixDocView(CTavixDocFrame& frame, CTavixDocument& document);
    ~CTavixDocView() override;

    // Makes every new analysis document frame show this view.
    static void Install();

    CTavixDocFrame& GetFrame() const { return m_frame; }
    // Dialogs opened from the view are owned by the main window's dialogs.
    CDialogModel* GetDialogOwner() override { return nullptr; }

    void InvalidateView() override;
    QMenu* GetPolylineMenu() const { return m_polylineMenu; }

    // --- Printing and page bitmap (begin) ---
    // Defined in CTavixDocViewPrint.cpp; RegisterCommands calls RegisterPrintCommands.
    // 57607: the print dialog, then the pages on the document's printer.
    void OnFilePrint();
    // 57608 and the shell's print commands: every page without a dialog on the
    // application's printer, or into the PDF file pdfPath; without a printer into a PDF
    // file beside the document. The sheets printed, -1 on failure.
    int PrintDirect(const char* pdfPath = nullptr);
    // 57609: the preview with the document's printer, opened on the current page.
    void OnFilePrintPreview();
    // 57606, 32780, 32836: printer setup, page setup, print settings of the document.
    void OnFilePrintSetup();
    void OnDocProperties();
    void OnDocPrintSettings();
    void DrawPageFooter(CDC* dc, CDrawContext* context, UINT page, UINT count);
    // 32845: the current page as a BMP file chosen in the save dialog.
    void SavePageBitmap();
    BOOL AskBitmapPath(CString& path);
    // The current page's items at 100 % of the paper at 96 dots per inch on white, as a
    // 24-bit BMP file; FALSE on any failure (an existing file is kept).
    BOOL WritePageBitmap(const char* path);
    // --- Printing and page bitmap (end) ---

    // --- CAD export (begin) ---
    // Defined in CTavixDocViewCadExport.cpp; the constructor calls
    // RegisterCadExportCommands. 32854, 32855, 32856: the export of kind 0 (DXF), 1
    // (SXF .p21) or 2 (SXF .sfc). While it runs, the windows keep painting, other input
    // is held back and Esc stops the run.
    void RunCadExport(int kind);
    // --- CAD export (end) ---

protected:
    void RedrawNow() override;
    void UpdateFrameTitle() override;
    void SetViewCursor(int cursorId) override;
    void ShowPolylineMenu(POINT device) override;
    void ShowItemMenu(POINT device) override;
    void SetMouseCapture(BOOL capture) override;
    void CommandStateChanged() override;
    void SetStatusText(const char* text) override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void RegisterCommands();
    // --- Page and item commands (begin) ---
    // Defined in CTavixDocViewCommands.cpp; RegisterCommands calls it.
    void RegisterPageItemCommands();
    // --- Page and item commands (end) ---
    void RegisterPrintCommands();
    void RegisterCadExportCommands();
    void UpdateCursor(POINT device);

    CTavixDocFrame& m_frame;
    std::unique_ptr<CQtScrollBarPort> m_scrollPort;
    QMenu* m_polylineMenu = nullptr;
    bool m_captured = false;
    bool m_fitOnFirstResize = false;
    std::unique_ptr<CPageViewCommandAdapter> m_cadPort;
    std::unique_ptr<CCadExportCommands> m_cadExport;
};
