#include "nets/CNetProjection.h"

#include "document/Helpers.h"

#include <algorithm>
#include <cmath>

POINT CNetProjection::LineToNet(const CNetProjParams* params) const
{
    if (!params)
        return POINT{0, 0};
    const double k = kDegToRad;
    int azimuth = params->azimuth;
    int angle = params->angle * params->hemisphere;
    // A line of the other hemisphere shows at the opposite azimuth.
    if (angle < 0) {
        azimuth += 180;
        angle = -angle;
    }
    const double r = params->radius;
    const double sa = std::sin(azimuth * k);
    const double ca = std::cos(azimuth * k);
    if (params->projection) {
        const double f = std::tan(angle * k / 2.0);
        return POINT{RoundToInt(r * f * sa), RoundToInt(r * f * ca)};
    }
    const double s = std::sin(angle * k / 2.0);
    return POINT{RoundToInt(sa * kSqrt2 * s * r), RoundToInt(ca * kSqrt2 * s * r)};
}

POINT CNetProjection::PoleToNet(CNetProjParams* params) const
{
    if (!params)
        return POINT{0, 0};
    const int strike = params->azimuth;
    const int dip = params->angle;
    // The pole lies on the side opposite the dip direction.
    params->azimuth = dip >= 0 ? strike - 90 : strike + 90;
    params->angle = dip >= 0 ? dip : -dip;
    return LineToNet(params);
}

void CNetProjection::NetToPlane(POINT offset, const CNetProjParams* params, int* strike, int* dip) const
{
    int s = 0, d = 0;
    if (params && params->radius > 0) {
        const double radius = params->radius;
        double u = offset.x / radius;
        double v = offset.y / radius;
        if (!params->projection) {
            u *= kSqrt2;
            v *= kSqrt2;
        }
        const int a = std::abs(RoundToInt(std::atan2(v, u) * kRadToDeg));
        if (offset.x >= 0)
            s = offset.y >= 0 ? -a : a;
        else
            s = offset.y >= 0 ? 180 - a : -(180 - a);

        const double r = std::sqrt(u * u + v * v);
        int theta;
        if (params->projection)
            theta = RoundToInt(2.0 * std::atan(r) * kRadToDeg);
        else // beyond the rim asin would have no value
            theta = RoundToInt(2.0 * std::asin(std::min(r / 2.0, 1.0)) * kRadToDeg);
        d = offset.x < 0 ? theta : -theta;
        d *= params->hemisphere < 0 ? -1 : 1;
        d = std::clamp(d, -90, 90);
    }
    if (strike)
        *strike = s;
    if (dip)
        *dip = d;
}
