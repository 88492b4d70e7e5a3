// The frequency table of the rose diagram: per direction class its azimuth range, the
// number of records and their share in percent, in column groups of nine classes (two
// groups for a half rose, four for a full rose) under a heading row. Its content is
// rebuilt by the diagram; only the legend base's settings are stored.
#pragma once

#include "document/CGraphLegend.h"

#include <vector>

class CRoseLegend : public CGraphLegend {
public:
    static constexpr int kClassesPerGroup = 9;
    static constexpr int kRows = kClassesPerGroup + 1;

    CRoseLegend();

    const char* GetClassName() const override { return "CRoseLegend"; }

    void DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect) override;

    // 2 (half rose) or 4 column groups of three columns, 10 rows. FALSE (cells kept) when
    // the cells cannot be made.
    BOOL SetMode(BOOL halfRose, int groupingAngle, int classCount);
    void FitToCells();

    void ClearClasses();
    void AddClass(unsigned count, unsigned percent);
    BOOL IsHalfRose() const { return m_halfRose; }
    int GetGroupingAngle() const { return m_groupingAngle; }
    int GetClassCount() const { return m_classCount; }
    // "" for an empty cell.
    CString CellText(int column, int row) const;
    CFontAttr& GetCellFont() { return m_titleFont; }
    const CFontAttr& GetCellFont() const { return m_titleFont; }

private:
    BOOL m_halfRose = TRUE;
    int m_groupingAngle = 10;
    int m_classCount = 0;
    std::vector<unsigned> m_counts;
    std::vector<unsigned> m_percents;
    const char* m_headings[3] = {"角度区分", "個数", "％"};
};
