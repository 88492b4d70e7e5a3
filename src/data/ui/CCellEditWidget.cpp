/*
 * A Qt line edit that serves as the window of a CCellEdit. The editor drives it through
 * MoveWindow, ShowWindow, SetWindowText and SetFocus. The user's text changes flow back through
 * OnTextEdited, and the m_mirroring flag keeps the editor's own SetWindowText from being echoed
 * back to it. Keys the editor passes to the grid are swallowed in event(), and their release is
 * forwarded to the key-up handler later. The widget registers with the editor on construction and
 * unregisters on destruction.
 */
#include "data/ui/CCellEditWidget.h"

#include "data/GridKeys.h"
#include "platform/CDC.h"
#include "platform/qt/CQtDC.h"
#include "platform/qt/QtText.h"

#include <QKeyEvent>
#include <QTimer>

CCellEditWidget::CCellEditWidget(CCellEdit& editor, QWidget* parent) : QLineEdit(parent), m_editor(editor)
{
    // Stays hidden until the editor calls ShowWindow(TRUE).
    hide();
    // Any change that did not come from the editor is the user's (typed, pasted or set).
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_mirroring)
            m_editor.OnTextEdited(FromQString(text).c_str());
    });
    m_editor.SetWindow(this);
}

CCellEditWidget::~CCellEditWidget()
{
    // Detaching on destruction keeps the editor from holding a pointer to a deleted widget.
    m_editor.SetWindow(nullptr);
}

void CCellEditWidget::SetGridFont(const CFont& font)
{
    QFont q(CQtDC::MapFaceName(font.Log().lfFaceName));
    // Uses the absolute value of lfHeight as the pixel size, so -16 and 16 both give 16 px.
    q.setPixelSize(int(font.Log().lfHeight < 0 ? -font.Log().lfHeight : font.Log().lfHeight));
    setFont(q);
}

int CCellEditWidget::GridKeyOf(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return kGridKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kGridKeyEnter;
    case Qt::Key_Escape: return kGridKeyEsc;
    case Qt::Key_PageUp: return kGridKeyPageUp;
    case Qt::Key_PageDown: return kGridKeyPageDown;
    case Qt::Key_Home: return kGridKeyHome;
    case Qt::Key_End: return kGridKeyEnd;
    case Qt::Key_Left: return kGridKeyLeft;
    case Qt::Key_Right: return kGridKeyRight;
    case Qt::Key_Up: return kGridKeyUp;
    case Qt::Key_Down: return kGridKeyDown;
    case Qt::Key_Insert: return kGridKeyInsert;
    case Qt::Key_Delete: return kGridKeyDelete;
    default: return 0;
    }
}

bool CCellEditWidget::IsShift(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
}

bool CCellEditWidget::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    // ShortcutOverride is handled too; accepting it keeps the main window's shortcuts from taking
    // the grid's keys.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QLineEdit::event(event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = GridKeyOf(key);
    // Keys the editor does not pass to the grid get the line edit's normal handling.
    if (!CCellEdit::PassesKeyToGrid(code))
        return QLineEdit::event(event);
    // The grid's keys: no shortcut of the main window, no character, no focus move.
    event->accept();
    // Presses, shortcut overrides and auto-repeated releases are only consumed. The handler runs
    // for the final release of a key, and only if one is set.
    if (type == QEvent::KeyRelease && !key->isAutoRepeat() && m_keyUp) {
        // Handled once the line edit's own handling of the release is over.
        const bool shift = IsShift(key);
        // The zero-time single shot defers the call to the event loop. m_keyUp is checked again
        // because it may have changed by then, and with this as the context object the call is
        // dropped if the widget is destroyed.
        QTimer::singleShot(0, this, [this, code, shift] {
            if (m_keyUp)
                m_keyUp(code, shift);
        });
    }
    return true;
}

void CCellEditWidget::MoveWindow(const RECT& rect)
{
    // RECT edges become a width and a height: left 10 and right 110 give a width of 100.
    setGeometry(QRect(int(rect.left), int(rect.top), int(rect.right - rect.left), int(rect.bottom - rect.top)));
}

void CCellEditWidget::ShowWindow(BOOL show)
{
    if (show) {
        this->show();
        setFocus();
        return;
    }
    // Focus returns to the parent (the grid) only if the editor had it, so hiding does not pull
    // focus from elsewhere.
    const bool hadFocus = hasFocus();
    hide();
    if (hadFocus && parentWidget())
        parentWidget()->setFocus();
}

void CCellEditWidget::SetWindowText(const char* text, BOOL all)
{
    // The flag is held across setText, so the textChanged handler does not pass the editor's own
    // text back to OnTextEdited.
    m_mirroring = true;
    setText(ToQString(text ? text : ""));
    m_mirroring = false;
    if (all)
        selectAll();
}

void CCellEditWidget::SetFocus()
{
    setFocus();
}
