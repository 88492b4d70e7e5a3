// The apparent-dip computation of the apparent-dip diagram: where the trace of a
// discontinuity plane lies in a vertical section along the borehole. Angles go in as
// degrees and come out as radians; the computation keeps the diagram's own constants
// (0.017453292 rad per degree, pi as 3.14159256). Every result is finite.
#pragma once

namespace ApparentDipMath {

constexpr double kRadPerDeg = 0.017453292;
constexpr double kPi = 3.14159256;
constexpr double kHalfPi = 1.57079628;

// The angle, inside the vertical section of the azimuth, of the projection of the pole of
// the plane (strike -90..90, signed dip -90..90 positive toward strike + 90), measured
// from the section's horizontal; tilt turns the section's normal (0 in the diagram).
// A horizontal plane, or one striking along the section, gives kHalfPi.
double SectionAngle(double strike, double signedDip, double azimuth, double tilt);

// The angle of the plane's trace in the section of the azimuth for a hole of the
// inclination (-90 vertically downward, 0 horizontal, 90 upward), turned so that the hole
// axis runs along the depth axis; within -kPi/2..kPi/2. For a vertically downward hole
// tan r = -tan(dip) × sin(azimuth - strike).
double ApparentDip(double strike, double signedDip, double azimuth, double inclination);

} // namespace ApparentDipMath
