// The cumulative depth graphs in the program: placed from the 作図 menu on a page linked to
// the small sample borehole, drawn in the page view and into the page bitmap, configured
// through their sheets from the 操作 menu, saved and opened again.
#include "support/ProgramTest.h"

#include "app/CMdiChildFrame.h"
#include "app/CTavixDocFrame.h"
#include "app/CTavixDocView.h"
#include "depthgraphs/CAcmCountGraph.h"
#include "depthgraphs/CAcmWidthGraph.h"
#include "depthgraphs/CAcmWidthPropSheet.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"

#include "DepthGraphResources.h"
#include "ShellResources.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMouseEvent>

namespace {

class DepthGraphRoadTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        CopySample("bh-small.tvq");
        CTavixDocView::Install();
        StartProgram();
        Frame().resize(1200, 900);
        Frame().show();
    }
    void TearDown() override
    {
        if (m_app && m_app->GetMainFrame()) {
            for (CMdiChildFrame* child : Frame().GetChildren())
                if (auto* analysis = dynamic_cast<CTavixDocFrame*>(child))
                    analysis->GetDocument().SetModifiedFlag(FALSE);
            m_ui.QueueAnswer(IDNO);
            m_ui.QueueAnswer(IDNO);
            Frame().CloseAllDocuments();
        }
        ProgramTest::TearDown();
    }

    static CTavixDocView* ViewOf(CMdiChildFrame* child)
    {
        auto* frame = dynamic_cast<CTavixDocFrame*>(child);
        return frame ? dynamic_cast<CTavixDocView*>(frame->widget()) : nullptr;
    }
    CMdiChildFrame* Open(const CString& path)
    {
        m_ui.QueueFile(path);
        EXPECT_TRUE(Frame().OnCommand(ID_FILE_OPEN));
        QApplication::processEvents();
        return Frame().GetActiveChild();
    }
    static QPoint Device(CTavixDocView* view, POINT page)
    {
        const POINT d = view->GetScreenContext().PageToDevice(page);
        return QPoint(d.x, d.y);
    }
    static void Click(CTavixDocView* view, QPoint at)
    {
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
            QMouseEvent event(type, QPointF(at), QPointF(view->viewport()->mapToGlobal(at)), Qt::LeftButton, held,
                              Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &event);
        }
    }
    // The menu command arms the tool, the click places the graph.
    CTavixDocItem* PlaceFromMenu(CTavixDocView* view, UINT command, POINT at)
    {
        EXPECT_TRUE(Frame().QueryCommandUI(command).IsEnabled());
        EXPECT_TRUE(Frame().OnCommand(command));
        EXPECT_EQ(view->GetToolMode(), CPageViewCore::kToolPlace);
        CTavixDocPage* page = view->GetCurrentPage();
        const int before = page->GetItemCount();
        Click(view, Device(view, at));
        return page->GetItemCount() == before + 1 ? page->GetItem(before) : nullptr;
    }
    // Pixels neither white nor the view's background inside the page rectangle.
    static int InkInside(CTavixDocView* view, const RECT& page)
    {
        QImage image(view->viewport()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        view->viewport()->render(&image);
        const QRect area = QRect(Device(view, POINT{page.left, page.top}), Device(view, POINT{page.right, page.bottom}))
                               .intersected(image.rect());
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb c = image.pixel(x, y) & 0xFFFFFF;
                ink += c != 0xFFFFFF && c != 0xFFFFD0;
            }
        return ink;
    }
};

TEST_F(DepthGraphRoadTest, GraphsArePlacedDrawnConfiguredSavedAndOpenedAgain)
{
    ASSERT_NE(Open(Path("bh-small.tvq")), nullptr);
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_NEW_ANALYSIS));
    QApplication::processEvents();
    CTavixDocView* view = ViewOf(Frame().GetActiveChild());
    ASSERT_NE(view, nullptr);
    view->GetCurrentPage()->SetZoom(50);
    view->GetCurrentPage()->SetViewCenter(POINT{10500, 14850});
    view->ApplyZoom();

    auto* width = dynamic_cast<CAcmWidthGraph*>(PlaceFromMenu(view, ID_PLACE_ACM_WIDTH, POINT{6000, 3000}));
    ASSERT_NE(width, nullptr);
    EXPECT_EQ(width->GetPosition(), (POINT{6000, 3000}));
    EXPECT_TRUE(width->IsDataReady());
    EXPECT_EQ(width->GetMainSeries().GetCount(), 150);
    EXPECT_EQ(view->GetSelectedItem(), width);
    auto* count = dynamic_cast<CAcmCountGraph*>(PlaceFromMenu(view, ID_PLACE_ACM_COUNT, POINT{8000, 6000}));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetMainSeries().GetTotal(), 150);
    CTavixDocument& doc = *view->GetDocument();
    EXPECT_TRUE(doc.IsModified());
    QApplication::processEvents();
    EXPECT_GT(InkInside(view, width->GetRect()), 500);
    EXPECT_GT(InkInside(view, count->GetLegend()->GetRect()), 50);

    // 操作 > ﾌﾟﾛﾊﾟﾃｨ on the selected graph: it lies down.
    view->SelectItem(width);
    m_ui.OnDialog<CAcmWidthPropSheet>([](CAcmWidthPropSheet& s) {
        s.m_graphPage.Controls().SetCurSel(IDC_ACM_GRAPH_DIRECTION, CAcmGraphPage::kHorizontal);
        s.PressButton(IDOK);
    });
    ASSERT_TRUE(Frame().QueryCommandUI(ID_ITEM_PROPERTIES).IsEnabled());
    ASSERT_TRUE(Frame().OnCommand(ID_ITEM_PROPERTIES));
    EXPECT_EQ(width->GetDirection(), 3);
    QApplication::processEvents();
    EXPECT_GT(InkInside(view, width->GetRect()), 500);

    // The page bitmap shows both graphs.
    const CString bitmap = Path("page.bmp");
    m_ui.QueueFile(bitmap);
    ASSERT_TRUE(Frame().OnCommand(ID_PAGE_BITMAP));
    EXPECT_TRUE(m_ui.HasMessage("ﾍﾟｰｼﾞｲﾒｰｼﾞを保存しました。")) << m_ui.LastMessage().text.c_str();
    QImage image;
    ASSERT_TRUE(image.load(QString::fromStdString(bitmap.str())));
    const double perUnit = image.width() / 21000.0;
    const RECT r = width->GetRect();
    int ink = 0;
    for (int y = int(r.top * perUnit); y < int(r.bottom * perUnit) && y < image.height(); ++y)
        for (int x = int(r.left * perUnit); x < int(r.right * perUnit) && x < image.width(); ++x)
            ink += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_GT(ink, 300);

    // Saved, closed and opened again: both graphs with their data.
    const CString saved = Path("graphs.tvp");
    m_ui.QueueFile(saved);
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_SAVE));
    ASSERT_TRUE(Frame().OnCommand(ID_FILE_CLOSE));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CTavixDocView* again = ViewOf(Open(saved));
    ASSERT_NE(again, nullptr);
    CTavixDocPage* page = again->GetDocument()->GetPage(0);
    ASSERT_EQ(page->GetItemCount(), 2);
    auto* w = dynamic_cast<CAcmWidthGraph*>(page->GetItem(0));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetDirection(), 3);
    EXPECT_EQ(w->GetMainSeries().GetCount(), 150);
    EXPECT_NE(dynamic_cast<CAcmCountGraph*>(page->GetItem(1)), nullptr);
}

} // namespace
