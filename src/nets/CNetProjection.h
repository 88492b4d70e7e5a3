// Maps orientations onto the circular net of a stereonet and back, for the equal-angle
// and the equal-area net and either hemisphere.
//
// Offsets are relative to the net centre in page units, x east and y north; the page
// point of an offset is (centre.x + x, centre.y - y), the offset of a page point
// (page.x - centre.x, centre.y - page.y). Planes are in the quadrant form of
// COrientation: strike -90..90 from north (east positive) and a signed dip -90..90, a
// positive dip dipping towards strike + 90, a negative one towards strike - 90.
#pragma once

#include "common/Units.h"
#include "nets/CNetProjParams.h"
#include "platform/types.h"

class CNetProjection {
public:
    // The program's radians per degree (common/Units.h), under the name the net code uses.
    static constexpr double kDegToRad = ::kDegToRad;
    static constexpr double kRadToDeg = 57.29577951;
    static constexpr double kSqrt2 = 1.41421356;

    CNetProjection() = default;
    virtual ~CNetProjection() = default;

    // The point of a line: params azimuth (direction from the centre) and angle (polar
    // angle, 0 at the centre, 90 on the rim); a line of trend t and plunge p in the
    // lower hemisphere is azimuth t, angle 90 - p. Uses projection, hemisphere, radius.
    // Rounded half away from zero.
    POINT LineToNet(const CNetProjParams* params) const;

    // The point of the pole of the plane params azimuth = strike, angle = signed dip.
    // Rewrites params azimuth and angle into the pole's line before projecting.
    POINT PoleToNet(CNetProjParams* params) const;
    // The rewriting alone: the plane (strike, signed dip) becomes its pole's line, azimuth
    // strike - 90 (dip >= 0) or strike + 90, angle |dip| from the centre.
    static void PlaneToPole(CNetProjParams* params);

    // The plane (quadrant form, whole degrees) whose pole projects to the offset. Uses
    // projection, hemisphere and radius. A radius <= 0 gives (0, 0); offsets outside the
    // circle give a dip clamped to -90..90.
    void NetToPlane(POINT offset, const CNetProjParams* params, int* strike, int* dip) const;
};
