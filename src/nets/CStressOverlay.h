// The stress-field analysis a stereonet shows: keeps the principal axes derived from two
// analysis planes, draws the great circles of picked and analysis planes and the axes as
// arrows from the net centre labelled "σ1".."σ3", writes an axis as bearing text, and
// stores its drawing settings with the stereonet.
#pragma once

#include "document/CFontAttr.h"
#include "document/CPenAttr.h"
#include "nets/CNetProjParams.h"
#include "nets/StressGeometry.h"
#include "platform/CString.h"
#include "platform/types.h"

class CArchive;
class CDC;
class CDrawContext;

class CStressOverlay {
public:
    CStressOverlay();
    virtual ~CStressOverlay() = default;

    // int version 100, arrow length, arrow half-angle, then the great-circle pen, plane
    // pens 1 and 2, axis pens 1..3. The version is read only when the file version is
    // 100 or more. Fonts and results are not stored. A damaged record throws
    // CArchiveException and leaves the settings as they were.
    virtual void Serialize(CArchive& ar);

    // Runs ConjugateStressAxes into the axes, net axes and plane angle.
    void Analyze(const StressPlane planes[2]);
    // i 0..2 (σ1..σ3); another index gives axis 0.
    StressAxis GetAxis(int i) const;
    StressAxis GetNetAxis(int i) const;
    int GetPlaneAngle() const { return m_planeAngle; }

    // Bearing text of axis i, e.g. "N30E 45D" with quadrant, "30 45D" without.
    void FormatAxis(BOOL quadrant, int i, CString* out) const;
    static void FormatBearing(BOOL quadrant, int trend, int plunge, CString* out);

    // Great circle of the plane in params (azimuth = strike, angle = signed dip) with the
    // great-circle pen.
    void DrawPickedPlane(CDC* dc, CDrawContext* ctx, const CNetProjParams* params);
    // Great circles of both records with plane pens 1 and 2.
    void DrawAnalysisPlanes(CDC* dc, CDrawContext* ctx, const CNetProjParams params[2]);
    // Arrow and label of each axis; offsets are the axes' net points (x east, y north)
    // from LineToNet of the net axes.
    void DrawAxes(CDC* dc, CDrawContext* ctx, const CNetProjParams params[3], const POINT offsets[3]);

    void SetArrowLength(int length) { m_arrowLength = length; }
    int GetArrowLength() const { return m_arrowLength; }
    void SetArrowAngle(int degrees) { m_arrowAngle = degrees; }
    int GetArrowAngle() const { return m_arrowAngle; }
    void SetGreatCirclePen(const CPenAttr& pen) { m_greatCirclePen = pen; }
    const CPenAttr& GetGreatCirclePen() const { return m_greatCirclePen; }
    // i 0..1; another index is ignored (set) or gives entry 0 (get).
    void SetPlanePen(int i, const CPenAttr& pen);
    const CPenAttr& GetPlanePen(int i) const;
    // i 0..2; likewise.
    void SetAxisPen(int i, const CPenAttr& pen);
    const CPenAttr& GetAxisPen(int i) const;
    void SetAxisFont(int i, const CFontAttr& font);
    const CFontAttr& GetAxisFont(int i) const;

    // The version of the stereonet being loaded, for the next Serialize.
    void SetFileVersion(int version) { m_fileVersion = version; }
    int GetFileVersion() const { return m_fileVersion; }

    // The arrowhead wings of an arrow from the centre to offset (x, y): length along the
    // axis and half-angle in degrees. Offsets, y north.
    static void CalcArrowHead(int x, int y, int length, int halfAngle, POINT* wing1, POINT* wing2);

private:
    void DrawGreatCircle(CDC* dc, CDrawContext* ctx, const CNetProjParams* params);
    void DrawWithPen(CDC* dc, CDrawContext* ctx, const CPenAttr& pen, const CNetProjParams* params);
    void DrawAxisArrow(CDC* dc, CDrawContext* ctx, const CNetProjParams* params, int i, POINT offset);
    void DrawAxisLabel(CDC* dc, CDrawContext* ctx, const CNetProjParams* params, int i, POINT offset);

    int m_arrowLength = 300;
    int m_arrowAngle = 18;
    CPenAttr m_greatCirclePen;
    CPenAttr m_planePens[2];
    CPenAttr m_axisPens[3];
    CFontAttr m_axisFonts[3];
    int m_planeAngle = 0;
    StressAxis m_axes[3];
    StressAxis m_netAxes[3];
    int m_fileVersion = 10;
};
