/*
 * Keeps a QListWidget and a CEditListBox model in step in both directions. Model changes arrive
 * through the change handler set in the constructor and lead to Refresh, which rebuilds the rows
 * only when their texts differ; the user's selection and typing flow back through Qt signals. The
 * m_refreshing flag stops the row change that setCurrentRow raises from being written back to the
 * model. PlaceEditor lays the editor over the edited row again after every refresh, resize and
 * scroll.
 */
#include "common/ui/CEditListWidget.h"

#include "platform/qt/QtText.h"

#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>

CEditListWidget::CEditListWidget(CEditListBox& list, QWidget* parent)
    : QListWidget(parent), m_list(list), m_editor(new QLineEdit(viewport()))
{
    m_editor->setObjectName(QStringLiteral("control%1").arg(CListEdit::kControlId));
    m_editor->hide();
    m_editor->setEnabled(false);
    m_editor->installEventFilter(this);
    connect(m_editor, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_list.GetEditor().SetText(FromQString(text).c_str(), FALSE); });
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // During Refresh the row change comes from the model itself, so it is not written back to
        // it.
        if (!m_refreshing && row != m_list.GetCurSel())
            m_list.SetCurSel(row);
    });
    m_list.SetChangeHandler([this](CEditListBox::Change change) { OnChange(change); });
    Refresh();
    // A list box that is already editing when the widget is built gets its editor shown at once.
    if (m_list.IsEditing())
        OnChange(CEditListBox::Change::EditBegun);
}

CEditListWidget::~CEditListWidget()
{
    // Clears the handler so the list box, which outlives the widget, no longer calls into it.
    m_list.SetChangeHandler({});
}

void CEditListWidget::Refresh()
{
    if (m_refreshing)
        return;
    m_refreshing = true;
    const int n = m_list.GetCount();
    bool same = count() == n;
    for (int i = 0; same && i < n; ++i)
        same = item(i)->text() == ToQString(m_list.GetText(i).str());
    // Rows are rebuilt only when the count or a text differs; otherwise the existing items are
    // kept.
    if (!same) {
        clear();
        for (int i = 0; i < n; ++i)
            addItem(ToQString(m_list.GetText(i).str()));
    }
    setCurrentRow(m_list.GetCurSel());
    m_refreshing = false;
    PlaceEditor();
}

void CEditListWidget::OnChange(CEditListBox::Change change)
{
    Refresh();
    const CListEdit& edit = m_list.GetEditor();
    if (change == CEditListBox::Change::EditBegun) {
        // Blocks the editor's signals while it is filled from the model.
        const QSignalBlocker block(m_editor);
        m_editor->setText(ToQString(edit.GetText().str()));
        if (edit.IsAllSelected())
            m_editor->selectAll();
        m_editor->setEnabled(edit.IsEnabled());
        m_editor->setVisible(edit.IsVisible());
        PlaceEditor();
        if (edit.IsVisible())
            m_editor->setFocus();
    } else if (change == CEditListBox::Change::EditEnded) {
        const bool hadFocus = m_editor->hasFocus();
        m_editor->hide();
        m_editor->setEnabled(false);
        // Hands the focus back to the list when the hidden editor held it.
        if (hadFocus)
            setFocus();
    }
}

void CEditListWidget::PlaceEditor()
{
    const int row = m_list.GetEditIndex();
    if (!m_list.IsEditing() || row < 0 || row >= count())
        return;
    // The row's rectangle in the viewport, so the editor follows scrolling.
    m_editor->setGeometry(visualItemRect(item(row)));
}

bool CEditListWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_editor && event->type() == QEvent::FocusOut && m_list.IsEditing())
        emit editorFocusLost();
    return QListWidget::eventFilter(watched, event);
}

void CEditListWidget::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    PlaceEditor();
}

void CEditListWidget::scrollContentsBy(int dx, int dy)
{
    QListWidget::scrollContentsBy(dx, dy);
    PlaceEditor();
}
