/*
 * Shows the categories of one category column as a grid of "code: name" cells, laid out left to
 * right and then line by line. It has a vertical scroll bar over the lines, one selected cell, and
 * a pick callback fired by a double click or by Enter. Initialize measures the row height and a
 * cell width for each category column. ShowColumn and OnSize then run Layout, which sizes the grid
 * and the scroll range, and after it ComputeVisibleRange, which turns the scroll position into the
 * first and last visible line. Drawing, mouse, key and scroll handling all work from those derived
 * fields. Each visible change ends in Invalidate, which calls the host's callback.
 */
#include "data/CCodeIndexPane.h"

#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"
#include "platform/CDC.h"
#include "platform/CString.h"

#include <algorithm>

namespace {

constexpr COLORREF kLineColor = RGB(0x7F, 0x7F, 0x7F);

} // namespace

CCodeIndexPane::CCodeIndexPane()
{
    m_gridRect = RECT{0, 0, 0, 0};
}

BOOL CCodeIndexPane::AttachScrollBar(IScrollBarPort* port)
{
    if (!m_scroll.Attach(port, SB_VERT))
        return FALSE;
    m_scroll.Show();
    return TRUE;
}

BOOL CCodeIndexPane::Initialize(CDataTable* table, const LOGFONT& font, CDC& dc)
{
    m_table = table;
    m_font = font;
    if (!table)
        return FALSE;
    // The DC state is saved so that the measuring font does not stay selected in the caller's DC.
    const int saved = dc.SaveDC();
    dc.SelectObject(CFont(font));
    // A row is the height of a digit string plus 4 pixels.
    m_textHeight = int(dc.GetTextExtent("888").cy);
    m_rowHeight = m_textHeight + 4;
    m_cellWidths.assign(size_t(table->GetColumnCount()), 0);
    for (int i = 0; i < table->GetColumnCount(); ++i) {
        const auto* column = dynamic_cast<const CCategoryColumn*>(table->GetColumn(i));
        if (!column)
            continue;
        CString text;
        // The width is measured from a sample text: the category count formatted as a code, then a
        // fixed label. The 8 added pixels cover the 4-pixel text inset on each side of a cell in
        // Draw.
        text.Format("%2d: ｸﾞﾗｳﾄ充填", column->GetCategoryCount());
        m_cellWidths[size_t(i)] = int(dc.GetTextExtent(text).cx) + 8;
    }
    dc.RestoreDC(saved);
    m_scroll.EnableArrows();
    m_ready = TRUE;
    Invalidate();
    return TRUE;
}

const CCategoryColumn* CCodeIndexPane::ShownColumn() const
{
    // Returns null when no column is shown or when the shown index no longer holds a category
    // column.
    return m_table && m_shownColumn >= 0 ? dynamic_cast<const CCategoryColumn*>(m_table->GetColumn(m_shownColumn))
                                         : nullptr;
}

void CCodeIndexPane::OnSize(int cx, int cy)
{
    m_clientWidth = std::max(cx, 0);
    m_clientHeight = std::max(cy, 0);
    // The sizes are stored even before Initialize or while no column is shown, so a later
    // ShowColumn lays out with them.
    if (m_ready && m_shownColumn >= 0) {
        Layout();
        ComputeVisibleRange();
        Invalidate();
    }
}

void CCodeIndexPane::ShowColumn(int column)
{
    const auto* category =
        m_table ? dynamic_cast<const CCategoryColumn*>(m_table->GetColumn(column)) : nullptr;
    // Showing the current column again keeps its selection and scroll position. Any other call
    // clears the selection.
    if (category && column == m_shownColumn)
        return;
    ClearSelection();
    if (category) {
        m_shownColumn = column;
        Layout();
        ComputeVisibleRange();
    } else {
        // A missing or non-category column empties the pane, and Draw then does nothing.
        m_shownColumn = -1;
        m_codeCount = 0;
        m_totalLines = 0;
        m_firstLine = 0;
        m_lastLine = -1;
        m_gridRect = RECT{0, 0, 0, 0};
    }
    Invalidate();
}

void CCodeIndexPane::Layout()
{
    const CCategoryColumn* column = ShownColumn();
    const int row = std::max(m_rowHeight, 1);
    // Partly visible rows count as lines: a 100-pixel client with 20-pixel rows has 5 lines, and a
    // 110-pixel client has 6.
    m_visibleLines = m_clientHeight / row + (m_clientHeight % row ? 1 : 0);
    m_codeCount = column ? column->GetCategoryCount() : 0;
    // A column added after the initial update has no measured width: one of "%2d: " + 12 bytes.
    m_cellWidth = m_shownColumn >= 0 && size_t(m_shownColumn) < m_cellWidths.size() ? m_cellWidths[size_t(m_shownColumn)] : 0;
    if (m_cellWidth <= 0)
        m_cellWidth = 8;
    // There is at least one cell per line, even in a client narrower than a cell. Example: a
    // client 250 wide with 80-pixel cells gives 3 cells per line, and 12 categories then fill 4
    // lines.
    m_cellsPerLine = std::max(m_clientWidth / m_cellWidth, 1);
    m_totalLines = m_codeCount / m_cellsPerLine + (m_codeCount % m_cellsPerLine ? 1 : 0);
    m_gridWidth = m_cellsPerLine * m_cellWidth;
    m_gridHeight = m_totalLines * m_rowHeight;

    // The scroll range covers lines only when they overflow the client. A page step is one less
    // than m_visibleLines.
    if (m_clientHeight < m_gridHeight) {
        m_scroll.SetSteps(1, m_visibleLines - 1);
        m_scroll.SetRangeAndPos(0, 0, m_totalLines - 1, TRUE);
    } else {
        m_scroll.SetRangeAndPos(0, 0, 0, TRUE);
    }
    m_scroll.EnableArrows();
}

void CCodeIndexPane::ComputeVisibleRange()
{
    m_firstLine = m_scroll.GetPos();
    // The last line is clamped to the grid. With no lines, m_lastLine is -1 and the grid rectangle
    // has zero height, which also stops clicks.
    m_lastLine = std::min(m_firstLine + m_visibleLines - 1, m_totalLines - 1);
    m_gridRect.left = 0;
    m_gridRect.top = 0;
    m_gridRect.right = m_gridWidth;
    m_gridRect.bottom = std::max(m_lastLine - m_firstLine + 1, 0) * m_rowHeight;
}

void CCodeIndexPane::Draw(CDC& dc)
{
    const CCategoryColumn* column = ShownColumn();
    if (!m_ready || !column)
        return;
    const int saved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    dc.SelectObject(CFont(m_font));
    dc.SelectObject(CPen(PS_SOLID, 1, kLineColor));

    const int w = m_cellWidth;
    const int lines = std::max(m_lastLine - m_firstLine + 1, 0);
    for (int i = 0; i < lines; ++i) {
        const int y = i * m_rowHeight;
        dc.MoveTo(m_gridRect.left, y);
        dc.LineTo(m_gridRect.right, y);
    }
    // LineTo stops before its end point, so the extra pixel closes the corner with the rightmost
    // vertical line.
    dc.MoveTo(m_gridRect.left, lines * m_rowHeight);
    dc.LineTo(m_gridRect.right + 1, lines * m_rowHeight);
    if (lines > 0)
        for (int k = 0; k <= m_cellsPerLine; ++k) {
            dc.MoveTo(k * w, m_gridRect.top);
            dc.LineTo(k * w, m_gridRect.bottom);
        }

    for (int i = 0; i < lines; ++i) {
        const int y = i * m_rowHeight;
        for (int k = 0; k < m_cellsPerLine; ++k) {
            const int code = (m_firstLine + i) * m_cellsPerLine + k;
            // Code 0 shows a fixed label instead of a name. A code with a null name, or one at or
            // past the category count, leaves its cell blank.
            const char* name = code <= 0 ? "無し" : column->GetCategoryName(code);
            if (!name || code >= m_codeCount)
                continue;
            CString text;
            text.Format("%2d: %s", code, name);
            RECT cell{k * w + 4, y, k * w + w - 4, y + m_rowHeight};
            dc.DrawText(text, &cell, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    }

    // The selected cell is inverted with R2_NOT, and only when its line is within the visible
    // range.
    if (m_selectionShown && m_cellsPerLine > 0) {
        const int line = m_selectedCode / m_cellsPerLine;
        if (line >= m_firstLine && line <= m_lastLine) {
            const int x = (m_selectedCode % m_cellsPerLine) * w;
            const int y = (line - m_firstLine) * m_rowHeight;
            dc.SetROP2(R2_NOT);
            dc.SelectObject(CPen(PS_NULL, 0, 0));
            dc.SelectObject(CBrush(RGB(0, 0, 0)));
            // With the null pen the shape covers the interior (x + 1, y + 1, w - 1, h - 1).
            dc.Rectangle(x + 1, y + 1, x + w + 1, y + m_rowHeight + 1);
        }
    }
    dc.RestoreDC(saved);
}

void CCodeIndexPane::ClearSelection()
{
    m_selectionShown = FALSE;
    m_selectedCode = -1;
}

void CCodeIndexPane::SelectCode(int code)
{
    if (code < 0 || code >= m_codeCount)
        return;
    m_selectedCode = code;
    m_selectionShown = TRUE;
    Invalidate();
}

void CCodeIndexPane::OnLButtonDown(int x, int y)
{
    if (m_shownColumn < 0 || m_cellWidth <= 0 || m_rowHeight <= 0)
        return;
    if (x < m_gridRect.left || x >= m_gridRect.right || y < m_gridRect.top || y >= m_gridRect.bottom)
        return;
    const int code = x / m_cellWidth + (y / m_rowHeight + m_firstLine) * m_cellsPerLine;
    // Clicks in the empty cells after the last code are ignored.
    if (code < m_codeCount)
        SelectCode(code);
}

void CCodeIndexPane::OnLButtonDblClk()
{
    if (m_selectionShown && m_shownColumn >= 0 && m_pick)
        m_pick(m_shownColumn, m_selectedCode);
}

void CCodeIndexPane::SelectFirstVisible()
{
    // A point just inside the top-left cell selects the first code of the first visible line.
    OnLButtonDown(4, 2);
}

void CCodeIndexPane::ScrollLines(int code)
{
    // Each scroll driven by a key is followed by its own SB_ENDSCROLL step.
    OnVScroll(code);
    OnVScroll(SB_ENDSCROLL);
}

BOOL CCodeIndexPane::OnKeyUp(UINT key)
{
    switch (key) {
    case VK_PRIOR: ScrollLines(SB_PAGEUP); return TRUE;
    case VK_NEXT: ScrollLines(SB_PAGEDOWN); return TRUE;
    case VK_END: ScrollLines(SB_BOTTOM); return TRUE;
    case VK_HOME: ScrollLines(SB_TOP); return TRUE;
    case VK_RETURN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: break;
    default: return FALSE;
    }
    // With no selection, an arrow key or Enter only selects the first visible code.
    if (!m_selectionShown) {
        SelectFirstVisible();
        return TRUE;
    }
    const int code = m_selectedCode;
    const int n = m_cellsPerLine;
    const int line = code / n;
    const int cell = code % n;
    switch (key) {
    case VK_RETURN:
        OnLButtonDblClk();
        break;
    case VK_LEFT:
        if (code - 1 >= 0) {
            // Moving off the first visible line scrolls up one line first, so the newly selected
            // code lies on a visible line.
            if (cell == 0 && line == m_firstLine)
                ScrollLines(SB_LINEUP);
            SelectCode(code - 1);
        }
        break;
    case VK_RIGHT:
        if (code + 1 < m_codeCount) {
            // Moving off the last visible line scrolls down one line first, for the same reason.
            if (cell == n - 1 && line == m_lastLine)
                ScrollLines(SB_LINEDOWN);
            SelectCode(code + 1);
        }
        break;
    case VK_UP:
        if (code - n >= 0) {
            if (line == m_firstLine)
                ScrollLines(SB_LINEUP);
            SelectCode(code - n);
        }
        break;
    case VK_DOWN:
        if (code + n < m_codeCount) {
            if (line == m_lastLine)
                ScrollLines(SB_LINEDOWN);
            SelectCode(code + n);
        }
        break;
    }
    return TRUE;
}

void CCodeIndexPane::OnVScroll(int code)
{
    // When OnScroll returns FALSE, the visible range, selection and arrows stay as they were.
    if (!m_scroll.OnScroll(code, 0))
        return;
    ComputeVisibleRange();
    // A selection whose line has scrolled out of view is cleared, so Enter or a double click then
    // picks nothing.
    if (m_selectionShown && m_cellsPerLine > 0) {
        const int line = m_selectedCode / m_cellsPerLine;
        if (line < m_firstLine || line > m_lastLine)
            ClearSelection();
    }
    m_scroll.EnableArrows();
    Invalidate();
}

void CCodeIndexPane::Invalidate()
{
    if (m_invalidate)
        m_invalidate();
}
