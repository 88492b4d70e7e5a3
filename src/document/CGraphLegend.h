// The base of the diagrams' legends: a page item owned by its graph as a sub-item. Draws
// a title above the item, a white box with an optional frame, a grid of cells with
// optional separators, and asks the derived legend to draw each cell through DrawCell.
// The derived legend decides the cells (SetCellCount, the width and height setters,
// FitSizeToCells) and rebuilds them after loading; they are not stored.
#pragma once

#include <initializer_list>

#include "common/CIntList.h"
#include "document/CFontAttr.h"
#include "document/CPenAttr.h"
#include "document/CTavixDocItem.h"
#include "platform/CString.h"

class CGraphLegend : public CTavixDocItem {
public:
    static constexpr int kDefaultColumnWidth = 1800;
    static constexpr int kDefaultRowHeight = 600;

    // Category and type code 3 (legend); no resize handles.
    CGraphLegend();
    ~CGraphLegend() override;

    const char* GetClassName() const override { return "CGraphLegend"; }

    // The item record, int version 100 (on loading only when the file version is above
    // 99), frame shown, first-column line, first-row line, column lines, row lines, the
    // title, the frame pen, the grid pen, the title font. A damaged record throws
    // CArchiveException and leaves this part as it was.
    void Serialize(CArchive& ar) override;
    void Draw(CDC* dc, CDrawContext& context) override;
    // Legends have no property sheet: says so and answers FALSE.
    BOOL OnProperties(CWnd* parent) override;

    // Draws one cell; deviceRect is the cell's drawing rectangle on the device, its page
    // rectangle is in context->GetCellRect(). The base draws nothing.
    virtual void DrawCell(CDC* dc, CDrawContext* context, int column, int row, const RECT* deviceRect);

    // FALSE when a count is 0 or less (cells unchanged) or memory runs out (no cells
    // then). Widths become 1800 and heights 600.
    BOOL SetCellCount(int columns, int rows);
    // The depth graphs' legends: as many columns as widths given, the rows, no vertical
    // cell margin and every row as high as a title line in the title font (2 units of
    // room each way). FALSE when the cells cannot be made.
    BOOL InitTitledGrid(const int* widths, int columns, int rows);
    BOOL InitTitledGrid(std::initializer_list<int> widths, int rows)
    {
        return InitTitledGrid(widths.begin(), int(widths.size()), rows);
    }
    int GetColumnCount() const { return m_columnCount; }
    int GetRowCount() const { return m_rowCount; }
    void ClearCells();
    // 0 (nothing stored) for a width of 0 or less; else the index, or -1 out of range.
    int SetColumnWidth(int index, int width);
    int SetRowHeight(int index, int height);
    void SetAllColumnWidths(int width);
    void SetAllRowHeights(int height);
    // 0 out of range.
    int GetColumnWidth(int index) const { return m_columnWidths.GetAt(index); }
    int GetRowHeight(int index) const { return m_rowHeights.GetAt(index); }
    SIZE GetCellMargin() const { return m_cellMargin; }
    void SetCellMargin(SIZE margin) { m_cellMargin = margin; }
    void SetCellMargin(int cx, int cy) { m_cellMargin = SIZE{cx, cy}; }
    // The cell's drawing rectangle (page units, inside the margin); the item rectangle
    // for a column or row out of range.
    RECT GetCellRect(int column, int row) const;
    // The item's size becomes the sum of the widths by the sum of the heights.
    void FitSizeToCells();
    void SetSpareValue(int value) { m_spareValue = value; }
    int GetSpareValue() const { return m_spareValue; }

    // Reached directly by the derived legends and their graphs' property pages.
    CPenAttr m_framePen;
    CPenAttr m_gridPen;
    CFontAttr m_titleFont;
    CString m_title;
    int m_frameShown = 0;
    int m_firstColumnLine = 0;
    int m_firstRowLine = 0;
    int m_columnLines = 0;
    int m_rowLines = 0;

protected:
    int m_spareValue = 0;
    SIZE m_cellMargin{100, 100};
    int m_columnCount = 0;
    int m_rowCount = 0;
    CIntList m_columnWidths;
    CIntList m_rowHeights;

private:
    void DrawTitle(CDC* dc, CDrawContext& context);
    void DrawBox(CDC* dc, CDrawContext& context, const RECT& rect);
    void DrawSeparators(CDC* dc, CDrawContext& context, const RECT& rect);
    void DrawSeparator(CDC* dc, CDrawContext& context, POINT from, POINT to);
    RECT GridCellRect(int column, int row) const;
};
