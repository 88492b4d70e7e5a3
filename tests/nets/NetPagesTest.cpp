/*
 * Checks the stereonet settings pages, first alone and then inside a property sheet driven by a
 * scripted UI. Each page is filled from a CStereoNet through the net's Get operations and then
 * edited through its controls. The tests judge the result by what OnKillActive returns, whether
 * the sheet can switch pages, and which messages are shown. NetSheet ties the six shared pages to
 * one sheet and writes them back to the net only when the sheet ends with IDOK. The analysis-plane
 * page differs from the others: it changes the net while the sheet is still open, through its
 * Apply and Clear buttons.
 */
#include "nets/CAnaSelcPage.h"
#include "nets/CDlinePage.h"
#include "nets/CGCircPage.h"
#include "nets/CGaugePage.h"
#include "nets/CProjPage.h"
#include "nets/CSGraphPage.h"
#include "nets/CStereoNet.h"

#include "NetsResources.h"
#include "data/COrientColumn.h"
#include "platform/CPropertySheetModel.h"
#include "platform/CScriptedUi.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// --- Range checks of the settings pages

namespace {

// One range check: the page to build, the control to type into, the text typed, and the message
// expected when the page refuses to be left.
struct RangeCase {
    const char* name;
    // This factory is called once per case, so every case starts from a new page filled the same
    // way.
    std::function<std::unique_ptr<CPropertyPageModel>()> make;
    int control;
    const char* text;
    const char* message;   // null: accepted
};

// Wraps a fill function into a factory. Each call makes a new T, fills it, and returns it as the
// base page type the loop works with.
template <class T>
std::function<std::unique_ptr<CPropertyPageModel>()> Make(std::function<void(T&)> fill)
{
    // fill is captured by value, so the factory keeps working after the std::function passed to
    // Make is gone.
    return [fill] {
        auto page = std::make_unique<T>();
        fill(*page);
        return std::unique_ptr<CPropertyPageModel>(std::move(page));
    };
}

// Values as a stereonet hands them to its pages.
void FillGauge(CGaugePage& p)
{
    // A default-constructed net supplies the values, so each case runs against the net's defaults
    // except for the one control it changes.
    CStereoNet().GetGaugeSettings(p);
}
void FillCirc(CGCircPage& p)
{
    CStereoNet().GetNetOptions(p);
}
void FillDline(CDlinePage& p)
{
    // The getter writes through pointers straight into the page's fields.
    CStereoNet().GetReferenceDirection(&p.m_direction, &p.m_shown, &p.m_protrusion);
}
void FillSGraph(CSGraphPage& p)
{
    // Fills the page's fields the same way, through out-pointers.
    CStereoNet().GetAxisOptions(&p.m_mainAxis, &p.m_subType, &p.m_subInterval, &p.m_northLabel);
}

} // namespace

// Each row types one value and expects one of two outcomes. Either the page refuses to be left,
// shows the exact message and puts focus back on the control, or it is left without any message.
// Boundary rows pair a refused value with its accepted neighbour, for example 90 refused and 89
// accepted for the main gauge interval.
TEST(NetPages, RangeChecksMatchWhatTheSettersTake)
{
    // Both gauge intervals and the sub-axis interval expect this same integer-range message.
    const char* intRange2to89 = "2 から 89 までの整数を入力してください。";
    // The two ladders differ: 0.9 is refused for the main ladder but accepted for the sub ladder,
    // so each control keeps its own range.
    const RangeCase cases[] = {
        {"gauge 90", Make<CGaugePage>(FillGauge), IDC_GAUGE_MAIN_INTERVAL, "90", intRange2to89},
        {"gauge 0", Make<CGaugePage>(FillGauge), IDC_GAUGE_SUB_INTERVAL, "0", intRange2to89},
        // The grid ignores an interval of 1, so the page refuses it rather than
        // accepting a value that then changes nothing.
        {"gauge 1", Make<CGaugePage>(FillGauge), IDC_GAUGE_MAIN_INTERVAL, "1", intRange2to89},
        {"gauge 89", Make<CGaugePage>(FillGauge), IDC_GAUGE_MAIN_INTERVAL, "89", nullptr},
        {"gauge text", Make<CGaugePage>(FillGauge), IDC_GAUGE_MAIN_INTERVAL, "3x", "整数を入力してください。"},
        {"main ladder 0.9", Make<CGaugePage>(FillGauge), IDC_GAUGE_MAIN_LADDER, "0.9",
         "1 から 30 までの数字を入力してください。"},
        {"sub ladder 0.9", Make<CGaugePage>(FillGauge), IDC_GAUGE_SUB_LADDER, "0.9", nullptr},
        {"symbol 0.29", Make<CGCircPage>(FillCirc), IDC_GCIRC_SYMBOL_SIZE, "0.29",
         "0.3 から 5 までの数字を入力してください。"},
        {"symbol 5", Make<CGCircPage>(FillCirc), IDC_GCIRC_SYMBOL_SIZE, "5", nullptr},
        {"symbol text", Make<CGCircPage>(FillCirc), IDC_GCIRC_SYMBOL_SIZE, "abc", "数字を入力してください。"},
        {"direction 360", Make<CDlinePage>(FillDline), IDC_DLINE_DIRECTION, "360",
         "0 から 359 までの整数を入力してください。"},
        {"direction 0", Make<CDlinePage>(FillDline), IDC_DLINE_DIRECTION, "0", nullptr},
        {"protrusion 0", Make<CDlinePage>(FillDline), IDC_DLINE_PROTRUSION, "0", nullptr},
        {"protrusion 31", Make<CDlinePage>(FillDline), IDC_DLINE_PROTRUSION, "31",
         "0 から 30 までの数字を入力してください。"},
        {"sub axis 1", Make<CSGraphPage>(FillSGraph), IDC_SGRAPH_SUB_INTERVAL, "1", intRange2to89},
        {"sub axis 45", Make<CSGraphPage>(FillSGraph), IDC_SGRAPH_SUB_INTERVAL, "45", nullptr},
    };
    for (const RangeCase& c : cases) {
        // A new scripted UI for each case limits MessageCount and LastMessage to that case's
        // messages.
        CScriptedUi ui;
        std::unique_ptr<CPropertyPageModel> page = c.make();
        // The page is opened and then initialised, so the controls hold the filled values before
        // one of them is overwritten.
        page->BeginModal();
        page->OnInitDialog();
        page->SetDlgItemText(c.control, c.text);
        // OnKillActive runs the page's checks; FALSE means the page refuses to be left.
        const BOOL left = page->OnKillActive();
        if (c.message) {
            EXPECT_FALSE(left) << c.name;
            EXPECT_EQ(ui.LastMessage().text, c.message) << c.name;
            // A refusal also puts the focus on the control holding the bad value.
            EXPECT_EQ(page->GetFocusControl(), c.control) << c.name;
        } else {
            EXPECT_TRUE(left) << c.name;
            // An accepted value shows no message at all.
            EXPECT_EQ(ui.MessageCount(), 0) << c.name;
        }
    }
}

// The radial sub-axis choice is enabled only when m_radialAllowed is set, while the tick choice
// stays enabled either way.
TEST(NetPages, RadialTypeGreyedWhenNotAllowed)
{
    for (BOOL allowed : {TRUE, FALSE}) {
        CSGraphPage page;
        // Set before OnInitDialog, which is when the enabled state is checked.
        page.m_radialAllowed = allowed;
        page.BeginModal();
        page.OnInitDialog();
        EXPECT_EQ(page.Controls().IsEnabled(IDC_SGRAPH_SUB_RADIAL), allowed);
        EXPECT_TRUE(page.Controls().IsEnabled(IDC_SGRAPH_SUB_TICK));
    }
}

// A sheet of the shared pages, filled from a net and applied to it after OK, as the
// diagrams' sheets do.
struct NetSheet {
    // The pages are declared before the sheet, so the sheet is destroyed first and never outlives
    // the pages whose pointers it holds.
    CProjPage proj;
    CGaugePage gauge;
    CGCircPage circ;
    CDlinePage dline;
    CSGraphPage sgraph;
    CAnaSelcPage ana;
    CPropertySheetModel sheet{"πﾀﾞｲｱｸﾞﾗﾑ"};

    NetSheet()
    {
        // The pages join the sheet in this order, which differs from the member order;
        // SetActivePage later selects them by address.
        for (CPropertyPageModel* p : std::initializer_list<CPropertyPageModel*>{&sgraph, &dline, &gauge, &proj, &circ, &ana})
            sheet.AddPage(p);
    }
    // Fills every page from net, runs the sheet, and on IDOK writes every page back with the
    // matching Set operation. On any other result Run writes nothing back. It returns the sheet's
    // result.
    int Run(CStereoNet& net)
    {
        net.GetAxisOptions(&sgraph.m_mainAxis, &sgraph.m_subType, &sgraph.m_subInterval, &sgraph.m_northLabel);
        net.GetGaugeSettings(gauge);
        net.GetReferenceDirection(&dline.m_direction, &dline.m_shown, &dline.m_protrusion);
        net.GetProjection(proj);
        net.GetNetOptions(circ);
        net.GetAnalysisPlanes(ana);
        // DoModal runs whatever script was registered with CScriptedUi::OnDialog for
        // CPropertySheetModel.
        const int result = sheet.DoModal();
        if (result == IDOK) {
            net.SetAxisOptions(sgraph.m_mainAxis, sgraph.m_subType, sgraph.m_subInterval, sgraph.m_northLabel);
            net.SetGaugeSettings(gauge);
            net.SetReferenceDirection(dline.m_direction, dline.m_shown, dline.m_protrusion);
            net.SetProjection(proj);
            net.SetNetOptions(circ);
            net.SetAnalysisPlanes(ana);
        }
        return result;
    }
};

// Changes settings on every shared page except the analysis page. After OK it checks the net
// twice: through its grid and marker objects, and through the Get operations.
TEST(NetPages, SheetAppliesEverySettingToTheNet)
{
    CStereoNet net;
    // Gives the analysis page a plane to list; the last test shows that a sheet whose analysis
    // page has no planes ends at once.
    net.AddPickedPlane(COrientation(0, 10));
    CScriptedUi ui;
    NetSheet s;
    // This script runs inside DoModal, after Run has filled the pages.
    ui.OnDialog<CPropertySheetModel>([&](CPropertySheetModel& sheet) {
        s.sgraph.CheckDlgButton(IDC_SGRAPH_MAIN_AXIS, BST_UNCHECKED);
        // The radio ids of the sub-axis type are not in order: checked one by one.
        s.sgraph.CheckDlgButton(IDC_SGRAPH_SUB_NONE, BST_UNCHECKED);
        s.sgraph.CheckDlgButton(IDC_SGRAPH_SUB_TICK, BST_CHECKED);
        s.sgraph.SetDlgItemText(IDC_SGRAPH_SUB_INTERVAL, "15");
        // A failing ASSERT here returns only from the lambda, not from the test.
        ASSERT_TRUE(sheet.SetActivePage(&s.gauge));
        s.gauge.Controls().SetCurSel(IDC_GAUGE_STYLE, CGaugePage::kRadar);
        s.gauge.CheckDlgButton(IDC_GAUGE_MAIN_SHOWN, BST_CHECKED);
        s.gauge.SetDlgItemText(IDC_GAUGE_MAIN_INTERVAL, "1");   // refused: the page stays
        // A page holding a refused value cannot be left, so the sheet stays on the gauge page.
        // This refusal is the one message counted at the end.
        EXPECT_FALSE(sheet.SetActivePage(&s.proj));
        EXPECT_EQ(sheet.GetActivePage(), &s.gauge);
        s.gauge.SetDlgItemText(IDC_GAUGE_MAIN_INTERVAL, "20");
        s.gauge.SetDlgItemText(IDC_GAUGE_MAIN_LADDER, "7.5");
        // With 20 the gauge page can be left.
        ASSERT_TRUE(sheet.SetActivePage(&s.proj));
        s.proj.CheckRadioButton(IDC_PROJ_UPPER, IDC_PROJ_LOWER, IDC_PROJ_UPPER);
        s.proj.CheckRadioButton(IDC_PROJ_WULFF, IDC_PROJ_SCHMIDT, IDC_PROJ_WULFF);
        ASSERT_TRUE(sheet.SetActivePage(&s.circ));
        s.circ.CheckDlgButton(IDC_GCIRC_PICK_MODE, BST_CHECKED);
        s.circ.CheckDlgButton(IDC_GCIRC_LABELS, BST_UNCHECKED);
        s.circ.SetDlgItemText(IDC_GCIRC_SYMBOL_SIZE, "2.5");
        ASSERT_TRUE(sheet.SetActivePage(&s.dline));
        s.dline.SetDlgItemText(IDC_DLINE_DIRECTION, "90");
        s.dline.CheckDlgButton(IDC_DLINE_SHOWN, BST_CHECKED);
        // OK makes DoModal return IDOK, after which Run writes the pages back.
        sheet.PressButton(IDOK);
    });
    EXPECT_EQ(s.Run(net), IDOK);

    int subType = -1, step = 0, north = -1;
    BOOL mainAxis = TRUE;
    net.GetAxisOptions(&mainAxis, &subType, &step, &north);
    EXPECT_FALSE(mainAxis);
    // Checking the tick radio gives sub-axis type 1.
    EXPECT_EQ(subType, 1);
    EXPECT_EQ(step, 15);
    EXPECT_EQ(net.GetMainGrid().GetMode(), CNetGrid::kModeRadar);
    EXPECT_EQ(net.GetMainGrid().GetInterval(), 20);
    // The page's ladder of 7.5 is held by the grid as 750, yet GetGaugeSettings below hands 7.5
    // back.
    EXPECT_EQ(net.GetMainGrid().GetLadderLength(), 750);
    // The sub grid was never switched on, so its mode stays none.
    EXPECT_EQ(net.GetSubGrid().GetMode(), CNetGrid::kModeNone);
    // Choosing the upper hemisphere reads back as -1; choosing Wulff sets the projection flag.
    EXPECT_EQ(net.GetHemisphere(), -1);
    EXPECT_TRUE(net.GetProjectionFlag());
    EXPECT_TRUE(net.GetPickMode());
    EXPECT_FALSE(net.GetPickLabels());
    // A symbol size of 2.5 reaches both the data markers and the pick markers as 250.
    EXPECT_EQ(net.GetDataMarkers().GetMarkerSize(5).cx, 250);
    EXPECT_EQ(net.GetPickMarkers().GetMarkerSize(0).cy, 250);
    int azimuth = 0;
    BOOL shown = FALSE;
    double protrusion = -1;
    net.GetReferenceDirection(&azimuth, &shown, &protrusion);
    EXPECT_EQ(azimuth, 90);
    EXPECT_TRUE(shown);
    EXPECT_EQ(ui.MessageCount(), 1);   // the refused interval

    // The values come back through the Get operations as they went in.
    CGaugePage gauge;
    net.GetGaugeSettings(gauge);
    EXPECT_EQ(gauge.m_style, CGaugePage::kRadar);
    EXPECT_TRUE(gauge.m_mainShown);
    EXPECT_FALSE(gauge.m_subShown);
    EXPECT_DOUBLE_EQ(gauge.m_mainLadder, 7.5);
    CGCircPage circ;
    net.GetNetOptions(circ);
    EXPECT_DOUBLE_EQ(circ.m_symbolSize, 2.5);
    CProjPage proj;
    net.GetProjection(proj);
    EXPECT_EQ(proj.m_hemisphere, CProjPage::kUpper);
    EXPECT_EQ(proj.m_projection, CProjPage::kWulff);
}

// --- Analysis plane selector

namespace {

// Picked planes (0, 60), (90, 30), (0, -60), (0, 0), (45, 0) and the hidden (30, 40).
void AddPlanes(CStereoNet& net)
{
    // The analysis tests refer to these planes by their index, 0 to 5, through RowOf.
    for (COrientation p : {COrientation(0, 60), COrientation(90, 30), COrientation(0, -60), COrientation(0, 0),
                           COrientation(45, 0), COrientation(30, 40)})
        net.AddPickedPlane(p);
    // Clearing the sixth shown flag hides plane 5, so the analysis list offers only five rows.
    net.GetPickShownFlags()[5] = 0;
}

// Returns the list row whose item data equals data, or -1 when no row carries it, so tests need
// not assume that rows follow plane order.
int RowOf(const CAnaSelcPage& page, DWORD data)
{
    for (int i = 0; i < page.List().GetCount(); ++i)
        if (page.List().GetItemData(i) == data)
            return i;
    return -1;
}

} // namespace

// Apply with one checked plane shows a message and leaves the analysis invalid. With two checked
// planes the analysis is valid at once, before OK. After OK the references point to planes 0 and
// 1, and a second sheet opens with those rows checked.
TEST(AnaSelcPage, ApplyThenOkRunsTheAnalysis)
{
    CStereoNet net;
    AddPlanes(net);
    CScriptedUi ui;
    NetSheet s;
    ui.OnDialog<CPropertySheetModel>([&](CPropertySheetModel& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(&s.ana));
        // The hidden plane is not offered.
        ASSERT_EQ(s.ana.List().GetCount(), 5);
        EXPECT_EQ(RowOf(s.ana, 5), -1);
        // No analysis has been made yet, so the first plane field is empty.
        EXPECT_EQ(s.ana.GetDlgItemText(IDC_ANA_SELC_PLANE1), "");

        s.ana.List().SetCheck(RowOf(s.ana, 0), TRUE);
        s.ana.PressButton(IDC_ANA_SELC_APPLY);   // one plane only
        // The one-plane message; it is the only message shown, as the count after the sheet
        // confirms.
        EXPECT_EQ(ui.LastMessage().text, "解析面は２面指定してください");
        EXPECT_FALSE(net.IsAnalysisValid());

        s.ana.List().SetCheck(RowOf(s.ana, 1), TRUE);
        s.ana.PressButton(IDC_ANA_SELC_APPLY);
        EXPECT_TRUE(net.IsAnalysisValid());
        EXPECT_NE(s.ana.GetDlgItemText(IDC_ANA_SELC_PLANE1), "");
        EXPECT_NE(s.ana.GetDlgItemText(IDC_ANA_SELC_PLANE2), "");
        sheet.PressButton(IDOK);
    });
    EXPECT_EQ(s.Run(net), IDOK);
    EXPECT_EQ(ui.MessageCount(), 1);
    ASSERT_TRUE(net.IsAnalysisValid());
    // References 0 and 1 are the picked planes (0, 60) and (90, 30).
    EXPECT_EQ(net.GetAnalysisRef(0), 0);
    EXPECT_EQ(net.GetAnalysisRef(1), 1);
    // The stress overlay follows the applied pair; its first axis comes out at trend 60, plunge
    // 20.
    EXPECT_EQ(net.GetStressOverlay().GetAxis(0).trend, 60);
    EXPECT_EQ(net.GetStressOverlay().GetAxis(0).plunge, 20);

    // Opened again, the referenced rows come checked.
    NetSheet again;
    ui.OnDialog<CPropertySheetModel>([&](CPropertySheetModel& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(&again.ana));
        EXPECT_TRUE(again.ana.List().GetCheck(RowOf(again.ana, 0)));
        EXPECT_TRUE(again.ana.List().GetCheck(RowOf(again.ana, 1)));
        EXPECT_FALSE(again.ana.List().GetCheck(RowOf(again.ana, 2)));
        sheet.PressButton(IDCANCEL);
    });
    // Cancel ends this sheet; it only checks that the rows come back checked.
    EXPECT_EQ(again.Run(net), IDCANCEL);
}

// IsAnalysablePair is tested on its own first. It must refuse a plane paired with itself, opposite
// dips at equal strike, two horizontal planes, and mirrored strikes at equal dip. It must accept a
// horizontal plane with a dipping one, and two different dipping planes. Then the sheet is shown
// refusing the two horizontal picked planes.
TEST(AnaSelcPage, RefusedPairs)
{
    const struct {
        COrientation a, b;
        bool ok;
    } cases[] = {
        {{0, 60}, {0, 60}, false},    {{0, 60}, {0, -60}, false},  {{0, 0}, {45, 0}, false},
        {{30, 40}, {-30, 40}, false}, {{30, 40}, {30, -40}, false}, {{0, 0}, {0, 60}, true},
        {{0, 60}, {90, 30}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bool(CAnaSelcPage::IsAnalysablePair(c.a, c.b)), c.ok) << c.a.strike << "," << c.a.dip << " "
                                                                        << c.b.strike << "," << c.b.dip;

    CStereoNet net;
    AddPlanes(net);
    CScriptedUi ui;
    NetSheet s;
    ui.OnDialog<CPropertySheetModel>([&](CPropertySheetModel& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(&s.ana));
        // Rows of planes 3 and 4, (0, 0) and (45, 0).
        s.ana.List().SetCheck(RowOf(s.ana, 3), TRUE);   // two horizontal planes
        s.ana.List().SetCheck(RowOf(s.ana, 4), TRUE);
        s.ana.PressButton(IDC_ANA_SELC_APPLY);
        EXPECT_EQ(ui.LastMessage().text, "解析できません");
        sheet.PressButton(IDOK);
    });
    s.Run(net);
    EXPECT_FALSE(net.IsAnalysisValid());
    // The refused pair leaves the references at 0 and 1, not 3 and 4.
    EXPECT_EQ(net.GetAnalysisRef(0), 0);
    EXPECT_EQ(net.GetAnalysisRef(1), 1);
}

// Runs once ending with OK and once with Cancel, each time starting from a valid analysis of
// planes 0 and 1. Clear empties the fields and the checks. Apply of planes 2 and 1 then makes a
// new valid analysis, and a second Clear leaves it invalid. OK keeps that last state, while Cancel
// brings back the starting analysis even though Run writes nothing back on Cancel.
TEST(AnaSelcPage, ClearThenCancelRestoresTheAnalysis)
{
    for (int end : {IDOK, IDCANCEL}) {
        CStereoNet net;
        AddPlanes(net);
        net.SetAnalysisPlane(0, COrientation(0, 60));
        net.SetAnalysisPlane(1, COrientation(90, 30));
        net.SetAnalysisRef(0, 0);
        net.SetAnalysisRef(1, 1);
        // Marked valid only after both planes and both references are set.
        net.SetAnalysisValid(TRUE);
        CScriptedUi ui;
        NetSheet s;
        ui.OnDialog<CPropertySheetModel>([&](CPropertySheetModel& sheet) {
            ASSERT_TRUE(sheet.SetActivePage(&s.ana));
            EXPECT_NE(s.ana.GetDlgItemText(IDC_ANA_SELC_PLANE1), "");
            s.ana.PressButton(IDC_ANA_SELC_CLEAR);
            EXPECT_FALSE(net.IsAnalysisValid());
            EXPECT_EQ(s.ana.GetDlgItemText(IDC_ANA_SELC_PLANE1), "");
            // Clear also removes the check from the listed rows.
            EXPECT_FALSE(s.ana.List().GetCheck(0));
            // The planes are checked in reverse row order.
            s.ana.List().SetCheck(RowOf(s.ana, 2), TRUE);
            s.ana.List().SetCheck(RowOf(s.ana, 1), TRUE);
            s.ana.PressButton(IDC_ANA_SELC_APPLY);
            EXPECT_TRUE(net.IsAnalysisValid());
            s.ana.PressButton(IDC_ANA_SELC_CLEAR);
            sheet.PressButton(end);
        });
        EXPECT_EQ(s.Run(net), end);
        if (end == IDOK) {
            EXPECT_FALSE(net.IsAnalysisValid());
        } else {
            EXPECT_TRUE(net.IsAnalysisValid());
            EXPECT_EQ(net.GetAnalysisPlane(0), COrientation(0, 60));
            EXPECT_EQ(net.GetAnalysisRef(0), 0);
            EXPECT_EQ(net.GetAnalysisRef(1), 1);
        }
    }
}

// A sheet holding only an analysis page that was never filled from a net makes DoModal return
// kNoPlanesResult, with no script registered.
TEST(AnaSelcPage, WithoutPlanesTheSheetEndsAtOnce)
{
    CScriptedUi ui;
    CAnaSelcPage page;
    CPropertySheetModel sheet("x");
    sheet.AddPage(&page);
    EXPECT_EQ(sheet.DoModal(), CAnaSelcPage::kNoPlanesResult);
}
