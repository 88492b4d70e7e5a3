/*
 * Tests the round net graph and its size dialog: circle geometry and hit testing, the axis and
 * reference-direction settings, drawing to a recording CAD writer and a recording DC,
 * serialisation, and validation of the diameter typed into the dialog. The drawing tests compare
 * the logged commands, in order, with strings built by At and Fmt, which repeat the graph's own
 * truncation so coordinates match exactly. The serialisation tests use ItemPartLength to find
 * where the graph's own fields begin after the generic item part, then check or edit bytes at
 * fixed offsets from there. Each test builds its own graph, so no state passes between tests.
 */
#include "NetTestHelpers.h"

#include "nets/CNetSizeDlg.h"
#include "nets/CRoundGraph.h"

#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "document/CRecordCadWriter.h"
#include "platform/CArchive.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Length of the plain item part at the front of a record.
size_t ItemPartLength(const std::vector<BYTE>& bytes, int fileVersion)
{
    // Reads a plain item from the front of the record; the archive position after Serialize is the
    // length of that part.
    CTavixDocItem plain;
    // Set before Serialize so the plain item reads the same layout the record was written with.
    plain.SetFileVersion(fileVersion);
    CArchive ar(bytes);
    plain.Serialize(ar);
    return ar.GetPosition();
}

// A point of the azimuth lines as the CAD file gets it: the length times the cosine or
// sine of the angle at 0.017453292 per degree, truncated.
CString At(int cx, int cy, double degrees, int length)
{
    // The stored constant is used rather than an exact pi so the rounding matches the graph. For
    // example, 30 degrees at length 6000 gives 5196 across and 2999 up, as checked in
    // SubAxisAndReferenceDirection.
    const double a = degrees * 0.017453292;
    CString s;
    // y is subtracted, so 90 degrees (north) lands at a smaller y, above the centre.
    s.Format("%d,%d", cx + int(std::trunc(length * std::cos(a))), cy - int(std::trunc(length * std::sin(a))));
    return s;
}

// Formats four ints into a CString; used for the label rectangles of TextInRect.
CString Fmt(const char* format, int a, int b, int c, int d)
{
    CString s;
    s.Format(format, a, b, c, d);
    return s;
}

} // namespace

// --- Geometry and hit testing

TEST(RoundGraph, CircleGeometry)
{
    CRoundGraph graph;
    EXPECT_EQ(graph.GetCategory(), CTavixDocItem::kCategoryRound);
    EXPECT_EQ(graph.GetAnchorMode(), CTavixDocItem::kAnchorCenter);
    EXPECT_EQ(graph.GetHandleMask(), DWORD(15));

    // A net placed by a click keeps its 120 mm circle about the click point.
    graph.SetCenter(POINT{30000, 40000});
    // SetCenter keeps the default radius of 6000 (in 0.01 mm), so the rectangle spans 24000 to
    // 36000 across and 34000 to 46000 down.
    EXPECT_EQ(graph.GetRadius(), 6000);
    EXPECT_EQ(graph.GetPosition().x, 30000);
    EXPECT_EQ(graph.GetSize().cx, 12000);
    RECT r = graph.GetRect();
    EXPECT_EQ(r.left, 24000);
    EXPECT_EQ(r.bottom, 46000);

    // 10 x 5 mm: radius 250 centred in the rectangle; given either way round.
    graph.SetRect(RECT{2000, 1500, 1000, 1000});
    // The rectangle is normalised to 1000..2000 by 1000..1500; the shorter side, 500, becomes the
    // diameter, and the centre is (1500, 1250).
    EXPECT_EQ(graph.GetRadius(), 250);
    EXPECT_EQ(graph.GetCenter().x, 1500);
    EXPECT_EQ(graph.GetCenter().y, 1250);
    EXPECT_EQ(graph.GetSize().cx, 500);
    EXPECT_EQ(graph.GetSize().cy, 500);
    // Because the anchor is the centre, GetPosition reports the centre, not the top-left corner.
    EXPECT_EQ(graph.GetPosition().y, 1250);

    // Too thin a rectangle, a negative size or radius change nothing at all.
    graph.SetRect(RECT{0, 0, 1, 5000});
    graph.SetSize(SIZE{-10, 400});
    graph.SetCircle(POINT{0, 0}, -1);
    // These are still the values from the SetRect call above.
    EXPECT_EQ(graph.GetRadius(), 250);
    EXPECT_EQ(graph.GetSize().cx, 500);
    EXPECT_EQ(graph.GetCenter().x, 1500);

    // The radius follows the width here: 3001 / 2 = 1500 by integer division. The height of 100 is
    // not used, unlike SetRect, which took the shorter side.
    graph.SetSize(SIZE{3001, 100});
    EXPECT_EQ(graph.GetRadius(), 1500);
    EXPECT_EQ(graph.GetSize().cx, 3000);
    EXPECT_EQ(graph.GetSize().cy, 3000);

    // With a centre anchor, SetPosition moves the centre itself.
    graph.SetPosition(POINT{7000, 8000});
    EXPECT_EQ(graph.GetCenter().x, 7000);
    EXPECT_EQ(graph.GetCenter().y, 8000);
}

TEST(RoundGraph, HitTestsTheCircleAndTheCaption)
{
    CRoundGraph graph;
    graph.SetCircle(POINT{10000, 10000}, 1000);
    // 700 times root 2 is about 989.9, inside the radius of 1000.
    EXPECT_EQ(graph.HitTestItem(POINT{10700, 10700}), &graph);   // 989 from the centre
    EXPECT_EQ(graph.HitTestItem(POINT{10750, 10750}), nullptr);  // in the square, 1060 out
    EXPECT_FALSE(graph.HitTest(POINT{10750, 10750}));
    EXPECT_TRUE(graph.HitTest(POINT{11000, 10000}) == FALSE);     // right edge excluded

    // The caption is checked only after OnPlaced(0).
    ASSERT_TRUE(graph.OnPlaced(0));
    CDocItemText* caption = graph.GetFilterCaption();
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->IsVisible());   // no filter in force
    EXPECT_EQ(caption->GetParentItem(), &graph);
    EXPECT_EQ(caption->GetParentId(), graph.GetUniqueId());
    EXPECT_FALSE(caption->ArePropertiesAllowed());
    EXPECT_EQ(caption->GetFont().GetPointSize(), 10);
    // The caption's left edge lines up with the circle's left edge, 10000 - 1000.
    EXPECT_EQ(caption->GetRect().left, 9000);
    EXPECT_EQ(caption->GetRect().top, 12000);   // 10 mm under the circle

    // As a filter caption is shown: sized to its text, then placed.
    caption->SetSize(SIZE{3000, 400});
    caption->SetPosition(POINT{9000, 12000});
    caption->SetVisible(TRUE);
    // This point is outside the circle, so the hit comes from the visible caption.
    EXPECT_EQ(graph.HitTestItem(POINT{9100, 12100}), caption);
    // The caption follows when the net moves.
    const RECT before = caption->GetRect();
    // The centre moves by (10000, 500), and the caption moves by the same amount.
    graph.SetPosition(POINT{20000, 10500});
    EXPECT_EQ(caption->GetRect().left, before.left + 10000);
    EXPECT_EQ(caption->GetRect().top, before.top + 500);
}

TEST(RoundGraph, SettingsPagesRoundTrip)
{
    CRoundGraph graph;
    // The arguments are main-axis shown, type, interval and north, in the same order
    // GetAxisOptions returns them.
    graph.SetAxisOptions(FALSE, 2, 30, 1);
    BOOL main = TRUE;
    int type = -1, step = 0, north = -1;
    graph.GetAxisOptions(&main, &type, &step, &north);
    EXPECT_FALSE(main);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(step, 30);
    EXPECT_EQ(north, 1);
    // A north value of 1 reads back as false from GetNorthLabelFlag; the default is true, as the
    // damaged-record test shows.
    EXPECT_FALSE(graph.GetNorthLabelFlag());

    graph.SetAxisOptions(TRUE, 1, 1, 0);   // interval 1 is refused, 30 stays
    graph.GetAxisOptions(&main, &type, &step, &north);
    EXPECT_TRUE(main);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(step, 30);
    EXPECT_EQ(north, 0);
    graph.SetAxisOptions(TRUE, 7, 45, 0);   // unknown type keeps the mode
    graph.GetAxisOptions(&main, &type, &step, &north);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(step, 45);

    // Compass azimuth, clockwise from north, against the marker's angle, counter-clockwise from
    // east: 90 minus the azimuth, modulo 360. For example, 200 gives -110, which is 250, and 359
    // gives -269, which is 91.
    const struct {
        int azimuth;
        int mathAngle;
    } directions[] = {{0, 90}, {90, 0}, {200, 250}, {359, 91}};
    for (const auto& d : directions) {
        graph.SetReferenceDirection(d.azimuth, TRUE, 12.34);
        EXPECT_EQ(graph.GetReferenceMarker().GetStartAngle(), d.mathAngle);
        int azimuth = -1;
        BOOL shown = FALSE;
        double mm = 0;
        graph.GetReferenceDirection(&azimuth, &shown, &mm);
        EXPECT_EQ(azimuth, d.azimuth);
        EXPECT_TRUE(shown);
        EXPECT_DOUBLE_EQ(mm, 12.34);
    }
    // Hiding the direction sets the marker to mode 0 with step 180.
    graph.SetReferenceDirection(10, FALSE, 5);
    EXPECT_EQ(graph.GetReferenceMarker().GetMode(), 0);
    EXPECT_EQ(graph.GetReferenceMarker().GetStep(), 180);
}

// --- Drawing

TEST(RoundGraph, CadExportOfTheDefaultNet)
{
    CRoundGraph graph;
    graph.SetCenter(POINT{10000, 10000});
    CRecordCadWriter cad;
    CRecordDC dc;
    CDrawContext ctx(&dc);
    // With the writer attached, every primitive is logged as a CAD command.
    ctx.AttachCadWriter(&cad);
    graph.Draw(&dc, ctx);

    // 14 * 2540 / 72 = 35560 / 72, which truncates to 493.
    const int h = 14 * 2540 / 72;   // 14 pt in 0.01 mm
    const int g = 6000 + 200;       // labels beyond the main ticks
    // Radial lines from the centre to the rim, then ticks from the rim out by 2 mm, at
    // 0, 90, 180 and 270 degrees counter-clockwise from east.
    std::vector<std::string> expected = {"SetPen 0 #000000"};
    // The default main axis has a 90-degree step, so there are four radial lines.
    for (int a = 0; a < 360; a += 90)
        expected.push_back(std::string("Line 10000,10000 ") + At(10000, 10000, a, 6000).c_str());
    expected.push_back("ResetPen");
    expected.push_back("SetPen 0 #000000");
    for (int a = 0; a < 360; a += 90)
        expected.push_back(std::string("Line ") + At(10000, 10000, a, 6000).c_str() + " " + At(10000, 10000, a, 6200).c_str());
    expected.push_back("ResetPen");
    const std::vector<std::string> rest = {
        "SetPen 0 #000000",
        "Circle 10000,10000 6000",
        "ResetPen",
        std::string("SetFontFace ") + graph.GetLabelFont().GetFaceName().c_str(),
        Fmt("TextInRect %d,%d,%d,%d 8 14 #000000 T.N", 10000 - 2 * h, 10000 - g - 100 - h, 10000 + 2 * h,
            10000 - g - 100).c_str(),
        Fmt("TextInRect %d,%d,%d,%d 2 14 #000000 S", 10000 - 2 * h, 10000 + g + 100, 10000 + 2 * h,
            10000 + g + 100 + h).c_str(),
        Fmt("TextInRect %d,%d,%d,%d 6 14 #000000 W", 10000 - g - 100 - 2 * h, 10000 - h, 10000 - g - 100,
            10000 + h).c_str(),
        Fmt("TextInRect %d,%d,%d,%d 4 14 #000000 E", 10000 + g + 100, 10000 - h, 10000 + g + 100 + 2 * h,
            10000 + h).c_str(),
        "ResetFont",
    };
    // The whole log is compared in order, so an extra or reordered command fails.
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(cad.Log(), expected);
    EXPECT_EQ(ctx.GetCadFailureCount(), 0);

    // Hiding the main axis leaves the labels where they were.
    graph.SetAxisOptions(FALSE, 0, 30, 0);
    // With the main axis hidden, the log starts with the circle, and index 4 is the north label.
    // It follows SetPen, Circle, ResetPen and SetFontFace, just as in rest.
    cad.ClearLog();
    graph.Draw(&dc, ctx);
    ASSERT_GE(cad.Log().size(), 5u);
    EXPECT_EQ(cad.Log()[0], "SetPen 0 #000000");
    EXPECT_EQ(cad.Log()[1], "Circle 10000,10000 6000");
    EXPECT_EQ(cad.Log()[4], rest[4]);
}

TEST(RoundGraph, SubAxisAndReferenceDirection)
{
    CRoundGraph graph;
    graph.SetCenter(POINT{10000, 10000});
    // Type 2 with interval 30 draws the sub axis as 12 lines; the reference direction points north
    // and protrudes 20 mm.
    graph.SetAxisOptions(FALSE, 2, 30, 0);
    graph.SetReferenceDirection(0, TRUE, 20.0);
    CRecordCadWriter cad;
    CRecordDC dc;
    CDrawContext ctx(&dc);
    ctx.AttachCadWriter(&cad);
    graph.Draw(&dc, ctx);

    std::vector<std::pair<POINT, POINT>> lines;
    for (const std::string& e : cad.Log()) {
        int a, b, c, d;
        // Only Line commands that parse as four ints are collected; pens, the circle and text are
        // skipped.
        if (std::sscanf(e.c_str(), "Line %d,%d %d,%d", &a, &b, &c, &d) == 4)
            lines.push_back({POINT{a, b}, POINT{c, d}});
    }
    // 12 radial lines and 12 ticks of the sub axis, then the north-south diameter with
    // its two protrusions of 20 mm and the three sides of the arrowhead.
    ASSERT_EQ(lines.size(), 12u + 12u + 2u + 2u + 3u);
    EXPECT_EQ(lines[1].second.x, 10000 + 5196);   // 30 degrees: 6000 cos 30, truncated
    EXPECT_EQ(lines[1].second.y, 10000 - 2999);   // 6000 sin 30 at the stored constant
    // Index 24 is the first line after the 12 radial lines and 12 ticks of the sub axis.
    const size_t ref = 24;
    // (Within the unit the truncated coordinates may lose.)
    EXPECT_EQ(lines[ref].second.x, 10000);
    // The rim lies 6000 north and south of the centre; the protrusions run 2000 beyond it, to 2000
    // and 18000.
    EXPECT_NEAR(lines[ref].second.y, 4000, 1);
    EXPECT_NEAR(lines[ref + 1].second.y, 16000, 1);
    EXPECT_NEAR(lines[ref + 2].second.y, 2000, 1);
    EXPECT_NEAR(lines[ref + 3].second.y, 18000, 1);
    // Arrow at the north end: tip 20 mm beyond the rim, base 10 mm nearer the centre.
    const POINT tip = lines[ref + 4].first;
    EXPECT_EQ(tip.x, 10000);
    EXPECT_NEAR(tip.y, 2000, 1);
    // The two arrow sides run from the tip to base corners 325 either side of x 10000.
    for (int k = 4; k <= 5; ++k) {
        EXPECT_NEAR(lines[ref + k].second.y, 3000, 2);
        EXPECT_NEAR(std::abs(lines[ref + k].second.x - 10000), 325, 1);   // 1000 tan 18
    }
    // The last side ends back at the tip, which closes the arrowhead.
    EXPECT_EQ(lines[ref + 6].second.x, tip.x);
    EXPECT_EQ(lines[ref + 6].second.y, tip.y);

    // Azimuth 90: the arrow at the east end.
    graph.SetReferenceDirection(90, TRUE, 20.0);
    cad.ClearLog();
    graph.Draw(&dc, ctx);
    int found = 0;
    for (const std::string& e : cad.Log())
        found += e.rfind("Line 18000,10000 ", 0) == 0;
    EXPECT_EQ(found, 1);
}

TEST(RoundGraph, DeviceDrawing)
{
    CRoundGraph graph;
    graph.SetCenter(POINT{10000, 10000});
    graph.GetBackground().SetColor(0x00FFFF);
    graph.GetOutlinePen().Set(PS_SOLID, 2, 0x0000FF);
    CRecordDC dc;
    CDrawContext ctx(&dc);
    // The centre at 10000 maps to pixel 1000 and the radius of 6000 to 600, so the ellipse spans
    // 400 to 1600. The 2 mm ticks become 20 pixels.
    ctx.SetResolution(SIZE{254, 254});   // 10 page units to the pixel
    graph.Draw(&dc, ctx);

    std::vector<const CRecordDC::Record*> ellipses, lines, texts;
    for (const CRecordDC::Record& rec : dc.Records()) {
        if (rec.kind == CRecordDC::Kind::Ellipse)
            ellipses.push_back(&rec);
        else if (rec.kind == CRecordDC::Kind::Polyline)
            lines.push_back(&rec);
        else if (rec.kind == CRecordDC::Kind::TextOut)
            texts.push_back(&rec);
    }
    // There are two ellipses: the background and the outline.
    ASSERT_EQ(ellipses.size(), 2u);
    // Background: the fill with no outline; then the outline with a hollow brush.
    EXPECT_EQ(ellipses[0]->pen.lopnStyle, UINT(PS_NULL));
    EXPECT_EQ(ellipses[0]->brush.lbColor, COLORREF(0x00FFFF));
    EXPECT_EQ(ellipses[1]->brush.lbStyle, UINT(BS_NULL));
    EXPECT_EQ(ellipses[1]->pen.lopnColor, COLORREF(0x0000FF));
    for (const auto* e : ellipses) {
        EXPECT_EQ(e->rect.left, 400);
        EXPECT_EQ(e->rect.top, 400);
        EXPECT_EQ(e->rect.right, 1600);
        EXPECT_EQ(e->rect.bottom, 1600);
    }
    // Four radial lines and four ticks at the device points of the axes.
    ASSERT_EQ(lines.size(), 8u);
    // The order is east, north, west, south, counter-clockwise from east with device y growing
    // downward.
    const POINT radialEnds[4] = {{1600, 1000}, {1000, 400}, {400, 1000}, {1000, 1600}};
    const POINT tickEnds[4] = {{1620, 1000}, {1000, 380}, {380, 1000}, {1000, 1620}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(lines[i]->points.size(), 2u);
        EXPECT_EQ(lines[i]->points[0].x, 1000);
        EXPECT_EQ(lines[i]->points[0].y, 1000);
        EXPECT_EQ(lines[i]->points[1].x, radialEnds[i].x);
        EXPECT_EQ(lines[i]->points[1].y, radialEnds[i].y);
        EXPECT_EQ(lines[4 + i]->points[0].x, radialEnds[i].x);
        EXPECT_EQ(lines[4 + i]->points[1].x, tickEnds[i].x);
        EXPECT_EQ(lines[4 + i]->points[1].y, tickEnds[i].y);
        EXPECT_EQ(lines[4 + i]->pen.lopnStyle, UINT(PS_SOLID));
    }
    // Labels outside the tick ends: N above, S below, W left, E right, centred across.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0]->text, "T.N");
    // Width and height come from the recorded text rectangle, so the centring checks do not depend
    // on the font metrics.
    auto w = [](const CRecordDC::Record* r) { return int(r->rect.right - r->rect.left); };
    auto h = [](const CRecordDC::Record* r) { return int(r->rect.bottom - r->rect.top); };
    EXPECT_EQ(texts[0]->rect.left, 1000 - w(texts[0]) / 2);
    EXPECT_EQ(texts[0]->rect.bottom, 380);
    EXPECT_EQ(texts[1]->text, "S");
    EXPECT_EQ(texts[1]->rect.top, 1620);
    EXPECT_EQ(texts[1]->rect.left, 1000 - w(texts[1]) / 2);
    EXPECT_EQ(texts[2]->text, "W");
    EXPECT_EQ(texts[2]->rect.right, 380);
    EXPECT_EQ(texts[2]->rect.top, 1000 - h(texts[2]) / 2);
    EXPECT_EQ(texts[3]->text, "E");
    EXPECT_EQ(texts[3]->rect.left, 1620);

    // A white background is not painted.
    graph.GetBackground().SetColor(0xFFFFFF);
    dc.ClearRecords();
    graph.Draw(&dc, ctx);
    int count = 0;
    for (const CRecordDC::Record& rec : dc.Records())
        count += rec.kind == CRecordDC::Kind::Ellipse;
    EXPECT_EQ(count, 1);
}

// --- Serialisation

namespace {

// Sets every stored property to a value that differs from its default, so a round trip proves each
// one is read back. Three tests use it.
void Customise(CRoundGraph& graph)
{
    graph.SetCircle(POINT{12345, 23456}, 4321);
    graph.SetAxisOptions(FALSE, 1, 15, 1);
    graph.SetReferenceDirection(30, TRUE, 7.5);
    graph.GetReferenceMarker().SetArrowLength(800);
    graph.GetBackground().Set(BS_HATCHED, 0x00FF00, HS_CROSS);
    graph.GetOutlinePen().Set(PS_DASH, 1, 0xFF0000);
    graph.GetLabelFont().SetPointSize(18);
}

} // namespace

TEST(RoundGraph, SerializeRoundTripAndLeadingBytes)
{
    CRoundGraph graph;
    Customise(graph);
    const std::vector<BYTE> bytes = Store(graph);

    // The exact leading bytes of the record, compared as a block.
    const std::vector<BYTE> lead = {0x44, 0x4D, 100, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    ASSERT_GT(bytes.size(), lead.size());
    EXPECT_TRUE(std::equal(lead.begin(), lead.end(), bytes.begin()));

    // base is the offset where the graph's own fields begin.
    const size_t base = ItemPartLength(bytes, 100);
    // The own part starts with four-byte values, which puts the radius at base + 16, the slot the
    // damaged-record test overwrites.
    std::vector<BYTE> own = Le({100, 0, 12345, 23456, 4321,
                                // outline pen: colour part, then version, style, width
                                100, 1, 1, 0xFF0000, 0xFFFFFF, 100, PS_DASH, 1});
    ASSERT_GE(bytes.size(), base + own.size());
    EXPECT_TRUE(std::equal(own.begin(), own.end(), bytes.begin() + base));

    CRoundGraph loaded;
    loaded.SetFileVersion(100);
    CArchive in(bytes);
    loaded.Serialize(in);
    // Nothing may be left over: the load must consume the whole record, including the caption
    // stored at its end.
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(loaded.GetRadius(), 4321);
    EXPECT_EQ(loaded.GetCenter().y, 23456);
    EXPECT_FALSE(loaded.GetNorthLabelFlag());
    EXPECT_EQ(loaded.GetSubLines().GetMode(), CAzimuthLines::kModeTicks);
    EXPECT_EQ(loaded.GetSubLines().GetStep(), 15);
    EXPECT_EQ(loaded.GetMainLines().GetMode(), CAzimuthLines::kModeNone);
    EXPECT_EQ(loaded.GetReferenceMarker().GetArrowLength(), 800);
    EXPECT_EQ(loaded.GetReferenceMarker().GetTickLength(), 750);
    EXPECT_EQ(loaded.GetBackground().GetHatch(), HS_CROSS);
    EXPECT_EQ(loaded.GetLabelFont().GetPointSize(), 18);
    ASSERT_NE(loaded.GetFilterCaption(), nullptr);
    EXPECT_EQ(loaded.GetFilterCaption()->GetParentItem(), &loaded);
    // Storing the loaded graph again must give identical bytes.
    EXPECT_EQ(Store(loaded), bytes);
}

TEST(RoundGraph, LoadsRecordsWithoutVersions)
{
    CRoundGraph graph;
    Customise(graph);
    const std::vector<BYTE> bytes = Store(graph);
    const std::vector<BYTE> captionBytes = Store(*graph.GetFilterCaption());
    const size_t base = ItemPartLength(bytes, 100);
    // The caption is stored last, so its record occupies the tail of the bytes.
    const size_t caption = bytes.size() - captionBytes.size();
    const size_t captionBase = ItemPartLength(captionBytes, 100);

    // Drop the four version ints an older program did not write, back to front.
    std::vector<BYTE> old = bytes;
    // Erasing back to front keeps the earlier offsets valid. The four cuts are the caption's own
    // version, the caption's item version after its two leading bytes, the graph's own version at
    // base, and the graph's item version after the two leading bytes.
    for (size_t at : {caption + captionBase, caption + 2, base, size_t(2)})
        old.erase(old.begin() + at, old.begin() + at + 4);

    CRoundGraph loaded;
    // File version 10 tells the loader that the record has none of these version ints.
    loaded.SetFileVersion(10);
    CArchive in(old);
    loaded.Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(loaded.GetRadius(), 4321);
    EXPECT_EQ(loaded.GetCenter().x, 12345);
    EXPECT_EQ(loaded.GetSubLines().GetStep(), 15);
}

TEST(RoundGraph, DamagedRecordsFailCleanly)
{
    CRoundGraph source;
    Customise(source);
    const std::vector<BYTE> bytes = Store(source);
    const size_t base = ItemPartLength(bytes, 100);

    // Every strict prefix, including an empty one, must throw and leave the target at its defaults
    // (radius 6000, step 30, flag true), so a failed load commits nothing.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CRoundGraph target;
        target.SetFileVersion(100);
        CArchive in(std::vector<BYTE>(bytes.begin(), bytes.begin() + cut));
        EXPECT_THROW(target.Serialize(in), CArchiveException) << cut;
        EXPECT_EQ(target.GetRadius(), 6000) << cut;
        EXPECT_EQ(target.GetSubLines().GetStep(), 30) << cut;
        EXPECT_TRUE(target.GetNorthLabelFlag()) << cut;
    }

    // Values no program writes: a negative radius, an axis step that would never end.
    const size_t subStep = base + 20 + 32 + 32 + (20 + 32) + 12;
    // base + 16 is the radius slot, matching the own bytes checked in the round-trip test.
    for (auto [at, value] : {std::pair<size_t, int32_t>{base + 16, -5}, {subStep, 0}, {base + 20 + 32 + 32 + 4, 9}}) {
        std::vector<BYTE> bad = bytes;
        PutIntAt(bad, at, value);
        CRoundGraph target;
        target.SetFileVersion(100);
        CArchive in(bad);
        EXPECT_THROW(target.Serialize(in), CArchiveException) << at;
        // A rejected value must also leave the target's radius at its default.
        EXPECT_EQ(target.GetRadius(), 6000);
    }

    // A fixed seed makes the random byte flips repeat the same way on every run. The only
    // requirement is that each load either finishes or throws CArchiveException.
    unsigned seed = 11;
    for (int round = 0; round < 300; ++round) {
        std::vector<BYTE> junk = bytes;
        for (int flips = 0; flips < 6; ++flips) {
            seed = seed * 1103515245u + 12345u;
            junk[(seed >> 8) % junk.size()] = BYTE(seed >> 20);
        }
        CRoundGraph target;
        target.SetFileVersion(100);
        CArchive in(junk);
        try {
            target.Serialize(in);
        } catch (const CArchiveException&) {
        }
    }
}

// --- Net-size dialog

TEST(NetSizeDlg, AcceptsEightMillimetresUpToTwiceTheLimit)
{
    // With an upper limit of 29700, the accepted diameters run from 8 to 594 mm, as the case names
    // say. The non-numeric case must still show exactly one message, but its text is not checked.
    const struct {
        const char* text;
        bool closes;
        const char* message;
    } cases[] = {
        {"8.0", true, nullptr},
        {"594.0", true, nullptr},
        {"120", true, nullptr},
        {"7.99", false, "ｻｲｽﾞが小さすぎます。"},
        {"-10", false, "ｻｲｽﾞが小さすぎます。"},
        {"594.01", false, "ｻｲｽﾞが大きすぎます。"},
        {"abc", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // CScriptedUi records message boxes instead of showing them, so they can be counted and
        // read.
        CScriptedUi ui;
        CNetSizeDlg dlg;
        dlg.m_diameter = 60.0;
        dlg.m_upperLimit = 29700;
        dlg.BeginModal();
        dlg.OnInitDialog();
        // The initial diameter of 60.0 is shown without decimals.
        EXPECT_STREQ(dlg.GetDlgItemText(IDC_NET_SIZE_DIAMETER).c_str(), "60");
        dlg.SetDlgItemText(IDC_NET_SIZE_DIAMETER, c.text);
        dlg.PressButton(IDOK);
        // A rejected value leaves the dialog open after OK is pressed.
        EXPECT_EQ(dlg.IsEnded(), c.closes);
        if (c.closes) {
            EXPECT_EQ(dlg.GetResult(), IDOK);
            EXPECT_EQ(ui.MessageCount(), 0);
        } else {
            ASSERT_EQ(ui.MessageCount(), 1);
        }
        if (c.message) {
            EXPECT_STREQ(ui.LastMessage().text.c_str(), c.message);
            EXPECT_STREQ(ui.LastMessage().caption.c_str(), "ﾈｯﾄ図ｻｲｽﾞ揃え");
            EXPECT_EQ(ui.LastMessage().flags & MB_TYPEMASK, MB_OK);
        }
    }
}
