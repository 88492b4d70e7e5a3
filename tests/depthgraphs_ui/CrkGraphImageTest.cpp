// The crack frequency and crack density graphs placed on a page from the small sample
// borehole, drawn through the Qt device into a page image at 96 dpi, turned, saved,
// reopened, and configured through their sheets' views by clicks and keys; and the views
// of their pages, the rock-mass sheet's reduced forms included.
#include "depthgraphs/DepthTestData.h"

#include "depthgraphs/CCrkDensityGraph.h"
#include "depthgraphs/CCrkDensityPropSheet.h"
#include "depthgraphs/CCrkFreqGraph.h"
#include "depthgraphs/CCrkFreqPropSheet.h"
#include "depthgraphs/CRmCrkDensGraphPage.h"
#include "depthgraphs/CRmCrkFreqGraphPage.h"
#include "depthgraphs/ui/CCrkGraphPageViews.h"
#include "depthgraphs/ui/DepthGraphDialogViews.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "document/ui/CAttrComboBox.h"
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
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>

#include <functional>
#include <memory>

namespace {

using namespace depthui;

// Base SetUp runs first and the sample borehole is registered before the items are created, so
// both graphs can bind to its data. Both are placed with an empty size, and the tests later expect
// each to be 3000 wide. The page keeps the items, and the fixture holds only pointers to them.
class CrkGraphImageTest : public DepthDataTest {
protected:
    void SetUp() override
    {
        DepthDataTest::SetUp();
        RegisterFile(VRD_SOURCE_DIR "/samples/bh-small.tvq");
        RegisterDepthGraphDialogViews(m_views);
        ASSERT_TRUE(m_doc.OnNewDocument());
        ASSERT_TRUE(m_doc.AddPage());
        m_page = m_doc.GetPage(0);
        int index = m_page->CreateItemAt(CTavixDocItem::kTypeCrkFreqGraph, 0, POINT{7000, 3000}, SIZE{});
        ASSERT_GE(index, 0);
        m_freq = dynamic_cast<CCrkFreqGraph*>(m_page->GetItem(index));
        index = m_page->CreateItemAt(CTavixDocItem::kTypeCrkDensityGraph, 0, POINT{16000, 3000}, SIZE{});
        ASSERT_GE(index, 0);
        m_density = dynamic_cast<CCrkDensityGraph*>(m_page->GetItem(index));
        ASSERT_NE(m_freq, nullptr);
        ASSERT_NE(m_density, nullptr);
    }

    // The graph's own sheet, run by OnProperties; its view is shown, the test clicks,
    // then OK.
    template <class Sheet, class Graph>
    void Configure(Graph& graph, const std::function<void(Sheet&, CPropertySheetView&)>& clicks)
    {
        // The handler runs when OnProperties opens the sheet. It builds the sheet's view, runs the
        // clicks and accepts. A failed ASSERT inside the lambda returns only from the lambda,
        // which skips the accept; the outer assertion then reports the result of OnProperties.
        m_ui.OnDialog<Sheet>([&](Sheet& sheet) {
            std::unique_ptr<QDialog> dialog(m_views.CreateView(sheet, nullptr));
            auto* view = qobject_cast<CPropertySheetView*>(dialog.get());
            ASSERT_NE(view, nullptr);
            clicks(sheet, *view);
            view->accept();
        });
        ASSERT_TRUE(graph.OnProperties(nullptr)) << m_ui.LastMessage().text.c_str();
    }

    CScriptedUi m_ui;
    CQtUiServices m_views;
    CTavixDocument m_doc;
    CTavixDocPage* m_page = nullptr;
    CCrkFreqGraph* m_freq = nullptr;
    CCrkDensityGraph* m_density = nullptr;
};

// The bin totals must add up to all 150 records, and at least one bin must have open cracks.
TEST_F(CrkGraphImageTest, SampleBoreholeIsDrawnTurnedAndReopened)
{
    // 150 records from 3.01 m down, counted in 1 m bins from 3 m.
    ASSERT_TRUE(m_freq->IsDataReady());
    ASSERT_TRUE(m_density->IsDataReady());
    int total = 0, open = 0;
    for (int i = 0; i < m_freq->GetBinTable().GetCount(); ++i) {
        total += m_freq->GetBinTable().GetBin(i)->total;
        open += m_freq->GetBinTable().GetBin(i)->open;
    }
    EXPECT_EQ(total, 150);
    EXPECT_GT(open, 0);
    EXPECT_EQ(m_freq->GetRect().right - m_freq->GetRect().left, 3000);
    EXPECT_EQ(m_density->GetRect().right - m_density->GetRect().left, 3000);

    // The frequency graph draws open cracks in magenta and no red; the density graph draws them in
    // red. The legend and the value title of each graph must have ink in their own rectangles.
    const QImage image = PageImage(*m_page);
    // Magenta-hatched open bars in the frequency graph, red open-crack bars in the
    // density graph, the legends and titles beside them.
    EXPECT_GT(Ink(image, m_freq->GetRect(), qRgb(255, 0, 255)), 20);
    EXPECT_GT(Ink(image, m_density->GetRect(), qRgb(255, 0, 0)), 50);
    EXPECT_EQ(Ink(image, m_freq->GetRect(), qRgb(255, 0, 0)), 0);
    for (CDepthGraph* graph : {static_cast<CDepthGraph*>(m_freq), static_cast<CDepthGraph*>(m_density)}) {
        EXPECT_GT(Ink(image, graph->GetLegend()->GetRect()), 50);
        EXPECT_GT(Ink(image, graph->GetValueTitle()->GetRect()), 20);
    }

    // Turned: lying on its side, drawn where its new rectangle is.
    const RECT upright = m_density->GetRect();
    m_density->SetDirection(3);
    const RECT lying = m_density->GetRect();
    EXPECT_EQ(lying.right - lying.left, upright.bottom - upright.top);
    m_freq->SetDirection(3);
    const QImage turned = PageImage(*m_page);
    EXPECT_GT(Ink(turned, lying, qRgb(255, 0, 0)), 50);
    EXPECT_GT(Ink(turned, m_freq->GetRect(), qRgb(255, 0, 255)), 20);

    // Saved and reopened: the same pixels.
    m_freq->ShowGrout(TRUE);
    m_freq->SyncLegend();
    const QImage before = PageImage(*m_page);
    const std::string path = (m_dir / "crk.tvp").string();
    ASSERT_TRUE(m_doc.OnSaveDocument(path.c_str())) << m_doc.GetErrorText().c_str();
    CTavixDocument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(path.c_str())) << reopened.GetErrorText().c_str();
    ASSERT_EQ(reopened.GetPage(0)->GetItemCount(), 2);
    EXPECT_TRUE(PageImage(*reopened.GetPage(0)) == before);
}

TEST_F(CrkGraphImageTest, FrequencySheetConfiguresTheGraphByClicks)
{
    const int green = CColorCombo::FindColorIndex(RGB(0, 128, 0));
    // Each step is done on the widgets, and the page model is checked after it: the grout tick,
    // the horizontal direction, green for the open-crack row (which recolours that row's pattern
    // sample), and an interval of 5.
    Configure<CCrkFreqPropSheet>(*m_freq, [&](CCrkFreqPropSheet& sheet, CPropertySheetView& view) {
        CModelPageView* graph = view.PageView(0);
        ASSERT_NE(qobject_cast<CCrkFreqGraphPageView*>(graph), nullptr);
        EXPECT_EQ(Control<QLabel>(graph, IDC_CRK_FREQ_START_LABEL)->text(), ToQString("収集起点深度"));
        EXPECT_EQ(Control<QLabel>(graph, IDC_CRK_FREQ_RANGE)->text(), ToQString("3.01 ～ 43.95 m"));
        auto* grout = Control<QAbstractButton>(graph, IDC_CRK_FREQ_GROUT);
        ASSERT_NE(grout, nullptr);
        EXPECT_FALSE(grout->isChecked());
        grout->click();
        EXPECT_EQ(sheet.m_graphPage.IsDlgButtonChecked(IDC_CRK_FREQ_GROUT), BST_CHECKED);
        auto* direction = Control<QComboBox>(graph, IDC_CRK_FREQ_DIRECTION);
        ASSERT_NE(direction, nullptr);
        EXPECT_EQ(direction->currentIndex(), CCrkFreqGraphPage::kVertical);
        Choose(direction, CCrkFreqGraphPage::kHorizontal);
        // A colour choice recolours the row's pattern sample at once.
        auto* color = Control<CAttrComboBox>(graph, CCrkFreqGraphPage::ColorId(CCrkFreqGraphPage::kRowOpen));
        ASSERT_NE(color, nullptr);
        Choose(color, green);
        EXPECT_EQ(sheet.m_graphPage.PatternCombo(CCrkFreqGraphPage::kRowOpen).GetForeColor(), RGB(0, 128, 0));
        Type(Control<QLineEdit>(graph, IDC_CRK_FREQ_INTERVAL), "5");

        // A start at the deepest record keeps the page.
        Type(Control<QLineEdit>(graph, IDC_CRK_FREQ_START), "43.95");
        view.Tabs()->setCurrentIndex(1);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(m_ui.LastMessage().text, "無効な起点深度です。");
        Type(Control<QLineEdit>(graph, IDC_CRK_FREQ_START), "0");

        view.Tabs()->setCurrentIndex(1);
        ASSERT_EQ(sheet.GetActiveIndex(), 1);
        EXPECT_EQ(Control<QAbstractButton>(view.PageView(1), IDC_DEPTH_DISP_VALUE_AXIS)->text(),
                  ToQString("割れ目頻度軸表示"));
        Control<QAbstractButton>(view.PageView(1), IDC_DEPTH_DISP_LEGEND_TITLE)->click();
        view.Tabs()->setCurrentIndex(2);
        ASSERT_EQ(sheet.GetActiveIndex(), 2);
        // The count axis minimum is disabled; the maximum takes 40.
        EXPECT_FALSE(Control<QLineEdit>(view.PageView(2), IDC_ACM_COUNT_AXIS_MIN)->isEnabled());
        Type(Control<QLineEdit>(view.PageView(2), IDC_ACM_COUNT_AXIS_MAX), "40");
        view.Tabs()->setCurrentIndex(3);
        ASSERT_EQ(sheet.GetActiveIndex(), 3);
        EXPECT_EQ(view.Tabs()->tabText(3), ToQString("深度軸"));
        Control<QAbstractButton>(view.PageView(3), IDC_DEPTH_AXIS_WATER)->click();
    });
    EXPECT_TRUE(m_freq->IsGroutShown());
    // The horizontal direction chosen in the sheet is stored on the graph as direction 3.
    EXPECT_EQ(m_freq->GetDirection(), 3);
    EXPECT_EQ(m_freq->GetOpenFill().GetColor(), RGB(0, 128, 0));
    EXPECT_EQ(m_freq->GetInterval(), 5);
    EXPECT_EQ(m_freq->GetStartDepth(), 0);
    // 5 m bins from 0 m need 9 rows, 0 to 40 m, to reach the deepest record at 43.95 m.
    EXPECT_EQ(m_freq->GetBinTable().GetCount(), 9);   // 0 to 43.95 m
    EXPECT_EQ(m_freq->GetValueAxis()->GetMax(), 40);
    EXPECT_FALSE(m_freq->IsLegendTitleShown());
    EXPECT_TRUE(m_freq->IsWaterLevelShown());
    const QImage image = PageImage(*m_page);
    EXPECT_GT(Ink(image, m_freq->GetRect(), qRgb(0, 128, 0)), 20);
}

TEST_F(CrkGraphImageTest, DensitySheetConfiguresTheGraphByClicks)
{
    EXPECT_GT(Ink(PageImage(*m_page), m_density->GetRect(), qRgb(255, 0, 0)), 50);
    // Three clicks leave the grout box checked; the first two check that each click toggles the
    // page model.
    Configure<CCrkDensityPropSheet>(*m_density, [&](CCrkDensityPropSheet& sheet, CPropertySheetView& view) {
        CModelPageView* graph = view.PageView(0);
        ASSERT_NE(qobject_cast<CCrkDensityGraphPageView*>(graph), nullptr);
        auto* grout = Control<QAbstractButton>(graph, IDC_CRK_DENS_GROUT);
        ASSERT_NE(grout, nullptr);
        grout->click();
        EXPECT_EQ(sheet.m_graphPage.IsDlgButtonChecked(IDC_CRK_DENS_GROUT), BST_CHECKED);
        grout->click();
        EXPECT_EQ(sheet.m_graphPage.IsDlgButtonChecked(IDC_CRK_DENS_GROUT), BST_UNCHECKED);
        grout->click();
        // "無し": the bars go, markers and numbers stay.
        auto* style = Control<CAttrComboBox>(graph, IDC_CRK_DENS_STYLE);
        ASSERT_NE(style, nullptr);
        Choose(style, 0);
        Choose(Control<CAttrComboBox>(graph, IDC_CRK_DENS_MARK_COLOR), CColorCombo::FindColorIndex(RGB(0, 0, 255)));

        view.Tabs()->setCurrentIndex(2);
        ASSERT_EQ(sheet.GetActiveIndex(), 2);
        QWidget* axis = view.PageView(2);
        auto* size = Control<QLabel>(axis, IDC_ACM_WIDTH_AXIS_SIZE);
        ASSERT_NE(size, nullptr);
        // A denominator of 0 makes the size label show 無効な分母値. With 10, the label shows the axis
        // span in mm divided by 10, to two decimals.
        Type(Control<QLineEdit>(axis, IDC_ACM_WIDTH_AXIS_DENOMINATOR), "0");
        EXPECT_EQ(size->text(), ToQString("無効な分母値"));
        Type(Control<QLineEdit>(axis, IDC_ACM_WIDTH_AXIS_DENOMINATOR), "10");
        const CAxisSet& value = *m_density->GetValueAxis();   // in mm, at 1:10
        EXPECT_EQ(size->text(), QString::asprintf("%.2f mm", (value.GetMax() - value.GetMin()) / 10));
        auto* scaling = Control<QAbstractButton>(axis, IDC_ACM_WIDTH_AXIS_SCALING);
        scaling->click();
        EXPECT_EQ(sheet.m_axisPage.IsDlgButtonChecked(IDC_ACM_WIDTH_AXIS_SCALING), BST_CHECKED);
        // The second click clears the scaling box again, so scaling is left as it was.
        scaling->click();
    });
    EXPECT_TRUE(m_density->IsGroutApplied());
    EXPECT_EQ(m_density->GetOpenPen().GetStyle(), PS_NULL);
    EXPECT_EQ(m_density->GetOpenMarkColor(), RGB(0, 0, 255));
    EXPECT_EQ(m_density->GetValueScale()->GetDenominator(), 10);
    const QImage image = PageImage(*m_page);
    EXPECT_EQ(Ink(image, m_density->GetRect(), qRgb(255, 0, 0)), 0);
    EXPECT_GT(Ink(image, m_density->GetRect(), qRgb(0, 0, 255)), 20);
}

// The rock-mass sheet's pages have no direction list and no grout tick, but a grout data row is
// still labelled. An interval of 0 is refused when the page is left.
TEST_F(CrkGraphImageTest, ReducedPagesOfTheRockmassSheetHaveNoDirectionOrGrout)
{
    CRmCrkFreqGraphPage freq;
    freq.SetDepthColumnName("深度");
    freq.m_depthMax = 58.4;
    freq.m_interval = 1;
    freq.BeginModal();
    freq.OnInitDialog();
    ASSERT_TRUE(freq.OnSetActive());
    std::unique_ptr<CModelPageView> view(m_views.CreatePageView(freq, nullptr));
    ASSERT_NE(qobject_cast<CCrkFreqGraphPageView*>(view.get()), nullptr);
    EXPECT_EQ(view->findChild<QComboBox*>(QStringLiteral("control%1").arg(IDC_CRK_FREQ_DIRECTION)), nullptr);
    EXPECT_EQ(view->findChild<QAbstractButton*>(QStringLiteral("control%1").arg(IDC_CRK_FREQ_GROUT)), nullptr);
    bool groutRow = false;
    for (QLabel* label : view->findChildren<QLabel*>())
        groutRow = groutRow || label->text() == ToQString("ｸﾞﾗｳﾄﾃﾞｰﾀ");
    EXPECT_TRUE(groutRow);
    Type(Control<QLineEdit>(view.get(), IDC_CRK_FREQ_INTERVAL), "0");
    EXPECT_FALSE(freq.OnKillActive());
    EXPECT_EQ(m_ui.LastMessage().text, "収集間隔が不正です。");

    CRmCrkDensGraphPage density;
    density.BeginModal();
    density.OnInitDialog();
    ASSERT_TRUE(density.OnSetActive());
    std::unique_ptr<CModelPageView> densityView(m_views.CreatePageView(density, nullptr));
    ASSERT_NE(qobject_cast<CCrkDensityGraphPageView*>(densityView.get()), nullptr);
    EXPECT_EQ(densityView->findChild<QAbstractButton*>(QStringLiteral("control%1").arg(IDC_CRK_DENS_GROUT)), nullptr);
    // The colour chosen on the reduced density page is expected in m_openPen once the page is
    // left.
    Choose(Control<CAttrComboBox>(densityView.get(), IDC_CRK_DENS_COLOR), CColorCombo::FindColorIndex(RGB(0, 0, 255)));
    EXPECT_TRUE(density.OnKillActive());
    EXPECT_EQ(density.m_openPen.GetColor(), RGB(0, 0, 255));

    // The axis pages of both sheets have their views under their own dialog ids.
    for (UINT id : {UINT(IDD_CRK_FREQ_AXIS), UINT(IDD_CRK_DENSITY_AXIS), UINT(IDD_RM_CRK_FREQ_GRAPH),
                    UINT(IDD_RM_CRK_DENS_GRAPH), UINT(IDD_CRK_FREQ_GRAPH), UINT(IDD_CRK_DENSITY_GRAPH)}) {
        // Each of the six dialog ids must give a page model that reports that same id.
        std::unique_ptr<CPropertyPageModel> model = m_views.MakePageModel(id);
        ASSERT_NE(model, nullptr) << id;
        EXPECT_EQ(model->GetDialogId(), id);
    }
}

} // namespace
