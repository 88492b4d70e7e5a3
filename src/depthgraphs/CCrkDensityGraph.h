// The crack density graph ("割れ目密度ｸﾞﾗﾌ", item type 39): every discontinuity of the
// borehole at its depth. Hair cracks (no aperture) are short ticks across a narrow strip
// along the graph's edge; open cracks are bars from that edge to their aperture on the
// aperture axis, each with a marker at its end and its aperture written beside it. With
// the grout option, grout-filled cracks are drawn with aperture 0. Nothing is computed
// ahead: the drawing reads the linked data each time.
//
// Open here is wider than in the crack frequency graph: with a category column that
// marks open cracks a record is open when it carries that category or has any aperture
// above 0 (IsOpenCrack); without one, when its aperture is above 0.
#pragma once

#include "depthgraphs/CCrkDensityLegend.h"
#include "depthgraphs/DiscontinuityState.h"
#include "depthgraphs/CRockmassMemberGraph.h"
#include "document/DevicePointCache.h"
#include "document/CFontAttr.h"
#include "document/CMarkerSet.h"
#include "document/CPenAttr.h"
#include "platform/CString.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CCrkDensityAxisPage;
class CCrkDensityGraphPage;
class CCrkDensityPropSheet;
class CPositiveColumn;
class CRmCrkDensGraphPage;

class CCrkDensityGraph : public CRockmassMemberGraph {
public:
    static constexpr int kVersion = 100;
    // Across the depth axis after placement.
    static constexpr int kPlacedWidth = 3000;
    // What a document may hold (0.01 mm): marker radii up to 8 mm, strips up to 50 mm.
    static constexpr int kMaxMarkRadius = 1600;
    static constexpr int kMaxStripWidth = 5000;

    enum CrackKind { kNoCrack = 0, kHairCrack = 1, kOpenCrack = 2 };

    // Data link enabled; open cracks with red bars and hollow black diamonds of 1 mm
    // radius, numbers of 4 points; hair cracks black with diamonds of 0.5 mm in a 5 mm
    // strip.
    CCrkDensityGraph();
    ~CCrkDensityGraph() override;

    const char* GetClassName() const override { return "CCrkDensityGraph"; }

    // The depth-graph record, then int version 100 (read only for a file version above
    // 99), grout applied, the open-crack marker radius, shape and colour, the hair-crack
    // marker radius, shape and colour, the strip width, legend title shown (all ints),
    // the open-crack pen, the number font, the hair-crack pen and the four sub-item
    // records. Loading reads all of it before anything changes (a radius, shape or strip
    // width out of range throws CArchiveException), then sorts the table, binds to it
    // and rebuilds the markers and the legend; the axes keep their stored ranges.
    void Serialize(CArchive& ar) override;
    // The sheet (refused without data); TRUE only for OK.
    BOOL OnProperties(CWnd* parent) override;
    BOOL CopyDataSource(const CGraphDataSource* other) override;
    BOOL CopyDataFilter(const CGraphDataSource* other) override;
    // The depth graphs' placement, then 30 mm across the depth axis, the aperture title,
    // the filter box and the legend placed.
    BOOL InitialSetup() override;

    // Rebind.
    BOOL ComputeSeries() override;
    // The depth column (kind 1 code 100, else the first of kind or code 1) and the
    // aperture column (kind 3 code 105, else the first of kind or code 3), the open and
    // grout categories, the largest aperture and its label format; the result is the
    // data-ready flag (FALSE without a table or either column, the binding reset).
    BOOL Rebind();
    // From the aperture column: unit and decimals, scale off, 0 to the largest aperture
    // truncated plus 1, ticks and minor ticks at a tenth, labels at both ends, the axis
    // starting after twice the strip width. FALSE when the graph is not bound.
    BOOL SetupValueAxis() override;
    // Binding, depth axis and aperture axis, then titles, filter box, legend and grid
    // lines; FALSE (the graph cleared) when any fails.
    BOOL SetupGraph() override;
    // The binding reset, the axes invalid, the titles and the filter box emptied and
    // hidden with the legend.
    void ClearGraph() override;

    // --- The rock-mass chart's operations
    // The legend-title flag of the graph and the legend, then the legend's layout.
    void ShowLegendTitle(BOOL show);
    BOOL IsLegendTitleShown() const { return m_legendTitleShown; }
    // The grout flag alone (no legend update, no redraw).
    BOOL IsGroutApplied() const { return m_groutApplied; }
    void SetGroutApplied(BOOL applied) { m_groutApplied = applied ? TRUE : FALSE; }
    // The chart's reduced graph page and the aperture axis page, both ways.
    void FillRockmassPages(CRmCrkDensGraphPage& page, CCrkDensityAxisPage& axisPage) const;
    void ApplyRockmassPages(const CRmCrkDensGraphPage& page, const CCrkDensityAxisPage& axisPage);

    // --- Classification (a record the link shows, inside the depth axis)
    // An open crack: the open category, or an aperture above 0.
    static BOOL IsOpenCrack(const CategoryRule& open, int record, double aperture);
    // A hair crack: aperture exactly 0 and not the open category.
    static BOOL IsHairCrack(const CategoryRule& open, int record, double aperture);
    // The aperture an open crack is drawn with: 0 when grout is applied and it is
    // grout-filled.
    static double DisplayedAperture(const CategoryRule& grout, int record, double aperture, BOOL groutApplied);
    // The record's kind for this graph: kNoCrack when the link does not show it, it lies
    // outside the depth axis, or the graph is not bound.
    int ClassifyRecord(int record) const;
    // The aperture printed with the format; with a decimal point, trailing "0"s and then
    // a trailing "." removed.
    static CString FormatApertureLabel(const char* format, double aperture);

    // --- Settings
    const CMarkerSet& GetMarkers() const { return m_markers; }
    // Markers 0 (open crack) and 1 (hair crack) from the radii, shapes and colours: a
    // solid pen of width 1 in the colour, hollow, 2 x radius across.
    void BuildMarkers();
    CPenAttr& GetOpenPen() { return m_openPen; }
    CPenAttr& GetHairPen() { return m_hairPen; }
    CFontAttr& GetNumberFont() { return m_numberFont; }
    COLORREF GetOpenMarkColor() const { return m_openColor; }
    void SetOpenMarkColor(COLORREF color) { m_openColor = color; }
    int GetOpenMarkRadius() const { return m_openRadius; }
    int GetStripWidth() const { return m_stripWidth; }
    double GetMaxAperture() const { return m_maxAperture; }
    const CString& GetLabelFormat() const { return m_labelFormat; }
    CCrkDensityLegend* GetDensityLegend() const;
    // The legend's pens, marker set and row flags from the graph, then its layout.
    void SyncLegend();

    // What OnProperties puts into the sheet and takes back after OK.
    void FillPropSheet(CCrkDensityPropSheet& sheet) const;
    void ApplyPropSheet(const CCrkDensityPropSheet& sheet);

protected:
    const char* GetGraphName() const override { return "割れ目密度ｸﾞﾗﾌ"; }
    std::unique_ptr<CGraphLegend> NewLegend() const override;
    // The legend takes the graph's settings and is shown.
    void ShowLegendBox() override;

private:
    void ResetBinding();
    // The graph, and with data its titles, filter box and legend, then the strip lines,
    // the hair cracks and the open cracks (the axes are never set up here).
    void DrawContents(CDC* dc, CDrawContext& context, BOOL withLegend) override;
    RECT GetStripRect() const;
    void DrawStripLines(CDC* dc, CDrawContext& context);
    // classes: ClassifyRecord of every record, worked out once per drawing.
    void DrawHairCracks(CDC* dc, CDrawContext& context, const std::vector<uint8_t>& classes);
    void DrawOpenCracks(CDC* dc, CDrawContext& context, const std::vector<uint8_t>& classes);
    // The texts of the aperture labels and their boxes (measured on measure), made once per
    // aperture value in one drawing.
    class LabelCache {
    public:
        explicit LabelCache(const CDrawContext& context) : m_low(context), m_high(context) {}
        // What depends on the displayed aperture alone: the label's text and page size,
        // and, worked out when first asked for, the aperture's page and device coordinate
        // on the value axis and the device coordinates of the label box's two edges across
        // it.
        struct Label {
            CString text;
            SIZE size{};
            bool placed = false;
            int valuePage = 0, valueDevice = 0;
            bool boxPlaced = false;
            int boxLow = 0, boxHigh = 0;
        };
        Label& Get(const char* format, double aperture, CDC* measure, const CDrawContext& context);
        // The coordinates along the depth axis of a label's page box on the device (as
        // CDrawContext::PageToDeviceRect): x for a lying graph, y for an upright one.
        int DeviceLow(int page, bool horizontal) { return horizontal ? m_low.X(page) : m_low.Y(page); }
        int DeviceHigh(int page, bool horizontal) { return horizontal ? m_high.X(page) : m_high.Y(page); }

    private:
        std::unordered_map<uint64_t, Label> m_labels;
        // The labels last looked up, by a few bits of their key (the map keeps its
        // elements in place).
        static constexpr size_t kRecent = 4096;
        struct Recent {
            uint64_t key = 0;
            Label* label = nullptr;
        };
        std::vector<Recent> m_recent = std::vector<Recent>(kRecent);
        DevicePointCache m_low, m_high;
    };
    // The label of a displayed aperture beside its marker.
    void DrawApertureLabel(CDC* dc, CDrawContext& context, LabelCache& labels, LabelCache::Label& label,
                           POINT marker);
    // The aperture's coordinate along the value axis, on the page and on the device.
    void PlaceAperture(LabelCache::Label& label, double aperture, const CDrawContext& context) const;
    void DrawLine(CDC* dc, CDrawContext& context, POINT from, POINT to);
    void OnLoaded();
    void FillGraphPage(CCrkDensityGraphPage& page) const;
    void ApplyGraphPage(const CCrkDensityGraphPage& page);
    void FillAxisPage(CCrkDensityAxisPage& page) const;
    void ApplyAxisPage(const CCrkDensityAxisPage& page);

    // The binding, taken again by Rebind (the link's objects, not owned).
    const CRealColumn* m_depthColumn = nullptr;
    const CPositiveColumn* m_apertureColumn = nullptr;
    CategoryRule m_open;
    CategoryRule m_grout;
    double m_maxAperture = 0.0;
    CString m_labelFormat;

    CMarkerSet m_markers;
    int m_openRadius = 100;
    int m_openShape = CMarkerSet::kDiamond;
    COLORREF m_openColor = 0;
    CPenAttr m_openPen;
    CFontAttr m_numberFont;
    int m_hairRadius = 50;
    int m_hairShape = CMarkerSet::kDiamond;
    COLORREF m_hairColor = 0;
    CPenAttr m_hairPen;
    int m_stripWidth = 500;
    BOOL m_groutApplied = FALSE;
    BOOL m_legendTitleShown = TRUE;
};
