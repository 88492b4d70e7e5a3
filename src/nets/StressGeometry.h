// Spherical geometry of the stress-field analysis, in whole degrees. From a conjugate
// pair of shear planes: sigma 1 on the bisector of the acute angle between the planes,
// sigma 2 on their line of intersection, sigma 3 on the bisector of the obtuse angle.
//
// A direction (theta, phi) stands for the unit vector (cos phi cos theta,
// cos phi sin theta, sin phi) with x north, y east, z up: theta an azimuth clockwise
// from north, phi an elevation above the horizontal. Planes are in the quadrant form of
// COrientation (strike -90..90, signed dip -90..90).
#pragma once

struct StressPlane {
    int strike = 0;
    int dip = 0;
};

struct StressDirection {
    int theta = 0;   // azimuth, clockwise from north
    int phi = 0;     // elevation, upward positive
};

// An axis in the lower hemisphere: trend -180..180, plunge 0..90 downward. The same
// record holds a net axis: (trend, 90 - plunge), as CNetProjection::LineToNet takes it.
struct StressAxis {
    int trend = 0;
    int plunge = 0;
};

// The plane's upward pole.
void PlaneToPole(const StressPlane* plane, StressDirection* pole);
// The angle between two directions, 0..180; also stored in *out when given.
int PlaneAngle(const StressDirection* a, const StressDirection* b, int* out);
// The direction of u(a) + u(b).
void BisectPlanes(const StressDirection* a, const StressDirection* b, StressDirection* out);
// The direction of u(b) x u(a), perpendicular to both.
void PlaneIntersection(const StressDirection* a, const StressDirection* b, StressDirection* out);
// The three principal axes (sigma 1..3) in the lower hemisphere, the same in net form,
// and the obtuse angle between the planes (90..180).
void ConjugateStressAxes(const StressPlane planes[2], StressAxis axes[3], StressAxis netAxes[3], int* angle);
