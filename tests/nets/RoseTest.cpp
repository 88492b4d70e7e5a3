// The rose diagram: the drawer's classes, dip bands, scales and petals (device and CAD),
// the diagram on a page with its legend and information box, its settings page, and the
// stored form.
#include "DiagramTestData.h"
#include "RoseTestData.h"
#include "NetTestHelpers.h"
#include "NetsResources.h"
#include "data/CRealRangeCond.h"
#include "document/CDrawContext.h"
#include "document/CRecordCadWriter.h"
#include "document/CTavixDocPage.h"
#include "nets/CRoseDiagram.h"
#include "platform/CArchive.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

std::vector<std::string> Entries(const CRecordCadWriter& cad, const char* prefix)
{
    std::vector<std::string> out;
    for (const std::string& s : cad.Log())
        if (s.rfind(prefix, 0) == 0)
            out.push_back(s);
    return out;
}

class RoseTest : public DiagramDataTest {
protected:
    CRoseDiagram* Place(const std::vector<Plane>& planes, int notation, POINT at = POINT{10000, 10000})
    {
        Register(MakeRoseTable(planes, notation));
        const int index = m_page.CreateItemAt(CTavixDocItem::kTypeRoseDiagram, 0, at, SIZE{0, 0});
        EXPECT_GE(index, 0);
        return dynamic_cast<CRoseDiagram*>(m_page.GetItem(index));
    }
    // The drawer counted anew with a grouping angle.
    static void Regroup(CRoseDiagram& d, int angle)
    {
        d.SetGroupingAngle(angle);
        d.Recount();
        d.Layout(FALSE);
    }
    // The diagram drawn into the recording writer alone (its log cleared first).
    static void DrawToCad(CRoseDiagram& d, CRecordCadWriter& cad)
    {
        CRecordDC dc;
        CDrawContext ctx(&dc);
        ctx.AttachCadWriter(&cad);
        cad.ClearLog();
        d.Draw(&dc, ctx);
    }

    CTavixDocPage m_page;
};

// Ten records, four of them dipping towards 30..39.
const std::vector<Plane> kTen = {{31, 10}, {33, 40}, {35, 70}, {38, 20}, {100, 45},
                                 {150, 60}, {200, 5}, {250, 80}, {300, 30}, {355, 50}};

TEST_F(RoseTest, ClassesOfTheGroupingAngle)
{
    CRoseDiagram* full = Place(kTen, kDipDirection);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->GetTypeCode(), 35);
    EXPECT_FALSE(full->IsHalfRose());
    EXPECT_EQ(full->GetDrawer().GetClassCount(), 36);
    Regroup(*full, 25);
    EXPECT_EQ(full->GetDrawer().GetClassCount(), 15);
    // 355 falls into the last class, 350..360.
    EXPECT_EQ(full->GetDrawer().GetCount(14), 1);
    EXPECT_EQ(full->GetLegend()->CellText(3, 6), CString("350-359"));
    Regroup(*full, 400);   // refused: stays 25
    EXPECT_EQ(full->GetGroupingAngle(), 25);

    CRoseDiagram* half = Place({{90, 30}, {-90, -30}, {0, 20}, {-10, 50}}, kStrikeDip);
    ASSERT_NE(half, nullptr);
    EXPECT_TRUE(half->IsHalfRose());
    Regroup(*half, 25);
    EXPECT_EQ(half->GetDrawer().GetClassCount(), 8);
    EXPECT_EQ(half->GetLegend()->CellText(0, 8), CString("175-179"));
    // Due east and due west are one class (75..99); -10 is the bearing 170 (class 6).
    EXPECT_EQ(half->GetDrawer().GetCount(3), 2);
    EXPECT_EQ(half->GetDrawer().GetCount(6), 1);
    // The negative dip counts as the half rose's dip band.
    EXPECT_EQ(half->GetDrawer().GetDipCount(3, 0), 1);
    EXPECT_EQ(half->GetDrawer().GetDipCount(6, 0), 0);
}

TEST_F(RoseTest, MinimumScaleAndPetalLengths)
{
    CRoseDiagram* d = Place(kTen, kDipDirection);
    ASSERT_NE(d, nullptr);
    const CRoseDrawer& drawer = d->GetDrawer();
    EXPECT_EQ(drawer.GetTotal(), 10);
    EXPECT_EQ(drawer.GetMaxCount(), 4);
    EXPECT_DOUBLE_EQ(d->GetMinScale(), 40.0);
    EXPECT_DOUBLE_EQ(d->GetDisplayScale(), 40.0);
    EXPECT_DOUBLE_EQ(drawer.ScaleLength(4, 6000), 6000.0);
    EXPECT_EQ(d->GetInfoBox()->GetText(), CString("データ数：10/10\n最大値：40.0％  ｸﾞﾙｰﾋﾟﾝｸﾞ角度：10°"));

    // Twice the scale: the petal reaches half the radius, ticks every 10 % up to 80.
    d->SetDisplayScale(80.0);
    CRecordDC dc;
    CDrawContext ctx(&dc);
    CRecordCadWriter cad;
    ctx.AttachCadWriter(&cad);
    d->Draw(&dc, ctx);
    EXPECT_DOUBLE_EQ(d->GetDrawer().ScaleLength(4, 6000), 3000.0);
    EXPECT_EQ(d->GetDrawer().GetLengthPer10(), 750);
    std::vector<std::string> ticks;
    for (int i = 1; i <= 8; ++i) {
        CString line;
        line.Format("Line %d,%d %d,%d", 10000 + 750 * i, 10000 - 125, 10000 + 750 * i, 10000 + 125);
        ticks.push_back(line.str());
    }
    for (const std::string& t : ticks)
        EXPECT_NE(std::find(cad.Log().begin(), cad.Log().end(), t), cad.Log().end()) << t;
    CString beyond;
    beyond.Format("Line %d,%d", 10000 + 750 * 9, 10000 - 125);
    for (const std::string& s : cad.Log())
        EXPECT_NE(s.rfind(beyond.str(), 0), 0u);

    // A display scale below the largest class is raised at the next recount.
    d->SetDisplayScale(20.0);
    d->Recount();
    EXPECT_DOUBLE_EQ(d->GetDisplayScale(), 40.0);
}

// One tick for every whole 10 % of the display scale, each L = round(radius x 100 / scale
// / 10) further out, whatever the radius: the last may lie a unit or two beyond the rim.
TEST_F(RoseTest, ScaleTicksCountWholeTensAtEveryRadius)
{
    CRoseDiagram* d = Place(kTen, kDipDirection);
    ASSERT_NE(d, nullptr);
    CRoseDrawer& drawer = d->GetDrawer();
    const POINT centre{20000, 20000};
    for (double scale : {40.0, 45.5, 80.0, 99.9, 100.0}) {
        for (int radius : {5000, 5001, 5002, 5003, 5004, 5005, 5006, 5007, 5008, 5009, 6000, 12345}) {
            drawer.SetDisplayScale(scale);
            CRecordDC dc;
            CDrawContext ctx(&dc);
            CRecordCadWriter cad;
            ctx.AttachCadWriter(&cad);
            CNetProjParams params;
            params.center = centre;
            params.radius = radius;
            drawer.DrawScaleTicks(nullptr, &ctx, params);
            const int n = int(scale / 10);
            const int step = int(std::lround(radius * 100.0 / scale / 10.0));
            std::vector<std::string> expected;
            for (int i = 1; i <= n; ++i) {
                CString line;
                line.Format("Line %d,%d %d,%d", centre.x + i * step, centre.y - 125, centre.x + i * step,
                            centre.y + 125);
                expected.push_back(line.str());
            }
            EXPECT_EQ(Entries(cad, "Line "), expected) << "scale " << scale << " radius " << radius;
            // The rim tick keeps its label.
            CString rim;
            rim.Format(" %d", 10 * n);
            EXPECT_EQ(CountOf(cad, "TextInRect "), n);
            const std::vector<std::string> labels = Entries(cad, "TextInRect ");
            ASSERT_FALSE(labels.empty());
            EXPECT_TRUE(labels.back().ends_with(rim.str())) << labels.back();
        }
    }
    // On a device each label is centred under its tick.
    drawer.SetDisplayScale(40.0);
    CRecordDC dc;
    CDrawContext ctx(&dc);
    CNetProjParams params;
    params.center = centre;
    params.radius = 5000;
    drawer.DrawScaleTicks(&dc, &ctx, params);
    std::vector<int> labelCentres;
    for (const CRecordDC::Record& r : dc.Records())
        if (r.kind == CRecordDC::Kind::TextOut)
            labelCentres.push_back((r.rect.left + r.rect.right) / 2);
    ASSERT_EQ(labelCentres.size(), 4u);
    for (int i = 1; i <= 4; ++i) {
        const POINT tick = ctx.PageToDevice(POINT{centre.x + i * 1250, centre.y});
        EXPECT_NEAR(labelCentres[size_t(i - 1)], tick.x, 1) << i;
    }
}

TEST_F(RoseTest, ThirdsRoundToOneDecimal)
{
    CRoseDiagram* one = Place({{10, 10}, {100, 10}, {200, 10}}, kDipDirection);
    ASSERT_NE(one, nullptr);
    EXPECT_DOUBLE_EQ(one->GetMinScale(), 33.3);
    // 33.33 % rounds down to 33.3: the largest petal is held on the circle.
    EXPECT_DOUBLE_EQ(one->GetDrawer().ScaleLength(1, 6000), 6000.0);
    CRoseDiagram* two = Place({{10, 10}, {15, 10}, {200, 10}}, kDipDirection);
    ASSERT_NE(two, nullptr);
    EXPECT_DOUBLE_EQ(two->GetMinScale(), 66.7);
    EXPECT_LT(two->GetDrawer().ScaleLength(2, 6000), 6000.0);
}

TEST_F(RoseTest, NoShownRecordsDrawNoPetals)
{
    CRoseDiagram* d = Place(kTen, kDipDirection);
    ASSERT_NE(d, nullptr);
    // Nothing passes the depth filter.
    auto* depth = dynamic_cast<CRealRangeCond*>(d->GetDataSource().GetFilter()->GetCondition(0));
    ASSERT_NE(depth, nullptr);
    depth->SetRange(500.0, 600.0, TRUE);
    d->Recount();
    EXPECT_EQ(d->GetDrawer().GetTotal(), 0);
    EXPECT_EQ(d->GetMinScale(), 0.0);
    EXPECT_EQ(d->GetDrawer().GetDisplayScale(), 0.0);

    CRecordDC dc;
    CDrawContext ctx(&dc);
    CRecordCadWriter cad;
    ctx.AttachCadWriter(&cad);
    d->Draw(&dc, ctx);
    EXPECT_EQ(CountOf(cad, "Arc "), 0);
    EXPECT_EQ(CountOf(cad, "FillSectorSolid "), 0);
    for (const std::string& s : cad.Log())
        EXPECT_EQ(s.find(" 2 8 "), std::string::npos) << s;   // no tick label
}

// The petals as sectors in the CAD file: start and end angles counter-clockwise from east,
// joins between neighbouring petals, and a closed outline.
TEST_F(RoseTest, PetalsAndJoinsInTheCadFile)
{
    CRoseDiagram* d = Place({{10, 10}, {15, 10}, {200, 10}, {205, 10}}, kDipDirection);
    ASSERT_NE(d, nullptr);
    Regroup(*d, 90);
    CRecordDC dc;
    CDrawContext ctx(&dc);
    CRecordCadWriter cad;
    ctx.AttachCadWriter(&cad);
    d->Draw(&dc, ctx);
    EXPECT_EQ(ctx.GetCadFailureCount(), 0);
    // Classes 0..90 and 180..270 hold two each: 50 %, the whole radius.
    const std::vector<std::string> arcs = Entries(cad, "Arc 10000,10000 ");
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0], "Arc 10000,10000 6000 0.00 90.00");
    EXPECT_EQ(arcs[1], "Arc 10000,10000 6000 180.00 270.00");
    // Joins: centre out to the first petal, its end back in, out to the third class's
    // petal and back in; nothing of zero length.
    const std::vector<std::string> joins = {"Line 10000,10000 10000,4000", "Line 16000,10000 10000,10000",
                                            "Line 10000,10000 10000,16000", "Line 4000,10000 10000,10000"};
    for (const std::string& join : joins)
        EXPECT_NE(std::find(cad.Log().begin(), cad.Log().end(), join), cad.Log().end()) << join;
    EXPECT_EQ(CountOf(cad, "Line 10000,10000 10000,10000"), 0);

    // Filled: sectors in the petal colour, no joins.
    d->SetFilled(TRUE);
    d->Recount();
    cad.ClearLog();
    d->Draw(&dc, ctx);
    const std::vector<std::string> sectors = Entries(cad, "FillSectorSolid ");
    ASSERT_EQ(sectors.size(), 2u);
    EXPECT_EQ(sectors[0], "FillSectorSolid 10000,10000 6000 0.00 90.00 #007F00");
    EXPECT_EQ(CountOf(cad, "Line 10000,10000 10000,4000"), 0);
}

// Unfilled, the outline is closed: the last petal's end is joined back to the centre, as
// the first petal leaves it (on both sides of a half rose).
TEST_F(RoseTest, TheLastPetalIsJoinedBackToTheCentre)
{
    struct Case {
        std::vector<Plane> planes;
        int notation;
        std::vector<std::string> closing;
    };
    const Case cases[] = {
        // Dip directions 10 and 280: the last class (270..360) ends due north.
        {{{10, 10}, {280, 10}}, kDipDirection, {"Line 10000,4000 10000,10000"}},
        // Strike -10 (bearing 170): the last half-rose class ends due south, its mirror due north.
        {{{-10, 30}}, kStrikeDip, {"Line 10000,16000 10000,10000", "Line 10000,4000 10000,10000"}},
    };
    for (const Case& c : cases) {
        CRoseDiagram* d = Place(c.planes, c.notation);
        ASSERT_NE(d, nullptr);
        Regroup(*d, 90);
        CRecordCadWriter cad;
        DrawToCad(*d, cad);
        for (const std::string& join : c.closing)
            EXPECT_EQ(CountOf(cad, join.c_str()), 1) << join;

        d->SetFilled(TRUE);
        d->Recount();
        DrawToCad(*d, cad);
        for (const std::string& join : c.closing)
            EXPECT_EQ(CountOf(cad, join.c_str()), 0) << join;
    }
}

// The dip colour labelled "00～30" paints the gentle dips: a class holding only a dip of
// 10 degrees shows in dip colour 1, one of 70 degrees in dip colour 3.
TEST_F(RoseTest, DipColoursPaintTheirOwnDipRanges)
{
    CRoseDiagram* d = Place({{10, 10}, {100, 70}, {190, 40}, {191, 41}}, kDipDirection);
    ASSERT_NE(d, nullptr);
    Regroup(*d, 90);
    EXPECT_EQ(d->GetDrawer().GetDipCount(0, 0), 1);
    EXPECT_EQ(d->GetDrawer().GetDipCount(1, 2), 1);
    EXPECT_EQ(d->GetDrawer().GetDipCount(2, 1), 2);
    CFillAttr fill;
    const COLORREF colors[3] = {0x0000AA, 0x00AA00, 0xAA0000};
    for (int i = 0; i < 3; ++i) {
        d->GetDrawer().GetDipFill(i, fill);
        fill.SetColor(colors[i]);
        d->GetDrawer().SetDipFill(i, fill);
    }
    d->SetDipClasses(TRUE);
    d->Recount();
    CRecordDC dc;
    CDrawContext ctx(&dc);
    CRecordCadWriter cad;
    ctx.AttachCadWriter(&cad);
    d->Draw(&dc, ctx);
    const std::vector<std::string> sectors = Entries(cad, "FillSectorSolid ");
    // Class 0 (dip 10): band 0 only. Class 1 (dip 70): the whole stack in each colour,
    // innermost band 2 last. Class 2 (dips 40, 41): bands 0 and 1 of the same length.
    ASSERT_EQ(sectors.size(), 1u + 3u + 2u);
    EXPECT_EQ(sectors[0], "FillSectorSolid 10000,10000 3000 0.00 90.00 #0000AA");
    EXPECT_EQ(sectors[1], "FillSectorSolid 10000,10000 3000 270.00 0.00 #0000AA");
    EXPECT_EQ(sectors[3], "FillSectorSolid 10000,10000 3000 270.00 0.00 #AA0000");
    EXPECT_EQ(sectors[5], "FillSectorSolid 10000,10000 6000 180.00 270.00 #00AA00");
}

TEST_F(RoseTest, LegendGroupsFollowTheNotation)
{
    CRoseDiagram* full = Place(kTen, kDipDirection);
    ASSERT_NE(full, nullptr);
    CRoseLegend* legend = full->GetLegend();
    EXPECT_TRUE(legend->IsVisible());
    EXPECT_EQ(legend->GetColumnCount(), 12);
    EXPECT_EQ(legend->GetRowCount(), 10);
    // 36 classes of 10 degrees fill the four groups of nine.
    EXPECT_EQ(legend->CellText(9, 9), CString("350-359"));
    EXPECT_EQ(legend->CellText(0, 0), CString("角度区分"));
    EXPECT_EQ(legend->CellText(0, 4), CString(" 30- 39"));
    EXPECT_EQ(legend->CellText(1, 4), CString("4"));    // 30..39
    EXPECT_EQ(legend->CellText(2, 4), CString("40"));
    const RECT r = full->GetRect();
    EXPECT_EQ(legend->GetPosition(), (POINT{(r.left + r.right) / 2 - legend->GetSize().cx / 2, r.bottom + 4000}));
    EXPECT_EQ(full->GetInfoBox()->GetPosition(), (POINT{(r.left + r.right) / 2, r.bottom + 1000}));

    CRoseDiagram* half = Place({{10, 20}}, kStrikeDip);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->GetLegend()->GetColumnCount(), 6);
    EXPECT_EQ(half->GetLegend()->CellText(3, 9), CString("170-179"));
    EXPECT_EQ(half->GetLegend()->CellText(4, 9), CString("0"));
}

TEST_F(RoseTest, RosePageChecksAngleAndScale)
{
    CRoseDiagram* full = Place(kTen, kDipDirection);
    ASSERT_NE(full, nullptr);
    CScriptedUi ui;
    ui.OnDialog<CRoseSheet>([](CRoseSheet& sheet) {
        CRosePage& page = sheet.m_rosePage;
        ASSERT_TRUE(sheet.SetActivePage(&page));
        EXPECT_TRUE(page.Controls().IsVisible(IDC_ROSE_DIP_COLOR3));
        EXPECT_EQ(page.GetDlgItemText(IDC_ROSE_DIP_LABEL1), CString("00～30 傾斜ｶﾗｰ"));
        for (const char* bad : {"400", "5"}) {
            page.SetDlgItemText(IDC_ROSE_ANGLE, bad);
            sheet.PressButton(IDOK);
            EXPECT_FALSE(sheet.IsEnded());
            EXPECT_EQ(page.GetFocusControl(), IDC_ROSE_ANGLE);
        }
        page.SetDlgItemText(IDC_ROSE_ANGLE, "200");
        page.SetDlgItemText(IDC_ROSE_SCALE, "39.9");
        sheet.PressButton(IDOK);
        EXPECT_FALSE(sheet.IsEnded());
        page.SetDlgItemText(IDC_ROSE_ANGLE, "10");
        page.SetDlgItemText(IDC_ROSE_SCALE, "39.9");
        sheet.PressButton(IDOK);
        EXPECT_FALSE(sheet.IsEnded());
        EXPECT_EQ(page.GetFocusControl(), IDC_ROSE_SCALE);
        page.SetDlgItemText(IDC_ROSE_SCALE, "40");
        page.CheckDlgButton(IDC_ROSE_FILLED, BST_CHECKED);
        page.Controls().SetCurSel(IDC_ROSE_FILL_COLOR, 2);
        sheet.PressButton(IDOK);
    });
    EXPECT_TRUE(full->OnProperties(nullptr));
    EXPECT_TRUE(ui.HasMessage("ｸﾞﾙｰﾋﾟﾝｸﾞ角度は10度以上360度以下です"));
    // 200 degrees makes two classes, the largest holding 6 of 10.
    EXPECT_TRUE(ui.HasMessage("ｸﾞﾙｰﾋﾟﾝｸﾞ角度200度での表示ｽｹｰﾙは60.0度以上です"));
    EXPECT_TRUE(ui.HasMessage("ｸﾞﾙｰﾋﾟﾝｸﾞ角度10度での表示ｽｹｰﾙは40.0度以上です"));
    EXPECT_TRUE(full->IsFilled());
    EXPECT_EQ(full->GetGroupingAngle(), 10);
    EXPECT_DOUBLE_EQ(full->GetDisplayScale(), 40.0);
    CFillAttr fill;
    full->GetDrawer().GetFill(fill);
    EXPECT_EQ(fill.GetColor(), CColorCombo::TableColor(2));

    // A half rose: 200 is too wide; one dip colour only.
    CRoseDiagram* half = Place({{10, 20}, {-30, -40}}, kStrikeDip);
    ASSERT_NE(half, nullptr);
    ui.Reset();
    ui.OnDialog<CRoseSheet>([](CRoseSheet& sheet) {
        CRosePage& page = sheet.m_rosePage;
        ASSERT_TRUE(sheet.SetActivePage(&page));
        EXPECT_EQ(page.GetDlgItemText(IDC_ROSE_DIP_LABEL1), CString("傾斜ｶﾗｰ"));
        EXPECT_FALSE(page.Controls().IsVisible(IDC_ROSE_DIP_COLOR2));
        EXPECT_FALSE(page.Controls().IsVisible(IDC_ROSE_DIP_LABEL3));
        page.SetDlgItemText(IDC_ROSE_ANGLE, "200");
        sheet.PressButton(IDOK);
        EXPECT_FALSE(sheet.IsEnded());
        sheet.PressButton(IDCANCEL);
    });
    EXPECT_FALSE(half->OnProperties(nullptr));
    EXPECT_TRUE(ui.HasMessage("ｸﾞﾙｰﾋﾟﾝｸﾞ角度は10度以上180度以下です"));
    EXPECT_EQ(half->GetGroupingAngle(), 10);
    // The graph page of a rose greys the radial sub-axis type.
    EXPECT_FALSE(half->GetSheet().m_graphPage.m_radialAllowed);
}

TEST_F(RoseTest, WithoutRecordsAnyScaleThatIsNotNegativePasses)
{
    CRosePage page;
    page.m_halfRose = FALSE;
    CScriptedUi ui;
    page.BeginModal();
    page.OnInitDialog();
    page.SetDlgItemText(IDC_ROSE_ANGLE, "30");
    page.SetDlgItemText(IDC_ROSE_SCALE, "0");
    EXPECT_TRUE(page.OnKillActive());
    page.SetDlgItemText(IDC_ROSE_SCALE, "-1");
    EXPECT_FALSE(page.OnKillActive());
}

TEST_F(RoseTest, SerializationRoundTripAndDamage)
{
    CRoseDiagram* d = Place(kTen, kDipDirection);
    ASSERT_NE(d, nullptr);
    Regroup(*d, 30);
    d->SetDisplayScale(75.5);
    d->SetDipClasses(TRUE);
    CPenAttr pen;
    pen.Set(PS_DOT, 1, 0x112233);
    d->GetDrawer().SetScalePen(pen);
    const std::vector<BYTE> bytes = Store(*d);

    CRoseDiagram copy;
    ASSERT_TRUE(LoadItem(copy, bytes));
    EXPECT_EQ(copy.GetGroupingAngle(), 30);
    EXPECT_DOUBLE_EQ(copy.GetDisplayScale(), 75.5);
    EXPECT_TRUE(copy.GetDipClasses());
    EXPECT_FALSE(copy.IsHalfRose());
    EXPECT_EQ(copy.GetDrawer().GetClassCount(), 12);
    CPenAttr out;
    copy.GetDrawer().GetScalePen(out);
    EXPECT_EQ(out.GetStyle(), PS_DOT);
    EXPECT_EQ(copy.GetLegend()->GetParentItem(), &copy);
    EXPECT_EQ(copy.GetInfoBox()->GetText(), d->GetInfoBox()->GetText());
    EXPECT_EQ(Store(copy), bytes);

    CArchive head;
    d->CRoundGraph::Serialize(head);
    const size_t own = head.GetBuffer().size();
    // int 100, then the grouping angle and the display scale.
    for (int bad : {5, 361, -10}) {
        std::vector<BYTE> damaged = bytes;
        const std::vector<BYTE> v = Int32(bad);
        std::copy(v.begin(), v.end(), damaged.begin() + long(own + 4));
        CRoseDiagram target;
        EXPECT_FALSE(LoadItem(target, damaged)) << bad;
    }
    for (double bad : {std::nan(""), -1.0, 1e300}) {
        std::vector<BYTE> damaged = bytes;
        const std::vector<BYTE> v = Double(bad);
        std::copy(v.begin(), v.end(), damaged.begin() + long(own + 8));
        CRoseDiagram target;
        EXPECT_FALSE(LoadItem(target, damaged)) << bad;
    }
    // The drawer's outline colour that is no colour (after int 100 and the tick length).
    {
        std::vector<BYTE> damaged = bytes;
        const std::vector<BYTE> v = Int32(0x7F000000);
        std::copy(v.begin(), v.end(), damaged.begin() + long(own + 24 + 8 + 12));
        CRoseDiagram target;
        EXPECT_FALSE(LoadItem(target, damaged));
        damaged = bytes;
        const std::vector<BYTE> palette = Int32(int32_t(PALETTEINDEX(3)));
        std::copy(palette.begin(), palette.end(), damaged.begin() + long(own + 24 + 8 + 12));
        EXPECT_TRUE(LoadItem(target, damaged));
    }
    for (size_t n = own; n < bytes.size(); n += 3) {
        CRoseDiagram cut;
        EXPECT_FALSE(LoadItem(cut, std::vector<BYTE>(bytes.begin(), bytes.begin() + long(n)))) << n;
    }
    std::mt19937 rng(8);
    for (int round = 0; round < 100; ++round) {
        std::vector<BYTE> damaged = bytes;
        for (int k = 0; k < 4; ++k)
            damaged[own + rng() % (damaged.size() - own)] = BYTE(rng());
        CRoseDiagram any;
        if (LoadItem(any, damaged)) {
            CRecordDC dc;
            CDrawContext ctx(&dc);
            any.Draw(&dc, ctx);
        }
    }
}

} // namespace
