#include "nets/CNetProjection.h"

#include "common/Helpers.h"

#include <algorithm>
#include <cmath>

namespace {

// The sines and cosines LineToNet needs, for the whole degrees of every pole and line a
// net draws; worked out with the very expressions used otherwise, so the points are the
// same, only a pole diagram of many records no longer spends its time in sin and cos.
class TrigTable {
public:
    static constexpr int kMinAzimuth = -360;
    static constexpr int kMaxAzimuth = 540;
    static constexpr int kMaxAngle = 180;

    TrigTable()
    {
        const double k = CNetProjection::kDegToRad;
        for (int azimuth = kMinAzimuth; azimuth <= kMaxAzimuth; ++azimuth) {
            m_sin[azimuth - kMinAzimuth] = std::sin(azimuth * k);
            m_cos[azimuth - kMinAzimuth] = std::cos(azimuth * k);
        }
        for (int angle = 0; angle <= kMaxAngle; ++angle) {
            m_halfTan[angle] = std::tan(angle * k / 2.0);
            m_halfSin[angle] = std::sin(angle * k / 2.0);
        }
    }
    static bool HasAzimuth(int azimuth) { return azimuth >= kMinAzimuth && azimuth <= kMaxAzimuth; }
    static bool HasAngle(int angle) { return angle >= 0 && angle <= kMaxAngle; }
    double Sin(int azimuth) const { return m_sin[azimuth - kMinAzimuth]; }
    double Cos(int azimuth) const { return m_cos[azimuth - kMinAzimuth]; }
    double HalfTan(int angle) const { return m_halfTan[angle]; }
    double HalfSin(int angle) const { return m_halfSin[angle]; }

private:
    double m_sin[kMaxAzimuth - kMinAzimuth + 1];
    double m_cos[kMaxAzimuth - kMinAzimuth + 1];
    double m_halfTan[kMaxAngle + 1];
    double m_halfSin[kMaxAngle + 1];
};

const TrigTable& Trig()
{
    static const TrigTable table;
    return table;
}

} // namespace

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
    const TrigTable& trig = Trig();
    const bool tabled = TrigTable::HasAzimuth(azimuth) && TrigTable::HasAngle(angle);
    const double sa = tabled ? trig.Sin(azimuth) : std::sin(azimuth * k);
    const double ca = tabled ? trig.Cos(azimuth) : std::cos(azimuth * k);
    if (params->projection) {
        const double f = tabled ? trig.HalfTan(angle) : std::tan(angle * k / 2.0);
        return POINT{RoundToInt(r * f * sa), RoundToInt(r * f * ca)};
    }
    const double s = tabled ? trig.HalfSin(angle) : std::sin(angle * k / 2.0);
    return POINT{RoundToInt(sa * kSqrt2 * s * r), RoundToInt(ca * kSqrt2 * s * r)};
}

void CNetProjection::PlaneToPole(CNetProjParams* params)
{
    if (!params)
        return;
    const int strike = params->azimuth;
    const int dip = params->angle;
    // The pole lies on the side opposite the dip direction.
    params->azimuth = dip >= 0 ? strike - 90 : strike + 90;
    params->angle = dip >= 0 ? dip : -dip;
}

POINT CNetProjection::PoleToNet(CNetProjParams* params) const
{
    if (!params)
        return POINT{0, 0};
    PlaneToPole(params);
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
