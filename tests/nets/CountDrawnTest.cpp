// The count diagram as it is written into a CAD file: every counted point's symbol class,
// place and number, each contour level's ring with its own pen, and the automatic levels
// kept through the stored form.
#include "CountingPoints.h"
#include "DiagramTestData.h"
#include "NetTestHelpers.h"
#include "document/CDrawContext.h"
#include "document/CRecordCadWriter.h"
#include "document/CTavixDocPage.h"
#include "nets/CCntDiagram.h"
#include "platform/CRecordDC.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <set>

namespace {

class CountDrawnTest : public DiagramDataTest {
protected:
    CCntDiagram* Place(const std::vector<DiagramRec>& records)
    {
        Register(MakeDiagramTable(records));
        const int index = m_page.CreateItemAt(CTavixDocItem::kTypeCntDiagram, 0, POINT{10000, 10000}, SIZE{0, 0});
        EXPECT_GE(index, 0);
        return dynamic_cast<CCntDiagram*>(m_page.GetItem(index));
    }

    // The diagram written into the recording CAD writer.
    void DrawCad(CCntDiagram& d)
    {
        CRecordDC dc;
        CDrawContext ctx(&dc);
        ctx.AttachCadWriter(&m_cad);
        m_cad.ClearLog();
        d.Draw(&dc, ctx);
        EXPECT_EQ(ctx.GetCadFailureCount(), 0);
    }

    // Where counting point i is drawn: the net point at its azimuth cut to whole degrees.
    static POINT PagePointOf(const CCntDiagram& d, int i)
    {
        const counting::GridPoint& g = counting::Points()[size_t(i)];
        CNetProjParams p = d.GetProjParams();
        p.azimuth = int(std::trunc(g.azimuth));
        p.angle = g.angle;
        const POINT off = d.GetProjector().LineToNet(&p);
        return POINT{d.GetCenter().x + off.x, d.GetCenter().y - off.y};
    }

    // The log entries starting with prefix, by the page point that follows the prefix.
    std::map<std::pair<int, int>, std::string> ByPoint(const char* prefix) const
    {
        std::map<std::pair<int, int>, std::string> out;
        for (const std::string& s : m_cad.Log()) {
            if (s.rfind(prefix, 0) != 0)
                continue;
            int x = 0, y = 0;
            if (std::sscanf(s.c_str() + std::strlen(prefix), "%d,%d", &x, &y) == 2)
                out[{x, y}] = s;
        }
        return out;
    }

    CTavixDocPage m_page;
    CRecordCadWriter m_cad;
};

std::string ColorText(COLORREF c)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06X", unsigned(c));
    return buf;
}

// Each counted point shows the symbol of its class, count * 5 / max cut to a whole class,
// at the net point of the azimuth cut to whole degrees.
TEST_F(CountDrawnTest, SymbolClassesAndPlacesOfEveryCountedPoint)
{
    CCntDiagram* d = Place(TwoClusters(4));
    ASSERT_NE(d, nullptr);
    DrawCad(*d);
    const std::map<std::pair<int, int>, std::string> symbols = ByPoint("Symbol ");
    const CCountGrid& grid = d->GetGrid();
    const int max = grid.GetMaxCount();
    ASSERT_GT(max, 5);
    std::set<int> classesSeen;
    int fractional = 0;
    for (int i = 0; i < CCountGrid::kPointCount; ++i) {
        const int count = grid.GetCount(i);
        if (count <= 0)
            continue;
        const POINT at = PagePointOf(*d, i);
        const auto it = symbols.find({at.x, at.y});
        ASSERT_NE(it, symbols.end()) << "point " << i << " at " << at.x << "," << at.y;
        const int cls = count * 5 / max;
        classesSeen.insert(cls);
        CPenAttr pen;
        d->GetLegendSymbols().GetPen(cls, pen);
        EXPECT_NE(it->second.find(" " + ColorText(pen.GetColor()) + " "), std::string::npos)
            << it->second << " count " << count << " of " << max;
        const double az = counting::Points()[size_t(i)].azimuth;
        fractional += az - std::trunc(az) >= 0.5;
    }
    // The data reach classes whose rounding would differ and azimuths that would round up.
    EXPECT_GE(classesSeen.size(), 5u);
    EXPECT_GT(fractional, 3);
}

// In numbers by percent each point shows its count's share of the poles cut to a whole
// percent.
TEST_F(CountDrawnTest, PercentNumbersAreCutToWholePercent)
{
    CCntDiagram* d = Place(TwoClusters(5));
    ASSERT_NE(d, nullptr);
    d->SetSymbolMode(FALSE);
    d->SetByCount(FALSE);
    d->Recount(TRUE);
    d->Layout(FALSE);
    DrawCad(*d);
    const CCountGrid& grid = d->GetGrid();
    const int poles = grid.GetPoleCount();
    ASSERT_EQ(poles, 120);
    // TextInRect boxes are centred on the counted point.
    std::map<std::pair<int, int>, std::string> texts;
    for (const std::string& s : m_cad.Log()) {
        int l = 0, t = 0, r = 0, b = 0, align = 0, size = 0;
        char color[16] = {}, text[32] = {};
        if (std::sscanf(s.c_str(), "TextInRect %d,%d,%d,%d %d %d %15s %31s", &l, &t, &r, &b, &align, &size, color,
                        text) == 8 && align == 5)
            texts[{(l + r) / 2, (t + b) / 2}] = text;
    }
    int differs = 0;
    for (int i = 0; i < CCountGrid::kPointCount; ++i) {
        const int count = grid.GetCount(i);
        if (count <= 0)
            continue;
        const POINT at = PagePointOf(*d, i);
        const auto it = texts.find({at.x, at.y});
        ASSERT_NE(it, texts.end()) << i;
        EXPECT_EQ(it->second, std::to_string(count * 100 / poles)) << i << " count " << count;
        differs += (count * 1000 / poles) % 10 >= 5;
    }
    EXPECT_GT(differs, 0);

    // On a device each number's cell is centred on its point.
    CRecordDC dc;
    CDrawContext ctx(&dc);
    d->Draw(&dc, ctx);
    std::map<std::pair<int, int>, std::string> cells;
    for (const CRecordDC::Record& r : dc.Records())
        if (r.kind == CRecordDC::Kind::TextOut)
            cells[{(r.rect.left + r.rect.right) / 2, (r.rect.top + r.rect.bottom) / 2}] = r.text;
    for (int i = 0; i < CCountGrid::kPointCount; ++i) {
        const int count = grid.GetCount(i);
        if (count <= 0)
            continue;
        const POINT at = ctx.PageToDevice(PagePointOf(*d, i));
        bool found = false;
        for (int dx = -1; dx <= 1 && !found; ++dx)
            for (int dy = -1; dy <= 1 && !found; ++dy) {
                const auto it = cells.find({at.x + dx, at.y + dy});
                found = it != cells.end() && it->second == std::to_string(count * 100 / poles);
            }
        EXPECT_TRUE(found) << "point " << i << " at " << at.x << "," << at.y;
    }
}

// A recording device that tells the rectangle its drawings are seen in, as a screen or
// an image does.
class SeenRectDC : public CRecordDC {
public:
    explicit SeenRectDC(const RECT& seen) : CRecordDC(Caps{96, 96, 20000, 20000}), m_seen(seen) {}
    BOOL GetDrawableRect(RECT* rect) const override
    {
        *rect = m_seen;
        return TRUE;
    }

private:
    RECT m_seen;
};

// On a device that tells what is seen, the marks before the last one that holds all of it
// from its device place are left out; the numbers of number mode never are, whatever the
// size of the marks. The top class's mark is a filled circle of a damaged size, about
// 7,500 pixels across at 100 %. Taken at the points' page coordinates as if they were
// device ones, it would hold the seen rectangle exactly where it does not.
TEST_F(CountDrawnTest, MarksBeforeOneThatHoldsAllThatIsSeenAreLeftOut)
{
    struct Case {
        const char* what;
        bool symbols;
        int zoomPercent;
        POINT pageOffset;
        RECT seen;    // empty: 1,000 pixels square about the top point's page coordinates
        bool hides;   // whether the top class's mark holds the seen rectangle
    };
    const Case cases[] = {
        {"symbols", true, 100, {0, 0}, {0, 0, 1024, 768}, true},
        {"symbols zoomed and scrolled", true, 250, {6000, 6000}, {0, 0, 1024, 768}, true},
        // Seen where the page coordinates lie, some 10,000 pixels from the device places.
        {"symbols seen far off", true, 100, {0, 0}, {}, false},
        {"numbers", false, 100, {0, 0}, {0, 0, 1024, 768}, true},
        {"numbers zoomed and scrolled", false, 250, {6000, 6000}, {0, 0, 1024, 768}, true},
    };
    CCntDiagram* d = Place(TwoClusters(4));
    ASSERT_NE(d, nullptr);
    CMarkerSet& marks = d->GetDataMarkers();
    CFillAttr solid;
    solid.Set(BS_SOLID, RGB(255, 0, 0), HS_DIAGCROSS);
    for (int c = 0; c < CCountGrid::kClassCount; ++c)
        marks.SetShape(c, CMarkerSet::kCircle);
    marks.SetFill(5, solid);
    marks.SetMarkerSize(5, SIZE{200000, 200000});
    CCountGrid& grid = d->GetGrid();
    const int max = grid.GetMaxCount();
    std::vector<int> counted;
    int lastTop = -1;
    for (int i = 0; i < CCountGrid::kPointCount; ++i) {
        if (grid.GetCount(i) <= 0)
            continue;
        if (grid.GetCount(i) == max)
            lastTop = int(counted.size());
        counted.push_back(i);
    }
    ASSERT_GT(lastTop, 0);   // marks to leave out before it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid.SetSymbolMode(c.symbols);
        const POINT top = PagePointOf(*d, counted[size_t(lastTop)]);
        const RECT around{top.x - 500, top.y - 500, top.x + 500, top.y + 500};
        SeenRectDC dc(c.seen.right > c.seen.left ? c.seen : around);
        CDrawContext ctx(&dc);
        ctx.SetZoomPercent(c.zoomPercent);
        ctx.SetPageOffset(c.pageOffset);
        grid.DrawCounts(&dc, &ctx, d->GetProjParams(), d->GetProjector(), marks);
        // One circle or number per point drawn, in the points' order, centred on it.
        const size_t first = c.symbols && c.hides ? size_t(lastTop) : 0;
        std::vector<POINT> centres;
        for (const CRecordDC::Record& r : dc.Records())
            if (r.kind == (c.symbols ? CRecordDC::Kind::Ellipse : CRecordDC::Kind::TextOut))
                centres.push_back(POINT{(r.rect.left + r.rect.right) / 2, (r.rect.top + r.rect.bottom) / 2});
        EXPECT_EQ(centres.size(), counted.size() - first) << "marks or numbers drawn of " << counted.size();
        if (centres.size() != counted.size() - first)
            continue;
        for (size_t k = 0; k < centres.size(); ++k) {
            const POINT at = ctx.PageToDevice(PagePointOf(*d, counted[first + k]));
            EXPECT_NEAR(centres[k].x, at.x, 1) << "point " << counted[first + k];
            EXPECT_NEAR(centres[k].y, at.y, 1) << "point " << counted[first + k];
        }
    }
}

// Contours of one cluster of poles: level v is traced where the count crosses v - 0.5
// poles (in percent, that share of the poles less a half), so the highest level, the
// largest count, still shows; pen 0 draws the highest level, the innermost ring.
TEST_F(CountDrawnTest, EachContourLevelIsTracedWithItsPenInsideTheLowerOnes)
{
    for (const BOOL byCount : {TRUE, FALSE}) {
        SCOPED_TRACE(byCount ? "by count" : "by percent");
        std::vector<DiagramRec> cluster = TwoClusters(4);
        cluster.erase(std::remove_if(cluster.begin(), cluster.end(), [](const DiagramRec& r) { return r.sort != 1; }),
                      cluster.end());
        CCntDiagram* d = Place(cluster);
        ASSERT_NE(d, nullptr);
        d->SetSymbolMode(FALSE);
        d->SetByCount(byCount);
        d->SetShowCounts(FALSE);
        d->SetShowContours(TRUE);
        d->Recount(TRUE);
        d->Layout(FALSE);
        CCountGrid& grid = d->GetGrid();
        const int levels = grid.GetLevelCount();
        ASSERT_GE(levels, 4);
        if (byCount) {
            ASSERT_EQ(grid.GetLevel(levels - 1), grid.GetMaxCount());
        }
        for (int i = 0; i < levels; ++i) {
            CPenAttr pen;
            pen.Set(PS_SOLID, 1, COLORREF(0x010000 * (i + 1)));
            grid.SetPen(i, pen);
        }
        DrawCad(*d);

        // The end points of the lines drawn after each pen.
        std::map<std::string, std::vector<POINT>> ring;
        std::string pen;
        for (const std::string& s : m_cad.Log()) {
            char color[16] = {};
            int style = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            if (std::sscanf(s.c_str(), "SetPen %d %15s", &style, color) == 2)
                pen = color;
            else if (s == "ResetPen")
                pen.clear();
            else if (!pen.empty() && std::sscanf(s.c_str(), "Line %d,%d %d,%d", &x1, &y1, &x2, &y2) == 4)
                ring[pen].insert(ring[pen].end(), {POINT{x1, y1}, POINT{x2, y2}});
        }
        // The mean distance of each ring from the middle of the innermost one grows outwards.
        const std::vector<POINT>& inner = ring[ColorText(0x010000)];
        ASSERT_FALSE(inner.empty()) << "the highest level is not drawn";
        double cx = 0.0, cy = 0.0;
        for (const POINT& p : inner) {
            cx += p.x;
            cy += p.y;
        }
        cx /= double(inner.size());
        cy /= double(inner.size());
        // The innermost ring lies round the densest counting point.
        const int* counts = grid.GetCounts();
        const int densest = int(std::max_element(counts, counts + CCountGrid::kPointCount) - counts);
        const POINT peak = PagePointOf(*d, densest);
        EXPECT_LT(std::hypot(peak.x - cx, peak.y - cy), d->GetProjParams().radius / 10.0);
        double previous = 0.0;
        for (int k = 0; k < levels; ++k) {
            const std::vector<POINT>& got = ring[ColorText(COLORREF(0x010000 * (k + 1)))];
            ASSERT_FALSE(got.empty()) << "pen " << k;
            double mean = 0.0;
            for (const POINT& p : got)
                mean += std::hypot(p.x - cx, p.y - cy);
            mean /= double(got.size());
            EXPECT_GT(mean, previous) << "pen " << k;
            previous = mean;
        }
    }
}

// In symbol mode by percent the lowest class is 0 %: its threshold is raised to half a
// pole, so it still rings the counted points.
TEST_F(CountDrawnTest, ZeroPercentLevelRingsTheCountedPoints)
{
    CCntDiagram* d = Place(TwoClusters(2));
    ASSERT_NE(d, nullptr);
    d->SetSymbolMode(TRUE);
    d->SetByCount(FALSE);
    d->SetShowCounts(FALSE);
    d->SetShowContours(TRUE);
    d->SetLevelCount(6);
    d->Recount(TRUE);
    d->Layout(FALSE);
    CCountGrid& grid = d->GetGrid();
    const int levels = grid.GetLevelCount();
    ASSERT_GE(levels, 2);
    ASSERT_EQ(grid.GetLevel(0), 0.0);
    // Level 0 is drawn with the last pen.
    CPenAttr pen;
    pen.Set(PS_SOLID, 1, 0x123456);
    grid.SetPen(levels - 1, pen);
    DrawCad(*d);
    bool current = false;
    int lines = 0;
    for (const std::string& s : m_cad.Log()) {
        if (s.rfind("SetPen ", 0) == 0)
            current = s.find(ColorText(0x123456)) != std::string::npos;
        else if (s == "ResetPen")
            current = false;
        else if (current && s.rfind("Line ", 0) == 0)
            ++lines;
    }
    EXPECT_GT(lines, 10);

    // An invisible pen draws no level.
    pen.SetVisible(FALSE);
    grid.SetPen(levels - 1, pen);
    DrawCad(*d);
    for (const std::string& s : m_cad.Log())
        EXPECT_EQ(s.find(ColorText(0x123456)), std::string::npos) << s;
}

// The automatic levels come back on load in either state.
TEST_F(CountDrawnTest, AutomaticLevelsAreReadBack)
{
    CCntDiagram* d = Place(TwoClusters(2));
    ASSERT_NE(d, nullptr);
    for (BOOL automatic : {TRUE, FALSE}) {
        d->SetAutoLevels(automatic);
        const std::vector<BYTE> bytes = Store(*d);
        CCntDiagram copy;
        copy.SetAutoLevels(!automatic);
        ASSERT_TRUE(LoadItem(copy, bytes));
        EXPECT_EQ(copy.GetAutoLevels(), automatic);
    }
}

} // namespace
