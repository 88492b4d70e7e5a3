/*
 * Turns an angle in degrees into its cosine and sine, after first reducing the angle to [0, 360).
 */
#include "sxflib/SxfGeometry.h"

#include <cmath>
#include <numbers>

void SxfUnitVector(double degrees, double* c, double* s)
{
    // fmod keeps the sign of its input, so -90 becomes -90, then 270, which gives (0, -1).
    double a = std::fmod(degrees, 360.0);
    if (a < 0)
        a += 360.0;
    if (a == 0.0) {
        *c = 1.0, *s = 0.0;
    } else if (a == 90.0) {
        *c = 0.0, *s = 1.0;
    } else if (a == 180.0) {
        *c = -1.0, *s = 0.0;
    } else if (a == 270.0) {
        *c = 0.0, *s = -1.0;
    } else {
        const double r = a * std::numbers::pi / 180.0;
        *c = std::cos(r);
        *s = std::sin(r);
    }
}
