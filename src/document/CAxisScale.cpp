/*
 * Maps values along one axis linearly onto page coordinates and draws the axis through a device
 * context or a CAD writer. The setters keep a finite, increasing range and non-negative pitches.
 * Serialize checks a record the same way before it changes any member. ValueToCoord scales by a
 * cached length-over-span factor, which ScaledOffset rebuilds whenever the length or the span has
 * changed. Draw selects the pen, then draws the line and the ticks. It then draws the labels
 * between BeginLabels and EndLabels and releases the pen last.
 */
#include "document/CAxisScale.h"

#include "platform/IntClamp.h"

#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "common/Helpers.h"
#include "platform/CArchive.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int kAxisScaleVersion = 100;
// Labels have no decimals while no format is set, so 12.7 shows as 13.
const char* const kDefaultFormat = "%.0f";
// Share of a pitch by which the range may miss a whole number of pitches and still end
// on a tick.
constexpr double kEndTolerance = 1e-9;
// From this size on a value is labelled with an exponent: in plain digits 1e300 takes
// 301 of them, and no data of a graph comes near.
constexpr double kPlainLabelLimit = 1e15;
// Keeps 15 significant digits in exponent form, so 2e15 is labelled "2e+15".
const char* const kExponentFormat = "%.15g";

} // namespace

CAxisScale::CAxisScale() = default;

// --- Record

void CAxisScale::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(kAxisScaleVersion);
        ar << int32_t(m_lineMode) << int32_t(m_reversed) << int32_t(m_side);
        ar << int32_t(m_startMargin) << int32_t(m_endMargin) << int32_t(m_length);
        ar << int32_t(m_tickLength) << int32_t(m_labelGap);
        ar << int32_t(m_origin.x) << int32_t(m_origin.y);
        ar << m_min << m_max << m_tickPitch << m_labelPitch;
        m_pen.Serialize(ar);
        m_labelFont.Serialize(ar);
        return;
    }

    // Fields are read into locals so that a rejected record leaves every member untouched.
    int32_t version = 0;
    int32_t lineMode = 0, reversed = 0, side = 0, startMargin = 0, endMargin = 0, length = 0;
    int32_t tickLength = 0, labelGap = 0, ox = 0, oy = 0;
    double min = 0, max = 0, tickPitch = 0, labelPitch = 0;
    ar >> version;
    ar >> lineMode >> reversed >> side >> startMargin >> endMargin >> length;
    ar >> tickLength >> labelGap >> ox >> oy;
    ar >> min >> max >> tickPitch >> labelPitch;
    // Everything below divides by the span or steps by the pitches.
    const bool rangeOk = std::isfinite(min) && std::isfinite(max) && max > min && std::isfinite(max - min);
    const bool pitchOk = std::isfinite(tickPitch) && tickPitch >= 0 && std::isfinite(labelPitch) && labelPitch >= 0;
    if (!rangeOk || !pitchOk || lineMode < 0 || lineMode > 2 || side < 0 || side > 3)
        AfxThrowArchiveException(CArchiveException::genericException);
    // The pen and font are read into copies, so an exception from their Serialize also leaves the
    // scale as it was.
    CPenAttr pen(m_pen);
    CFontAttr font(m_labelFont);
    pen.Serialize(ar);
    font.Serialize(ar);

    m_lineMode = lineMode;
    // Any non-zero stored flag reads as reversed, which keeps m_reversed at 0 or 1, as Reverse's
    // toggle expects.
    m_reversed = reversed ? 1 : 0;
    m_side = side;
    m_startMargin = startMargin;
    m_endMargin = endMargin;
    m_length = length;
    // ScaledOffset sees this double change and rebuilds the factor on its next call.
    m_lengthDouble = double(length);
    m_tickLength = tickLength;
    m_labelGap = labelGap;
    m_origin = POINT{ox, oy};
    m_min = min;
    m_max = max;
    // The pitches are taken as read. Only their sign and finiteness were checked above.
    RecomputeSpan();
    m_tickPitch = tickPitch;
    m_labelPitch = labelPitch;
    m_pen = pen;
    m_labelFont = font;
}

// --- Settings

void CAxisScale::SetLineMode(int mode)
{
    if (mode >= kLineData && mode <= kLineNone)
        m_lineMode = mode;
}

void CAxisScale::SetReversed(int reversed)
{
    // Only 0 or 1 is accepted, and only a change acts, because Reverse toggles the flag on every
    // call.
    if ((reversed == 0 || reversed == 1) && reversed != m_reversed)
        Reverse();
}

void CAxisScale::Reverse()
{
    // Horizontal example: origin x 1000, margins 500 and 500, length 10000. The origin moves to
    // 12000, so the minimum moves from 1500 to 11500 and the maximum from 11500 to 1500. Reversing
    // again moves the origin back to 1000.
    const long long delta = m_reversed ? -(long long)GetTotalLength() : GetTotalLength();
    if (IsVertical())
        m_origin.y = ClampToInt(m_origin.y + delta);
    else
        m_origin.x = ClampToInt(m_origin.x + delta);
    m_reversed = m_reversed ? 0 : 1;
}

void CAxisScale::SetSide(int side)
{
    if (side >= kSideLeft && side <= kSideBottom)
        m_side = side;
}

void CAxisScale::SetStartMargin(int margin)
{
    if (margin >= 0)
        m_startMargin = margin;
}

void CAxisScale::SetEndMargin(int margin)
{
    if (margin >= 0)
        m_endMargin = margin;
}

void CAxisScale::SetMargins(int start, int end)
{
    SetStartMargin(start);
    SetEndMargin(end);
}

void CAxisScale::SetLength(int length)
{
    if (length > 0) {
        m_length = length;
        m_lengthDouble = double(length);
    }
}

int CAxisScale::GetTotalLength() const
{
    return ClampToInt((long long)m_startMargin + m_length + m_endMargin);
}

void CAxisScale::SetTickLength(int length)
{
    if (length > 0)
        m_tickLength = length;
}

void CAxisScale::SetLabelGap(int gap)
{
    if (gap >= 0)
        m_labelGap = gap;
}

void CAxisScale::SetTickLengthAndGap(int length, int gap)
{
    SetTickLength(length);
    SetLabelGap(gap);
}

void CAxisScale::SetRange(double a, double b)
{
    // a - b must also be finite, so the span m_max - m_min cannot become infinite.
    if (a == b || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(a - b))
        return;
    m_min = a < b ? a : b;
    m_max = a < b ? b : a;
    RecomputeSpan();
    // A range of 0 to 5 with a tick pitch of 10 leaves a pitch of 2.5. A span equal to the pitch
    // keeps it.
    if (m_span < m_tickPitch)
        m_tickPitch = m_span / 2;
}

void CAxisScale::SetMin(double value)
{
    // Both SetMin and SetMax keep the minimum strictly below the maximum and the span finite. NaN
    // fails the comparison and is ignored.
    if (value < m_max && std::isfinite(m_max - value)) {
        m_min = value;
        RecomputeSpan();
    }
}

void CAxisScale::SetMax(double value)
{
    if (value > m_min && std::isfinite(value - m_min)) {
        m_max = value;
        RecomputeSpan();
    }
}

void CAxisScale::SetTickPitch(double pitch)
{
    // This is checked against the current span, which is why SetScale sets the range first. NaN
    // fails pitch >= 0.
    if (pitch >= 0 && pitch < m_span)
        m_tickPitch = pitch;
}

void CAxisScale::SetScale(double min, double max, double tickPitch)
{
    SetRange(min, max);
    SetTickPitch(tickPitch);
}

void CAxisScale::SetLabelPitch(double pitch)
{
    // Any finite, non-negative label pitch is taken, even one above the span. GetStepCount then
    // gives only the minimum's label, and 0 gives none.
    if (pitch >= 0 && std::isfinite(pitch))
        m_labelPitch = pitch;
}

void CAxisScale::SetLabelFormat(const char* format)
{
    if (!format)
        m_labelFormat = nullptr;
    else if (format[0] != '\0' && format[1] != '\0')
        m_labelFormat = format;
}

const char* CAxisScale::GetLabelFormat() const
{
    return m_labelFormat ? m_labelFormat : kDefaultFormat;
}

CString CAxisScale::FormatValue(double value) const
{
    // NaN also fails the comparison and takes the exponent format.
    return FormatText(std::fabs(value) < kPlainLabelLimit ? GetLabelFormat() : kExponentFormat, value);
}

// --- Mapping

void CAxisScale::UpdateFactor() const
{
    // Records the length and span the factor came from, so setters need not reset the cache.
    // Length 10000 over span 100 gives 100, which maps 37.5 to 3750.
    m_factorLength = m_lengthDouble;
    m_factorSpan = m_span;
    m_factor = m_lengthDouble / m_span;
}

long long CAxisScale::ExactScaledOffset(double value) const
{
    // Multiplies before dividing: (37.5 - 0) * 10000 / 100 = 3750.
    return TruncToInt((value - m_min) * m_lengthDouble / m_span);
}

POINT CAxisScale::GetMinTickEnd() const
{
    POINT p = ValueToPoint(m_min);
    switch (m_side) {
    // The tick end goes away from the plot: left and top towards smaller coordinates, right and
    // bottom towards larger.
    case kSideLeft: p.x = ClampToInt((long long)p.x - m_tickLength); break;
    case kSideRight: p.x = ClampToInt((long long)p.x + m_tickLength); break;
    case kSideTop: p.y = ClampToInt((long long)p.y - m_tickLength); break;
    default: p.y = ClampToInt((long long)p.y + m_tickLength); break;
    }
    return p;
}

int CAxisScale::GetStepCount(double min, double max, double pitch, int limit)
{
    if (!(pitch > 0) || !std::isfinite(min) || !std::isfinite(max) || max < min || limit <= 0)
        return 0;
    // 0 to 100 at pitch 10 gives floor(10 + 1e-9) = 10, so 11 positions. At pitch 30 it gives 3,
    // so 4 positions: 0, 30, 60, 90. The tolerance turns a quotient of 9.999999999999 into 10.
    const double steps = std::floor((max - min) / pitch + kEndTolerance);
    // An overflowing span, or a pitch too fine for the limit, gives exactly limit positions.
    if (!(steps < double(limit)))
        return limit;
    return int(steps) + 1;
}

double CAxisScale::GetStepValue(double min, double max, double pitch, int index)
{
    if (index <= 0)
        return min;
    // Each value is computed from min rather than summed, so rounding does not build up along the
    // axis.
    const double v = min + index * pitch;
    // The end value itself when the last step only missed it by rounding.
    if (std::fabs(max - v) <= pitch * kEndTolerance)
        return max;
    return v;
}

// --- Drawing

void CAxisScale::BeginPen(CDC* dc, CDrawContext* context, PenState& state) const
{
    // In a CAD export the writer takes the style and colour, nothing is selected into the DC, and
    // state stays unselected.
    if (CCadWriter* writer = context->GetCadWriter()) {
        writer->SetPen(m_pen.GetStyle(), m_pen.GetDrawColor(context->IsColorOutput()));
        return;
    }
    CPen pen;
    // If the pen cannot be made, the DC keeps its own pen and EndPen restores nothing.
    if (m_pen.CreatePen(&pen, context->IsColorOutput())) {
        state.previous = dc->SelectObject(pen);
        state.selected = true;
    }
}

void CAxisScale::EndPen(CDC* dc, CDrawContext* context, const PenState& state) const
{
    if (CCadWriter* writer = context->GetCadWriter())
        writer->ResetPen();
    else if (state.selected)
        dc->SelectObject(state.previous);
}

void CAxisScale::DrawLine(CDC* dc, CDrawContext* context, POINT from, POINT to) const
{
    if (CCadWriter* writer = context->GetCadWriter()) {
        // The writer takes page coordinates as they are, and its result goes to CheckCadResult.
        context->CheckCadResult(writer->Line(&from, &to));
        return;
    }
    // On a device both ends go through PageToDevice.
    dc->MoveTo(context->PageToDevice(from));
    dc->LineTo(context->PageToDevice(to));
}

void CAxisScale::DrawTickSegment(CDC* dc, CDrawContext* context, int c) const
{
    // A damaged record's tick length may reach past the page coordinates.
    const int x = m_origin.x;
    const int y = m_origin.y;
    const long long t = m_tickLength;
    switch (m_side) {
    // Each tick runs from the axis line at coordinate c outward, on the side the axis lies on.
    case kSideLeft: DrawLine(dc, context, POINT{ClampToInt(x - t), c}, POINT{x, c}); break;
    case kSideRight: DrawLine(dc, context, POINT{x, c}, POINT{ClampToInt(x + t), c}); break;
    case kSideTop: DrawLine(dc, context, POINT{c, ClampToInt(y - t)}, POINT{c, y}); break;
    default: DrawLine(dc, context, POINT{c, y}, POINT{c, ClampToInt(y + t)}); break;
    }
}

void CAxisScale::DrawAxisLine(CDC* dc, CDrawContext* context) const
{
    // A reversed axis runs from the origin towards smaller coordinates.
    const long long sign = m_reversed ? -1 : 1;
    long long a = Base();
    long long b = 0;
    // With origin 1000, margins of 500 and length 10000, the total line runs from 1000 to 12000
    // and the data line from 1500 to 11500.
    if (m_lineMode == kLineTotal) {
        b = a + sign * GetTotalLength();
    } else if (m_lineMode == kLineData) {
        a += sign * m_startMargin;
        b = a + sign * m_length;
    } else {
        return;
    }
    auto at = [this](long long c) {
        return IsVertical() ? POINT{m_origin.x, ClampToInt(c)} : POINT{ClampToInt(c), m_origin.y};
    };
    // Swapping the ends for a reversed axis makes the line run towards larger coordinates in both
    // cases.
    if (m_reversed)
        DrawLine(dc, context, at(b), at(a));
    else
        DrawLine(dc, context, at(a), at(b));
}

BOOL CAxisScale::BeginLabels(CDC* dc, CDrawContext* context, LabelState& state) const
{
    CFont font;
    const BOOL made = m_labelFont.CreateZoomFont(dc, &font, *context);
    if (CCadWriter* writer = context->GetCadWriter()) {
        // The zoomed font is selected only so MeasureLabels can measure. The CAD path returns TRUE
        // even when the font cannot be made.
        if (made) {
            state.previousFont = dc->SelectObject(font);
            state.fontSelected = true;
        }
        const CString face = m_labelFont.GetFaceName();
        writer->SetFont(face.c_str(), m_labelFont.GetPointSize(), m_labelFont.GetDrawColor(context->IsColorOutput()));
        return TRUE;
    }
    // On a device no font means no labels, and nothing has been changed yet that would need
    // undoing.
    if (!made)
        return FALSE;
    state.previousColor = dc->SetTextColor(m_labelFont.GetDrawColor(context->IsColorOutput()));
    state.previousMode = dc->SetBkMode(m_labelFont.GetBkMode());
    state.previousFont = dc->SelectObject(font);
    state.fontSelected = true;
    return TRUE;
}

void CAxisScale::EndLabels(CDC* dc, CDrawContext* context, const LabelState& state) const
{
    if (CCadWriter* writer = context->GetCadWriter()) {
        writer->ResetFont();
    } else {
        // Colour and mode were changed only on the device path.
        dc->SetTextColor(state.previousColor);
        dc->SetBkMode(state.previousMode);
    }
    if (state.fontSelected)
        dc->SelectObject(state.previousFont);
}

CAxisScale::LabelLayout CAxisScale::MeasureLabels(CDC* dc, CDrawContext* context) const
{
    LabelLayout layout;
    const SIZE first = dc->GetTextExtent(FormatValue(m_min));
    const SIZE last = dc->GetTextExtent(FormatValue(m_max));
    // Only the widths decide, and the minimum's box wins a tie. Values between the ends are not
    // measured.
    layout.box = last.cx > first.cx ? last : first;
    // The CAD writer takes page units, so the box is converted from device units.
    if (context->IsCadExport())
        layout.box = context->DeviceToPageSize(layout.box);
    // Left side, origin x 1000, tick length 200, gap 100: the anchor is 700.
    const long long reach = (long long)m_tickLength + m_labelGap;
    switch (m_side) {
    case kSideLeft: layout.anchor = ClampToInt(m_origin.x - reach); break;
    case kSideRight: layout.anchor = ClampToInt(m_origin.x + reach); break;
    case kSideTop: layout.anchor = ClampToInt(m_origin.y - reach); break;
    default: layout.anchor = ClampToInt(m_origin.y + reach); break;
    }
    return layout;
}

void CAxisScale::DrawLabel(CDC* dc, CDrawContext* context, const LabelLayout& layout, double value) const
{
    const CString text = FormatValue(value);
    const long long c = ValueToCoord(value);
    const long long w = layout.box.cx;
    const long long h = layout.box.cy;
    const long long anchor = layout.anchor;
    const bool vertical = IsVertical();
    RECT r{};
    if (CCadWriter* writer = context->GetCadWriter()) {
        // Vertical labels take the box width outside the anchor and twice the box height, centred
        // on the tick. Horizontal labels take twice the width, centred on the tick, and the height
        // outside the anchor.
        if (vertical) {
            r.left = ClampToInt(m_side == kSideLeft ? anchor - w : anchor);
            r.right = ClampToInt(r.left + w);
            r.top = ClampToInt(c - h);
            r.bottom = ClampToInt(c + h);
        } else {
            r.left = ClampToInt(c - w);
            r.right = ClampToInt(c + w);
            r.top = ClampToInt(m_side == kSideTop ? anchor - h : anchor);
            r.bottom = ClampToInt(r.top + h);
        }
        context->CheckCadResult(writer->Text(text.c_str(), &r, vertical ? 6 : 5));
        return;
    }
    if (vertical) {
        // The anchor and the tick coordinate are converted first, so the device-unit box applies
        // directly.
        const POINT d = context->PageToDevice(POINT{layout.anchor, int(c)});
        // On the left the box ends at the anchor, and the right-aligned text meets it.
        r.left = ClampToInt(m_side == kSideLeft ? d.x - w : d.x);
        r.right = ClampToInt(r.left + w);
        r.top = ClampToInt(d.y - h / 2);
        r.bottom = ClampToInt(r.top + h);
        dc->DrawText(text, &r, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    } else {
        const POINT d = context->PageToDevice(POINT{int(c), layout.anchor});
        // The box is centred on the tick, above the anchor on the top side and below it otherwise.
        r.left = ClampToInt(d.x - w / 2);
        r.right = ClampToInt(r.left + w);
        r.top = ClampToInt(m_side == kSideTop ? d.y - h : d.y);
        r.bottom = ClampToInt(r.top + h);
        dc->DrawText(text, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
}

void CAxisScale::Draw(CDC* dc, CDrawContext* context)
{
    // An invisible pen hides the labels as well as the line and ticks.
    if (!dc || !context || !m_pen.IsVisible())
        return;
    PenState pen;
    BeginPen(dc, context, pen);
    if (m_lineMode != kLineNone)
        DrawAxisLine(dc, context);
    // Ticks use the default limit, kMaxSteps. Labels pass kMaxLabels below.
    const int ticks = GetStepCount(m_min, m_max, m_tickPitch);
    for (int i = 0; i < ticks; ++i)
        DrawTickSegment(dc, context, ValueToCoord(GetStepValue(m_min, m_max, m_tickPitch, i)));

    // A label pitch of 0 draws no labels.
    if (m_labelPitch > 0 && m_labelFont.IsVisible()) {
        LabelState state;
        if (BeginLabels(dc, context, state)) {
            const LabelLayout layout = MeasureLabels(dc, context);
            const int labels = GetStepCount(m_min, m_max, m_labelPitch, kMaxLabels);
            for (int i = 0; i < labels; ++i)
                DrawLabel(dc, context, layout, GetStepValue(m_min, m_max, m_labelPitch, i));
            EndLabels(dc, context, state);
        }
    }
    // The pen is released last, after EndLabels has restored the label state.
    EndPen(dc, context, pen);
}

// Draws one tick at any value, inside the range or not, with the axis pen.
void CAxisScale::DrawTickAt(CDC* dc, CDrawContext* context, double value)
{
    if (!dc || !context || !m_pen.IsVisible())
        return;
    PenState pen;
    BeginPen(dc, context, pen);
    DrawTickSegment(dc, context, ValueToCoord(value));
    EndPen(dc, context, pen);
}

void CAxisScale::DrawLabelAt(CDC* dc, CDrawContext* context, double value)
{
    // Like Draw, this needs the pen visible as well as the label font.
    if (!dc || !context || !m_pen.IsVisible() || !m_labelFont.IsVisible())
        return;
    LabelState state;
    if (!BeginLabels(dc, context, state))
        return;
    // The box is the min/max label box measured here, not this value's own extent.
    DrawLabel(dc, context, MeasureLabels(dc, context), value);
    EndLabels(dc, context, state);
}

SIZE CAxisScale::GetValueLabelSize(CDC* dc, CDrawContext* context, double value) const
{
    if (!dc || !context)
        return SIZE{0, 0};
    CFont font;
    if (!m_labelFont.CreateZoomFont(dc, &font, *context))
        return SIZE{0, 0};
    const CFont previous = dc->SelectObject(font);
    // DT_CALCRECT draws nothing. It sets r to the text's extent.
    RECT r{0, 0, 4, 4};
    dc->DrawText(FormatValue(value), &r, DT_CALCRECT);
    dc->SelectObject(previous);
    // The extent is in device units and is returned in page units.
    return context->DeviceToPageSize(SIZE{r.right - r.left, r.bottom - r.top});
}

SIZE CAxisScale::GetLabelSize(CDC* dc, CDrawContext* context) const
{
    const SIZE first = GetValueLabelSize(dc, context, m_min);
    const SIZE last = GetValueLabelSize(dc, context, m_max);
    return last.cx > first.cx ? last : first;
}
