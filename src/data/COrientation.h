// One orientation of a discontinuity in the quadrant form: strike -90..90 (positive toward
// east) and signed dip -90..90 (positive toward strike + 90, negative toward strike + 270).
// A new value is (0, 0).
//
// The same two ints also carry the other forms as a plain pair: for dip direction and dip,
// and for strike azimuth and dip, the first number is in strike and the second in dip.
#pragma once

#include "platform/types.h"

class COrientation {
public:
    COrientation() = default;
    COrientation(int strikeValue, int dipValue) : strike(strikeValue), dip(dipValue) {}

    bool operator==(const COrientation&) const = default;

    // Dip direction 0..360 and dip 0..90; FALSE and no change outside.
    BOOL SetDipDirDip(int dipDirection, int dipAngle);
    BOOL SetDipDirDip(const COrientation& pair) { return SetDipDirDip(pair.strike, pair.dip); }
    // Dip direction 0..359 and dip 0..90.
    void GetDipDirDip(COrientation& out) const;

    // Strike azimuth 0..360 and dip 0..90; FALSE and no change outside.
    BOOL SetStrikeDip(int strikeAzimuth, int dipAngle);
    BOOL SetStrikeDip(const COrientation& pair) { return SetStrikeDip(pair.strike, pair.dip); }
    // Strike azimuth 0..359 and dip 0..90.
    void GetStrikeDip(COrientation& out) const;

    // Both numbers -90..90; FALSE and no change outside.
    BOOL SetQuadrant(int strikeValue, int dipValue);
    BOOL SetQuadrantFrom(const COrientation& pair) { return SetQuadrant(pair.strike, pair.dip); }
    void GetQuadrant(COrientation& out) const { out = *this; }

    int strike = 0;
    int dip = 0;
};
