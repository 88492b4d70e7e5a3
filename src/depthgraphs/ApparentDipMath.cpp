#include "depthgraphs/ApparentDipMath.h"

#include <cmath>

namespace ApparentDipMath {

double SectionAngle(double strike, double signedDip, double azimuth, double tilt)
{
    const double A = strike * kRadPerDeg;
    const double B = signedDip * kRadPerDeg;
    const double C = azimuth * kRadPerDeg;
    const double D = tilt * kRadPerDeg;
    const double o = std::sin(D) * std::cos(B) + std::sin(C - A) * std::cos(D) * std::sin(B);
    if (o == 1.0 || o == -1.0)
        return 0.0;
    if (o == 0.0)
        return kHalfPi;
    const double u = std::cos(A - C) * std::sin(B);
    const double f = std::sin(C - A) * std::sin(D) * std::sin(B) - std::cos(D) * std::cos(B);
    const double g = std::sqrt(u * u + f * f);
    // A pole lying in the section's normal leaves no direction in the section (g = 0):
    // the trace is the one of o = ±1. Rounding may also push u / g past 1.
    double ratio = g > 0 ? u / g : 1.0;
    if (!(ratio <= 1.0))
        ratio = 1.0;
    else if (ratio < -1.0)
        ratio = -1.0;
    const double h = f > 0 ? kPi - std::acos(ratio) : std::acos(ratio) - kPi;
    const double r = -std::atan(std::sin(h) * std::tan(std::atan2(g, o)));
    return std::isfinite(r) ? r : 0.0;
}

double ApparentDip(double strike, double signedDip, double azimuth, double inclination)
{
    double r = SectionAngle(strike, signedDip, azimuth, 0);
    if (inclination == 0.0)
        return r;
    r -= inclination * kRadPerDeg;
    if (r < 0) {
        if (inclination > 0 && r < -kHalfPi)
            r += kPi;
    } else if (inclination < 0 && r > kHalfPi) {
        r -= kPi;
    }
    return r;
}

} // namespace ApparentDipMath
