/*
 * Tests a pole diagram placed on a document page from a registered data table. Each drawing is
 * recorded by CRecordDC, and MarkersOf reduces it to the small shapes inside the net circle. These
 * are compared with markers worked out separately: PolePage turns each record's dip direction and
 * dip into an orientation, projects its pole with the diagram's own parameters, and the result is
 * mapped to device coordinates. Further tests cover CAD symbols, the kept poles after changes,
 * category counts with the info box and legend, the property sheet, the filter question on
 * refresh, serialization and damaged archives.
 */
#include "DiagramTestData.h"
#include "data/CCategoryCond.h"
#include "data/CRealRangeCond.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "document/CRecordCadWriter.h"
#include "document/CTavixDocPage.h"
#include "nets/CPaiDiagram.h"
#include "platform/CArchive.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// A marker as found in a drawing: shape kind, centre in device coordinates and pen colour,
// compared field by field.
struct Marker {
    CRecordDC::Kind kind;
    POINT center;
    COLORREF pen;
    bool operator==(const Marker& o) const
    {
        return kind == o.kind && center.x == o.center.x && center.y == o.center.y && pen == o.pen;
    }
};

// Lets gtest print markers when two vectors differ, with the pen in hex.
std::ostream& operator<<(std::ostream& os, const Marker& m)
{
    return os << "{kind " << int(m.kind) << " at " << m.center.x << "," << m.center.y << " pen " << std::hex
              << m.pen << std::dec << "}";
}

// The small closed shapes of a drawing: the markers (the net itself draws nothing that
// small with the default settings); the legend's markers lie outside the net.
std::vector<Marker> MarkersOf(const CRecordDC& dc, const RECT& net)
{
    std::vector<Marker> out;
    for (const CRecordDC::Record& r : dc.Records()) {
        RECT box;
        // Ellipse and rectangle rects end one past the shape, so right and bottom are pulled in by
        // one to match the inclusive box built from polygon points. For example, {100, 100, 107,
        // 107} becomes {100, 100, 106, 106}, centre (103, 103).
        if (r.kind == CRecordDC::Kind::Ellipse || r.kind == CRecordDC::Kind::Rectangle) {
            box = r.rect;
            box.right -= 1;
            box.bottom -= 1;
        } else if (r.kind == CRecordDC::Kind::Polygon && !r.points.empty()) {
            box = RECT{r.points[0].x, r.points[0].y, r.points[0].x, r.points[0].y};
            for (const POINT& p : r.points) {
                box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
                box.top = std::min(box.top, p.y), box.bottom = std::max(box.bottom, p.y);
            }
        } else {
            continue;
        }
        // A box wider or taller than 12 device units is treated as part of the net, not as a
        // marker.
        if (box.right - box.left > 12 || box.bottom - box.top > 12)
            continue;
        // Boxes reaching outside the net rect are dropped, which removes the legend's markers.
        if (box.left < net.left || box.right > net.right || box.top < net.top || box.bottom > net.bottom)
            continue;
        // The centre uses integer division; a span of 100 to 106 gives 103.
        out.push_back(Marker{r.kind, POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2}, r.pen.lopnColor});
    }
    return out;
}

// Shape and pen of the default markers of categories 1..3.
CRecordDC::Kind KindOf(int code)
{
    // Only called for codes 1 to 3; any other code would fall to rectangle.
    switch (code) {
    case 1: return CRecordDC::Kind::Ellipse;
    case 2: return CRecordDC::Kind::Polygon;
    default: return CRecordDC::Kind::Rectangle;
    }
}
COLORREF PenOf(int code)
{
    // Indexed by code - 1, so code must be 1 to 3; callers skip other codes first.
    static const COLORREF pens[] = {0x7F0000, 0x007F00, 0xFF7F00};
    return pens[code - 1];
}

// Copies the diagram's projection parameters, so the current hemisphere and projection apply, then
// sets azimuth to the strike and angle to the dip. The pole's offset is added to the centre with y
// subtracted: centre (10000, 10000) and offset (300, 200) give (10300, 9800).
POINT PolePage(const CPaiDiagram& d, const DiagramRec& rec)
{
    COrientation o;
    o.SetDipDirDip(rec.dipDir, rec.dip);
    CNetProjParams p = d.GetProjParams();
    p.azimuth = o.strike;
    p.angle = o.dip;
    const POINT pole = CNetProjection().PoleToNet(&p);
    return POINT{d.GetCenter().x + pole.x, d.GetCenter().y - pole.y};
}

// The markers the records should give, in record order; shown(i) says which records
// the filter lets through.
template <class Shown>
std::vector<Marker> ExpectedMarkers(const CPaiDiagram& d, const CDrawContext& ctx, Shown shown,
                                    const std::vector<DiagramRec>& records = kDiagramRecords)
{
    std::vector<Marker> out;
    for (size_t i = 0; i < records.size(); ++i) {
        const DiagramRec& rec = records[i];
        // Records coded outside 1 to 3 get no marker, and neither do records the filter rejects.
        if (rec.sort < 1 || rec.sort > 3 || !shown(int(i)))
            continue;
        // The page position goes through the same context the diagram drew with.
        out.push_back(Marker{KindOf(rec.sort), ctx.PageToDevice(PolePage(d, rec)), PenOf(rec.sort)});
    }
    return out;
}

class PoleDiagramTest : public DiagramDataTest {
protected:
    // Places a pole diagram from the page as the pole-diagram tool does.
    CPaiDiagram* Place(POINT at = POINT{10000, 10000}, SIZE drag = SIZE{0, 0})
    {
        // A negative index would mean no item was created.
        const int index = m_page.CreateItemAt(CTavixDocItem::kTypePaiDiagram, 0, at, drag);
        EXPECT_GE(index, 0);
        // The cast yields nullptr for any other item type; every test asserts against that.
        return dynamic_cast<CPaiDiagram*>(m_page.GetItem(index));
    }

    // The markers the diagram draws now, on a fresh recording through m_ctx.
    std::vector<Marker> Drawn(CPaiDiagram& d)
    {
        // Clearing first keeps the records of earlier draws out of the comparison.
        m_dc.ClearRecords();
        d.Draw(&m_dc, m_ctx);
        // Only the device rect of the net circle is searched, which leaves the legend out.
        return MarkersOf(m_dc, m_ctx.PageToDeviceRect(d.GetCircleRect()));
    }
    // The markers of every record, as drawn through m_ctx.
    std::vector<Marker> AllExpected(const CPaiDiagram& d, const std::vector<DiagramRec>& records = kDiagramRecords)
    {
        return ExpectedMarkers(d, m_ctx, [](int) { return true; }, records);
    }

    CTavixDocPage m_page;
    CRecordDC m_dc;
    // m_dc is declared before m_ctx, so it already exists when the context is bound to it.
    CDrawContext m_ctx{&m_dc};
};

TEST_F(PoleDiagramTest, PlacedDiagramDrawsOneMarkerPerShownRecordAndFollowsTheFilter)
{
    Register(MakeDiagramTable(kDiagramRecords));
    CPaiDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    // The type code, then the centre from Place's default position.
    EXPECT_EQ(d->GetTypeCode(), 32);
    EXPECT_EQ(d->GetCenter().x, 10000);
    EXPECT_EQ(d->GetDataSource().GetRecordCount(), int(kDiagramRecords.size()));

    CRecordDC dc;
    CDrawContext ctx(&dc);
    d->Draw(&dc, ctx);
    const auto all = ExpectedMarkers(*d, ctx, [](int) { return true; });
    // Five of the seven records have codes 1 to 3.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(MarkersOf(dc, ctx.PageToDeviceRect(d->GetCircleRect())), all);

    // Only categories B and C pass, and only records above 6.5 m.
    CDataFilter& filter = *d->GetDataSource().GetFilter();
    auto* sort = dynamic_cast<CCategoryCond*>(filter.GetCondition(2));
    ASSERT_NE(sort, nullptr);
    // Clearing flag 1 and enabling the condition drops the two code-1 records, leaving three
    // markers.
    sort->SetFlag(1, 0);
    sort->SetEnabled(TRUE);
    dc.ClearRecords();
    d->Draw(&dc, ctx);
    const auto noA = ExpectedMarkers(*d, ctx, [](int i) { return kDiagramRecords[size_t(i)].sort != 1; });
    ASSERT_EQ(noA.size(), 3u);
    EXPECT_EQ(MarkersOf(dc, ctx.PageToDeviceRect(d->GetCircleRect())), noA);

    auto* depth = dynamic_cast<CRealRangeCond*>(filter.GetCondition(0));
    ASSERT_NE(depth, nullptr);
    // The range on condition 0 applies together with the category condition; only record 6 passes
    // both.
    depth->SetRange(6.5, 100.0, TRUE);
    dc.ClearRecords();
    d->Draw(&dc, ctx);
    const auto deep = ExpectedMarkers(*d, ctx, [](int i) { return i == 6; });
    ASSERT_EQ(deep.size(), 1u);
    EXPECT_EQ(MarkersOf(dc, ctx.PageToDeviceRect(d->GetCircleRect())), deep);
}

TEST_F(PoleDiagramTest, CadExportWritesOneSymbolPerShownRecord)
{
    Register(MakeDiagramTable(kDiagramRecords));
    CPaiDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    CRecordDC dc;
    CDrawContext ctx(&dc);
    CRecordCadWriter writer;
    ctx.AttachCadWriter(&writer);
    d->Draw(&dc, ctx);

    // Only symbols of size 150 are poles; the legend's are larger.
    std::vector<std::string> symbols;
    for (const std::string& line : writer.Log())
        if (line.rfind("Symbol", 0) == 0 && line.find(" 150 ") != std::string::npos)
            symbols.push_back(line);   // the legend's markers are larger
    std::vector<std::string> expected;
    // Each of the three categories is expected with brush 1.
    const int brushes[] = {1, 1, 1};
    for (const DiagramRec& rec : kDiagramRecords) {
        if (rec.sort < 1 || rec.sort > 3)
            continue;
        const POINT p = PolePage(*d, rec);
        CString s;
        // The expected line holds the page position, size 150, shape index sort - 1, the pen as
        // six hex digits, the brush, and a fixed 0.00.
        s.Format("Symbol %d,%d 150 %d #%06X %d 0.00", int(p.x), int(p.y), rec.sort - 1, unsigned(PenOf(rec.sort)),
                 brushes[rec.sort - 1]);
        expected.push_back(s.str());
    }
    EXPECT_EQ(symbols, expected);
    // Every group opened during the export was closed again.
    EXPECT_EQ(writer.GroupDepth(), 0);
    EXPECT_FALSE(ctx.HasCadErrors());
}

// After SetHemisphere(-1) each pole lies opposite its lower-hemisphere place through the centre,
// within one unit of rounding; an offset of (300, -200) becomes (-300, 200). The info text then
// names the upper hemisphere.
TEST_F(PoleDiagramTest, UpperHemisphereMirrorsThePoles)
{
    Register(MakeDiagramTable(kDiagramRecords));
    CPaiDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    std::vector<POINT> lower;
    // Taken while the diagram still projects onto the lower hemisphere.
    for (const DiagramRec& rec : kDiagramRecords)
        lower.push_back(PolePage(*d, rec));
    d->SetHemisphere(-1);
    CRecordDC dc;
    CDrawContext ctx(&dc);
    d->Draw(&dc, ctx);
    EXPECT_EQ(MarkersOf(dc, ctx.PageToDeviceRect(d->GetCircleRect())), ExpectedMarkers(*d, ctx, [](int) { return true; }));
    const POINT c = d->GetCenter();
    for (size_t i = 0; i < kDiagramRecords.size(); ++i) {
        const POINT upper = PolePage(*d, kDiagramRecords[i]);
        EXPECT_NEAR(upper.x - c.x, -(lower[i].x - c.x), 1) << i;
        EXPECT_NEAR(upper.y - c.y, -(lower[i].y - c.y), 1) << i;
    }
    EXPECT_NE(d->FormatInfoText().Find("  上半球(U.H)"), -1);
}

// The diagram keeps the poles it worked out between draws; a new hemisphere, projection
// or place of the net gives new ones.
TEST_F(PoleDiagramTest, KeptPolesFollowTheProjectionAndTheNet)
{
    Register(MakeDiagramTable(kDiagramRecords));
    CPaiDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    const auto first = Drawn(*d);
    EXPECT_EQ(first, AllExpected(*d));
    // A second draw without changes gives the same markers.
    EXPECT_EQ(Drawn(*d), first);
    d->SetHemisphere(-1);
    EXPECT_EQ(Drawn(*d), AllExpected(*d));
    // Differing from the first drawing shows that the kept poles were replaced, not reused.
    EXPECT_NE(Drawn(*d), first);
    // Switches whichever projection is current to the other one.
    d->SetProjectionFlag(!d->GetProjParams().projection);
    EXPECT_EQ(Drawn(*d), AllExpected(*d));
    // A new centre and radius 5000 must also give newly placed poles.
    d->SetCircle(POINT{12000, 9000}, 5000);
    EXPECT_EQ(Drawn(*d), AllExpected(*d));
}

// A record edited in place (same table, same record count, same filter): once the diagram
// is told of the change it draws the pole at its new place and in its new category's marker.
TEST_F(PoleDiagramTest, KeptPolesFollowARecordEditedInPlace)
{
    Register(MakeDiagramTable(kDiagramRecords));
    CPaiDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(Drawn(*d), AllExpected(*d));

    CDataTable* table = d->GetDataSource().GetTable();
    ASSERT_NE(table, nullptr);
    auto* orient = dynamic_cast<COrientColumn*>(d->GetDataSource().GetOrientColumn());
    auto* sort = dynamic_cast<CCategoryColumn*>(d->GetDataSource().GetSortColumn());
    ASSERT_TRUE(orient && sort);
    std::vector<DiagramRec> edited = kDiagramRecords;
    edited[0].dipDir = 160;
    edited[0].dip = 70;
    COrientation moved;
    moved.SetDipDirDip(edited[0].dipDir, edited[0].dip);
    // Record 0 now has dip direction 160 and dip 70 in the orientation column.
    orient->SetValue(0, moved);
    edited[2].sort = 2;
    // Record 2's code becomes 2 in the sort column.
    sort->SetRecordCode(2, edited[2].sort);

    CScriptedUi ui;
    ui.QueueAnswer(IDNO);   // keep the filter
    // RefreshData tells the diagram of the edit; the queued IDNO answers its filter question.
    ASSERT_TRUE(d->RefreshData());
    ASSERT_EQ(d->GetDataSource().GetTable(), table);
    ASSERT_EQ(d->GetDataSource().GetRecordCount(), int(kDiagramRecords.size()));
    const auto expected = AllExpected(*d, edited);
    // Guards against an edit that would leave the expected markers unchanged.
    ASSERT_NE(expected, AllExpected(*d));
    EXPECT_EQ(Drawn(*d), expected);
    // Record 2 moved from code 3 to code 2, so index 1 counts 2 + 1 = 3 and index 2 drops from 1
    // to 0.
    EXPECT_EQ(d->GetCategoryCount(1), 3u);
    EXPECT_EQ(d->GetCategoryCount(2), 0u);
}

TEST_F(PoleDiagramTest, CountsInformationAndLegend)
{
    Register(MakeDiagramTable(kDiagramRecords));
    CPaiDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    // Counts are indexed from code 1: two A, two B, one C.
    EXPECT_EQ(d->GetCategoryCount(0), 2u);
    EXPECT_EQ(d->GetCategoryCount(1), 2u);
    EXPECT_EQ(d->GetCategoryCount(2), 1u);
    for (int i = 3; i < CPaiDiagram::kCategories; ++i)
        EXPECT_EQ(d->GetCategoryCount(i), 0u) << i;
    // Only five records have codes 1 to 3, yet the info text counts all seven.
    EXPECT_EQ(d->FormatInfoText(), CString("データ数：7/7\n投影法：  シュミット  下半球(L.H)"));

    // Placed under the net, shown, and filled from the data.
    CDocItemText* info = d->GetInfoBox();
    CPaiLegend* legend = d->GetLegend();
    ASSERT_TRUE(info && legend);
    EXPECT_TRUE(info->IsVisible());
    EXPECT_TRUE(legend->IsVisible());
    EXPECT_EQ(info->GetText(), d->FormatInfoText());
    const RECT net = d->GetCircleRect();
    // The info box sits 1000 below the net's bottom and the legend 3000 below.
    EXPECT_EQ(info->GetPosition().y, net.bottom + 1000);
    EXPECT_EQ(legend->GetPosition().y, net.bottom + 3000);
    ASSERT_EQ(legend->GetRows(), 3);
    // One row for each code in use, named after its category.
    EXPECT_EQ(legend->GetName(0), CString("：A"));
    EXPECT_EQ(legend->GetName(2), CString("：C"));
    EXPECT_EQ(legend->GetCount(0), 2u);
    EXPECT_EQ(legend->GetCount(2), 1u);
    EXPECT_GT(legend->GetSize().cx, 0);

    // A filtered record still belongs to the total; moving the net moves its boxes.
    auto* sort = dynamic_cast<CCategoryCond*>(d->GetDataSource().GetFilter()->GetCondition(2));
    ASSERT_NE(sort, nullptr);
    sort->SetFlag(1, 0);
    sort->SetEnabled(TRUE);
    // These two calls recount the categories and refresh both boxes after the filter change.
    d->CountCategories();
    d->UpdateInfoAndLegend(FALSE);
    EXPECT_EQ(d->GetCategoryCount(0), 0u);
    // Five of seven pass the filter; the total stays at 7.
    EXPECT_EQ(info->GetText(), CString("データ数：5/7\n投影法：  シュミット  下半球(L.H)"));
    EXPECT_EQ(legend->GetCount(0), 0u);
    const POINT before = info->GetPosition();
    // SetPosition takes the new centre; moving it 500 to the right moves the info box by 500.
    d->SetPosition(POINT{d->GetCenter().x + 500, d->GetCenter().y});
    EXPECT_EQ(info->GetPosition().x, before.x + 500);

    // The legend draws the marker, name and count of each row.
    CRecordCadWriter writer;
    CRecordDC dc;
    CDrawContext ctx(&dc);
    ctx.AttachCadWriter(&writer);
    legend->Draw(&dc, ctx);
    // Text lines are sorted into names and counts by their alignment fields; symbols are counted
    // by their prefix.
    int names = 0, counts = 0, symbols = 0;
    for (const std::string& line : writer.Log()) {
        const bool text = line.rfind("TextInRect", 0) == 0;
        names += text && line.find(" 4 10 #000000 ") != std::string::npos;    // left-aligned names
        counts += text && line.find(" 6 10 #000000 ") != std::string::npos;   // right-aligned counts
        symbols += line.rfind("Symbol", 0) == 0;
    }
    // One marker, one name and one count for each of the three rows.
    EXPECT_EQ(symbols, 3);
    EXPECT_EQ(names, 3);
    EXPECT_EQ(counts, 3);
}

// Codes 1 to 12 are the diagram's twelve categories, counted by code; 13 is none of them.
TEST_F(PoleDiagramTest, TwelfthCategoryIsCountedAndTheThirteenthIsNot)
{
    // Codes 12, 12, 13 and 11: index 11 counts 2, index 10 counts 1, and code 13 is counted
    // nowhere.
    Register(MakeDiagramTable({{1.0, 120, 40, 12}, {2.0, 130, 45, 12}, {3.0, 140, 50, 13}, {4.0, 150, 55, 11}}));
    CPaiDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    for (int i = 0; i < CPaiDiagram::kCategories; ++i)
        EXPECT_EQ(d->GetCategoryCount(i), i == 11 ? 2u : i == 10 ? 1u : 0u) << i;
}

TEST_F(PoleDiagramTest, WithoutSortColumnTheNetIsEmpty)
{
    // The false argument builds the table without a sort column.
    Register(MakeDiagramTable(kDiagramRecords, false));
    CPaiDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    CRecordDC dc;
    CDrawContext ctx(&dc);
    d->Draw(&dc, ctx);
    EXPECT_TRUE(MarkersOf(dc, ctx.PageToDeviceRect(d->GetCircleRect())).empty());
    for (int i = 0; i < CPaiDiagram::kCategories; ++i)
        EXPECT_EQ(d->GetCategoryCount(i), 0u);
    EXPECT_EQ(d->GetLegend()->GetRows(), 0);
    // The info text still counts all seven records.
    EXPECT_EQ(d->FormatInfoText(), CString("データ数：7/7\n投影法：  シュミット  下半球(L.H)"));
}

TEST_F(PoleDiagramTest, DragSizeGivesTheRadius)
{
    Register(MakeDiagramTable(kDiagramRecords));
    // Drag 5001 by 4000 at (9000, 8000). The expected radius 2500 equals 5001 / 2 in integer
    // division, not 4000 / 2, and the centre's y stays at 8000.
    CPaiDiagram* d = Place(POINT{9000, 8000}, SIZE{5001, 4000});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetRadius(), 2500);
    EXPECT_EQ(d->GetCenter().y, 8000);
}

TEST_F(PoleDiagramTest, SheetAppliesOnOkAndLeavesEverythingOnCancel)
{
    Register(MakeDiagramTable(kDiagramRecords));
    CPaiDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    CScriptedUi ui;

    // Script for the first OnProperties: upper hemisphere, Wulff, legend off, then OK.
    ui.OnDialog<CPaiSheet>([](CPaiSheet& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_projPage));
        sheet.m_projPage.CheckRadioButton(IDC_PROJ_UPPER, IDC_PROJ_LOWER, IDC_PROJ_UPPER);
        sheet.m_projPage.CheckRadioButton(IDC_PROJ_WULFF, IDC_PROJ_SCHMIDT, IDC_PROJ_WULFF);
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_dispPage));
        sheet.m_dispPage.CheckDlgButton(IDC_PAI_DISP_LEGEND, BST_UNCHECKED);
        sheet.PressButton(IDOK);
    });
    // OnProperties returns true when the sheet ends with OK.
    EXPECT_TRUE(d->OnProperties(nullptr));
    EXPECT_EQ(d->GetHemisphere(), -1);
    EXPECT_TRUE(d->GetProjectionFlag());
    EXPECT_FALSE(d->GetLegend()->IsVisible());
    EXPECT_TRUE(d->GetInfoBox()->IsVisible());
    // The info text follows the new projection and hemisphere.
    EXPECT_EQ(d->GetInfoBox()->GetText(), CString("データ数：7/7\n投影法：  ウルフ  上半球(U.H)"));

    // Reset drops the first script before the second is registered.
    ui.Reset();
    ui.OnDialog<CPaiSheet>([](CPaiSheet& sheet) {
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_projPage));
        sheet.m_projPage.CheckRadioButton(IDC_PROJ_UPPER, IDC_PROJ_LOWER, IDC_PROJ_LOWER);
        ASSERT_TRUE(sheet.SetActivePage(&sheet.m_dispPage));
        sheet.m_dispPage.CheckDlgButton(IDC_PAI_DISP_LEGEND, BST_CHECKED);
        sheet.PressButton(IDCANCEL);
    });
    // With Cancel it returns false, and the hemisphere and legend keep what the first sheet set.
    EXPECT_FALSE(d->OnProperties(nullptr));
    EXPECT_EQ(d->GetHemisphere(), -1);
    EXPECT_FALSE(d->GetLegend()->IsVisible());
}

TEST_F(PoleDiagramTest, DataSetDialogAsksWhetherToResetTheFilter)
{
    Register(MakeDiagramTable(kDiagramRecords));
    CPaiDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    auto* sort = dynamic_cast<CCategoryCond*>(d->GetDataSource().GetFilter()->GetCondition(2));
    ASSERT_NE(sort, nullptr);
    // Filters out code 1, as in the earlier tests.
    sort->SetFlag(1, 0);
    sort->SetEnabled(TRUE);

    CScriptedUi ui;
    // IDNO keeps the filter, so code 1 still counts 0 after the refresh.
    ui.QueueAnswer(IDNO);
    EXPECT_TRUE(d->RefreshData());
    EXPECT_TRUE(ui.HasMessage("ﾃﾞｰﾀﾌｨﾙﾀｰを初期化しますか？"));
    // The question comes with the diagram's caption.
    EXPECT_EQ(ui.LastMessage().caption, CString("πﾀﾞｲｱｸﾞﾗﾑ"));
    EXPECT_EQ(d->GetCategoryCount(0), 0u);

    // IDYES resets the filter, bringing back the two code-1 records.
    ui.QueueAnswer(IDYES);
    EXPECT_TRUE(d->RefreshData());
    EXPECT_EQ(d->GetCategoryCount(0), 2u);
}

// Sets a non-default hemisphere, a picked plane and a legend shape, then stores the diagram. The
// bytes are loaded into a fresh diagram, which must store again to the same bytes exactly.
TEST_F(PoleDiagramTest, SerializationRoundTrip)
{
    Register(MakeDiagramTable(kDiagramRecords));
    CPaiDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    d->SetHemisphere(-1);
    d->AddPickedPlane(COrientation(30, 40));
    d->GetLegendTemplate().SetShape(0, CMarkerSet::kDot);
    // Refreshes the info box and legend so the stored boxes hold current text.
    d->UpdateInfoAndLegend(FALSE);
    const std::vector<BYTE> bytes = Store(*d);

    CPaiDiagram copy;
    ASSERT_TRUE(LoadItem(copy, bytes));
    EXPECT_EQ(copy.GetHemisphere(), -1);
    EXPECT_EQ(copy.GetPickedCount(), 1);
    EXPECT_EQ(copy.GetLegendTemplate().GetShape(0), CMarkerSet::kDot);
    EXPECT_EQ(copy.GetCategoryCount(1), 2u);
    EXPECT_EQ(copy.GetLegend()->GetRows(), 3);
    EXPECT_EQ(copy.GetInfoBox()->GetText(), d->GetInfoBox()->GetText());
    // The loaded info box points back to the copy that loaded it.
    EXPECT_EQ(copy.GetInfoBox()->GetParentItem(), &copy);
    EXPECT_EQ(Store(copy), bytes);
}

TEST_F(PoleDiagramTest, DamagedRecordsFailCleanly)
{
    Register(MakeDiagramTable(kDiagramRecords));
    CPaiDiagram* d = Place();
    ASSERT_NE(d, nullptr);
    const std::vector<BYTE> bytes = Store(*d);
    CArchive head;
    d->CStereoNet::Serialize(head);
    // own is the size of the CStereoNet part alone, so the bytes from own onward are the diagram's
    // own part.
    const size_t own = head.GetBuffer().size();
    // Makes sure the byte patched at own + 8 exists.
    ASSERT_LT(own + 10, bytes.size());

    // More category counts than categories.
    std::vector<BYTE> tooMany = bytes;
    // Loading must fail on this value.
    tooMany[own + 8] = 13;
    CPaiDiagram a;
    EXPECT_FALSE(LoadItem(a, tooMany));

    // Cut off anywhere in the diagram's own part.
    for (size_t n = own; n < bytes.size(); ++n) {
        // Every length from the end of the base part up to one byte short must fail.
        CPaiDiagram cut;
        EXPECT_FALSE(LoadItem(cut, std::vector<BYTE>(bytes.begin(), bytes.begin() + long(n)))) << n;
    }

    // Random damage must not crash.
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        std::vector<BYTE> damaged = bytes;
        for (int k = 0; k < 4; ++k)
            damaged[rng() % damaged.size()] = BYTE(rng());
        CPaiDiagram any;
        // The result is ignored; this loop only requires that loading returns.
        LoadItem(any, damaged);
    }
}

} // namespace
