// The legend of the apparent-dip diagram: explains the orientation symbol drawn beside
// each section ("孔口" the circle, "孔底方向" the arrow, "水平面" the ticked line) and, while
// the diagram shows its water-level mark, the mark with "孔内水位". Three columns by four
// rows under the title "＜凡例＞"; only the CGraphLegend part is stored, the diagram
// rebuilds the rest after loading.
#pragma once

#include "document/CGraphLegend.h"
#include "document/CWaterLevelMark.h"
#include "platform/CString.h"

class CApparentLegend : public CGraphLegend {
public:
    enum { kColumnCount = 3, kRowCount = 4, kRowSymbol = 0, kRowArrow = 1, kRowSpacer = 2, kRowWater = 3 };

    // A 10-point cell font, the water row shown, inclination -90.
    CApparentLegend();

    const char* GetClassName() const override { return "CApparentLegend"; }

    // Three columns (10, 10, 25 mm) by four rows as high as the title text, no vertical
    // cell margin. FALSE (nothing else changed) when the cells cannot be made.
    BOOL InitCells();
    // Columns and rows fitted to the texts in the cell font, the mark sized to the water
    // text's height, the spacer row 1 mm; then the item takes the size of its cells.
    void Relayout();

    void DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect) override;

    // The legend's cell font (also its title's).
    CFontAttr& GetFont() { return m_titleFont; }
    const CFontAttr& GetFont() const { return m_titleFont; }
    void ShowWaterLevel(BOOL show) { m_waterShown = show ? TRUE : FALSE; }
    BOOL IsWaterLevelShown() const { return m_waterShown; }
    double GetInclination() const { return m_inclination; }
    const CWaterLevelMark& GetWaterMark() const { return m_waterMark; }

private:
    void DrawText(CDC* dc, CDrawContext& context, const char* text, const RECT& box);

    int m_boxSize = 0;
    int m_markSize = 0;
    SIZE m_waterTextSize{};
    CString m_waterText;
    CWaterLevelMark m_waterMark;
    BOOL m_waterShown = TRUE;
    double m_inclination = -90.0;
};
