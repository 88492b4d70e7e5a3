// The rose diagram as written into a CAD file: the class of each bearing at the class
// boundaries, both halves of a half rose up to 180 degrees, the dip bands at their exact
// boundaries, the legend's rounded percentages, and the tick length refused on load.
#include "DiagramTestData.h"
#include "NetTestHelpers.h"
#include "RoseTestData.h"
#include "document/CDrawContext.h"
#include "document/CRecordCadWriter.h"
#include "document/CTavixDocPage.h"
#include "nets/CRoseDiagram.h"
#include "platform/CArchive.h"
#include "platform/CRecordDC.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

namespace {

class RoseDrawnTest : public DiagramDataTest {
protected:
    CRoseDiagram* Place(const std::vector<Plane>& planes, int notation, int grouping)
    {
        Register(MakeRoseTable(planes, notation));
        const int index = m_page.CreateItemAt(CTavixDocItem::kTypeRoseDiagram, 0, POINT{10000, 10000}, SIZE{0, 0});
        EXPECT_GE(index, 0);
        auto* d = dynamic_cast<CRoseDiagram*>(m_page.GetItem(index));
        if (d) {
            d->SetGroupingAngle(grouping);
            d->Recount();
            d->Layout(FALSE);
        }
        return d;
    }

    // The entries of the diagram's CAD output that start with prefix.
    std::multiset<std::string> Drawn(CRoseDiagram& d, const char* prefix)
    {
        CRecordDC dc;
        CDrawContext ctx(&dc);
        CRecordCadWriter cad;
        ctx.AttachCadWriter(&cad);
        d.Draw(&dc, ctx);
        EXPECT_EQ(ctx.GetCadFailureCount(), 0);
        std::multiset<std::string> out;
        for (const std::string& s : cad.Log())
            if (s.rfind(prefix, 0) == 0)
                out.insert(s);
        return out;
    }

    CTavixDocPage m_page;
};

// A CAD angle (counter-clockwise from east) of an azimuth (clockwise from north).
double Ccw(double azimuth)
{
    const double a = 90.0 - azimuth;
    return a < 0.0 ? a + 360.0 : a;
}

// The arc of the petal from azimuth a clockwise to w, radius r about (10000, 10000).
std::string PetalArc(int r, double a, double w)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "Arc 10000,10000 %d %.2f %.2f", r, Ccw(w), Ccw(a));
    return buf;
}

// A single strike: the half rose draws its class's petal and the petal point-reflected
// through the centre, the last class ending at 180 degrees.
TEST_F(RoseDrawnTest, HalfRosePetalsAndTheirReflections)
{
    struct Case {
        int strike;   // quadrant form: -90 (west) .. 90 (east)
        int grouping;
        double from, to;   // the petal's bearings
    };
    const Case cases[] = {
        {0, 10, 0, 10},        // due north opens class 0
        {-1, 10, 170, 180},    // just west of north: the last class
        {90, 10, 90, 100},     // due east opens class 9
        {-5, 25, 175, 180},    // the last class of 25 degrees is cut at 180
        {-90, 25, 75, 100},    // due west is bearing 90
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("strike " + std::to_string(c.strike) + " grouping " + std::to_string(c.grouping));
        CRoseDiagram* d = Place({{c.strike, 30}}, kStrikeDip, c.grouping);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(d->IsHalfRose());
        const std::multiset<std::string> arcs = Drawn(*d, "Arc 10000,10000 6000 ");
        EXPECT_EQ(arcs, (std::multiset<std::string>{PetalArc(6000, c.from, c.to),
                                                    PetalArc(6000, c.from + 180.0, c.to + 180.0)}));
    }
}

// A single dip direction: the full rose draws its class's petal only, the last class
// ending at 360 degrees.
TEST_F(RoseDrawnTest, FullRosePetalOfEachBearing)
{
    struct Case {
        int dipDirection;
        int grouping;
        double from, to;
    };
    const Case cases[] = {
        {0, 10, 0, 10},      {10, 10, 10, 20},   {359, 10, 350, 360},
        {355, 25, 350, 360}, {349, 25, 325, 350}, {180, 90, 180, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("dip direction " + std::to_string(c.dipDirection) + " grouping " + std::to_string(c.grouping));
        CRoseDiagram* d = Place({{c.dipDirection, 30}}, kDipDirection, c.grouping);
        ASSERT_NE(d, nullptr);
        ASSERT_FALSE(d->IsHalfRose());
        EXPECT_EQ(Drawn(*d, "Arc 10000,10000 6000 "), (std::multiset<std::string>{PetalArc(6000, c.from, c.to)}));
    }
}

// Dips of exactly 30 and 60 degrees open the steeper band: bands 0..30, 30..60 and 60..90
// stack outwards as the colours of band 0, 1 and 2.
TEST_F(RoseDrawnTest, DipBandsAtTheirBoundaries)
{
    CRoseDiagram* d = Place({{10, 29}, {100, 30}, {190, 59}, {280, 60}}, kDipDirection, 90);
    ASSERT_NE(d, nullptr);
    const COLORREF colors[3] = {0x0000AA, 0x00AA00, 0xAA0000};
    const char* names[3] = {"#0000AA", "#00AA00", "#AA0000"};
    for (int i = 0; i < 3; ++i) {
        CFillAttr fill;
        d->GetDrawer().GetDipFill(i, fill);
        fill.SetColor(colors[i]);
        d->GetDrawer().SetDipFill(i, fill);
    }
    d->SetDipClasses(TRUE);
    d->Recount();
    // Each class holds one record of four: 25 %, the whole radius.
    const struct {
        double from;
        int band;
    } expected[] = {{0, 0}, {90, 1}, {180, 1}, {270, 2}};
    std::multiset<std::string> want;
    for (const auto& e : expected)
        for (int b = 0; b <= e.band; ++b) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "FillSectorSolid 10000,10000 6000 %.2f %.2f %s", Ccw(e.from + 90.0),
                          Ccw(e.from), names[b]);
            want.insert(buf);
        }
    EXPECT_EQ(Drawn(*d, "FillSectorSolid "), want);
}

// The legend shows each class's share of the records rounded to a whole percent.
TEST_F(RoseDrawnTest, LegendPercentagesAreRounded)
{
    struct Case {
        std::vector<Plane> planes;
        const char* first;    // class 0..9
        const char* second;   // class 10..19
    };
    const Case cases[] = {
        {{{5, 10}, {15, 10}, {15, 10}, {15, 10}, {15, 10}, {15, 10}, {15, 10}, {15, 10}}, "13", "88"},   // 12.5, 87.5
        {{{5, 10}, {15, 10}, {15, 10}}, "33", "67"},
        {{{5, 10}, {15, 10}, {15, 10}, {15, 10}, {15, 10}, {15, 10}}, "17", "83"},   // 16.7, 83.3
    };
    for (const Case& c : cases) {
        CRoseDiagram* d = Place(c.planes, kDipDirection, 10);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->GetLegend()->CellText(2, 1), CString(c.first));
        EXPECT_EQ(d->GetLegend()->CellText(2, 2), CString(c.second));
    }
}

// The scale's tick length comes from the drawer's record; a negative one or one beyond
// 100 m of paper marks the record as damaged.
TEST_F(RoseDrawnTest, TickLengthIsCheckedOnLoad)
{
    CRoseDiagram* d = Place({{10, 10}}, kDipDirection, 10);
    ASSERT_NE(d, nullptr);
    const std::vector<BYTE> bytes = Store(*d);
    CArchive head;
    d->CRoundGraph::Serialize(head);
    // The rose's own part: version, angle, scale (8 bytes), dip classes, filled; then the
    // drawer's version and tick length.
    const size_t tickAt = head.GetBuffer().size() + 24 + 4;
    const struct {
        int32_t tick;
        bool loads;
    } cases[] = {{0, true}, {250, true}, {10000000, true}, {10000001, false}, {-1, false}, {INT32_MAX, false}};
    for (const auto& c : cases) {
        std::vector<BYTE> damaged = bytes;
        const std::vector<BYTE> v = Int32(c.tick);
        std::copy(v.begin(), v.end(), damaged.begin() + long(tickAt));
        CRoseDiagram target;
        EXPECT_EQ(LoadItem(target, damaged), c.loads) << c.tick;
        if (c.loads) {
            EXPECT_EQ(target.GetDrawer().GetTickLength(), c.tick);
        }
    }
}

} // namespace
