// The borehole pictogram of the apparent-dip diagram, its legend and its monitor: a small
// circle for the collar, a ticked line for the horizontal plane and an arrow toward the
// hole bottom. The outline is kept in 0.01 mm in a local frame with y up, relative to
// the collar; Rotate turns the ticked line, RotateArrow the arrow, Mirror and MirrorY
// flip both. Only the size and the pen are stored.
#pragma once

#include "document/CPenAttr.h"
#include "platform/types.h"

class CArchive;
class CDC;
class CDrawContext;

class COrientSymbol {
public:
    static constexpr int kVersion = 100;
    static constexpr int kDefaultSize = 500;
    static constexpr int kTickCount = 5;

    // Size 500, a black pen, the outline built.
    COrientSymbol();
    virtual ~COrientSymbol() = default;
    COrientSymbol(const COrientSymbol&) = default;
    COrientSymbol& operator=(const COrientSymbol&) = default;

    // int version 100, int size, then the pen's record. Loading a size that is not above
    // 0 throws CArchiveException and leaves the symbol as it was; the outline is rebuilt.
    virtual void Serialize(CArchive& ar);

    // The unrotated outline from the size: the arrow and the line along +x.
    void Reset();
    // Turn the line and its ticks (Rotate) or the arrow (RotateArrow) about the collar,
    // counter-clockwise by the angle in degrees.
    void Rotate(double degrees);
    void RotateArrow(double degrees);
    // Negate every x (Mirror) or every y (MirrorY) of the outline.
    void Mirror();
    void MirrorY();

    int GetSize() const { return m_size; }
    // A size above 0 that differs from the current one is taken and the outline rebuilt.
    void SetSize(int size);

    const CPenAttr& GetPen() const { return m_pen; }
    BOOL IsPenVisible() const { return m_pen.IsVisible(); }
    void SetPenColor(COLORREF color) { m_pen.SetColor(color); }
    void SetPenWidth(int width) { m_pen.SetWidth(width); }
    void SetPenVisible(BOOL visible) { m_pen.SetVisible(visible); }

    // The collar circle, the line with its ticks, then the arrow, with the collar at the
    // page point; nothing when the pen is hidden.
    void Draw(CDC* dc, CDrawContext& context, POINT anchor) const;

    // The outline (local frame, y up).
    int GetCircleRadius() const { return m_circleRadius; }
    POINT GetArrowTip() const { return m_tip; }
    POINT GetBarb(int index) const { return m_barb[index == 0 ? 0 : 1]; }
    POINT GetLineEnd() const { return m_lineEnd; }
    POINT GetTickStart(int index) const { return m_tickStart[Clamp(index)]; }
    POINT GetTickEnd(int index) const { return m_tickEnd[Clamp(index)]; }

    // (trunc(x cos t - y sin t), trunc(y cos t + x sin t)) for t = degrees × 0.017453292.
    static POINT RotatePoint(POINT p, double degrees);

private:
    static int Clamp(int index) { return index >= 0 && index < kTickCount ? index : 0; }

    int m_size = kDefaultSize;
    CPenAttr m_pen;
    int m_circleRadius = 0;
    int m_barbLength = 0;
    int m_tickLength = 0;
    POINT m_tip{};
    POINT m_barb[2]{};
    POINT m_lineEnd{};
    POINT m_tickStart[kTickCount]{};
    POINT m_tickEnd[kTickCount]{};
};
