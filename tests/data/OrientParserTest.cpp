/*
 * Drives COrientParser through tables of orientation texts in notations 101, 102 and 103 and
 * checks the quadrant pair (strike, dip) it stores, or that it refuses. A parameterised fixture
 * takes one ParseCase per instance, and refused cases check only the result. Round-trip tests
 * render pairs with COrientCellIO::Format and parse them back. A random test checks that any
 * accepted text yields a strike and dip within -90..90.
 */
#include "data/COrientCellIO.h"
#include "data/COrientParser.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// One parser input: notation, text (possibly null), expected outcome and, when accepted, the
// expected strike and dip.
struct ParseCase {
    int notation;
    const char* text;
    bool ok;
    int strike = 0;
    int dip = 0;
};

// Lets gtest print a case by its notation and text, showing a null text as (null).
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.notation << " \"" << (c.text ? c.text : "(null)") << "\"";
}

class ParseTable : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, GivesQuadrantPairOrRefuses)
{
    const ParseCase& c = GetParam();
    COrientParser parser;
    // The output starts at (12, 34) so an accepted parse must overwrite both values.
    COrientation out(12, 34);
    const BOOL ok = parser.Parse(out, c.text, c.notation);
    ASSERT_EQ(ok != FALSE, c.ok);
    if (c.ok) {
        EXPECT_EQ(out, COrientation(c.strike, c.dip));
    }
}

// Notation 101 accepts N/S-relative strikes such as N30E or N70W (west giving a negative strike),
// EW, NS and WE, or plain signed numbers split by a slash, comma or space. A dip may carry a
// direction suffix that sets its sign (45SE on N30E is +45, 45SW on N30W is -45), or be V or
// LEVEL. Trailing extra numbers are ignored; tabs, missing spaces, out-of-range values and
// suffixes that do not fit the strike are refused.
INSTANTIATE_TEST_SUITE_P(Quadrant, ParseTable, testing::Values(
    ParseCase{101, "N30E 45SE", true, 30, 45},
    ParseCase{101, "30/45", true, 30, 45},
    ParseCase{101, "-30/-90", true, -30, -90},
    ParseCase{101, "0/0", true, 0, 0},
    ParseCase{101, "N70W 45N", true, -70, 45},
    ParseCase{101, "EW V", true, 90, -90},
    ParseCase{101, "NS LEVEL", true, 0, 0},
    ParseCase{101, "N30E -45", true, 30, -45},
    ParseCase{101, "30 45SE", true, 30, 45},
    ParseCase{101, "WE 10N", true, -90, 10},
    ParseCase{101, "n30w 45sw", true, -30, -45},
    ParseCase{101, "N40W 30SW", true, -40, -30},
    ParseCase{101, "N10E 60W", true, 10, -60},
    ParseCase{101, "N60E 30S", true, 60, 30},
    ParseCase{101, "30 V", true, 30, -90},
    ParseCase{101, "+30,+45", true, 30, 45},
    ParseCase{101, "  30/45  ", true, 30, 45},
    ParseCase{101, "--30 45", true, -30, 45},
    ParseCase{101, "30 45 7", true, 30, 45},
    ParseCase{101, "N30E45SE", false},
    ParseCase{101, "N95E 30", false},
    ParseCase{101, "N30E 95", false},
    ParseCase{101, "N30E 100SE", false},
    ParseCase{101, "N30E 45NE", false},
    ParseCase{101, "N30E 45E", false},
    ParseCase{101, "N LEVEL", false},
    ParseCase{101, "N30L 45", false},
    ParseCase{101, "S30E 45", false},
    ParseCase{101, "30NE 45SE", false},
    ParseCase{101, "30 5V", false},
    ParseCase{101, "---30 45", false},
    ParseCase{101, "LEVEL 30", false},
    ParseCase{101, "30\t45", false},
    ParseCase{101, "30 45X", false},
    // Decimal points and four-digit numbers are refused, not split into other numbers.
    ParseCase{101, "30.5/45", false},
    ParseCase{101, "30/45.0", false},
    ParseCase{101, "N30.5E 45SE", false},
    ParseCase{101, "0030 45", false},
    ParseCase{101, "N0030E 45SE", false},
    ParseCase{101, "30 0045SE", false},
    // A part without its number is not read as 0.
    ParseCase{101, "N 30E", false},
    ParseCase{101, "- 45", false},
    ParseCase{101, "NE 30E", false},
    ParseCase{101, "N30S 45E", false},
    ParseCase{101, "EW 5V", false},
    ParseCase{101, "NS LEVEL5", false}));

// Notation 102 reads dip direction and dip, so 120/45 becomes (30, 45) and 360+30 becomes (90,
// -30); notation 103 reads strike azimuth and dip, so 180/40 becomes (0, -40). Both need two whole
// numbers, direction 0..360 and dip 0..90, and refuse quadrant text, decimals and four-digit
// numbers.
INSTANTIATE_TEST_SUITE_P(TwoNumbers, ParseTable, testing::Values(
    ParseCase{102, "120/45", true, 30, 45},
    ParseCase{102, "0,30", true, -90, 30},
    ParseCase{102, "360+30", true, 90, -30},
    ParseCase{102, "45/90", true, -45, -90},
    ParseCase{102, "120 45 7", true, 30, 45},
    ParseCase{102, "361 45", false},
    ParseCase{102, "120 91", false},
    ParseCase{102, "-10 45", false},
    ParseCase{102, "120", false},
    ParseCase{102, "120/", false},
    ParseCase{102, "N30E 45SE", false},
    ParseCase{102, "1234 5", false},
    ParseCase{102, "120.5/45", false},
    ParseCase{102, "120/45.5", false},
    ParseCase{103, "180/40", true, 0, -40},
    ParseCase{103, "270 40", true, -90, 40},
    ParseCase{103, "30/45", true, 30, 45},
    ParseCase{103, "361 0", false},
    ParseCase{103, "30.0 45", false},
    ParseCase{103, "0300 45", false}));

INSTANTIATE_TEST_SUITE_P(Text, ParseTable, testing::Values(
    ParseCase{101, nullptr, false},
    ParseCase{101, "", false},
    ParseCase{102, "1 ", false},
    ParseCase{101, "1 2", true, 1, 2},
    ParseCase{101, "  30/45    ", true, 30, 45},           // 11 bytes
    ParseCase{101, "  30/45          ", false},            // 17 bytes
    ParseCase{101, "N30E   45SE     ", false},             // 16 bytes
    ParseCase{101, "N30E ４５SE", false},                   // full-width digits
    ParseCase{104, "30/45", false},
    ParseCase{0, "30 45", false}));

// Same plane: dip direction and dip equal; horizontal planes have no direction and a
// vertical plane dipping one way is the one dipping the opposite way.
bool SamePlane(const COrientation& a, const COrientation& b)
{
    // Both sides are compared in dip-direction form, since different quadrant pairs can name one
    // plane.
    COrientation x, y;
    a.GetDipDirDip(x);
    b.GetDipDirDip(y);
    if (x.dip != y.dip)
        return false;
    // With dip 0 the direction means nothing, so any two horizontal planes match.
    if (x.dip == 0)
        return true;
    // A vertical plane dips both ways, so directions 180 apart, such as 120 and 300, match modulo
    // 180.
    if (x.dip == 90)
        return x.strike % 180 == y.strike % 180;
    return x.strike == y.strike;
}

TEST(OrientParser, RenderedTextParsesBackToTheSamePlane)
{
    COrientParser parser;
    CString text;
    // Every integer pair in -90..90 is rendered in each notation; the parse must succeed and give
    // the same plane but not necessarily the same pair, since (90, -30) and (-90, 30) both render
    // as 0/30 in notation 102.
    for (int notation : {101, 102, 103}) {
        for (int s = -90; s <= 90; ++s) {
            for (int d = -90; d <= 90; ++d) {
                const COrientation value(s, d);
                COrientCellIO::Format(text, notation, value);
                COrientation back;
                ASSERT_TRUE(parser.Parse(back, text, notation)) << notation << " " << text.c_str();
                ASSERT_TRUE(SamePlane(value, back))
                    << notation << " (" << s << ", " << d << ") " << text.c_str() << " -> (" << back.strike
                    << ", " << back.dip << ")";
            }
        }
    }
}

TEST(OrientParser, SavedFormReadsBackExactly)
{
    COrientParser parser;
    CString text;
    // The saved strike/dip form parsed as notation 101 must give back the exact pair, negative
    // dips included, at every multiple of 5.
    for (int s = -90; s <= 90; s += 5) {
        for (int d = -90; d <= 90; d += 5) {
            text.Format("%d/%d", s, d);
            COrientation back;
            ASSERT_TRUE(parser.Parse(back, text, 101)) << text.c_str();
            ASSERT_EQ(back, COrientation(s, d)) << text.c_str();
        }
    }
}

TEST(OrientParser, RandomAndCutTextNeverGivesAnOutOfRangePair)
{
    // A fixed seed makes the 20000 rounds repeatable. Even rounds build random text, from raw
    // bytes every fourth round and otherwise from an alphabet of characters the parser treats
    // specially; odd rounds cut a valid seed text at a random length.
    std::mt19937 rng(1234);
    const std::string alphabet = "0123456789 -/,.+ELNSVWelnsvwX\t\x81\x82\xff";
    const char* seeds[] = {"N30E 45SE", "-30/-90", "120/45", "NS LEVEL", "N70W 45N"};
    COrientParser parser;
    for (int round = 0; round < 20000; ++round) {
        std::string text;
        if (round % 2 == 0) {
            const int length = int(rng() % 20);
            for (int i = 0; i < length; ++i)
                text += (round % 4 == 0) ? char(rng() % 256) : alphabet[rng() % alphabet.size()];
        } else {
            std::string seed = seeds[rng() % 5];
            text = seed.substr(0, rng() % (seed.size() + 1));
        }
        // Raw bytes can include a zero, so the text is cut at the first one to match what the
        // parser sees through a C string.
        const std::string terminated = text.substr(0, text.find('\0'));
        for (int notation : {101, 102, 103}) {
            COrientation out;
            // Refusal is fine; an accepted result must keep both values inside -90..90.
            if (parser.Parse(out, terminated.c_str(), notation)) {
                ASSERT_GE(out.strike, -90) << terminated;
                ASSERT_LE(out.strike, 90) << terminated;
                ASSERT_GE(out.dip, -90) << terminated;
                ASSERT_LE(out.dip, 90) << terminated;
            }
        }
    }
}

} // namespace
