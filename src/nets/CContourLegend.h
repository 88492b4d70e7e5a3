// The contour legend of the count diagram: one row per contour level, "ｺﾝﾀｰn: " and the
// level as a count or a percentage. Its content is rebuilt by the diagram; only the
// legend base's settings are stored.
#pragma once

#include "document/CGraphLegend.h"

#include <vector>

class CContourLegend : public CGraphLegend {
public:
    CContourLegend();

    const char* GetClassName() const override { return "CContourLegend"; }

    void DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect) override;

    // 2 columns x rows; the title tells counts or percent. FALSE (cells kept) when the
    // cells cannot be made.
    BOOL SetMode(int rows, BOOL byCount);
    void FitToCells();

    int GetRows() const { return m_rows; }
    BOOL IsByCount() const { return m_byCount; }
    void SetValues(const std::vector<unsigned>& values) { m_values = values; }
    const std::vector<unsigned>& GetValues() const { return m_values; }
    CFontAttr& GetCellFont() { return m_titleFont; }
    const CFontAttr& GetCellFont() const { return m_titleFont; }

    // "%d個" or "%d％" of a value.
    CString ValueText(unsigned value) const;

private:
    int m_rows = 0;
    BOOL m_byCount = TRUE;
    std::vector<unsigned> m_values;
};
