// The AVTD diagram ("ＡＶＴＤ図", item type 41): how the dip directions of the
// discontinuities are distributed along the borehole. The depth range is cut into rows of
// the depth interval from the start depth, the full circle of dip directions into classes
// of the azimuth interval; every cell that holds records shows its share, either as a
// number or as a circle whose radius grows in steps of ten percent. The share is taken of
// all counted records ("全体") or of the records of the cell's row ("特定"). The cells
// come from the grid (CAvtdGrid), rebuilt from the data link and never stored.
#pragma once

#include "depthgraphs/CAvtdGrid.h"
#include "depthgraphs/CAvtdLegend.h"
#include "depthgraphs/CDipDirGraph.h"
#include "document/CFontAttr.h"
#include "document/CPenAttr.h"
#include "platform/CString.h"

class CAvtdPropSheet;

class CAvtdGraph : public CDipDirGraph {
public:
    static constexpr int kVersion = 100;
    enum { kBasisRow = 0, kBasisWhole = 1 };
    enum { kMethodNumbers = 0, kMethodCircles = 1 };
    // The 100 % circle's radius a document may hold (0.01 mm): up to 50 mm.
    static constexpr int kMaxRefRadius = 5000;

    // Data link enabled; 10° classes, rows of 5 from depth 0, shares of the row as
    // numbers of 6 points; circles of 2 mm radius for 100 % with a black pen.
    CAvtdGraph();
    ~CAvtdGraph() override;

    const char* GetClassName() const override { return "CAvtdGraph"; }

    // The depth-graph record, then int version 100 (read only for a file version above
    // 99), the reference radius, the azimuth interval, the depth interval and start depth
    // (doubles), basis, method, the circle pen, the number font and the four sub-item
    // records. Loading reads all of it before anything changes (a radius, interval,
    // start, basis or method no page can give throws CArchiveException), then sorts the
    // table, binds and counts, and hands the legend its settings again.
    void Serialize(CArchive& ar) override;
    // Inside the graph's CAD group: the graph, and with data its titles, filter box and
    // legend, then the cells when records were counted (the axes are never set up here).
    void Draw(CDC* dc, CDrawContext& context) override;
    // The sheet (refused without data); TRUE only for OK.
    BOOL OnProperties(CWnd* parent) override;

    // The grid emptied and the binding cleared; with the depth and orientation columns
    // bound the grid is counted (Recompute) and the graph has data. The data flag.
    BOOL Rebind() override;
    // With rebuild the grid is counted again; the percentages always.
    void Recompute(BOOL rebuild);

    // --- Cells
    // The circle step of a percentage: 10 for 0..9, 20 for 10..19, ..., 100 for 90 and
    // more.
    static int CircleStep(int percent);
    // The radius of a cell's circle: reference radius x step / 100.
    static int CircleRadius(int refRadius, int percent);

    // --- Settings
    const CAvtdGrid& GetGrid() const { return m_grid; }
    int GetCountedRecords() const { return m_recordCount; }
    int GetAzimuthInterval() const { return m_azimuthInterval; }
    double GetDepthInterval() const { return m_depthInterval; }
    double GetStartDepth() const { return m_startDepth; }
    // Values a page accepts only (FALSE otherwise, nothing changed); nothing is counted.
    BOOL SetGridSettings(int azimuthInterval, double depthInterval, double startDepth);
    int GetBasis() const { return m_basis; }
    void SetBasis(int basis) { m_basis = basis == kBasisWhole ? kBasisWhole : kBasisRow; }
    int GetMethod() const { return m_method; }
    void SetMethod(int method) { m_method = method == kMethodCircles ? kMethodCircles : kMethodNumbers; }
    int GetRefRadius() const { return m_refRadius; }
    CPenAttr& GetCirclePen() { return m_circlePen; }
    CFontAttr& GetNumberFont() { return m_numberFont; }
    CAvtdLegend* GetAvtdLegend() const;
    // The legend's mode (circles or the range "表示範囲：%d ～ %d %%"), number font, radius,
    // pen and water-level flag from the graph, then its layout.
    void SyncLegend();

    // What OnProperties puts into the sheet and takes back after OK.
    void FillPropSheet(CAvtdPropSheet& sheet) const;
    void ApplyPropSheet(const CAvtdPropSheet& sheet);

protected:
    const char* GetGraphName() const override { return "ＡＶＴＤ図"; }
    std::unique_ptr<CGraphLegend> NewLegend() const override;
    // The legend takes the graph's settings and is shown.
    void ShowLegendBox() override;
    // The grid emptied with the binding.
    void ResetBinding() override;
    // The legend's range follows the new percentages.
    void OnCountShown() override { SyncLegend(); }

private:
    void DrawGrid(CDC* dc, CDrawContext& context);
    void DrawRows(CDC* dc, CDC* measure, CDrawContext& context, BOOL numbers);
    void DrawRow(CDC* dc, CDC* measure, CDrawContext& context, int row, double upper, double lower, BOOL numbers);
    void OnLoaded();

    CAvtdGrid m_grid;
    int m_refRadius = 200;
    CPenAttr m_circlePen;
    CFontAttr m_numberFont;
    int m_azimuthInterval = 10;
    double m_depthInterval = 5.0;
    double m_startDepth = 0.0;
    int m_basis = kBasisRow;
    int m_method = kMethodNumbers;
};
