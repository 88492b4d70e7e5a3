/*
 * Copies an item's geometry, held in 0.01 mm, into millimetre fields for the edits and writes them
 * back. It also keeps the anchor picker's layout, derived from a frame: an inner rectangle inset
 * from the frame, and five small squares on the inner corners and its centre. The constructor and
 * OnSetActive both lay the picker out, so a frame set with SetPickerFrame counts from the next
 * activation or an explicit LayoutAnchorPicker. DrawAnchorPicker paints from that layout.
 */
#include "pageview/DocItemLocPage.h"

#include "document/CTavixDocItem.h"
#include "platform/CDC.h"

namespace {

// The fixed colours of a raised-outer, sunken-inner edge.
constexpr COLORREF kEdgeLight = RGB(227, 227, 227);
constexpr COLORREF kEdgeHighlight = RGB(255, 255, 255);
constexpr COLORREF kEdgeShadow = RGB(160, 160, 160);
constexpr COLORREF kEdgeDarkShadow = RGB(105, 105, 105);

// One two-colour border: top and left in one colour, bottom and right in the other.
void DrawBorder(CDC& dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    // The pen returned by the first selection is selected back at the end, so the caller's DC gets
    // its pen back.
    CPen old = dc.SelectObject(CPen(PS_SOLID, 0, topLeft));
    // Right and bottom lines run at right - 1 and bottom - 1, inside the rectangle. The last line
    // ends at left - 1 because LineTo leaves out its end point, so the corner at left is still
    // drawn.
    dc.MoveTo(r.left, r.bottom - 1);
    dc.LineTo(r.left, r.top);
    dc.LineTo(r.right - 1, r.top);
    dc.SelectObject(CPen(PS_SOLID, 0, bottomRight));
    dc.MoveTo(r.right - 1, r.top);
    dc.LineTo(r.right - 1, r.bottom - 1);
    dc.LineTo(r.left - 1, r.bottom - 1);
    dc.SelectObject(old);
}

} // namespace

DocItemLocPage::DocItemLocPage() : CPropertyPageModel(IDD_DOCITEM_LOC, "位置とｻｲｽﾞ")
{
    m_controls.Declare(IDC_DOCITEM_LOC_X, ControlKind::Edit, "X : ");
    m_controls.Declare(IDC_DOCITEM_LOC_Y, ControlKind::Edit, "Y : ");
    m_controls.Declare(IDC_DOCITEM_LOC_WIDTH, ControlKind::Edit, "幅 : ");
    m_controls.Declare(IDC_DOCITEM_LOC_HEIGHT, ControlKind::Edit, "高さ : ");
    m_controls.Declare(IDC_DOCITEM_LOC_ANCHOR, ControlKind::Static);
    LayoutAnchorPicker();
}

void DocItemLocPage::LoadFromItem(const CTavixDocItem* item)
{
    if (!item)
        return;
    // Anchor mode and handle mask are kept for the picker and for OnSetActive.
    m_anchorMode = item->GetAnchorMode();
    m_handleMask = item->GetHandleMask();
    m_position = item->GetPosition();
    m_size = item->GetSize();
    // Example: 10500 in 0.01 mm becomes 105.0 mm.
    m_x = m_position.x / 100.0;
    m_y = m_position.y / 100.0;
    m_width = m_size.cx / 100.0;
    m_height = m_size.cy / 100.0;
}

void DocItemLocPage::StoreToItem(CTavixDocItem* item)
{
    if (!item)
        return;
    // The ranges of the exchange keep every product well inside int.
    m_position = POINT{int(m_x * 100.0), int(m_y * 100.0)};
    m_size = SIZE{int(m_width * 100.0), int(m_height * 100.0)};
    item->SetPosition(m_position);
    item->SetSize(m_size);
}

void DocItemLocPage::DoDataExchange(CDataExchange* pDX)
{
    // Width and height must lie in 0.1..1200 mm, and the position in -1200..1200 mm.
    DDX_Text(pDX, IDC_DOCITEM_LOC_WIDTH, m_width);
    DDV_MinMaxDouble(pDX, m_width, kMinSize, kMaxSize);
    DDX_Text(pDX, IDC_DOCITEM_LOC_HEIGHT, m_height);
    DDV_MinMaxDouble(pDX, m_height, kMinSize, kMaxSize);
    DDX_Text(pDX, IDC_DOCITEM_LOC_X, m_x);
    DDV_MinMaxDouble(pDX, m_x, -kMaxPosition, kMaxPosition);
    DDX_Text(pDX, IDC_DOCITEM_LOC_Y, m_y);
    DDV_MinMaxDouble(pDX, m_y, -kMaxPosition, kMaxPosition);
}

BOOL DocItemLocPage::OnSetActive()
{
    // Each edit is enabled only when the mask shares a bit with its handle set; the default mask
    // 0xFF enables both.
    EnableDlgItem(IDC_DOCITEM_LOC_WIDTH, (m_handleMask & kWidthHandles) != 0);
    EnableDlgItem(IDC_DOCITEM_LOC_HEIGHT, (m_handleMask & kHeightHandles) != 0);
    LayoutAnchorPicker();
    return CPropertyPageModel::OnSetActive();
}

void DocItemLocPage::LayoutAnchorPicker()
{
    // Example: the default frame 0,0,120,100 gives an inner rectangle of 18,18,102,82.
    m_inner = RECT{m_outer.left + kPickerInset, m_outer.top + kPickerInset, m_outer.right - kPickerInset,
                   m_outer.bottom - kPickerInset};
    const RECT& r = m_inner;
    // The order is top-left, top-right, bottom-right, bottom-left, centre, and the position in it
    // is the anchor mode that GetAnchorSquare and DrawAnchorPicker index with.
    const POINT points[5] = {
        {r.left, r.top},
        {r.right - 1, r.top},
        {r.right - 1, r.bottom - 1},
        {r.left, r.bottom - 1},
        {(r.left + r.right) / 2, (r.top + r.bottom) / 2},
    };
    for (size_t i = 0; i < m_squares.size(); ++i)
        m_squares[i] = RECT{points[i].x - 4, points[i].y - 4, points[i].x + 5, points[i].y + 5};
}

RECT DocItemLocPage::GetAnchorSquare(int mode) const
{
    if (mode < 0 || mode >= int(m_squares.size()))
        return RECT{};
    return m_squares[size_t(mode)];
}

void DocItemLocPage::DrawAnchorPicker(CDC& dc) const
{
    // A white brush fills both rectangles, the inner one drawn over the outer.
    CBrush oldBrush = dc.SelectObject(CBrush(RGB(255, 255, 255)));
    dc.Rectangle(&m_outer);
    dc.Rectangle(&m_inner);

    // EDGE_BUMP: a raised outer border and a sunken inner one.
    DrawBorder(dc, m_outer, kEdgeLight, kEdgeDarkShadow);
    const RECT inside{m_outer.left + 1, m_outer.top + 1, m_outer.right - 1, m_outer.bottom - 1};
    DrawBorder(dc, inside, kEdgeShadow, kEdgeHighlight);

    dc.SelectObject(CBrush(RGB(0, 255, 0)));
    for (const RECT& square : m_squares)
        dc.Ellipse(&square);
    // The red dot is drawn over the green one only for a mode that indexes a square.
    if (m_anchorMode >= 0 && m_anchorMode < int(m_squares.size())) {
        dc.SelectObject(CBrush(RGB(255, 0, 0)));
        dc.Ellipse(&m_squares[size_t(m_anchorMode)]);
    }
    dc.SelectObject(oldBrush);
}
