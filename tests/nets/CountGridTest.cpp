// The counting grid on its own: the 856 counting points and their neighbours, counting a
// pole against a brute-force count over every point, the worked examples, contour tracing
// on generated pole sets, and the stored form.
#include "CountingPoints.h"
#include "NetTestHelpers.h"
#include "nets/CCountGrid.h"
#include "platform/CArchive.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

constexpr int kPoints = CCountGrid::kPointCount;

using counting::BruteForce;
using counting::Points;
using counting::GridPoint;

std::set<int> Hits(int azimuth, int angle)
{
    std::array<int, CCountGrid::kArraySize> counts{};
    CCountGrid::AddPoleTo(counts.data(), azimuth, angle);
    std::set<int> hits;
    for (int i = 0; i < CCountGrid::kArraySize; ++i) {
        EXPECT_LE(counts[size_t(i)], 1) << i;
        if (counts[size_t(i)])
            hits.insert(i);
    }
    return hits;
}

std::set<int> Range(int from, int to)
{
    std::set<int> s;
    for (int i = from; i <= to; ++i)
        s.insert(i);
    return s;
}

double AngleBetween(int a, int b)
{
    const double k = kPi / 180.0;
    const GridPoint& p = Points()[size_t(a)];
    const GridPoint& q = Points()[size_t(b)];
    const double c = std::cos((p.azimuth - q.azimuth) * k) * std::sin(p.angle * k) * std::sin(q.angle * k) +
                     std::cos(p.angle * k) * std::cos(q.angle * k);
    return std::acos(std::clamp(c, -1.0, 1.0)) / k;
}

TEST(CountGridPoints, RingsAnglesAndAzimuths)
{
    EXPECT_EQ(CCountGrid::RingBase(1), 1);
    EXPECT_EQ(CCountGrid::RingBase(2), 6);
    EXPECT_EQ(CCountGrid::RingBase(3), 16);
    EXPECT_EQ(CCountGrid::RingBase(18), 766);
    for (int i = 0; i < kPoints; ++i) {
        EXPECT_EQ(CCountGrid::PointAngle(i), Points()[size_t(i)].angle) << i;
        EXPECT_DOUBLE_EQ(CCountGrid::PointAzimuth(i), Points()[size_t(i)].azimuth) << i;
    }
    EXPECT_EQ(CCountGrid::RingOf(855), 18);
    EXPECT_EQ(CCountGrid::RingOf(856), -1);
}

// The neighbours of a point turning from N1 (next on the ring, or the first point 1 for the
// centre) until the turn comes back or runs off the rim.
std::vector<int> NeighboursOf(int a, bool* closed)
{
    const int ring = CCountGrid::RingOf(a);
    const int first = a == 0 ? 1 : (a + 1 < CCountGrid::RingBase(ring + 1) ? a + 1 : CCountGrid::RingBase(ring));
    std::vector<int> around{first};
    int b = first;
    *closed = false;
    for (int turn = 0; turn < 6; ++turn) {
        b = CCountGrid::NextNeighbour(a, b);
        if (b == first)
            *closed = true;
        if (b < 0 || b == first)
            break;
        around.push_back(b);
    }
    return around;
}

// Every point has its neighbours all round it: the turn comes back after six steps (five
// for the centre) or runs off the rim, each neighbour lies next to it, and the relation
// goes both ways.
TEST(CountGridPoints, NeighboursSurroundEveryPoint)
{
    for (int a = 0; a < kPoints; ++a) {
        bool closed = false;
        const std::vector<int> around = NeighboursOf(a, &closed);
        if (CCountGrid::RingOf(a) < 18) {
            EXPECT_TRUE(closed) << a;
            EXPECT_EQ(around.size(), a == 0 ? 5u : 6u) << a;
        } else {
            EXPECT_FALSE(closed) << a;
        }
        EXPECT_EQ(std::set<int>(around.begin(), around.end()).size(), around.size()) << a;
        for (int n : around) {
            ASSERT_GE(n, 0) << a;
            ASSERT_LT(n, kPoints) << a;
            EXPECT_LT(AngleBetween(a, n), 7.5) << a << " " << n;
            bool back = false;
            const std::vector<int> theirs = NeighboursOf(n, &back);
            EXPECT_NE(std::find(theirs.begin(), theirs.end(), a), theirs.end()) << a << " " << n;
        }
    }
    EXPECT_EQ(CCountGrid::NextNeighbour(0, 5), 1);
    EXPECT_EQ(CCountGrid::NextNeighbour(0, 7), -1);
    EXPECT_EQ(CCountGrid::NextNeighbour(10, 500), -1);
}

TEST(CountGridCounting, WorkedExamples)
{
    // At the centre: the centre and the five points of the first ring.
    EXPECT_EQ(Hits(0, 0), Range(0, 5));
    // 9 degrees out misses the centre (8.11 degrees is the circle's radius).
    EXPECT_EQ(Hits(0, 9).count(0), 0u);
    EXPECT_EQ(Hits(0, 8).count(0), 1u);
    EXPECT_EQ(Hits(0, 5), (std::set<int>{0, 1, 2, 5, 6, 7, 15}));
    // On the rim: near azimuth 30 and, through the antipode, near 210.
    std::set<int> rim;
    for (const auto& r : {Range(687, 689), Range(730, 732), Range(772, 775), Range(817, 820)})
        rim.insert(r.begin(), r.end());
    EXPECT_EQ(Hits(30, 90), rim);
    // A pole of strike -87 and dip 78 (azimuth -177) reaches nine points.
    EXPECT_EQ(Hits(-177, 78).size(), 9u);
    // Out-of-range angles count nothing.
    EXPECT_TRUE(Hits(0, 91).empty());
    EXPECT_TRUE(Hits(0, -1).empty());
}

// Each whole-degree pole, with the azimuth as the projection gives it (-180..180), counts
// exactly the points a brute-force pass over all 856 finds.
TEST(CountGridCounting, EveryWholeDegreePoleMatchesBruteForce)
{
    int mismatches = 0;
    std::array<int, CCountGrid::kArraySize> counts{};
    for (int angle = 0; angle <= 90; ++angle) {
        for (int azimuth = -180; azimuth <= 180; ++azimuth) {
            counts.fill(0);
            CCountGrid::AddPoleTo(counts.data(), azimuth, angle);
            const std::vector<int> expected = BruteForce(azimuth, angle);
            for (int i = 0; i < kPoints; ++i) {
                if (counts[size_t(i)] != expected[size_t(i)] && ++mismatches < 10)
                    ADD_FAILURE() << "pole " << azimuth << "/" << angle << " point " << i;
            }
            for (int i = kPoints; i < CCountGrid::kArraySize; ++i)
                ASSERT_EQ(counts[size_t(i)], 0);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// --- Contours

struct Edge {
    int inside;
    int outside;
    bool penUp;
};

class RecordingSink : public CCountGrid::ISink {
public:
    void Crossing(int inside, int outside, BOOL penUp) override
    {
        if (lines.empty() || ended)
            lines.emplace_back();
        ended = false;
        lines.back().push_back(Edge{inside, outside, penUp != FALSE});
    }
    void LineEnd() override { ended = true; }

    std::vector<std::vector<Edge>> lines;
    bool ended = true;
};

struct Pole {
    int azimuth;
    int angle;
};

std::vector<Pole> Cluster(std::mt19937& rng, int azimuth, int angle, int count, int spread)
{
    std::uniform_int_distribution<int> d(-spread, spread);
    std::vector<Pole> poles;
    for (int i = 0; i < count; ++i)
        poles.push_back(Pole{azimuth + d(rng), std::clamp(angle + d(rng), 0, 90)});
    return poles;
}

// Where a crossing lies on the plane of polar angle and azimuth.
std::pair<double, double> PolarPoint(int angle, int azimuth)
{
    const double a = azimuth * kPi / 180.0;
    return {angle * std::sin(a), angle * std::cos(a)};
}

// Winding number of the closed polygon of a line's crossings around the point.
int Winding(const std::vector<Edge>& line, const std::vector<int>& counts, double threshold, int angle, int azimuth)
{
    const auto [px, py] = PolarPoint(angle, azimuth);
    std::vector<std::pair<double, double>> polygon;
    for (const Edge& e : line) {
        int a = 0, z = 0;
        CCountGrid::CrossingPoint(e.inside, e.outside, counts[size_t(e.inside)], counts[size_t(e.outside)], threshold,
                                  &a, &z);
        polygon.push_back(PolarPoint(a, z));
    }
    double total = 0.0;
    for (size_t i = 0; i + 1 < polygon.size(); ++i) {
        const double a1 = std::atan2(polygon[i].second - py, polygon[i].first - px);
        const double a2 = std::atan2(polygon[i + 1].second - py, polygon[i + 1].first - px);
        double d = a2 - a1;
        while (d > kPi)
            d -= 2 * kPi;
        while (d < -kPi)
            d += 2 * kPi;
        total += d;
    }
    return int(std::lround(total / (2 * kPi)));
}

// The counts of two clusters of 60 poles, about 60/35 and 240/55.
std::vector<int> TwoClusterCounts()
{
    std::mt19937 rng(11);
    std::vector<Pole> poles = Cluster(rng, 60, 35, 60, 5);
    const std::vector<Pole> second = Cluster(rng, 240, 55, 60, 5);
    poles.insert(poles.end(), second.begin(), second.end());
    std::vector<int> counts(CCountGrid::kArraySize, 0);
    for (const Pole& p : poles)
        CCountGrid::AddPoleTo(counts.data(), p.azimuth, p.angle);
    return counts;
}

TEST(CountGridContours, TwoClustersAreEachClosedIn)
{
    std::vector<int> counts = TwoClusterCounts();

    std::vector<int> marks(CCountGrid::kArraySize, 0);
    for (double threshold : {2.5, 9.5, 19.5}) {
        RecordingSink sink;
        CCountGrid::TraceLevel(counts.data(), threshold, marks.data(), sink);
        ASSERT_GE(sink.lines.size(), 2u) << threshold;
        bool around[2] = {false, false};
        for (const auto& line : sink.lines) {
            ASSERT_FALSE(line.empty());
            EXPECT_TRUE(line.front().penUp);
            for (const Edge& e : line) {
                EXPECT_GE(counts[size_t(e.inside)], threshold);
                EXPECT_LT(counts[size_t(e.outside)], threshold);
            }
            const bool closed = line.back().inside == line.front().inside && line.back().outside == line.front().outside;
            const bool onRim = CCountGrid::RingOf(line.back().inside) == 18;
            EXPECT_TRUE(closed || onRim) << threshold << " line of " << line.size();
            if (!closed)
                continue;
            around[0] = around[0] || Winding(line, counts, threshold, 35, 60) != 0;
            around[1] = around[1] || Winding(line, counts, threshold, 55, 240) != 0;
        }
        EXPECT_TRUE(around[0]) << threshold;
        EXPECT_TRUE(around[1]) << threshold;
    }
}

// A whole threshold (a level in percent can give one) puts points exactly on it. Tracing
// counts them inside; only the search for a line's start stops its climb at the first
// neighbour not above the threshold, so a line may start against such a point and turn
// round it.
TEST(CountGridContours, PointsOnAWholeThreshold)
{
    std::vector<int> counts = TwoClusterCounts();
    const double threshold = 10.0;
    ASSERT_NE(std::find(counts.begin(), counts.end(), 10), counts.end());
    std::vector<int> marks(CCountGrid::kArraySize, 0);
    RecordingSink sink;
    CCountGrid::TraceLevel(counts.data(), threshold, marks.data(), sink);
    ASSERT_FALSE(sink.lines.empty());
    int startsOnThreshold = 0;
    for (const auto& line : sink.lines) {
        ASSERT_FALSE(line.empty());
        EXPECT_GE(counts[size_t(line.front().inside)], threshold);
        EXPECT_LE(counts[size_t(line.front().outside)], threshold);
        startsOnThreshold += counts[size_t(line.front().outside)] == threshold;
        for (size_t i = 1; i < line.size(); ++i) {
            EXPECT_GE(counts[size_t(line[i].inside)], threshold) << i;
            // Only the start's outside point may sit on the threshold.
            if (line[i].outside != line.front().outside) {
                EXPECT_LT(counts[size_t(line[i].outside)], threshold) << i;
            }
        }
    }
    EXPECT_GT(startsOnThreshold, 0);

    // A lone point right on the threshold is ringed on its own.
    std::fill(counts.begin(), counts.end(), 0);
    counts[100] = 10;
    RecordingSink lone;
    CCountGrid::TraceLevel(counts.data(), threshold, marks.data(), lone);
    ASSERT_EQ(lone.lines.size(), 1u);
    EXPECT_GE(lone.lines[0].size(), 6u);
    for (const Edge& e : lone.lines[0])
        EXPECT_EQ(e.inside, 100);
}

// A cluster on the rim: its contour leaves the net and comes back pen up elsewhere on the
// rim, and still closes.
TEST(CountGridContours, ContourOverTheRimIsCutAndResumed)
{
    std::mt19937 rng(5);
    std::vector<int> counts(CCountGrid::kArraySize, 0);
    for (const Pole& p : Cluster(rng, 100, 86, 80, 4))
        CCountGrid::AddPoleTo(counts.data(), p.azimuth, p.angle);
    std::vector<int> marks(CCountGrid::kArraySize, 0);
    RecordingSink sink;
    CCountGrid::TraceLevel(counts.data(), 4.5, marks.data(), sink);
    ASSERT_FALSE(sink.lines.empty());
    bool resumed = false;
    for (const auto& line : sink.lines) {
        for (size_t i = 1; i < line.size(); ++i)
            resumed = resumed || line[i].penUp;
        const bool closed = line.back().inside == line.front().inside && line.back().outside == line.front().outside;
        EXPECT_TRUE(closed || CCountGrid::RingOf(line.back().inside) == 18);
    }
    EXPECT_TRUE(resumed);
}

TEST(CountGridContours, NothingInsideTracesNothing)
{
    std::vector<int> counts(CCountGrid::kArraySize, 0);
    std::vector<int> marks(CCountGrid::kArraySize, 7);
    RecordingSink sink;
    CCountGrid::TraceLevel(counts.data(), 0.5, marks.data(), sink);
    EXPECT_TRUE(sink.lines.empty());
}

TEST(CountGridContours, CrossingIsInterpolatedInPolarCoordinates)
{
    int angle = 0, azimuth = 0;
    // Ring 2 at azimuth 0 (point 6) inside with 4, ring 3 at azimuth 0 (point 16) outside
    // with 0, level 2: half way.
    CCountGrid::CrossingPoint(6, 16, 4, 0, 2.0, &angle, &azimuth);
    EXPECT_EQ(angle, 13);
    EXPECT_EQ(azimuth, 0);
    // Along ring 2 from 0 to 36 degrees, 3/5 of the way: 21.6 rounds to 22.
    CCountGrid::CrossingPoint(6, 7, 5, 0, 2.0, &angle, &azimuth);
    EXPECT_EQ(angle, 10);
    EXPECT_EQ(azimuth, 22);
    // Across north: 340 and 0 meet at 350, not at 170.
    const int p340 = CCountGrid::RingBase(18) + 85; // 340 degrees on the rim
    CCountGrid::CrossingPoint(CCountGrid::RingBase(18), p340, 3, 1, 2.0, &angle, &azimuth);
    EXPECT_EQ(angle, 90);
    EXPECT_EQ(azimuth, -10);
    // Next to the centre the crossing lies towards the other point.
    CCountGrid::CrossingPoint(0, 4, 4, 0, 2.0, &angle, &azimuth);
    EXPECT_EQ(angle, 3);
    EXPECT_EQ(azimuth, 216);
}

// --- Stored form

TEST(CountGridSerialize, RoundTripAndDamage)
{
    CCountGrid grid;
    const double levels[3] = {2, 5, 9};
    grid.SetLevels(3, levels);
    CPenAttr pen;
    pen.Set(PS_DASH, 2, 0x123456);
    grid.SetPen(4, pen);
    grid.GetFont().SetPointSize(11);
    const std::vector<BYTE> bytes = Store(grid);
    // int 100, 16 doubles, 10 pens of 32 bytes, then the font.
    ASSERT_GT(bytes.size(), size_t(4 + 16 * 8 + 10 * 32));
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 4), Int32(100));
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 4 + 8, bytes.begin() + 4 + 16), Double(5.0));

    CCountGrid copy;
    copy.SetFileVersion(100);
    CArchive ar(bytes);
    copy.Serialize(ar);
    EXPECT_EQ(copy.GetLevel(2), 9.0);
    CPenAttr out;
    copy.GetPen(4, out);
    EXPECT_EQ(out.GetStyle(), PS_DASH);
    EXPECT_EQ(copy.GetFont().GetPointSize(), 11);
    EXPECT_EQ(Store(copy), bytes);

    // A level that is no count: refused, the grid unchanged.
    for (double bad : {std::nan(""), -1.0, 1e300}) {
        std::vector<BYTE> damaged = bytes;
        const std::vector<BYTE> value = Double(bad);
        std::copy(value.begin(), value.end(), damaged.begin() + 4 + 8);
        CCountGrid target;
        target.SetFileVersion(100);
        const std::vector<BYTE> before = Store(target);
        CArchive in(damaged);
        EXPECT_THROW(target.Serialize(in), CArchiveException);
        EXPECT_EQ(Store(target), before);
    }
    // A pen colour that is neither RGB nor a palette index.
    {
        std::vector<BYTE> damaged = bytes;
        const std::vector<BYTE> color = Int32(0x12345678);
        std::copy(color.begin(), color.end(), damaged.begin() + 4 + 16 * 8 + 12);
        CCountGrid target;
        target.SetFileVersion(100);
        CArchive in(damaged);
        EXPECT_THROW(target.Serialize(in), CArchiveException);
    }
    // Cut off anywhere.
    for (size_t n = 0; n < bytes.size(); n += 7) {
        CCountGrid target;
        target.SetFileVersion(100);
        CArchive in(std::vector<BYTE>(bytes.begin(), bytes.begin() + long(n)));
        EXPECT_THROW(target.Serialize(in), CArchiveException) << n;
    }
}

// A file from before version 100 holds neither the version nor the levels.
TEST(CountGridSerialize, OldRecordsHaveNoLevels)
{
    CCountGrid grid;
    std::vector<BYTE> bytes = Store(grid);
    bytes.erase(bytes.begin(), bytes.begin() + 4 + 16 * 8);
    CCountGrid old;
    old.SetFileVersion(10);
    CArchive ar(bytes);
    old.Serialize(ar);
    EXPECT_EQ(ar.GetPosition(), bytes.size());
}

} // namespace
