// The windows show the same pixels wherever they lie in the main window. A view is painted
// through its window's backing store, offset by its place in the window; what the drawing
// device leaves out as not seen must not depend on that place. Each view is grabbed as its
// main window paints it (the whole window grabbed and cut to the view) at several places,
// tiled, cascaded and maximised, and compared with the view painted on its own through
// the plain path (no shortcut of the drawing device).
#include "support/EveryKindPage.h"
#include "support/ProgramTest.h"

#include "app/CDiscoDatView.h"
#include "app/CMainFrame.h"
#include "app/CMdiChildFrame.h"
#include "app/CTavixDocFrame.h"
#include "app/CTavixDocView.h"
#include "document/CDocItemText.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "platform/qt/CQtDC.h"

#include "ShellResources.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>

#include <string>
#include <vector>

namespace {

class ScreenPlacementTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        CopySample("bh-small.tvq");
        CopySample("bh-large.tvq");
        // The damaged count diagram (a mark of size 2^31-1) reads the small sample as bh1.tvq.
        CopySample("bh-small.tvq", QStringLiteral("bh1.tvq"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VRD_SOURCE_DIR "/fuzz/reproducers/tvp/tvp-count-field-slow.tvp"),
                                QString::fromStdString(Path("count-field.tvp").str())));
        CTavixDocView::Install();
        StartProgram();
        Frame().resize(1400, 1000);
        Frame().show();
    }
    void TearDown() override
    {
        CQtDC::SetFastPathsByDefault(true);
        if (m_app && m_app->GetMainFrame()) {
            for (CMdiChildFrame* child : Frame().GetChildren())
                if (auto* analysis = dynamic_cast<CTavixDocFrame*>(child))
                    analysis->GetDocument().SetModifiedFlag(FALSE);
            Frame().CloseAllDocuments();
        }
        ProgramTest::TearDown();
    }

    CMdiChildFrame* Open(const char* name)
    {
        m_ui.QueueFile(Path(name));
        EXPECT_TRUE(Frame().OnCommand(ID_FILE_OPEN)) << name;
        QApplication::processEvents();
        return Frame().GetActiveChild();
    }
    static CTavixDocView* PageViewOf(CMdiChildFrame* child)
    {
        auto* frame = dynamic_cast<CTavixDocFrame*>(child);
        return frame ? dynamic_cast<CTavixDocView*>(frame->widget()) : nullptr;
    }

    // A text item just inside the bottom and one just inside the right edge of what the
    // view shows now.
    void PlaceEdgeTexts(CTavixDocView* view)
    {
        const QSize size = view->viewport()->size();
        const CDrawContext& context = view->GetScreenContext();
        const auto place = [&](CDocItemText* text, QPoint from, QPoint to) {
            const POINT a = context.DeviceToPage(POINT{from.x(), from.y()});
            const POINT b = context.DeviceToPage(POINT{to.x(), to.y()});
            text->SetRect(RECT{a.x, a.y, b.x, b.y});
        };
        place(m_bottomText, QPoint(20, size.height() - 24), QPoint(size.width() - 120, size.height() - 2));
        place(m_rightText, QPoint(size.width() - 110, 30), QPoint(size.width() - 2, 60));
        view->viewport()->update();
    }

    // A new analysis with every kind of item on the large sample (its density graph's
    // marks crowd, so overdrawn ones are left out), and the two edge texts.
    CTavixDocView* NewEveryKindAnalysis()
    {
        EXPECT_TRUE(Frame().OnCommand(ID_FILE_NEW_ANALYSIS));
        QApplication::processEvents();
        CTavixDocView* view = PageViewOf(Frame().GetActiveChild());
        if (!view)
            return nullptr;
        CTavixDocPage& page = *view->GetCurrentPage();
        EXPECT_TRUE(AddEveryKind(page, false));
        m_everyKind = view;
        for (CDocItemText** text : {&m_bottomText, &m_rightText}) {
            *text = new CDocItemText;
            page.BindNewItem(*text, 0);
            (*text)->SetText("端の文字 edge 12.5");
            (*text)->GetFont().SetPointSize(10);
            page.AddItem(*text);
        }
        return view;
    }

    // What the widget shows as its main window paints it.
    static QImage AsPainted(QWidget* widget)
    {
        QApplication::processEvents();
        QWidget* top = widget->window();
        const QImage whole = top->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return whole.copy(QRect(widget->mapTo(top, QPoint(0, 0)), widget->size()));
    }
    // The widget painted on its own, at the top left of its image, through the plain path.
    static QImage Plain(QWidget* widget)
    {
        CQtDC::SetFastPathsByDefault(false);
        const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        CQtDC::SetFastPathsByDefault(true);
        return image;
    }
    // Pixels that differ, and whether the images are of one size.
    static long long Differing(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return -1;
        long long n = 0;
        for (int y = 0; y < a.height(); ++y) {
            const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x)
                n += (p[x] & 0xFFFFFF) != (q[x] & 0xFFFFFF);
        }
        return n;
    }
    // A window's contents as placed now (on top of any window it overlaps), against the
    // plain path; the edge texts are placed afresh at the analysis view's edges.
    void ExpectAsPlain(CMdiChildFrame* child, const char* layout)
    {
        if (m_everyKind)
            PlaceEdgeTexts(m_everyKind);
        QWidget* contents = child->widget();
        const QPoint at = contents->mapTo(&Frame(), QPoint(0, 0));
        SCOPED_TRACE(std::string(layout) + ": " + child->windowTitle().toStdString() + " at " + std::to_string(at.x()) +
                     ", " + std::to_string(at.y()));
        const QImage placed = AsPainted(contents);
        const QImage plain = Plain(contents);
        EXPECT_EQ(Differing(placed, plain), 0);
    }

    CTavixDocView* m_everyKind = nullptr;
    CDocItemText* m_bottomText = nullptr;
    CDocItemText* m_rightText = nullptr;
};

TEST_F(ScreenPlacementTest, EveryWindowShowsAllItsContentsWhereverItLies)
{
    ASSERT_NE(Open("bh-small.tvq"), nullptr);
    ASSERT_NE(Open("count-field.tvp"), nullptr);
    ASSERT_NE(Open("bh-large.tvq"), nullptr);
    ASSERT_NE(NewEveryKindAnalysis(), nullptr);
    QMdiArea* area = Frame().GetMdiArea();

    // Each window on top at the top left of the area, then moved down and right.
    for (CMdiChildFrame* child : Frame().GetChildren()) {
        area->setActiveSubWindow(child);
        child->setGeometry(0, 0, 640, 520);
        ExpectAsPlain(child, "at the top left");
        child->setGeometry(300, 250, 640, 520);
        ExpectAsPlain(child, "moved down and right");
    }
    // The grid scrolled a page down in its moved window.
    CMdiChildFrame* grid = Frame().GetChildren().front();
    area->setActiveSubWindow(grid);
    auto* gridView = grid->findChild<CDiscoDatView*>();
    ASSERT_NE(gridView, nullptr);
    const int first = gridView->GetModel().GetFirstVisibleRow();
    // (The grid takes its keys as they are let go.)
    QKeyEvent down(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(gridView, &down);
    EXPECT_GT(gridView->GetModel().GetFirstVisibleRow(), first);
    ExpectAsPlain(grid, "the grid a page down");

    // Tiled, none overlaps another; cascaded, the one on top.
    ASSERT_TRUE(Frame().OnCommand(ID_WINDOW_TILE_HORZ));
    for (CMdiChildFrame* child : Frame().GetChildren())
        ExpectAsPlain(child, "tiled");
    ASSERT_TRUE(Frame().OnCommand(ID_WINDOW_CASCADE));
    ExpectAsPlain(static_cast<CMdiChildFrame*>(area->activeSubWindow()), "cascaded");
    CMdiChildFrame* analysis = Frame().GetChildren().back();
    area->setActiveSubWindow(analysis);
    analysis->showMaximized();
    ExpectAsPlain(analysis, "maximised");
}

}   // namespace
