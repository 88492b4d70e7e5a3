// The rock-mass condition summary chart placed on a page from the large sample borehole,
// drawn through the Qt device into a page image, saved, reopened and configured through
// its sheet's views by clicks; and the views of the chart's own pages and of the reduced
// cumulative graph pages.
#include "depthgraphs/DepthTestData.h"

#include "DepthGraphUiHelpers.h"

#include "depthgraphs/CRockmassGraph.h"
#include "depthgraphs/CRockmassPropSheet.h"
#include "depthgraphs/ui/CAcmGraphPageView.h"
#include "depthgraphs/ui/CRockmassPageViews.h"
#include "depthgraphs/ui/DepthGraphDialogViews.h"
#include "document/CTavixDocument.h"
#include "platform/CScriptedUi.h"
#include "platform/qt/CModelPageView.h"
#include "platform/qt/CPropertySheetView.h"
#include "platform/qt/CQtUiServices.h"
#include "support/QtTestApp.h"

#include "DepthGraphResources.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>

#include <memory>
#include <random>
#include <vector>

namespace {

using namespace depthui;

// Fixture for the chart tests: SetUp registers the large sample borehole and the depth graph
// dialog views, then builds a new document whose single page holds one rock-mass chart item;
// m_page and m_chart point into m_doc and are null until SetUp succeeds.
class RockmassImageTest : public DepthDataTest {
protected:
    // The base SetUp runs first; any ASSERT below ends SetUp with a fatal failure, and gtest then
    // skips the test body, so the tests never see a null m_page or m_chart.
    void SetUp() override
    {
        DepthDataTest::SetUp();
        // The file is registered before the item is created; the first test checks IsDataReady on
        // each member graph, so the data must be reachable when the chart is placed.
        RegisterFile(VRD_SOURCE_DIR "/samples/bh-large.tvq");
        RegisterDepthGraphDialogViews(m_views);
        ASSERT_TRUE(m_doc.OnNewDocument());
        ASSERT_TRUE(m_doc.AddPage());
        m_page = m_doc.GetPage(0);
        // An empty SIZE is passed with the point (3000, 4000); a negative index means no item was
        // created, which the next line stops on.
        const int index = m_page->CreateItemAt(CTavixDocItem::kTypeRockmassGraph, 0, POINT{3000, 4000}, SIZE{});
        ASSERT_GE(index, 0);
        // dynamic_cast yields null if the item at that index is of another type.
        m_chart = dynamic_cast<CRockmassGraph*>(m_page->GetItem(index));
        ASSERT_NE(m_chart, nullptr);
    }

    // m_ui scripts the dialogs: OnDialog registers the callback that runs when a
    // CRockmassPropSheet is shown, and LastMessage supplies text for failure output.
    CScriptedUi m_ui;
    CQtUiServices m_views;
    CTavixDocument m_doc;
    CTavixDocPage* m_page = nullptr;
    CRockmassGraph* m_chart = nullptr;
};

TEST_F(RockmassImageTest, LargeSampleChartIsDrawnSavedReopenedAndConfiguredByClicks)
{
    // Every member graph must have its data before drawing; otherwise the ink counts below would
    // measure an empty chart.
    for (CDepthGraph* member : {static_cast<CDepthGraph*>(m_chart->GetApertureGraph()),
                                static_cast<CDepthGraph*>(m_chart->GetCountGraph()),
                                static_cast<CDepthGraph*>(m_chart->GetFreqGraph()),
                                static_cast<CDepthGraph*>(m_chart->GetDensityGraph())})
        ASSERT_TRUE(member->IsDataReady());
    // This image is kept and compared pixel for pixel with the reopened document's image.
    const QImage image = PageImage(*m_page);
    // The curves of the cumulative band (magenta aperture, red count), the red bars of
    // the density band, the legend below the chart.
    EXPECT_GT(Ink(image, m_chart->GetApertureGraph()->GetRect(), qRgb(255, 0, 255)), 20);
    // The thresholds are lower bounds only: over 20 pixels of each curve colour, over 100 in the
    // legend and over 500 black pixels in the whole chart.
    EXPECT_GT(Ink(image, m_chart->GetDensityGraph()->GetRect(), qRgb(255, 0, 0)), 20);
    EXPECT_GT(Ink(image, m_chart->GetLegend()->GetRect()), 100);
    EXPECT_GT(Ink(image, m_chart->GetRect(), qRgb(0, 0, 0)), 500);

    // m_dir comes from the fixture base; the saved file is reopened into a separate document so
    // nothing is shared with m_doc.
    const std::string path = (m_dir / "rock.tvp").string();
    ASSERT_TRUE(m_doc.OnSaveDocument(path.c_str())) << m_doc.GetErrorText().c_str();
    CTavixDocument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str())) << reopened.GetErrorText().c_str();
    ASSERT_EQ(reopened.GetPage(0)->GetItemCount(), 1);
    // QImage's operator== compares size, format and pixels, so the save and load must keep every
    // setting that affects drawing.
    EXPECT_TRUE(PageImage(*reopened.GetPage(0)) == image);
    auto* chart = dynamic_cast<CRockmassGraph*>(reopened.GetPage(0)->GetItem(0));
    ASSERT_NE(chart, nullptr);

    // The centre is taken before the dialog; after the chart is turned its rectangle changes, but
    // the centre must be the same.
    const POINT centre = CTavixDocItem::RectCenter(chart->GetRect());
    // The callback runs when OnProperties shows the sheet: it builds the Qt view, checks the tab
    // labels, edits four tabs and accepts; the effects are checked after OnProperties returns.
    m_ui.OnDialog<CRockmassPropSheet>([&](CRockmassPropSheet& sheet) {
        std::unique_ptr<QDialog> dialog(m_views.CreateView(sheet, nullptr));
        auto* view = qobject_cast<CPropertySheetView*>(dialog.get());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Tabs()->count(), CRockmassPropSheet::kTabCount);
        EXPECT_EQ(view->Tabs()->tabText(CRockmassPropSheet::kTabDepthAxis), ToQString("深度軸"));
        // Each tab is made current before its page view is fetched and edited, in the order a user
        // would go.
        view->Tabs()->setCurrentIndex(CRockmassPropSheet::kTabGraph);
        CModelPageView* graph = view->PageView(CRockmassPropSheet::kTabGraph);
        ASSERT_NE(qobject_cast<CRockmassGraphPageView*>(graph), nullptr);
        auto* direction = Control<QComboBox>(graph, IDC_ROCKMASS_DIRECTION);
        ASSERT_NE(direction, nullptr);
        EXPECT_EQ(direction->currentIndex(), CRockmassGraphPage::kVertical);
        // Choosing kHorizontal here shows up after OnProperties as direction 3.
        Choose(direction, CRockmassGraphPage::kHorizontal);
        // After these clicks the density graph has grout applied, the grout curve is shown and the
        // frequency graph is hidden.
        Control<QAbstractButton>(graph, IDC_ROCKMASS_GROUT)->click();
        Control<QAbstractButton>(graph, IDC_ROCKMASS_FREQ)->click();

        view->Tabs()->setCurrentIndex(CRockmassPropSheet::kTabDisplay);
        CModelPageView* disp = view->PageView(CRockmassPropSheet::kTabDisplay);
        ASSERT_NE(qobject_cast<CRockmassDispPageView*>(disp), nullptr);
        auto* depthAxis = Control<QAbstractButton>(disp, IDC_DEPTH_DISP_DEPTH_AXIS);
        EXPECT_EQ(depthAxis->text(), ToQString("深度軸表示"));
        EXPECT_TRUE(depthAxis->isChecked());
        Control<QAbstractButton>(disp, IDC_DEPTH_DISP_LEGEND_TITLE)->click();

        view->Tabs()->setCurrentIndex(CRockmassPropSheet::kTabAcmCount);
        CModelPageView* count = view->PageView(CRockmassPropSheet::kTabAcmCount);
        ASSERT_NE(qobject_cast<CAcmCountGraphPageView*>(count), nullptr);
        // The count page inside this sheet has neither a direction nor a grout control.
        EXPECT_FALSE(HasControl(count, IDC_ACM_GRAPH_DIRECTION));
        EXPECT_FALSE(HasControl(count, IDC_ACM_GRAPH_GROUT));
        EXPECT_EQ(Control<QLabel>(count, IDC_ACM_GRAPH_START_LABEL)->text(), ToQString("収集起点深度"));
        Type(Control<QLineEdit>(count, IDC_ACM_GRAPH_INTERVAL), "2");
        // Accepting applies the edits; OnProperties then returns true, and on failure the scripted
        // UI's last message is printed.
        view->accept();
    });
    ASSERT_TRUE(chart->OnProperties(nullptr)) << m_ui.LastMessage().text.c_str();
    EXPECT_EQ(chart->GetDirection(), 3);
    EXPECT_EQ(CTavixDocItem::RectCenter(chart->GetRect()), centre);
    EXPECT_TRUE(chart->GetDensityGraph()->IsGroutApplied());
    EXPECT_TRUE(chart->GetApertureGraph()->IsGroutCurveShown());
    EXPECT_FALSE(chart->IsFreqShown());
    EXPECT_FALSE(chart->IsLegendTitleShown());
    EXPECT_EQ(chart->GetCountGraph()->GetInterval(), 2);
    const QImage turned = PageImage(*reopened.GetPage(0));
    EXPECT_GT(Ink(turned, chart->GetDensityGraph()->GetRect(), qRgb(255, 0, 0)), 20);
    // The frequency graph is hidden, so its rectangle must hold no magenta pixel.
    EXPECT_EQ(Ink(turned, chart->GetFreqGraph()->GetRect(), qRgb(255, 0, 255)), 0);   // hidden
}

// A borehole far denser than the page's pixels: the marks, bars and ticks that later ones
// paint over are left out, yet the page is the very image of drawing every shape (upright
// and lying, grout applied or not).
class RockmassDenseImage : public DepthDataTest {};

TEST_F(RockmassDenseImage, LeavingOutWhatIsPaintedOverChangesNoPixel)
{
    // 4000 records with depth steps of 0.001 to 0.005, so the last depth is between 4.5 and 20.5;
    // the second field runs 0.0 to 5.9 in tenths and the third 0 to 3, all from a fixed seed.
    std::vector<DepthRec> records;
    std::mt19937 rng(21);
    double depth = 0.5;
    for (int i = 0; i < 4000; ++i) {
        depth += double(rng() % 5) / 1000.0 + 0.001;
        records.push_back(DepthRec{depth, double(rng() % 60) / 10.0, int(rng() % 4)});
    }
    // This fixture is the plain base, so the table is registered here under its own file name.
    Register(MakeDepthTable(records), "dense.tvq");
    CTavixDocument doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.AddPage());
    CTavixDocPage& page = *doc.GetPage(0);
    const int index = page.CreateItemAt(CTavixDocItem::kTypeRockmassGraph, 0, POINT{3000, 4000}, SIZE{});
    ASSERT_GE(index, 0);
    auto* chart = dynamic_cast<CRockmassGraph*>(page.GetItem(index));
    ASSERT_NE(chart, nullptr);
    // Pass 0 draws the chart upright; after it the chart is turned (direction 3) and grout is
    // applied, so pass 1 draws it lying. The change made after pass 1 is never drawn.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "upright" : "lying, grout applied");
        // The call with false gives the image of drawing every shape; the default call may leave
        // out shapes that are painted over, and the two must be equal.
        const QImage fast = PageImage(page);
        const QImage every = PageImage(page, false);
        // More than 500 red pixels in the density band make sure bars were drawn, so the equality
        // is not between two empty images.
        EXPECT_GT(Ink(fast, chart->GetDensityGraph()->GetRect(), qRgb(255, 0, 0)), 500);
        EXPECT_TRUE(fast == every);
        chart->SetDirection(3);
        chart->GetDensityGraph()->SetGroutApplied(TRUE);
    }
}

TEST_F(RockmassImageTest, ChartsOwnPageViewsPassClicksToTheirModels)
{
    // Each page model is driven through BeginModal, OnInitDialog and OnSetActive before its view
    // is built; OnKillActive then reads the controls back into the model's fields.
    CRockmassGraphPage graph;
    graph.m_direction = CRockmassGraphPage::kVertical;
    graph.m_countShown = TRUE;
    graph.BeginModal();
    graph.OnInitDialog();
    ASSERT_TRUE(graph.OnSetActive());
    std::unique_ptr<CModelPageView> view(m_views.CreatePageView(graph, nullptr));
    ASSERT_NE(qobject_cast<CRockmassGraphPageView*>(view.get()), nullptr);
    // Each row gives a check box, the model field it writes through a pointer to member, and its
    // state before the click; after OnKillActive every field must hold the opposite.
    const struct {
        int id;
        BOOL CRockmassGraphPage::*field;
        BOOL before;
    } checks[] = {
        {IDC_ROCKMASS_GROUT, &CRockmassGraphPage::m_grout, FALSE},
        {IDC_ROCKMASS_COUNT, &CRockmassGraphPage::m_countShown, TRUE},
        {IDC_ROCKMASS_APERTURE, &CRockmassGraphPage::m_apertureShown, FALSE},
        {IDC_ROCKMASS_DENSITY, &CRockmassGraphPage::m_densityShown, FALSE},
        {IDC_ROCKMASS_FREQ, &CRockmassGraphPage::m_freqShown, FALSE},
    };
    for (const auto& c : checks) {
        auto* box = Control<QAbstractButton>(view.get(), c.id);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isChecked(), bool(c.before)) << c.id;
        box->click();
    }
    Choose(Control<QComboBox>(view.get(), IDC_ROCKMASS_DIRECTION), CRockmassGraphPage::kHorizontal);
    ASSERT_TRUE(graph.OnKillActive());
    for (const auto& c : checks)
        EXPECT_EQ(graph.*c.field, !c.before) << c.id;
    EXPECT_EQ(graph.m_direction, CRockmassGraphPage::kHorizontal);

    CRockmassDispPage disp;
    // A depth column name set before OnInitDialog changes the depth-axis box's text, checked
    // against the expected string below.
    disp.SetDepthColumnName("孔長");
    disp.BeginModal();
    disp.OnInitDialog();
    ASSERT_TRUE(disp.OnSetActive());
    std::unique_ptr<CModelPageView> dispView(m_views.CreatePageView(disp, nullptr));
    ASSERT_NE(qobject_cast<CRockmassDispPageView*>(dispView.get()), nullptr);
    EXPECT_EQ(Control<QAbstractButton>(dispView.get(), IDC_DEPTH_DISP_DEPTH_AXIS)->text(), ToQString("孔長軸表示"));
    // This display page has no value-axis control.
    EXPECT_FALSE(HasControl(dispView.get(), IDC_DEPTH_DISP_VALUE_AXIS));
    // Each box ends up checked after one click, so each started unchecked.
    for (int id : {IDC_DEPTH_DISP_DEPTH_AXIS, IDC_DEPTH_DISP_FILTER, IDC_DEPTH_DISP_LEGEND, IDC_DEPTH_DISP_LEGEND_TITLE})
        Control<QAbstractButton>(dispView.get(), id)->click();
    ASSERT_TRUE(disp.OnKillActive());
    EXPECT_TRUE(disp.m_showDepthAxis && disp.m_showFilter && disp.m_showLegend && disp.m_showLegendTitle);

    // The reduced aperture page: no direction, no grout check, the mark size checked.
    CRmAcmWidthGraphPage width;
    // The mark size starts at 0.5; typing 16.5 makes OnKillActive refuse the page, and typing 2 is
    // accepted and stored as 2.0.
    width.m_markSize = 0.5;
    width.BeginModal();
    width.OnInitDialog();
    ASSERT_TRUE(width.OnSetActive());
    std::unique_ptr<CModelPageView> widthView(m_views.CreatePageView(width, nullptr));
    ASSERT_NE(qobject_cast<CAcmGraphPageView*>(widthView.get()), nullptr);
    EXPECT_FALSE(HasControl(widthView.get(), IDC_ACM_GRAPH_DIRECTION));
    EXPECT_FALSE(HasControl(widthView.get(), IDC_ACM_GRAPH_GROUT));
    Control<QAbstractButton>(widthView.get(), IDC_ACM_GRAPH_MARKS)->click();
    Type(Control<QLineEdit>(widthView.get(), IDC_ACM_GRAPH_MARK_SIZE), "16.5");
    EXPECT_FALSE(width.OnKillActive());
    Type(Control<QLineEdit>(widthView.get(), IDC_ACM_GRAPH_MARK_SIZE), "2");
    ASSERT_TRUE(width.OnKillActive());
    EXPECT_TRUE(width.m_marks);
    EXPECT_EQ(width.m_markSize, 2.0);

    // Each dialog id must give a page model that reports the same id.
    for (UINT id : {UINT(IDD_ROCKMASS_GRAPH), UINT(IDD_ROCKMASS_DISP), UINT(IDD_RM_ACM_WIDTH_GRAPH),
                    UINT(IDD_RM_ACM_COUNT_GRAPH)}) {
        std::unique_ptr<CPropertyPageModel> model = m_views.MakePageModel(id);
        ASSERT_NE(model, nullptr) << id;
        EXPECT_EQ(model->GetDialogId(), id);
    }
}

} // namespace
