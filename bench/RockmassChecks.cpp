/*
 * Checks a drawn rock-mass chart against its data by drawing each member once onto a DrawTally,
 * whose callback sorts every recorded drawing call that lands in the member's device rectangle,
 * then comparing those counts with counts worked out from the table's records. The density and
 * frequency checks recount bars, marks and label texts from the depth and aperture columns, while
 * the curve check only asks that lines in the main pen span half the rectangle. Each callback
 * reads area, colours, fonts and sizes by reference, and these are filled in after the
 * CDrawContext is made and before draw runs, so that order must hold. CheckRockmassDrawing runs
 * the checks in turn and returns the first fault, or "" when there is none.
 */
#include "RockmassChecks.h"

#include "DrawTally.h"
#include "DrawnTexts.h"
#include "TextInkDC.h"
#include "data/CDataTable.h"
#include "data/CGraphDataSource.h"
#include "data/CNumberColumn.h"
#include "depthgraphs/CAcmCountGraph.h"
#include "depthgraphs/CAcmGraph.h"
#include "depthgraphs/CAcmWidthGraph.h"
#include "depthgraphs/CCrkDensityGraph.h"
#include "depthgraphs/CCrkFreqGraph.h"
#include "depthgraphs/CRockmassGraph.h"
#include "depthgraphs/DiscontinuityState.h"
#include "document/CDrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The depth (kind 1, code 100) and aperture (kind 3, code 105) columns of the bench table.
const CNumberColumn* DepthColumn(const CDataTable& table)
{
    // dynamic_cast yields null when the column found is not a CNumberColumn, so callers treat a
    // column of the wrong type like an absent one.
    return dynamic_cast<const CNumberColumn*>(table.FindColumnByKindCode(1, 100));
}

const CNumberColumn* ApertureColumn(const CDataTable& table)
{
    return dynamic_cast<const CNumberColumn*>(table.FindColumnByKindCode(3, 105));
}

// Orders the corners so that left ≤ right and top ≤ bottom whichever way the page-to-device
// mapping turns them, as Inside needs.
RECT NormalizedDeviceRect(const CDrawContext& context, const RECT& page)
{
    const RECT d = context.PageToDeviceRect(page);
    return RECT{std::min(d.left, d.right), std::min(d.top, d.bottom), std::max(d.left, d.right),
                std::max(d.top, d.bottom)};
}

// Within the rectangle, right and bottom included, `slack` pixels more each way.
bool Inside(const RECT& r, POINT p, int slack = 1)
{
    return p.x >= r.left - slack && p.x <= r.right + slack && p.y >= r.top - slack && p.y <= r.bottom + slack;
}

// How far beyond its graph's rectangle a label drawn in the font may reach: labels stand
// beside the marks and bars they belong to, those at the graph's ends partly outside it.
int LabelSlack(const LOGFONT& font)
{
    // The absolute value is taken because a LOGFONT height may be negative; a height of -12 gives
    // 25 pixels of slack.
    return 2 * std::abs(int(font.lfHeight)) + 1;
}

POINT CentreOf(const RECT& r)
{
    // The sums are taken in 64 bits so that large coordinates cannot overflow, and halves round
    // toward zero: left 3 and right 8 give 5.
    return POINT{LONG((int64_t(r.left) + r.right) / 2), LONG((int64_t(r.top) + r.bottom) / 2)};
}

bool SameFont(const LOGFONT& a, const LOGFONT& b)
{
    // Only height and face name are compared, so a bold or italic font of the same size and face
    // counts as the same font.
    return a.lfHeight == b.lfHeight && std::strcmp(a.lfFaceName, b.lfFaceName) == 0;
}

std::string CountFault(const char* what, int drawn, int wanted)
{
    // An empty string means the counts agree; nothing wanted is itself a fault, reported as "0
    // drawn for 0", so a check that finds nothing to expect fails.
    if (wanted > 0 && drawn == wanted)
        return {};
    return std::string(what) + ": " + std::to_string(drawn) + " drawn for " + std::to_string(wanted);
}

} // namespace

std::string CheckDensityDrawing(CCrkDensityGraph& graph, const DrawOn& draw, DrawnCounts* counts)
{
    const CGraphDataSource& link = graph.GetDataSource();
    const CDataTable* table = link.GetTable();
    const CNumberColumn* depth = table ? DepthColumn(*table) : nullptr;
    const CNumberColumn* aperture = table ? ApertureColumn(*table) : nullptr;
    if (!depth || !aperture)
        return "the density graph: no depth or aperture column";
    // What the records say: every shown record on the depth axis that is open (the open
    // category, or an aperture above 0), labelled with its aperture (0 when grouted and the
    // grout option is on).
    const CategoryRule open = FindOpenRule(table), grout = FindGroutRule(table);
    const double low = graph.GetDepthAxis()->GetMin(), high = graph.GetDepthAxis()->GetMax();
    DrawnTexts wantedLabels;
    int wantedBars = 0, hairCracks = 0;
    for (int r = 0; r < table->GetRecordCount(); ++r) {
        const double d = depth->GetValue(r), a = aperture->GetValue(r);
        // The negated range test also skips a NaN depth, because every comparison with NaN is
        // false.
        if (!link.IsRecordShown(r) || !(d >= low && d <= high))
            continue;
        // Only an aperture of exactly 0 makes a hair crack, so a negative or NaN aperture that is
        // not in the open category counts as neither open nor hair.
        if (!(open.Matches(r) || a > 0)) {
            hairCracks += a == 0;
            continue;
        }
        ++wantedBars;
        const double shown = graph.IsGroutApplied() && grout.Matches(r) ? 0.0 : a;
        // Labels are keyed by their formatted text with a count per text, so equal apertures add
        // to one entry and CompareTexts compares them as a multiset.
        ++wantedLabels[CCrkDensityGraph::FormatApertureLabel(graph.GetLabelFormat().c_str(), shown).str()];
    }

    // What lands in the graph's rectangle: lines in the open-crack pen, outlined marks of
    // the open-crack marker's size, and single-line texts in the number font beside them.
    DrawnTexts labels;
    int bars = 0, marks = 0;
    RECT area{};
    LOGFONT numberFont{};
    COLORREF barColor = 0;
    int markSize = 0;
    DrawTally tally([&](const CRecordDC::Record& r) {
        RECT box = r.rect;
        // A polygon is measured by the bounding box of its points rather than by r.rect.
        if (r.kind == CRecordDC::Kind::Polygon && !r.points.empty()) {
            box = RECT{r.points[0].x, r.points[0].y, r.points[0].x, r.points[0].y};
            for (const POINT& p : r.points)
                box = RECT{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                           std::max(box.bottom, p.y)};
        }
        // The tests are tried in order, so each record counts as at most one of bar, mark or
        // label; a bar must be a two-point line in the bar colour, not the null pen, with both
        // ends inside.
        if (r.kind == CRecordDC::Kind::Polyline && r.points.size() == 2 && r.pen.lopnColor == barColor &&
            r.pen.lopnStyle != PS_NULL && Inside(area, r.points[0]) && Inside(area, r.points[1]))
            ++bars;
        else if ((r.kind == CRecordDC::Kind::Polygon || r.kind == CRecordDC::Kind::Ellipse ||
                  r.kind == CRecordDC::Kind::Rectangle) &&
                 std::abs(box.right - box.left - markSize) <= 1 && std::abs(box.bottom - box.top - markSize) <= 1 &&
                 Inside(area, CentreOf(box)))
            ++marks;
        else if (r.kind == CRecordDC::Kind::DrawText && r.format == (DT_LEFT | DT_VCENTER | DT_SINGLELINE) &&
                 SameFont(r.font, numberFont) && Inside(area, CentreOf(r.rect), LabelSlack(numberFont)))
            ++labels[r.text];
    });
    // The tally only calls back during draw, so the area, font, colour and mark size set below,
    // all taken from this context, are in place before any record is sorted.
    CDrawContext context(&tally);
    area = NormalizedDeviceRect(context, graph.GetRect());
    CFont font;
    if (!graph.GetNumberFont().CreateZoomFont(&tally, &font, context))
        return "the density graph: no number font";
    numberFont = font.Log();
    barColor = graph.GetOpenPen().GetDrawColor(context.IsColorOutput());
    // A mark is as wide as its marker's height rounded down to even (CMarkerSet::DrawShape).
    // Crosses, plus signs and dots are not counted; hair cracks' marks of the same size are.
    const CMarkerSet& markers = graph.GetMarkers();
    // The device height is rounded down to even: a marker 7 pixels high gives a mark size of 6.
    auto sizeOf = [&](int index) { return context.PageToDeviceSize(markers.GetMarkerSize(index)).cy / 2 * 2; };
    auto outlined = [&](int index) {
        const int shape = markers.GetShape(index);
        return shape != CMarkerSet::kDiagonalCross && shape != CMarkerSet::kPlus && shape != CMarkerSet::kDot;
    };
    markSize = sizeOf(0);
    // Hair-crack marks that are outlined and within 2 pixels of the open-crack size cannot be told
    // apart by the tally, so they are added to the marks wanted.
    const bool hairAlike = outlined(1) && std::abs(sizeOf(1) - markSize) <= 2;
    const int wantedMarks = wantedBars + (hairAlike ? hairCracks : 0);
    draw(tally, context);
    int drawnLabels = 0;
    for (const auto& [text, n] : labels)
        drawnLabels += n;
    if (counts)
        *counts = DrawnCounts{bars, drawnLabels, marks};
    std::string fault = CountFault("the density graph's open-crack bars", bars, wantedBars);
    // Marks are compared only when the open-crack marker is an outlined shape; each later
    // comparison runs only if the earlier ones found nothing, so the first fault is returned.
    if (fault.empty() && outlined(0))
        fault = CountFault("the density graph's open-crack marks", marks, wantedMarks);
    if (fault.empty())
        fault = CompareTexts("the density graph's aperture labels", wantedLabels, labels);
    return fault;
}

std::string CheckFreqDrawing(CCrkFreqGraph& graph, const DrawOn& draw, DrawnCounts* counts)
{
    const CGraphDataSource& link = graph.GetDataSource();
    const CDataTable* table = link.GetTable();
    const CNumberColumn* depth = table ? DepthColumn(*table) : nullptr;
    const CNumberColumn* aperture = table ? ApertureColumn(*table) : nullptr;
    if (!depth || !aperture)
        return "the frequency graph: no depth or aperture column";
    const CCrkFreqTable& bins = graph.GetBinTable();
    const int n = bins.GetCount();
    if (n <= 0)
        return "the frequency graph has no bins";
    // The bins counted again from the records: a shown record from the start depth down
    // falls into the interval it lies in, one on the last bin's lower edge into that bin.
    const double start = graph.GetStartDepth(), interval = graph.GetInterval();
    const CategoryRule open = FindOpenRule(table), grout = FindGroutRule(table);
    std::vector<CCrkFreqBin> counted(static_cast<size_t>(n));
    for (int r = 0; r < table->GetRecordCount(); ++r) {
        if (!link.IsRecordShown(r))
            continue;
        // The bin index is the whole number of intervals below the depth: with start 10 and
        // interval 5, a depth of 27 gives floor(3.4) = 3.
        const double k = std::floor((depth->GetValue(r) - start) / interval);
        // A negative or NaN index is dropped, and an index of exactly n is folded into the last
        // bin below: with 4 bins, an index of 4 lands in bin 3.
        if (!(k >= 0) || k > n)
            continue;
        CCrkFreqBin& bin = counted[size_t(std::min(int(k), n - 1))];
        ++bin.total;
        // The open category decides when the table has one; otherwise an aperture above 0 makes a
        // record open.
        bin.open += open.Found() ? open.Matches(r) != FALSE : aperture->GetValue(r) > 0;
        bin.grouted += grout.Matches(r) != FALSE;
    }
    for (int i = 0; i < n; ++i) {
        const CCrkFreqBin& b = *bins.GetBin(i);
        const CCrkFreqBin& c = counted[size_t(i)];
        // The first bin whose stored counts differ from the recount is reported, and the drawing
        // is not checked.
        if (b.total != c.total || b.open != c.open || b.grouted != c.grouted)
            return "the frequency graph's bin " + std::to_string(i) + " holds " + std::to_string(b.total) + "/" +
                   std::to_string(b.open) + "/" + std::to_string(b.grouted) + " records for " +
                   std::to_string(c.total) + "/" + std::to_string(c.open) + "/" + std::to_string(c.grouted) +
                   " (all/open/grouted)";
    }
    // What the bins the depth axis shows must draw.
    const bool groutRow = graph.IsGroutShown() != FALSE;
    int wantedBars = 0;
    DrawnTexts wantedLabels;
    for (const CCrkFreqTable::Span& span :
         bins.GetVisibleSpans(graph.GetDepthAxis()->GetMin(), graph.GetDepthAxis()->GetMax())) {
        const CCrkFreqBin& c = counted[size_t(span.bin)];
        // Each visible span wants its total bar and label even when the total is 0; the open bar
        // needs an open count above 0, and the grout bar also wants a percentage label.
        ++wantedBars;
        ++wantedLabels[std::to_string(c.total)];
        if (c.open > 0) {
            ++wantedBars;
            ++wantedLabels[std::to_string(c.open)];
        }
        if (groutRow && c.grouted > 0) {
            ++wantedBars;
            ++wantedLabels[std::to_string(c.grouted)];
            // The percentage is truncated integer division in 64 bits: 3 grouted of 7 gives 42.
            ++wantedLabels[std::to_string(c.total > 0 ? int(int64_t(c.grouted) * 100 / c.total) : 0)];
        }
    }

    // What lands in the graph's rectangle: rectangles in the bar pen filled with one of
    // the bars' brushes, single-line texts in the value font.
    DrawnTexts labels;
    int bars = 0;
    RECT area{};
    LOGFONT valueFont{};
    COLORREF barColor = 0;
    std::vector<LOGBRUSH> fills;
    DrawTally tally([&](const CRecordDC::Record& r) {
        // A bar must be a rectangle in the bar pen's colour, centred inside the area, whose brush
        // matches one of the three fills in style, colour and hatch.
        if (r.kind == CRecordDC::Kind::Rectangle && r.pen.lopnColor == barColor && Inside(area, CentreOf(r.rect)) &&
            std::any_of(fills.begin(), fills.end(), [&](const LOGBRUSH& b) {
                return b.lbStyle == r.brush.lbStyle && b.lbColor == r.brush.lbColor && b.lbHatch == r.brush.lbHatch;
            }))
            ++bars;
        else if (r.kind == CRecordDC::Kind::DrawText && (r.format & (DT_VCENTER | DT_SINGLELINE)) ==
                                                            (DT_VCENTER | DT_SINGLELINE) &&
                 SameFont(r.font, valueFont) && Inside(area, CentreOf(r.rect), LabelSlack(valueFont)))
            ++labels[r.text];
    });
    CDrawContext context(&tally);
    area = NormalizedDeviceRect(context, graph.GetRect());
    CFont font;
    if (!graph.GetValueFont().CreateZoomFont(&tally, &font, context))
        return "the frequency graph: no value font";
    valueFont = font.Log();
    barColor = graph.GetBarPen().GetDrawColor(context.IsColorOutput());
    // A fill whose brush cannot be created is left out of fills, so bars drawn in it are not
    // counted.
    for (CFillAttr* fill : {&graph.GetTotalFill(), &graph.GetOpenFill(), &graph.GetGroutFill()}) {
        CBrush brush;
        if (fill->CreateBrush(&brush, context))
            fills.push_back(brush.Log());
    }
    draw(tally, context);
    int drawnLabels = 0;
    for (const auto& [text, count] : labels)
        drawnLabels += count;
    if (counts)
        *counts = DrawnCounts{bars, drawnLabels};
    std::string fault = CountFault("the frequency graph's bars", bars, wantedBars);
    if (fault.empty())
        fault = CompareTexts("the frequency graph's count labels", wantedLabels, labels);
    return fault;
}

std::string CheckCurveDrawing(const char* what, CAcmGraph& graph, const DrawOn& draw, int* segments)
{
    // The lines in the curve's pen within the graph's rectangle, and the box they span.
    RECT area{}, spanned{};
    COLORREF curveColor = 0;
    int lines = 0;
    DrawTally tally([&](const CRecordDC::Record& r) {
        if (r.kind != CRecordDC::Kind::Polyline || r.points.size() != 2 || r.pen.lopnColor != curveColor ||
            r.pen.lopnStyle == PS_NULL || !Inside(area, r.points[0]) || !Inside(area, r.points[1]))
            return;
        const POINT a = r.points[0], b = r.points[1];
        const RECT line{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        // The first accepted line sets the spanned box; each later one widens it to the union.
        spanned = lines == 0 ? line
                             : RECT{std::min(spanned.left, line.left), std::min(spanned.top, line.top),
                                    std::max(spanned.right, line.right), std::max(spanned.bottom, line.bottom)};
        ++lines;
    });
    CDrawContext context(&tally);
    area = NormalizedDeviceRect(context, graph.GetRect());
    curveColor = graph.GetMainPen().GetDrawColor(context.IsColorOutput());
    draw(tally, context);
    if (segments)
        *segments = lines;
    const long long width = area.right - area.left, height = area.bottom - area.top;
    // The test is made in 64 bits: in a 400-pixel-wide area, lines spanning 210 pixels pass
    // because 420 ≥ 400, and no lines at all always fail.
    const bool spans = lines > 0 && (2LL * (spanned.right - spanned.left) >= width ||
                                     2LL * (spanned.bottom - spanned.top) >= height);
    if (spans)
        return {};
    return std::string(what) + ": " + std::to_string(lines) + " lines drawn in its pen" +
           (lines > 0 ? ", spanning " + std::to_string(spanned.right - spanned.left) + " by " +
                            std::to_string(spanned.bottom - spanned.top) + " pixels of its " + std::to_string(width) +
                            " by " + std::to_string(height)
                      : std::string()) +
           " (a curve along half its rectangle expected)";
}

std::string CheckRockmassDrawing(CRockmassGraph& chart, const DrawOn& draw, DrawnCounts* density, DrawnCounts* freq,
                                 int* textLines)
{
    // The checks stop at the first fault, so counts for later members stay unwritten when an
    // earlier check fails, and the curve checks report no segment counts.
    std::string fault = CheckDensityDrawing(*chart.GetDensityGraph(), draw, density);
    if (fault.empty())
        fault = CheckFreqDrawing(*chart.GetFreqGraph(), draw, freq);
    if (fault.empty())
        fault = CheckCurveDrawing("the count graph's cumulative curve", *chart.GetCountGraph(), draw);
    if (fault.empty())
        fault = CheckCurveDrawing("the aperture graph's cumulative curve", *chart.GetApertureGraph(), draw);
    if (fault.empty())
        fault = CheckTextInk("the rock-mass chart's text", draw, textLines);
    return fault;
}
