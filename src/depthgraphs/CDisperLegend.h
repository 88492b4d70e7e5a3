// The legend of the dispersion diagram: a header row "傾斜範囲", one row per dip class
// with its symbol and range, and a row for the borehole water level (2 columns by 5
// rows). Its graph hands it the marker set and the water-level flag; only the
// CGraphLegend part is stored, and the graph hands them again after loading.
#pragma once

#include "document/CGraphLegend.h"
#include "document/CWaterLevelMark.h"
#include "platform/CString.h"

class CMarkerSet;

class CDisperLegend : public CGraphLegend {
public:
    enum { kRowHeader = 0, kRowClass0 = 1, kRowWater = 4, kRowCount = 5 };
    enum { kColumnSymbol = 0, kColumnText = 1 };
    static constexpr int kSymbolWidth = 1000;
    static constexpr int kTextWidth = 2500;

    // The water line shown, a 10-point font, no markers.
    CDisperLegend();

    const char* GetClassName() const override { return "CDisperLegend"; }

    // Two columns by five rows: symbols 10 mm and texts 25 mm wide, every row as high as
    // the title text, no vertical cell margin. FALSE when the cells cannot be made.
    BOOL InitGrid();
    // The text column as wide as the widest text, the rows as high as the water label
    // (twice the class-0 marker's height when that is higher), the water-level mark sized
    // to the label; the item as large as the cells (the water row keeps its place when
    // the water level is hidden).
    void Layout();

    void DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect) override;

    // The fixed text of a row ("" out of range) and its CAD alignment (5 the header,
    // 4 the others).
    static const char* RowText(int row);
    static int RowAlignment(int row);

    // The graph's markers (entries 0, 1, 2 for the dip classes); not owned, null for none.
    void SetMarkers(const CMarkerSet* markers) { m_markers = markers; }
    const CMarkerSet* GetMarkers() const { return m_markers; }
    void ShowWaterLevel(BOOL show) { m_waterShown = show ? TRUE : FALSE; }
    BOOL IsWaterLevelShown() const { return m_waterShown; }
    CFontAttr& GetFont() { return m_titleFont; }
    const CFontAttr& GetFont() const { return m_titleFont; }

private:
    void DrawSymbolCell(CDC* dc, CDrawContext* context, int row);
    void DrawTextCell(CDC* dc, CDrawContext* context, int row);

    CWaterLevelMark m_waterMark;
    BOOL m_waterShown = TRUE;
    const CMarkerSet* m_markers = nullptr;   // the graph's
};
