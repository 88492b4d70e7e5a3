/*
 * Drives the analysis page view of a running program through main-frame commands and through mouse
 * and key events sent to its viewport. The fixture opens a new analysis window in a sized, shown
 * frame. Page coordinates go through the view's screen context to become viewport pixels, so each
 * click lands on a known page point. The tests check the fitted opening zoom and what is painted,
 * the zoom and toggle commands, placing and dragging a text item with grid snapping, and how Esc
 * acts on dialogs, line building and the selection.
 */
#include "support/ProgramTest.h"

#include "app/CMainFrame.h"
#include "app/CTavixDocFrame.h"
#include "app/CTavixDocView.h"
#include "app/CTavixanApp.h"
#include "document/CDocItemLine.h"
#include "document/CDocItemText.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "document/DocItemTextSheet.h"
#include "platform/CScriptedUi.h"
#include "platform/PathUtil.h"

#include "DocumentResources.h"
#include "ShellResources.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <memory>

namespace {

class PageViewTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        CTavixDocView::Install();
        StartProgram();
        // The frame is sized and shown so the viewport has a real size; the first test expects it
        // to be wider than 300 pixels.
        Frame().resize(1000, 800);
        Frame().show();
        ASSERT_TRUE(Frame().OnCommand(ID_FILE_NEW_ANALYSIS));
        // Pending events are processed so the new child window exists and is active before
        // GetActiveChild is read.
        QApplication::processEvents();
        auto* child = dynamic_cast<CTavixDocFrame*>(Frame().GetActiveChild());
        ASSERT_NE(child, nullptr);
        m_view = dynamic_cast<CTavixDocView*>(child->widget());
        ASSERT_NE(m_view, nullptr);
    }
    void TearDown() override
    {
        if (m_app)
            m_app->GetMainFrame()->CloseAllDocuments();
        ProgramTest::TearDown();
    }

    CTavixDocPage& Page() { return *m_view->GetCurrentPage(); }
    QPoint Device(POINT page)
    {
        // Page units are hundredths of a millimetre; the result depends on the current zoom and
        // view centre, so call it only after ShowAt100 or a zoom change.
        const POINT d = m_view->GetScreenContext().PageToDevice(page);
        return QPoint(d.x, d.y);
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers mods = {})
    {
        // A press or double-click reports its button as held and a release reports nothing held,
        // while a move reports no changed button with the left button held, as during a drag.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), QPointF(m_view->viewport()->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : button,
                          type == QEvent::MouseMove ? Qt::MouseButtons(Qt::LeftButton) : held, mods);
        // Events go straight to the viewport widget and are handled synchronously, so the results
        // can be checked on the next line.
        QApplication::sendEvent(m_view->viewport(), &event);
    }
    void Click(QPoint at)
    {
        Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton);
    }
    // The text tool chosen, its sheet answered with "Borehole 1".
    void ChooseTextTool()
    {
        // The answer is registered before the command, so the scripted UI can fill in the sheet
        // when the text tool opens it.
        m_ui.OnDialog<DocItemTextSheet>([](DocItemTextSheet& s) {
            s.TextPage().SetDlgItemText(IDC_DOCITEM_TEXT, "Borehole 1");
            s.PressButton(IDOK);
        });
        ASSERT_TRUE(Frame().OnCommand(ID_PLACE_TEXT));
    }
    // 100 % with the page point (10000, 10000) in the middle of the view.
    void ShowAt100()
    {
        // A fixed zoom and centre make the Device() mapping, and so every expected page point, the
        // same whatever the window size.
        Page().SetZoom(100);
        Page().SetViewCenter(POINT{10000, 10000});
        m_view->ApplyZoom();
    }

    CTavixDocView* m_view = nullptr;
};

TEST_F(PageViewTest, NewDocumentShowsTheFittedPageUnmodified)
{
    EXPECT_GT(m_view->viewport()->width(), 300);
    const SIZE client = m_view->GetMapping().GetClientPageSize();
    // The new page's zoom must equal FitZoom over the view's client page size and the document's
    // paper size.
    const int expected = CPageViewMapping::FitZoom(client, m_view->GetDocument()->GetPaperSize());
    EXPECT_EQ(Page().GetZoom(), expected);
    // Fitting the page on opening leaves the document unmodified, unlike the zoom commands in the
    // next test.
    EXPECT_FALSE(m_view->GetDocument()->IsModified());
    Frame().UpdateCommandUI();
    CString zoomText;
    zoomText.Format("%d%%", expected);
    // The zoom status pane shows the zoom as a percentage, for example "75%" for a fitted zoom of
    // 75.
    EXPECT_EQ(Frame().GetPaneText(ID_INDICATOR_ZOOM), zoomText);
    EXPECT_TRUE(Frame().GetAction(ID_PLACE_TEXT)->isEnabled());
    EXPECT_TRUE(Frame().GetAction(ID_PLACE_LINE)->isEnabled());
    // The box tool is disabled on a new page, while the text and line tools are enabled.
    EXPECT_FALSE(Frame().GetAction(ID_PLACE_BOX)->isEnabled());
    EXPECT_TRUE(Frame().GetAction(ID_VIEW_SNAP)->isChecked());

    // The paper is painted white on the coloured background, with its shadow.
    QImage image(m_view->viewport()->size(), QImage::Format_RGB32);
    m_view->viewport()->render(&image);
    // This page point lies on the paper, so it must be painted white.
    const QPoint paper = Device(POINT{10500, 14850});
    EXPECT_EQ(image.pixel(paper) & 0xFFFFFF, 0xFFFFFFu);
    // The top-right corner of the viewport lies outside the paper and shows the background colour.
    EXPECT_EQ(image.pixel(QPoint(m_view->viewport()->width() - 5, 5)) & 0xFFFFFF, 0xFFFFD0u);
}

TEST_F(PageViewTest, ZoomCommandsGoThroughTheView)
{
    // The zoom is stored on the page, so changing it marks the document modified.
    ASSERT_TRUE(Frame().OnCommand(ID_VIEW_ZOOM_400));
    EXPECT_EQ(Page().GetZoom(), 400);
    EXPECT_TRUE(m_view->GetDocument()->IsModified());
    // Zoom-in doubles 400 to 800, then stops at 1000 instead of 1600; a further zoom-in returns
    // false.
    ASSERT_TRUE(Frame().OnCommand(ID_VIEW_ZOOM_IN));
    EXPECT_EQ(Page().GetZoom(), 800);
    ASSERT_TRUE(Frame().OnCommand(ID_VIEW_ZOOM_IN));
    EXPECT_EQ(Page().GetZoom(), 1000);
    EXPECT_FALSE(Frame().OnCommand(ID_VIEW_ZOOM_IN));
    // Snap and margins both start on, and each command toggles its setting off.
    ASSERT_TRUE(Frame().OnCommand(ID_VIEW_SNAP));
    EXPECT_FALSE(m_view->IsSnapOn());
    ASSERT_TRUE(Frame().OnCommand(ID_VIEW_MARGINS));
    EXPECT_FALSE(m_view->GetDocument()->IsShowMargins());
}

TEST_F(PageViewTest, TextToolPlacesAndTrackerMovesIt)
{
    ShowAt100();
    ChooseTextTool();
    EXPECT_EQ(m_view->GetToolMode(), CPageViewCore::kToolPlace);
    EXPECT_EQ(m_view->viewport()->cursor().shape(), Qt::IBeamCursor);
    // The click lies off the grid, and both coordinates snap down: 5030 gives 5000, and 6070 gives
    // 6000 rather than the nearer 6100.
    Click(Device(POINT{5030, 6070}));
    ASSERT_EQ(Page().GetItemCount(), 1);
    CTavixDocItem* text = Page().GetItem(0);
    // At 100 % the grid step is 100.
    EXPECT_EQ(text->GetPosition(), (POINT{5000, 6000}));
    EXPECT_EQ(m_view->GetSelectedItem(), text);
    // The status bar shows the snapped position in millimetres, so 5000 page units read as
    // 50.00mm.
    EXPECT_EQ(Frame().GetStatusText().Left(22), " X:50.00mm Y:60.00mm  ");

    // Drag its body 20 mm right and 10 mm down; the anchor lands on the grid.
    const RECT r = text->GetRect();
    // Pressing at the centre of the rectangle grabs the body rather than a resize handle.
    const QPoint inside = Device(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    // The pixel offset matches a page move of (2000, 1000), which takes the anchor from (5000,
    // 6000) to (7000, 7000).
    const QPoint offset = Device(POINT{7000, 7000}) - Device(POINT{5000, 6000});
    Mouse(QEvent::MouseButtonPress, inside, Qt::LeftButton);
    Mouse(QEvent::MouseMove, inside + offset / 2, Qt::LeftButton);
    Mouse(QEvent::MouseMove, inside + offset, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, inside + offset, Qt::LeftButton);
    EXPECT_EQ(text->GetPosition(), (POINT{7000, 7000}));
    EXPECT_EQ(m_view->GetTracker().GetPageRect(), text->GetRect());
}

TEST_F(PageViewTest, EscapeThatClosesADialogKeepsTheSelection)
{
    ShowAt100();
    ChooseTextTool();
    Click(Device(POINT{5030, 6070}));
    CTavixDocItem* text = m_view->GetSelectedItem();
    ASSERT_NE(text, nullptr);

    // Esc closes a dialog on its press; the release then comes to the page view.
    QDialog dialog(&Frame());
    // A QDialog owned by the frame closes itself on an Esc key press.
    dialog.show();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &press);
    ASSERT_FALSE(dialog.isVisible());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    // The release reaches the view without the press that went with it.
    QApplication::sendEvent(m_view, &release);
    // The view ignores that stray Esc release, so the selected text item stays selected.
    EXPECT_EQ(m_view->GetSelectedItem(), text);

    // Esc in the view itself still deselects.
    QApplication::sendEvent(m_view, &press);
    QApplication::sendEvent(m_view, &release);
    EXPECT_EQ(m_view->GetSelectedItem(), nullptr);
}

TEST_F(PageViewTest, LineToolBuildsALineAndEscapeLeavesItsSelection)
{
    ShowAt100();
    ASSERT_TRUE(Frame().OnCommand(ID_PLACE_LINE));
    // The three points form an L: 60 mm to the right, then 60 mm down.
    const QPoint a = Device(POINT{2000, 3000});
    const QPoint b = Device(POINT{8000, 3000});
    const QPoint c = Device(POINT{8000, 9000});
    Click(a);
    Click(b);
    // The last point gets a click and then a double-click, which ends the line; the line still has
    // three points, so the double-click adds no extra vertex.
    Mouse(QEvent::MouseButtonPress, c, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, c, Qt::LeftButton);
    Mouse(QEvent::MouseButtonDblClick, c, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, c, Qt::LeftButton);
    ASSERT_EQ(Page().GetItemCount(), 1);
    auto* line = dynamic_cast<CDocItemLine*>(Page().GetItem(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetPoints().GetCount(), 3);
    EXPECT_EQ(m_view->GetSelectedItem(), line);
    // When the line is finished, the tool returns to selection mode with the new line selected.
    EXPECT_EQ(m_view->GetToolMode(), CPageViewCore::kToolSelect);

    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    // An Esc press and release that both reach the view clear the selection.
    QApplication::sendEvent(m_view, &press);
    QApplication::sendEvent(m_view, &release);
    EXPECT_EQ(m_view->GetSelectedItem(), nullptr);
}

} // namespace
