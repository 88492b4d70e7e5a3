/*
 * Checks three drawing helpers of the document. CGraphScale turns lengths in a unit into page
 * lengths at a ratio. CMarkerSet is a table of CMarkerSet::kCount markers, each with a shape,
 * size, pen and fill. CWaterLevelMark is the third. Markers and marks are drawn on a CRecordDC
 * through a device context, and through a CAD writer, and the recorded calls are compared. A
 * marker can also be prepared once with PrepareDevice and drawn repeatedly at device points, which
 * must give the same calls as drawing directly. Each record is built by hand, read back, then
 * truncated or damaged: loads either throw and keep earlier state or give values drawing copes
 * with.
 */
#include "DeviceDrawContext.h"

#include "document/CAxisSet.h"
#include "document/CDrawContext.h"
#include "document/CGraphScale.h"
#include "document/CMarkerSet.h"
#include "document/CRecordCadWriter.h"
#include "document/CWaterLevelMark.h"
#include "platform/CArchive.h"
#include "platform/CRecordDC.h"

#include "support/ArchiveBytes.h"
#include "support/MarkHidingCases.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

namespace {

// Turns a brace list into a vector, so expected strokes can be written inline.
std::vector<POINT> Pts(std::initializer_list<POINT> list)
{
    return std::vector<POINT>(list);
}

// Counts are compared first. ASSERT returns only from this helper, so a size mismatch skips the
// point-by-point checks.
void ExpectPoints(const std::vector<POINT>& actual, const std::vector<POINT>& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].x, expected[i].x) << what << " point " << i;
        EXPECT_EQ(actual[i].y, expected[i].y) << what << " point " << i;
    }
}

// --- Graph scale ---------------------------------------------------------------------

TEST(GraphScale, UnitsAndScaledLengths)
{
    struct Unit {
        double value;
        int unit;
        double page;
    };
    // UnitToPage multiplies by a page length per unit: 100, 1000 and 100000 for units 1 to 3, and
    // 2540, 30480 and 91440 for units 4 to 6. Units 0 and 9 fall back to 100 per unit.
    const Unit units[] = {
        {1, 1, 100}, {1, 2, 1000}, {1, 3, 100000}, {1, 4, 2540}, {1, 5, 30480}, {1, 6, 91440},
        {2, 0, 200}, {2, 9, 200},
    };
    for (const Unit& u : units)
        EXPECT_DOUBLE_EQ(CGraphScale::UnitToPage(u.value, u.unit), u.page) << "unit " << u.unit;

    CGraphScale s;
    // The default ratio is 1:50. A span of 1 m is 100000 page units, and 100000 / 50 = 2000.
    EXPECT_EQ(s.ScaleSpan(3, 2, CGraphScale::kUnitM), 2000);   // 1 m at 1:50
    s.SetRatio(3, 200);
    // At 3:200, 10 cm is 10000 × 3 / 200 = 150. A negative length keeps its sign: −1000 × 3 / 200
    // = −15.
    EXPECT_EQ(s.ScaleSpan(0, 10, CGraphScale::kUnitCm), 150);
    EXPECT_EQ(s.ScaleLength(-1, CGraphScale::kUnitCm), -15);
    s.SetRatio(1, 400);
    CAxisSet axis;
    // At 1:400 an axis range of 50 m gives 5000000 / 400 = 12500, whether the axis or its main
    // scale is passed. A null axis gives 0.
    axis.SetRange(0, 50);
    EXPECT_EQ(s.ScaleAxisSpan(&axis, CGraphScale::kUnitM), 12500);
    EXPECT_EQ(s.ScaleRange(&axis.GetMainScale(), CGraphScale::kUnitM), 12500);
    EXPECT_EQ(s.ScaleAxisSpan(nullptr, CGraphScale::kUnitM), 0);
}

TEST(GraphScale, RatioSettersAndLengthChecks)
{
    CGraphScale s;
    // Ratio parts of 0 or below are ignored, leaving 1:50. The percentage is 100 × numerator /
    // denominator: 2 here, and 150 for 3:2.
    s.SetDenominator(0);
    s.SetNumerator(-2);
    EXPECT_EQ(s.GetNumerator(), 1);
    EXPECT_EQ(s.GetDenominator(), 50);
    EXPECT_EQ(s.GetRatioPercent(), 2);
    s.SetRatio(3, 2);
    int n = 0, d = 0;
    s.GetRatio(n, d);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(d, 2);
    EXPECT_EQ(s.GetRatioPercent(), 150);

    struct Case {
        int length, limit, result;
    };
    // CheckLength returns −1 below 800, 0 from 800 up to twice the limit (59400 for 29700), and 1
    // above. IsLengthValid agrees at the 800 boundary.
    const Case cases[] = {{799, 29700, -1}, {800, 29700, 0}, {59400, 29700, 0}, {59401, 29700, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(CGraphScale::CheckLength(c.length, c.limit), c.result) << c.length;
    EXPECT_FALSE(CGraphScale::IsLengthValid(799));
    EXPECT_TRUE(CGraphScale::IsLengthValid(800));
}

TEST(GraphScale, RecordAndRatioReadFromFile)
{
    CGraphScale s;
    s.SetScaleMode(TRUE);
    s.SetRatio(1, 400);
    ByteVector expected;
    // The record is version 100, the mode, the numerator and the denominator, each a 32-bit int.
    for (int32_t v : {100, 1, 1, 400})
        PutInt(expected, v);
    EXPECT_EQ(Store(s), expected);

    ByteVector odd = expected;
    // Byte 4 is the low byte of the mode, and any nonzero value reads as set.
    odd[4] = 5;   // mode read as set
    CGraphScale back;
    LoadBytes(back, odd);
    EXPECT_TRUE(back.IsScaleMode());
    EXPECT_EQ(back.GetDenominator(), 400);

    // A ratio part of 0 or below would divide by zero or turn lengths round.
    struct Bad {
        int32_t numerator, denominator;
    };
    const Bad bads[] = {{1, 0}, {1, -400}, {0, 400}, {-1, 400}};
    // Each bad ratio throws and leaves the target wholly at its defaults, so a later ScaleLength
    // still works at 1:50.
    for (const Bad& b : bads) {
        ByteVector bad;
        for (int32_t v : {100, 1, b.numerator, b.denominator})
            PutInt(bad, v);
        CGraphScale target;
        EXPECT_THROW(LoadBytes(target, bad), CArchiveException) << b.numerator << ":" << b.denominator;
        EXPECT_EQ(target.GetNumerator(), 1);
        EXPECT_EQ(target.GetDenominator(), 50);
        EXPECT_FALSE(target.IsScaleMode());
        EXPECT_EQ(target.ScaleLength(1, CGraphScale::kUnitM), 2000);
    }
    // At every truncated length the load throws and the denominator stays at 50.
    for (size_t cut = 0; cut < expected.size(); ++cut) {
        CGraphScale target;
        EXPECT_THROW(LoadBytes(target, ByteVector(expected.begin(), expected.begin() + long(cut))), CArchiveException);
        EXPECT_EQ(target.GetDenominator(), 50);
    }
}

// --- Marker set ----------------------------------------------------------------------

TEST(MarkerSet, SettersIgnoreValuesOutOfRange)
{
    CMarkerSet m;
    // Shapes outside 0..7 and indexes outside the table are ignored. GetShape(13) returns entry
    // 0's shape, while GetMarkerSize(13) gives 0. A valid entry's default width is 150.
    m.SetShape(3, 8);
    m.SetShape(13, 1);
    m.SetShape(3, -1);
    EXPECT_EQ(m.GetShape(3), 0);
    m.SetShape(0, CMarkerSet::kPlus);
    EXPECT_EQ(m.GetShape(13), CMarkerSet::kPlus);   // entry 0's
    EXPECT_EQ(m.GetMarkerSize(13).cx, 0);
    EXPECT_EQ(m.GetMarkerSize(12).cx, 150);

    CPenAttr red;
    red.SetColor(RGB(255, 0, 0));
    // SetPen returns nullptr for an index out of range, and a non-null pointer otherwise.
    EXPECT_EQ(m.SetPen(13, red), nullptr);
    ASSERT_NE(m.SetPen(12, red), nullptr);
    CPenAttr out;
    m.GetPen(12, out);
    EXPECT_EQ(out.GetColor(), RGB(255, 0, 0));
    // GetPen at −4 still writes to out: it gives black instead of keeping the red from the
    // previous call.
    m.GetPen(-4, out);
    EXPECT_EQ(out.GetColor(), RGB(0, 0, 0));

    // Self-assignment must leave the table intact.
    CMarkerSet copy;
    copy = m;
    copy = copy;
    EXPECT_EQ(copy.GetShape(0), CMarkerSet::kPlus);
}

TEST(MarkerSet, DeviceShapesFromTheHeight)
{
    struct Case {
        int shape;
        CRecordDC::Kind kind;
        std::vector<std::vector<POINT>> strokes;   // points of each record
        RECT rect;
    };
    // Each marker is 300 × 100 page units, and on a device only the height counts: 10 pixels, so
    // shapes reach 5 pixels either side of (100, 200). Circle and square rectangles end one past
    // the far edge, at 106. The dot 7 uses the smaller box 98..103. Crosses 5 and 6 draw each arm
    // as a polyline in both directions.
    const Case cases[] = {
        {0, CRecordDC::Kind::Ellipse, {}, {95, 195, 106, 206}},
        {1, CRecordDC::Kind::Polygon, {Pts({{95, 200}, {100, 205}, {105, 200}, {100, 195}})}, {}},
        {2, CRecordDC::Kind::Rectangle, {}, {95, 195, 106, 206}},
        {3, CRecordDC::Kind::Polygon, {Pts({{95, 205}, {100, 195}, {105, 205}})}, {}},
        {4, CRecordDC::Kind::Polygon, {Pts({{95, 195}, {100, 205}, {105, 195}})}, {}},
        {5, CRecordDC::Kind::Polyline,
         {Pts({{95, 195}, {105, 205}}), Pts({{105, 205}, {95, 195}}), Pts({{95, 205}, {105, 195}}),
          Pts({{105, 195}, {95, 205}})},
         {}},
        {6, CRecordDC::Kind::Polyline,
         {Pts({{95, 200}, {105, 200}}), Pts({{105, 200}, {95, 200}}), Pts({{100, 205}, {100, 195}}),
          Pts({{100, 195}, {100, 205}})},
         {}},
        {7, CRecordDC::Kind::Ellipse, {}, {98, 198, 103, 203}},
    };
    for (const Case& c : cases) {
        CMarkerSet m;
        m.SetShape(4, c.shape);
        m.SetMarkerSize(4, SIZE{300, 100});   // the height decides on a device
        CPenAttr pen;
        pen.SetColor(RGB(0, 128, 0));
        m.SetPen(4, pen);
        CFillAttr fill;
        fill.SetColor(RGB(255, 255, 0));
        m.SetFill(4, fill);
        CRecordDC dc;
        CDrawContext ctx = DeviceContext(&dc);
        const POINT at{1000, 2000};
        // Draw takes a page point and an entry index, and the context converts the point to the
        // device.
        m.Draw(&dc, &ctx, &at, 4);

        const std::vector<CRecordDC::Record>& recs = dc.Records();
        const size_t expectedCount = c.strokes.empty() ? 1 : c.strokes.size();
        ASSERT_EQ(recs.size(), expectedCount) << "shape " << c.shape;
        for (size_t i = 0; i < recs.size(); ++i) {
            EXPECT_EQ(recs[i].kind, c.kind) << "shape " << c.shape;
            EXPECT_EQ(recs[i].pen.lopnColor, RGB(0, 128, 0));
            if (c.strokes.empty()) {
                EXPECT_EQ(recs[i].rect.left, c.rect.left) << "shape " << c.shape;
                EXPECT_EQ(recs[i].rect.top, c.rect.top) << "shape " << c.shape;
                EXPECT_EQ(recs[i].rect.right, c.rect.right) << "shape " << c.shape;
                EXPECT_EQ(recs[i].rect.bottom, c.rect.bottom) << "shape " << c.shape;
            } else {
                ExpectPoints(recs[i].points, c.strokes[i], "stroke");
            }
        }
        // The circle and the square are drawn with the entry's fill colour as their brush.
        if (c.shape == 0 || c.shape == 2) {
            EXPECT_EQ(recs[0].brush.lbColor, RGB(255, 255, 0));
        }
        // Pen and brush are given back.
        EXPECT_EQ(dc.GetCurrentPen().Log().lopnColor, CPen().Log().lopnColor);
        EXPECT_EQ(dc.GetCurrentBrush().Log().lbColor, CBrush().Log().lbColor);

        // Prepared once and drawn at the converted point: the same calls, in colour
        // and in monochrome, twice over.
        for (const BOOL color : {TRUE, FALSE}) {
            CRecordDC one, many;
            CDrawContext oneCtx = DeviceContext(&one);
            CDrawContext manyCtx = DeviceContext(&many);
            oneCtx.SetColorOutput(color);
            manyCtx.SetColorOutput(color);
            m.Draw(&one, &oneCtx, &at, 4);
            m.Draw(&one, &oneCtx, &at, 4);
            // PrepareDevice resolves the entry for the context once. Its Draw takes a device
            // point, so the page point is converted with PageToDevice first.
            const CMarkerSet::DeviceMarker prepared = m.PrepareDevice(manyCtx, 4);
            prepared.Draw(&many, manyCtx.PageToDevice(at));
            prepared.Draw(&many, manyCtx.PageToDevice(at));
            // Equal record counts and equal fields, in colour and in monochrome, show that
            // preparing changes nothing in the output.
            ASSERT_EQ(many.Records().size(), one.Records().size()) << "shape " << c.shape;
            for (size_t i = 0; i < one.Records().size(); ++i) {
                const CRecordDC::Record& a = one.Records()[i];
                const CRecordDC::Record& b = many.Records()[i];
                EXPECT_EQ(b.kind, a.kind);
                ExpectPoints(b.points, a.points, "prepared");
                EXPECT_TRUE(b.rect.left == a.rect.left && b.rect.top == a.rect.top && b.rect.right == a.rect.right &&
                            b.rect.bottom == a.rect.bottom);
                EXPECT_EQ(b.pen.lopnColor, a.pen.lopnColor);
                EXPECT_EQ(b.pen.lopnStyle, a.pen.lopnStyle);
                EXPECT_EQ(b.pen.lopnWidth.x, a.pen.lopnWidth.x);
                EXPECT_EQ(b.brush.lbStyle, a.brush.lbStyle);
                EXPECT_EQ(b.brush.lbColor, a.brush.lbColor);
            }
            EXPECT_EQ(many.GetCurrentPen().Log().lopnColor, CPen().Log().lopnColor);
            EXPECT_EQ(many.GetCurrentBrush().Log().lbColor, CBrush().Log().lbColor);
        }
    }
    // An index out of range prepares a marker that draws nothing.
    CRecordDC dc;
    CDrawContext ctx = DeviceContext(&dc);
    CMarkerSet().PrepareDevice(ctx, 13).Draw(&dc, POINT{10, 10});
    EXPECT_TRUE(dc.Records().empty());
}

// A damaged size at a point far off the page: every shape's corners are held at the ends
// of the int range, none wrapped round to the other side.
TEST(MarkerSet, DeviceShapesOfADamagedSizeFarOffStayOnTheirSide)
{
    // DrawShape takes a device size and point directly. With a size of INT_MAX and the point 5
    // from the ends, any corner computed as point ± half the size would overflow; x must stay
    // positive and y negative for every shape.
    const SIZE size{INT_MAX, INT_MAX};
    const POINT at{INT_MAX - 5, INT_MIN + 5};
    for (int shape = 0; shape <= 7; ++shape) {
        CRecordDC dc;
        CMarkerSet::DrawShape(&dc, &size, &at, shape);
        ASSERT_FALSE(dc.Records().empty()) << "shape " << shape;
        for (const CRecordDC::Record& r : dc.Records()) {
            std::vector<POINT> corners = r.points;
            if (corners.empty())
                corners = {POINT{r.rect.left, r.rect.top}, POINT{r.rect.right, r.rect.bottom}};
            for (const POINT& p : corners) {
                EXPECT_GT(p.x, 0) << "shape " << shape;
                EXPECT_LT(p.y, 0) << "shape " << shape;
            }
        }
    }
}

// A mark that holds a whole device rectangle with its solid fill, its outline well clear,
// hides what was drawn there before (a mark of a damaged size, pages wide).
TEST(MarkerSet, DeviceMarkHidesARectangleItsFillHolds)
{
    // Each case says whether marker entry 2, placed at c.at, hides kMarkHidingArea on the device.
    for (const MarkHidingCase& c : MarkHidingCases()) {
        SCOPED_TRACE(c.What());
        const CMarkerSet m = c.Marks();
        CRecordDC dc;
        const CDrawContext ctx = DeviceContext(&dc);
        EXPECT_EQ(m.PrepareDevice(ctx, 2).Hides(dc, c.at, kMarkHidingArea), c.hides);
        // Moved off the rectangle by most of its size, a large mark no longer holds it.
        EXPECT_FALSE(m.PrepareDevice(ctx, 2).Hides(dc, POINT{c.at.x + c.pixels, c.at.y}, kMarkHidingArea));
    }
}

TEST(MarkerSet, CadSymbolsUseTheLargerSide)
{
    CMarkerSet m;
    // Entry i gets shape i % 8, so entry 12 has shape 4. Entry 2 is 300 × 100 and entry 3 is
    // hollow.
    for (int i = 0; i < CMarkerSet::kCount; ++i)
        m.SetShape(i, i % 8);
    m.SetMarkerSize(2, SIZE{300, 100});
    CPenAttr pen;
    pen.SetColor(RGB(0, 0, 255));
    m.SetAllPens(pen);
    CFillAttr hollow;
    hollow.SetStyle(BS_NULL);
    m.SetFill(3, hollow);

    CRecordCadWriter writer;
    CDrawContext ctx;
    ctx.AttachCadWriter(&writer);
    const POINT at{1000, 2000};
    for (int i = 0; i <= CMarkerSet::kCount; ++i)   // 13 is not an entry
        m.Draw(nullptr, &ctx, &at, i);
    ctx.SetColorOutput(FALSE);
    m.Draw(nullptr, &ctx, &at, 7);

    const std::vector<std::string>& log = writer.Log();
    // The 13 entries give 13 symbols, index 13 gives none, and the monochrome draw adds one more,
    // for 14.
    ASSERT_EQ(log.size(), 14u);
    // The fields are point, size, shape, colour, a flag that is 1 for a hollow fill, and a last
    // field the water-level mark sets to 90.00 or 270.00 when turned. The colour is the COLORREF
    // value in hex, so RGB(0, 0, 255) shows as #FF0000.
    EXPECT_EQ(log[0], "Symbol 1000,2000 150 0 #FF0000 0 0.00");
    EXPECT_EQ(log[2], "Symbol 1000,2000 300 2 #FF0000 0 0.00");
    EXPECT_EQ(log[3], "Symbol 1000,2000 150 3 #FF0000 1 0.00");
    EXPECT_EQ(log[7], "Symbol 1000,2000 150 7 #FF0000 0 0.00");
    EXPECT_EQ(log[12], "Symbol 1000,2000 150 4 #FF0000 0 0.00");
    // With colour output off, the symbol colour becomes #000000.
    EXPECT_EQ(log[13], "Symbol 1000,2000 150 7 #000000 0 0.00");
    EXPECT_EQ(ctx.GetCadFailureCount(), 0);
}

TEST(MarkerSet, SampleInDeviceUnitsAndFullColour)
{
    CMarkerSet m;
    m.SetShape(1, CMarkerSet::kSquare);
    CPenAttr pen;
    pen.SetColor(RGB(255, 0, 0));
    m.SetPen(1, pen);
    CRecordDC dc;
    const SIZE size{9, 9};
    const POINT at{20, 20};
    // DrawSample works in device units with no conversion. A 9-pixel square at 20 spans from 20 −
    // 9 / 2 = 16 to 16 + 9 = 25. Index 13 draws nothing, leaving one record.
    m.DrawSample(&dc, &size, &at, 1);
    m.DrawSample(&dc, &size, &at, 13);
    ASSERT_EQ(dc.Records().size(), 1u);
    EXPECT_EQ(dc.Records()[0].kind, CRecordDC::Kind::Rectangle);
    EXPECT_EQ(dc.Records()[0].rect.left, 16);
    EXPECT_EQ(dc.Records()[0].rect.right, 25);
    EXPECT_EQ(dc.Records()[0].pen.lopnColor, RGB(255, 0, 0));
}

ByteVector MarkerRecord(CMarkerSet& m, bool withVersion)
{
    // The record is an optional version, then each entry's width, height and shape as three ints,
    // then each entry's pen and fill.
    ByteVector out;
    if (withVersion)
        PutInt(out, 100);
    for (int i = 0; i < CMarkerSet::kCount; ++i) {
        PutInt(out, m.GetMarkerSize(i).cx);
        PutInt(out, m.GetMarkerSize(i).cy);
        PutInt(out, m.GetShape(i));
    }
    for (int i = 0; i < CMarkerSet::kCount; ++i) {
        CPenAttr pen;
        CFillAttr fill;
        m.GetPen(i, pen);
        m.GetFill(i, fill);
        Append(out, Store(pen));
        Append(out, Store(fill));
    }
    return out;
}

TEST(MarkerSet, RecordLayoutAndOldFiles)
{
    CMarkerSet m;
    m.SetShape(5, CMarkerSet::kDiagonalCross);
    m.SetMarkerSize(12, SIZE{210, 90});
    CPenAttr pen;
    pen.Set(PS_DASH, 2, RGB(1, 2, 3));
    m.SetPen(6, pen);
    const ByteVector expected = MarkerRecord(m, true);
    EXPECT_EQ(Store(m), expected);

    CMarkerSet back;
    back.SetFileVersion(100);
    LoadBytes(back, expected);
    EXPECT_EQ(back.GetShape(5), CMarkerSet::kDiagonalCross);
    EXPECT_EQ(back.GetMarkerSize(12).cy, 90);
    CPenAttr out;
    back.GetPen(6, out);
    EXPECT_EQ(out.GetStyle(), PS_DASH);

    // Files before version 100 have no version field.
    CMarkerSet old;
    // A fresh set reports file version 10 and so reads a record without the version field.
    EXPECT_EQ(old.GetFileVersion(), 10);
    LoadBytes(old, MarkerRecord(m, false));
    EXPECT_EQ(old.GetShape(5), CMarkerSet::kDiagonalCross);
}

TEST(MarkerSet, DamagedRecordsFailCleanly)
{
    CMarkerSet m;
    m.SetShape(5, CMarkerSet::kPlus);
    const ByteVector good = Store(m);
    // Every truncation throws and leaves the earlier kDot in entry 5.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        CMarkerSet target;
        target.SetFileVersion(100);
        target.SetShape(5, CMarkerSet::kDot);
        EXPECT_THROW(LoadBytes(target, ByteVector(good.begin(), good.begin() + long(cut))), CArchiveException) << cut;
        EXPECT_EQ(target.GetShape(5), CMarkerSet::kDot) << cut;
    }

    // A shape no program writes draws nothing on a device.
    ByteVector bad = good;
    // The 4 skips the version. Each entry takes 12 bytes (width, height, shape), so entry 5's
    // shape is at 4 + 60 + 8. 0xEE there gives a shape outside 0..7 that loads without an
    // exception.
    bad[4 + 12 * 5 + 8] = 0xEE;
    CMarkerSet target;
    target.SetFileVersion(100);
    LoadBytes(target, bad);
    CRecordDC dc;
    CDrawContext ctx = DeviceContext(&dc);
    const POINT at{100, 100};
    target.Draw(&dc, &ctx, &at, 5);
    EXPECT_TRUE(dc.Records().empty());

    // Any damaged copy that loads must let every entry be drawn without failing.
    ForEachDamagedCopy(good, 124, [&](const ByteVector& noise) {
        CMarkerSet t;
        t.SetFileVersion(100);
        try {
            LoadBytes(t, noise);
        } catch (const CArchiveException&) {
            return;
        }
        for (int i = 0; i < CMarkerSet::kCount; ++i)
            t.Draw(&dc, &ctx, &at, i);
    });
}

// --- Water-level mark ----------------------------------------------------------------

TEST(WaterLevelMark, OutlineByDirectionAndSize)
{
    struct Case {
        int direction;   // as given to SetDirection
        int size;
        std::vector<POINT> points;
    };
    // At size 500 the tip is at the origin. Pairs of points follow at ±150, −200 (0.3 and 0.4 of
    // the size), ±250 at 0, and ±150 at 100 (0.2), plus a stroke from 100 to 300 (0.6). Direction
    // 1 maps (x, y) to (y, −x), direction 2 maps it to (−y, x), and 7 draws as 2. At size 333
    // values truncate: 0.3 × 333 = 99.9 gives 99.
    const Case cases[] = {
        {0, 500, {{0, 0}, {-150, -200}, {150, -200}, {-250, 0}, {250, 0}, {-150, 100}, {150, 100}, {0, 100}, {0, 300}}},
        {1, 500, {{0, 0}, {-200, 150}, {-200, -150}, {0, 250}, {0, -250}, {100, 150}, {100, -150}, {100, 0}, {300, 0}}},
        {2, 500, {{0, 0}, {200, -150}, {200, 150}, {0, -250}, {0, 250}, {-100, -150}, {-100, 150}, {-100, 0}, {-300, 0}}},
        {7, 500, {{0, 0}, {200, -150}, {200, 150}, {0, -250}, {0, 250}, {-100, -150}, {-100, 150}, {-100, 0}, {-300, 0}}},
        {0, 400, {{0, 0}, {-120, -160}, {120, -160}, {-200, 0}, {200, 0}, {-120, 80}, {120, 80}, {0, 80}, {0, 240}}},
        {1, 333, {{0, 0}, {-133, 99}, {-133, -99}, {0, 166}, {0, -166}, {66, 99}, {66, -99}, {66, 0}, {199, 0}}},
    };
    for (const Case& c : cases) {
        CWaterLevelMark w;
        w.SetSize(c.size);
        w.SetDirection(c.direction);
        std::vector<POINT> actual;
        for (int i = 0; i < CWaterLevelMark::kPointCount; ++i)
            actual.push_back(w.GetOutlinePoint(i));
        ExpectPoints(actual, c.points, "outline");
    }
}

TEST(WaterLevelMark, SizeFromFileIsAppliedBySetDirection)
{
    CWaterLevelMark source;
    source.SetSize(400);
    CWaterLevelMark w;
    LoadBytes(w, Store(source));
    EXPECT_EQ(w.GetSize(), 400);
    // Loading stores the size but keeps the outline built for 500 (−0.3 × 500 = −150). SetSize(0)
    // is ignored, and only SetDirection rebuilds the outline: −0.3 × 400 = −120.
    EXPECT_EQ(w.GetOutlinePoint(1).x, -150);   // not rebuilt by loading
    w.SetSize(400);
    EXPECT_EQ(w.GetOutlinePoint(1).x, -150);   // same size: not rebuilt
    w.SetSize(0);
    EXPECT_EQ(w.GetSize(), 400);
    w.SetDirection(0);
    EXPECT_EQ(w.GetOutlinePoint(1).x, -120);
}

TEST(WaterLevelMark, CadAndDeviceDrawing)
{
    CWaterLevelMark w;
    CRecordCadWriter writer;
    CDrawContext ctx;
    ctx.AttachCadWriter(&writer);
    const POINT at{5000, 3000};
    // Each draw writes one symbol of shape 8 and size 500 with the default pen's colour and flag
    // 1. The last field is 0, 90 and 270 for directions 0, 1 and 2. A hidden mark writes nothing.
    const char* expected[] = {
        "Symbol 5000,3000 500 8 #FF0000 1 0.00",
        "Symbol 5000,3000 500 8 #FF0000 1 90.00",
        "Symbol 5000,3000 500 8 #FF0000 1 270.00",
    };
    for (int d = 0; d < 3; ++d) {
        writer.ClearLog();
        w.SetDirection(d);
        w.Draw(nullptr, &ctx, &at);
        ASSERT_EQ(writer.Log().size(), 1u);
        EXPECT_EQ(writer.Log()[0], expected[d]);
    }
    writer.ClearLog();
    w.SetVisible(FALSE);
    w.Draw(nullptr, &ctx, &at);
    EXPECT_TRUE(writer.Log().empty());

    w.SetVisible(TRUE);
    w.SetDirection(0);
    CRecordDC dc;
    CDrawContext dev = DeviceContext(&dc);
    w.Draw(&dc, &dev, &at);
    const std::vector<CRecordDC::Record>& recs = dc.Records();
    // On the device, size 500 becomes 50 pixels around (500, 300). The triangle's −15 and −20 are
    // the outline's −150 and −200 divided by ten, and the triangle closes back at its tip. Then
    // come the level line at ±25, the short line at ±15 ten pixels lower, and the stroke from +10
    // to +30.
    ASSERT_EQ(recs.size(), 4u);
    ExpectPoints(recs[0].points, Pts({{500, 300}, {485, 280}, {515, 280}, {500, 300}}), "triangle");
    ExpectPoints(recs[1].points, Pts({{475, 300}, {525, 300}}), "level");
    ExpectPoints(recs[2].points, Pts({{485, 310}, {515, 310}}), "short line");
    ExpectPoints(recs[3].points, Pts({{500, 310}, {500, 330}}), "stroke");
    EXPECT_EQ(recs[0].pen.lopnColor, COLORREF(0xFF0000));
}

TEST(WaterLevelMark, RecordAndDamagedSize)
{
    CWaterLevelMark w;
    w.SetSize(700);
    ByteVector expected;
    // The record is version 100, the size, then the pen.
    PutInt(expected, 100);
    PutInt(expected, 700);
    Append(expected, Store(*w.GetPenAttr()));
    EXPECT_EQ(Store(w), expected);

    for (int32_t size : {0, -500}) {
        ByteVector bad = expected;
        // Bytes 4 to 7 are overwritten little-endian with a size of 0 or −500. Either throws, and
        // the target keeps the default 500.
        for (int i = 0; i < 4; ++i)
            bad[4 + i] = BYTE(uint32_t(size) >> (8 * i));
        CWaterLevelMark target;
        EXPECT_THROW(LoadBytes(target, bad), CArchiveException);
        EXPECT_EQ(target.GetSize(), 500);
    }
    // Every truncated copy throws and the size stays at 500.
    for (size_t cut = 0; cut < expected.size(); ++cut) {
        CWaterLevelMark target;
        EXPECT_THROW(LoadBytes(target, ByteVector(expected.begin(), expected.begin() + long(cut))), CArchiveException);
        EXPECT_EQ(target.GetSize(), 500);
    }
}

} // namespace
