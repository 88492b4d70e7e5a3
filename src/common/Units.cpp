#include "common/Units.h"

#include <cmath>

int PointsToPageUnits(double points)
{
    return int(std::trunc((points * 0.35277777777777775 + 0.005) * 100));
}

int AzimuthToMathAngle(int azimuth)
{
    // A negative azimuth is brought into 0..359 first, so the result is always 0..359.
    int a = azimuth % 360;
    if (a < 0)
        a += 360;
    return a <= 90 ? 90 - a : 450 - a;
}
