// Unit and angle conversions shared by the readers and the Draw code.
#pragma once

// Degrees to radians.
constexpr double kDegToRad = 0.017453292519943295;

// A length in points as 0.01 mm: 10 points -> 353.
int PointsToPageUnits(double points);
// A clockwise angle from north (degrees) as an anticlockwise angle from east:
// 0 -> 90, 90 -> 0, 180 -> 270, 359 -> 91, -90 -> 180; always 0..359.
int AzimuthToMathAngle(int azimuth);
