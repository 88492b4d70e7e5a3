// The cell editor's widget: it shows what the editor says, hands typed text back, and
// leaves Tab, Enter and Esc to the grid, on release only.
#include "data/CCellEdit.h"
#include "data/GridKeys.h"
#include "data/ui/CCellEditWidget.h"
#include "platform/qt/QtText.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

void Send(QWidget* w, QEvent::Type type, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
          const QString& text = QString())
{
    QKeyEvent e(type, key, mods, text);
    QCoreApplication::sendEvent(w, &e);
}

TEST(CellEditWidget, MirrorsTheEditorAndLeavesTabEnterAndEscToTheGrid)
{
    QWidget grid;
    grid.resize(300, 200);
    CCellEdit edit;
    ASSERT_TRUE(edit.Create());
    CCellEditWidget widget(edit, &grid);
    std::vector<std::pair<int, bool>> released;
    widget.SetKeyUpHandler([&](int key, bool shift) { released.emplace_back(key, shift); });
    grid.show();
    EXPECT_FALSE(widget.isVisible());

    edit.Open(RECT{5, 6, 105, 26}, "1.5");
    EXPECT_TRUE(widget.isVisible());
    EXPECT_EQ(widget.geometry(), QRect(5, 6, 100, 20));
    EXPECT_EQ(widget.selectedText(), QStringLiteral("1.5"));
    EXPECT_TRUE(edit.IsAllSelected());

    // Typing replaces the selection and reaches the editor; Tab and Enter add nothing.
    Send(&widget, QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    Send(&widget, QEvent::KeyPress, Qt::Key_Tab);
    Send(&widget, QEvent::KeyPress, Qt::Key_Return);
    EXPECT_EQ(widget.text(), QStringLiteral("7"));
    EXPECT_EQ(edit.GetText(), "7");
    EXPECT_FALSE(edit.IsAllSelected());
    widget.setText(ToQString("深度"));
    EXPECT_EQ(edit.GetText(), "深度");
    EXPECT_TRUE(released.empty());

    // Releases reach the grid once the widget's own handling is over; a held key's
    // repeats and other keys do not.
    Send(&widget, QEvent::KeyRelease, Qt::Key_Return);
    EXPECT_TRUE(released.empty());
    QCoreApplication::processEvents();
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(&widget, &repeat);
    Send(&widget, QEvent::KeyRelease, Qt::Key_Left);
    Send(&widget, QEvent::KeyRelease, Qt::Key_Backtab, Qt::ShiftModifier);
    Send(&widget, QEvent::KeyRelease, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(released, (std::vector<std::pair<int, bool>>{
                            {kGridKeyEnter, false}, {kGridKeyTab, true}, {kGridKeyEsc, false}}));

    edit.SetText("9", TRUE);
    EXPECT_EQ(widget.selectedText(), QStringLiteral("9"));
    EXPECT_TRUE(edit.IsAllSelected()); // showing the editor's text is not typing
    edit.Close();
    EXPECT_FALSE(widget.isVisible());
}

} // namespace
