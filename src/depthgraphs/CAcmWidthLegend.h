// The legend of both cumulative graphs: three rows (the main curve, the grout curve, the
// borehole water level), each a sample and a label, under the title "＜凡例＞". Its
// graph pushes everything it shows into it; only the CGraphLegend part is stored, and
// the graph rebuilds the rows after loading.
#pragma once

#include "document/CGraphLegend.h"
#include "document/CPenAttr.h"
#include "document/CWaterLevelMark.h"
#include "platform/CString.h"

class CAcmWidthLegend : public CGraphLegend {
public:
    enum { kRowMain = 0, kRowGrout = 1, kRowWater = 2, kRowCount = 3 };
    enum { kColumnSample = 0, kColumnLabel = 1 };
    static constexpr int kSampleWidth = 1000;
    static constexpr int kLabelWidth = 2500;

    // The three default row texts, every row and the title shown, a 10-point font.
    CAcmWidthLegend();

    const char* GetClassName() const override { return "CAcmWidthLegend"; }

    // Two columns by three rows: samples 10 mm and labels 25 mm wide, every row as high
    // as the title text, no vertical cell margin. FALSE (nothing changed) when the cells
    // cannot be made.
    BOOL InitCells();
    // Fits the label column and the rows to the texts, sizes the water-level sample,
    // cuts the water-level row off when it is hidden, and gives or takes the title.
    void UpdateLayout();

    void DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect) override;

    // Out-of-range rows are ignored (getters give row 0's values).
    void SetRowText(int row, const char* text);
    const CString& GetRowText(int row) const;
    void SetRowPen(int row, const CPenAttr& pen);
    const CPenAttr& GetRowPen(int row) const;
    void ShowRow(int row, BOOL show);
    BOOL IsRowShown(int row) const;
    void ShowTitle(BOOL show) { m_titleShown = show ? TRUE : FALSE; }
    BOOL IsTitleShown() const { return m_titleShown; }
    CWaterLevelMark& GetWaterMark() { return m_waterMark; }
    // The legend font (also the title's).
    CFontAttr& GetFont() { return m_titleFont; }
    const CFontAttr& GetFont() const { return m_titleFont; }

private:
    static int Clamp(int row) { return row >= 0 && row < kRowCount ? row : 0; }
    void DrawSample(CDC* dc, CDrawContext* context, int row, const RECT* deviceRect);
    void DrawLabel(CDC* dc, CDrawContext* context, int row, const RECT* deviceRect);

    CString m_rowText[kRowCount];
    CWaterLevelMark m_waterMark;
    CPenAttr m_rowPen[2];
    BOOL m_rowShown[kRowCount] = {TRUE, TRUE, TRUE};
    BOOL m_titleShown = TRUE;
};
