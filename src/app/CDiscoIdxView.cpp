/*
 * Hosts a CCodeIndexPane in a widget with its own vertical scroll bar. Paint, resize, mouse and
 * key events become calls on the pane. The pane answers through handlers set in the constructor:
 * an invalidate that repaints the widget, and a pick that goes to the frame. The scroll bar
 * reaches the pane through m_port. OnInitialUpdate sets the pane up on the table and gives it its
 * first size.
 */
#include "app/CDiscoIdxView.h"

#include "app/CDiscoDatFrame.h"
#include "data/ShellServices.h"
#include "platform/CDC.h"
#include "platform/MeasureDC.h"
#include "platform/qt/CQtDC.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

CDiscoIdxView::CDiscoIdxView(CDiscoDatFrame& frame, QWidget* parent) : QWidget(parent), m_frame(frame)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    m_vbar = new QScrollBar(Qt::Vertical, this);
    m_port.Bind(SB_VERT, m_vbar, [this](int, int code) { m_pane.OnVScroll(code); });
    m_pane.AttachScrollBar(&m_port);
    m_pane.SetInvalidateHandler([this] { update(); });
    m_pane.SetPickHandler([this](int column, int code) { m_frame.OnIndexCodePicked(column, code); });
    // Registers with the frame during construction, so the frame can reach the view as soon as it
    // exists.
    frame.SetIndexView(this);
}

LOGFONT CDiscoIdxView::DefaultPaneFont()
{
    LOGFONT font;
    GetShellServices().GetDefaultLogFont(font);
    // The shell's default is in tenths of a point; the pane draws at 96 dpi.
    if (font.lfHeight > 0)
        font.lfHeight = -LONG(((long long)font.lfHeight * 96 + 360) / 720);
    return font;
}

BOOL CDiscoIdxView::OnInitialUpdate(CDataTable* table)
{
    // A measuring DC lets the pane take text metrics before the widget is ever painted.
    std::unique_ptr<CDC> dc = CreateMeasureDC();
    if (!m_pane.Initialize(table, DefaultPaneFont(), *dc))
        return FALSE;
    m_pane.OnSize(ClientWidth(), height());
    update();
    return TRUE;
}

void CDiscoIdxView::ShowColumn(int column)
{
    m_pane.ShowColumn(column);
}

int CDiscoIdxView::ClientWidth() const
{
    // Clamped at 0 when the widget is narrower than the scroll bar.
    return std::max(width() - (m_vbar->isVisible() ? m_vbar->sizeHint().width() : 0), 0);
}

void CDiscoIdxView::LayoutBar()
{
    const int w = m_vbar->sizeHint().width();
    m_vbar->setGeometry(width() - w, 0, w, height());
}

void CDiscoIdxView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Clipped so the pane never draws under the scroll bar strip.
    painter.setClipRect(0, 0, ClientWidth(), height());
    CQtDC dc(&painter);
    m_pane.Draw(dc);
}

void CDiscoIdxView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutBar();
    m_pane.OnSize(ClientWidth(), height());
}

void CDiscoIdxView::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        const QPoint p = event->position().toPoint();
        m_pane.OnLButtonDown(p.x(), p.y());
    }
}

void CDiscoIdxView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        m_pane.OnLButtonDblClk();
}

void CDiscoIdxView::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat releases are passed on, so the pane sees one key-up for each physical release.
    if (event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    UINT key = 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: key = VK_RETURN; break;
    case Qt::Key_PageUp: key = VK_PRIOR; break;
    case Qt::Key_PageDown: key = VK_NEXT; break;
    case Qt::Key_End: key = VK_END; break;
    case Qt::Key_Home: key = VK_HOME; break;
    case Qt::Key_Left: key = VK_LEFT; break;
    case Qt::Key_Right: key = VK_RIGHT; break;
    case Qt::Key_Up: key = VK_UP; break;
    case Qt::Key_Down: key = VK_DOWN; break;
    default: break;
    }
    // Only the mapped keys go to the pane; any key it does not handle goes on to QWidget.
    if (!key || !m_pane.OnKeyUp(key))
        QWidget::keyReleaseEvent(event);
}
