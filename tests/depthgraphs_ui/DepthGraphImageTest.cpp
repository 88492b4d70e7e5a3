// Both cumulative graphs placed on a page from the small sample borehole, drawn through
// the Qt device into a page image at 96 dpi, turned, resized, saved, reopened and
// configured through their sheets' views.
#include "depthgraphs/DepthTestData.h"

#include "depthgraphs/CAcmCountGraph.h"
#include "depthgraphs/CAcmCountPropSheet.h"
#include "depthgraphs/CAcmWidthGraph.h"
#include "depthgraphs/CAcmWidthPropSheet.h"
#include "depthgraphs/ui/DepthGraphDialogViews.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "platform/CScriptedUi.h"
#include "platform/qt/CModelPageView.h"
#include "platform/qt/CPropertySheetView.h"
#include "platform/qt/CQtDC.h"
#include "platform/qt/CQtUiServices.h"
#include "platform/qt/QtText.h"
#include "support/QtTestApp.h"

#include "DepthGraphUiHelpers.h"
#include "DepthGraphResources.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QStatusBar>
#include <QTabWidget>

#include <functional>
#include <memory>

namespace {

using depthui::Control;
using depthui::Ink;
using depthui::PageImage;

// Fixture: one new document whose single page holds a cumulative width graph and a cumulative
// count graph, built after the small sample borehole is registered; m_ui answers the dialogs the
// graphs open.
class DepthGraphImageTest : public DepthDataTest {
protected:
    void SetUp() override
    {
        DepthDataTest::SetUp();
        RegisterFile(VRD_SOURCE_DIR "/samples/bh-small.tvq");
        // Gives m_views the depth-graph sheet views, so Configure's CreateView can build a Qt view
        // for either graph's sheet.
        RegisterDepthGraphDialogViews(m_views);
        ASSERT_TRUE(m_doc.OnNewDocument());
        ASSERT_TRUE(m_doc.AddPage());
        m_page = m_doc.GetPage(0);
        // Points are in page units of 0.01 mm (PageImage draws 2540 of them per inch), so the
        // width graph starts 50 mm right and 30 mm down, and the count graph starts at 120 mm, 150
        // mm.
        m_width = Place<CAcmWidthGraph>(CTavixDocItem::kTypeAcmWidthGraph, POINT{5000, 3000});
        m_count = Place<CAcmCountGraph>(CTavixDocItem::kTypeAcmCountGraph, POINT{12000, 15000});
        // Place returns null when the item could not be created or is not of the expected class;
        // stopping here keeps the tests from dereferencing it.
        ASSERT_NE(m_width, nullptr);
        ASSERT_NE(m_count, nullptr);
    }

    template <class Graph>
    Graph* Place(int type, POINT at)
    {
        const int index = m_page->CreateItemAt(type, 0, at, SIZE{0, 0});
        // A negative index means CreateItemAt failed; dynamic_cast gives null if the item there is
        // of another class.
        return index < 0 ? nullptr : dynamic_cast<Graph*>(m_page->GetItem(index));
    }

    // The graph's own sheet, run by OnProperties; its view is shown, the test clicks,
    // then OK.
    template <class Sheet, class Graph>
    void Configure(Graph& graph, const std::function<void(Sheet&, CPropertySheetView&)>& clicks)
    {
        // The handler must be given to the scripted UI before OnProperties, which is the call that
        // shows the sheet.
        m_ui.OnDialog<Sheet>([&](Sheet& sheet) {
            std::unique_ptr<QDialog> dialog(m_views.CreateView(sheet, nullptr));
            auto* view = qobject_cast<CPropertySheetView*>(dialog.get());
            // ASSERT inside the lambda returns only from the lambda, so OnProperties below still
            // runs and reports.
            ASSERT_NE(view, nullptr);
            clicks(sheet, *view);
            // accept is the OK button: the sheet's pages are checked and their values reach the
            // graph.
            view->accept();
        });
        // On failure the scripted UI's last message tells why the sheet did not end with OK.
        ASSERT_TRUE(graph.OnProperties(nullptr)) << m_ui.LastMessage().text.c_str();
    }

    CScriptedUi m_ui;
    CQtUiServices m_views;
    CTavixDocument m_doc;
    // Owned by m_doc; GetPage(0) is the page added in SetUp.
    CTavixDocPage* m_page = nullptr;
    CAcmWidthGraph* m_width = nullptr;
    CAcmCountGraph* m_count = nullptr;
};

TEST_F(DepthGraphImageTest, SampleBoreholeIsDrawnAndTurned)
{
    // 150 records from 3.01 m down; apertures in mm.
    EXPECT_EQ(m_width->GetMainSeries().GetCount(), 150);
    EXPECT_EQ(m_count->GetMainSeries().GetTotal(), 150);
    // The count axis runs up to the total number of records, so its maximum is 150 here.
    EXPECT_EQ(m_count->GetValueAxis()->GetMax(), 150);
    EXPECT_EQ(m_width->GetDepthAxis()->GetMin(), 3);
    EXPECT_EQ(m_width->GetValueTitle()->GetText(), "累積開口量 (mm)");

    const QImage image = PageImage(*m_page);
    const RECT w = m_width->GetRect();
    // The curves in their colours inside their graphs, the marks in black, the legends
    // and filter boxes to the left.
    EXPECT_GT(Ink(image, w, qRgb(255, 0, 255)), 200);
    EXPECT_GT(Ink(image, m_count->GetRect(), qRgb(255, 0, 0)), 200);
    // No colour given, so every non-white pixel counts as ink.
    EXPECT_GT(Ink(image, m_width->GetLegend()->GetRect()), 50);
    EXPECT_GT(Ink(image, m_width->GetFilterBox()->GetRect()), 50);
    EXPECT_GT(Ink(image, m_width->GetDepthTitle()->GetRect()), 20);
    EXPECT_GT(Ink(image, m_width->GetValueTitle()->GetRect()), 20);

    // Turned: the graph now lies on its side, drawn where its new rectangle is.
    m_width->SetDirection(3);
    const RECT turned = m_width->GetRect();
    // Turning swaps the sides: the new width equals the old height.
    EXPECT_EQ(turned.right - turned.left, w.bottom - w.top);
    const QImage after = PageImage(*m_page);
    EXPECT_GT(Ink(after, turned, qRgb(255, 0, 255)), 200);
    EXPECT_GT(Ink(after, m_width->GetDepthTitle()->GetRect()), 20);

    // Resized: the curve fills the new rectangle.
    m_width->SetRect(RECT{2000, 20000, 14000, 27000});
    const QImage resized = PageImage(*m_page);
    // The new rectangle is split at 8000 into left and right halves; ink in both shows the curve
    // was stretched across the whole 12000-unit width rather than drawn at its old size.
    EXPECT_GT(Ink(resized, RECT{2000, 20000, 8000, 27000}, qRgb(255, 0, 255)), 20);
    EXPECT_GT(Ink(resized, RECT{8000, 20000, 14000, 27000}, qRgb(255, 0, 255)), 20);
}

TEST_F(DepthGraphImageTest, ReopenedPageDrawsTheSamePixels)
{
    m_width->SetDirection(3);
    // A changed collection and a turned graph make the saved state differ from the defaults, so
    // reopening must restore both.
    m_count->SetCollection(5, 0);
    // The series is recomputed before drawing so the image taken below matches the new collection.
    ASSERT_TRUE(m_count->ComputeSeries());
    const QImage before = PageImage(*m_page);
    const std::string path = (m_dir / "sample.tvp").string();
    ASSERT_TRUE(m_doc.OnSaveDocument(path.c_str())) << m_doc.GetErrorText().c_str();
    CTavixDocument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str())) << reopened.GetErrorText().c_str();
    ASSERT_EQ(reopened.GetPage(0)->GetItemCount(), 2);
    // Pixel-for-pixel QImage equality: the reopened page must draw exactly what was saved.
    EXPECT_TRUE(PageImage(*reopened.GetPage(0)) == before);
}

TEST_F(DepthGraphImageTest, SheetsConfigureTheGraphsByClicks)
{
    const QImage before = PageImage(*m_page);
    Configure<CAcmWidthPropSheet>(*m_width, [](CAcmWidthPropSheet& sheet, CPropertySheetView& view) {
        CModelPageView* graph = view.PageView(0);
        ASSERT_NE(graph, nullptr);
        // Marks off, grout on, lying down.
        Control<QAbstractButton>(graph, IDC_ACM_GRAPH_MARKS)->click();
        Control<QAbstractButton>(graph, IDC_ACM_GRAPH_GROUT)->click();
        EXPECT_EQ(sheet.m_graphPage.IsDlgButtonChecked(IDC_ACM_GRAPH_MARKS), BST_UNCHECKED);
        EXPECT_EQ(sheet.m_graphPage.IsDlgButtonChecked(IDC_ACM_GRAPH_GROUT), BST_CHECKED);
        auto* direction = Control<QComboBox>(graph, IDC_ACM_GRAPH_DIRECTION);
        ASSERT_NE(direction, nullptr);
        // Index 1 is the direction the graph was placed with; choosing index 0 turns it, which is
        // read back as direction 3 below.
        EXPECT_EQ(direction->currentIndex(), 1);
        direction->setCurrentIndex(0);
        view.Tabs()->setCurrentIndex(1);
        ASSERT_EQ(sheet.GetActiveIndex(), 1);
        // Unchecks the filter display, so the filter box is hidden once OK is pressed.
        Control<QAbstractButton>(view.PageView(1), IDC_DEPTH_DISP_FILTER)->click();
        EXPECT_EQ(view.Tabs()->tabText(3), ToQString("深度軸"));
    });
    EXPECT_FALSE(m_width->AreMarksShown());
    EXPECT_TRUE(m_width->IsGroutCurveShown());
    EXPECT_EQ(m_width->GetDirection(), 3);
    EXPECT_FALSE(m_width->GetFilterBox()->IsVisible());
    const QImage after = PageImage(*m_page);
    // The image must change after the sheet's OK, proving the new settings were applied and drawn.
    EXPECT_FALSE(after == before);
    EXPECT_GT(Ink(after, m_width->GetRect(), qRgb(255, 0, 255)), 200);

    Configure<CAcmCountPropSheet>(*m_count, [](CAcmCountPropSheet& sheet, CPropertySheetView& view) {
        view.Tabs()->setCurrentIndex(3);
        ASSERT_EQ(sheet.GetActiveIndex(), 3);
        Control<QAbstractButton>(view.PageView(3), IDC_DEPTH_AXIS_WATER)->click();
        EXPECT_EQ(sheet.m_depthPage.IsDlgButtonChecked(IDC_DEPTH_AXIS_WATER), BST_CHECKED);
    });
    EXPECT_TRUE(m_count->IsWaterLevelShown());
    // The water level is expected at the sample's first depth, 3.01 m.
    EXPECT_EQ(m_count->GetWaterLevel(), 3.01);
}

} // namespace
