/*
 * Converts between the quadrant form held in strike and dip and two other notations: dip direction
 * with dip, and strike azimuth with dip. Each setter checks its input range before changing
 * anything. Each getter writes the converted numbers into out as a plain pair.
 */
#include "data/COrientation.h"

#include <climits>

namespace {
// INT_MIN has no positive int counterpart, so it maps to INT_MAX instead of overflowing.
int Magnitude(int v)
{
    if (v == INT_MIN)
        return INT_MAX;
    return v < 0 ? -v : v;
}
}

BOOL COrientation::SetDipDirDip(int dipDirection, int dipAngle)
{
    if (dipDirection < 0 || dipDirection > 360 || dipAngle < 0 || dipAngle > 90)
        return FALSE;
    // Example: direction 120 and dip 45 give (30, 45); direction 300 and dip 45 give (30, -45).
    if (dipDirection <= 180) {
        strike = dipDirection - 90;
        dip = dipAngle;
    } else {
        strike = dipDirection - 270;
        dip = -dipAngle;
    }
    // A vertical plane is kept with -90.
    if (dip == 90)
        dip = -90;
    return TRUE;
}

void COrientation::GetDipDirDip(COrientation& out) const
{
    int direction;
    // A dip of -90 is read as the vertical case and uses strike + 90. Example: (30, -45) gives
    // direction 300 and dip 45. Only a strike of 90 with a negative dip reaches 360, which then
    // becomes 0.
    if (dip >= 0 || dip == -90) {
        direction = strike + 90;
    } else {
        direction = strike + 270;
        if (direction == 360)
            direction = 0;
    }
    out = COrientation(direction, Magnitude(dip));
}

BOOL COrientation::SetStrikeDip(int strikeAzimuth, int dipAngle)
{
    if (strikeAzimuth < 0 || strikeAzimuth > 360 || dipAngle < 0 || dipAngle > 90)
        return FALSE;
    // Example: azimuth 200 and dip 40 give (20, -40); azimuth 300 and dip 40 give (-60, 40).
    if (strikeAzimuth <= 90) {
        strike = strikeAzimuth;
        dip = dipAngle;
    } else if (strikeAzimuth < 270) {
        strike = strikeAzimuth - 180;
        dip = -dipAngle;
    } else {
        strike = strikeAzimuth - 360;
        dip = dipAngle;
    }
    return TRUE;
}

void COrientation::GetStrikeDip(COrientation& out) const
{
    int azimuth = 0;
    // A dip of 0 gives azimuth 0 whatever the strike is.
    if (dip > 0)
        azimuth = strike >= 0 ? strike : 360 + strike;
    else if (dip < 0)
        azimuth = 180 + strike;
    out = COrientation(azimuth, Magnitude(dip));
}

BOOL COrientation::SetQuadrant(int strikeValue, int dipValue)
{
    if (strikeValue < -90 || strikeValue > 90 || dipValue < -90 || dipValue > 90)
        return FALSE;
    strike = strikeValue;
    dip = dipValue;
    return TRUE;
}
