// The rock-mass condition summary chart ("岩盤状態総合図", item type 64): four depth graphs
// of one data set side by side over one shared depth axis, the crack density graph, the
// crack frequency graph, and the cumulative crack-count and cumulative aperture graphs
// drawn over each other in one band. The chart owns the four graphs as members (they are
// not parent-linked sub-items): it lays them out from its anchor point, keeps their
// direction, size, position, data sets and filter in step, and drives them through the
// operations they offer for it. It draws a frame round the whole, one filter box and one
// combined legend (CRockmassLegend) stacking the members' legends. Only the density
// graph shows its depth axis and depth title.
//
// The layout direction is the anchor mode: 0 (bands left to right, depth vertical,
// anchored top-left) or 3 (bands stacked upward from the bottom-left corner, depth
// horizontal).
#pragma once

#include "depthgraphs/CAcmCountGraph.h"
#include "depthgraphs/CAcmWidthGraph.h"
#include "depthgraphs/CCrkDensityGraph.h"
#include "depthgraphs/CCrkFreqGraph.h"
#include "depthgraphs/CRockmassLegend.h"
#include "document/CDocItemText.h"
#include "document/CTavixDocItem.h"

#include <memory>

class CDepthAxisPage;
class CDepthGraph;
class CRockmassDispPage;
class CRockmassPropSheet;

class CRockmassGraph : public CTavixDocItem {
public:
    static constexpr int kVersion = 100;
    static constexpr int kDefaultWidth = 18000;
    static constexpr int kDefaultHeight = 12000;
    enum { kDirectionVertical = 0, kDirectionHorizontal = 3 };
    // Placement: the bands' extent along the depth axis, and the cumulative band's across.
    static constexpr int kPlacedLength = 18000;
    static constexpr int kPlacedCumulativeWidth = 8000;
    // Placement: the filter box this far above the chart, the legend this far below.
    static constexpr int kFilterBoxGap = 1300;
    static constexpr int kLegendGap = 1100;

    // Category 2, type 64, 180 by 120 mm, direction 0, every handle, never activated, the
    // data link enabled; the members constructed and linked (InitSubItems), all shown.
    CRockmassGraph();
    ~CRockmassGraph() override;

    const char* GetClassName() const override { return "CRockmassGraph"; }

    // The item record, then int version 100 (read only for a file version of 100 or
    // more), the aperture, count, frequency and density shown flags and the legend-title
    // flag (0/1), then the records of the aperture, count, frequency and density graphs,
    // the legend and the filter box. Loading reads every member into a new object and
    // takes them only when all six were read: a damaged member record throws
    // CArchiveException with the members, the legend, the filter box and the flags as
    // they were.
    void Serialize(CArchive& ar) override;

    void SetView(CWnd* view) override;
    // Moves the chart and every member by the same offset; the legend and the filter box
    // follow. Returns the old anchor point.
    POINT SetPosition(POINT point) override;
    // Scales the members across the depth axis by the new extent there, gives them the
    // new extent along it, lays them out; the chart takes the size they need (which may
    // differ from the request by the truncation). Returns the old size.
    SIZE SetSize(SIZE size) override;
    RECT SetRect(const RECT& rect) override;
    // The frame always; with data sets the filter box, the legends, the member graphs
    // (a hidden density graph still draws its depth axis and title).
    void Draw(CDC* dc, CDrawContext& context) override;
    // The legend, the filter box, a member graph's sub-items (never a member graph
    // itself), then the chart; the handles follow the density graph's depth scale.
    CTavixDocItem* HitTestItem(POINT point) override;
    // The base dialog; on OK the filter goes to the members and the filter box.
    BOOL DoFilterDialog(CWnd* parent) override;
    // The base dialog; on OK OnDataSetChanged with the question.
    BOOL DoDataSetDialog(CWnd* parent) override;
    // Reads the linked files again, asks whether to reset the filter, then each member
    // reloads. FALSE when the link refused.
    BOOL RefreshData() override;
    // The sheet, also without data; TRUE only for OK.
    BOOL OnProperties(CWnd* parent) override;

    // Called by the page after it linked the chart and set its anchor at the click: the
    // members are linked to the data set and set up, sized, laid out, and the legend and
    // the filter box placed. FALSE when a member cannot be set up.
    BOOL InitialSetup();
    // 0 or 3 (others ignored): the members turn, the chart turns about its centre when
    // the direction changes, and the members are laid out again.
    void SetDirection(int direction);
    int GetDirection() const { return m_anchorMode == kDirectionHorizontal ? kDirectionHorizontal : kDirectionVertical; }
    // Places the members from the anchor point; the chart size they need.
    SIZE LayoutSubGraphs();
    // 0x50 or 0xA0 (the two edges along the depth axis) while the density graph's depth
    // axis has a drawing scale, else all handles.
    void UpdateHandleMask();
    // The chart's filter conditions into the filter box, sized to them.
    void UpdateFilterBox();
    // The depth axes, depth titles, filter boxes and legend titles of the members hidden
    // (the density graph keeps its depth axis and depth title).
    void HideSubGraphExtras();
    // After a data-set change: unless noQuestion, asks whether to reset the filter (on
    // Yes the reset filter goes to every member); then the data sets go to every member.
    BOOL OnDataSetChanged(BOOL noQuestion);

    // --- Members (never null)
    CAcmWidthGraph* GetApertureGraph() const { return m_aperture.get(); }
    CAcmCountGraph* GetCountGraph() const { return m_count.get(); }
    CCrkFreqGraph* GetFreqGraph() const { return m_freq.get(); }
    CCrkDensityGraph* GetDensityGraph() const { return m_density.get(); }
    CRockmassLegend* GetLegend() const { return m_legend.get(); }
    CDocItemText* GetFilterBox() const { return m_filterBox.get(); }

    BOOL IsApertureShown() const { return m_apertureShown; }
    BOOL IsCountShown() const { return m_countShown; }
    BOOL IsFreqShown() const { return m_freqShown; }
    BOOL IsDensityShown() const { return m_densityShown; }
    void ShowAperture(BOOL show) { m_apertureShown = show ? TRUE : FALSE; }
    void ShowCount(BOOL show) { m_countShown = show ? TRUE : FALSE; }
    void ShowFreq(BOOL show) { m_freqShown = show ? TRUE : FALSE; }
    void ShowDensity(BOOL show) { m_densityShown = show ? TRUE : FALSE; }
    BOOL IsLegendTitleShown() const { return m_legendTitleShown; }

    // What OnProperties puts into the sheet and takes back after OK.
    void FillPropSheet(CRockmassPropSheet& sheet) const;
    void ApplyPropSheet(const CRockmassPropSheet& sheet);

private:
    // The members' parent id, ids and view, the legend and the filter box linked to the
    // chart; newIds gives every one a new unique id.
    void InitSubItems(BOOL newIds);
    // The member graphs, in the order the chart stores them.
    CDepthGraph* Member(int index) const;
    void SubItemsFollow();
    void SetDefaultSizes();
    // Above the chart: the count graph's value title, its labels and grid lines reach up
    // to the chart's top edge (placement only).
    void PlaceCountValueTitle();
    CTavixDocItem* HitTestSubGraph(CDepthGraph& graph, POINT point);
    void DrawFrame(CDC* dc, CDrawContext& context);
    void OnLoaded();
    void FillDisplayPage(CRockmassDispPage& page) const;
    void ApplyDisplayPage(const CRockmassDispPage& page);
    void FillDepthAxisPage(CDepthAxisPage& page) const;
    void ApplyDepthAxisPage(const CDepthAxisPage& page);
    // "%s ～ %s %s" of the chart link's depth column in its own decimals and unit; empty
    // without one.
    CString FormatDepthRangeText() const;

    std::unique_ptr<CAcmWidthGraph> m_aperture;
    std::unique_ptr<CAcmCountGraph> m_count;
    std::unique_ptr<CCrkFreqGraph> m_freq;
    std::unique_ptr<CCrkDensityGraph> m_density;
    std::unique_ptr<CRockmassLegend> m_legend;
    std::unique_ptr<CDocItemText> m_filterBox;
    BOOL m_apertureShown = TRUE;
    BOOL m_countShown = TRUE;
    BOOL m_freqShown = TRUE;
    BOOL m_densityShown = TRUE;
    BOOL m_legendTitleShown = TRUE;
};
