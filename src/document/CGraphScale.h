// The drawing scale of an axis (a ratio such as 1:400): turns a span of data values in a
// length unit into a page length (0.01 mm).
#pragma once

#include "platform/types.h"

class CArchive;
class CAxisScale;
class CAxisSet;

class CGraphScale {
public:
    // Length unit codes; any other code takes the value as millimetres.
    enum { kUnitMm = 1, kUnitCm = 2, kUnitM = 3, kUnitIn = 4, kUnitFt = 5, kUnitYd = 6 };
    // Shortest axis the graphs accept: 8 mm.
    static constexpr int kMinLength = 800;

    CGraphScale() = default;
    CGraphScale(const CGraphScale&) = default;
    CGraphScale& operator=(const CGraphScale&) = default;
    virtual ~CGraphScale() = default;

    // int version 100, int scale mode, int numerator, int denominator. A ratio part that
    // is not above 0 throws CArchiveException and leaves the scale as it was.
    virtual void Serialize(CArchive& ar);

    // value × unit factor × 100.
    static double UnitToPage(double value, int unit);
    // numerator × UnitToPage / denominator, truncated toward zero.
    int ScaleLength(double value, int unit) const;
    int ScaleSpan(double a, double b, int unit) const;
    int ScaleAxisSpan(const CAxisSet* axis, int unit) const;
    int ScaleRange(const CAxisScale* scale, int unit) const;

    // Each only when above 0.
    void SetNumerator(int numerator);
    void SetDenominator(int denominator);
    void SetRatio(int numerator, int denominator);
    void GetRatio(int& numerator, int& denominator) const;
    int GetNumerator() const { return m_numerator; }
    int GetDenominator() const { return m_denominator; }
    // numerator / denominator × 100, truncated.
    int GetRatioPercent() const;
    void SetScaleMode(BOOL on) { m_scaleMode = on ? 1 : 0; }
    BOOL IsScaleMode() const { return m_scaleMode; }

    // -1 below kMinLength, 1 above twice the limit, else 0.
    static int CheckLength(int length, int limit);
    static BOOL IsLengthValid(int length) { return length >= kMinLength; }

private:
    int m_scaleMode = 0;
    int m_numerator = 1;
    int m_denominator = 50;
};
