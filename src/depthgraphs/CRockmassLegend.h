// The combined legend of the rock-mass condition summary chart: no cells of its own, its
// area is the column of the four member graphs' legends (cumulative aperture, cumulative
// crack count, crack frequency, crack density, top to bottom), which it stacks and keeps
// together when it moves. It draws only its title above that column; the member legends
// are drawn by the chart. A sub-item of the chart, stored as its CGraphLegend part; the
// chart restores the title flag after loading.
#pragma once

#include "document/CGraphLegend.h"

class CRockmassLegend : public CGraphLegend {
public:
    enum { kAperture = 0, kCount = 1, kFrequency = 2, kDensity = 3, kSubLegendCount = 4 };

    CRockmassLegend();
    ~CRockmassLegend() override;

    const char* GetClassName() const override { return "CRockmassLegend"; }

    // Keeps its offset to the chart, then stacks the member legends downward from its
    // new anchor point.
    void FollowParent() override;
    // Moves the legend and the member legends by the same offset.
    POINT SetPosition(POINT point) override;
    // Only moves (to the rectangle's top-left corner); the size is the stack's.
    RECT SetRect(const RECT& rect) override;
    void DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect) override;

    // The member legends (not owned; they live as long as the chart's member graphs).
    void SetSubLegends(CGraphLegend* aperture, CGraphLegend* count, CGraphLegend* frequency, CGraphLegend* density);
    CGraphLegend* GetSubLegend(int index) const;

    // At placement: the stack is built upward from the density legend, which stays where
    // its graph put it, and the legend moves onto the stack; then FitToSubLegends.
    void StackSubLegends();
    // The size of the stack (widest member by the sum of the heights); the title set to
    // "＜凡例＞" or cleared by the title flag.
    void FitToSubLegends();

    BOOL IsTitleShown() const { return m_titleShown; }
    void ShowTitle(BOOL show) { m_titleShown = show ? TRUE : FALSE; }

private:
    // The member legends downward from the anchor point, aperture first.
    void StackDownward();

    CGraphLegend* m_subLegends[kSubLegendCount] = {};   // not owned
    BOOL m_titleShown = TRUE;
};
