/*
 * Writes a HATCH entity with one boundary path, filled solid or with one of six line patterns.
 * WriteBody writes a fixed head (zero elevation point, extrusion (0,0,1), pattern name, solid
 * flag, one path of m_edgeCount edges). It then writes the edges through the subclass's
 * WriteBoundary, the style and pattern type groups, the pattern lines for a non-solid fill, and
 * one seed point. The six patterns are built from four fixed line definitions, one or two lines
 * each.
 */
#include "cadexport/CDxfHatch.h"

#include "cadexport/DxfGroups.h"

namespace {

// One pattern line: its angle in degrees (53), base point (43/44) and offset between parallel
// lines (45/46).
struct PatternLine {
    double angle;
    double baseX;
    double baseY;
    double offsetX;
    double offsetY;
};

constexpr PatternLine kLineA = {0.0, 40.0, 0.0, 0.000, 0.667};
constexpr PatternLine kLineB = {90.0, 40.0, 0.0, -0.667, 0.000};
constexpr PatternLine kLineC = {135.0, 40.0, 0.0, -0.667, -0.667};
constexpr PatternLine kLineD = {45.0, 40.0, 0.0, -0.667, 0.667};

}   // namespace

int CDxfHatch::PatternFromHatchStyle(int hatchStyle)
{
    // Example: style 0 gives kHorizontal (1) and style 5 gives kDiagonalCross (6); -1 or 6 give
    // kSolid.
    return hatchStyle >= 0 && hatchStyle <= 5 ? hatchStyle + 1 : kSolid;
}

const char* CDxfHatch::GetPatternName(int pattern)
{
    // Any number outside 1-6 gives "SOLID", which matches the solid flag WriteBody writes for
    // kSolid.
    switch (pattern) {
    case kHorizontal: return "VRDL_HORIZONTAL";
    case kVertical: return "VRDL_VERTICAL";
    case kForwardDiagonal: return "VRDL_FDIAGONAL";
    case kBackwardDiagonal: return "VRDL_BDIAGONAL";
    case kCross: return "VRDL_CROSS";
    case kDiagonalCross: return "VRDL_DIAGCROSS";
    default: return "SOLID";
    }
}

BOOL CDxfHatch::WriteBody(CDxfStream& file)
{
    const BOOL head = DxfWriteReal(file, 10, 0.0, 2) && DxfWriteReal(file, 20, 0.0, 2)
        && DxfWriteReal(file, 30, 0.0, 2) && DxfWriteReal(file, 210, 0.0, 2)
        && DxfWriteReal(file, 220, 0.0, 2) && DxfWriteReal(file, 230, 1.0, 2)
        && DxfWriteText(file, 2, GetPatternName(m_pattern))
        && DxfWriteInt16(file, 70, m_pattern == kSolid ? 1 : 0) && DxfWriteInt16(file, 71, 0)
        && DxfWriteInt32(file, 91, 1) && DxfWriteInt32(file, 92, 1) && DxfWriteInt32(file, 93, m_edgeCount);
    if (!head || !WriteBoundary(file))
        return FALSE;
    if (!DxfWriteInt32(file, 97, 0) || !DxfWriteInt16(file, 75, 0) || !DxfWriteInt16(file, 76, 1))
        return FALSE;
    // A solid fill carries no pattern definition.
    if (m_pattern != kSolid && !WritePatternData(file))
        return FALSE;
    // One seed point at x = 10 per edge and y = 0, so a four-edge boundary puts it at (40, 0).
    return DxfWriteInt32(file, 98, 1) && DxfWriteReal(file, 10, 10.0 * m_edgeCount, 1)
        && DxfWriteReal(file, 20, 0.0, 1);
}

BOOL CDxfHatch::WritePatternData(CDxfStream& file) const
{
    const PatternLine* lines[2] = {nullptr, nullptr};
    switch (m_pattern) {
    case kHorizontal: lines[0] = &kLineA; break;
    case kVertical: lines[0] = &kLineB; break;
    case kForwardDiagonal: lines[0] = &kLineC; break;
    case kBackwardDiagonal: lines[0] = &kLineD; break;
    // The cross patterns combine two of the single-direction lines; every other pattern uses one
    // line.
    case kCross: lines[0] = &kLineA; lines[1] = &kLineB; break;
    case kDiagonalCross: lines[0] = &kLineD; lines[1] = &kLineC; break;
    // kSolid writes no pattern data and still succeeds.
    default: return TRUE;
    }
    // The count comes from whether a second line was chosen, so the 78 group matches the number of
    // lines that follow.
    const int count = lines[1] ? 2 : 1;
    if (!DxfWriteReal(file, 52, 0.0, 1) || !DxfWriteReal(file, 41, 1.0, 1) || !DxfWriteInt16(file, 77, 0)
        || !DxfWriteInt16(file, 78, count))
        return FALSE;
    for (int i = 0; i < count; ++i) {
        const PatternLine& l = *lines[i];
        const BOOL ok = DxfWriteReal(file, 53, l.angle, 1) && DxfWriteReal(file, 43, l.baseX, 1)
            && DxfWriteReal(file, 44, l.baseY, 1) && DxfWriteReal(file, 45, l.offsetX, 3)
            && DxfWriteReal(file, 46, l.offsetY, 3) && DxfWriteInt16(file, 79, 0);
        if (!ok)
            return FALSE;
    }
    return TRUE;
}

BOOL CDxfHatch::WriteLineEdge(CDxfStream& file, double x1, double y1, double x2, double y2)
{
    // Edge type 1: a straight edge from (x1, y1) to (x2, y2).
    return DxfWriteInt16(file, 72, 1) && DxfWriteReal(file, 10, x1, 2) && DxfWriteReal(file, 20, y1, 2)
        && DxfWriteReal(file, 11, x2, 2) && DxfWriteReal(file, 21, y2, 2);
}

BOOL CDxfHatch::WriteArcEdge(CDxfStream& file, double cx, double cy, double radius, double start,
                             double end)
{
    // Edge type 2: an arc, with a 73 flag of 1 marking it counter-clockwise.
    return DxfWriteInt16(file, 72, 2) && DxfWriteReal(file, 10, cx, 2) && DxfWriteReal(file, 20, cy, 2)
        && DxfWriteReal(file, 40, radius, 2) && DxfWriteReal(file, 50, start, 1)
        && DxfWriteReal(file, 51, end, 1) && DxfWriteInt16(file, 73, 1);
}
