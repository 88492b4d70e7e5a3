/*
 * Keeps the grid header's column records and works out which data columns are items. Relayout
 * counts the columns, from the first visible one on, that start inside the parent's width past the
 * fixed column, and gives each its left edge; the item, rectangle and hit queries all read that
 * layout. A width drag runs OnBeginTrack, then OnTrack for each step, then OnEndTrack. While it
 * runs, GetItemRect shows the dragged column at the drag width and shifts the items after it. The
 * width-changed and double-click flags are cleared at each click or drag start and set by the
 * notification that changes them.
 */
#include "data/CGridHeaderCtrl.h"

#include "platform/CDC.h"

#include <algorithm>
#include <climits>
#include <new>

BOOL CGridHeaderCtrl::Create(int height, int minHeight, int screenWidth)
{
    // A positive height below minHeight is raised to it, but a zero height fails even with a
    // positive minimum.
    if (height <= 0 || screenWidth <= 0)
        return FALSE;
    m_height = std::max(height, minHeight);
    m_screenWidth = screenWidth;
    // The fixed record goes back to width 24 on every Create, while data columns already set stay
    // as they are.
    m_fixed = Column();
    m_fixed.title = "No.";
    m_fixed.index = kFixedColumn;
    m_itemCount = 0;
    m_created = true;
    return TRUE;
}

BOOL CGridHeaderCtrl::SetColumnCount(int n)
{
    // Column records are made once: a second call fails while any exist, and n = 0 succeeds,
    // leaving none.
    if (!m_columns.empty() || n < 0)
        return FALSE;
    try {
        m_columns.resize(size_t(n));
    } catch (const std::bad_alloc&) {
        m_columns.clear();
        return FALSE;
    }
    for (int i = 0; i < n; ++i)
        m_columns[size_t(i)].index = i;
    return TRUE;
}

CGridHeaderCtrl::Column* CGridHeaderCtrl::ColumnOf(int index)
{
    if (index == kFixedColumn)
        return &m_fixed;
    return index >= 0 && index < GetColumnCount() ? &m_columns[size_t(index)] : nullptr;
}

const CGridHeaderCtrl::Column* CGridHeaderCtrl::ColumnOf(int index) const
{
    return const_cast<CGridHeaderCtrl*>(this)->ColumnOf(index);
}

void CGridHeaderCtrl::StoreWidth(Column& column, int width)
{
    // A width <= 0 is dropped and reported as no change. Otherwise the flag tells whether the
    // stored width moved, so storing the same width clears it.
    if (width <= 0) {
        m_widthChanged = FALSE;
        return;
    }
    m_widthChanged = width != column.width ? TRUE : FALSE;
    column.width = width;
}

void CGridHeaderCtrl::SetNoColumn(const char* text, int width)
{
    StoreWidth(m_fixed, width);
    m_fixed.title = text ? text : "";
}

void CGridHeaderCtrl::SetColumn(int i, const char* text, int width)
{
    if (i < 0 || i >= GetColumnCount())
        return;
    StoreWidth(m_columns[size_t(i)], width);
    m_columns[size_t(i)].title = text ? text : "";
}

void CGridHeaderCtrl::SetColumnTitle(int i, const char* text)
{
    if (i >= 0 && i < GetColumnCount())
        m_columns[size_t(i)].title = text ? text : "";
}

void CGridHeaderCtrl::SetColumnWidth(int i, int width)
{
    if (i >= 0 && i < GetColumnCount())
        StoreWidth(m_columns[size_t(i)], width);
}

int CGridHeaderCtrl::GetColumnWidth(int i) const
{
    return i >= 0 && i < GetColumnCount() ? m_columns[size_t(i)].width : 0;
}

int CGridHeaderCtrl::GetColumnLeft(int i) const
{
    // Only columns placed by the last Relayout have a current left edge; columns scrolled out or
    // beyond the run give the screen width.
    if (i < m_first || i >= m_first + m_itemCount || i >= GetColumnCount())
        return m_screenWidth;
    return m_columns[size_t(i)].left;
}

const CString& CGridHeaderCtrl::GetColumnTitle(int i) const
{
    return i >= 0 && i < GetColumnCount() ? m_columns[size_t(i)].title : m_empty;
}

void CGridHeaderCtrl::SetFirstVisible(int i)
{
    if (i < 0 || i >= GetColumnCount())
        return;
    m_first = i;
    Relayout();
}

int CGridHeaderCtrl::GetVisibleCount()
{
    if (!m_created || m_columns.empty() || m_first < 0 || m_first >= GetColumnCount())
        return 0;
    // A count of 0 is taken as not yet counted, so an empty result is counted again on every call.
    if (m_visibleCount == 0)
        CountVisible();
    return m_visibleCount;
}

int CGridHeaderCtrl::GetTotalWidth(BOOL withFixed) const
{
    // The sum is kept in 64 bits and capped at INT_MAX, so many wide columns cannot overflow the
    // result.
    long long sum = withFixed ? m_fixed.width : 0;
    for (const Column& c : m_columns)
        sum += c.width;
    return int(std::min<long long>(sum, INT_MAX));
}

void CGridHeaderCtrl::CountVisible()
{
    const int available = m_parentWidth - m_fixed.width;
    int count = 0;
    int sum = 0;
    for (int i = m_first; i < GetColumnCount(); ++i) {
        // The test comes before each add, so the last column counted may run past the edge. With
        // parent 200 and fixed 40 (160 available) and widths 60 each, the sums 0, 60 and 120 are
        // below 160, giving 3 columns and a visible width of 180.
        if (sum >= available)
            break;
        sum += m_columns[size_t(i)].width;
        ++count;
    }
    m_visibleCount = count;
    m_visibleWidth = sum;
}

void CGridHeaderCtrl::Relayout()
{
    // Without columns or a valid first column, the previous layout and item count stay.
    if (!m_created || m_columns.empty() || m_first < 0 || m_first >= GetColumnCount())
        return;
    CountVisible();
    m_itemCount = m_visibleCount;
    // Data items start right after the fixed column. Columns outside the run keep stale lefts,
    // which GetColumnLeft screens out.
    int x = m_fixed.width;
    for (int j = 0; j < m_itemCount; ++j) {
        Column& c = m_columns[size_t(m_first + j)];
        c.left = x;
        x += c.width;
    }
}

int CGridHeaderCtrl::GetItemColumn(int item) const
{
    // Before Create there are no items, and every item gives -1.
    if (item == 0 && m_created)
        return kFixedColumn;
    if (item >= 1 && item <= m_itemCount)
        return m_first + item - 1;
    return -1;
}

RECT CGridHeaderCtrl::GetItemRect(int item) const
{
    const int column = GetItemColumn(item);
    RECT r{0, 0, 0, m_height};
    const Column* c = ColumnOf(column);
    if (!c || column == -1)
        return r;
    r.left = column == kFixedColumn ? 0 : c->left;
    int width = c->width;
    // The dragged column shows the last accepted step until OnEndTrack.
    if (m_tracking && column == m_tracked)
        width = m_trackWidth;
    r.right = r.left + width;
    // Items after a column being dragged follow it.
    if (m_tracking && column != kFixedColumn && m_tracked != kFixedColumn && m_tracked < column) {
        const Column* t = ColumnOf(m_tracked);
        // For example, column 3 stored at 50 and dragged to 80 moves column 5 from left 140 to
        // 170, while columns before 3 stay put.
        const int shift = t ? m_trackWidth - t->width : 0;
        r.left += shift;
        r.right += shift;
    } else if (m_tracking && column != kFixedColumn && m_tracked == kFixedColumn) {
        const int shift = m_trackWidth - m_fixed.width;
        r.left += shift;
        r.right += shift;
    }
    return r;
}

int CGridHeaderCtrl::HitItem(int x) const
{
    for (int item = 0; item < GetItemCount(); ++item) {
        const RECT r = GetItemRect(item);
        // Right edges are exclusive, so x on a boundary belongs to the item on its right.
        if (x >= r.left && x < r.right)
            return item;
    }
    return -1;
}

int CGridHeaderCtrl::HitDivider(int x) const
{
    for (int item = 0; item < GetItemCount(); ++item) {
        const RECT r = GetItemRect(item);
        // The slop range is inclusive on both sides, and the first item in order that matches
        // wins.
        if (x >= r.right - kDividerSlop && x <= r.right + kDividerSlop)
            return item;
    }
    return -1;
}

void CGridHeaderCtrl::OnItemClick()
{
    m_widthChanged = FALSE;
    m_dblClicked = FALSE;
}

void CGridHeaderCtrl::OnItemDblClick(int item)
{
    // An item that is not laid out records -1 but still sets the flag.
    m_dblClickedColumn = GetItemColumn(item);
    m_dblClicked = TRUE;
}

void CGridHeaderCtrl::OnBeginTrack(int item, int maxWidth)
{
    m_maxWidth = maxWidth;
    m_widthChanged = FALSE;
    m_dblClicked = FALSE;
    m_tracked = GetItemColumn(item);
    const Column* c = ColumnOf(m_tracked);
    // A drag starts only for an item that resolves to a column. Its width starts at the stored
    // width, so ending without accepted steps keeps that width.
    m_tracking = c != nullptr && m_tracked != -1;
    m_trackWidth = c ? c->width : 0;
}

BOOL CGridHeaderCtrl::OnTrack(int width)
{
    const Column* c = ColumnOf(m_tracked);
    // For example, with minWidth 24 and maxWidth 600, a step to 20 is refused and the last
    // accepted width stays.
    if (!m_tracking || !c || width < c->minWidth || width > m_maxWidth)
        return TRUE;
    m_trackWidth = width;
    return FALSE;
}

void CGridHeaderCtrl::OnEndTrack(int width)
{
    // Tracking is cleared before any early return, so GetItemRect drops the drag width however the
    // drag ends.
    const bool tracking = m_tracking;
    m_tracking = false;
    Column* c = ColumnOf(m_tracked);
    if (!tracking || !c || m_tracked == -1 || width == c->width)
        return;
    // A drag ends at the last width the steps allowed.
    if (width < c->minWidth || width > m_maxWidth)
        width = m_trackWidth;
    // A fallback that equals the stored width changes nothing, and m_widthChanged stays FALSE as
    // OnBeginTrack left it.
    if (width == c->width)
        return;
    // The width is stored directly, then laid out again so the visible count and the lefts of
    // later columns follow it.
    c->width = width;
    Relayout();
    m_widthChanged = TRUE;
}

void CGridHeaderCtrl::DrawButtonFrame(CDC& dc, const RECT& rect)
{
    // The face is filled, then light edges go on the left and top and dark edges on the bottom and
    // right, with a shadow line one pixel inside; the old pen is selected back.
    dc.FillSolidRect(&rect, RGB(0xF0, 0xF0, 0xF0));
    CPen light(PS_SOLID, 1, RGB(0xFF, 0xFF, 0xFF));
    CPen shadow(PS_SOLID, 1, RGB(0xA0, 0xA0, 0xA0));
    CPen dark(PS_SOLID, 1, RGB(0x69, 0x69, 0x69));
    const CPen old = dc.SelectObject(light);
    dc.MoveTo(rect.left, rect.bottom - 2);
    dc.LineTo(rect.left, rect.top);
    dc.LineTo(rect.right - 1, rect.top);
    dc.SelectObject(dark);
    dc.MoveTo(rect.left, rect.bottom - 1);
    dc.LineTo(rect.right - 1, rect.bottom - 1);
    dc.LineTo(rect.right - 1, rect.top - 1);
    dc.SelectObject(shadow);
    dc.MoveTo(rect.left + 1, rect.bottom - 2);
    dc.LineTo(rect.right - 2, rect.bottom - 2);
    dc.LineTo(rect.right - 2, rect.top);
    dc.SelectObject(old);
}

void CGridHeaderCtrl::Draw(CDC& dc) const
{
    // A transparent mode keeps text from painting its background over the face.
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    for (int item = 0; item < GetItemCount(); ++item) {
        const RECT r = GetItemRect(item);
        DrawButtonFrame(dc, r);
        const Column* c = ColumnOf(GetItemColumn(item));
        // Titles are inset 2 pixels on each side, and DT_NOPREFIX shows an ampersand as written.
        RECT text{r.left + 2, r.top, r.right - 2, r.bottom};
        if (c && !c->title.IsEmpty())
            dc.DrawText(c->title, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    dc.SetBkMode(oldMode);
}
