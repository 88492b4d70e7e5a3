/*
 * Wires a CDataGridModel to a Qt widget. The view is the model's site for repainting, the index
 * column and the modified flag, and it passes mouse, wheel, scroll bar and key events to the
 * model. It lays out the scroll bars so the model knows its client size. The constructor
 * initializes the model with row and number-column sizes measured from the grid font. A key press
 * only tells the model that a press happened; the command runs on the release, and grid keys are
 * kept from shortcuts and focus moves. Edit commands are registered here, print commands
 * elsewhere.
 */
#include "app/CDiscoDatView.h"

#include "app/CDiscoData.h"
#include "app/CMainFrame.h"
#include "data/CDataSetEntry.h"
#include "data/CDataSetList.h"
#include "data/ShellServices.h"
#include "data/ui/CCellEditWidget.h"
#include "pageview/CDiscoDataPrint.h"
#include "platform/CDC.h"
#include "platform/MeasureDC.h"
#include "platform/qt/CQtDC.h"
#include "platform/qt/QtText.h"

#include "ShellResources.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

// The menu bar's height, below which the header never goes.
constexpr int kMinHeaderHeight = 20;

// The grid font: the application's default font (its height in tenths of a point) at
// the reference 96 dpi.
CFont GridFont()
{
    LOGFONT lf;
    GetShellServices().GetDefaultLogFont(lf);
    // A zero or negative height falls back to 100 tenths. For example, 90 tenths gives
    // -((90*96+360)/720) = -12, a rounded pixel height at 96 dpi, negative so that it names the
    // character height.
    const int tenths = lf.lfHeight > 0 ? int(lf.lfHeight) : 100;
    lf.lfHeight = -LONG(((long long)tenths * 96 + 360) / 720);
    lf.lfWidth = 0;
    return CFont(lf);
}

} // namespace

CDiscoDatView::CDiscoDatView(CDiscoData& document, QWidget* parent) : QWidget(parent), m_document(document)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);

    const CFont font = GridFont();
    // These values are fallbacks for when no measuring DC can be made. Otherwise the row height is
    // the text height plus 4, and the number column is five digits wide plus 8.
    int rowHeight = 17;
    int noWidth = 48;
    if (std::unique_ptr<CDC> dc = CreateMeasureDC()) {
        dc->SelectObject(font);
        rowHeight = dc->GetTextExtent("888").cy + 4;
        noWidth = dc->GetTextExtent("88888").cx + 8;
    }

    m_vbar = new QScrollBar(Qt::Vertical, this);
    m_hbar = new QScrollBar(Qt::Horizontal, this);
    auto handler = [this](int bar, int code) { OnScrollCode(bar, code); };
    // Both bars report through one handler, which dispatches on the bar code to OnVScroll or
    // OnHScroll.
    m_bars.Bind(SB_VERT, m_vbar, handler);
    m_bars.Bind(SB_HORZ, m_hbar, handler);

    m_editor = new CCellEditWidget(m_model.GetCellEdit(), this);
    m_editor->SetGridFont(font);
    // Key releases inside the editor go straight to the model's key-up handling.
    m_editor->SetKeyUpHandler([this](int key, bool shift) { m_model.OnKeyUp(key, shift ? TRUE : FALSE); });
    m_editor->installEventFilter(this);

    m_model.SetSite(this);
    m_model.AttachScrollBars(&m_bars);
    const QScreen* screen = this->screen();
    // A missing screen, or a width that is not positive, falls back to 4096 as the screen width
    // passed to the model.
    const int screenWidth = screen ? screen->geometry().width() : 4096;
    m_model.Initialize(document.GetTable(), rowHeight, noWidth, kMinHeaderHeight, screenWidth > 0 ? screenWidth : 4096);
    RegisterCommands();
    RegisterPrintCommands();
    resize(640, 400);
    LayoutBars();
}

CDiscoDatView::~CDiscoDatView()
{
    // The model is detached before the members go, so it no longer calls back into this widget.
    m_model.SetSite(nullptr);
}

void CDiscoDatView::RegisterCommands()
{
    AddCommand(ID_EDIT_DELETE_ROWS, [this] { OnEditDelete(); },
               [this](CCmdUI& ui) { ui.Enable(m_model.CanDelete()); });
    AddCommand(ID_EDIT_INSERT_ROW, [this] { OnEditInsert(); },
               [this](CCmdUI& ui) { ui.Enable(m_model.CanInsert()); });
    AddCommand(ID_EDIT_SORT, [this] { OnEditSort(); }, [this](CCmdUI& ui) { ui.Enable(m_model.CanSort()); });
    AddCommand(ID_FILE_APPEND, [this] { OnFileAppend(); }, [](CCmdUI& ui) { ui.Enable(); });
}

// --- For the frame -------------------------------------------------------------------------------

void CDiscoDatView::OnIndexCodePicked(int column, int code)
{
    m_model.OnIndexCodePicked(column, code);
}

void CDiscoDatView::CancelEdit()
{
    m_model.EscAction();
}

void CDiscoDatView::RefreshColumnTitles()
{
    m_model.RefreshColumnTitles();
}

void CDiscoDatView::OnTableChanged()
{
    m_model.OnTableChanged();
}

void CDiscoDatView::ActivateDataSet()
{
    // Nothing happens before the model is ready or when the document has no data set entry.
    if (!m_model.IsReady() || !m_document.GetEntry())
        return;
    GetShellServices().GetDataSetList().SetCurrentEntry(m_document.GetEntry());
}

// --- Commands ----------------------------------------------------------------------------------

void CDiscoDatView::OnEditDelete()
{
    m_model.OnEditDelete();
}

void CDiscoDatView::OnEditInsert()
{
    m_model.OnEditInsert();
}

void CDiscoDatView::OnEditSort()
{
    m_model.OnEditSort();
}

void CDiscoDatView::OnFileAppend()
{
    // Any cell edit is dropped before appending; the grid is refreshed only when the append
    // reports success.
    m_model.EscAction();
    if (m_document.AppendDataFile())
        m_model.OnTableChanged();
}

// --- Site --------------------------------------------------------------------------------------

void CDiscoDatView::InvalidateRect(const RECT* rect)
{
    if (rect)
        update(QRect(int(rect->left), int(rect->top), int(rect->right - rect->left), int(rect->bottom - rect->top)));
    else
        update();
}

void CDiscoDatView::UpdateWindow()
{
    repaint();
}

void CDiscoDatView::ShowIndexColumn(int column)
{
    if (m_showIndex)
        m_showIndex(column);
}

void CDiscoDatView::SetModified()
{
    m_document.SetModifiedFlag(TRUE);
}

// --- Layout and painting -----------------------------------------------------------------------

void CDiscoDatView::LayoutBars()
{
    // A hidden bar takes no room; the model gets the area left beside the visible bars, never
    // negative.
    const int vw = m_vbar->isVisibleTo(this) ? m_vbar->sizeHint().width() : 0;
    const int hh = m_hbar->isVisibleTo(this) ? m_hbar->sizeHint().height() : 0;
    const int w = std::max(width() - vw, 0);
    const int h = std::max(height() - hh, 0);
    m_vbar->setGeometry(w, 0, vw, h);
    m_hbar->setGeometry(0, h, w, hh);
    m_model.SetClientSize(w, h);
}

void CDiscoDatView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutBars();
}

void CDiscoDatView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    CQtDC dc(&painter);
    dc.SelectObject(GridFont());
    m_model.Draw(dc);
}

void CDiscoDatView::wheelEvent(QWheelEvent* event)
{
    QPoint delta = event->angleDelta();
    // Shift swaps the axes, so a vertical wheel scrolls columns.
    if (event->modifiers() & Qt::ShiftModifier)
        delta = QPoint(delta.y(), delta.x());
    const int bar = delta.y() != 0 ? SB_VERT : SB_HORZ;
    const int amount = bar == SB_VERT ? delta.y() : delta.x();
    if (amount == 0) {
        event->ignore();
        return;
    }
    // A notch is 120; each scrolls the lines the desktop asks for (three rows).
    m_wheelRest += amount;
    // Integer division keeps the remainder in m_wheelRest. Two events of 60 make one notch on the
    // second; -120 gives -1 notch and scrolls down.
    const int notches = m_wheelRest / 120;
    m_wheelRest -= notches * 120;
    const int lines = std::abs(notches) * std::max(1, QApplication::wheelScrollLines());
    for (int i = 0; i < lines; ++i)
        OnScrollCode(bar, notches > 0 ? SB_LINEUP : SB_LINEDOWN);
    // One SB_ENDSCROLL follows all the line steps of the event.
    if (lines > 0)
        OnScrollCode(bar, SB_ENDSCROLL);
    event->accept();
}

void CDiscoDatView::OnScrollCode(int bar, int code)
{
    if (bar == SB_VERT)
        m_model.OnVScroll(code);
    else if (bar == SB_HORZ)
        m_model.OnHScroll(code);
}

// --- Mouse -------------------------------------------------------------------------------------

void CDiscoDatView::mousePressEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus();
    if (p.y() < m_model.GetHeaderHeight()) {
        m_model.OnHeaderButtonDown(p.x());
        // A header drag continues only if the model reports that it is tracking.
        m_headerDrag = m_model.IsHeaderTracking();
    } else {
        const Qt::KeyboardModifiers mods = event->modifiers();
        m_model.OnLButtonDown(p.x(), p.y(), (mods & Qt::ControlModifier) ? TRUE : FALSE,
                              (mods & Qt::ShiftModifier) ? TRUE : FALSE);
    }
}

void CDiscoDatView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    if (m_headerDrag) {
        m_model.OnHeaderMouseMove(p.x());
        return;
    }
    // The split cursor shows only over a header divider; anywhere else the arrow comes back.
    const bool divider = p.y() < m_model.GetHeaderHeight() && m_model.IsOverHeaderDivider(p.x());
    setCursor(divider ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void CDiscoDatView::mouseReleaseEvent(QMouseEvent* event)
{
    // The header drag ends only on the left button's release; other releases are ignored.
    if (m_headerDrag && event->button() == Qt::LeftButton) {
        m_headerDrag = false;
        m_model.OnHeaderButtonUp(event->position().toPoint().x());
    }
}

void CDiscoDatView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->position().toPoint();
    if (p.y() < m_model.GetHeaderHeight())
        m_model.OnHeaderDblClk(p.x());
    else
        m_model.OnLButtonDblClk(p.x(), p.y());
}

void CDiscoDatView::contextMenuEvent(QContextMenuEvent* event)
{
    CMainFrame* frame = GetMainFrame();
    QMenu* menu = frame ? frame->GetSubMenu(IDR_DISCODATTYPE, 1) : nullptr;
    if (!menu)
        return;
    // Command states are updated before the second submenu of the data menu pops up, so its items
    // show current enablement.
    frame->UpdateCommandUI();
    menu->popup(event->globalPos());
}

// --- Keyboard ----------------------------------------------------------------------------------

QLineEdit* CDiscoDatView::GetEditor() const
{
    return m_editor;
}

bool CDiscoDatView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // The grid's keys are its own, not the main window's shortcuts.
        if (CCellEditWidget::GridKeyOf(static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        // Keys act on release; Tab must not move the focus away on its press.
        auto* key = static_cast<QKeyEvent*>(event);
        // Each fresh press is reported to the model; repeats are not.
        if (!key->isAutoRepeat())
            m_model.OnKeyDown();
        // Grid keys are consumed on press so neither the base class nor focus handling acts on
        // them; their work comes in keyReleaseEvent.
        if (CCellEditWidget::GridKeyOf(key)) {
            key->accept();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

bool CDiscoDatView::eventFilter(QObject* watched, QEvent* event)
{
    // Only fresh presses in the editor reach the model here, and the event still goes on to the
    // editor.
    if (watched == m_editor && event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
        m_model.OnKeyDown();
    return QWidget::eventFilter(watched, event);
}

bool CDiscoDatView::focusNextPrevChild(bool /*next*/)
{
    // Returning false keeps Tab and Backtab from moving the focus out of the grid.
    return false;
}

void CDiscoDatView::keyReleaseEvent(QKeyEvent* event)
{
    // A held key repeats presses; it is released once.
    if (event->isAutoRepeat()) {
        event->accept();
        return;
    }
    const int key = CCellEditWidget::GridKeyOf(event);
    // The release is consumed only when the model handles it; otherwise the base class gets it.
    if (key && m_model.OnKeyUp(key, CCellEditWidget::IsShift(event) ? TRUE : FALSE)) {
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void CDiscoDatView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    ActivateDataSet();
}
