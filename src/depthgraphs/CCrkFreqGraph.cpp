/*
 * Counts discontinuities into depth bins and draws each bin as bars with count labels. SetupGraph
 * builds the depth axis and takes its minimum as the bin start. It then counts the bins in the
 * table and fits the value axis to the largest total. DrawContents draws the shared graph parts,
 * then the total, open and grouted bars and their labels for every bin visible on the depth axis,
 * through the CAD writer or through a GDI device. The property sheet and the rock-mass pages copy
 * settings out and back in, counting again only when the interval or the start depth changed.
 */
#include "depthgraphs/CCrkFreqGraph.h"

#include "depthgraphs/PagePoint.h"

#include "data/CNumberFormat.h"
#include "depthgraphs/CAcmWidthDispPage.h"
#include "depthgraphs/CCrkFreqPropSheet.h"
#include "depthgraphs/CRmCrkFreqGraphPage.h"
#include "depthgraphs/DepthGraphDisplay.h"
#include "depthgraphs/DepthGraphDrawing.h"
#include "document/CCadWriter.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "document/TextMeasure.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"
#include "platform/CWnd.h"
#include "platform/MeasureDC.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <new>
#include <utility>

namespace {

constexpr const char* kCrkFreqGraphValueTitle = "割れ目頻度 (本)";

// Where a label box of the size goes: x is its left edge, centre or right edge
// (horizontal 0, 1, 2), y its top edge, centre or bottom edge (vertical 0, 1, 2).
RECT PlaceBox(SIZE size, long long x, long long y, int horizontal, int vertical)
{
    // Example: a box of size 40×20 at x=100 with horizontal 1 spans 80 to 120. The sums are done
    // in long long and clamped to int, so boxes near the coordinate limits cannot overflow.
    const long long left = horizontal == 0 ? x : horizontal == 1 ? x - size.cx / 2 : x - size.cx;
    const long long top = vertical == 0 ? y : vertical == 1 ? y - size.cy / 2 : y - size.cy;
    return RECT{ClampToInt(left), ClampToInt(top), ClampToInt(left + size.cx), ClampToInt(top + size.cy)};
}

CString NumberText(int value)
{
    // Sixteen chars hold any int, whose longest text is 11 chars. to_chars writes no terminator,
    // so the length comes from the returned end pointer.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return CString(digits, int(end - digits));
}

} // namespace

CCrkFreqGraph::CCrkFreqGraph()
{
    SetTypeCode(kTypeCrkFreqGraph);
    m_dataSource.SetEnabled(TRUE);
    // Depth graphs are never activated in place.
    SetCanActivate(FALSE);
    // This margin is provisional; FitValueAxisMargin replaces it once the label text has been
    // measured.
    GetValueAxis()->SetStartMargin(kValueStartMargin);
    m_valueFont.SetPointSize(5);
    m_barPen.Set(PS_SOLID, 1, RGB(0, 0, 0));
    m_totalFill.Set(BS_SOLID, RGB(255, 255, 255), HS_DIAGCROSS);
    m_openFill.Set(BS_HATCHED, RGB(255, 0, 255), HS_FDIAGONAL);
    m_groutFill.Set(BS_HATCHED, RGB(0, 0, 255), HS_DIAGCROSS);

    // The legend exists from construction on, and its rows take the graph's initial flags before
    // its cells are made.
    InstallLegend();
    CCrkFreqLegend* legend = GetFreqLegend();
    legend->ShowGroutRow(m_groutShown);
    legend->ShowWaterRow(IsWaterLevelShown());
    legend->ShowTitle(m_legendTitleShown);
    legend->InitCells();
}

CCrkFreqGraph::~CCrkFreqGraph() = default;

std::unique_ptr<CGraphLegend> CCrkFreqGraph::NewLegend() const
{
    return std::make_unique<CCrkFreqLegend>();
}

CCrkFreqLegend* CCrkFreqGraph::GetFreqLegend() const
{
    // The static cast assumes that the installed legend is the CCrkFreqLegend that NewLegend
    // makes.
    return static_cast<CCrkFreqLegend*>(GetLegend());
}

BOOL CCrkFreqGraph::SetCollection(double interval, double start)
{
    // !(interval > 0) also turns away NaN, and isfinite catches infinities. For example, an
    // interval of 0 or −1 returns FALSE and leaves the old values in place.
    if (!(interval > 0) || !std::isfinite(interval) || !std::isfinite(start))
        return FALSE;
    m_interval = interval;
    m_start = start;
    return TRUE;
}

// --- Legend

void CCrkFreqGraph::SyncLegend()
{
    CCrkFreqLegend* legend = GetFreqLegend();
    legend->SetSamplePen(m_barPen);
    legend->SetFills(m_totalFill, m_openFill, m_groutFill);
    legend->ShowGroutRow(m_groutShown);
    legend->ShowWaterRow(IsWaterLevelShown());
    legend->ShowTitle(m_legendTitleShown);
    // Called after any change to the pen, the fills or the flags, so that the legend's rows and
    // size match the graph.
    legend->UpdateLayout();
}

void CCrkFreqGraph::ShowLegendTitle(BOOL show)
{
    m_legendTitleShown = show ? TRUE : FALSE;
    GetFreqLegend()->ShowTitle(m_legendTitleShown);
    GetFreqLegend()->UpdateLayout();
}

void CCrkFreqGraph::ShowLegendBox()
{
    SyncLegend();
    // Synced before it becomes visible, so the legend never shows out-of-date fills or rows.
    GetLegend()->SetVisible(TRUE);
}

// --- Bins and axes

BOOL CCrkFreqGraph::ComputeSeries()
{
    return ComputeTable();
}

BOOL CCrkFreqGraph::ComputeTable()
{
    // The data-ready flag follows the last count, so a failed count also stops InitialSetup from
    // placing the value title.
    m_dataReady = m_table.Compute(&m_dataSource, m_interval, m_start);
    return m_dataReady;
}

BOOL CCrkFreqGraph::SetupValueAxis()
{
    // Rounded up to a multiple of ten. Example: a largest total of 23 gives 23/10 = 2, plus 1 for
    // the remainder, so the top is 30. A total of 30 stays 30, and no bins gives 10.
    const long long largest = m_table.GetCount() > 0 ? m_table.GetMaxTotal() : 10;
    const long long top = (largest / 10 + (largest % 10 != 0 ? 1 : 0)) * 10;
    SetValueUnit(0);
    m_valueScale.SetScaleMode(FALSE);
    UpdateHandleMask();
    CAxisSet& axis = *GetValueAxis();
    // A top of 0 (every bin empty) keeps the previous range
    // and labels nothing (label pitch 0).
    axis.SetScale(0, double(top), 10, 5);
    // A label pitch equal to the top puts labels only at 0 and at the top.
    axis.SetLabelPitch(double(top));
    axis.SetLabelFormat("%.0f");
    axis.ShowLabels(TRUE);
    m_valueAxisValid = TRUE;
    FitSizeToAxes();
    return TRUE;
}

void CCrkFreqGraph::FitValueAxisMargin()
{
    // "100" stands for a three-digit count. A horizontal graph needs room for the text's height
    // and a vertical one for its width, and kLabelGap is added on top.
    const SIZE text = GetTextSizeInFont("100", m_valueFont, 2, 2);
    const int margin = m_direction == kDirectionHorizontal ? text.cy : text.cx;
    GetValueAxis()->SetStartMargin(margin + kLabelGap);
    FitSizeToAxes();
}

BOOL CCrkFreqGraph::SetupGraph()
{
    if (!SetupDepthAxis()) {
        ClearGraph();
        return FALSE;
    }
    // The bins always start at the depth axis minimum, which overrides the stored start depth
    // whenever the graph is set up.
    m_start = GetDepthAxis()->GetMin();
    // The value axis is set up only after the count has succeeded.
    if (!ComputeTable() || !SetupValueAxis()) {
        ClearGraph();
        return FALSE;
    }
    PlaceAxisTitles(kCrkFreqGraphValueTitle);
    PlaceFilterBoxAndLegend(TRUE);
    FitValueAxisMargin();
    GetValueAxis()->ShowGrid(TRUE);
    GetValueAxis()->GetGridPen()->SetStyle(PS_DASH);
    return TRUE;
}

void CCrkFreqGraph::ClearGraph()
{
    // With the table empty and data-ready cleared, DrawBars finds no spans to draw.
    m_table.RemoveAll();
    m_dataReady = FALSE;
    InvalidateAxes();
    HideSubItems(FALSE);
}

BOOL CCrkFreqGraph::InitialSetup()
{
    const BOOL result = CDepthGraph::InitialSetup();
    // The margin for the upright graph first, so that the width is what it says and the
    // value title, the filter box and the legend are placed once on the final rectangle.
    FitValueAxisMargin();
    SIZE size = GetSize();
    size.cx = kPlacedWidth;
    SetSize(size);
    // The value title is placed only when there is counted data.
    if (m_dataReady)
        PlaceValueTitle();
    PlaceFilterBoxAndLegend(FALSE);
    return result;
}

// --- Labels

int CCrkFreqGraph::GroutPercent(int grouted, int total)
{
    // An empty bin would divide by zero, so it gives 0. Example: 3 grouted out of 7 gives 300/7 =
    // 42, truncated. The product is taken in long long so that large counts cannot overflow.
    if (total <= 0)
        return 0;
    return int((long long)grouted * 100 / total);
}

CCrkFreqGraph::BinLabels CCrkFreqGraph::MakeBinLabels(const CCrkFreqBin& bin, BOOL groutShown)
{
    BinLabels labels;
    labels.total = NumberText(bin.total);
    // A zero count gets no text and no bar, but the total is always labelled, even when it is 0.
    labels.openShown = bin.open > 0;
    if (labels.openShown)
        labels.open = NumberText(bin.open);
    labels.groutShown = groutShown && bin.grouted > 0;
    if (labels.groutShown) {
        labels.grouted = NumberText(bin.grouted);
        labels.percent = NumberText(GroutPercent(bin.grouted, bin.total));
    }
    return labels;
}

// --- Drawing

void CCrkFreqGraph::DrawContents(CDC* dc, CDrawContext& context, BOOL withLegend)
{
    // Without a device, only a CAD export has anywhere to draw.
    if (!dc && !context.IsCadExport())
        return;
    if (!DrawGraphParts(dc, context, withLegend))
        return;
    // An allocation failure while building spans or label caches stops only the bars; the rest of
    // the graph has already been drawn.
    try {
        DrawBars(dc, context);
    } catch (const std::bad_alloc&) {
    }
}

void CCrkFreqGraph::DrawBars(CDC* dc, CDrawContext& context)
{
    // Only the bins that overlap the depth axis's current range are drawn.
    const std::vector<CCrkFreqTable::Span> spans =
        m_table.GetVisibleSpans(GetDepthAxis()->GetMin(), GetDepthAxis()->GetMax());
    if (spans.empty())
        return;
    const BOOL color = context.IsColorOutput();
    // Each of the four label kinds gets its own page-to-device cache, indexed by BinLabel.
    LabelPass pass{{DeviceRectCache(context), DeviceRectCache(context), DeviceRectCache(context), DeviceRectCache(context)},
                   {}};
    // The label boxes are measured on the device, or on the measuring screen in a CAD
    // export without one.
    std::unique_ptr<CDC> screen;
    CDC* measure = dc;
    if (!measure) {
        // A CAD export may come without a device, so label sizes are then measured on a separate
        // screen DC that lives until DrawBars returns.
        screen = CreateMeasureDC();
        measure = screen.get();
    }
    // In a CAD export the font is set once for all labels, and the bars get no rectangle cache.
    if (CCadWriter* writer = context.GetCadWriter()) {
        const CString face = m_valueFont.GetFaceName();
        writer->SetFont(face.c_str(), m_valueFont.GetPointSize(), m_valueFont.GetDrawColor(color));
        for (const CCrkFreqTable::Span& span : spans)
            DrawBin(dc, measure, context, span, &pass, nullptr);
        writer->ResetFont();
        return;
    }
    CFont font;
    // The device's font, text colour and background mode are saved here and restored after the
    // bars.
    const CFont previousFont = dc->GetCurrentFont();
    const COLORREF previousColor = dc->GetTextColor();
    const int previousMode = dc->GetBkMode();
    LabelPass* labels = nullptr;
    // If the zoomed font cannot be made, the bars are still drawn but labels stays null, so no
    // counts are written.
    if (m_valueFont.CreateZoomFont(dc, &font, context)) {
        dc->SetTextColor(m_valueFont.GetDrawColor(color));
        dc->SetBkMode(m_valueFont.GetBkMode());
        dc->SelectObject(font);
        labels = &pass;
    }
    // A single cache converts every bar's page rectangle to the device.
    DeviceRectCache bars(context);
    for (const CCrkFreqTable::Span& span : spans)
        DrawBin(dc, measure, context, span, labels, &bars);
    dc->SelectObject(previousFont);
    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousColor);
}

void CCrkFreqGraph::DrawBar(CDC* dc, CDrawContext& context, const RECT& bar, const CFillAttr& fill,
                            DeviceRectCache* bars)
{
    RECT device = bars ? (*bars)(bar) : context.PageToDeviceRect(bar);
    // The device rectangle grows by one pixel to the right and downward before the box is drawn.
    device.right += 1;
    device.bottom += 1;
    DrawFilledBox(dc, context, bar, device, fill, m_barPen);
}

void CCrkFreqGraph::DrawBin(CDC* dc, CDC* measure, CDrawContext& context, const CCrkFreqTable::Span& span,
                            LabelPass* labels, DeviceRectCache* bars)
{
    // A span whose bin index is not in the table draws nothing.
    const CCrkFreqBin* bin = m_table.GetBin(span.bin);
    if (!bin)
        return;
    const CAxisSet& depth = *GetDepthAxis();
    const CAxisSet& value = *GetValueAxis();
    const bool vertical = m_direction == kDirectionVertical;
    const POINT from = depth.ValueToPoint(span.from);
    const POINT to = depth.ValueToPoint(span.to);
    const POINT zero = value.ValueToPoint(0);
    // The bar of a count: along the depth axis over the span, across it from 0 to the count.
    auto bar = [&](int count) {
        const POINT v = value.ValueToPoint(count);
        // A vertical graph's bar runs along x from zero to the count over the span's y range; a
        // horizontal graph's bar runs along y over the span's x range.
        return vertical ? NormalizedRect(zero.x, from.y, v.x, to.y) : NormalizedRect(from.x, v.y, to.x, zero.y);
    };
    const BinLabels text = MakeBinLabels(*bin, m_groutShown);
    const RECT total = bar(bin->total);
    const RECT open = bar(bin->open);
    const RECT grout = bar(bin->grouted);
    // The open and grouted bars are drawn after the total bar, on top of it.
    DrawBar(dc, context, total, m_totalFill, bars);
    if (text.openShown)
        DrawBar(dc, context, open, m_openFill, bars);
    if (text.groutShown)
        DrawBar(dc, context, grout, m_groutFill, bars);
    // Labels are null only when the GDI font could not be made; the bars are still drawn in that
    // case.
    if (!labels)
        return;

    auto size = [&](const CString& s) { return labels->Size(measure, context, s); };
    const long long gap = kLabelGap;
    if (vertical) {
        // binTop and binEnd put the span's two ends in screen order, whichever way the depth axis
        // runs.
        const long long binTop = std::min(from.y, to.y);
        const long long binEnd = std::max(from.y, to.y);
        // Vertical layout: the total goes right of its bar at the bar's top, the open count at the
        // span's middle and the grouted count at its bottom. The percentage goes left of the zero
        // line, aligned right with code 3.
        DrawLabel(dc, context, *labels, kTotalLabel, text.total, PlaceBox(size(text.total), total.right + gap, total.top + gap, 0, 0),
                  1, 0);
        if (text.openShown)
            DrawLabel(dc, context, *labels, kOpenLabel, text.open,
                      PlaceBox(size(text.open), open.right + gap, (binTop + binEnd) / 2, 0, 1), 1, 0);
        if (text.groutShown) {
            DrawLabel(dc, context, *labels, kGroutedLabel, text.grouted, PlaceBox(size(text.grouted), grout.right + gap, binEnd, 0, 2),
                      1, 0);
            DrawLabel(dc, context, *labels, kPercentLabel, text.percent,
                      PlaceBox(size(text.percent), zero.x - gap, binTop + gap, 2, 0), 3, 0);
        }
        return;
    }
    // Lying: the counts stand on their bars, their CAD boxes a little higher.
    DrawLabel(dc, context, *labels, kTotalLabel, text.total, PlaceBox(size(text.total), total.left + gap, total.top, 0, 2), 7, gap);
    if (text.openShown)
        DrawLabel(dc, context, *labels, kOpenLabel, text.open,
                  PlaceBox(size(text.open), ((long long)open.left + open.right) / 2, open.top, 1, 2), 8, gap);
    if (text.groutShown) {
        DrawLabel(dc, context, *labels, kGroutedLabel, text.grouted, PlaceBox(size(text.grouted), grout.right - gap, grout.top, 2, 2),
                  9, gap);
        // The percentage sits below the zero line at the total bar's left edge, with no CAD shift.
        DrawLabel(dc, context, *labels, kPercentLabel, text.percent, PlaceBox(size(text.percent), total.left + gap, zero.y + gap, 0, 0),
                  1, 0);
    }
}

SIZE CCrkFreqGraph::LabelPass::Size(CDC* measure, const CDrawContext& context, const CString& text)
{
    // Equal texts, such as several bins with a count of 3, are measured only once per drawing.
    auto found = sizes.find(text.str());
    if (found == sizes.end())
        found = sizes.emplace(text.str(), MeasureLabelBox(measure, context, text.c_str())).first;
    return found->second;
}

void CCrkFreqGraph::DrawLabel(CDC* dc, CDrawContext& context, LabelPass& labels, BinLabel which,
                              const CString& text, RECT box, int alignment, int cadShift)
{
    if (CCadWriter* writer = context.GetCadWriter()) {
        // The CAD box moves up by cadShift; for example, a top of 1000 with a shift of 50 becomes
        // 950.
        box.top = ClampToInt((long long)box.top - cadShift);
        box.bottom = ClampToInt((long long)box.bottom - cadShift);
        context.CheckCadResult(writer->Text(text.c_str(), &box, alignment));
        return;
    }
    // Alignment codes come in rows of three. (alignment−1)%3 gives the column: 7 gives 0 (left), 8
    // gives 1 (centre), and 9 or 3 give 2 (right).
    const int column = (alignment - 1) % 3;
    const UINT horizontal = column == 0 ? DT_LEFT : column == 1 ? DT_CENTER : DT_RIGHT;
    RECT device = labels.toDevice[which](box);
    dc->DrawText(text, &device, DT_SINGLELINE | DT_VCENTER | horizontal);
}

// --- The rock-mass chart's copies

BOOL CCrkFreqGraph::CopyDataSource(const CGraphDataSource* other)
{
    return CopyDataSourceAndRefit(other);
}

BOOL CCrkFreqGraph::CopyDataFilter(const CGraphDataSource* other)
{
    return CopyDataFilterAndRecompute(other);
}

// --- Sheets

void CCrkFreqGraph::FillGraphPage(CCrkFreqGraphPage& page) const
{
    page.m_interval = m_interval;
    page.m_start = m_start;
    page.m_valueFont = m_valueFont;
    page.m_totalFill = m_totalFill;
    page.m_openFill = m_openFill;
    page.m_groutFill = m_groutFill;
    page.m_rangeText = FormatDepthRangeText();
    GetDepthDataRange(&page.m_depthMin, &page.m_depthMax);
}

BOOL CCrkFreqGraph::ApplyGraphPage(const CCrkFreqGraphPage& page)
{
    // The comparison is made before SetCollection takes the page's values.
    const BOOL recount = page.m_interval != m_interval || page.m_start != m_start;
    SetCollection(page.m_interval, page.m_start);
    m_valueFont = page.m_valueFont;
    m_totalFill = page.m_totalFill;
    m_openFill = page.m_openFill;
    m_groutFill = page.m_groutFill;
    return recount;
}

void CCrkFreqGraph::FillPropSheet(CCrkFreqPropSheet& sheet) const
{
    CCrkFreqGraphPage& graph = sheet.m_graphPage;
    FillGraphPage(graph);
    graph.m_direction = m_direction == kDirectionHorizontal ? CCrkFreqGraphPage::kHorizontal : CCrkFreqGraphPage::kVertical;
    graph.m_grout = m_groutShown;

    FillDisplayPage(*this, sheet.m_dispPage);
    sheet.m_dispPage.m_showLegendTitle = m_legendTitleShown;
    sheet.m_dispPage.m_valueAxisCaption = "割れ目頻度軸表示";

    sheet.m_axisPage.m_workAxis = *GetValueAxis();
    // The range text runs from 0 to the largest bin total.
    sheet.m_axisPage.m_rangeText.Format("%d ～ %d (本)", 0, m_table.GetMaxTotal());

    FillDepthAxisPage(sheet.m_depthPage);
}

void CCrkFreqGraph::ApplyPropSheet(const CCrkFreqPropSheet& sheet)
{
    // The depth axis goes first, then the value axis, the display settings and the graph page. The
    // margin and the legend follow the new direction and flags before any recount.
    ApplyDepthAxisPage(sheet.m_depthPage);

    ApplyValueAxisWork(sheet.m_axisPage.m_workAxis);

    ApplyDisplayPage(*this, sheet.m_dispPage);
    m_legendTitleShown = sheet.m_dispPage.m_showLegendTitle ? TRUE : FALSE;

    const CCrkFreqGraphPage& graph = sheet.m_graphPage;
    const BOOL recount = ApplyGraphPage(graph);
    m_groutShown = graph.m_grout ? TRUE : FALSE;
    const int direction = graph.m_direction == CCrkFreqGraphPage::kVertical ? kDirectionVertical : kDirectionHorizontal;
    // SetDirection is called only when the direction actually changes.
    if (direction != m_direction)
        SetDirection(direction);
    FitValueAxisMargin();
    SyncLegend();
    // The value axis keeps the range the user set.
    if (recount)
        ComputeTable();
    LayoutAxisTitles();
    SubItemsFollow();
}

BOOL CCrkFreqGraph::OnProperties(CWnd* parent)
{
    return RunPropSheet<CCrkFreqPropSheet>(*this, "割れ目頻度ｸﾞﾗﾌ ﾌﾟﾛﾊﾟﾃｨ", parent);
}

void CCrkFreqGraph::FillRockmassPages(CRmCrkFreqGraphPage& page, CCrkFreqAxisPage& axisPage) const
{
    FillGraphPage(page);
    axisPage.m_workAxis = *GetValueAxis();
    axisPage.m_rangeText.Format("%d ～ %d (本)", 0, m_table.GetMaxTotal());
}

void CCrkFreqGraph::ApplyRockmassPages(const CRmCrkFreqGraphPage& page, const CCrkFreqAxisPage& axisPage)
{
    // The same order as in ApplyPropSheet, without the depth and display pages.
    ApplyValueAxisWork(axisPage.m_workAxis);
    const BOOL recount = ApplyGraphPage(page);
    FitValueAxisMargin();
    SyncLegend();
    if (recount)
        ComputeTable();
}

// --- Record

void CCrkFreqGraph::OnLoaded()
{
    MarkLoadedAxesValid();
    GetFreqLegend()->InitCells();
    SyncLegend();
}

void CCrkFreqGraph::Serialize(CArchive& ar)
{
    CDepthGraph::Serialize(ar);
    if (ar.IsStoring()) {
        // The version is always written; a reader reads it only when the file version is at least
        // kVersion.
        ar << int32_t(kVersion);
        ar << int32_t(m_groutShown ? 1 : 0);
        ar << m_interval << m_start;
        ar << int32_t(m_legendTitleShown ? 1 : 0);
        m_valueFont.Serialize(ar);
        m_barPen.Serialize(ar);
        m_totalFill.Serialize(ar);
        m_openFill.Serialize(ar);
        m_groutFill.Serialize(ar);
        StoreSubItems(ar);
        return;
    }

    // Older files have no version field. The value read here is not used further.
    if (GetFileVersion() >= kVersion) {
        int32_t version = 0;
        ar >> version;
    }
    int32_t grout = 0, legendTitle = 0;
    double interval = 0.0, start = 0.0;
    // The read order matches the order in which the fields are stored.
    ar >> grout >> interval >> start >> legendTitle;
    // The same check as in SetCollection; it throws before any member has changed.
    if (!(interval > 0) || !std::isfinite(interval) || !std::isfinite(start))
        AfxThrowArchiveException(CArchiveException::genericException);
    // Reads go into copies seeded with the current values, so a throw partway through leaves the
    // graph as it was.
    CFontAttr valueFont(m_valueFont);
    CPenAttr barPen(m_barPen);
    CFillAttr totalFill(m_totalFill), openFill(m_openFill), groutFill(m_groutFill);
    valueFont.Serialize(ar);
    barPen.Serialize(ar);
    totalFill.Serialize(ar);
    openFill.Serialize(ar);
    groutFill.Serialize(ar);
    SubItems items = LoadSubItems(ar);

    m_groutShown = grout ? TRUE : FALSE;
    m_interval = interval;
    m_start = start;
    m_legendTitleShown = legendTitle ? TRUE : FALSE;
    m_valueFont = valueFont;
    m_barPen = barPen;
    m_totalFill = totalFill;
    m_openFill = openFill;
    m_groutFill = groutFill;
    TakeSubItems(std::move(items));
    // Set again after loading, as the constructor does.
    SetCanActivate(FALSE);

    // The data is sorted before it is counted, and OnLoaded then rebuilds the legend cells and
    // syncs them.
    SortData();
    ComputeTable();
    OnLoaded();
}
