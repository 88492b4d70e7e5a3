// Truncation toward zero of a value worked out the quick way — one multiplication by a
// factor made once instead of the steps the exact value takes (multiplying, then
// dividing). The two differ by a few units in the last place, which cannot move the
// truncation unless the value lies that close to a whole number; there, and for values
// too large to tell, the caller works the value out exactly.
#pragma once

// Whether the truncation of quick is the exact value's; if so, whole holds it.
inline bool QuickTrunc(double quick, long long* whole)
{
    if (!(quick > -1e15 && quick < 1e15))
        return false;
    const long long t = (long long)quick;   // toward zero, without a library call
    const double cut = quick - double(t);
    const double margin = (quick < 0 ? -quick : quick) * 1e-12 + 1e-9;
    if ((cut > margin && cut < 1.0 - margin) || (cut < -margin && cut > margin - 1.0)) {
        *whole = t;
        return true;
    }
    return false;
}
