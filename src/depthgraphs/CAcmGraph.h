// What the two cumulative graphs (aperture, type 36; crack count, type 37) share on top
// of the depth-graph base: the curves of a main and a grout series drawn as polylines cut
// at the depth axis's ends, the data marks, the pens, the grout and legend-title flags
// and the legend of three rows (CAcmWidthLegend) that follows them.
#pragma once

#include "depthgraphs/CAcmWidthLegend.h"
#include "depthgraphs/CumulativeCurve.h"
#include "depthgraphs/CRockmassMemberGraph.h"
#include "document/CPenAttr.h"

#include <vector>

class CAcmGraphPage;
class CAcmWidthDispPage;

class CAcmGraph : public CRockmassMemberGraph {
public:
    static constexpr int kDefaultMarkRadius = 25;
    // Mark radii a document may hold (0.01 mm): up to 8 mm, twice what the page allows.
    static constexpr int kMaxMarkRadius = 1600;

    ~CAcmGraph() override;

    BOOL CopyDataSource(const CGraphDataSource* other) override;
    BOOL CopyDataFilter(const CGraphDataSource* other) override;

    // The legend-title flag of the graph and the legend, then the legend's layout.
    void ShowLegendTitle(BOOL show);
    BOOL IsLegendTitleShown() const { return m_legendTitleShown; }
    // The grout flag alone (no redraw, no legend update).
    BOOL IsGroutCurveShown() const { return m_groutShown; }
    void ShowGroutCurve(BOOL show) { m_groutShown = show ? TRUE : FALSE; }
    BOOL AreMarksShown() const { return m_marksShown; }
    void ShowMarks(BOOL show) { m_marksShown = show ? TRUE : FALSE; }
    int GetMarkRadius() const { return m_markRadius; }
    // 0 to kMaxMarkRadius; others are ignored.
    void SetMarkRadius(int radius);
    COLORREF GetMarkColor() const { return m_markColor; }
    void SetMarkColor(COLORREF color) { m_markColor = color; }
    int GetCurveStyle() const { return m_curveStyle; }
    CPenAttr& GetMainPen() { return m_mainPen; }
    CPenAttr& GetGroutPen() { return m_groutPen; }
    CAcmWidthLegend* GetAcmLegend() const;

    // The legend's pens, row flags and title flag from the graph, then its layout.
    void SyncLegend();

protected:
    CAcmGraph(int typeCode, COLORREF mainColor, COLORREF groutColor, const char* legendText);

    std::unique_ptr<CGraphLegend> NewLegend() const override;
    // The legend's first row takes the value-axis title, SyncLegend, the legend shown.
    void ShowLegendBox() override;

    // The graph's two curves as the drawing walks them (never computed here).
    struct Curves {
        std::vector<CurvePoint> main, mainMarks, grout, groutMarks;
    };
    virtual void GetCurves(Curves& curves) const = 0;
    // The derived graph calls this whenever its series change; the drawing walks the
    // series again only then or when the depth axis's range moved.
    void InvalidateCurves() { m_curveCache.valid = false; }

    // The graph, its titles, filter box and legend, then the grout curve (when shown) and
    // the main curve on top.
    void DrawContents(CDC* dc, CDrawContext& context, BOOL withLegend) override;
    // Steps of every cumulative graph's drawing.
    void DrawSeries(CDC* dc, CDrawContext& context, const std::vector<CurvePoint>& curve,
                    const std::vector<CurvePoint>& marks, const CPenAttr& pen);
    // The page point of a (depth, value) pair by the two axes and the direction.
    POINT CurvePointToPage(const CurvePoint& p) const;

    // After loading: the value labels in the stored decimals, both axes valid, the
    // legend's first row from the value-axis title, its cells and rows rebuilt.
    void OnLoaded();

    // The graph page's shared fields, both ways; applying turns the graph when the
    // direction changed.
    void FillGraphPage(CAcmGraphPage& page) const;
    void ApplyGraphPage(const CAcmGraphPage& page);
    // Only the marks, their size and colour and the two pens (the rock-mass chart's
    // reduced pages have no direction and no grout curve).
    void FillCurvePage(CAcmGraphPage& page) const;
    void ApplyCurvePage(const CAcmGraphPage& page);
    // The display page with the legend-title flag and the value-axis caption.
    void FillDispPage(CAcmWidthDispPage& page, const char* valueAxisCaption) const;
    void ApplyDispPage(const CAcmWidthDispPage& page);
    // After a sheet's OK: the legend, the titles, the filter box and the legend follow.
    void AfterSheetApplied();

    // The fields every cumulative record stores in this order (version, flags, radius,
    // colour, curve style) are read and checked by the derived graphs with this.
    static BOOL IsValidMarkRadius(int radius) { return radius >= 0 && radius <= kMaxMarkRadius; }

    BOOL m_marksShown = TRUE;
    int m_markRadius = kDefaultMarkRadius;
    COLORREF m_markColor = 0;
    BOOL m_groutShown = FALSE;
    int m_curveStyle = 0;
    CPenAttr m_mainPen;
    CPenAttr m_groutPen;
    BOOL m_legendTitleShown = TRUE;
    CString m_legendText;

private:
    // The curves of the last drawing and the depth range they were walked for.
    struct CurveCache {
        bool valid = false;
        double lo = 0;
        double hi = 0;
        Curves curves;
    };
    CurveCache m_curveCache;
};
