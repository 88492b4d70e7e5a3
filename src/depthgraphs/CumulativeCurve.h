// The walk along a cumulative series (rows from the deepest, row 0, to the shallowest)
// that the cumulative graphs draw: the rows inside the depth axis range, cut exactly at
// the range's ends by linear interpolation between the neighbouring rows. A series is
// any class with GetCount(), GetDepth(i) and GetValue(i).
#pragma once

#include <vector>

struct CurvePoint {
    double depth;
    double value;
};

namespace CumulativeCurve {

// The highest row index whose depth lies in [lo, hi], or -1.
template <class Series>
int FindLastInRange(const Series& s, double lo, double hi)
{
    for (int i = s.GetCount() - 1; i >= 0; --i) {
        const double d = s.GetDepth(i);
        if (d >= lo && d <= hi)
            return i;
    }
    return -1;
}

// The value at depth x between rows b and b + 1; row b's value when the two rows lie
// at the same depth.
template <class Series>
double InterpolateAt(const Series& s, double x, int b)
{
    const double d0 = s.GetDepth(b), d1 = s.GetDepth(b + 1);
    const double v0 = s.GetValue(b), v1 = s.GetValue(b + 1);
    if (d0 == d1)
        return v0;
    return v0 + (v1 - v0) * (d0 - x) / (d0 - d1);
}

// The points of the curve from its shallow end (at lo, or the shallowest row in range)
// down to its deep end (at hi, or row 0); none when no row lies in the range.
template <class Series>
std::vector<CurvePoint> Walk(const Series& s, double lo, double hi)
{
    std::vector<CurvePoint> points;
    const int b = FindLastInRange(s, lo, hi);
    if (b < 0)
        return points;
    int row = b;
    if (b != s.GetCount() - 1) {
        points.push_back(CurvePoint{lo, InterpolateAt(s, lo, b)});
    } else {
        points.push_back(CurvePoint{s.GetDepth(b), s.GetValue(b)});
        row = b - 1;
    }
    for (; row >= 0; --row) {
        const double d = s.GetDepth(row);
        if (d >= lo && d <= hi) {
            points.push_back(CurvePoint{d, s.GetValue(row)});
        } else {
            points.push_back(CurvePoint{hi, InterpolateAt(s, hi, row)});
            break;
        }
    }
    return points;
}

// The rows that get a data mark: from the shallowest row in range going deeper while
// the rows stay in range.
template <class Series>
std::vector<CurvePoint> Marks(const Series& s, double lo, double hi)
{
    std::vector<CurvePoint> marks;
    for (int row = FindLastInRange(s, lo, hi); row >= 0; --row) {
        const double d = s.GetDepth(row);
        if (!(d >= lo && d <= hi))
            break;
        marks.push_back(CurvePoint{d, s.GetValue(row)});
    }
    return marks;
}

} // namespace CumulativeCurve
