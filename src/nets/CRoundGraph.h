// The page item of every circular diagram (category 1, placed by its centre): the
// circle with its background and outline, the main and sub azimuth axes, the reference
// direction, the N/E/S/W labels and a caption under the circle that shows the data
// filter in force. The stereonet and the rose diagram derive from it.
#pragma once

#include "document/CFillAttr.h"
#include "document/CFontAttr.h"
#include "document/CPenAttr.h"
#include "document/CTavixDocItem.h"
#include "nets/CAzimuthLines.h"
#include "nets/CRimMarker.h"

#include <memory>

class CDocItemText;

class CRoundGraph : public CTavixDocItem {
public:
    static constexpr int kDefaultRadius = 6000;
    static constexpr int kVersion = 100;

    CRoundGraph();
    ~CRoundGraph() override;

    const char* GetClassName() const override { return "CRoundGraph"; }

    // The item record, int 100, north label flag, centre x, y, radius (the version is
    // read only for a file version of 100 or more), then outline pen, background, main
    // lines, sub lines, reference direction, label font and the caption's item record.
    // A damaged record throws CArchiveException with the graph's own fields unchanged.
    void Serialize(CArchive& ar) override;

    POINT SetPosition(POINT point) override;
    SIZE SetSize(SIZE size) override;
    RECT SetRect(const RECT& rect) override;
    void SetView(CWnd* view) override;
    BOOL OnPlaced(int reserved) override;
    void Draw(CDC* dc, CDrawContext& context) override;
    BOOL HitTest(POINT point) const override;
    CTavixDocItem* HitTestItem(POINT point) override;
    BOOL DoFilterDialog(CWnd* parent) override;
    BOOL DoDataSetDialog(CWnd* parent) override;

    // --- Circle (page units). Keeps anchor = centre and width = height = 2 * radius.
    // Ignored for a negative radius.
    void SetCircle(POINT center, int radius);
    void SetCenter(POINT center) { SetCircle(center, m_radius); }
    void SetCircleFrom(const CRoundGraph& other) { SetCircle(other.m_center, other.m_radius); }
    void GetCircle(POINT* center, int* radius) const;
    POINT GetCenter() const { return m_center; }
    int GetRadius() const { return m_radius; }
    RECT GetCircleRect() const;
    // Distance from the centre, truncated, at most the radius.
    BOOL IsInCircle(POINT point) const;

    // --- Settings pages
    // mainAxis: main lines shown; subAxisType 0 none, 1 ticks, 2 radial (another value
    // keeps the mode); subAxisStep: SetStep of the sub lines; northLabel 0 "T.N", 1 "N".
    void SetAxisOptions(BOOL mainAxis, int subAxisType, int subAxisStep, int northLabel);
    // Outputs may be null; the type is written only for a known mode.
    void GetAxisOptions(BOOL* mainAxis, int* subAxisType, int* subAxisStep, int* northLabel) const;
    // Azimuth clockwise from north; protrusion in mm.
    void SetReferenceDirection(int azimuth, BOOL shown, double protrusionMm);
    void GetReferenceDirection(int* azimuth, BOOL* shown, double* protrusionMm) const;

    // --- Filter caption
    void InitFilterCaption();
    void SetFilterCaptionText();
    // With place, the caption goes 10 mm below the graph's rectangle, left aligned.
    void UpdateFilterCaption(BOOL place);
    CDocItemText* GetFilterCaption() const { return m_caption.get(); }

    // --- Parts
    BOOL GetNorthLabelFlag() const { return m_northLabelFlag; }
    void SetNorthLabelFlag(BOOL flag) { m_northLabelFlag = flag ? TRUE : FALSE; }
    CPenAttr& GetOutlinePen() { return m_outlinePen; }
    CFillAttr& GetBackground() { return m_background; }
    CAzimuthLines& GetMainLines() { return m_mainLines; }
    CAzimuthLines& GetSubLines() { return m_subLines; }
    CRimMarker& GetReferenceMarker() { return m_reference; }
    CFontAttr& GetLabelFont() { return m_labelFont; }
    const CPenAttr& GetOutlinePen() const { return m_outlinePen; }
    const CFillAttr& GetBackground() const { return m_background; }
    const CAzimuthLines& GetMainLines() const { return m_mainLines; }
    const CAzimuthLines& GetSubLines() const { return m_subLines; }
    const CRimMarker& GetReferenceMarker() const { return m_reference; }
    const CFontAttr& GetLabelFont() const { return m_labelFont; }

protected:
    void FitCircleToRect(const RECT& rect);
    void DrawBackground(CDC* dc, CDrawContext& ctx);
    void DrawOutline(CDC* dc, CDrawContext& ctx);
    void DrawDirectionLabels(CDC* dc, CDrawContext& ctx);
    void CaptionFollows();

    BOOL m_northLabelFlag = TRUE;
    POINT m_center{0, 0};
    int m_radius = kDefaultRadius;
    CPenAttr m_outlinePen;
    CFillAttr m_background;
    CAzimuthLines m_mainLines;
    CAzimuthLines m_subLines;
    CRimMarker m_reference;
    CFontAttr m_labelFont;
    std::unique_ptr<CDocItemText> m_caption;
};
