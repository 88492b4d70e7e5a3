// Device marks about the rectangle {0, 0, 100, 100} and whether each hides it: with its
// solid fill, paints every pixel of it, its outline clear of it by the margin that
// CMarkerSet::DeviceMarker::Hides keeps. The hiding test answers against these; the
// solid ones are checked against the pixels the Qt device draws.
#pragma once

#include "document/CFillAttr.h"
#include "document/CMarkerSet.h"
#include "platform/types.h"

#include <string>
#include <vector>

struct MarkHidingCase {
    int shape;
    int pixels;   // the mark's height on the device
    int fillStyle;
    bool hides;
    POINT at{50, 50};   // the mark's device point

    std::string What() const
    {
        return "shape " + std::to_string(shape) + ", " + std::to_string(pixels) + " pixels, fill " +
               std::to_string(fillStyle) + " at " + std::to_string(at.x) + "," + std::to_string(at.y);
    }
    // The mark as entry 2 of a set, its size in page units on a device of 254 dpi.
    CMarkerSet Marks() const
    {
        CMarkerSet m;
        m.SetShape(2, shape);
        m.SetMarkerSize(2, SIZE{pixels * 10, pixels * 10});
        CFillAttr fill;
        fill.Set(fillStyle, RGB(255, 127, 0), HS_DIAGCROSS);
        m.SetFill(2, fill);
        return m;
    }
};

inline constexpr RECT kMarkHidingArea{0, 0, 100, 100};

inline const std::vector<MarkHidingCase>& MarkHidingCases()
{
    static const std::vector<MarkHidingCase> cases = {
        {CMarkerSet::kCircle, 2000, BS_SOLID, true},
        {CMarkerSet::kDiamond, 2000, BS_SOLID, true},
        {CMarkerSet::kSquare, 2000, BS_SOLID, true},
        {CMarkerSet::kTriangle, 2000, BS_SOLID, true},
        {CMarkerSet::kInvertedTriangle, 2000, BS_SOLID, true},
        {CMarkerSet::kDot, 2000, BS_SOLID, true},
        {CMarkerSet::kDiagonalCross, 2000, BS_SOLID, false},
        {CMarkerSet::kPlus, 2000, BS_SOLID, false},
        {CMarkerSet::kCircle, 2000, BS_HATCHED, false},
        {CMarkerSet::kCircle, 2000, BS_NULL, false},
        // Half of 120 pixels: past the rectangle's sides, not its corners.
        {CMarkerSet::kSquare, 120, BS_SOLID, true},
        {CMarkerSet::kCircle, 120, BS_SOLID, false},
        {CMarkerSet::kDiamond, 120, BS_SOLID, false},
        {CMarkerSet::kDot, 120, BS_SOLID, false},
        // The pen's width and a margin: a square only just past the sides does not.
        {CMarkerSet::kSquare, 104, BS_SOLID, false},
        // Each corner in turn the only one a circle leaves out.
        {CMarkerSet::kCircle, 280, BS_SOLID, false, {-10, -10}},
        {CMarkerSet::kCircle, 280, BS_SOLID, false, {110, -10}},
        {CMarkerSet::kCircle, 280, BS_SOLID, false, {110, 110}},
        {CMarkerSet::kCircle, 280, BS_SOLID, false, {-10, 110}},
        // A dot is half its height across: this one's circle would hold the rectangle.
        {CMarkerSet::kDot, 240, BS_SOLID, false},
        {CMarkerSet::kDot, 400, BS_SOLID, true},
        // Past the sides, not the top.
        {CMarkerSet::kSquare, 240, BS_SOLID, false, {50, 130}},
        // Near its base a triangle is wide, near its tip narrow; above the middle the
        // other way round.
        {CMarkerSet::kTriangle, 1000, BS_SOLID, true, {50, -350}},
        {CMarkerSet::kInvertedTriangle, 1000, BS_SOLID, false, {50, -350}},
        {CMarkerSet::kInvertedTriangle, 1000, BS_SOLID, true, {50, 450}},
        {CMarkerSet::kTriangle, 1000, BS_SOLID, false, {50, 450}},
        // A diamond's edge cutting the top left corner pixel off by 3 pixels.
        {CMarkerSet::kDiamond, 2000, BS_SOLID, false, {502, 502}},
        {CMarkerSet::kDiamond, 2000, BS_SOLID, true, {490, 490}},
    };
    return cases;
}
