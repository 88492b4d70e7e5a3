/*
 * Validates what the axis pages' fields hold and formats the graph length their scaling part
 * shows. Only ScaledGraphLengthText writes into an axis and a scale.
 */
#include "document/AxisPageChecks.h"

#include "document/CAxisScale.h"
#include "document/CAxisSet.h"
#include "document/CGraphScale.h"

#include <cmath>

namespace {

// A pitch of 0 draws nothing and passes; any other must leave the axis drawable in full:
// fewer than limit pitches in the span.
bool TooFine(double span, double pitch, int limit)
{
    // A span of 100 with a tick pitch of 0.01 gives 10000, which is kMaxSteps, and is refused. A
    // pitch of 0.0101 gives about 9901 and passes.
    return pitch > 0 && span / pitch >= double(limit);
}

} // namespace

const char* CheckAxisPitches(double span, double tickPitch, double subTickPitch, double labelPitch)
{
    const struct {
        double pitch;
        int limit;
    } pitches[] = {{tickPitch, CAxisScale::kMaxSteps}, {subTickPitch, CAxisScale::kMaxSteps},
                   {labelPitch, CAxisScale::kMaxLabels}};
    for (const auto& p : pitches)
        if (!std::isfinite(p.pitch) || p.pitch < 0 || TooFine(span, p.pitch, p.limit))
            return "目盛りﾋﾟｯﾁが不正です。";
    // These are reached only when every pitch is finite and not negative.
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
    // 12345 becomes "123.45 mm".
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
    // The denominator is checked first, so a ratio with both parts bad names the denominator.
    if (denominator <= 0)
        return "無効な分母値";
    if (numerator <= 0)
        return "無効な分子値";
    // Equal min and max leave the axis with its previous range, because SetRange ignores them.
    axis.SetRange(min, max);
    scale.SetRatio(numerator, denominator);
    return FormatGraphLength(scale.ScaleAxisSpan(&axis, unit));
}
