// The azimuth axis of a round graph: radial lines from the centre and/or ticks outside
// the rim every step degrees from a start angle.
#pragma once

#include "document/CPenAttr.h"
#include "platform/types.h"

class CArchive;
class CDC;
class CDrawContext;

class CAzimuthLines {
public:
    enum { kModeNone = 0, kModeRadial = 1, kModeTicks = 2 };

    CAzimuthLines();
    virtual ~CAzimuthLines() = default;

    // int 100, mode, tick length, step, start angle, then the pen. Loading checks the
    // values and throws CArchiveException for a damaged record, fields unchanged.
    virtual void Serialize(CArchive& ar);
    // Steps below 2 are ignored.
    virtual void SetStep(int step);
    // Page units; centre is a page point. Nothing for a null dc or an invisible pen.
    virtual void Draw(CDC* dc, CDrawContext& ctx, POINT center, int radius);

    // 0 nothing, 1 radial lines and rim ticks, 2 rim ticks only; others are ignored.
    void SetMode(int mode);
    int GetMode() const { return m_mode; }
    // Negatives are ignored.
    void SetTickLength(int length);
    int GetTickLength() const { return m_tickLength; }
    int GetStep() const { return m_step; }
    // Degrees counter-clockwise from east.
    void SetStartAngle(int degrees) { m_startAngle = degrees; }
    int GetStartAngle() const { return m_startAngle; }
    CPenAttr& GetPen() { return m_pen; }
    const CPenAttr& GetPen() const { return m_pen; }
    void SetPen(const CPenAttr& pen) { m_pen = pen; }

    // The page point at math angle (degrees) and length from the centre, truncated.
    static POINT PointAt(POINT center, double degrees, int length);

    // Radians per degree of the axis lines and the reference arrow: 0.017453292, short of
    // common/Units.h's kDegToRad on purpose. The points are truncated, so the shorter
    // factor decides them where a cosine or sine is +-1 (a line at 180 degrees ends one unit
    // inside the rim), and drawings and CAD files keep those coordinates.
    static constexpr double kLineDegToRad = 0.017453292;

protected:
    // Loads or stores the base fields; loading commits only after every read succeeded.
    void SerializeLines(CArchive& ar);
    void DrawRadialLines(CDC* dc, CDrawContext& ctx, POINT center, int radius);
    void DrawRimTicks(CDC* dc, CDrawContext& ctx, POINT center, int radius);

    int m_mode = kModeRadial;
    int m_tickLength = 200;
    int m_step = 90;
    int m_startAngle = 0;
    CPenAttr m_pen;
};
