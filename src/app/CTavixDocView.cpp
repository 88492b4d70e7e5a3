/*
 * Puts the Windows-style page view of CPageViewCore into a Qt scroll area. Qt mouse events become
 * MK_ flags and viewport POINTs, keys become virtual key codes, and wheel turns become line scroll
 * steps. Painting goes through a CQtDC on the viewport, and the core calls back through the hooks
 * here for redraws, cursors, capture, menus and status text. The constructor wires the Qt scroll
 * bars to the core's scroll controllers, builds the polyline menu, registers the commands and ends
 * with OnInitialUpdate. A page without a valid stored zoom is fitted once, when the viewport first
 * has a real size while visible, without marking the document modified.
 */
#include "app/CTavixDocView.h"

#include "app/CMainFrame.h"
#include "app/CTavixDocFrame.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "pageview/CCadExportCommands.h"
#include "pageview/CPageViewCommandAdapter.h"
#include "platform/qt/CQtDC.h"
#include "platform/qt/CQtScrollBarPort.h"
#include "platform/qt/QtText.h"

#include "ShellResources.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// Indexed by id minus ID_VIEW_ZOOM_50, so the command ids from ID_VIEW_ZOOM_50 to ID_VIEW_ZOOM_400
// must be six consecutive values in this order: ID_VIEW_ZOOM_50 + 3 gives 150 %.
constexpr int kZoomPresets[] = {50, 75, 100, 150, 200, 400};

// Uses buttons(), the buttons held after the event, so on a release the released button is already
// missing from the flags.
UINT MouseFlags(const QMouseEvent* event)
{
    UINT flags = 0;
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (event->modifiers() & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

POINT ClientPoint(const QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    return POINT{p.x(), p.y()};
}

// The virtual key of the keys the view handles; 0 for the others.
UINT VirtualKey(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape: return 0x1B;
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Delete: return 0x2E;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 0x0D;
    default: break;
    }
    const int key = event->key();
    // Qt's codes for A to Z and 0 to 9 equal their ASCII values, which are also the virtual key
    // codes of those keys, so they pass through unchanged: Qt::Key_A is 65 either way, and letters
    // give the upper-case code whatever Shift does.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return UINT(key);
    return 0;
}

Qt::CursorShape CursorShape(int cursorId)
{
    switch (cursorId) {
    case CPageViewCore::kCursorText: return Qt::IBeamCursor;
    case CPageViewCore::kCursorNet:
    case CPageViewCore::kCursorGraph:
    case CPageViewCore::kCursorApparent:
    case CPageViewCore::kCursorPolyline: return Qt::CrossCursor;
    default: break;
    }
    // Tracker handles are numbered from kCursorTrackerBase: offsets 0 and 2 share one diagonal, 1
    // and 3 the other, 4 and 6 are vertical, 5 and 7 horizontal, and 8 moves; kCursorTrackerBase +
    // 5 gives SizeHorCursor, and any other id gives the arrow.
    switch (cursorId - CPageViewCore::kCursorTrackerBase) {
    case 0: case 2: return Qt::SizeFDiagCursor;
    case 1: case 3: return Qt::SizeBDiagCursor;
    case 4: case 6: return Qt::SizeVerCursor;
    case 5: case 7: return Qt::SizeHorCursor;
    case 8: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

void CTavixDocView::Install()
{
    CTavixDocFrame::SetViewFactory([](CTavixDocFrame& frame, CTavixDocument& document) -> QWidget* {
        return new CTavixDocView(frame, document);
    });
}

CTavixDocView::CTavixDocView(CTavixDocFrame& frame, CTavixDocument& document)
    : m_frame(frame), m_scrollPort(std::make_unique<CQtScrollBarPort>())
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // paintEvent erases the background itself, so Qt need not clear the viewport before each
    // paint.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);

    // The mapping gets the viewport's dots per inch before the metrics or the initial update use
    // it.
    GetMapping().SetResolution(SIZE{viewport()->logicalDpiX(), viewport()->logicalDpiY()});
    // Qt bar movements come back as the core's scroll codes through OnScroll; scrollContentsBy is
    // empty, so the bars move nothing themselves.
    auto scroll = [this](int bar, int code) { OnScroll(bar, code); };
    m_scrollPort->Bind(SB_HORZ, horizontalScrollBar(), scroll);
    m_scrollPort->Bind(SB_VERT, verticalScrollBar(), scroll);
    GetVertScroll().Attach(m_scrollPort.get(), SB_VERT);
    GetHorzScroll().Attach(m_scrollPort.get(), SB_HORZ);
    GetVertScroll().Show();
    GetHorzScroll().Show();

    m_polylineMenu = new QMenu(this);
    // Entries that are neither separators nor items are skipped; each item carries its command id
    // so that ShowPolylineMenu can ask for its state.
    for (const MenuEntry& entry : kPolylineMenu) {
        if (entry.kind == MenuEntryKind::Separator) {
            m_polylineMenu->addSeparator();
        } else if (entry.kind == MenuEntryKind::Item) {
            QAction* action = m_polylineMenu->addAction(ToQString(entry.text));
            action->setData(entry.id);
            const UINT id = entry.id;
            // A chosen item runs through OnCmdMsg, the same command table that the Add calls fill.
            connect(action, &QAction::triggered, this, [this, id] { OnCmdMsg(id); });
        }
    }
    RegisterCommands();
    RegisterPageItemCommands();
    RegisterPrintCommands();
    RegisterCadExportCommands();

    // The frame's first size is not known yet: a page without a stored zoom is fitted
    // again once the view has its real size.
    CTavixDocPage* page = document.GetCurrentPage();
    // A valid stored zoom is kept; no page or an invalid zoom waits for the first real size.
    m_fitOnFirstResize = !page || !CPageViewMapping::IsValidZoom(page->GetZoom());
    // Metrics from the viewport's present size, which resizeEvent corrects once the frame has its
    // real size.
    UpdateClientMetrics(viewport()->width(), viewport()->height());
    OnInitialUpdate(&document);
}

CTavixDocView::~CTavixDocView() = default;

void CTavixDocView::RegisterCommands()
{
    AddCommandRange(ID_VIEW_ZOOM_50, ID_VIEW_ZOOM_400,
                    [this](UINT id) { SetZoom(kZoomPresets[id - ID_VIEW_ZOOM_50]); },
                    [](CCmdUI& ui) { ui.Enable(TRUE); });
    AddCommand(ID_VIEW_ZOOM_IN, [this] { ZoomIn(); }, [this](CCmdUI& ui) { ui.Enable(CanZoomIn()); });
    AddCommand(ID_VIEW_ZOOM_OUT, [this] { ZoomOut(); }, [this](CCmdUI& ui) { ui.Enable(CanZoomOut()); });
    AddCommand(ID_VIEW_ACTUAL_SIZE, [this] { SetZoom(100); }, [](CCmdUI& ui) { ui.Enable(TRUE); });
    AddCommand(ID_VIEW_FIT_PAGE, [this] { FitPage(); }, [](CCmdUI& ui) { ui.Enable(TRUE); });
    AddCommand(ID_VIEW_MARGINS, [this] { ToggleMargins(); }, [this](CCmdUI& ui) {
        ui.Enable(TRUE);
        ui.SetCheck(GetDocument() && GetDocument()->IsShowMargins() ? 1 : 0);
    });
    AddCommand(ID_VIEW_SNAP, [this] { ToggleSnap(); }, [this](CCmdUI& ui) {
        ui.Enable(TRUE);
        ui.SetCheck(IsSnapOn() ? 1 : 0);
    });
    AddUpdate(ID_INDICATOR_ZOOM, [this](CCmdUI& ui) {
        ui.Enable(TRUE);
        ui.SetText(GetZoomPaneText());
    });

    // One command per placement tool, each enabled according to IsPlacementEnabled for its id.
    int count = 0;
    const PlacementTool* tools = GetPlacementTools(&count);
    for (int i = 0; i < count; ++i) {
        const UINT id = tools[i].commandId;
        AddCommand(id, [this, id] { OnPlacementCommand(id); },
                   [this, id](CCmdUI& ui) { ui.Enable(IsPlacementEnabled(id)); });
    }
    AddCommand(ID_PLACE_LINE, [this] { OnPlacementCommand(ID_PLACE_LINE); },
               [this](CCmdUI& ui) { ui.Enable(IsPlacementEnabled(ID_PLACE_LINE)); });
    // Update handlers only: box, circle and object insertion always show as disabled.
    AddUpdate(ID_PLACE_BOX, [](CCmdUI& ui) { ui.Enable(FALSE); });
    AddUpdate(ID_PLACE_CIRCLE, [](CCmdUI& ui) { ui.Enable(FALSE); });
    AddUpdate(ID_OLE_INSERT_NEW, [](CCmdUI& ui) { ui.Enable(FALSE); });

    // The polyline commands do nothing outside polyline mode, even if reached while disabled; Done
    // needs at least two points and Back at least one.
    auto polylineOn = [this] { return GetToolMode() == kToolPolyline; };
    AddCommand(ID_POLYLINE_DONE, [this, polylineOn] { if (polylineOn()) FinishPolyline(); },
               [this, polylineOn](CCmdUI& ui) { ui.Enable(polylineOn() && GetPolylinePoints().GetCount() >= 2); });
    AddCommand(ID_POLYLINE_BACK, [this, polylineOn] { if (polylineOn()) RemoveLastPoint(); },
               [this, polylineOn](CCmdUI& ui) { ui.Enable(polylineOn() && GetPolylinePoints().GetCount() > 0); });
    AddCommand(ID_POLYLINE_CANCEL, [this, polylineOn] { if (polylineOn()) CancelPolyline(); },
               [polylineOn](CCmdUI& ui) { ui.Enable(polylineOn()); });
}

// --- Window hooks

void CTavixDocView::InvalidateView()
{
    viewport()->update();
}

void CTavixDocView::RedrawNow()
{
    viewport()->repaint();
}

void CTavixDocView::UpdateFrameTitle()
{
    m_frame.UpdateTitleFromDocument();
}

void CTavixDocView::SetViewCursor(int cursorId)
{
    if (cursorId == kCursorArrow)
        viewport()->unsetCursor();
    else
        viewport()->setCursor(CursorShape(cursorId));
}

void CTavixDocView::ShowPolylineMenu(POINT device)
{
    // This menu is the view's own, so each item's enabled state is asked for just before it pops
    // up at the press point mapped to the screen.
    for (QAction* action : m_polylineMenu->actions()) {
        if (action->isSeparator())
            continue;
        CCmdUI ui(action->data().toUInt());
        OnUpdateCmdUI(ui);
        action->setEnabled(ui.IsEnabled());
    }
    m_polylineMenu->popup(viewport()->mapToGlobal(QPoint(device.x, device.y)));
}

void CTavixDocView::ShowItemMenu(POINT device)
{
    CMainFrame* main = GetMainFrame();
    if (!main)
        return;
    // The main frame's command states are brought up to date first, so the shared item menu,
    // submenu 4 of the document menu, shows current states.
    main->UpdateCommandUI();
    if (QMenu* menu = main->GetSubMenu(IDR_TAVIXATYPE, 4))
        menu->popup(viewport()->mapToGlobal(QPoint(device.x, device.y)));
}

void CTavixDocView::SetMouseCapture(BOOL capture)
{
    // Only recorded: no Qt mouse grab is made, and focusOutEvent reads the flag.
    m_captured = capture != FALSE;
}

void CTavixDocView::CommandStateChanged()
{
    if (CMainFrame* main = GetMainFrame())
        main->RequestCommandUIUpdate();
}

void CTavixDocView::SetStatusText(const char* text)
{
    if (CMainFrame* main = GetMainFrame())
        main->SetStatusText(text);
    else
        CPageViewCore::SetStatusText(text);
}

void CTavixDocView::UpdateCursor(POINT device)
{
    const int id = GetCursorAt(device);
    if (id == kCursorArrow)
        viewport()->unsetCursor();
    else
        viewport()->setCursor(CursorShape(id));
}

// --- Events

void CTavixDocView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    CQtDC dc(&painter);
    const RECT client{0, 0, viewport()->width(), viewport()->height()};
    EraseBackground(&dc, client);
    OnDraw(&dc, client);
}

void CTavixDocView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    const int cx = viewport()->width(), cy = viewport()->height();
    // A zero or negative size is ignored, so the mapping never gets an empty client area.
    if (cx <= 0 || cy <= 0)
        return;
    UpdateClientMetrics(cx, cy);
    if (!GetCurrentPage())
        return;
    // The first fit waits for a visible view, since a frame not yet shown may lack its real size;
    // later resizes keep the page's zoom through ApplyZoom.
    if (m_fitOnFirstResize && isVisible()) {
        m_fitOnFirstResize = false;
        // Fitting a page nobody has looked at yet is no change of the document.
        const BOOL modified = GetDocument()->IsModified();
        GetCurrentPage()->SetZoom(0);
        FitPage();
        GetDocument()->SetModifiedFlag(modified);
        return;
    }
    ApplyZoom();
}

void CTavixDocView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // Covers a size that arrived while the view was hidden, when resizeEvent skipped the fit;
    // whichever of the two sees a real size first fits and clears the flag, so the other does not
    // fit again.
    if (m_fitOnFirstResize && GetCurrentPage() && viewport()->width() > 0) {
        m_fitOnFirstResize = false;
        UpdateClientMetrics(viewport()->width(), viewport()->height());
        const BOOL modified = GetDocument()->IsModified();
        GetCurrentPage()->SetZoom(0);
        FitPage();
        GetDocument()->SetModifiedFlag(modified);
    }
}

bool CTavixDocView::viewportEvent(QEvent* event)
{
    return QAbstractScrollArea::viewportEvent(event);
}

void CTavixDocView::scrollContentsBy(int, int)
{
    // The scroll-bar controllers move the page; the bars' own scrolling is not used.
}

void CTavixDocView::mousePressEvent(QMouseEvent* event)
{
    // Focus is taken on any press so that keys such as Esc reach the view afterwards.
    setFocus(Qt::MouseFocusReason);
    const POINT p = ClientPoint(event);
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(MouseFlags(event), p);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(MouseFlags(event), p);
    UpdateCursor(p);
    event->accept();
}

void CTavixDocView::mouseReleaseEvent(QMouseEvent* event)
{
    const POINT p = ClientPoint(event);
    if (event->button() == Qt::LeftButton)
        OnLButtonUp(MouseFlags(event), p);
    else if (event->button() == Qt::RightButton)
        OnRButtonUp(MouseFlags(event), p);
    UpdateCursor(p);
    event->accept();
}

void CTavixDocView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const POINT p = ClientPoint(event);
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(MouseFlags(event), p);
    else if (event->button() == Qt::RightButton)
        OnRButtonDblClk(MouseFlags(event), p);
    event->accept();
}

void CTavixDocView::mouseMoveEvent(QMouseEvent* event)
{
    const POINT p = ClientPoint(event);
    OnMouseMove(MouseFlags(event), p);
    // While captured, the cursor is not recomputed, so the one set for the drag stays.
    if (!IsMouseCaptured())
        UpdateCursor(p);
    event->accept();
}

void CTavixDocView::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeated presses go to the core only during a mouse capture; keys the core does not
    // handle, and skipped repeats, go on to the scroll area.
    if (!event->isAutoRepeat() || IsMouseCaptured()) {
        if (OnKeyDown(VirtualKey(event))) {
            event->accept();
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CTavixDocView::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat() && OnKeyUp(VirtualKey(event))) {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

void CTavixDocView::wheelEvent(QWheelEvent* event)
{
    // One line step per wheel event, whatever the size of the delta, then an end-of-scroll;
    // vertical wins when both axes move, and a positive delta scrolls up or left.
    const int dy = event->angleDelta().y();
    const int dx = event->angleDelta().x();
    if (dy != 0) {
        OnScroll(SB_VERT, dy > 0 ? SB_LINEUP : SB_LINEDOWN);
        OnScroll(SB_VERT, SB_ENDSCROLL);
    } else if (dx != 0) {
        OnScroll(SB_HORZ, dx > 0 ? SB_LINEUP : SB_LINEDOWN);
        OnScroll(SB_HORZ, SB_ENDSCROLL);
    }
    event->accept();
}

void CTavixDocView::focusOutEvent(QFocusEvent* event)
{
    // Losing focus during a capture tells the core the capture is lost, so a drag is not left half
    // done.
    if (m_captured || IsMouseCaptured()) {
        OnCaptureLost();
        m_captured = false;
    }
    QAbstractScrollArea::focusOutEvent(event);
}
