/*
 * Computes the principal stress axes of a conjugate pair of shear planes in whole degrees.
 * PlaneToPole turns each plane into its upward pole, and PlaneAngle, BisectPlanes and
 * PlaneIntersection combine the poles as unit vectors. ConjugateStressAxes then picks which
 * bisector is sigma 1 from the angle between the poles and folds each direction into the lower
 * hemisphere. Each step rounds its result to whole degrees before the next step uses it.
 */
#include "nets/StressGeometry.h"

#include "common/Helpers.h"
#include "common/Units.h"
#include "nets/CNetProjection.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRadToDeg = CNetProjection::kRadToDeg;

// Uses atan and then shifts by 180 when x is negative, so theta ends in -180..180; e.g. x = -1, y
// = 1 gives atan -45, then 135. A vector with x = 0 gives theta 90 or -90 by the sign of y.
void VectorToDirection(double x, double y, double z, StressDirection* out)
{
    int theta;
    if (x != 0.0) {
        theta = RoundToInt(std::atan(y / x) * kRadToDeg);
        if (x < 0.0)
            theta += y >= 0.0 ? 180 : -180;
    } else {
        theta = y >= 0.0 ? 90 : -90;
    }
    // A zero horizontal length means the vector is vertical, so phi is 90 or -90; a zero vector
    // comes out as (90, 90).
    const double h = std::sqrt(x * x + y * y);
    int phi;
    if (h != 0.0)
        phi = RoundToInt(std::atan(z / h) * kRadToDeg);
    else
        phi = z >= 0.0 ? 90 : -90;
    out->theta = theta;
    out->phi = phi;
}

// Turns an upward direction into its downward opposite: (trend, plunge).
StressAxis ToLowerHemisphere(const StressDirection& d)
{
    StressAxis axis;
    // Example: (30, 40) points upward, so it becomes trend -150, plunge 40; (30, -40) keeps trend
    // 30 with plunge 40.
    if (d.phi > 0) {
        axis.trend = d.theta > 0 ? d.theta - 180 : d.theta + 180;
        axis.plunge = d.phi;
    } else {
        axis.trend = d.theta;
        axis.plunge = -d.phi;
    }
    return axis;
}

} // namespace

void PlaneToPole(const StressPlane* plane, StressDirection* pole)
{
    // g picks the side of the strike on which the pole lies. Example: strike 30, dip 40 gives g =
    // -1, theta -60 and phi -50; the negative phi flips it to theta 120, phi 50.
    const int g = plane->strike < 0 ? 1 : -1;
    int theta = plane->strike + 90 * g;
    int phi = g * ((plane->dip < 0 ? -90 : 90) - plane->dip);
    if (phi < 0) {
        phi = -phi;
        theta += 180;
    }
    pole->theta = theta;
    pole->phi = phi;
}

int PlaneAngle(const StressDirection* a, const StressDirection* b, int* out)
{
    const double k = kDegToRad;
    // Dot product of the two unit vectors, which is the cosine of the angle between them; e.g. (0,
    // 0) and (90, 0) give 0, so the angle is 90.
    double c = std::cos(a->phi * k) * std::cos(b->phi * k) * std::cos((a->theta - b->theta) * k) +
               std::sin(a->phi * k) * std::sin(b->phi * k);
    // Rounding can push equal directions just past 1, where acos has no value.
    c = std::clamp(c, -1.0, 1.0);
    const int angle = RoundToInt(std::acos(c) * kRadToDeg);
    if (out)
        *out = angle;
    return angle;
}

void BisectPlanes(const StressDirection* a, const StressDirection* b, StressDirection* out)
{
    const double k = kDegToRad;
    const double ta = a->theta * k, pa = a->phi * k, tb = b->theta * k, pb = b->phi * k;
    // Both vectors have unit length, so their sum lies on the bisector; opposite poles sum to
    // zero, which VectorToDirection turns into (90, 90).
    const double x = std::cos(pa) * std::cos(ta) + std::cos(pb) * std::cos(tb);
    const double y = std::cos(pa) * std::sin(ta) + std::cos(pb) * std::sin(tb);
    const double z = std::sin(pa) + std::sin(pb);
    VectorToDirection(x, y, z, out);
}

void PlaneIntersection(const StressDirection* a, const StressDirection* b, StressDirection* out)
{
    const double k = kDegToRad;
    const double ta = a->theta * k, pa = a->phi * k, tb = b->theta * k, pb = b->phi * k;
    // Components of the cross product u(b) x u(a); parallel or opposite poles give a zero vector.
    const double x = std::sin(pa) * std::cos(pb) * std::sin(tb) - std::cos(pa) * std::sin(ta) * std::sin(pb);
    const double y = std::cos(pa) * std::cos(ta) * std::sin(pb) - std::sin(pa) * std::cos(pb) * std::cos(tb);
    const double z = std::cos(pa) * std::cos(pb) * std::sin(ta - tb);
    VectorToDirection(x, y, z, out);
}

void ConjugateStressAxes(const StressPlane planes[2], StressAxis axes[3], StressAxis netAxes[3], int* angle)
{
    StressDirection p, q;
    PlaneToPole(&planes[0], &p);
    PlaneToPole(&planes[1], &q);
    const int alpha = PlaneAngle(&p, &q, nullptr);
    StressDirection bisector, intersection, other;
    BisectPlanes(&p, &q, &bisector);
    PlaneIntersection(&p, &q, &intersection);
    PlaneIntersection(&bisector, &intersection, &other);

    // Both poles point up: their sum bisects the acute angle between the planes only
    // when the poles are more than 90 degrees apart.
    StressDirection s1, s3;
    int planeAngle;
    // Example: alpha 120 makes the pole bisector sigma 1 with plane angle 120, while alpha 60
    // makes the other direction sigma 1 with plane angle 120. An alpha of exactly 90 takes the
    // second branch and gives 90.
    if (alpha > 90) {
        s1 = bisector;
        s3 = other;
        planeAngle = alpha;
    } else {
        s1 = other;
        s3 = bisector;
        planeAngle = 180 - alpha;
    }
    // Sigma 2 is always the line of intersection of the planes.
    const StressDirection sigma[3] = {s1, intersection, s3};
    for (int i = 0; i < 3; ++i) {
        const StressAxis axis = ToLowerHemisphere(sigma[i]);
        if (axes)
            axes[i] = axis;
        if (netAxes)
            netAxes[i] = StressAxis{axis.trend, 90 - axis.plunge};
    }
    if (angle)
        *angle = planeAngle;
}
