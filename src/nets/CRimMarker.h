// The evaluation reference direction of a round graph: the diameter along the direction,
// protruding beyond the rim at both ends, with an arrowhead at the outer end of the
// direction. Base fields: mode 0 hidden / 1 shown, tick length = protrusion, step
// always 180, start angle = the direction (degrees counter-clockwise from east).
#pragma once

#include "nets/CAzimuthLines.h"

class CRimMarker : public CAzimuthLines {
public:
    CRimMarker();

    // The base record, then int 100, arrow length, arrow half-angle.
    void Serialize(CArchive& ar) override;
    // Always stores 180.
    void SetStep(int step) override;
    void Draw(CDC* dc, CDrawContext& ctx, POINT center, int radius) override;

    void SetArrowLength(int length) { m_arrowLength = length; }
    int GetArrowLength() const { return m_arrowLength; }
    void SetArrowHalfAngle(int degrees) { m_arrowHalfAngle = degrees; }
    int GetArrowHalfAngle() const { return m_arrowHalfAngle; }

    // Corners of the arrowhead with its tip at offset tip (y up).
    static void ComputeArrowHead(POINT tip, int length, int halfAngle, POINT* corner1, POINT* corner2);

private:
    void DrawArrow(CDC* dc, CDrawContext& ctx, POINT center, int radius);

    int m_arrowLength = 1000;
    int m_arrowHalfAngle = 18;
};
