/*
 * Lays out and draws a graph item whose two CAxisSet members sit on the edges of the rectangle
 * held by CTavixDocItem. Every geometry change (position, size, rectangle, direction, side
 * options) ends in LayoutAxes, which recomputes each axis's side, reversed flag and origin from
 * the current rectangle. SetSize also turns the new size into axis data lengths while keeping each
 * axis's margins. Draw paints either to a GDI device context or, when the draw context carries a
 * CAD writer, through that writer, in a fixed back-to-front order. Serialize writes the base
 * record and then this part, and loads into copies.
 */
#include "document/CRectGraph.h"

#include "platform/IntClamp.h"

#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

#include <climits>

namespace {

constexpr int kLabelPoints = 8;


// The data length that leaves the axis's two margins inside the given side.
int DataLengthFor(const CAxisSet& axis, int side)
{
    // GetTotalLength minus GetLength is what the axis adds beyond its data length. Example: a
    // total of 21500 and a length of 20000 give 1500, so a side of 30000 gets a data length of
    // 28500. The arithmetic is done in long long, so the subtraction cannot overflow before
    // ClampToInt.
    const long long fixed = (long long)axis.GetTotalLength() - axis.GetLength();
    return ClampToInt((long long)side - fixed);
}

} // namespace

CRectGraph::CRectGraph()
{
    // Anchor mode kAnchorBottomLeft matches the default horizontal direction, where both axes meet
    // at the bottom-left corner.
    SetCategory(kCategoryRect);
    SetTypeCode(kTypeNone);
    SetAnchorMode(kAnchorBottomLeft);
    SetHandleMask(kHandlesAll);

    m_framePen.Set(PS_SOLID, 1, RGB(0, 0, 0));
    // BS_NULL keeps the background hollow; DrawBackground skips that style.
    m_background.Set(BS_NULL, RGB(255, 255, 255), m_background.GetHatch());

    m_firstAxis.SetLength(kDefaultWidth);
    m_firstAxis.SetLabelPointSize(kLabelPoints);
    m_secondAxis.SetLength(kDefaultHeight);
    m_secondAxis.SetLabelPointSize(kLabelPoints);

    // The item's size is taken from the axes' total lengths, so the axes fit the rectangle exactly
    // before the first layout.
    m_width = m_firstAxis.GetTotalLength();
    m_height = m_secondAxis.GetTotalLength();
    LayoutAxes();
}

CRectGraph::~CRectGraph() = default;

// --- Layout

void CRectGraph::LayoutAxes()
{
    // The rectangle is read once, so both axes are placed against the same edges. In the
    // horizontal direction the second axis runs up from the bottom edge, hence reversed 1; in the
    // vertical direction both axes start at the top or the left and neither is reversed.
    const RECT r = GetRect();
    struct Place {
        int side;
        int reversed;
        POINT origin;
    };
    Place first{}, second{};
    if (m_direction == kDirectionHorizontal) {
        first = m_firstSide == kFirstSideNear ? Place{CAxisScale::kSideBottom, 0, POINT{r.left, r.bottom}}
                                              : Place{CAxisScale::kSideTop, 0, POINT{r.left, r.top}};
        second = m_secondSide == kSecondSideNear ? Place{CAxisScale::kSideLeft, 1, POINT{r.left, r.bottom}}
                                                 : Place{CAxisScale::kSideRight, 1, POINT{r.right, r.bottom}};
    } else {
        first = m_firstSide == kFirstSideNear ? Place{CAxisScale::kSideLeft, 0, POINT{r.left, r.top}}
                                              : Place{CAxisScale::kSideRight, 0, POINT{r.right, r.top}};
        second = m_secondSide == kSecondSideNear ? Place{CAxisScale::kSideTop, 0, POINT{r.left, r.top}}
                                                 : Place{CAxisScale::kSideBottom, 0, POINT{r.left, r.bottom}};
    }
    // The origin goes last, so the move a change of the reversed flag makes does not count.
    for (auto [axis, place] : {std::pair{&m_firstAxis, first}, std::pair{&m_secondAxis, second}}) {
        axis->SetSide(place.side);
        axis->SetReversed(place.reversed);
        axis->SetOrigin(place.origin);
    }
}

void CRectGraph::SetDirection(int direction)
{
    // Any other value, or the current direction, returns without touching the rectangle.
    if ((direction != kDirectionVertical && direction != kDirectionHorizontal) || direction == m_direction)
        return;
    const RECT r = GetRect();
    const int w = m_width;
    const int h = m_height;
    // The centre comes from m_width and m_height. Example: left 0, top 0, width 20000 and height
    // 12000 give the centre 10000,6000 and the turned rectangle 4000,-4000,16000,16000.
    const long long cx = (long long)r.left + w / 2;
    const long long cy = (long long)r.top + h / 2;
    RECT turned;
    turned.left = ClampToInt(cx - h / 2);
    turned.top = ClampToInt(cy - w / 2);
    turned.right = ClampToInt((long long)turned.left + h);
    turned.bottom = ClampToInt((long long)turned.top + w);
    // The anchor mode changes before the rectangle is set, so the base SetRect stores the anchor
    // at the corner the new direction uses. The base SetRect is called directly rather than
    // CRectGraph::SetRect, so the axis lengths are not recomputed.
    SetAnchorMode(direction);
    CTavixDocItem::SetRect(turned);
    // m_direction is set before LayoutAxes, which reads it to pick the edges.
    m_direction = direction;
    LayoutAxes();
}

void CRectGraph::SetFirstAxisSide(int side)
{
    if ((side != kFirstSideFar && side != kFirstSideNear) || side == m_firstSide)
        return;
    m_firstSide = side;
    LayoutAxes();
}

void CRectGraph::SetSecondAxisSide(int side)
{
    if ((side != kSecondSideNear && side != kSecondSideFar) || side == m_secondSide)
        return;
    m_secondSide = side;
    LayoutAxes();
}

// --- Geometry slots

POINT CRectGraph::SetPosition(POINT point)
{
    const POINT previous = CTavixDocItem::SetPosition(point);
    // Moving the anchor moves the whole rectangle, so both axis origins must follow.
    LayoutAxes();
    return previous;
}

SIZE CRectGraph::SetSize(SIZE size)
{
    if (size.cx <= 0 || size.cy <= 0)
        return GetSize();
    const bool horizontal = m_direction == kDirectionHorizontal;
    // In the horizontal direction the first axis spans the width and the second the height; in the
    // vertical direction they swap.
    m_firstAxis.SetLength(DataLengthFor(m_firstAxis, horizontal ? size.cx : size.cy));
    m_secondAxis.SetLength(DataLengthFor(m_secondAxis, horizontal ? size.cy : size.cx));
    const SIZE previous = CTavixDocItem::SetSize(size);
    // An axis on the edge away from the anchor corner moves with that edge.
    LayoutAxes();
    return previous;
}

RECT CRectGraph::SetRect(const RECT& rect)
{
    // Width and height are computed in long long, since right minus left may not fit an int; a
    // rectangle wider or taller than INT_MAX is rejected too.
    const long long w = (long long)rect.right - rect.left;
    const long long h = (long long)rect.bottom - rect.top;
    if (w <= 0 || h <= 0 || w > INT_MAX || h > INT_MAX)
        return GetRect();
    // The base call places the anchor by the anchor mode, and the layout follows the new
    // rectangle. SetSize then recomputes the axis data lengths for the new size and lays out
    // again. Reversed corners are rejected above, so the base call's swap never applies here.
    const RECT previous = CTavixDocItem::SetRect(rect);
    LayoutAxes();
    CRectGraph::SetSize(SIZE{LONG(w), LONG(h)});
    return previous;
}

// --- Drawing

void CRectGraph::Draw(CDC* dc, CDrawContext& context)
{
    // Without a device context, only a CAD export can draw.
    if (!dc && !context.IsCadExport())
        return;
    // Drawing runs back to front: the background first, then the grid lines, the axes over them,
    // and the frame last.
    DrawBackground(dc, context);
    DrawGridLines(dc, context, m_secondAxis);
    DrawGridLines(dc, context, m_firstAxis);
    m_secondAxis.Draw(dc, &context);
    m_firstAxis.Draw(dc, &context);
    if (m_frameStyle != kFrameNone)
        DrawFrame(dc, context);
}

void CRectGraph::DrawBackground(CDC* dc, CDrawContext& context)
{
    // A hidden or hollow background paints nothing on either path.
    if (!m_background.IsVisible() || m_background.GetStyle() == BS_NULL)
        return;
    const RECT r = GetRect();
    if (CCadWriter* writer = context.GetCadWriter()) {
        // A hatched fill goes out as a solid fill of its colour.
        const COLORREF color = m_background.GetDrawColor(context.IsColorOutput());
        // White fills are left out of the CAD output.
        if (!CDrawContext::IsWhite(color))
            context.CheckCadResult(writer->FillRectSolid(&r, color));
        return;
    }
    CBrush brush;
    if (!m_background.CreateBrush(&brush, context))
        return;
    RECT d = context.PageToDeviceRect(r);
    // GDI's Rectangle leaves out the right and bottom edges, so the device rectangle grows by one
    // to cover the whole item; the null pen keeps an outline from being drawn.
    ++d.right;
    ++d.bottom;
    const CBrush previousBrush = dc->SelectObject(brush);
    const CPen previousPen = dc->SelectObject(CPen(PS_NULL, 0, 0));
    dc->Rectangle(&d);
    dc->SelectObject(previousPen);
    dc->SelectObject(previousBrush);
}

void CRectGraph::DrawGridLines(CDC* dc, CDrawContext& context, CAxisSet& axis)
{
    CPenAttr& pen = *axis.GetGridPen();
    const double pitch = axis.GetLabelPitch();
    // The pitch test also rejects NaN, which fails every comparison.
    if (!pen.IsVisible() || !(pitch > 0))
        return;
    const int count = CAxisScale::GetStepCount(axis.GetMin(), axis.GetMax(), pitch, CAxisScale::kMaxLabels);
    if (count <= 0)
        return;

    // Across the rectangle, beyond the edge the axis lies on by the extension.
    RECT span = GetRect();
    const int extension = axis.GetGridExtension();
    // Only the edge the axis lies on is extended; any side value other than left, right or top
    // extends the bottom.
    switch (axis.GetSide()) {
    case CAxisScale::kSideLeft: span.left = ClampToInt((long long)span.left - extension); break;
    case CAxisScale::kSideRight: span.right = ClampToInt((long long)span.right + extension); break;
    case CAxisScale::kSideTop: span.top = ClampToInt((long long)span.top - extension); break;
    default: span.bottom = ClampToInt((long long)span.bottom + extension); break;
    }
    // A vertical axis gets horizontal lines, and a horizontal axis gets vertical ones.
    const bool horizontalLines = axis.GetMainScale().IsVertical() != FALSE;

    CCadWriter* writer = context.GetCadWriter();
    CPen previousPen;
    bool selected = false;
    int previousMode = 0;
    if (writer) {
        writer->SetPen(pen.GetStyle(), pen.GetDrawColor(context.IsColorOutput()));
    } else {
        CPen gdiPen;
        if (!pen.CreatePen(&gdiPen, context.IsColorOutput()))
            return;
        previousPen = dc->SelectObject(gdiPen);
        selected = true;
        // Transparent background mode leaves the gaps of a styled pen unpainted.
        previousMode = dc->SetBkMode(TRANSPARENT);
    }
    // The span is converted to device units once; each line then converts only its point on the
    // axis.
    const RECT device = writer ? RECT{} : context.PageToDeviceRect(span);
    for (int i = 0; i < count; ++i) {
        // Each step value is mapped through the axis, so the axis's reversed flag and side decide
        // where the line falls.
        const POINT at = axis.ValueToPoint(CAxisScale::GetStepValue(axis.GetMin(), axis.GetMax(), pitch, i));
        POINT from, to;
        if (horizontalLines) {
            from = POINT{span.left, at.y};
            to = POINT{span.right, at.y};
        } else {
            from = POINT{at.x, span.top};
            to = POINT{at.x, span.bottom};
        }
        if (writer) {
            context.CheckCadResult(writer->Line(&from, &to));
            continue;
        }
        const POINT d = context.PageToDevice(at);
        if (horizontalLines) {
            dc->MoveTo(device.left, d.y);
            dc->LineTo(device.right, d.y);
        } else {
            dc->MoveTo(d.x, device.top);
            dc->LineTo(d.x, device.bottom);
        }
    }
    // Each path restores what it changed: the writer's pen, or the GDI background mode and pen,
    // and the latter only if a pen was selected.
    if (writer) {
        writer->ResetPen();
    } else if (selected) {
        dc->SetBkMode(previousMode);
        dc->SelectObject(previousPen);
    }
}

void CRectGraph::DrawFrame(CDC* dc, CDrawContext& context)
{
    if (!m_framePen.IsVisible() || m_framePen.GetStyle() == PS_NULL)
        return;
    const RECT r = GetRect();
    // Two edges: the left and bottom ones in direction 3, the top and left ones in
    // direction 0, whatever the side options.
    POINT edges[3];
    // The three points trace the two edges as one polyline, with the middle point as the shared
    // corner.
    if (m_direction == kDirectionHorizontal) {
        edges[0] = POINT{r.left, r.top};
        edges[1] = POINT{r.left, r.bottom};
        edges[2] = POINT{r.right, r.bottom};
    } else {
        edges[0] = POINT{r.right, r.top};
        edges[1] = POINT{r.left, r.top};
        edges[2] = POINT{r.left, r.bottom};
    }

    if (CCadWriter* writer = context.GetCadWriter()) {
        writer->SetPen(m_framePen.GetStyle(), m_framePen.GetDrawColor(context.IsColorOutput()));
        // Any frame style other than kFrameTwoEdges draws the whole box.
        if (m_frameStyle == kFrameTwoEdges) {
            context.CheckCadResult(writer->Line(&edges[0], &edges[1]));
            context.CheckCadResult(writer->Line(&edges[1], &edges[2]));
        } else {
            context.CheckCadResult(writer->Rectangle(&r));
        }
        writer->ResetPen();
        return;
    }
    CPen pen;
    if (!m_framePen.CreatePen(&pen, context.IsColorOutput()))
        return;
    const CPen previousPen = dc->SelectObject(pen);
    if (m_frameStyle == kFrameTwoEdges) {
        POINT d[3];
        for (int i = 0; i < 3; ++i)
            d[i] = context.PageToDevice(edges[i]);
        dc->Polyline(d, 3);
    } else {
        // The hollow brush keeps the box from covering what was drawn inside it.
        const CBrush previousBrush = dc->SelectObject(GetStockBrush(HOLLOW_BRUSH));
        RECT d = context.PageToDeviceRect(r);
        ++d.right;
        ++d.bottom;
        dc->Rectangle(&d);
        dc->SelectObject(previousBrush);
    }
    dc->SelectObject(previousPen);
}

// --- Record

void CRectGraph::Serialize(CArchive& ar)
{
    // The base record comes first on both paths, so loading reads the base fields before this
    // part.
    CTavixDocItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << int32_t(kVersion);
        ar << int32_t(m_direction) << int32_t(m_frameStyle) << int32_t(m_firstSide) << int32_t(m_secondSide);
        m_framePen.Serialize(ar);
        m_background.Serialize(ar);
        m_firstAxis.Serialize(ar);
        m_secondAxis.Serialize(ar);
        return;
    }

    // The version is always written but read back only from files above version 99, and its value
    // is not checked.
    if (GetFileVersion() > 99) {
        int32_t version = 0;
        ar >> version;
    }
    int32_t direction = 0, frameStyle = 0, firstSide = 0, secondSide = 0;
    ar >> direction >> frameStyle >> firstSide >> secondSide;
    // The direction and side options are checked before anything is read into the attributes; the
    // frame style is taken as stored.
    if ((direction != kDirectionVertical && direction != kDirectionHorizontal) ||
        (firstSide != kFirstSideFar && firstSide != kFirstSideNear) ||
        (secondSide != kSecondSideNear && secondSide != kSecondSideFar))
        AfxThrowArchiveException(CArchiveException::genericException);
    // Reading into copies keeps the members unchanged if a later read throws; all of them are
    // assigned together only at the end.
    CPenAttr framePen(m_framePen);
    CFillAttr background(m_background);
    CAxisSet firstAxis(m_firstAxis);
    CAxisSet secondAxis(m_secondAxis);
    framePen.Serialize(ar);
    background.Serialize(ar);
    firstAxis.Serialize(ar);
    secondAxis.Serialize(ar);

    m_direction = direction;
    m_frameStyle = frameStyle;
    m_firstSide = firstSide;
    m_secondSide = secondSide;
    m_framePen = framePen;
    m_background = background;
    m_firstAxis = firstAxis;
    // The axes keep their stored layout; LayoutAxes is not called after loading.
    m_secondAxis = secondAxis;
}
