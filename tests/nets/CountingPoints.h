// The 856 counting points of the count diagram as they are described (the centre, then
// ring k at 5k degrees with 5k points from north clockwise) and a brute-force count of a
// pole over all of them, for the tests of the counting grid and the count diagram.
#pragma once

#include <cmath>
#include <vector>

namespace counting {

constexpr double kPi = 3.14159265358979323846;

struct GridPoint {
    double azimuth;
    int angle;
};

inline const std::vector<GridPoint>& Points()
{
    static const std::vector<GridPoint> points = [] {
        std::vector<GridPoint> p{{0.0, 0}};
        for (int ring = 1; ring <= 18; ++ring)
            for (int j = 0; j < 5 * ring; ++j)
                p.push_back({j * 360.0 / (5 * ring), 5 * ring});
        return p;
    }();
    return points;
}

// Adds 1 to every point within the counting circle (|cos| >= 0.99, the antipode counting
// too) of the pole at azimuth and angle from the centre.
inline void BruteForceAdd(std::vector<int>& counts, int azimuth, int angle)
{
    const double k = kPi / 180.0;
    counts.resize(Points().size(), 0);
    for (size_t i = 0; i < Points().size(); ++i) {
        const GridPoint& p = Points()[i];
        const double c = std::fabs(std::cos((p.azimuth - azimuth) * k) * std::sin(p.angle * k) * std::sin(angle * k) +
                                   std::cos(p.angle * k) * std::cos(angle * k));
        if (c >= 0.99)
            ++counts[i];
    }
}

inline std::vector<int> BruteForce(int azimuth, int angle)
{
    std::vector<int> counts(Points().size(), 0);
    BruteForceAdd(counts, azimuth, angle);
    return counts;
}

} // namespace counting
