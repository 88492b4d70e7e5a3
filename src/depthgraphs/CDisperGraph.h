// The dispersion diagram ("分散図", item type 40): every discontinuity of the borehole as a
// symbol at its depth and its dip direction (0 to 360°); the symbol's shape and colour
// tell its dip class, 0 to 30, 30 to 60 or 60 to 90°. Nothing is computed ahead: the
// drawing reads the linked data each time.
#pragma once

#include "depthgraphs/CDipDirGraph.h"
#include "depthgraphs/CDisperLegend.h"
#include "document/CMarkerSet.h"

class CDisperPropSheet;

class CDisperGraph : public CDipDirGraph {
public:
    static constexpr int kVersion = 100;
    enum { kClassCount = 3 };
    // The symbol radius a document may hold (0.01 mm): up to 16 mm.
    static constexpr int kMaxSymbolRadius = 1600;

    // Data link enabled; symbols of 1.6 mm: red circles, blue triangles and dark green
    // diagonal crosses for the three dip classes.
    CDisperGraph();
    ~CDisperGraph() override;

    const char* GetClassName() const override { return "CDisperGraph"; }

    // The depth-graph record, then int version 100 (read only for a file version above
    // 99), the symbol radius, the shape and colour of each class (ints) and the four
    // sub-item records. Loading reads all of it before anything changes (a radius or
    // shape no page can give throws CArchiveException), then binds and rebuilds the
    // markers and the legend.
    void Serialize(CArchive& ar) override;
    // Inside the graph's CAD group: the graph, and with data its titles, filter box and
    // legend, then the symbols (the axes are never set up here).
    void Draw(CDC* dc, CDrawContext& context) override;
    // The sheet (refused without data); TRUE only for OK.
    BOOL OnProperties(CWnd* parent) override;

    // The depth and orientation columns of the linked table and the count of the records
    // the link shows; the data flag (FALSE, the binding reset, without either column).
    BOOL Rebind() override;

    // The dip class of a dip (0..90): 2 from 60, 1 from 30, else 0.
    static int DipClass(int dip);
    // The symbol size in mm (its full width) to the radius kept: half of it in 0.01 mm,
    // rounded (1.6 mm gives 80, 0.01 mm gives 1).
    static int RadiusFromSize(double size);

    // --- Settings
    int GetShownCount() const { return m_recordCount; }
    const CMarkerSet& GetMarkers() const { return m_markers; }
    // Markers 0, 1, 2 from the class shapes and colours: a solid pen of width 1 in the
    // colour, hollow, 2 x radius across.
    void BuildMarkers();
    int GetSymbolRadius() const { return m_radius; }
    // 1..kMaxSymbolRadius only; the markers are not rebuilt.
    BOOL SetSymbolRadius(int radius);
    // Out-of-range classes give class 0's.
    int GetClassShape(int dipClass) const { return m_shapes[Clamp(dipClass)]; }
    COLORREF GetClassColor(int dipClass) const { return m_colors[Clamp(dipClass)]; }
    void SetClassColor(int dipClass, COLORREF color);
    CDisperLegend* GetDisperLegend() const;
    // The legend's markers and water-level flag, then its layout.
    void SyncLegend();

    // What OnProperties puts into the sheet and takes back after OK.
    void FillPropSheet(CDisperPropSheet& sheet) const;
    void ApplyPropSheet(const CDisperPropSheet& sheet);

protected:
    const char* GetGraphName() const override { return "分散図"; }
    std::unique_ptr<CGraphLegend> NewLegend() const override;
    // The legend takes the graph's settings and is shown.
    void ShowLegendBox() override;
    // The symbols do not depend on the order of the records: the table keeps its own.
    BOOL SortsDataByDepth() const override { return FALSE; }

private:
    static int Clamp(int dipClass) { return dipClass >= 0 && dipClass < kClassCount ? dipClass : 0; }
    void DrawPoints(CDC* dc, CDrawContext& context);
    void OnLoaded();

    CMarkerSet m_markers;
    int m_radius = 80;
    int m_shapes[kClassCount] = {CMarkerSet::kCircle, CMarkerSet::kTriangle, CMarkerSet::kDiagonalCross};
    COLORREF m_colors[kClassCount] = {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 127, 0)};
};
