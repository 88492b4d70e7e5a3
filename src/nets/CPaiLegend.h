// The legend of the pole diagram: one row per category of the data's "Sort" column with
// the category's marker, its name and the number of poles drawn with it. The rows are
// rebuilt from the data after loading; only the legend base's settings are stored (the
// base's title font is the font of the cells).
#pragma once

#include "document/CGraphLegend.h"
#include "document/CMarkerSet.h"
#include "platform/CString.h"

#include <vector>

class CPaiLegend : public CGraphLegend {
public:
    // Rows beyond this many have no marker and no count (no category code above 12 is
    // drawn or counted).
    static constexpr int kMarkedRows = 12;

    CPaiLegend();

    const char* GetClassName() const override { return "CPaiLegend"; }

    void DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect) override;

    // Three columns of n rows (widths 400, 2000, 1000, margin height 1 mm, each row the
    // font's height plus two margins). FALSE for n <= 0, with nothing changed.
    BOOL SetRowCount(int n);
    int GetRows() const { return m_rows; }
    // Column widths to the marker, the widest name and the widest count; row heights to
    // the text; the item to the cells.
    void FitColumns();

    void ClearRows();
    void AddRow(unsigned count, const char* name);
    unsigned GetCount(int row) const;
    CString GetName(int row) const;
    CMarkerSet& GetMarkers() { return m_markers; }
    const CMarkerSet& GetMarkers() const { return m_markers; }
    void SetMarkers(const CMarkerSet& markers) { m_markers = markers; }
    CFontAttr& GetCellFont() { return m_titleFont; }
    const CFontAttr& GetCellFont() const { return m_titleFont; }

private:
    void DrawText(CDC* dc, CDrawContext* context, const char* text, const RECT* deviceRect, BOOL right);

    int m_rows = 0;
    std::vector<unsigned> m_counts;
    std::vector<CString> m_names;
    CMarkerSet m_markers;
};
