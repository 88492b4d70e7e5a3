// The count legend of the count diagram: in symbol mode a table of the six count classes
// (symbol, "：　", range of counts or percentages, the highest class on top), in number
// mode one cell with the smallest and the largest count. Its content is rebuilt by the
// diagram; only the legend base's settings are stored.
#pragma once

#include "document/CGraphLegend.h"
#include "document/CMarkerSet.h"

#include <vector>

class CCntLegend : public CGraphLegend {
public:
    CCntLegend();

    const char* GetClassName() const override { return "CCntLegend"; }

    void DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect) override;

    // Symbol mode: 3 x 6 cells (widths 400, 800, 1000); number mode: one cell 1000 wide.
    // The title tells counts or percent. FALSE (cells kept) when the cells cannot be made.
    BOOL SetMode(BOOL symbolMode, BOOL byCount);
    // Column widths and row heights to the texts; the item to the cells.
    void FitToCells();

    BOOL IsSymbolMode() const { return m_symbolMode; }
    BOOL IsByCount() const { return m_byCount; }
    // Symbol mode: the six class limits; number mode: smallest and largest.
    void SetValues(const std::vector<unsigned>& values) { m_values = values; }
    const std::vector<unsigned>& GetValues() const { return m_values; }
    // 0 out of range.
    unsigned GetValue(int i) const;
    CMarkerSet& GetMarkers() { return m_markers; }
    void SetMarkers(const CMarkerSet& markers) { m_markers = markers; }
    CFontAttr& GetCellFont() { return m_titleFont; }
    const CFontAttr& GetCellFont() const { return m_titleFont; }

    // The range text of values i and i + 1 ("%d～%d個" or "%d～%d％").
    CString RangeText(int i) const;

private:
    BOOL m_symbolMode = TRUE;
    BOOL m_byCount = TRUE;
    std::vector<unsigned> m_values;
    CMarkerSet m_markers;
};
