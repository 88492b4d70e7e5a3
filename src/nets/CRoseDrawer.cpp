/*
 * Counts orientation records into direction classes and draws them as rose petals, dip bands and
 * 10 % scale ticks, either on a device context or through a CAD writer. Callers set the grouping
 * angle and flags, then call CountStrikes (180 degrees) or CountDipDirections (360 degrees). Both
 * reset the counts in StartCount and set the minimum and display scales in FinishCount; a later
 * SetDisplayScale may raise the display scale before the Draw methods read this state. Painter
 * hides the difference between device and CAD output for sectors and joins.
 */
#include "nets/CRoseDrawer.h"

#include "common/Helpers.h"
#include "common/Units.h"
#include "data/CGraphDataSource.h"
#include "data/COrientColumn.h"
#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "document/TextMeasure.h"
#include "nets/StoredColor.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

#include <algorithm>
#include <cmath>

namespace {

// Tick lengths beyond this (100 m of paper) only come from a damaged record.
constexpr int kMaxTickLength = 10000000;

CPenAttr ThinSolidPen(COLORREF color)
{
    CPenAttr pen;
    pen.Set(PS_SOLID, 1, color);
    return pen;
}

CFillAttr SolidFill(COLORREF color)
{
    CFillAttr fill;
    fill.Set(BS_SOLID, color, HS_DIAGCROSS);
    return fill;
}

constexpr COLORREF kDipColors[CRoseDrawer::kDipBands] = {0x7F0000, 0x007F00, 0x00007F};

// The page point at azimuth az (degrees clockwise from north) and length r from c.
POINT AtAzimuth(POINT c, double r, double az)
{
    // For r 100, azimuth 90 gives (c.x + 100, c.y) and azimuth 0 gives (c.x, c.y - 100), so north
    // is toward smaller y.
    const double a = az * kDegToRad;
    return POINT{c.x + RoundToInt(r * std::sin(a)), c.y - RoundToInt(r * std::cos(a))};
}

bool operator!=(const POINT& a, const POINT& b)
{
    return a.x != b.x || a.y != b.y;
}

double CadAngle(double azimuth)
{
    // Clockwise from north becomes counter-clockwise from east in 0..360: 0 becomes 90, and 135
    // gives -45, which wraps to 315.
    const double a = 90.0 - azimuth;
    return a < 0.0 ? a + 360.0 : a;
}

} // namespace

// Draws sectors and joins on the device (with the pen and brush selected for each) or
// into the CAD writer.
struct CRoseDrawer::Painter {
    enum Style { kOutline, kFill, kDip0, kDip1, kDip2, kStyleCount };

    // In CAD mode only the fill colours are kept and no GDI object is made. On a device the
    // outline style gets the outline pen and no brush, the fill style gets the outline pen
    // recoloured to the fill colour, and each dip style gets its band's pen recoloured to its fill
    // colour; the last two also get their fill's brush. The current pen and brush are saved for
    // the destructor.
    Painter(const CRoseDrawer& drawer, CDC* dc, CDrawContext* context, POINT centre)
        : m_dc(dc), m_context(context), m_centre(centre), m_cad(context->IsCadExport())
    {
        const BOOL color = context->IsColorOutput();
        if (m_cad) {
            m_cadColors[kFill] = drawer.m_fill.GetDrawColor(color);
            for (int i = 0; i < kDipBands; ++i)
                m_cadColors[kDip0 + i] = drawer.m_dipFills[i].GetDrawColor(color);
            return;
        }
        auto make = [&](Style style, const CPenAttr& penAttr, COLORREF penColor, const CFillAttr* fill) {
            CPenAttr p = penAttr;
            p.SetColor(penColor);
            m_hasPen[style] = (style == kOutline ? penAttr : p).CreatePen(&m_pens[style], color) != FALSE;
            m_hasBrush[style] = fill && fill->CreateBrush(&m_brushes[style], color);
        };
        make(kOutline, drawer.m_outlinePen, drawer.m_outlinePen.GetColor(), nullptr);
        make(kFill, drawer.m_outlinePen, drawer.m_fill.GetColor(), &drawer.m_fill);
        for (int i = 0; i < kDipBands; ++i)
            make(Style(kDip0 + i), drawer.m_dipPens[i], drawer.m_dipFills[i].GetColor(), &drawer.m_dipFills[i]);
        m_oldPen = dc->GetCurrentPen();
        m_oldBrush = dc->GetCurrentBrush();
    }
    ~Painter()
    {
        if (!m_cad) {
            m_dc->SelectObject(m_oldPen);
            m_dc->SelectObject(m_oldBrush);
        }
    }

    void Select(Style style)
    {
        if (m_cad || style == m_selected)
            return;
        // A pen or brush that could not be created is replaced by the null stock object, so that
        // part is left out rather than drawn with what was selected before. m_selected starts at
        // -1, so the first call always selects.
        if (m_hasPen[style])
            m_dc->SelectObject(m_pens[style]);
        else
            m_dc->SelectStockObject(NULL_PEN);
        if (m_hasBrush[style])
            m_dc->SelectObject(m_brushes[style]);
        else
            m_dc->SelectStockObject(NULL_BRUSH);
        m_selected = style;
    }

    // The sector of radius r from azimuth a clockwise to w: filled with the style, or (the
    // outline style) its arc only.
    void Sector(Style style, double r, double a, double w)
    {
        const bool fill = style != kOutline;
        if (m_cad) {
            CCadWriter* writer = m_context->GetCadWriter();
            // The clockwise span from a to w is the counter-clockwise span from CadAngle(w) to
            // CadAngle(a): a 0 and w 10 give 80 to 90. The radius is truncated here, while the
            // device path rounds.
            const int radius = int(r);
            const int result = fill ? writer->FillSectorSolid(&m_centre, radius, CadAngle(w), CadAngle(a),
                                                              m_cadColors[style])
                                    : writer->Arc(&m_centre, radius, CadAngle(w), CadAngle(a));
            m_context->CheckCadResult(result);
            return;
        }
        Select(style);
        const int half = RoundToInt(r + 1.0);
        const RECT square = m_context->PageToDeviceRect(
            RECT{m_centre.x - half, m_centre.y - half, m_centre.x + half, m_centre.y + half});
        const POINT from = m_context->PageToDevice(AtAzimuth(m_centre, r, w));
        const POINT to = m_context->PageToDevice(AtAzimuth(m_centre, r, a));
        if (fill)
            m_dc->Pie(&square, from, to);
        else
            m_dc->Arc(&square, from, to);
    }

    void Join(POINT from, POINT to)
    {
        if (m_cad) {
            m_context->CheckCadResult(m_context->GetCadWriter()->Line(&from, &to));
            return;
        }
        Select(kOutline);
        m_dc->MoveTo(m_context->PageToDevice(from));
        m_dc->LineTo(m_context->PageToDevice(to));
    }

    POINT Centre() const { return m_centre; }

private:
    CDC* m_dc;
    CDrawContext* m_context;
    POINT m_centre;
    bool m_cad;
    CPen m_pens[kStyleCount];
    CBrush m_brushes[kStyleCount];
    bool m_hasPen[kStyleCount] = {};
    bool m_hasBrush[kStyleCount] = {};
    COLORREF m_cadColors[kStyleCount] = {};
    CPen m_oldPen;
    CBrush m_oldBrush;
    int m_selected = -1;
};

CRoseDrawer::CRoseDrawer()
{
    m_outlinePen = ThinSolidPen(RGB(0, 0, 0));
    m_fill.Set(BS_SOLID, 0x007F00, HS_DIAGCROSS);
    m_scalePen = ThinSolidPen(RGB(0, 0, 0));
    for (int i = 0; i < kDipBands; ++i) {
        m_dipPens[i] = ThinSolidPen(kDipColors[i]);
        m_dipFills[i] = SolidFill(kDipColors[i]);
    }
    m_font.SetPointSize(8);
}

// Copies the pens, fills, font, grouping angle, class count, total, maximum, dip-classes flag,
// tick length and file version; members not named here keep this drawer's own values.
CRoseDrawer& CRoseDrawer::operator=(const CRoseDrawer& other)
{
    if (this == &other)
        return *this;
    m_outlinePen = other.m_outlinePen;
    m_fill = other.m_fill;
    m_scalePen = other.m_scalePen;
    std::copy(std::begin(other.m_dipPens), std::end(other.m_dipPens), m_dipPens);
    std::copy(std::begin(other.m_dipFills), std::end(other.m_dipFills), m_dipFills);
    m_groupingAngle = other.m_groupingAngle;
    m_classCount = other.m_classCount;
    m_total = other.m_total;
    m_max = other.m_max;
    m_dipClasses = other.m_dipClasses;
    m_tickLength = other.m_tickLength;
    m_fileVersion = other.m_fileVersion;
    m_font = other.m_font;
    return *this;
}

// --- Settings and results

void CRoseDrawer::SetGroupingAngle(int angle)
{
    if (angle >= kMinAngle && angle <= kMaxAngle)
        m_groupingAngle = angle;
}

void CRoseDrawer::SetDisplayScale(double scale)
{
    if (scale >= m_minScale)
        m_displayScale = scale;
}

int CRoseDrawer::GetCounts(int* out) const
{
    // All kMaxClasses slots are copied, with unused ones as zero, so out needs room for
    // kMaxClasses ints; with out null only the class count is returned.
    if (out)
        std::copy(m_counts, m_counts + kMaxClasses, out);
    return m_classCount;
}

int CRoseDrawer::GetCount(int cls) const
{
    return (cls >= 0 && cls < kMaxClasses) ? m_counts[cls] : 0;
}

int CRoseDrawer::GetDipCount(int cls, int band) const
{
    return (cls >= 0 && cls < kMaxClasses && band >= 0 && band < kDipBands) ? m_dipCounts[cls][band] : 0;
}

void CRoseDrawer::SetDipPen(int i, const CPenAttr& pen)
{
    if (i >= 0 && i < kDipBands)
        m_dipPens[i] = pen;
}

void CRoseDrawer::GetDipPen(int i, CPenAttr& out) const
{
    out = m_dipPens[(i >= 0 && i < kDipBands) ? i : 0];
}

void CRoseDrawer::SetDipFill(int i, const CFillAttr& fill)
{
    if (i >= 0 && i < kDipBands)
        m_dipFills[i] = fill;
}

void CRoseDrawer::GetDipFill(int i, CFillAttr& out) const
{
    out = m_dipFills[(i >= 0 && i < kDipBands) ? i : 0];
}

// --- Counting

void CRoseDrawer::StartCount(int span)
{
    std::fill(m_counts, m_counts + kMaxClasses, 0);
    for (auto& bands : m_dipCounts)
        std::fill(bands, bands + kDipBands, 0);
    m_total = 0;
    // The class count is the span over the grouping angle, rounded up and capped at kMaxClasses:
    // 360 over 25 is 14 remainder 10, so 15 classes, the last only 10 degrees wide.
    m_classCount = std::min(span / m_groupingAngle + (span % m_groupingAngle != 0 ? 1 : 0), kMaxClasses);
}

void CRoseDrawer::FinishCount()
{
    m_max = *std::max_element(m_counts, m_counts + kMaxClasses);
    // For 7 of 40 records, 7 / 40 * 10000 + 5 = 1755, which divided by 10 and truncated is 175, so
    // 17.5; 1 of 3 gives 33.3. Any earlier display scale is replaced by this minimum.
    if (m_total > 0) {
        // The largest class in percent, rounded half up to one decimal.
        m_minScale = std::trunc((double(m_max) / m_total * 10000.0 + 5.0) / 10.0) / 10.0;
        m_displayScale = m_minScale;
    } else {
        m_minScale = 0.0;
        m_displayScale = 0.0;
    }
}

void CRoseDrawer::CountStrikes(const COrientColumn& orient, const CGraphDataSource& link)
{
    StartCount(180);
    const int records = orient.GetCount();
    for (int r = 0; r < records; ++r) {
        // Hidden records are neither counted nor included in the total, so percentages are shares
        // of the shown records.
        if (!link.IsRecordShown(r))
            continue;
        ++m_total;
        const COrientation v = orient.GetValue(r);
        // The strike as a bearing 0..180: west of north counts half a turn on.
        const int bearing = v.strike >= 0 ? v.strike : v.strike + 180;
        // A strike of -30 becomes 150 and, with angle 10, falls in class 15. The clamp puts a
        // bearing of exactly 180 into the last class instead of one past it.
        const int cls = std::clamp(bearing / m_groupingAngle, 0, std::max(m_classCount - 1, 0));
        ++m_counts[cls];
        // Only records with a negative dip go into band 0, the one band the half rose draws.
        if (v.dip < 0)
            ++m_dipCounts[cls][0];
    }
    FinishCount();
}

void CRoseDrawer::CountDipDirections(const COrientColumn& orient, const CGraphDataSource& link)
{
    StartCount(360);
    const int records = orient.GetCount();
    for (int r = 0; r < records; ++r) {
        if (!link.IsRecordShown(r))
            continue;
        ++m_total;
        COrientation dd;
        orient.GetValue(r).GetDipDirDip(dd);
        // The class comes from the dip direction, which GetDipDirDip leaves in the strike field; a
        // direction of 360 is clamped into the last class.
        const int cls = std::clamp(dd.strike / m_groupingAngle, 0, std::max(m_classCount - 1, 0));
        ++m_counts[cls];
        // Each shown record goes into exactly one band (below 30, below 60, the rest; a dip of 45
        // is band 1), so the bands of a class add up to its count.
        const int band = dd.dip < 30 ? 0 : (dd.dip < 60 ? 1 : 2);
        ++m_dipCounts[cls][band];
    }
    FinishCount();
}

// --- Drawing

double CRoseDrawer::ScaleLength(int count, int radius) const
{
    // The length is the class's percentage of the total divided by the display scale, times the
    // radius, with a zero scale taken as 1: radius 5000, 7 of 40 records and scale 17.5 give 5000.
    if (m_total <= 0)
        return 0.0;
    const double scale = m_displayScale == 0.0 ? 1.0 : m_displayScale;
    const double k = radius * 100.0 / scale;
    // For 1 of 3 records the minimum is 33.3 and the length comes out near 5005, which the check
    // below cuts back to 5000.
    const double length = count * k / m_total;
    // The largest class's rounded percentage may lie a little above the minimum scale.
    if (m_displayScale == m_minScale && length > radius)
        return radius;
    return length;
}

void CRoseDrawer::DrawClassJoins(Painter& painter, double previous, double previousEnd, double r1, double a,
                                 bool mirror)
{
    // The join runs from the end of the previous petal's arc to the start of this one, and mirror
    // repeats it half a turn on. Zero-length joins, such as between two empty classes at the
    // centre, are skipped.
    const POINT c = painter.Centre();
    const POINT from = AtAzimuth(c, previous, previousEnd);
    const POINT to = AtAzimuth(c, r1, a);
    if (from != to)
        painter.Join(from, to);
    if (!mirror)
        return;
    const POINT fromM = AtAzimuth(c, previous, previousEnd + 180.0);
    const POINT toM = AtAzimuth(c, r1, a + 180.0);
    if (fromM != toM)
        painter.Join(fromM, toM);
}

void CRoseDrawer::DrawHalfRose(CDC* dc, CDrawContext* context, const CNetProjParams& params)
{
    // Nothing is drawn without a context, without a device context outside CAD export, or with
    // nothing counted.
    if (!context || (!dc && !context->IsCadExport()) || m_total <= 0)
        return;
    Painter painter(*this, dc, context, params.center);
    const int g = m_groupingAngle;
    double previous = 0.0, previousEnd = 0.0;
    // Only classes starting below 180 are drawn; angle 25 gives 8, the last spanning 175 to 180.
    for (int i = 0; i < m_classCount && i * g < 180; ++i) {
        const double a = i * g;
        const double w = std::min(a + g, 180.0);
        const double r1 = ScaleLength(m_counts[i], params.radius);
        const double r2 = ScaleLength(m_dipCounts[i][0], params.radius);
        if (!m_filled)
            DrawClassJoins(painter, previous, previousEnd, r1, a, true);
        if (r1 != 0.0) {
            const Painter::Style style = m_filled ? Painter::kFill : Painter::kOutline;
            // Each class is drawn twice, at its own span and half a turn on; its dip band follows,
            // so it lies on top.
            painter.Sector(style, r1, a, w);
            painter.Sector(style, r1, a + 180.0, w + 180.0);
        }
        if (m_dipClasses && r2 != 0.0) {
            painter.Sector(Painter::kDip0, r2, a, w);
            painter.Sector(Painter::kDip0, r2, a + 180.0, w + 180.0);
        }
        previous = r1;
        previousEnd = w;
    }
    // The last petal closes back to the centre as the first one leaves it.
    if (!m_filled)
        DrawClassJoins(painter, previous, previousEnd, 0.0, 0.0, true);
}

void CRoseDrawer::DrawFullRose(CDC* dc, CDrawContext* context, const CNetProjParams& params)
{
    if (!context || (!dc && !context->IsCadExport()) || m_total <= 0)
        return;
    Painter painter(*this, dc, context, params.center);
    const int g = m_groupingAngle;
    const bool joins = !m_dipClasses && !m_filled;
    double previous = 0.0, previousEnd = 0.0;
    for (int i = 0; i < m_classCount && i * g < 360; ++i) {
        const double a = i * g;
        const double w = std::min(a + g, 360.0);
        const int* d = m_dipCounts[i];
        const double r1 = ScaleLength(m_counts[i], params.radius);
        if (joins)
            DrawClassJoins(painter, previous, previousEnd, r1, a, false);
        if (!m_dipClasses && r1 != 0.0)
            painter.Sector(m_filled ? Painter::kFill : Painter::kOutline, r1, a, w);
        if (m_dipClasses) {
            // Bands stacked outwards: 2, then 1, then 0 on the outside.
            const double bands[kDipBands] = {ScaleLength(d[0] + d[1] + d[2], params.radius),
                                             ScaleLength(d[1] + d[2], params.radius),
                                             ScaleLength(d[2], params.radius)};
            // The sectors go largest first, so each smaller one covers the inner part of the one
            // before: band counts 3, 2 and 1 give the lengths of 6, 3 and 1 records.
            for (int b = 0; b < kDipBands; ++b)
                if (bands[b] != 0.0)
                    painter.Sector(Painter::Style(Painter::kDip0 + b), bands[b], a, w);
        }
        previous = r1;
        previousEnd = w;
    }
    if (joins)
        DrawClassJoins(painter, previous, previousEnd, 0.0, 0.0, false);
}

void CRoseDrawer::DrawScaleTicks(CDC* dc, CDrawContext* context, const CNetProjParams& params)
{
    if (!context || (!dc && !context->IsCadExport()) || m_total <= 0)
        return;
    const double scale = m_displayScale == 0.0 ? 1.0 : m_displayScale;
    // The step is the length of 10 % at the display scale. Radius 5000 and scale 17.5 give 5000 *
    // 100 / 17.5 / 10 ≈ 2857.1, rounded to 2857, and trunc(17.5 / 10) = 1 tick, at 10 %.
    m_lengthPer10 = RoundToInt(params.radius * 100.0 / scale / 10.0);
    const int step = m_lengthPer10;
    if (step <= 0)
        return;
    // One tick per whole 10 %: the last lies on the rim within the rounding of the step.
    const int ticks = int(std::trunc(scale / 10.0));
    const int h = m_tickLength / 2;
    const POINT c = params.center;
    const BOOL color = context->IsColorOutput();
    CCadWriter* writer = context->GetCadWriter();

    CPen pen;
    CFont font;
    int saved = 0;
    bool haveFont = false;
    // Without a CAD writer the device state is saved, so RestoreDC at the end undoes the pen,
    // font, colours and background mode set here.
    if (!writer) {
        saved = dc->SaveDC();
        if (m_scalePen.CreatePen(&pen, color))
            dc->SelectObject(pen);
        else
            dc->SelectStockObject(NULL_PEN);
        haveFont = m_font.IsVisible() && m_font.CreateZoomFont(dc, &font, *context);
        if (haveFont) {
            dc->SelectObject(font);
            dc->SetTextColor(m_font.GetDrawColor(color));
            dc->SetBkMode(m_font.GetBkMode());
            dc->SetBkColor(m_font.GetDrawBkColor(color));
        }
    }
    for (int i = 1; i <= ticks; ++i) {
        const int x = c.x + i * step;
        const POINT top{x, c.y - h}, bottom{x, c.y + h};
        CString label;
        label.Format("%d", 10 * i);
        if (writer) {
            context->CheckCadResult(writer->Line(&top, &bottom));
            if (!m_font.IsVisible())
                continue;
            // The label box lies 50 below the tick's lower end, reaches extent.cx + 100 to each
            // side of it and is extent.cy + 100 tall.
            const SIZE extent = GetTextSizeInFont(label.c_str(), m_font, 0, 0);
            const RECT box{x - (extent.cx + 100), c.y + h + 50, x + (extent.cx + 100), c.y + h + 50 + extent.cy + 100};
            const CString face = m_font.GetFaceName();
            writer->SetFontFace(face.c_str());
            context->CheckCadResult(
                writer->TextInRect(label.c_str(), m_font.GetPointSize(), m_font.GetDrawColor(color), &box, 2));
            writer->ResetFont();
            continue;
        }
        const POINT from = context->PageToDevice(top);
        const POINT to = context->PageToDevice(bottom);
        dc->MoveTo(from);
        dc->LineTo(to);
        if (haveFont) {
            const SIZE extent = dc->GetTextExtent(label.c_str());
            dc->TextOut(to.x - extent.cx / 2, to.y, label.c_str());
        }
    }
    if (saved)
        dc->RestoreDC(saved);
}

// --- Stored form

void CRoseDrawer::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Stored order: version, tick length, outline pen, fill, scale pen, each band's pen and
        // fill in turn, then the font; loading reads the same order.
        ar << int32_t(kVersion) << int32_t(m_tickLength);
        m_outlinePen.Serialize(ar);
        m_fill.Serialize(ar);
        m_scalePen.Serialize(ar);
        for (int i = 0; i < kDipBands; ++i) {
            m_dipPens[i].Serialize(ar);
            m_dipFills[i].Serialize(ar);
        }
        m_font.Serialize(ar);
        return;
    }
    // The caller sets the file version first; records from versions before 100 start with the tick
    // length.
    if (m_fileVersion >= kVersion) {
        int32_t version = 0;
        ar >> version;
    }
    int32_t tick = 0;
    ar >> tick;
    if (tick < 0 || tick > kMaxTickLength)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Everything is read into locals and checked with IsStoredColor before any member changes, so
    // a throw leaves the drawer as it was.
    CPenAttr outline, scale, dipPens[kDipBands];
    CFillAttr fill, dipFills[kDipBands];
    CFontAttr font;
    outline.Serialize(ar);
    fill.Serialize(ar);
    scale.Serialize(ar);
    for (int i = 0; i < kDipBands; ++i) {
        dipPens[i].Serialize(ar);
        dipFills[i].Serialize(ar);
    }
    font.Serialize(ar);
    bool colors = IsStoredColor(outline) && IsStoredColor(fill) && IsStoredColor(scale) && IsStoredColor(font);
    for (int i = 0; i < kDipBands; ++i)
        colors = colors && IsStoredColor(dipPens[i]) && IsStoredColor(dipFills[i]);
    if (!colors)
        AfxThrowArchiveException(CArchiveException::badIndex);

    m_tickLength = tick;
    m_outlinePen = outline;
    m_fill = fill;
    m_scalePen = scale;
    std::copy(std::begin(dipPens), std::end(dipPens), m_dipPens);
    std::copy(std::begin(dipFills), std::end(dipFills), m_dipFills);
    m_font = font;
}
