// The base of the depth-profile graphs (cumulative aperture and crack count, crack
// frequency and density, dispersion, AVTD): a rectangular graph whose first axis is the
// depth axis and whose second is the value axis. It adds a drawing scale per axis (a
// fixed ratio such as 1:400 instead of following the item size), the units and decimals
// of both axes, the borehole water level with its mark, the set-up of the depth axis
// from the linked depth column, and the four sub-items every depth graph owns: the
// depth-axis title, the value-axis title, the filter box listing the active filter
// conditions, and the legend (a derived graph supplies its own kind through NewLegend).
//
// The two titles keep their offsets to the axes (StoreDepthTitleOffset and the others);
// the filter box and the legend sit 20 mm left of the graph and follow it; none of the
// four opens a property sheet of its own. A derived graph computes its series from the
// linked data (ComputeSeries, never stored), lays its value axis out (SetupValueAxis)
// and draws its series on top of what DrawGraphWithData (or, for the graphs that set
// their axes up at drawing, DrawGraphParts) draws; the placement, the data changes and
// the dialogs of the page view run through the shared flow below.
#pragma once

#include "document/CGraphScale.h"
#include "document/CRectGraph.h"
#include "document/CWaterLevelMark.h"
#include "platform/CString.h"

#include <memory>

class CDepthAxisPage;
class CDocItemText;
class CGraphLegend;
class CRealColumn;

class CDepthGraph : public CRectGraph {
public:
    static constexpr int kVersion = 100;
    // The filter box and the legend keep this much room to the graph's left edge.
    static constexpr int kSubItemGap = 2000;
    // Between an axis's labels and its title.
    static constexpr int kTitleGap = 150;
    // The longest axis side assumed when the paper is unknown (A4, 297 mm).
    static constexpr int kDefaultLengthLimit = 29700;

    // The axes without labels and invalid, scales off (depth 1:400, value 1:50), the
    // water level hidden (mark size 400); the three text sub-items linked and hidden.
    CDepthGraph();
    ~CDepthGraph() override;

    const char* GetClassName() const override { return "CDepthGraph"; }

    // The rectangular-graph record, int version 100 (read only when the file version is
    // above 99), the depth title offset and gap, the value title offset and gap, the
    // water level (double), depth unit, depth decimals, value unit, value decimals, the
    // depth scale, the value scale and the water-level mark. The sub-items are stored by
    // the derived graph (StoreSubItems, LoadSubItems). Loading sets the depth axis's
    // label format from the stored decimals; a damaged record (units, decimals or a water
    // level out of range included) throws CArchiveException with this part unchanged.
    void Serialize(CArchive& ar) override;

    // --- Geometry: each lays the axis titles out again and lets the filter box and the
    // legend follow.
    POINT SetPosition(POINT point) override;
    // A side that belongs to an axis in scale mode keeps its length; the title offsets
    // are scaled from the current to the resulting size.
    SIZE SetSize(SIZE size) override;
    // As SetSize with edges: the edges across a scaled axis keep their coordinates.
    RECT SetRect(const RECT& rect) override;
    // Turns the graph, then the tracker handles and the titles follow.
    void SetDirection(int direction) override;
    void SetView(CWnd* view) override;
    // With data: the titles' current rectangles become their offsets.
    void OnSubItemChanged() override;
    // The legend, the filter box, the value-axis title, the depth-axis title (each only
    // while visible), then the graph.
    CTavixDocItem* HitTestItem(POINT point) override;
    // The rectangular graph, then the water level when shown and the depth axis is valid.
    void Draw(CDC* dc, CDrawContext& context) override;

    // The filter dialog; on OK the series are computed again and the filter box updated.
    BOOL DoFilterDialog(CWnd* parent) override;
    // The data-set dialog; on OK OnDataChanged (asking whether to reset the filter).
    BOOL DoDataSetDialog(CWnd* parent) override;
    // Reads the linked files again; on success OnDataChanged (asking).
    BOOL RefreshData() override;

    // --- Operations of the rock-mass chart (the base versions do nothing: FALSE)
    virtual BOOL CopyDataSource(const CGraphDataSource* other);
    virtual BOOL CopyDataFilter(const CGraphDataSource* other);
    // The depth axis, then the water level when shown and the depth axis is valid.
    virtual void DrawDepthAxis(CDC* dc, CDrawContext* context);

    // --- Placement and the linked data
    // Called once by the page after it set the position and linked the data set (and by
    // the rock-mass chart for its members): gives the sub-items their ids; with a linked
    // table the table is sorted (SortsDataByDepth) and SetupGraph runs; then the graph turns to direction 0
    // with its top-left corner at the click and the titles, the filter box and the
    // legend are placed. FALSE (the page discards the graph) when the set-up failed;
    // without a table an empty graph is placed (TRUE).
    virtual BOOL InitialSetup();
    // After the linked data changed. A graph with data: without a table any longer
    // ClearGraph and FALSE; otherwise, unless noQuestion, asks whether to reset the
    // filter (captioned with GetGraphName); on Yes or with resetFilter the filter is
    // rebuilt; then the table is sorted (SortsDataByDepth), the series computed again
    // and the depth range moved onto the data when it lies wholly outside (the graph is
    // cleared when either fails), and the depth title gets its text again. A graph
    // without data that now has a table runs SetupGraph. TRUE otherwise.
    virtual BOOL OnDataChanged(BOOL noQuestion, BOOL resetFilter);
    // RefreshData of the item; on success OnDataChanged without a question. FALSE when
    // the link refused.
    BOOL ReloadData(BOOL resetFilter);
    // Sorts the linked table by depth (the series count from the bottom of the hole).
    void SortData();
    BOOL IsDataReady() const { return m_dataReady; }

    // --- Depth axis from the data
    // From the linked depth column: unit and decimals, scale mode off, the range from
    // the data minimum truncated toward zero (less 1 when negative) to the maximum
    // truncated toward zero (plus 1 when not negative), ticks at a tenth and minor ticks
    // at a twentieth of the span, labels at both ends. Without a depth column the axis
    // is invalidated. Returns the depth-axis-valid flag.
    BOOL SetupDepthAxis();
    // Without a depth column the axis is invalidated; data lying wholly outside the
    // range moves the range to start at the data minimum with its span kept. Returns the
    // depth-axis-valid flag.
    BOOL FitDepthRangeToData();
    // "%s (%s)": the depth column's name and unit name; nothing without a depth column.
    void FormatDepthTitle(CDocItemText* title) const;
    // The linked depth column, or null.
    const CRealColumn* GetDepthColumn() const;
    // The data range of the depth column (0, 0 for an empty column); FALSE without one.
    BOOL GetDepthDataRange(double* min, double* max) const;

    // --- Axes, units, scales
    CAxisSet* GetDepthAxis() { return &m_firstAxis; }
    const CAxisSet* GetDepthAxis() const { return &m_firstAxis; }
    CAxisSet* GetValueAxis() { return &m_secondAxis; }
    const CAxisSet* GetValueAxis() const { return &m_secondAxis; }
    CGraphScale* GetDepthScale() { return &m_depthScale; }
    const CGraphScale* GetDepthScale() const { return &m_depthScale; }
    CGraphScale* GetValueScale() { return &m_valueScale; }
    const CGraphScale* GetValueScale() const { return &m_valueScale; }
    // Unit codes 0..6 (others ignored) and decimals 0..8.
    void SetDepthUnit(int unit);
    int GetDepthUnit() const { return m_depthUnit; }
    int GetDepthDecimals() const { return m_depthDecimals; }
    void SetValueUnit(int unit);
    int GetValueUnit() const { return m_valueUnit; }
    void SetValueDecimals(int decimals);
    int GetValueDecimals() const { return m_valueDecimals; }
    BOOL IsDepthAxisValid() const { return m_depthAxisValid; }
    BOOL IsValueAxisValid() const { return m_valueAxisValid; }

    // Off: the axis length follows the item size again. On with a unit: the axis takes
    // the length of its range at the scale's ratio and the item is resized to the axes.
    // On without a unit: nothing. Then the tracker handles follow.
    void SetDepthScaleMode(BOOL on);
    void SetValueScaleMode(BOOL on);
    // The item size from the total lengths of both axes (by direction); the title
    // offsets follow.
    void FitSizeToAxes() { ResizeToAxisLengths(); }
    // All handles, none, or the two middle handles of the side that may still change.
    void UpdateHandleMask();
    // Hide the labels and clear the valid flag of an axis (of both).
    void InvalidateDepthAxis();
    void InvalidateValueAxis();
    void InvalidateAxes();

    // --- Axis titles
    // Record where a title rectangle sits relative to the graph (offset of its centre
    // along the axis, gap from the graph edge on the axis side).
    void StoreDepthTitleOffset(const RECT& title);
    void StoreValueTitleOffset(const RECT& title);
    // The place for a title of the given rectangle's size at the recorded offsets.
    RECT GetDepthTitleRect(const RECT& title) const;
    RECT GetValueTitleRect(const RECT& title) const;
    // Offsets along a side that changed are scaled to its new length (product first,
    // then the division truncating); gaps stay.
    void ScaleTitleOffsets(SIZE oldSize, SIZE newSize);
    void ScaleTitleOffsets(const RECT& oldRect, const RECT& newRect);
    int GetDepthTitleOffset() const { return m_depthTitleOffset; }
    int GetDepthTitleGap() const { return m_depthTitleGap; }
    int GetValueTitleOffset() const { return m_valueTitleOffset; }
    int GetValueTitleGap() const { return m_valueTitleGap; }
    // The larger of the two end labels of an axis in page units, measured on the
    // reference screen at 100 %; (2000, the label font's height) while the axis is not
    // valid or the font cannot be made.
    SIZE GetDepthLabelSize() const;
    SIZE GetValueLabelSize() const;
    // The page point beyond the depth axis start that its title is placed from: the
    // minimum's tick end plus the water-mark size plus 0.5 mm, below the axis in
    // direction 3, left of it in direction 0.
    POINT GetDepthTitleBase() const;
    // Keeps the size, centres the graph on the rectangle's centre and scales the title
    // offsets from the rectangle's size to the graph's.
    void CenterOnRect(const RECT& rect);

    // --- Water level
    void SetWaterLevel(double depth);
    double GetWaterLevel() const { return m_waterLevel; }
    BOOL IsWaterLevelShown() const { return m_waterMark.IsVisible(); }
    // The depth labels make room for the mark (label gap = mark size + 1 mm, or 1 mm).
    void ShowWaterLevel(BOOL show);
    CWaterLevelMark& GetWaterMark() { return m_waterMark; }
    const CWaterLevelMark& GetWaterMark() const { return m_waterMark; }

    // --- Sub-items (owned; never null)
    CDocItemText* GetDepthTitle() const { return m_depthTitle.get(); }
    CDocItemText* GetValueTitle() const { return m_valueTitle.get(); }
    CDocItemText* GetFilterBox() const { return m_filterBox.get(); }
    CGraphLegend* GetLegend() const { return m_legend.get(); }
    // Both titles take the rectangles their offsets give them.
    void LayoutAxisTitles();
    // The depth title's text, the water level at the shallowest record, then its place:
    // centred along the depth axis beyond its labels.
    void PlaceDepthTitle();
    // The depth title's place only (its text and the water level unchanged).
    void PositionDepthTitle();
    // Centred along the value axis beyond its labels (on the side the axis lies on).
    void PlaceValueTitle();
    // With refresh the filter box takes the active conditions and both are shown; then
    // both go 20 mm left of the graph: the filter box's top at the graph's top and the
    // legend's bottom at the graph's bottom, or (CentresSubItemsOnEdges) each centred on
    // that edge.
    void PlaceFilterBoxAndLegend(BOOL refresh);
    // The active filter conditions into the filter box, sized to them.
    void UpdateFilterBox();
    // The filter box and the legend re-centre on the graph at their offsets.
    void SubItemsFollow();
    // Hides both titles, the filter box and the legend; with emptyTexts the titles and
    // the filter box lose their texts.
    void HideSubItems(BOOL emptyTexts);
    // The axis-title font of both titles.
    void SetAxisTitleFont(const CFontAttr& font);
    // After a font change: the titles and the filter box take the size of their texts
    // (the titles keep their offsets to the axes).
    void FitSubItemsToText();

    // --- Properties
    // "ﾌﾟﾛﾊﾟﾃｨは開けません。" when the graph has no data; TRUE when it has.
    BOOL CheckPropertiesAllowed() const;
    // The working depth axis and scale, the unit, the length limit, the water level and
    // the data-range text "%s ～ %s %s" into the depth-axis page.
    void FillDepthAxisPage(CDepthAxisPage& page) const;
    // After OK: the scale ratio, the depth axis, the scale mode, the water level.
    void ApplyDepthAxisPage(const CDepthAxisPage& page);
    // After OK on a value-axis page: the range and the three pitches of its working axis.
    void ApplyValueAxisWork(const CAxisSet& work);
    // "%s ～ %s %s" of the depth column's data range in the depth decimals and unit.
    CString FormatDepthRangeText() const;
    // The longer side of the paper of the view's document, or kDefaultLengthLimit.
    int GetLengthLimit() const;

protected:
    // --- What a derived graph supplies
    // The graph's name, the caption of its questions ("累積開口量ｸﾞﾗﾌ", ...).
    virtual const char* GetGraphName() const { return ""; }
    // A new legend of the graph's own kind (used at construction and for loading).
    virtual std::unique_ptr<CGraphLegend> NewLegend() const;
    // Computes the series from the linked data and sets the data-ready flag.
    virtual BOOL ComputeSeries() { return m_dataReady; }
    // Lays the value axis out from the series; the valid flag.
    virtual BOOL SetupValueAxis() { return m_valueAxisValid; }
    // The full set-up at placement (series, both axes, titles, filter box, legend).
    virtual BOOL SetupGraph() { return FALSE; }
    // Back to the empty state.
    virtual void ClearGraph();
    // Shows the legend with its rows taken from the graph (PlaceFilterBoxAndLegend).
    virtual void ShowLegendBox();
    // Whether the filter box and the legend sit centred on the graph's top and bottom
    // edges (PlaceFilterBoxAndLegend).
    virtual BOOL CentresSubItemsOnEdges() const { return FALSE; }
    // Whether placement and data changes sort the linked table by depth first.
    virtual BOOL SortsDataByDepth() const { return TRUE; }

    // Replaces the legend by a new one of NewLegend's kind, linked to the graph; derived
    // constructors call it once their NewLegend is in force.
    void InstallLegend();
    // Gives the sub-items new unique ids and the graph's id as parent id.
    void AssignSubItemIds();

    // The axis titles, and inside a pushed CAD group the filter box and (withLegend) the
    // legend in a group of its own.
    void DrawSubItems(CDC* dc, CDrawContext& context, BOOL withLegend);
    // Draw, then with data DrawSubItems; the data-ready flag (whether the series are to
    // be drawn). The graph's state is left as it is.
    BOOL DrawGraphWithData(CDC* dc, CDrawContext& context, BOOL withLegend);
    // The drawing of the graphs that set their axes up at drawing (the cumulative and
    // the frequency graphs): the axes set up when not valid, Draw, then DrawSubItems.
    // FALSE when an axis is not valid (the series are not to be drawn).
    BOOL DrawGraphParts(CDC* dc, CDrawContext& context, BOOL withLegend);
    void DrawAxisTitles(CDC* dc, CDrawContext& context);
    void DrawLegendItem(CDC* dc, CDrawContext& context);
    void DrawWaterLevel(CDC* dc, CDrawContext& context);

    // PlaceDepthTitle, the value title's text when it has none, then PlaceValueTitle.
    void PlaceAxisTitles(const char* defaultValueTitle);
    // After loading: the value labels in the stored decimals and both axes valid.
    void MarkLoadedAxesValid();

    // The rock-mass chart's copies: the other link's data sets (then OnDataChanged
    // without a question) or its filter (then ComputeSeries and UpdateFilterBox).
    BOOL CopyDataSourceAndRefit(const CGraphDataSource* other);
    BOOL CopyDataFilterAndRecompute(const CGraphDataSource* other);

    // The four sub-item records, in the order depth title, value title, filter box,
    // legend (the legend as its CGraphLegend part).
    void StoreSubItems(CArchive& ar);
    // Reads the four records into new sub-items; the graph is unchanged (throws
    // CArchiveException on a damaged record).
    struct SubItems {
        std::unique_ptr<CDocItemText> depthTitle;
        std::unique_ptr<CDocItemText> valueTitle;
        std::unique_ptr<CDocItemText> filterBox;
        std::unique_ptr<CGraphLegend> legend;
    };
    SubItems LoadSubItems(CArchive& ar);
    // Takes loaded sub-items, links them to the graph and gives them its view.
    void TakeSubItems(SubItems&& items);

    void ResizeToAxisLengths();
    SIZE GetLabelSizeOf(const CAxisSet& axis, BOOL valid) const;

    CGraphScale m_depthScale;
    CGraphScale m_valueScale;
    int m_depthTitleOffset = 0;
    int m_depthTitleGap = 0;
    int m_valueTitleOffset = 0;
    int m_valueTitleGap = 0;
    CWaterLevelMark m_waterMark;
    double m_waterLevel = 0.0;
    int m_depthUnit = 0;
    int m_depthDecimals = 0;
    int m_valueUnit = 0;
    int m_valueDecimals = 0;
    BOOL m_depthAxisValid = FALSE;
    BOOL m_valueAxisValid = FALSE;
    BOOL m_dataReady = FALSE;

private:
    void LinkSubItem(CTavixDocItem& item);
    void LinkSubItems();
    void AfterGeometryChange();

    std::unique_ptr<CDocItemText> m_depthTitle;
    std::unique_ptr<CDocItemText> m_valueTitle;
    std::unique_ptr<CDocItemText> m_filterBox;
    std::unique_ptr<CGraphLegend> m_legend;
};
