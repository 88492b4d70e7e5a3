// The apparent-dip diagram ("見掛け傾斜図", item type 42): the discontinuities of a borehole
// as traces in one or two vertical sections along the hole. Each section is a band along
// its own depth axis; every record in the axis range that passes the item's filter is
// drawn as a line through its depth point on the band's centre line, at the apparent dip
// of its plane in that section (ApparentDipMath). The first section is the vertical plane
// of the azimuth; the second is either the orthogonal one (azimuth + 90, only for a
// vertically downward hole) or the first seen from the other side (mirror). An inclined
// hole turns every trace so that the hole axis runs along the depth axis. Laid out
// horizontally (depth to the right, direction 3) or vertically (depth downward, 0).
//
// Unlike the other depth graphs it is a plain page item: it owns its two sections (axes,
// scales, titles), its pens, the water-level mark, and the filter box, the legend and the
// settings box (monitor) as sub-items that follow it.
#pragma once

#include "data/COrientation.h"
#include "depthgraphs/CApparentBinding.h"
#include "depthgraphs/CApparentLegend.h"
#include "depthgraphs/CApparentSection.h"
#include "depthgraphs/CApprDipMonitor.h"
#include "document/CDocItemText.h"
#include "document/CPenAttr.h"
#include "document/CTavixDocItem.h"
#include "document/CWaterLevelMark.h"

#include <memory>

class CApparentPropSheet;
class CRealColumn;

class CApparentGraph : public CTavixDocItem {
public:
    static constexpr int kVersion = 110;
    enum { kDirectionVertical = 0, kDirectionHorizontal = 3 };
    enum { kKindOrthogonal = 0, kKindMirror = 1 };
    static constexpr int kSubItemGap = 2000;
    // Geometry read from a document beyond this (0.01 mm, 10 m) is refused.
    static constexpr int kMaxExtent = 1000000;

    // Category 2, type 42, anchored bottom-left, never activated, data link enabled; the
    // defaults of a new diagram (horizontal, bands 30 mm, 40 mm apart, azimuth 0, a
    // vertically downward hole), its axes, titles and sub-items.
    CApparentGraph();
    ~CApparentGraph() override;

    const char* GetClassName() const override { return "CApparentGraph"; }

    // The item record, int version 110 (read only when the file version is 100 or more),
    // the settings, the title offsets, section kind and notation (version 110 on), then
    // both sections' axes, scales and titles, the three pens, the water-level mark, the
    // filter box, the legend and the settings box. Loading reads and checks everything
    // before anything changes (a value out of range or a damaged record throws
    // CArchiveException), then binds the data and rebuilds the layout.
    void Serialize(CArchive& ar) override;
    void SetView(CWnd* view) override;
    POINT SetPosition(POINT point) override;
    // Refused (the size kept) unless both extents are positive; in scale mode the extent
    // along the depth axis stays.
    SIZE SetSize(SIZE size) override;
    RECT SetRect(const RECT& rect) override;
    // A title was moved or sized: its offset is kept and the titles placed again.
    void OnSubItemChanged() override;
    void Draw(CDC* dc, CDrawContext& context) override;
    // The settings box, the legend, the filter box (each while visible), the titles, then
    // the graph when the point lies in a shown band.
    CTavixDocItem* HitTestItem(POINT point) override;
    BOOL DoFilterDialog(CWnd* parent) override;
    BOOL DoDataSetDialog(CWnd* parent) override;
    BOOL OnProperties(CWnd* parent) override;
    BOOL RefreshData() override;

    // Called once by the page after it set the anchor at the click: with a linked table
    // the diagram is bound and laid out from it (FALSE when the table lacks the depth,
    // orientation or Sort column), then it turns upright with its top-left corner at the
    // click and places its sub-items.
    BOOL InitialSetup();
    // After the linked data changed; quiet skips the filter question.
    BOOL OnDataChanged(BOOL quiet);
    // Sorts the linked table by depth.
    void SortByDepth();

    // --- The computation (radians)
    static double SectionAngle(double strike, double signedDip, double azimuth, double tilt);
    // The trace angle of the orientation for the diagram's azimuth and inclination.
    double ApparentDip(const COrientation& orientation) const;

    // --- State
    BOOL IsBound() const { return m_bound; }
    BOOL IsScaled() const { return m_scaled; }
    // The second section is wanted and either mirrored or the hole vertically downward.
    BOOL IsSecondSectionShown() const;
    // The orthogonal second section of a vertically downward hole.
    BOOL HasCdSection() const;

    // --- Settings
    int GetDirection() const { return m_direction; }
    // 0 or 3 only, and only when it differs: the rectangle turns about its centre.
    void SetDirection(int direction);
    int GetSectionWidth() const { return m_sectionWidth; }
    int GetFrameMargin() const { return m_frameMargin; }
    int GetAxisGap() const { return m_axisGap; }
    int GetSectionSpacing() const { return m_sectionSpacing; }
    double GetAzimuth() const { return m_azimuth; }
    double GetInclination() const { return m_inclination; }
    BOOL IsSecondSectionWanted() const { return m_secondSection; }
    int GetSectionKind() const { return m_sectionKind; }
    int GetNotation() const { return m_notation; }
    // Azimuth 0..360, inclination -90..90, kind 0 or 1 (FALSE and nothing changed
    // otherwise); the layout and the settings box follow.
    BOOL SetSections(double azimuth, double inclination, BOOL second, int kind);
    double GetWaterLevel() const { return m_waterLevel; }
    int GetDepthUnit() const { return m_depthUnit; }
    int GetDepthDecimals() const { return m_depthDecimals; }
    // Label gaps of both axes make room for the mark; the mark and its legend row shown
    // or hidden.
    void ShowWaterLevel(BOOL on);
    // Scale mode of both sections (on only with a depth unit), then the handles.
    void ApplyScaleMode(BOOL on);

    // --- Parts
    CApparentSection& GetSection(int index) { return index == 0 ? m_first : m_second; }
    const CApparentSection& GetSection(int index) const { return index == 0 ? m_first : m_second; }
    CPenAttr& GetHoleAxisPen() { return m_holeAxisPen; }
    CPenAttr& GetFramePen() { return m_framePen; }
    CPenAttr& GetTracePen() { return m_tracePen; }
    CWaterLevelMark& GetWaterMark() { return m_waterMark; }
    CDocItemText* GetFilterBox() const { return m_filterBox.get(); }
    CApparentLegend* GetLegend() const { return m_legend.get(); }
    CApprDipMonitor* GetMonitor() const { return m_monitor.get(); }
    const CApparentBinding& GetBinding() const { return m_binding; }

    // --- Property sheet
    void LoadSheet(CApparentPropSheet& sheet) const;
    void ApplySheet(const CApparentPropSheet& sheet);
    // "%s ～ %s %s": the depth column's range in its decimals and unit.
    CString DescribeDepthRange();

    // --- Layout (public for the tests)
    void Relayout();
    void CalcSectionRects();
    void PlaceAxes();
    void CalcTitleOffsets();
    void PlaceTitles();
    void StoreTitleOffsets();
    SIZE GetLabelExtent();

private:
    void InitAxes();
    void InitSubItems();
    void LinkSubItem(CTavixDocItem& item);
    void AssignSubItemIds();
    void SubItemsFollow();
    void SetDefaultSize();
    void SetSectionTitles(int kind);
    void LayOutSections(int kind, BOOL kindChanged);
    void SizeToText(CDocItemText& title);
    void ScaleTitleOffsets(SIZE oldSize, SIZE newSize);
    void UpdateHandleMask();
    void FitToScaledAxis();
    void FitToSections();
    void ArrangeSubItems(BOOL fill);
    void UpdateFilterText();
    void UpdateMonitor();
    BOOL BindData();
    BOOL SetupFromData();
    BOOL CalcDepthScale();
    void InitFromData();
    void SetDepthTitleText(CDocItemText& title);
    void RebindData();
    BOOL ExtendDepthRange();
    void ClearData();
    void OnLoaded();
    const CRealColumn* DepthColumn() const;
    BOOL DepthRange(double* min, double* max) const;
    void RefreshDepthFormat();
    CTavixDocItem* HitTestTitles(POINT point);
    CTavixDocItem* HitTestSections(POINT point);

    // Drawing
    void DrawSections(CDC* dc, CDrawContext& context);
    void DrawSection(CDC* dc, CDrawContext& context, const CApparentSection& section);
    void DrawWaterLevel(CDC* dc, CDrawContext& context);
    void DrawDepthTitles(CDC* dc, CDrawContext& context);
    void DrawTraces(CDC* dc, CDrawContext& context);
    void DrawSectionMarks(CDC* dc, CDrawContext& context);
    void PlotRecords(CDC* dc, CDrawContext& context);
    void PrepareTraceGeometry();
    void DrawFirstTrace(CDC* dc, CDrawContext& context, double depth, const COrientation& orientation);
    void DrawSecondTrace(CDC* dc, CDrawContext& context, double depth, const COrientation& orientation);
    void DrawTrace(CDC* dc, CDrawContext& context, const CApparentSection& section, double centreLine, double depth,
                   double angle);

    CApparentBinding m_binding;
    BOOL m_scaled = FALSE;
    BOOL m_bound = FALSE;
    double m_traceHalfLength = 0;
    double m_firstCentre = 0;
    double m_secondCentre = 0;
    double m_halfPi = 0;
    double m_pi = 0;
    double m_waterLevel = 0.0;
    int m_depthUnit = 0;
    int m_depthDecimals = 0;
    BOOL m_reserved1 = FALSE;
    BOOL m_reserved2 = FALSE;
    int m_direction = kDirectionHorizontal;
    int m_sectionWidth = 3000;
    int m_frameMargin = 200;
    int m_axisGap = 200;
    int m_sectionSpacing = 4000;
    double m_azimuth = 0.0;
    double m_inclination = -90.0;
    BOOL m_secondSection = FALSE;
    int m_sectionKind = kKindOrthogonal;
    int m_notation = 0;
    CPenAttr m_holeAxisPen;
    CApparentSection m_first;
    CApparentSection m_second;
    CPenAttr m_framePen;
    CPenAttr m_tracePen;
    CWaterLevelMark m_waterMark;
    std::unique_ptr<CDocItemText> m_filterBox;
    std::unique_ptr<CApparentLegend> m_legend;
    std::unique_ptr<CApprDipMonitor> m_monitor;
};
