/*
 * Parses typed orientation text into a COrientation. Prepare trims, upper-cases and checks the
 * text into m_text and m_length. Then either ParseTwoNumbers (102, 103) or the quadrant readers
 * (101) walk it with a shared position, using ReadNumber as the common scanner. The quadrant path
 * reads the strike first and hands it to the dip readers, which choose the valid letters by its
 * band. out is written only when the whole text is accepted.
 */
#include "data/COrientParser.h"

#include "common/Helpers.h"

#include <cstdlib>
#include <cstring>

namespace {
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// More than three digits are refused, which also keeps every value well within int.
constexpr int kMaxDigits = 3;
}

BOOL COrientParser::Parse(COrientation& out, const char* text, int notation)
{
    if (notation != 101 && notation != 102 && notation != 103)
        return FALSE;
    if (!Prepare(text, notation))
        return FALSE;
    if (notation == 101)
        return ParseQuadrant(out);
    return ParseTwoNumbers(out, notation);
}

BOOL COrientParser::Prepare(const char* text, int notation)
{
    // These are cleared first, so a refused text leaves nothing for the readers.
    m_length = 0;
    m_text[0] = '\0';
    if (!text || !IsPrintableSbcsText(text))
        return FALSE;
    const int rawLength = int(strnlen(text, kMaxLength + 1));
    if (rawLength < kMinLength || rawLength > kMaxLength)
        return FALSE;

    // Separators become blanks. A '.' stays and is refused below: "120.5" is not the two
    // numbers 120 and 5.
    char buffer[kMaxLength + 1];
    for (int i = 0; i < rawLength; ++i) {
        const char c = text[i];
        buffer[i] = (c == '/' || c == ',' || c == '+') ? ' ' : c;
    }
    int end = rawLength;
    while (end > 0 && buffer[end - 1] == ' ')
        --end;
    int begin = 0;
    while (begin < end && buffer[begin] == ' ')
        ++begin;
    const int length = end - begin;
    if (length < kMinLength || length > kMaxLength)
        return FALSE;

    int blanks = 0, digits = 0, minuses = 0;
    for (int i = begin; i < end; ++i) {
        char c = buffer[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        // Notations 102 and 103 allow only digits and blanks here, so a minus sign refuses the
        // text; 101 also allows '-' and the quadrant letters, in either case.
        if (c == ' ')
            ++blanks;
        else if (IsDigit(c))
            ++digits;
        else if (notation == 101 && c == '-')
            ++minuses;
        else if (notation == 101 && std::strchr("ELNSVW", c))
            ;
        else
            return FALSE;
        m_text[i - begin] = c;
    }
    // At least one blank is needed between the parts: "120/45" passes as "120 45", but "N30E45SE"
    // does not.
    if (blanks == 0)
        return FALSE;
    if (notation == 101 && minuses > 2)
        return FALSE;
    if (notation != 101 && digits == 0)
        return FALSE;
    m_length = length;
    m_text[m_length] = '\0';
    return TRUE;
}

BOOL COrientParser::ReadNumber(int& pos, int& value, int& digits) const
{
    bool negative = false;
    value = 0;
    digits = 0;
    while (pos < m_length) {
        const char c = m_text[pos];
        // Blanks and minus signs before the first digit are skipped, and any minus makes the
        // number negative; after a digit, either one ends it. Example: "-45 30" gives -45, with
        // pos at the blank. Without a digit the result is TRUE and 0, so callers check digits.
        if (c == ' ' || c == '-') {
            if (digits > 0)
                break;
            if (c == '-')
                negative = true;
            ++pos;
        } else if (IsDigit(c)) {
            if (digits == kMaxDigits)
                return FALSE;
            value = value * 10 + (c - '0');
            ++digits;
            ++pos;
        } else {
            break;
        }
    }
    if (negative)
        value = -value;
    return TRUE;
}

BOOL COrientParser::ParseTwoNumbers(COrientation& out, int notation)
{
    int pos = 0, first = 0, second = 0, digits = 0;
    // Something has to follow the first number, or there is no second one.
    if (!ReadNumber(pos, first, digits) || digits == 0 || pos >= m_length)
        return FALSE;
    // Whatever follows the second number is ignored.
    if (!ReadNumber(pos, second, digits) || digits == 0)
        return FALSE;
    // Example: "120 45" in notation 102 goes to SetDipDirDip(120, 45), while "400 45" is refused.
    if (first < 0 || first > 360 || second < 0 || second > 90)
        return FALSE;
    COrientation value;
    const BOOL ok = notation == 102 ? value.SetDipDirDip(first, second) : value.SetStrikeDip(first, second);
    if (!ok)
        return FALSE;
    out = value;
    return TRUE;
}

BOOL COrientParser::ParseQuadrant(COrientation& out)
{
    int pos = 0, strike = 0, dip = 0;
    // ReadStrike moves pos past the strike; ReadDip takes pos by value.
    if (!ReadStrike(pos, strike) || !ReadDip(pos, strike, dip))
        return FALSE;
    COrientation value;
    if (!value.SetQuadrant(strike, dip))
        return FALSE;
    value.GetQuadrant(out);
    return TRUE;
}

BOOL COrientParser::ReadStrike(int& pos, int& strike)
{
    while (At(pos) == ' ')
        ++pos;
    const char c = At(pos);
    // A lettered strike cannot start with S, so "SN" is refused rather than read as "NS".
    if (c == '-' || IsDigit(c)) {
        int digits = 0;
        if (!ReadNumber(pos, strike, digits) || digits == 0)
            return FALSE;
        return strike >= -90 && strike <= 90;
    }
    if (c == 'E' || c == 'N' || c == 'W')
        return ReadLetteredStrike(pos, strike);
    return FALSE;
}

// N30E, N30W, NS, EW, WE. The digits stand between the letters; the scan ends right after
// the second letter.
BOOL COrientParser::ReadLetteredStrike(int& pos, int& strike)
{
    char letters[2] = {};
    int letterCount = 0, digits = 0, n = 0;
    // Example: "N30E 45SE" gives the letters N and E with n = 30, so strike 30, and pos ends just
    // after the E; "N30S" and "N95E" are refused.
    while (pos < m_length && letterCount < 2) {
        const char c = m_text[pos];
        if (c == '-')
            break;
        if (c == ' ') {
            ++pos;
        } else if (IsDigit(c)) {
            if (++digits > kMaxDigits)
                return FALSE;
            n = n * 10 + (c - '0');
            ++pos;
        } else if (c == 'E' || c == 'N' || c == 'S' || c == 'W') {
            letters[letterCount++] = c;
            ++pos;
        } else {
            return FALSE;
        }
    }
    if (letterCount != 2 || n > 90)
        return FALSE;
    const char a = letters[0], b = letters[1];
    // The fixed directions take no number; N..E and N..W need one.
    if ((a == 'N' && b == 'S') || (a == 'E' && b == 'W') || (a == 'W' && b == 'E')) {
        if (digits > 0)
            return FALSE;
        // NS is 0, EW is 90 and WE is -90.
        strike = a == 'N' ? 0 : (a == 'E' ? 90 : -90);
        return TRUE;
    }
    if (a == 'N' && (b == 'E' || b == 'W')) {
        if (digits == 0)
            return FALSE;
        strike = b == 'E' ? n : -n;
        return TRUE;
    }
    return FALSE;
}

BOOL COrientParser::ReadDip(int pos, int strike, int& dip)
{
    bool sawDigit = false;
    bool lettered = false;
    // This look-ahead does not move pos. "45SE", "LEVEL" and "V" take the lettered path, while
    // "SE45" and "45V" are refused. A '-' ends the look-ahead and keeps the numeric path.
    for (int q = pos; q < m_length; ++q) {
        const char c = m_text[q];
        if (c == ' ')
            continue;
        if (c == '-')
            break;
        if (IsDigit(c)) {
            sawDigit = true;
            continue;
        }
        if (c == 'E' || c == 'N' || c == 'S' || c == 'W') {
            if (!sawDigit)
                return FALSE;
            lettered = true;
            break;
        }
        if (c == 'L' || c == 'V') {
            if (sawDigit)
                return FALSE;
            lettered = true;
            break;
        }
        return FALSE;
    }
    if (lettered)
        return ReadLetteredDip(pos, strike, dip);
    // Numeric dip; anything after the number is ignored.
    int digits = 0;
    if (!ReadNumber(pos, dip, digits) || digits == 0)
        return FALSE;
    return dip >= -90 && dip <= 90;
}

// 45SE, 60W, 20N, LEVEL, V; which letters are valid depends on the band of the strike.
BOOL COrientParser::ReadLetteredDip(int pos, int strike, int& dip)
{
    // letterCount cannot exceed m_length, which Prepare keeps within kMaxLength, so the terminator
    // always fits.
    char letters[kMaxLength + 1] = {};
    int letterCount = 0, digits = 0, n = 0;
    for (; pos < m_length; ++pos) {
        const char c = m_text[pos];
        if (c == ' ')
            continue;
        // Digits are joined across blanks, so "4 5SE" reads as 45.
        if (IsDigit(c)) {
            if (++digits > kMaxDigits)
                return FALSE;
            n = n * 10 + (c - '0');
        } else if (std::strchr("ELNSVW", c)) {
            letters[letterCount++] = c;
        } else {
            return FALSE;
        }
    }
    letters[letterCount] = '\0';
    if (n > 90)
        return FALSE;
    if (std::strcmp(letters, "LEVEL") == 0 || std::strcmp(letters, "V") == 0) {
        if (digits > 0)
            return FALSE;
        // V is stored as -90; AppendDipText shows both 90 and -90 as "V".
        dip = letters[0] == 'L' ? 0 : -90;
        return TRUE;
    }
    const int band = std::abs(strike);
    const bool east = strike >= 0;
    // A strike below 30 either way takes one letter, E for positive and W for negative; strike 10
    // with "40W" gives -40.
    if (band < 30) {
        if (letterCount != 1)
            return FALSE;
        if (letters[0] == 'E')
            dip = n;
        else if (letters[0] == 'W')
            dip = -n;
        else
            return FALSE;
        return TRUE;
    }
    // From 30 to 59, two letters ending in E or W: SE is positive and NW negative for an east
    // strike, and NE positive and SW negative for a west one. Strike -45 with "45NE" gives 45.
    if (band < 60) {
        if (letterCount != 2)
            return FALSE;
        if (letters[1] == 'E' && letters[0] == (east ? 'S' : 'N'))
            dip = n;
        else if (letters[1] == 'W' && letters[0] == (east ? 'N' : 'S'))
            dip = -n;
        else
            return FALSE;
        return TRUE;
    }
    // From 60 on, one letter: for an east strike S is positive and N negative, and for a west one
    // the reverse. Strike 70 with "20N" gives -20.
    if (letterCount != 1)
        return FALSE;
    if (letters[0] == 'N')
        dip = east ? -n : n;
    else if (letters[0] == 'S')
        dip = east ? n : -n;
    else
        return FALSE;
    return TRUE;
}
