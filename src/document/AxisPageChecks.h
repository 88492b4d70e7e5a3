// The checks the axis pages of the depth-graph sheets share, and the graph-length text
// of their scaling part.
#pragma once

#include "platform/CString.h"

// Titles of the pages' messages.
inline constexpr const char* kAxisRangeTitle = "軸範囲";
inline constexpr const char* kAxisPitchTitle = "目盛りﾋﾟｯﾁ";
inline constexpr const char* kAxisScalingTitle = "ｽｹｰﾘﾝｸﾞ";

// The message for the first pitch that the range cannot take, or null when all pass:
// a main pitch above the span, a minor pitch above the main one, a label pitch above the
// span (equal values pass); also a negative or non-finite pitch, or one that would put
// more ticks, labels or grid lines on the axis than it draws (CAxisScale::kMaxSteps).
const char* CheckAxisPitches(double span, double tickPitch, double subTickPitch, double labelPitch);
// "%.2f mm" of a page length (0.01 mm).
CString FormatGraphLength(int length);
// "グラフが小さすぎます。" below 8 mm, "グラフが大きすぎます。" above twice the limit, else null.
const char* CheckGraphLength(int length, int limit);
