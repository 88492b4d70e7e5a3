// Turns a typed or stored orientation text into the quadrant pair of COrientation.
// Notations: 101 quadrant text ("N30E 45SE") or two signed numbers ("-30/-90", the form
// the data files store); 102 dip direction and dip ("120/45"); 103 strike azimuth and dip.
// Numbers are whole degrees of at most three digits; a decimal point is refused.
#pragma once

#include "data/COrientation.h"
#include "platform/types.h"

class COrientParser {
public:
    // TRUE with the quadrant pair in out; on FALSE out is not to be used.
    BOOL Parse(COrientation& out, const char* text, int notation);

    static constexpr int kMinLength = 3;
    static constexpr int kMaxLength = 15;

private:
    BOOL Prepare(const char* text, int notation);
    BOOL ParseTwoNumbers(COrientation& out, int notation);
    BOOL ParseQuadrant(COrientation& out);
    BOOL ReadStrike(int& pos, int& strike);
    BOOL ReadLetteredStrike(int& pos, int& strike);
    BOOL ReadDip(int pos, int strike, int& dip);
    BOOL ReadLetteredDip(int pos, int strike, int& dip);
    // A number from pos: blanks and one sign before the digits, then up to three digits.
    // FALSE on a fourth digit; digits tells how many were read (0: the value is 0).
    BOOL ReadNumber(int& pos, int& value, int& digits) const;
    char At(int pos) const { return pos < m_length ? m_text[pos] : '\0'; }

    // The normalised upper-case working text.
    char m_text[kMaxLength + 1] = {};
    int m_length = 0;
};
