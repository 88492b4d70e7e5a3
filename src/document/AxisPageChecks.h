// The checks the axis pages of the depth-graph sheets share, and the graph-length text
// of their scaling part.
#pragma once

#include "platform/CString.h"

class CAxisSet;
class CGraphScale;

// Titles of the pages' messages.
inline constexpr const char* kAxisRangeTitle = "軸範囲";
inline constexpr const char* kAxisPitchTitle = "目盛りﾋﾟｯﾁ";
inline constexpr const char* kAxisScalingTitle = "ｽｹｰﾘﾝｸﾞ";

// The message for the first pitch that the range cannot take, or null when all pass:
// a main pitch above the span, a minor pitch above the main one, a label pitch above the
// span (equal values pass); also a negative or non-finite pitch, or one that would put
// more ticks (CAxisScale::kMaxSteps), or labels and grid lines (CAxisScale::kMaxLabels),
// on the axis than it draws.
const char* CheckAxisPitches(double span, double tickPitch, double subTickPitch, double labelPitch);
// "%.2f mm" of a page length (0.01 mm).
CString FormatGraphLength(int length);
// The scaling part's size text for a range and ratio just typed: the axis and scale take
// them and the length they give is formatted; "無効な分母値" or "無効な分子値" for a ratio
// that is not positive (the axis and scale then keep theirs).
CString ScaledGraphLengthText(CAxisSet& axis, CGraphScale& scale, double min, double max, int numerator,
                              int denominator, int unit);
// "グラフが小さすぎます。" below 8 mm, "グラフが大きすぎます。" above twice the limit, else null.
const char* CheckGraphLength(int length, int limit);
