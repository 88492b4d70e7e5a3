/*
 * Keeps the mark's outline as nine points relative to the placement point. RebuildOutline derives
 * them from the upright table whenever the constructor, SetDirection or SetSize changes direction
 * or size, and Draw and GetOutlinePoint read them. Draw hands the mark to the CAD writer when the
 * context has one. Otherwise it converts the nine points to device points and strokes them with
 * the pen. Serialize stores and loads only the size and the pen.
 */
#include "document/CWaterLevelMark.h"

#include "platform/IntClamp.h"
#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

namespace {

constexpr int kWaterLevelMarkVersion = 100;

// Upright at size 500, y down; p0 is the tip on the level.
const POINT kUpright[CWaterLevelMark::kPointCount] = {
    {0, 0}, {-150, -200}, {150, -200}, {-250, 0}, {250, 0}, {-150, 100}, {150, 100}, {0, 100}, {0, 300},
};

} // namespace

CWaterLevelMark::CWaterLevelMark()
{
    // The outline is built here so that GetOutlinePoint and Draw have points before any setter
    // runs.
    m_pen.Set(PS_SOLID, 1, COLORREF(0xFF0000));
    RebuildOutline();
}

void CWaterLevelMark::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(kWaterLevelMarkVersion) << int32_t(m_size);
        m_pen.Serialize(ar);
        return;
    }
    int32_t version = 0, size = 0;
    ar >> version >> size;
    // The size is checked before the pen is read, and the pen is read into a copy, so the mark
    // changes only once both parts have loaded.
    if (size <= 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    CPenAttr pen(m_pen);
    pen.Serialize(ar);
    m_size = size;
    m_pen = pen;
}

void CWaterLevelMark::SetDirection(int direction)
{
    m_direction = direction == 0 ? 0 : direction == 1 ? 1 : 2;
    RebuildOutline();
}

void CWaterLevelMark::SetSize(int size)
{
    if (size <= 0 || size == m_size)
        return;
    m_size = size;
    RebuildOutline();
}

POINT CWaterLevelMark::GetOutlinePoint(int index) const
{
    return index >= 0 && index < kPointCount ? m_outline[index] : POINT{0, 0};
}

void CWaterLevelMark::RebuildOutline()
{
    for (int i = 0; i < kPointCount; ++i) {
        const LONG x = kUpright[i].x;
        const LONG y = kUpright[i].y;
        POINT p{x, y};
        // A quarter turn swaps the axes. Direction 1 maps (x, y) to (y, -x), so {-150, -200}
        // becomes {-200, 150}; direction 2 maps it to (-y, x), giving {200, -150}.
        if (m_direction == 1)
            p = POINT{y, -x};
        else if (m_direction == 2)
            p = POINT{-y, x};
        if (m_size != kBaseSize) {
            // The products are taken in 64 bits so large sizes do not overflow. The division
            // truncates toward zero, so size 250 turns {-150, -200} into {-75, -100}.
            p.x = LONG((long long)p.x * m_size / kBaseSize);
            p.y = LONG((long long)p.y * m_size / kBaseSize);
        }
        m_outline[i] = p;
    }
}

void CWaterLevelMark::Draw(CDC* dc, CDrawContext* context, const POINT* page) const
{
    if (!context || !page || !m_pen.IsVisible())
        return;
    if (CCadWriter* writer = context->GetCadWriter()) {
        // On this path only the writer's symbol is sent, at the mark's size, colour and angle; the
        // outline is not used.
        const double rotation = m_direction == 0 ? 0.0 : m_direction == 1 ? 90.0 : 270.0;
        context->CheckCadResult(
            writer->Symbol(page, m_size, 8, m_pen.GetDrawColor(context->IsColorOutput()), BS_NULL, rotation));
        return;
    }
    if (!dc)
        return;
    POINT d[kPointCount];
    for (int i = 0; i < kPointCount; ++i)
        d[i] = context->PageToDevice(POINT{ClampToInt((long long)page->x + m_outline[i].x),
                                           ClampToInt((long long)page->y + m_outline[i].y)});
    CPen pen;
    if (!m_pen.CreatePen(&pen, context->IsColorOutput()))
        return;
    // The previous pen is selected back after the strokes, so the DC is left with the pen it came
    // with.
    const CPen previous = dc->SelectObject(pen);
    // Ending the polyline back at d0 draws all three sides of the triangle.
    const POINT triangle[4] = {d[0], d[1], d[2], d[0]};
    dc->Polyline(triangle, 4);
    dc->MoveTo(d[3]);
    dc->LineTo(d[4]);
    dc->MoveTo(d[5]);
    dc->LineTo(d[6]);
    dc->MoveTo(d[7]);
    dc->LineTo(d[8]);
    dc->SelectObject(previous);
}
