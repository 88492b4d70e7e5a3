/*
 * Implements the axis drawing scale: a ratio whose numerator and denominator are kept above zero,
 * used to turn a data span in a length unit into a page length in 0.01 mm. UnitToPage converts the
 * unit to page units, ScaleLength applies the ratio, and the span helpers first take the absolute
 * difference of two ends. Both loading and the setters refuse a ratio part of zero or less, so the
 * division in ScaleLength always has a positive divisor.
 */
#include "document/CGraphScale.h"

#include "document/CAxisScale.h"
#include "document/CAxisSet.h"
#include "common/Helpers.h"
#include "platform/CArchive.h"

#include <climits>
#include <cmath>

namespace {

constexpr int kGraphScaleVersion = 100;

} // namespace

void CGraphScale::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(kGraphScaleVersion) << int32_t(m_scaleMode) << int32_t(m_numerator) << int32_t(m_denominator);
        return;
    }
    int32_t version = 0, mode = 0, numerator = 0, denominator = 0;
    ar >> version >> mode >> numerator >> denominator;
    // Every scaled length divides by the denominator.
    if (numerator <= 0 || denominator <= 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    // Any nonzero stored mode loads as 1.
    m_scaleMode = mode ? 1 : 0;
    m_numerator = numerator;
    m_denominator = denominator;
}

double CGraphScale::UnitToPage(double value, int unit)
{
    double factor = 1.0;
    // Millimetres are the base: kUnitMm and any unknown code keep factor 1. Example: 2.5 in gives
    // 2.5 × 25.4 × 100 = 6350 page units.
    switch (unit) {
    case kUnitCm: factor = 10.0; break;
    case kUnitM: factor = 1000.0; break;
    case kUnitIn: factor = 25.4; break;
    case kUnitFt: factor = 304.8; break;
    case kUnitYd: factor = 914.4; break;
    default: break;
    }
    return value * factor * 100.0;
}

int CGraphScale::ScaleLength(double value, int unit) const
{
    // Example at the default 1:50: 10 m gives UnitToPage 1 000 000, then × 1 / 50 = 20000, which
    // is 200 mm on the page.
    return TruncToInt(m_numerator * UnitToPage(value, unit) / m_denominator);
}

int CGraphScale::ScaleSpan(double a, double b, int unit) const
{
    // fabs makes the order of the ends irrelevant, so an axis running from high to low gives the
    // same length.
    return ScaleLength(std::fabs(a - b), unit);
}

int CGraphScale::ScaleAxisSpan(const CAxisSet* axis, int unit) const
{
    // A null axis gives 0, which CheckLength then reports as -1 because it is below kMinLength.
    return axis ? ScaleSpan(axis->GetMin(), axis->GetMax(), unit) : 0;
}

int CGraphScale::ScaleRange(const CAxisScale* scale, int unit) const
{
    return scale ? ScaleSpan(scale->GetMin(), scale->GetMax(), unit) : 0;
}

void CGraphScale::SetNumerator(int numerator)
{
    if (numerator > 0)
        m_numerator = numerator;
}

void CGraphScale::SetDenominator(int denominator)
{
    if (denominator > 0)
        m_denominator = denominator;
}

void CGraphScale::SetRatio(int numerator, int denominator)
{
    SetNumerator(numerator);
    SetDenominator(denominator);
}

void CGraphScale::GetRatio(int& numerator, int& denominator) const
{
    numerator = m_numerator;
    denominator = m_denominator;
}

int CGraphScale::GetRatioPercent() const
{
    // Example: 1:50 gives 0.02 × 100 = 2; 3:400 gives 0.75, which truncates to 0.
    return TruncToInt(double(m_numerator) / m_denominator * 100.0);
}

int CGraphScale::CheckLength(int length, int limit)
{
    if (length < kMinLength)
        return -1;
    // Widened to long long so that twice a large limit cannot overflow int. Example with limit
    // 20000: 40001 gives 1, 40000 gives 0, 799 gives -1.
    if ((long long)length > 2LL * limit)
        return 1;
    return 0;
}
