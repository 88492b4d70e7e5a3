// The argument record of every projection call and of the net drawing routines. The
// stereonet fills projection, hemisphere, centre, radius and step; each call sets
// azimuth and angle.
#pragma once

#include "platform/types.h"

struct CNetProjParams {
    // Non-zero: equal-angle net (the net stores 1); 0: equal-area net.
    int projection = 1;
    // 1: lower hemisphere; -1: upper hemisphere.
    int hemisphere = 1;
    // Degrees. LineToNet: direction from the centre, clockwise from north.
    // PoleToNet and the great-circle drawer: the strike of a plane in quadrant form.
    int azimuth = 0;
    // Degrees. LineToNet: polar angle (0 at the centre, 90 on the rim).
    // PoleToNet and the great-circle drawer: the signed dip of a plane in quadrant form.
    int angle = 0;
    // Page point of the net centre and the net radius, 0.01 mm.
    POINT center{0, 0};
    int radius = 0;
    // Step along a great circle, degrees.
    double step = 3.0;
};
