// The legend of the AVTD diagram. In circle mode it lists the ten circle sizes, each with
// the percentage class it stands for (0-10 to 40-50 on the left, 50-60 to 90-100 on the
// right); in number mode it shows the range of the percentages drawn. Both can add a line
// with the borehole water-level mark. Only the CGraphLegend part is stored: the diagram
// hands it the mode, range text, number font, radius, pen and water-level flag again
// after loading.
#pragma once

#include "document/CFontAttr.h"
#include "document/CGraphLegend.h"
#include "document/CPenAttr.h"
#include "document/CWaterLevelMark.h"
#include "platform/CString.h"

class CAvtdLegend : public CGraphLegend {
public:
    enum { kColumnCount = 5, kRowCount = 6, kWaterRow = 5 };
    static constexpr int kWaterRowHeight = 300;

    // Number mode, the water line shown, a 10-point text font, circles of 2 mm radius
    // for the 100 % class drawn with a black solid pen.
    CAvtdLegend();

    const char* GetClassName() const override { return "CAvtdLegend"; }

    void SetCircleMode() { m_circleMode = TRUE; }
    void SetNumberMode() { m_circleMode = FALSE; }
    BOOL IsCircleMode() const { return m_circleMode; }

    // 5 columns by 6 rows: widths 10, 25, 1, 10 and 25 mm, every row as high as the title
    // text, no vertical cell margin. FALSE when the cells cannot be made.
    BOOL InitGrid();
    // Columns and rows fitted to the largest circle and the class texts, the water-level
    // mark sized to its label; the item as large as the cells (circle mode) or as the
    // range text with the water line below it (number mode).
    void Layout();

    void DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect) override;

    // The class a circle cell stands for (rows 0..4; columns 0 and 1 the lower half,
    // 3 and 4 the upper); upper = lower + 10.
    static int ClassLower(int column, int row);
    // "：%3d ～ %3d%%" of the class.
    static CString ClassText(int column, int row);

    void SetRangeText(const char* text) { m_rangeText = text ? text : ""; }
    const CString& GetRangeText() const { return m_rangeText; }
    void SetNumberFont(const CFontAttr& font) { m_numberFont = font; }
    const CFontAttr& GetNumberFont() const { return m_numberFont; }
    void SetRefRadius(int radius) { m_refRadius = radius; }
    int GetRefRadius() const { return m_refRadius; }
    void SetCirclePen(const CPenAttr& pen) { m_circlePen = pen; }
    const CPenAttr& GetCirclePen() const { return m_circlePen; }
    void ShowWaterLevel(BOOL show) { m_waterShown = show ? TRUE : FALSE; }
    BOOL IsWaterLevelShown() const { return m_waterShown; }
    const CString& GetWaterLabel() const { return m_waterLabel; }
    CFontAttr& GetFont() { return m_titleFont; }
    const CFontAttr& GetFont() const { return m_titleFont; }

private:
    void DrawCircleCell(CDC* dc, CDrawContext* context, int column, int row);
    void DrawClassText(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect);
    void DrawNumberCell(CDC* dc, CDrawContext* context, int row);
    // The water-level mark and its label in a row whose top-left corner is at.
    void DrawWaterLine(CDC* dc, CDrawContext* context, POINT at);

    BOOL m_circleMode = FALSE;
    int m_markWidth = 0;
    int m_markHeight = 0;
    SIZE m_labelSize{0, 0};
    CString m_waterLabel;
    CWaterLevelMark m_waterMark;
    BOOL m_waterShown = TRUE;
    CString m_rangeText;
    CFontAttr m_numberFont;
    int m_refRadius = 200;
    CPenAttr m_circlePen;
};
