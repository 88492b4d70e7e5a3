#include "document/AxisPageChecks.h"

#include "document/CAxisScale.h"
#include "document/CAxisSet.h"
#include "document/CGraphScale.h"

#include <cmath>

namespace {

// A pitch of 0 draws nothing and passes; any other must leave the axis drawable.
bool TooFine(double span, double pitch)
{
    return pitch > 0 && span / pitch >= double(CAxisScale::kMaxSteps);
}

} // namespace

const char* CheckAxisPitches(double span, double tickPitch, double subTickPitch, double labelPitch)
{
    for (double pitch : {tickPitch, subTickPitch, labelPitch})
        if (!std::isfinite(pitch) || pitch < 0 || TooFine(span, pitch))
            return "目盛りﾋﾟｯﾁが不正です。";
    if (tickPitch > span)
        return "主目盛りﾋﾟｯﾁが軸範囲を超えています。";
    if (subTickPitch > tickPitch)
        return "副目盛りﾋﾟｯﾁは主目盛りﾋﾟｯﾁ以下に設定して下さい。";
    if (labelPitch > span)
        return "数値ﾋﾟｯﾁが軸範囲を超えています。";
    return nullptr;
}

CString FormatGraphLength(int length)
{
    CString text;
    text.Format("%.2f mm", length / 100.0);
    return text;
}

const char* CheckGraphLength(int length, int limit)
{
    switch (CGraphScale::CheckLength(length, limit)) {
    case -1: return "グラフが小さすぎます。";
    case 1: return "グラフが大きすぎます。";
    default: return nullptr;
    }
}

CString ScaledGraphLengthText(CAxisSet& axis, CGraphScale& scale, double min, double max, int numerator,
                              int denominator, int unit)
{
    if (denominator <= 0)
        return "無効な分母値";
    if (numerator <= 0)
        return "無効な分子値";
    axis.SetRange(min, max);
    scale.SetRatio(numerator, denominator);
    return FormatGraphLength(scale.ScaleAxisSpan(&axis, unit));
}
