/*
 * Tests CEditListWidget, the Qt view of a CEditListBox. Its rows mirror the list, and its current
 * row drives the list's selection. The QLineEdit editor is placed over the edited row's rectangle
 * and follows that row when the view scrolls. Keys typed into the editor reach the model's editor
 * text, and EndEdit writes the committed text back into the view's item.
 */
#include "common/CEditListBox.h"
#include "common/ui/CEditListWidget.h"
#include "platform/CDialogModel.h"
#include "platform/qt/QtText.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <memory>

namespace {

// Sends only a key press carrying the text; QLineEdit inserts the event's text, so the key code is
// incidental.
void Type(QWidget* w, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

TEST(EditListWidgetTest, EditorSitsOverTheRowAndTypingReachesTheModel)
{
    CDialogModel dialog;
    CEditListBox list;
    ASSERT_TRUE(list.SubclassDlgItem(1300, &dialog));
    // Forty rows in a widget 120 pixels high need scrolling, so row 30 is first scrolled into
    // view.
    for (int i = 0; i < 40; ++i)
        list.AddString(CEditListBox::FormatCodeRow(i + 1, "名前"));
    CEditListWidget widget(list);
    widget.resize(200, 120);
    widget.show();
    ASSERT_EQ(widget.count(), 40);
    QLineEdit* editor = widget.Editor();
    EXPECT_FALSE(editor->isVisible());

    widget.setCurrentRow(30); // the user selects; the list box follows
    EXPECT_EQ(list.GetCurSel(), 30);
    widget.scrollToItem(widget.item(30));
    list.BeginEdit();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->geometry(), widget.visualItemRect(widget.item(30)));
    EXPECT_EQ(editor->selectedText(), editor->text());

    // Scrolling up three steps moves the row, and the editor must move with it.
    widget.verticalScrollBar()->setValue(widget.verticalScrollBar()->value() - 3);
    EXPECT_EQ(editor->geometry(), widget.visualItemRect(widget.item(30)));

    Type(editor, QStringLiteral("x")); // replaces the selected text
    EXPECT_EQ(list.GetEditor().GetText(), "x");
    list.EndEdit(TRUE);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(widget.item(30)->text(), QStringLiteral("x"));
    EXPECT_EQ(widget.currentRow(), 30);

    // A cancelled edit leaves the row as shown.
    list.BeginEdit();
    Type(editor, QStringLiteral("y"));
    list.EndEdit(FALSE);
    EXPECT_EQ(widget.item(30)->text(), QStringLiteral("x"));
}

} // namespace
