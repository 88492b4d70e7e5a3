// One scale of a graph axis: maps data values linearly onto one page coordinate (0.01 mm)
// and draws the axis line, the ticks and the value labels on a device or, during a CAD
// export, through the context's writer. Setters ignore values out of range.
#pragma once

#include "platform/IntClamp.h"
#include "common/QuickTrunc.h"
#include "document/CFontAttr.h"
#include "document/CPenAttr.h"
#include "platform/CDC.h"
#include "platform/types.h"

class CArchive;
class CDrawContext;

class CAxisScale {
public:
    // Side of the plot the axis lies on; left and right make a vertical axis.
    enum { kSideLeft = 0, kSideRight = 1, kSideTop = 2, kSideBottom = 3 };
    // 0: line over the data length; 1: over the total length with both margins; 2: none.
    enum { kLineData = 0, kLineTotal = 1, kLineNone = 2 };
    // The most positions one axis draws: kMaxSteps ticks, and kMaxLabels labels and grid
    // lines (at the label pitch; more labels than that overlap on any page). A finer pitch
    // draws only its first positions from the minimum, so that a damaged record draws
    // quickly; the axis pages refuse such a pitch where it is entered (CheckAxisPitches).
    static constexpr int kMaxSteps = 10000;
    static constexpr int kMaxLabels = 1000;

    CAxisScale();
    CAxisScale(const CAxisScale&) = default;
    CAxisScale& operator=(const CAxisScale&) = default;
    virtual ~CAxisScale() = default;

    // int version 100; line mode, reversed, side, start margin, end margin, length, tick
    // length, label gap, origin x, origin y; minimum, maximum, tick pitch, label pitch as
    // doubles; the pen and the label font. The label format is not stored. A record with
    // a range that is not finite and increasing, a negative or non-finite pitch or a mode
    // out of range throws CArchiveException and leaves the scale as it was.
    virtual void Serialize(CArchive& ar);

    void SetLineMode(int mode);
    int GetLineMode() const { return m_lineMode; }
    void SetReversed(int reversed);
    int IsReversed() const { return m_reversed; }
    // Moves the origin by the total length so the axis covers the same stretch of the
    // page, and flips the direction.
    void Reverse();
    void SetSide(int side);
    int GetSide() const { return m_side; }
    BOOL IsVertical() const { return m_side == kSideLeft || m_side == kSideRight; }
    void SetStartMargin(int margin);
    void SetEndMargin(int margin);
    void SetMargins(int start, int end);
    int GetStartMargin() const { return m_startMargin; }
    int GetEndMargin() const { return m_endMargin; }
    void SetLength(int length);
    int GetLength() const { return m_length; }
    int GetTotalLength() const;
    void SetTickLength(int length);
    int GetTickLength() const { return m_tickLength; }
    void SetLabelGap(int gap);
    int GetLabelGap() const { return m_labelGap; }
    void SetTickLengthAndGap(int length, int gap);
    void SetOrigin(POINT origin) { m_origin = origin; }
    POINT GetOrigin() const { return m_origin; }

    // Nothing when a == b; otherwise the smaller is the minimum. A span below the tick
    // pitch halves the span into the tick pitch.
    void SetRange(double a, double b);
    void SetMin(double value);
    void SetMax(double value);
    double GetMin() const { return m_min; }
    double GetMax() const { return m_max; }
    // Only 0 <= pitch < span.
    void SetTickPitch(double pitch);
    double GetTickPitch() const { return m_tickPitch; }
    void SetScale(double min, double max, double tickPitch);
    void SetLabelPitch(double pitch);
    double GetLabelPitch() const { return m_labelPitch; }
    // Null: back to "%.0f". Two or more characters: referenced, not copied (the text must
    // outlive the scale). Shorter texts are ignored. Values of 1e15 and more (only a
    // damaged range reaches them) are labelled with an exponent and 15 significant digits
    // whatever the format, so that no label runs to hundreds of digits.
    void SetLabelFormat(const char* format);
    const char* GetLabelFormat() const;

    void ShowLine(BOOL show) { m_pen.SetVisible(show); }
    void ShowLabels(BOOL show) { m_labelFont.SetVisible(show); }
    CPenAttr& GetPen() { return m_pen; }
    const CPenAttr& GetPen() const { return m_pen; }
    CFontAttr& GetLabelFont() { return m_labelFont; }
    const CFontAttr& GetLabelFont() const { return m_labelFont; }

    // Not clamped: values outside the range lie beyond the ends.
    int ValueToCoord(double value) const
    {
        const long long offset = ScaledOffset(value) + m_startMargin;
        return ClampToInt(m_reversed ? Base() - offset : Base() + offset);
    }
    POINT ValueToPoint(double value) const
    {
        const int c = ValueToCoord(value);
        return IsVertical() ? POINT{m_origin.x, c} : POINT{c, m_origin.y};
    }
    // The minimum's point moved by the tick length away from the plot.
    POINT GetMinTickEnd() const;

    void Draw(CDC* dc, CDrawContext* context);
    void DrawTickAt(CDC* dc, CDrawContext* context, double value);
    void DrawLabelAt(CDC* dc, CDrawContext* context, double value);
    // Page units; (0, 0) when the label font cannot be made.
    SIZE GetValueLabelSize(CDC* dc, CDrawContext* context, double value) const;
    // The wider of the minimum's and the maximum's label (the minimum's on a tie).
    SIZE GetLabelSize(CDC* dc, CDrawContext* context) const;

    // Positions at a pitch over [min, max]: value i is min + i × pitch for i below the
    // count; the last one is max itself when the range is a whole number of pitches (within
    // rounding). 0 for a pitch that is not above 0 or a range that is not finite; at most
    // limit (kMaxSteps for ticks, kMaxLabels for labels and grid lines).
    static int GetStepCount(double min, double max, double pitch, int limit = kMaxSteps);
    static double GetStepValue(double min, double max, double pitch, int index);

private:
    struct PenState {
        CPen previous;
        bool selected = false;
    };
    struct LabelState {
        CFont previousFont;
        bool fontSelected = false;
        COLORREF previousColor = 0;
        int previousMode = 0;
    };
    struct LabelLayout {
        SIZE box{};        // label box (device units, page units in a CAD export)
        int anchor = 0;    // page coordinate across the axis
    };
    void BeginPen(CDC* dc, CDrawContext* context, PenState& state) const;
    void EndPen(CDC* dc, CDrawContext* context, const PenState& state) const;
    void DrawTickSegment(CDC* dc, CDrawContext* context, int coord) const;
    void DrawAxisLine(CDC* dc, CDrawContext* context) const;
    void DrawLine(CDC* dc, CDrawContext* context, POINT from, POINT to) const;
    // Device: the zoomed label font with its colour and mode; CAD: the writer's font (the
    // zoomed font is still selected for measuring when it can be made). FALSE: no labels.
    BOOL BeginLabels(CDC* dc, CDrawContext* context, LabelState& state) const;
    void EndLabels(CDC* dc, CDrawContext* context, const LabelState& state) const;
    LabelLayout MeasureLabels(CDC* dc, CDrawContext* context) const;
    void DrawLabel(CDC* dc, CDrawContext* context, const LabelLayout& layout, double value) const;
    CString FormatValue(double value) const;
    int Base() const { return IsVertical() ? m_origin.y : m_origin.x; }
    void RecomputeSpan() { m_span = m_max - m_min; }
    // (value - minimum) * length / span, truncated toward zero and clamped to int. Graphs
    // convert every record, so the length is divided by the span once and multiplied in;
    // multiplying and then dividing decides only where that could differ (QuickTrunc).
    long long ScaledOffset(double value) const
    {
        if (m_factorLength != m_lengthDouble || m_factorSpan != m_span)
            UpdateFactor();
        long long whole;
        if (QuickTrunc((value - m_min) * m_factor, &whole))
            return ClampToInt(whole);
        return ExactScaledOffset(value);
    }
    void UpdateFactor() const;
    long long ExactScaledOffset(double value) const;

    int m_lineMode = kLineData;
    int m_reversed = 0;
    int m_side = kSideBottom;
    int m_startMargin = 0;
    int m_endMargin = 0;
    int m_length = 10000;
    int m_tickLength = 200;
    int m_labelGap = 100;
    POINT m_origin{};
    double m_min = 0.0;
    double m_max = 100.0;
    double m_tickPitch = 10.0;
    double m_labelPitch = 50.0;
    double m_lengthDouble = 10000.0;
    double m_span = 100.0;
    // The length over the span, and the two it was made from.
    mutable double m_factor = 100.0;
    mutable double m_factorLength = 10000.0;
    mutable double m_factorSpan = 100.0;
    const char* m_labelFormat = nullptr;   // not owned
    CPenAttr m_pen;
    CFontAttr m_labelFont;
};
