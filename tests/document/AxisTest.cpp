/*
 * Tests the axis scale and the axis set that pairs a main scale with a sub scale. The tests cover
 * setters that ignore bad ranges and pitches, mapping of values to page coordinates by side,
 * direction and margins, and step counts bounded by kMaxSteps and kMaxLabels. They also cover
 * drawing to a recording device and to a recording CAD writer, and the binary record layout,
 * including damaged, cut-off and random bytes. Lines and Texts filter the CAD writer's log.
 * DrawOnDeviceAndCad draws once on a 254 dpi device, then attaches a CAD writer to the same
 * context and draws again.
 */
#include "DeviceDrawContext.h"

#include "document/CAxisScale.h"
#include "document/CAxisSet.h"
#include "document/CDrawContext.h"
#include "document/CRecordCadWriter.h"
#include "platform/CArchive.h"
#include "platform/CRecordDC.h"

#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// A device of 254 dpi: 1 pixel = 10 page units; 12 points are 42 pixels.
class Device254 : public CRecordDC {
public:
    // Caps254 sets 254 dpi on both axes and leaves every other capability at its default.
    Device254() : CRecordDC(Caps254()) {}

private:
    static Caps Caps254()
    {
        Caps caps;
        caps.dpiX = caps.dpiY = 254;
        return caps;
    }
};

// A horizontal axis under the plot: origin (1000, 5000), 0..100 over 10000 units.
CAxisScale BottomScale()
{
    // Only the origin is set; the range 0..100, length 10000 and bottom side are the scale's
    // defaults, so 25 maps to x = 1000 + 25 × 100 = 3500.
    CAxisScale s;
    s.SetOrigin(POINT{1000, 5000});
    return s;
}

// rfind with position 0 is a starts-with test; the lines keep their log order.
std::vector<std::string> Lines(const std::vector<std::string>& log)
{
    std::vector<std::string> out;
    for (const std::string& e : log)
        if (e.rfind("Line ", 0) == 0)
            out.push_back(e);
    return out;
}

std::vector<std::string> Texts(const std::vector<std::string>& log)
{
    std::vector<std::string> out;
    for (const std::string& e : log)
        if (e.rfind("Text ", 0) == 0)
            out.push_back(e);
    return out;
}

// The text of a CAD label line "Text l,t,r,b <alignment> <text>".
std::string LabelText(const std::string& line)
{
    // The text follows the third space: after "Text", after the box and after the alignment. "Text
    // 370,5300,1630,5720 5 0" gives "0"; with fewer than three spaces the result is empty.
    size_t at = line.find(' ');
    for (int i = 0; i < 2 && at != std::string::npos; ++i)
        at = line.find(' ', at + 1);
    return at == std::string::npos ? std::string() : line.substr(at + 1);
}

std::string Printed(const char* format, double value)
{
    // snprintf writes at most 63 characters plus the terminator, cutting off longer output.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// --- Settings ------------------------------------------------------------------------

TEST(AxisScale, RangeSettersKeepMinimumBelowMaximum)
{
    // SetRange(5, 5) is refused, so the defaults 0..100 stay; SetRange(10, 0) is stored as 0..10.
    CAxisScale s;
    s.SetRange(5, 5);
    EXPECT_EQ(s.GetMin(), 0.0);
    EXPECT_EQ(s.GetMax(), 100.0);

    s.SetRange(10, 0);
    EXPECT_EQ(s.GetMin(), 0.0);
    EXPECT_EQ(s.GetMax(), 10.0);
    EXPECT_EQ(s.GetTickPitch(), 10.0) << "the tick pitch is not above the span of 10";

    // After the range shrinks to 0..4 the tick pitch reads 2 while the label pitch of 50 is
    // untouched.
    s.SetRange(0, 4);
    EXPECT_EQ(s.GetTickPitch(), 2.0);
    EXPECT_EQ(s.GetLabelPitch(), 50.0);

    // A minimum equal to the maximum and a maximum below the minimum are both ignored, as are NaN
    // and infinite bounds.
    s.SetMin(4);   // at the maximum
    s.SetMax(-1);  // below the minimum
    EXPECT_EQ(s.GetMin(), 0.0);
    EXPECT_EQ(s.GetMax(), 4.0);
    s.SetRange(std::nan(""), 3);
    s.SetRange(0, std::numeric_limits<double>::infinity());
    EXPECT_EQ(s.GetMax(), 4.0);

    // A pitch equal to the span and a negative pitch are ignored; zero is accepted, and a zero
    // tick pitch draws no ticks, as LineModes shows.
    s.SetTickPitch(4);   // equal to the span
    EXPECT_EQ(s.GetTickPitch(), 2.0);
    s.SetTickPitch(-1);
    EXPECT_EQ(s.GetTickPitch(), 2.0);
    s.SetTickPitch(0);
    EXPECT_EQ(s.GetTickPitch(), 0.0);
}

TEST(AxisScale, LabelFormatKeepsTheReferenceAndIgnoresShortTexts)
{
    // A static array, so that EXPECT_EQ compares addresses: the scale keeps the caller's pointer
    // itself. One-character and empty formats are ignored, and nullptr restores the default.
    static const char kTwoDecimals[] = "%.2f";
    CAxisScale s;
    EXPECT_STREQ(s.GetLabelFormat(), "%.0f");
    s.SetLabelFormat(kTwoDecimals);
    EXPECT_EQ(s.GetLabelFormat(), kTwoDecimals);
    s.SetLabelFormat("x");
    s.SetLabelFormat("");
    EXPECT_EQ(s.GetLabelFormat(), kTwoDecimals);
    s.SetLabelFormat(nullptr);
    EXPECT_STREQ(s.GetLabelFormat(), "%.0f");
}

// --- Mapping -------------------------------------------------------------------------

TEST(AxisScale, ValueToCoordBySideAndDirection)
{
    struct Case {
        int side;
        int reversed;
        int startMargin;
        double value;
        POINT expected;
    };
    // Worked values with origin (1000, 5000) and 100 units per value: left reversed gives y = 5000
    // − 2500; a start margin of 500 moves 0 to 1500; left reversed with that margin puts 100 at
    // 5000 − 500 − 10000 = −5500; 150 lies past the end at 16000; 0.0099 × 100 = 0.99 truncates to
    // 0.
    const Case cases[] = {
        {CAxisScale::kSideBottom, 0, 0, 25, {3500, 5000}},
        {CAxisScale::kSideTop, 0, 0, 25, {3500, 5000}},
        {CAxisScale::kSideLeft, 1, 0, 25, {1000, 2500}},
        {CAxisScale::kSideRight, 0, 0, 25, {1000, 7500}},
        {CAxisScale::kSideBottom, 0, 500, 0, {1500, 5000}},
        {CAxisScale::kSideLeft, 1, 500, 100, {1000, -5500}},
        {CAxisScale::kSideBottom, 0, 0, 150, {16000, 5000}},   // not clamped
        {CAxisScale::kSideBottom, 0, 0, 0.0099, {1000, 5000}}, // truncated
    };
    for (const Case& c : cases) {
        CAxisScale s = BottomScale();
        s.SetSide(c.side);
        s.SetStartMargin(c.startMargin);
        if (c.reversed)
            s.Reverse();
        // The origin is set again after Reverse, which moves it, so that every case starts from
        // the same origin.
        s.SetOrigin(POINT{1000, 5000});
        const POINT p = s.ValueToPoint(c.value);
        EXPECT_EQ(p.x, c.expected.x) << "side " << c.side << " value " << c.value;
        EXPECT_EQ(p.y, c.expected.y) << "side " << c.side << " value " << c.value;
    }
}

// The quick path divides the length by the span once; every value must land on the
// coordinate of multiplying by the length and then dividing by the span, also values on
// a whole coordinate exactly and after the range or length changes.
TEST(AxisScale, ValueToCoordMatchesMultiplyingThenDividing)
{
    // A fixed seed keeps the values repeatable; they run from 0.2 spans below the minimum to 0.2
    // above the maximum, so coordinates outside the axis are checked too.
    std::mt19937 rng(1215);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int lengths[] = {1, 700, 10000, 18000, 123457};
    // {250, 250.0000001} gives a span of 1e-7 and {-1e9, 1e9} a span of 2e9, stressing the
    // division at both ends.
    const double ranges[][2] = {{0, 100}, {1.0, 16001.7}, {-3.3, 7.1}, {0, 0.3}, {250, 250.0000001}, {-1e9, 1e9}};
    for (int length : lengths)
        for (const auto& range : ranges) {
            CAxisScale s;
            s.SetLength(length);
            s.SetRange(range[0], range[1]);
            s.SetOrigin(POINT{0, 0});
            const double min = s.GetMin();
            const double span = s.GetMax() - min;
            std::vector<double> values;
            for (int i = 0; i < 2000; ++i)
                values.push_back(min + (unit(rng) * 1.4 - 0.2) * span);
            // Values on whole coordinates: min + k * span / length.
            for (int k = -20; k <= 20; ++k)
                values.push_back(min + k * span / length);
            for (double v : values) {
                // The reference multiplies before dividing and truncates toward zero with the
                // cast; ASSERT stops at the first mismatch, whose message names length, range and
                // value.
                const long long d = (long long)((v - min) * double(length) / span);
                const int expected = s.ValueToCoord(s.GetMin()) + int(d);
                ASSERT_EQ(s.ValueToCoord(v), expected) << length << " " << range[0] << ".." << range[1] << " value " << v;
            }
        }
}

TEST(AxisScale, ReversingKeepsTheStretchAndReturnsTheOrigin)
{
    // Left side with margins 500 and 300: reversing moves the origin y by length plus both
    // margins, 10000 + 800, so 0 sits at 15800 − 500 and 100 at 5000 + 300.
    CAxisScale s = BottomScale();
    s.SetSide(CAxisScale::kSideLeft);
    s.SetMargins(500, 300);
    const int lowEnd = s.ValueToCoord(0);
    const int highEnd = s.ValueToCoord(100);
    s.SetReversed(1);
    EXPECT_EQ(s.GetOrigin().y, 5000 + 10800);
    EXPECT_EQ(s.ValueToCoord(0), 5000 + 10800 - 500);
    EXPECT_EQ(s.ValueToCoord(100), 5000 + 300);
    s.SetReversed(1);   // already reversed: nothing
    EXPECT_EQ(s.GetOrigin().y, 5000 + 10800);
    s.SetReversed(0);
    EXPECT_EQ(s.GetOrigin().y, 5000);
    EXPECT_EQ(s.ValueToCoord(0), lowEnd);
    EXPECT_EQ(s.ValueToCoord(100), highEnd);
}

TEST(AxisScale, MinTickEndPointsAwayFromThePlot)
{
    // Sides are used directly as indexes 0 to 3; each expected end lies 200 units from the origin,
    // on the side away from the plot.
    const int sides[] = {0, 1, 2, 3};
    const POINT expected[] = {{800, 5000}, {1200, 5000}, {1000, 4800}, {1000, 5200}};
    for (int side : sides) {
        CAxisScale s = BottomScale();
        s.SetSide(side);
        EXPECT_EQ(s.GetMinTickEnd().x, expected[side].x) << side;
        EXPECT_EQ(s.GetMinTickEnd().y, expected[side].y) << side;
    }
}

// --- Step positions (ticks, labels, grid) ---------------------------------------------

TEST(AxisSteps, PositionsAreComputedFromTheIndex)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double min, max, pitch;
        int count;
        double last;
    };
    // Each position is min + index × pitch, so 0..100 by 30 gives 0, 30, 60, 90. Zero, negative
    // and NaN pitches give no position, an infinite one gives only the minimum, and counts stop at
    // 10,000.
    const Case cases[] = {
        {0, 100, 10, 11, 100},
        {0, 100, 50, 3, 100},
        {0, 100, 100, 2, 100},
        {0, 100, 30, 4, 90},
        {2, 49, 4.7, 11, 49},          // adding 4.7 ten times overshoots 49
        {0, 1, 0.1, 11, 1},
        {-3, 3, 0.3, 21, 3},
        {0, 0.3, 0.1, 4, 0.3},         // 0.3 / 0.1 falls just short of 3
        {0, 100, 0, 0, 0},
        {0, 100, -5, 0, 0},
        {0, 100, std::nan(""), 0, 0},
        {0, 100, inf, 1, 0},
        {0, 100, 1e-300, 10000, 9999 * 1e-300},   // would never advance: bounded
        {0, 9999, 1, 10000, 9999},                // exactly the limit
        {0, 10000, 1, 10000, 9999},               // one position over it: the first 10,000
    };
    for (const Case& c : cases) {
        const int n = CAxisScale::GetStepCount(c.min, c.max, c.pitch);
        EXPECT_EQ(n, c.count) << c.min << ".." << c.max << " by " << c.pitch;
        // The last value is checked only when there is a position to ask for.
        if (n > 0 && c.count > 0) {
            EXPECT_EQ(CAxisScale::GetStepValue(c.min, c.max, c.pitch, n - 1), c.last)
                << c.min << ".." << c.max << " by " << c.pitch;
        }
    }
}

// --- Drawing -------------------------------------------------------------------------

TEST(AxisDraw, CadTicksKeepTheEndTick)
{
    // Label pitch 0 leaves only lines: the axis line and 11 ticks from 2 to 49. The tick at 6.7
    // lies (6.7 − 2) / 47 × 10000 = 1000 units along, at x 2000.
    CAxisScale s = BottomScale();
    s.SetScale(2, 49, 4.7);
    s.SetLabelPitch(0);
    CRecordCadWriter writer;
    CDrawContext ctx;
    ctx.AttachCadWriter(&writer);
    CRecordDC dc;
    s.Draw(&dc, &ctx);

    const std::vector<std::string>& log = writer.Log();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log.front(), "SetPen 0 #000000");
    EXPECT_EQ(log[1], "Line 1000,5000 11000,5000");
    EXPECT_EQ(log.back(), "ResetPen");
    const std::vector<std::string> lines = Lines(log);
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[1], "Line 1000,5000 1000,5200");
    EXPECT_EQ(lines[2], "Line 2000,5000 2000,5200");   // 6.7 maps to 4.7 / 47 of the length
    EXPECT_EQ(lines[11], "Line 11000,5000 11000,5200");
    EXPECT_EQ(ctx.GetCadFailureCount(), 0);
}

// A stored pitch finer than the limit (the axis pages refuse to enter one) draws its
// first 10,000 ticks and 1,000 labels from the minimum, never none, and ends.
TEST(AxisDraw, TinyPitchDrawsItsFirstPositionsUpToTheLimit)
{
    // A pitch of 0.001 over 0..100 would give 100,001 ticks; only the first kMaxSteps are drawn.
    // The last tick, at 9.999, lies 999.9 units along and truncates to 1999. The label pitch of
    // 1e-12 gives kMaxLabels labels, and the last, 999e-12, prints as "0".
    CAxisScale s = BottomScale();
    s.SetTickPitch(0.001);
    ASSERT_EQ(s.GetTickPitch(), 0.001);
    s.SetLabelPitch(1e-12);
    CRecordCadWriter writer;
    CDrawContext ctx;
    ctx.AttachCadWriter(&writer);
    CRecordDC dc;
    s.Draw(&dc, &ctx);
    const std::vector<std::string> lines = Lines(writer.Log());
    ASSERT_EQ(lines.size(), 1u + CAxisScale::kMaxSteps);   // the axis line and the ticks
    EXPECT_EQ(lines[1], "Line 1000,5000 1000,5200");
    // 9.999 of 100 over 10000 page units.
    EXPECT_EQ(lines.back(), "Line 1999,5000 1999,5200");
    const std::vector<std::string> texts = Texts(writer.Log());
    ASSERT_EQ(texts.size(), size_t(CAxisScale::kMaxLabels));
    EXPECT_EQ(LabelText(texts.back()), "0");   // 999e-12
}

// What an axis draws on a 254 dpi device and, with the same context, into a CAD export:
// the labels' texts and the number of lines (axis line and ticks).
struct DrawnAxis {
    // Labels are kept as text; lines are counted only. On the device every record that is not a
    // DrawText counts as a line.
    std::vector<std::string> deviceLabels, cadLabels;
    size_t deviceLines = 0, cadLines = 0;
};

DrawnAxis DrawOnDeviceAndCad(CAxisScale& s)
{
    DrawnAxis drawn;
    Device254 dc;
    CDrawContext ctx = DeviceContext(&dc);
    s.Draw(&dc, &ctx);
    for (const CRecordDC::Record& r : dc.Records())
        if (r.kind == CRecordDC::Kind::DrawText)
            drawn.deviceLabels.push_back(r.text);
        else
            ++drawn.deviceLines;
    // The CAD draw reuses the context of the device draw, so both use the same font metrics.
    CRecordCadWriter writer;
    ctx.AttachCadWriter(&writer);
    s.Draw(&dc, &ctx);
    for (const std::string& line : Texts(writer.Log()))
        drawn.cadLabels.push_back(LabelText(line));
    drawn.cadLines = Lines(writer.Log()).size();
    return drawn;
}

// Axes as the pages make them (fewer than 1,000 label pitches in the range) draw every
// label, each the value as printf formats it with the axis's format.
TEST(AxisDraw, SaneAxesDrawEveryLabelInItsFormat)
{
    struct Case {
        double min, max, pitch;
        const char* format;
        int count;
    };
    // Counts follow from the span and pitch: 370.5 / 0.5 + 1 = 742, 1e14 / 1.25e11 + 1 = 801, and
    // 0..999 by 1 gives exactly 1000.
    const Case cases[] = {
        {0, 100, 10, "%.0f", 11},           {-20.5, 350, 0.5, "%.2f", 742},
        {0, 1e14, 1e13, "%.8f", 11},        {-1e14, 0, 1.25e11, "%.3f", 801},
        {0.001, 0.002, 0.0001, "%.8f", 11}, {0, 999, 1, "%.1f", 1000},
        {-0.5, 0.5, 0.25, "%.0f", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " by " << c.pitch);
        CAxisScale s = BottomScale();
        s.SetRange(c.min, c.max);
        // A tick pitch of 0 leaves only the axis line, so just labels are compared.
        s.SetTickPitch(0);
        s.SetLabelPitch(c.pitch);
        s.SetLabelFormat(c.format);
        const DrawnAxis drawn = DrawOnDeviceAndCad(s);
        ASSERT_EQ(drawn.deviceLabels.size(), size_t(c.count));
        ASSERT_EQ(drawn.cadLabels.size(), size_t(c.count));
        for (int i = 0; i < c.count; ++i) {
            const std::string expected = Printed(c.format, CAxisScale::GetStepValue(c.min, c.max, c.pitch, i));
            EXPECT_EQ(drawn.deviceLabels[size_t(i)], expected) << i;
            EXPECT_EQ(drawn.cadLabels[size_t(i)], expected) << i;
        }
    }
}

// A damaged record's range, far beyond any data, with a pitch finer than the pages take:
// at most 1,000 labels, each a few characters (values of 1e15 and more with an exponent
// and 15 significant digits), on the device and in a CAD export; at most 10,000 ticks.
TEST(AxisDraw, DamagedRangeDrawsFewShortLabels)
{
    struct Case {
        double min, max, pitch;
        const char* format;
        const char* first;    // the first two labels
        const char* second;
    };
    // In the third case min + pitch rounds back to −8e307, so the second label equals the first.
    const Case cases[] = {
        {-1e300, 1e300, 1e296, "%.8f", "-1e+300", "-9.999e+299"},
        {1e300, 2e300, 1e290, "%.0f", "1e+300", "1.0000000001e+300"},
        {-8e307, 8e307, 1e-300, "%.3f", "-8e+307", "-8e+307"},   // too fine to move the value
        {0, 1e20, 1e15, "%.2f", "0.00", "1e+15"},
        {-5e14, 5e14, 1e11, "%.8f", "-500000000000000.00000000", "-499900000000000.00000000"},
    };
    // Labels are capped at kMaxLabels, so exactly that many are expected on both outputs and none
    // longer than this.
    const size_t longest = 25;   // "-999999999999999.99999999"
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " by " << c.pitch);
        CAxisScale s = BottomScale();
        s.SetRange(c.min, c.max);
        s.SetTickPitch(c.pitch);
        s.SetLabelPitch(c.pitch);
        s.SetLabelFormat(c.format);
        const DrawnAxis drawn = DrawOnDeviceAndCad(s);
        EXPECT_LE(drawn.deviceLines, size_t(1 + CAxisScale::kMaxSteps));
        EXPECT_LE(drawn.cadLines, size_t(1 + CAxisScale::kMaxSteps));
        for (const std::vector<std::string>* labels : {&drawn.deviceLabels, &drawn.cadLabels}) {
            ASSERT_EQ(labels->size(), size_t(CAxisScale::kMaxLabels));
            EXPECT_EQ((*labels)[0], c.first);
            EXPECT_EQ((*labels)[1], c.second);
            for (const std::string& text : *labels)
                EXPECT_LE(text.size(), longest) << text;
        }
        // The size a graph makes room for is that of such a label too.
        Device254 dc;
        CDrawContext ctx = DeviceContext(&dc);
        const SIZE size = s.GetLabelSize(&dc, &ctx);
        EXPECT_LE(size.cx, LONG(longest * 21 * 10));
    }
}

TEST(AxisDraw, CadLabelsAtPitchWithMiddleCentreBoxes)
{
    // The default label pitch of 50 gives labels at 0, 50 and 100. Each box is twice the 630-unit
    // text width, centred on the value (1000 ± 630). Its top is 5300, that is 5000 plus the 200
    // tick and the 100 gap, and it is 420 high.
    CAxisScale s = BottomScale();
    CRecordCadWriter writer;
    Device254 dc;
    CDrawContext ctx = DeviceContext(&dc);
    ctx.AttachCadWriter(&writer);
    s.Draw(&dc, &ctx);

    // 12 points at 254 dpi: 42 pixels high, "100" 63 wide -> 630 x 420 page units.
    const std::vector<std::string> texts = Texts(writer.Log());
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Text 370,5300,1630,5720 5 0");
    EXPECT_EQ(texts[1], "Text 5370,5300,6630,5720 5 50");
    EXPECT_EQ(texts[2], "Text 10370,5300,11630,5720 5 100");
    const std::vector<std::string>& log = writer.Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "ResetFont"), log.end());

    // A label pitch of the whole span: the two ends only.
    writer.ClearLog();
    // A pitch equal to the span leaves the two ends only.
    s.SetLabelPitch(100);
    s.Draw(&dc, &ctx);
    ASSERT_EQ(Texts(writer.Log()).size(), 2u);
    EXPECT_EQ(Texts(writer.Log())[1], "Text 10370,5300,11630,5720 5 100");
}

TEST(AxisDraw, CadVerticalLabelsAreMiddleRight)
{
    // On the left side the box ends at x 700 and starts 630 further left. It is 2 × 420 high,
    // centred on the value, so 5000 ± 420 for 0 and 15000 ± 420 for 100.
    CAxisScale s = BottomScale();
    s.SetSide(CAxisScale::kSideLeft);
    s.SetLabelPitch(100);
    CRecordCadWriter writer;
    Device254 dc;
    CDrawContext ctx = DeviceContext(&dc);
    ctx.AttachCadWriter(&writer);
    s.Draw(&dc, &ctx);
    const std::vector<std::string> texts = Texts(writer.Log());
    ASSERT_EQ(texts.size(), 2u);
    // anchor x = 1000 - 200 - 100; box 630 wide to its left, 2 × 420 high around the value
    EXPECT_EQ(texts[0], "Text 70,4580,700,5420 6 0");
    EXPECT_EQ(texts[1], "Text 70,14580,700,15420 6 100");
}

TEST(AxisDraw, DeviceTicksAndLabels)
{
    // On the device coordinates are pixels, page units / 10: the axis runs from (100, 500) to y
    // 1500. Tick pitch 50 gives ticks at 0, 50 and 100, the last from x 80 to 100. The label "100"
    // ends at x 70 and is 63 pixels wide and 42 high.
    CAxisScale s = BottomScale();
    s.SetSide(CAxisScale::kSideLeft);
    s.SetTickPitch(50);
    s.SetLabelPitch(100);
    s.GetPen().SetColor(RGB(255, 0, 0));
    Device254 dc;
    CDrawContext ctx = DeviceContext(&dc);
    s.Draw(&dc, &ctx);

    std::vector<CRecordDC::Record> lines, texts;
    for (const CRecordDC::Record& r : dc.Records())
        (r.kind == CRecordDC::Kind::DrawText ? texts : lines).push_back(r);
    ASSERT_EQ(lines.size(), 4u);   // axis line and three ticks
    EXPECT_EQ(lines[0].points[0].x, 100);
    EXPECT_EQ(lines[0].points[0].y, 500);
    EXPECT_EQ(lines[0].points[1].y, 1500);
    EXPECT_EQ(lines[0].pen.lopnColor, RGB(255, 0, 0));
    EXPECT_EQ(lines[3].points[0].x, 80);
    EXPECT_EQ(lines[3].points[0].y, 1500);
    EXPECT_EQ(lines[3].points[1].x, 100);

    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, "100");
    EXPECT_EQ(texts[1].format, UINT(DT_SINGLELINE | DT_VCENTER | DT_RIGHT));
    EXPECT_EQ(texts[1].rect.right, 70);
    EXPECT_EQ(texts[1].rect.left, 70 - 63);
    EXPECT_EQ(texts[1].rect.top, 1500 - 21);
    EXPECT_EQ(texts[1].rect.bottom, 1500 + 21);
    EXPECT_EQ(texts[1].font.lfHeight, -42);

    // Monochrome output draws in black; the device is left as it was.
    dc.ClearRecords();
    // With colour output off the pen is black although the scale's pen is red; afterwards the DC's
    // current font must have the default CFont height again.
    ctx.SetColorOutput(FALSE);
    s.Draw(&dc, &ctx);
    EXPECT_EQ(dc.Records().front().pen.lopnColor, RGB(0, 0, 0));
    EXPECT_EQ(dc.GetCurrentPen().Log().lopnColor, RGB(0, 0, 0));
    EXPECT_EQ(dc.GetCurrentFont().Log().lfHeight, CFont().Log().lfHeight);
}

TEST(AxisDraw, HiddenPenDrawsNothingAtAll)
{
    // A hidden line suppresses everything: whole draws, single ticks and labels, on the device and
    // in CAD.
    CAxisScale s = BottomScale();
    s.ShowLine(FALSE);
    Device254 dc;
    CDrawContext ctx = DeviceContext(&dc);
    s.Draw(&dc, &ctx);
    s.DrawTickAt(&dc, &ctx, 50);
    s.DrawLabelAt(&dc, &ctx, 50);
    EXPECT_TRUE(dc.Records().empty());
    CRecordCadWriter writer;
    ctx.AttachCadWriter(&writer);
    s.Draw(&dc, &ctx);
    EXPECT_TRUE(writer.Log().empty());
}

TEST(AxisDraw, LineModes)
{
    // Margins 500 and 300: a data line runs from origin + 500 for 10000 units, and a total line
    // covers length plus both margins from the origin. Reversed with the origin reset to 1000, the
    // data line runs from 500 down to −9500 and the total line from 1000 down to −9800.
    struct Case {
        int mode;
        int reversed;
        const char* line;
    };
    const Case cases[] = {
        {CAxisScale::kLineData, 0, "Line 1500,5000 11500,5000"},
        {CAxisScale::kLineTotal, 0, "Line 1000,5000 11800,5000"},
        {CAxisScale::kLineData, 1, "Line -9500,5000 500,5000"},
        {CAxisScale::kLineTotal, 1, "Line -9800,5000 1000,5000"},
        {CAxisScale::kLineNone, 0, nullptr},
    };
    for (const Case& c : cases) {
        CAxisScale s = BottomScale();
        s.SetMargins(500, 300);
        s.SetTickPitch(0);
        s.SetLabelPitch(0);
        if (c.reversed)
            s.Reverse();
        s.SetOrigin(POINT{1000, 5000});
        s.SetLineMode(c.mode);
        CRecordCadWriter writer;
        CDrawContext ctx;
        ctx.AttachCadWriter(&writer);
        CRecordDC dc;
        s.Draw(&dc, &ctx);
        const std::vector<std::string> lines = Lines(writer.Log());
        if (!c.line) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.mode;
        EXPECT_EQ(lines[0], c.line);
    }
}

TEST(AxisDraw, SingleTickAndLabel)
{
    // A tick is wrapped in SetPen and ResetPen, a label in SetFont and ResetFont; 25 maps to x
    // 3500, and the box is 3500 ± 630.
    CAxisScale s = BottomScale();
    CRecordCadWriter writer;
    Device254 dc;
    CDrawContext ctx = DeviceContext(&dc);
    ctx.AttachCadWriter(&writer);
    s.DrawTickAt(&dc, &ctx, 25);
    s.DrawLabelAt(&dc, &ctx, 25);
    // The font line uses the scale's own face name, so the expectation does not depend on the
    // default face.
    const CString font = "SetFont " + s.GetLabelFont().GetFaceName() + " 12 #000000";
    const std::vector<std::string> expected = {
        "SetPen 0 #000000", "Line 3500,5000 3500,5200", "ResetPen",
        font.str(), "Text 2870,5300,4130,5720 5 25", "ResetFont",
    };
    EXPECT_EQ(writer.Log(), expected);
}

// A damaged record's axis by the end of the page coordinates, with the longest tick and
// gap: ticks and labels stop at the end, on the page and on the device.
TEST(AxisDraw, TicksAndLabelsPastTheEndOfTheCoordinatesStopThere)
{
    const int hi = INT_MAX, lo = INT_MIN;
    const std::string H = std::to_string(hi), L = std::to_string(lo);
    struct Case {
        int side;
        // Tick length and gap of INT_MAX would carry the tick end and label far past the int
        // range; the expectations have them stop at INT_MIN or INT_MAX.
        POINT origin;        // 100 units from the end the ticks point to
        POINT minTickEnd;    // and of the minimum's tick
        std::string label;   // the minimum's label: 630 x 420 page units at the end
        POINT deviceOrigin;  // puts the end on the device's end
        LONG RECT::*nearEdge;
        LONG RECT::*farEdge;
        LONG deviceNear, deviceFar;   // "100" is 63 x 42 pixels
    };
    const Case cases[] = {
        {CAxisScale::kSideLeft, {lo + 100, 1000}, {lo, 1000}, "Text " + L + ",580," + std::to_string(lo + 630) + ",1420 6 0",
         {lo, 0}, &RECT::left, &RECT::right, lo, lo + 63},
        {CAxisScale::kSideRight, {hi - 100, 1000}, {hi, 1000}, "Text " + H + ",580," + H + ",1420 6 0",
         {hi, 0}, &RECT::left, &RECT::right, hi, hi},
        {CAxisScale::kSideTop, {1000, lo + 100}, {1000, lo}, "Text 370," + L + ",1630," + std::to_string(lo + 420) + " 5 0",
         {0, lo}, &RECT::top, &RECT::bottom, lo, lo + 42},
        {CAxisScale::kSideBottom, {1000, hi - 100}, {1000, hi}, "Text 370," + H + ",1630," + H + " 5 0",
         {0, hi}, &RECT::top, &RECT::bottom, hi, hi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        CAxisScale s;
        s.SetSide(c.side);
        s.SetOrigin(c.origin);
        s.SetTickLengthAndGap(hi, hi);
        s.SetLabelPitch(100);
        EXPECT_EQ(s.GetMinTickEnd(), c.minTickEnd);

        CRecordCadWriter writer;
        Device254 dc;
        CDrawContext ctx = DeviceContext(&dc);
        ctx.AttachCadWriter(&writer);
        s.Draw(&dc, &ctx);
        const std::vector<std::string> lines = Lines(writer.Log());
        ASSERT_GE(lines.size(), 2u);
        const POINT& o = c.origin;
        const POINT& e = c.minTickEnd;
        // The expected line runs from the smaller coordinate to the larger: origin to end for the
        // right and bottom sides, end to origin for left and top.
        const bool outward = c.side == CAxisScale::kSideRight || c.side == CAxisScale::kSideBottom;
        const POINT from = outward ? o : e, to = outward ? e : o;
        EXPECT_EQ(lines[1], "Line " + std::to_string(from.x) + "," + std::to_string(from.y) + " " +
                                std::to_string(to.x) + "," + std::to_string(to.y));
        const std::vector<std::string> texts = Texts(writer.Log());
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0], c.label);

        // With the writer detached the second draw goes only to the device. The device origin
        // moves page coordinates so that the end falls on the device's end, where label boxes are
        // held to the limits.
        ctx.DetachCadWriter();
        ctx.SetDeviceOrigin(c.deviceOrigin);
        dc.ClearRecords();
        s.Draw(&dc, &ctx);
        int labels = 0;
        for (const CRecordDC::Record& r : dc.Records()) {
            if (r.kind != CRecordDC::Kind::DrawText)
                continue;
            ++labels;
            EXPECT_EQ(r.rect.*c.nearEdge, c.deviceNear) << r.text;
            EXPECT_EQ(r.rect.*c.farEdge, c.deviceFar) << r.text;
        }
        EXPECT_EQ(labels, 2);
    }

    // Reversing an axis by the end moves its origin to the end, no further.
    CAxisScale s;
    // Reversing moves the origin by the length, which would pass INT_MAX here; it stops at
    // INT_MAX.
    s.SetOrigin(POINT{hi - 5, 0});
    s.Reverse();
    EXPECT_EQ(s.GetOrigin(), (POINT{hi, 0}));
}

TEST(AxisDraw, LabelSizeIsThatOfTheWiderEnd)
{
    // "5" is one 21-pixel digit, 210 page units wide and 420 high; GetLabelSize takes the wider of
    // the two end labels, "100" at 630.
    CAxisScale s = BottomScale();
    Device254 dc;
    CDrawContext ctx = DeviceContext(&dc);
    const SIZE one = s.GetValueLabelSize(&dc, &ctx, 5);
    EXPECT_EQ(one.cx, 210);
    EXPECT_EQ(one.cy, 420);
    const SIZE both = s.GetLabelSize(&dc, &ctx);
    EXPECT_EQ(both.cx, 630);
    EXPECT_EQ(both.cy, 420);
}

// --- Axis set ------------------------------------------------------------------------

TEST(AxisSet, DefaultsAndBothScaleOperations)
{
    CAxisSet a;
    EXPECT_TRUE(a.IsVisible());
    EXPECT_TRUE(a.IsSubTicksShown());
    EXPECT_EQ(a.GetSubTickLength(), 100);
    EXPECT_EQ(a.GetSubTickPitch(), 5.0);
    EXPECT_FALSE(a.GetSubScale().GetLabelFont().IsVisible());
    EXPECT_FALSE(a.IsGridShown());

    // SetLineMode sets the main scale only; the sub scale's line mode becomes none.
    a.SetLineMode(CAxisScale::kLineTotal);
    EXPECT_EQ(a.GetLineMode(), CAxisScale::kLineTotal);
    EXPECT_EQ(a.GetSubScale().GetLineMode(), CAxisScale::kLineNone);

    // SetScale takes minimum, maximum, tick pitch and sub tick pitch; the sub scale follows side,
    // origin and reversal, so both scales map 5 to the same coordinate.
    a.SetScale(0, 20, 4, 1);
    EXPECT_EQ(a.GetSubScale().GetMax(), 20.0);
    EXPECT_EQ(a.GetTickPitch(), 4.0);
    EXPECT_EQ(a.GetSubTickPitch(), 1.0);
    a.SetSide(CAxisScale::kSideLeft);
    a.SetOrigin(POINT{100, 200});
    a.SetReversed(1);
    EXPECT_EQ(a.GetSubScale().ValueToCoord(5), a.GetMainScale().ValueToCoord(5));

    CAxisSet copy;
    copy = a;
    EXPECT_EQ(copy.GetSubScale().GetOrigin().y, a.GetSubScale().GetOrigin().y);
    EXPECT_EQ(copy.GetLineMode(), CAxisScale::kLineTotal);
}

TEST(AxisSet, DrawsSubScaleFirstAndNothingWhenHidden)
{
    // The sub scale is drawn first, so its blue pen opens the log. It gives 22 lines, its axis
    // line and ticks every 5 over 0..100, each 100 long; then come the main scale's 12.
    CAxisSet a;
    a.SetOrigin(POINT{1000, 5000});
    a.SetLabelPitch(0);
    a.GetSubAxisPen()->SetColor(RGB(0, 0, 255));
    CRecordCadWriter writer;
    CDrawContext ctx;
    ctx.AttachCadWriter(&writer);
    CRecordDC dc;
    a.Draw(&dc, &ctx);
    const std::vector<std::string>& log = writer.Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "SetPen 0 #FF0000");   // COLORREF of blue
    // The sub scale keeps its own line unless SetLineMode took it away.
    ASSERT_EQ(Lines(log).size(), 22u + 12u);
    EXPECT_EQ(Lines(log)[1], "Line 1000,5000 1000,5100");
    EXPECT_EQ(Lines(log)[22], "Line 1000,5000 11000,5000");
    EXPECT_EQ(Lines(log)[23], "Line 1000,5000 1000,5200");

    writer.ClearLog();
    // Without sub ticks only the main scale's 12 lines remain; a hidden set draws nothing, single
    // ticks included.
    a.ShowSubTicks(FALSE);
    a.Draw(&dc, &ctx);
    EXPECT_EQ(Lines(writer.Log()).size(), 12u);

    writer.ClearLog();
    a.SetVisible(FALSE);
    a.Draw(&dc, &ctx);
    a.DrawTickAt(&dc, &ctx, 5);
    EXPECT_TRUE(writer.Log().empty());
}

// --- Records -------------------------------------------------------------------------

TEST(AxisRecord, ScaleLayout)
{
    // The record holds eleven 32-bit ints, then min, max, tick pitch and label pitch as doubles,
    // then the pen's and font's own records. The stored origin y is after reversal: 7000 + 8000 +
    // 500 + 300.
    CAxisScale s;
    s.SetLineMode(1);
    s.SetSide(CAxisScale::kSideRight);
    s.SetMargins(500, 300);
    s.SetLength(8000);
    s.SetTickLength(150);
    s.SetLabelGap(50);
    s.SetOrigin(POINT{-20, 7000});
    s.SetScale(-1.5, 12, 0.5);
    s.SetLabelPitch(2.5);
    s.Reverse();

    ByteVector expected;
    for (int32_t v : {100, 1, 1, 1, 500, 300, 8000, 150, 50, -20, 7000 + 8800})
        PutInt(expected, v);
    for (double v : {-1.5, 12.0, 0.5, 2.5})
        PutDouble(expected, v);
    const ByteVector pen = Store(s.GetPen());
    const ByteVector font = Store(s.GetLabelFont());
    expected.insert(expected.end(), pen.begin(), pen.end());
    expected.insert(expected.end(), font.begin(), font.end());
    EXPECT_EQ(Store(s), expected);

    // Loading restores the reversed state and origin, so mapping matches and storing again gives
    // the same bytes.
    CAxisScale back;
    LoadBytes(back, expected);
    EXPECT_EQ(back.GetLineMode(), 1);
    EXPECT_EQ(back.IsReversed(), 1);
    EXPECT_EQ(back.GetOrigin().y, 15800);
    EXPECT_EQ(back.GetMin(), -1.5);
    EXPECT_EQ(back.ValueToCoord(12), s.ValueToCoord(12));
    EXPECT_EQ(Store(back), expected);
}

TEST(AxisRecord, SetLayoutAndRoundTrip)
{
    CAxisSet a;
    a.SetVisible(FALSE);
    a.SetGridExtension(250);
    a.ShowGrid(TRUE);
    a.SetScale(10, 60, 10, 2);

    ByteVector expected;
    // Four ints come first (0 for the hidden set, 1 for the grid, 250 for the extension), then the
    // grid pen, main scale and sub scale records.
    for (int32_t v : {100, 0, 1, 250})
        PutInt(expected, v);
    for (const ByteVector& part : {Store(*a.GetGridPen()), Store(a.GetMainScale()), Store(a.GetSubScale())})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(Store(a), expected);

    // Flags other than 0 and 1 are read as set.
    ByteVector odd = expected;
    // Byte 4 begins the second int, which holds 0 for the hidden set; 7 must load as visible.
    odd[4] = 7;
    CAxisSet back;
    LoadBytes(back, odd);
    EXPECT_TRUE(back.IsVisible());
    EXPECT_TRUE(back.IsGridShown());
    EXPECT_EQ(back.GetGridExtension(), 250);
    EXPECT_EQ(back.GetSubTickPitch(), 2.0);
    EXPECT_EQ(back.GetMin(), 10.0);
}

// Offset of the scale's doubles inside an axis-set record.
constexpr size_t kSetHeader = 16 + 32;
// The main scale's record starts after four ints (16 bytes) and the grid pen (32 bytes); its min
// double follows its eleven ints (44 bytes), then max, tick pitch and label pitch at 8-byte steps.
constexpr size_t kMinOffset = kSetHeader + 44;

TEST(AxisRecord, DamagedRangeOrPitchFailsAndKeepsTheSet)
{
    // Each case overwrites one double in a good record. Loading must throw CArchiveException and
    // leave the target's scale (−5..5, sub pitch 0.5) as it was.
    CAxisSet original;
    original.SetScale(0, 10, 2, 1);
    const ByteVector good = Store(original);
    struct Case {
        size_t offset;
        double value;
    };
    const Case cases[] = {
        {kMinOffset, 10.0},                                        // min == max
        {kMinOffset, 50.0},                                        // min > max
        {kMinOffset, std::nan("")},
        {kMinOffset + 8, std::numeric_limits<double>::infinity()},
        {kMinOffset + 16, -1.0},                                   // tick pitch
        {kMinOffset + 24, std::nan("")},                           // label pitch
    };
    for (const Case& c : cases) {
        ByteVector bad = good;
        ByteVector value;
        PutDouble(value, c.value);
        std::copy(value.begin(), value.end(), bad.begin() + long(c.offset));
        CAxisSet target;
        target.SetScale(-5, 5, 1, 0.5);
        EXPECT_THROW(LoadBytes(target, bad), CArchiveException) << c.offset << " " << c.value;
        EXPECT_EQ(target.GetMin(), -5.0);
        EXPECT_EQ(target.GetMax(), 5.0);
        EXPECT_EQ(target.GetSubTickPitch(), 0.5);
    }
    // A side out of range.
    ByteVector bad = good;
    // Byte kSetHeader + 12 lies in the fourth int of the main scale record; writing 9 there is
    // refused as a side.
    bad[kSetHeader + 12] = 9;
    CAxisSet target;
    EXPECT_THROW(LoadBytes(target, bad), CArchiveException);
}

TEST(AxisRecord, CutOffAndRandomRecordsFailCleanly)
{
    CAxisSet original;
    original.SetScale(0, 10, 2, 1);
    const ByteVector good = Store(original);
    // Every cut-off prefix, the empty one included, must throw and leave the target's min and tick
    // pitch unchanged.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        ByteVector part(good.begin(), good.begin() + long(cut));
        CAxisSet target;
        target.SetScale(-5, 5, 1, 0.5);
        EXPECT_THROW(LoadBytes(target, part), CArchiveException) << cut;
        EXPECT_EQ(target.GetMin(), -5.0) << cut;
        EXPECT_EQ(target.GetTickPitch(), 1.0) << cut;
    }

    std::mt19937 rng(8);
    // 300 rounds change 1 to 8 random bytes, and every third round also truncates the record; a
    // record that loads must still map and draw.
    for (int round = 0; round < 300; ++round) {
        ByteVector noise = good;
        const int flips = 1 + int(rng() % 8);
        for (int i = 0; i < flips; ++i)
            noise[rng() % noise.size()] = BYTE(rng());
        if (round % 3 == 0)
            noise.resize(rng() % noise.size());
        CAxisSet target;
        try {
            LoadBytes(target, noise);
        } catch (const CArchiveException&) {
            continue;
        }
        // Whatever was accepted maps and draws without harm (the recording device's metrics
        // overflow for absurd font sizes).
        (void)target.ValueToPoint(target.GetMax());
        if (target.GetLabelFont()->GetPointSize() > 1000)
            continue;
        CRecordDC dc;
        CDrawContext ctx = DeviceContext(&dc);
        target.Draw(&dc, &ctx);
    }
}

} // namespace
