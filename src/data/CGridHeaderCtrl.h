// The column header of the data grid: a record for the fixed "No." column and one for
// every data column, of which only the columns that fit into the parent's width from
// the first visible one on are items (item 0 is the fixed column, item j the data column
// first visible + j - 1). It gives the grid the left edge and width of each visible
// column, limits dragged widths, and keeps the flags the grid reads after each
// notification (a width changed, a column double-clicked).
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

#include <vector>

class CDC;

class CGridHeaderCtrl {
public:
    static constexpr int kFixedColumn = -2;
    static constexpr int kMinWidth = 24;
    // How far from an item's right edge a press starts a width drag.
    static constexpr int kDividerSlop = 3;

    // Stores the height (at least minHeight, the menu bar's) and the screen width, and
    // holds the fixed item. FALSE for a height or screen width <= 0.
    BOOL Create(int height, int minHeight, int screenWidth);
    BOOL IsCreated() const { return m_created; }

    // Only while there are no columns; n records with width 24 and index i.
    BOOL SetColumnCount(int n);
    void SetNoColumn(const char* text, int width);
    // Ignored for an invalid index; a width <= 0 is not taken.
    void SetColumn(int i, const char* text, int width);
    // A null text gives the empty title.
    void SetColumnTitle(int i, const char* text);
    void SetColumnWidth(int i, int width);
    int GetColumnWidth(int i) const;
    // Left edge of a visible data column; the screen width for any other index.
    int GetColumnLeft(int i) const;
    const CString& GetColumnTitle(int i) const;
    int GetColumnCount() const { return int(m_columns.size()); }
    int GetNoWidth() const { return m_fixed.width; }
    const CString& GetNoTitle() const { return m_fixed.title; }
    int GetHeight() const { return m_height; }
    int GetScreenWidth() const { return m_screenWidth; }
    int GetFirstVisible() const { return m_first; }
    // For a valid index only, then relayout.
    void SetFirstVisible(int i);
    int GetVisibleCount();
    int GetVisibleWidth() const { return m_visibleWidth; }
    int GetTotalWidth(BOOL withFixed) const;

    // The parent's client width (the visible columns are counted against it).
    void SetParentWidth(int width) { m_parentWidth = width; }
    int GetParentWidth() const { return m_parentWidth; }
    void Relayout();

    // --- Items: the fixed item and the visible data items of the last relayout.
    int GetItemCount() const { return m_created ? 1 + m_itemCount : 0; }
    // The column of an item (kFixedColumn for item 0), -1 for no such item.
    int GetItemColumn(int item) const;
    // The item's rectangle in the header, with the width a running drag gives it.
    RECT GetItemRect(int item) const;
    // The item under x, -1 for none; and the item whose right edge is within the slop.
    int HitItem(int x) const;
    int HitDivider(int x) const;

    // --- Notifications (the header control's HDN_* codes)
    void OnItemClick();
    void OnItemDblClick(int item);
    // maxWidth: the parent's client width at the start of the drag.
    void OnBeginTrack(int item, int maxWidth);
    // TRUE when the drag step is refused (below the minimum or above the maximum).
    BOOL OnTrack(int width);
    void OnEndTrack(int width);
    BOOL IsTracking() const { return m_tracking; }
    int GetTrackedColumn() const { return m_tracked; }
    BOOL IsWidthChanged() const { return m_widthChanged; }
    BOOL IsDblClicked() const { return m_dblClicked; }
    int GetDblClickedColumn() const { return m_dblClickedColumn; }

    // The items as push buttons with centred titles, in the selected font.
    void Draw(CDC& dc) const;
    // A push-button frame over the rectangle (face, light and dark edges).
    static void DrawButtonFrame(CDC& dc, const RECT& rect);

private:
    struct Column {
        CString title;
        int index = -1;
        int width = kMinWidth;
        int left = 0;
        int minWidth = kMinWidth;
    };
    Column* ColumnOf(int index);
    const Column* ColumnOf(int index) const;
    void StoreWidth(Column& column, int width);
    void CountVisible();

    bool m_created = false;
    Column m_fixed;
    std::vector<Column> m_columns;
    CString m_empty;
    int m_height = 0;
    int m_screenWidth = 0;
    int m_parentWidth = 0;
    int m_first = 0;
    int m_visibleCount = 0;
    int m_visibleWidth = 0;
    int m_itemCount = 0;
    bool m_tracking = false;
    int m_tracked = -1;
    int m_trackWidth = 0;
    int m_maxWidth = 0;
    BOOL m_widthChanged = FALSE;
    int m_dblClickedColumn = -1;
    BOOL m_dblClicked = FALSE;
};
