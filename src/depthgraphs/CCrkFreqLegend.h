// The legend of the crack frequency graph: four rows (all discontinuities, open ones,
// open ones after grouting, the borehole water level), a sample box or the water-level
// mark beside each label, under the title "＜凡例＞". Its graph pushes the fills, the pen
// and the row flags into it; only the CGraphLegend part is stored, and the graph rebuilds
// the rest after loading.
#pragma once

#include "document/CFillAttr.h"
#include "document/CGraphLegend.h"
#include "document/CPenAttr.h"
#include "document/CWaterLevelMark.h"
#include "platform/CString.h"

class CCrkFreqLegend : public CGraphLegend {
public:
    enum { kRowTotal = 0, kRowOpen = 1, kRowGrout = 2, kRowWater = 3, kRowCount = 4 };
    enum { kColumnSample = 0, kColumnLabel = 1 };
    static constexpr int kSampleWidth = 1000;
    static constexpr int kLabelWidth = 2500;

    // The default row texts, every row and the title shown, a 10-point font.
    CCrkFreqLegend();

    const char* GetClassName() const override { return "CCrkFreqLegend"; }

    // Two columns by four rows: samples 10 mm and labels 25 mm wide, every row as high
    // as the title text, no vertical cell margin. FALSE (nothing changed) when the cells
    // cannot be made.
    BOOL InitCells();
    // Fits the label column and the rows to the texts, sizes the water-level mark, cuts
    // the water row off when it is hidden (a hidden grout row keeps its place), and gives
    // or takes the title.
    void UpdateLayout();

    void DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect) override;

    // Out-of-range rows are ignored (the getter gives row 0's text).
    void SetRowText(int row, const char* text);
    const CString& GetRowText(int row) const;
    void SetSamplePen(const CPenAttr& pen) { m_samplePen = pen; }
    const CPenAttr& GetSamplePen() const { return m_samplePen; }
    void SetFills(const CFillAttr& total, const CFillAttr& open, const CFillAttr& grout);
    const CFillAttr& GetTotalFill() const { return m_totalFill; }
    const CFillAttr& GetOpenFill() const { return m_openFill; }
    const CFillAttr& GetGroutFill() const { return m_groutFill; }
    void ShowGroutRow(BOOL show) { m_groutShown = show ? TRUE : FALSE; }
    BOOL IsGroutRowShown() const { return m_groutShown; }
    void ShowWaterRow(BOOL show) { m_waterShown = show ? TRUE : FALSE; }
    BOOL IsWaterRowShown() const { return m_waterShown; }
    void ShowTitle(BOOL show) { m_titleShown = show ? TRUE : FALSE; }
    BOOL IsTitleShown() const { return m_titleShown; }
    // The legend font (also the title's).
    CFontAttr& GetFont() { return m_titleFont; }
    const CFontAttr& GetFont() const { return m_titleFont; }

private:
    BOOL IsRowShown(int row) const;
    void DrawSample(CDC* dc, CDrawContext* context, int row, const RECT* deviceRect);

    CString m_rowText[kRowCount];
    CWaterLevelMark m_waterMark;
    CPenAttr m_samplePen;
    CFillAttr m_totalFill;
    CFillAttr m_openFill;
    CFillAttr m_groutFill;
    BOOL m_countRowsShown = TRUE;   // rows 0 and 1; never changed
    BOOL m_groutShown = TRUE;
    BOOL m_waterShown = TRUE;
    BOOL m_titleShown = TRUE;
};
