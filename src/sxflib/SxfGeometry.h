// Small geometry shared by the SXF writers.
#pragma once

// cos and sin of an angle in degrees, exact at multiples of 90 degrees, so that the ends
// of arcs at the axes meet the lines drawn to them exactly.
void SxfUnitVector(double degrees, double* c, double* s);
