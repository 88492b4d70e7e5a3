// The legend of the crack density graph: three rows (open cracks, hair cracks, the
// borehole water level), each a symbol (the crack's marker with a stroke of its pen, or
// the water-level mark) and a label, under the title "＜凡例＞". Its graph hands it the
// pens, the row flags and its marker set; only the CGraphLegend part is stored, and the
// graph rebuilds the rest after loading.
#pragma once

#include "document/CGraphLegend.h"
#include "document/CPenAttr.h"
#include "document/CWaterLevelMark.h"
#include "platform/CString.h"

class CMarkerSet;

class CCrkDensityLegend : public CGraphLegend {
public:
    enum { kRowOpen = 0, kRowHair = 1, kRowWater = 2, kRowCount = 3 };
    enum { kColumnSymbol = 0, kColumnLabel = 1 };
    static constexpr int kSymbolWidth = 1000;
    static constexpr int kLabelWidth = 2500;

    // The three labels, every row and the title shown, a 10-point font, no markers.
    CCrkDensityLegend();

    const char* GetClassName() const override { return "CCrkDensityLegend"; }

    // Two columns by three rows: symbols 10 mm and labels 25 mm wide, every row as high
    // as the title text, no vertical cell margin. FALSE (nothing changed) when the cells
    // cannot be made.
    BOOL InitGrid();
    // Fits the label column and the rows to the labels (rows at least twice the open-crack
    // marker's height when the labels are lower than it), sizes the water-level mark, cuts
    // the water row off when it is hidden, and gives or takes the title.
    void Layout();

    void DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect) override;

    const CString& GetLabel(int row) const { return m_labels[row >= 0 && row < kRowCount ? row : 0]; }
    void SetPens(const CPenAttr& open, const CPenAttr& hair);
    const CPenAttr& GetOpenPen() const { return m_openPen; }
    const CPenAttr& GetHairPen() const { return m_hairPen; }
    // The graph's markers (entry 0 open crack, entry 1 hair crack); not owned, null for none.
    void SetMarkers(const CMarkerSet* markers) { m_markers = markers; }
    const CMarkerSet* GetMarkers() const { return m_markers; }
    void ShowOpenRow(BOOL show) { m_openShown = show ? TRUE : FALSE; }
    void ShowHairRow(BOOL show) { m_hairShown = show ? TRUE : FALSE; }
    void ShowWaterRow(BOOL show) { m_waterShown = show ? TRUE : FALSE; }
    BOOL IsWaterRowShown() const { return m_waterShown; }
    void ShowTitle(BOOL show) { m_titleShown = show ? TRUE : FALSE; }
    BOOL IsTitleShown() const { return m_titleShown; }
    CFontAttr& GetFont() { return m_titleFont; }
    const CFontAttr& GetFont() const { return m_titleFont; }

private:
    BOOL IsRowShown(int row) const;
    void DrawSymbolCell(CDC* dc, CDrawContext* context, int row, const RECT* deviceRect);

    CString m_labels[kRowCount];
    CWaterLevelMark m_waterMark;
    CPenAttr m_openPen;
    CPenAttr m_hairPen;
    const CMarkerSet* m_markers = nullptr;   // the graph's
    BOOL m_openShown = TRUE;
    BOOL m_hairShown = TRUE;
    BOOL m_waterShown = TRUE;
    BOOL m_titleShown = TRUE;
};
