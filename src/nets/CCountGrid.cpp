/*
 * Counts the poles of the shown orientation records on a fixed grid of counting points and draws
 * the counts and their contour lines on the net. The points sit on rings 5 degrees apart from the
 * centre, with ring k holding 5k points. CountingTables and PoleHitTable work out once which
 * points each whole-degree pole reaches, so CountPoles costs one table lookup per record.
 * ComputeLevels derives the levels from the largest count and GetThreshold turns a level into a
 * count threshold. TraceLevel follows the boundary between points at or above that threshold and
 * those below it, handing each crossing to an ISink such as DrawSink.
 */
#include "nets/CCountGrid.h"

#include "common/Helpers.h"
#include "common/Units.h"
#include "data/CGraphDataSource.h"
#include "data/COrientColumn.h"
#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "document/CMarkerSet.h"
#include "document/TextMeasure.h"
#include "nets/CNetProjection.h"
#include "nets/StoredColor.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// 766 is RingBase(18) and 855 is that ring's last point; ring 18 lies at 5 x 18 = 90 degrees, the
// rim.
constexpr int kRimBase = 766;          // first point of the rim ring
constexpr int kLastPoint = 855;
// The tracer gives up on a line after this many steps.
constexpr int kMaxSteps = 1024;
// Two points round which the neighbour order lets a line circle; an eighth visit ends it.
constexpr int kLoopPointA = 779;
constexpr int kLoopPointB = 650;
constexpr int kLoopVisits = 8;
// A level or class larger than any count or percentage only comes from a damaged record.
constexpr double kMaxLevelValue = double(INT_MAX);

// Where the counting circle of a pole at angle D from the centre meets the ring at angle r:
// the azimuth half-width in degrees about the pole's azimuth (direct) and about the
// opposite azimuth (the antipode, near the rim); kNone when the circle misses the ring,
// kFull when it covers all of it.
constexpr double kNone = -1.0;
constexpr double kFull = 360.0;

double HalfWidth(double numerator, double sinProduct)
{
    if (sinProduct <= 0.0)
        return numerator <= 0.0 ? kFull : kNone;
    const double x = numerator / sinProduct;
    if (x > 1.0)
        return kNone;
    if (x <= -1.0)
        return kFull;
    return std::acos(x) / kDegToRad;
}

class CountingTables {
public:
    CountingTables()
    {
        for (int deg = 0; deg < 360; ++deg) {
            m_sin[deg] = std::sin(deg * kDegToRad);
            m_cos[deg] = std::cos(deg * kDegToRad);
        }
        m_point[0][0] = m_point[0][1] = 0.0;
        m_point[0][2] = 1.0;
        // Unit vectors of the points, with x and y from the azimuth and z from the angle off the
        // centre; the centre is the z axis.
        for (int index = 1; index < CCountGrid::kPointCount; ++index) {
            const double r = CCountGrid::PointAngle(index) * kDegToRad;
            const double az = CCountGrid::PointAzimuth(index) * kDegToRad;
            m_point[index][0] = std::sin(r) * std::cos(az);
            m_point[index][1] = std::sin(r) * std::sin(az);
            m_point[index][2] = std::cos(r);
        }
        const double c = CCountGrid::kCountingCosine;
        for (int d = 0; d <= 90; ++d) {
            m_firstRing[d] = 0;
            m_lastRing[d] = -1;
            // firstRing and lastRing bound the rings a pole at angle d can reach; firstRing 0 with
            // lastRing -1 means none, and ScanPole's ring >= 1 test then skips the loop.
            for (int ring = 1; ring <= CCountGrid::kRingCount; ++ring) {
                const double r = 5 * ring * kDegToRad;
                const double sinProduct = std::sin(r) * m_sin[d];
                const double cosProduct = std::cos(r) * m_cos[d];
                // Direct: sinProduct cos(delta) + cosProduct >= c; antipode: the same sum <= -c.
                m_direct[d][ring] = HalfWidth(c - cosProduct, sinProduct);
                m_opposite[d][ring] = HalfWidth(c + cosProduct, sinProduct);
                if (m_direct[d][ring] != kNone || m_opposite[d][ring] != kNone) {
                    if (m_firstRing[d] == 0)
                        m_firstRing[d] = ring;
                    m_lastRing[d] = ring;
                }
            }
        }
    }

    double Sin(int deg) const { return m_sin[deg]; }
    double Cos(int deg) const { return m_cos[deg]; }
    const double* Point(int index) const { return m_point[index]; }
    double Direct(int d, int ring) const { return m_direct[d][ring]; }
    double Opposite(int d, int ring) const { return m_opposite[d][ring]; }
    int FirstRing(int d) const { return m_firstRing[d]; }
    int LastRing(int d) const { return m_lastRing[d]; }

private:
    double m_sin[360];
    double m_cos[360];
    double m_point[CCountGrid::kPointCount][3];
    double m_direct[91][CCountGrid::kRingCount + 1];
    double m_opposite[91][CCountGrid::kRingCount + 1];
    int m_firstRing[91];
    int m_lastRing[91];
};

const CountingTables& Tables()
{
    static const CountingTables tables;
    return tables;
}

// The positions j of ring (points) whose azimuth j x 360 / points lies within halfWidth of
// centre, one position wider on each side than the arithmetic needs; the dot product
// decides. Returns FALSE when the window covers the ring.
bool Window(double centre, double halfWidth, int points, int* lo, int* hi)
{
    if (halfWidth >= 180.0)
        return false;
    // Each side gets one spare position, and the dot product in ScanPole rejects what the spare
    // admits. For 10 points (step 36), centre 90 and half-width 20: lo = floor(70 / 36) - 1 = 0
    // and hi = ceil(110 / 36) + 1 = 5, six of ten positions.
    const double step = 360.0 / points;
    *lo = int(std::floor((centre - halfWidth) / step)) - 1;
    *hi = int(std::ceil((centre + halfWidth) / step)) + 1;
    // A span as wide as the ring counts as covering it, so the caller tests every point once
    // instead of wrapping round twice.
    return *hi - *lo + 1 < points;
}

int Wrap(int j, int points)
{
    // The % operator keeps the sign of j, so -1 on a ring of 10 would stay negative without the
    // correction; it becomes 9.
    j %= points;
    return j < 0 ? j + points : j;
}

} // namespace

CCountGrid::CCountGrid()
{
    m_font.SetPointSize(8);
}

// --- Counting points

int CCountGrid::RingBase(int ring)
{
    // Ring k starts after the centre and 5 + 10 + ... + 5(k - 1) points: ring 1 starts at 1, ring
    // 2 at 6 and ring 3 at 16.
    return ring <= 0 ? 0 : 5 * ring * (ring - 1) / 2 + 1;
}

int CCountGrid::RingOf(int index)
{
    if (index < 0 || index >= kPointCount)
        return -1;
    if (index == 0)
        return 0;
    // Inverts RingBase: index 6 gives sqrt(2.25) - 0.5 = 1, so ring 2; index 5 gives int(0.86) +
    // 1, so ring 1.
    int ring = int(std::sqrt(0.4 * index - 0.15) - 0.5) + 1;
    // The closed form is exact for every index; the loops only guard the rounding.
    while (ring > 1 && RingBase(ring) > index)
        --ring;
    while (ring < kRingCount && RingBase(ring + 1) <= index)
        ++ring;
    return ring;
}

int CCountGrid::PointAngle(int index)
{
    return 5 * std::max(RingOf(index), 0);
}

double CCountGrid::PointAzimuth(int index)
{
    const int ring = RingOf(index);
    if (ring <= 0)
        return 0.0;
    const int r = 5 * ring;
    // Positions step evenly round the ring from azimuth 0: on ring 2 (10 points), index 7 lies at
    // 36 degrees.
    return double(index - RingBase(ring)) * 360.0 / r;
}

int CCountGrid::NextNeighbour(int a, int b)
{
    if (a < 0 || a >= kPointCount)
        return -1;
    // The centre's neighbours are ring 1's five points, taken in turn from 1 to 5 and back to 1;
    // any other b gives -1.
    if (a == 0)
        return (b >= 1 && b <= 5) ? (b % 5) + 1 : -1;
    const int k = RingOf(a);
    const int lo = RingBase(k);
    const int s = (a - lo) / k;
    // The six neighbours in turn are the next point on the ring, two on the inner ring, the
    // previous point on the ring and two on the outer ring. Point 7 (ring 2, position 1) has 8, 2,
    // 1, 6, 17, 18.
    int n[6];
    n[0] = a + 1;
    n[1] = a - 5 * (k - 1) - s;
    n[2] = n[1] - 1;
    n[3] = a - 1;
    n[4] = a + 5 * k + s;
    n[5] = n[4] + 1;
    // The ring's last point wraps round to the ring's first point and to the inner ring's first.
    if (a == lo + 5 * k - 1) {
        n[0] = lo;
        n[1] = lo - 5 * (k - 1);
    }
    // A corner (position a multiple of k) has one inner neighbour and three outer ones, and on
    // ring 1 that inner neighbour is the centre. The ring's first point also wraps to its own
    // ring's last point and to the outer ring's last.
    if ((a - lo) % k == 0) {
        n[2] = a - 1;
        n[3] = n[4] - 1;
        if (a < 6)
            n[1] = 0;
        if (a == lo) {
            n[2] = lo + 5 * k - 1;
            n[3] = n[4] + 5 * k + 4;
        }
    }
    for (int i = 0; i < 6; ++i) {
        if (n[i] != b)
            continue;
        // This is the neighbour after b. An index beyond the grid gives -1, which TraceLine takes
        // to mean the rim.
        const int next = n[(i + 1) % 6];
        return next < kPointCount ? next : -1;
    }
    return -1;
}

namespace {

// Calls hit with every point within the counting circle of the pole at azimuth (0..359)
// and angle (0..90): on each ring the circle can reach, the positions of the window its
// azimuth half-width allows (and of the opposite window near the rim) are tested by the
// dot product of the unit vectors.
template <class Hit>
void ScanPole(int azimuth, int angle, Hit hit)
{
    const CountingTables& t = Tables();
    // q is the pole's unit vector. The absolute dot product counts a point near the pole or near
    // its opposite; near the rim the opposite can lie on the far side of the net.
    const double q[3] = {t.Sin(angle) * t.Cos(azimuth), t.Sin(angle) * t.Sin(azimuth), t.Cos(angle)};
    auto test = [&](int index) {
        const double* p = t.Point(index);
        if (std::fabs(p[0] * q[0] + p[1] * q[1] + p[2] * q[2]) >= CCountGrid::kCountingCosine)
            hit(index);
    };
    // The centre lies on no ring and is tested on its own.
    test(0);
    for (int ring = t.FirstRing(angle); ring >= 1 && ring <= t.LastRing(angle); ++ring) {
        const int points = 5 * ring;
        const int base = CCountGrid::RingBase(ring);
        const double direct = t.Direct(angle, ring);
        const double opposite = t.Opposite(angle, ring);
        int lo1 = 0, hi1 = -1, lo2 = 0, hi2 = -1;
        bool whole = false;
        // The ring is tested whole when either window covers it, or when the two windows together
        // span at least as many positions as the ring has.
        if (direct != kNone && !Window(azimuth, direct, points, &lo1, &hi1))
            whole = true;
        if (!whole && opposite != kNone && !Window(azimuth + 180.0, opposite, points, &lo2, &hi2))
            whole = true;
        if (!whole && (hi1 - lo1 + 1) + (hi2 - lo2 + 1) >= points)
            whole = true;
        if (whole) {
            for (int j = 0; j < points; ++j)
                test(base + j);
            continue;
        }
        for (int j = lo1; j <= hi1; ++j)
            test(base + Wrap(j, points));
        // The opposite window skips what the direct one already tested.
        for (int j = lo2; j <= hi2; ++j) {
            // Wrap(j - lo1) is the position's offset from lo1 round the ring; a position within
            // the direct window's span was already tested, so no point is reported twice.
            if (hi1 >= lo1 && Wrap(j - lo1, points) <= hi1 - lo1)
                continue;
            test(base + Wrap(j, points));
        }
    }
}

// The points each whole-degree pole reaches, worked out once by ScanPole: counting a data
// set then costs a lookup and a few increments per record.
class PoleHitTable {
public:
    PoleHitTable()
    {
        m_hits.reserve(size_t(kPoles) * 10);
        for (int angle = 0; angle <= 90; ++angle) {
            for (int azimuth = 0; azimuth < 360; ++azimuth) {
                // m_first holds each pole's start in the flat m_hits list, so a pole's hits run
                // from m_first[key] up to m_first[key + 1]; the extra last entry closes the final
                // range.
                m_first[Key(azimuth, angle)] = int(m_hits.size());
                ScanPole(azimuth, angle, [this](int index) { m_hits.push_back(uint16_t(index)); });
            }
        }
        m_first[kPoles] = int(m_hits.size());
    }

    template <class Hit>
    void ForEach(int azimuth, int angle, Hit hit) const
    {
        const int key = Key(azimuth, angle);
        for (int i = m_first[key]; i < m_first[key + 1]; ++i)
            hit(m_hits[size_t(i)]);
    }

private:
    static constexpr int kPoles = 360 * 91;
    // Keys run azimuth fastest: angle 1 with azimuth 5 is key 365.
    static int Key(int azimuth, int angle) { return angle * 360 + azimuth; }

    std::vector<uint16_t> m_hits;
    int m_first[kPoles + 1];
};

const PoleHitTable& HitTable()
{
    static const PoleHitTable table;
    return table;
}

} // namespace

void CCountGrid::AddPoleTo(int* counts, int azimuth, int angle)
{
    if (!counts || angle < 0 || angle > 90)
        return;
    // The azimuth is wrapped into 0..359 (e.g. -10 becomes 350) so any whole-degree azimuth finds
    // its row; counts must hold one entry per point.
    HitTable().ForEach(Wrap(azimuth, 360), angle, [counts](int index) { ++counts[index]; });
}

// --- Contour tracing

namespace {

bool IsLastOfRing(int index)
{
    const int ring = CCountGrid::RingOf(index);
    return ring > 0 && index == CCountGrid::RingBase(ring) + 5 * ring - 1;
}

// A start point of a new line: an unmarked inside point at or after *search with an outside
// neighbour; FALSE when none is left.
bool FindContourStart(const int* counts, double t, int* marks, int* search, int* start, int* outside)
{
    for (int p = *search; p < CCountGrid::kPointCount; ++p) {
        if (marks[p] != 0 || counts[p] < t)
            continue;
        // Each tried start is marked at once, so a point with no outside neighbour is not tried
        // again.
        marks[p] = 1;
        *search = p;
        // The walk round p starts at its next point on the ring: the ring's first when p is its
        // last, and point 1 for the centre. It turns with NextNeighbour, marking neighbours above
        // t as inside, until one at or below t turns up. It stops after seven turns or at the
        // grid's edge.
        int candidate = p == 0 ? 1 : (IsLastOfRing(p) ? CCountGrid::RingBase(CCountGrid::RingOf(p)) : p + 1);
        for (int turn = 0; turn < 7 && candidate >= 0; ++turn) {
            if (counts[candidate] > t) {
                marks[candidate] = 1;
                candidate = CCountGrid::NextNeighbour(p, candidate);
                continue;
            }
            // A neighbour exactly at t is marked inside but still serves as the outside point of
            // the start.
            if (counts[candidate] == t)
                marks[candidate] = 1;
            *start = p;
            *outside = candidate;
            return true;
        }
        // Off the grid, or inside all round: go on searching after this point.
    }
    return false;
}

// The outside point is a dead end: no point round it, from the inside point on, is a
// visited inside point.
bool IsIsolatedOutside(const int* marks, int inside, int outside)
{
    // Marks are 1 for a visited inside point, -1 for a visited outside point and 0 for a point not
    // yet visited.
    if (marks[inside] != 1 || marks[outside] != -1)
        return false;
    // The walk goes round the outside point from the inside one: four turns for points 0..5 and
    // five for the rest. Where NextNeighbour gives -1, it steps on to the next index.
    const int turns = outside < 6 ? 4 : 5;
    int b = inside;
    for (int i = 0; i < turns; ++i) {
        int c = CCountGrid::NextNeighbour(outside, b);
        if (c < 0)
            c = outside + 1;
        if (c < CCountGrid::kPointCount && marks[c] == 1)
            return false;
        b = c;
    }
    return true;
}

void TraceLine(const int* counts, double t, int* marks, int in0, int out0, CCountGrid::ISink& sink)
{
    int in = in0, out = out0;
    // The first crossing lifts the pen; later ones draw, except where the line re-enters from the
    // rim.
    sink.Crossing(in, out, TRUE);
    int steps = -1, turns = 0, visitsA = 0, visitsB = 0;
    bool remembered = false;
    int rememberedIn = -1, rememberedOut = -1;
    for (int iteration = 0; iteration < kMaxSteps; ++iteration) {
        marks[out] = -1;
        ++steps;
        // Each step turns round the inside point. A next neighbour at or above t becomes the new
        // inside point and one below it becomes the new outside point, so the pair keeps
        // straddling the level.
        const int c = CCountGrid::NextNeighbour(in, out);
        if (c == kLoopPointA && ++visitsA == kLoopVisits)
            return;
        if (c == kLoopPointB && ++visitsB == kLoopVisits)
            return;
        if (c < 0) {
            // The inside point is on the rim: the line leaves the net there and comes back
            // where the rim, walked on in index order, first drops below the level.
            int p = in;
            bool found = false;
            for (int walked = 0; walked < 5 * CCountGrid::kRingCount && !found; ++walked) {
                // 855 wraps to 766, so the walk goes round the rim at most once.
                const int next = p == kLastPoint ? kRimBase : p + 1;
                if (!(counts[next] > t)) {
                    out = next;
                    marks[out] = 1;
                    in = p;
                    found = true;
                }
                p = next;
            }
            if (!found)
                return;
            sink.Crossing(in, out, TRUE);
        } else {
            if (counts[c] >= t) {
                marks[c] = 1;
                in = c;
            } else {
                out = c;
            }
            sink.Crossing(in, out, FALSE);
            // The line ends on the step after the third dead-end outside point.
            if (turns == -3)
                return;
            if (IsIsolatedOutside(marks, in, out))
                --turns;
        }
        // Back at the starting pair, the line has closed.
        if (in == in0 && out == out0)
            return;
        // steps equals the iteration count. The pair after eleven steps is remembered, and meeting
        // it again ends a line that circles without passing its start.
        if (steps == 10) {
            remembered = true;
            rememberedIn = in;
            rememberedOut = out;
        } else if (remembered && in == rememberedIn && out == rememberedOut) {
            return;
        }
    }
}

} // namespace

void CCountGrid::TraceLevel(const int* counts, double threshold, int* marks, ISink& sink)
{
    if (!counts || !marks)
        return;
    // marks must hold kPointCount entries; clearing them starts each level afresh.
    std::fill(marks, marks + kPointCount, 0);
    int search = 0;
    int start = 0, outside = 0;
    while (FindContourStart(counts, threshold, marks, &search, &start, &outside)) {
        TraceLine(counts, threshold, marks, start, outside, sink);
        sink.LineEnd();
        // The next search starts after the last start point.
        ++search;
    }
}

void CCountGrid::CrossingPoint(int a, int b, int countA, int countB, double threshold, int* angle, int* azimuth)
{
    // f is how far the threshold lies from a towards b. Counts 5 and 1 with t = 2.5 give f =
    // 0.625; between angles 10 and 15 that is 13.125, rounded to 13. Equal counts give a's
    // position.
    const double f = countA == countB ? 0.0 : (countA - threshold) / double(countA - countB);
    const double angleA = PointAngle(a), angleB = PointAngle(b);
    double azA = PointAzimuth(a), azB = PointAzimuth(b);
    // The centre has no azimuth of its own: a crossing next to it lies on the line to the
    // other point.
    if (a == 0)
        azA = azB;
    if (b == 0)
        azB = azA;
    // Azimuths more than 180 degrees apart are taken the short way: 350 and 10 become -10 and 10,
    // meeting at 0.
    if (std::fabs(azA - azB) > 180.0) {
        if (azA > azB)
            azA -= 360.0;
        else
            azB -= 360.0;
    }
    if (angle)
        *angle = RoundToInt((1.0 - f) * angleA + f * angleB);
    if (azimuth)
        *azimuth = RoundToInt((1.0 - f) * azA + f * azB);
}

// --- Counting

void CCountGrid::AddPole(const CNetProjParams& params, const CNetProjection& projection)
{
    CNetProjParams pole = params;
    // PlaneToPole turns the plane's azimuth and angle in the copy into those of its pole.
    projection.PlaneToPole(&pole);
    AddPoleTo(m_counts.data(), pole.azimuth, pole.angle);
}

int CCountGrid::CountPoles(const COrientColumn& orient, const CGraphDataSource& link, const CNetProjParams& params,
                           const CNetProjection& projection)
{
    m_counts.fill(0);
    m_poles = 0;
    CNetProjParams p = params;
    const int records = orient.GetCount();
    for (int r = 0; r < records; ++r) {
        // Records the data link hides are neither counted as poles nor added to the grid.
        if (!link.IsRecordShown(r))
            continue;
        ++m_poles;
        const COrientation plane = orient.GetValue(r);
        p.azimuth = plane.strike;
        p.angle = plane.dip;
        AddPole(p, projection);
    }
    // m_max is the largest count; m_min is the smallest count above zero, or kNoMinimum when no
    // point was reached.
    m_max = *std::max_element(m_counts.begin(), m_counts.end());
    m_min = kNoMinimum;
    for (int c : m_counts)
        if (c > 0 && c < m_min)
            m_min = c;
    return m_poles;
}

BOOL CCountGrid::ComputeLevels()
{
    // Without poles there is nothing to scale to, so levels and classes keep their values.
    if (m_poles <= 0)
        return FALSE;
    const double m = m_max;
    const double n = m_poles;
    int levels = m_levelCount;
    if (m_symbolMode) {
        // Which of the six classes make the levels, by level count.
        static const int kPicks[kSymbolLevels][kSymbolLevels] = {
            {5}, {0, 5}, {0, 3, 5}, {0, 2, 4, 5}, {0, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5},
        };
        levels = std::min(levels, kSymbolLevels);
        for (int i = 0; i < kClassCount; ++i)
            m_classes[i] = m_byCount ? std::max(1, RoundToInt(m * i / 5.0)) : std::trunc(m * 100.0 / n * i / 5.0);
        for (int i = 0; i < levels; ++i)
            m_levels[i] = std::trunc(m_classes[kPicks[levels - 1][i]]);
    } else {
        // Number mode spaces the levels evenly up to the largest count: m = 20 by count with four
        // levels gives 5, 10, 15, 20, and by percent with 50 poles it gives 10, 20, 30, 40.
        for (int i = 0; i < levels; ++i)
            m_levels[i] = m_byCount ? std::max(1, RoundToInt(m * (i + 1) / levels))
                                    : std::trunc(m * 100.0 / n * (i + 1) / levels);
    }
    // Levels never fall as i grows, so equal ones are neighbours. Each repeat is dropped by
    // shifting the rest down and zeroing the freed slot; m = 3 with five levels by count gives 1,
    // 1, 2, 2, 3 and keeps 1, 2, 3.
    for (int i = 0; i + 1 < levels;) {
        if (std::trunc(m_levels[i]) == std::trunc(m_levels[i + 1])) {
            std::copy(m_levels + i + 2, m_levels + levels, m_levels + i + 1);
            --levels;
            m_levels[levels] = 0.0;
        } else {
            ++i;
        }
    }
    m_levelCount = levels;
    return TRUE;
}

double CCountGrid::GetThreshold(int level) const
{
    const double value = GetLevel(level);
    // A point is inside a level when its count reaches the threshold, half a count below the
    // level. Level 3 gives 2.5, so counts of 3 and more; 10% of 50 poles gives 4.5. The floor of
    // 0.5 keeps points with no count outside.
    const double t = m_byCount ? value - 0.5 : m_poles * value / 100.0 - 0.5;
    return t < 0.5 ? 0.5 : t;
}

// --- Drawing

int CCountGrid::ClassOf(int count) const
{
    // The class is the count's share of the largest count in fifths, truncated: 7 of 20 is 1.75,
    // class 1, and the largest count is class 5.
    if (m_max <= 0)
        return 0;
    return std::clamp(int(double(count) / m_max * 5.0), 0, 5);
}

void CCountGrid::DrawCounts(CDC* dc, CDrawContext* context, const CNetProjParams& params,
                            const CNetProjection& projection, const CMarkerSet& markers) const
{
    // Drawing needs a device or a CAD export.
    if (!context || (!dc && !context->IsCadExport()))
        return;
    if (!m_symbolMode && !m_font.IsVisible())
        return;
    // Where each counted point lies on the page, projected once.
    std::vector<POINT> pages(kPointCount);
    CNetProjParams p = params;
    for (int index = 0; index < kPointCount; ++index) {
        // Entries for uncounted points are left unset and are never read.
        if (m_counts[size_t(index)] <= 0)
            continue;
        p.azimuth = int(PointAzimuth(index));
        p.angle = PointAngle(index);
        const POINT offset = projection.LineToNet(&p);
        pages[size_t(index)] = POINT{params.center.x + offset.x, params.center.y - offset.y};
    }
    // In symbol mode, marks before FirstShownMark's index are skipped; in number mode every count
    // is drawn.
    const int first = m_symbolMode ? FirstShownMark(dc, *context, markers, pages) : 0;
    for (int index = first; index < kPointCount; ++index) {
        const int count = m_counts[size_t(index)];
        if (count <= 0)
            continue;
        const POINT& page = pages[size_t(index)];
        if (m_symbolMode)
            markers.Draw(dc, context, &page, ClassOf(count));
        else
            DrawCountText(dc, context, page, count, markers);
    }
}

int CCountGrid::FirstShownMark(CDC* dc, const CDrawContext& context, const CMarkerSet& markers,
                               const std::vector<POINT>& pages) const
{
    // On a device whose pixels can be told, the marks before the last one that hides all
    // that can be seen do not show.
    RECT area;
    // Only plain device drawing is checked: with a CAD writer, a pen mix other than R2_COPYPEN or
    // an unknown drawable area, every mark is drawn.
    if (!dc || context.GetCadWriter() || dc->GetROP2() != R2_COPYPEN || !dc->GetDrawableRect(&area))
        return 0;
    std::vector<CMarkerSet::DeviceMarker> marks;
    for (int c = 0; c < kClassCount; ++c)
        marks.push_back(markers.PrepareDevice(context, c));
    // The scan runs from the highest index down, so the first hit is the last drawn mark that
    // hides the area.
    for (int index = kPointCount; index-- > 0;) {
        const int count = m_counts[size_t(index)];
        if (count > 0 && marks[size_t(ClassOf(count))].Hides(*dc, context.PageToDevice(pages[size_t(index)]), area))
            return index;
    }
    return 0;
}

void CCountGrid::DrawCountText(CDC* dc, CDrawContext* context, POINT page, int count, const CMarkerSet& markers) const
{
    CString text;
    // Percent text is truncated: 7 counts among 40 poles show 17.
    if (m_byCount || m_poles <= 0)
        text.Format("%u", unsigned(count));
    else
        text.Format("%u", unsigned(std::trunc(double(count) / m_poles * 100.0)));
    CPenAttr pen;
    // The text takes the colour of its class's pen.
    markers.GetPen(ClassOf(count), pen);
    const COLORREF color = pen.GetDrawColor(context->IsColorOutput());

    if (CCadWriter* writer = context->GetCadWriter()) {
        const SIZE extent = GetTextSizeInFont(text.c_str(), m_font, 0, 0);
        // The CAD box reaches the text extent plus 100 beyond the point on each side.
        const RECT box{page.x - (extent.cx + 100), page.y - (extent.cy + 100), page.x + (extent.cx + 100),
                       page.y + (extent.cy + 100)};
        const CString face = m_font.GetFaceName();
        writer->SetFontFace(face.c_str());
        context->CheckCadResult(writer->TextInRect(text.c_str(), m_font.GetPointSize(), color, &box, 5));
        writer->ResetFont();
        return;
    }
    CFont font;
    if (!dc || !m_font.CreateZoomFont(dc, &font, *context))
        return;
    const int saved = dc->SaveDC();
    dc->SelectObject(font);
    dc->SetTextColor(color);
    dc->SetBkMode(m_font.GetBkMode());
    dc->SetBkColor(m_font.GetDrawBkColor(context->IsColorOutput()));
    const SIZE extent = dc->GetTextExtent(text.c_str());
    const POINT device = context->PageToDevice(page);
    // The text is centred on the point in device units.
    dc->TextOut(device.x - extent.cx / 2, device.y - extent.cy / 2, text.c_str());
    // RestoreDC is called only when SaveDC succeeded.
    if (saved)
        dc->RestoreDC(saved);
}

namespace {

// Draws the crossings of one level as polylines on the device or into the CAD writer.
class DrawSink : public CCountGrid::ISink {
public:
    DrawSink(const int* counts, double threshold, CDC* dc, CDrawContext* context, const CNetProjParams& params,
             const CNetProjection& projection)
        : m_counts(counts), m_threshold(threshold), m_dc(dc), m_context(context), m_params(params),
          m_projection(projection)
    {
    }

    void Crossing(int inside, int outside, BOOL penUp) override
    {
        int angle = 0, azimuth = 0;
        CCountGrid::CrossingPoint(inside, outside, m_counts[inside], m_counts[outside], m_threshold, &angle, &azimuth);
        CNetProjParams p = m_params;
        p.azimuth = azimuth;
        p.angle = angle;
        const POINT offset = m_projection.LineToNet(&p);
        const POINT page{m_params.center.x + offset.x, m_params.center.y - offset.y};
        // With a CAD writer, a pen-up crossing only moves the current position, and a drawing
        // crossing adds a line from it.
        if (CCadWriter* writer = m_context->GetCadWriter()) {
            if (!penUp) {
                const POINT from = m_context->GetCurrentPosition();
                m_context->CheckCadResult(writer->Line(&from, &page));
            }
            m_context->SetCurrentPosition(page);
            return;
        }
        const POINT device = m_context->PageToDevice(page);
        if (penUp)
            m_dc->MoveTo(device);
        else
            m_dc->LineTo(device);
    }

private:
    const int* m_counts;
    double m_threshold;
    CDC* m_dc;
    CDrawContext* m_context;
    CNetProjParams m_params;
    const CNetProjection& m_projection;
};

} // namespace

void CCountGrid::DrawContours(CDC* dc, CDrawContext* context, const CNetProjParams& params,
                              const CNetProjection& projection)
{
    if (!context || (!dc && !context->IsCadExport()))
        return;
    const int n = std::clamp(m_levelCount, 0, kMaxLevels);
    // Levels are drawn from the highest down, and pen 0 goes with the highest: with three levels,
    // level 2 uses pen 0 and level 0 uses pen 2.
    for (int i = n - 1; i >= 0; --i) {
        const CPenAttr& pen = m_pens[n - 1 - i];
        // A hidden or null pen skips its level.
        if (!pen.IsVisible() || pen.GetStyle() == PS_NULL)
            continue;
        const double threshold = GetThreshold(i);
        DrawSink sink(m_counts.data(), threshold, dc, context, params, projection);
        if (CCadWriter* writer = context->GetCadWriter()) {
            writer->SetPen(pen.GetStyle(), pen.GetDrawColor(context->IsColorOutput()));
            TraceLevel(m_counts.data(), threshold, m_marks.data(), sink);
            writer->ResetPen();
            continue;
        }
        CPen gdiPen;
        if (!pen.CreatePen(&gdiPen, context->IsColorOutput()))
            continue;
        // The previous pen is put back after each level.
        const CPen previous = dc->SelectObject(gdiPen);
        TraceLevel(m_counts.data(), threshold, m_marks.data(), sink);
        dc->SelectObject(previous);
    }
}

// --- Stored form

void CCountGrid::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(kVersion);
        for (double v : m_levels)
            ar << v;
        for (double v : m_classes)
            ar << v;
        for (CPenAttr& pen : m_pens)
            pen.Serialize(ar);
        m_font.Serialize(ar);
        return;
    }

    int32_t version = 10;
    // Files older than kVersion carry no version number. The version then stays 10, and levels and
    // classes are read only if 10 is at least kVersion; otherwise the current ones stay.
    if (m_fileVersion >= kVersion)
        ar >> version;
    double levels[kMaxLevels];
    double classes[kClassCount];
    std::copy(std::begin(m_levels), std::end(m_levels), levels);
    std::copy(std::begin(m_classes), std::end(m_classes), classes);
    if (version >= kVersion) {
        for (double& v : levels)
            ar >> v;
        for (double& v : classes)
            ar >> v;
        // Levels and classes must be finite and between 0 and INT_MAX.
        auto sane = [](double v) { return std::isfinite(v) && v >= 0.0 && v <= kMaxLevelValue; };
        if (!std::all_of(std::begin(levels), std::end(levels), sane) ||
            !std::all_of(std::begin(classes), std::end(classes), sane))
            AfxThrowArchiveException(CArchiveException::badIndex);
    }
    CPenAttr pens[kMaxLevels];
    for (CPenAttr& pen : pens)
        pen.Serialize(ar);
    CFontAttr font;
    font.Serialize(ar);
    // Everything is read into locals and checked first, so a bad record throws before any member
    // changes.
    if (!std::all_of(std::begin(pens), std::end(pens), [](const CPenAttr& pen) { return IsStoredColor(pen); }) ||
        !IsStoredColor(font))
        AfxThrowArchiveException(CArchiveException::badIndex);

    std::copy(std::begin(levels), std::end(levels), m_levels);
    std::copy(std::begin(classes), std::end(classes), m_classes);
    std::copy(std::begin(pens), std::end(pens), m_pens);
    m_font = font;
}

// --- Accessors

int CCountGrid::GetCount(int index) const
{
    // Indices outside the counts give 0.
    return (index >= 0 && index < kArraySize) ? m_counts[size_t(index)] : 0;
}

void CCountGrid::SetLevelCount(int n)
{
    // Counts outside 1..kMaxLevels are ignored.
    if (n > 0 && n <= kMaxLevels)
        m_levelCount = n;
}

void CCountGrid::SetLevels(int n, const double* values)
{
    // An invalid n or null values leave the levels unchanged; valid values are taken in the order
    // given.
    if (n <= 0 || n > kMaxLevels || !values)
        return;
    std::copy(values, values + n, m_levels);
    m_levelCount = n;
}

int CCountGrid::GetLevels(double* out) const
{
    // out needs room for kMaxLevels values, since all are copied, including those past the count;
    // the level count is returned.
    if (out)
        std::copy(std::begin(m_levels), std::end(m_levels), out);
    return m_levelCount;
}

int CCountGrid::GetSymbolClasses(double* out) const
{
    if (out)
        std::copy(std::begin(m_classes), std::end(m_classes), out);
    // out needs room for kClassCount values.
    return kClassCount;
}

void CCountGrid::SetPen(int i, const CPenAttr& pen)
{
    if (i >= 0 && i < kMaxLevels)
        m_pens[i] = pen;
}

void CCountGrid::GetPen(int i, CPenAttr& out) const
{
    // An index out of range reads pen 0.
    out = m_pens[(i >= 0 && i < kMaxLevels) ? i : 0];
}
