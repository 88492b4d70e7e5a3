// The crack frequency graph ("割れ目頻度ｸﾞﾗﾌ", item type 38): the depth range of the linked
// discontinuities cut into bins of the collection interval from the start depth, and for
// every bin three bars along the value axis, the number of all discontinuities in it, of
// the open ones and (with the grout row) of the grout-filled ones, each with its count
// beside it, and the grout-filled share of the total in percent. The bins come from the
// bin table (CCrkFreqTable), rebuilt from the data link and never stored.
#pragma once

#include "depthgraphs/CCrkFreqLegend.h"
#include "depthgraphs/CCrkFreqTable.h"
#include "depthgraphs/CRockmassMemberGraph.h"
#include "document/DeviceRectCache.h"
#include "document/CFillAttr.h"
#include "document/CFontAttr.h"
#include "document/CPenAttr.h"
#include "platform/CString.h"

#include <string>
#include <unordered_map>

class CCrkFreqAxisPage;
class CCrkFreqGraphPage;
class CCrkFreqPropSheet;
class CRmCrkFreqGraphPage;

class CCrkFreqGraph : public CRockmassMemberGraph {
public:
    static constexpr int kVersion = 100;
    // Room between the value axis's origin and its 0 before the margin is fitted to the
    // numbers (FitValueAxisMargin).
    static constexpr int kValueStartMargin = 300;
    // Across the depth axis after placement.
    static constexpr int kPlacedWidth = 3000;
    // Labels keep this distance to their bars.
    static constexpr int kLabelGap = 50;

    // The texts written for one bin, and which of them are written at all: the total
    // always, the open count with its bar (a count above 0), the grouted count and the
    // percentage with the grouted bar (a count above 0 and the grout row shown).
    struct BinLabels {
        CString total;
        CString open;
        CString grouted;
        CString percent;
        BOOL openShown = FALSE;
        BOOL groutShown = FALSE;
    };

    // Data link enabled, a 1 m interval from depth 0, a white total bar, magenta hatched
    // open bars and blue cross-hatched grout bars in black outlines, numbers of 5 points.
    CCrkFreqGraph();
    ~CCrkFreqGraph() override;

    const char* GetClassName() const override { return "CCrkFreqGraph"; }

    // The depth-graph record, then int version 100 (read only for a file version of 100
    // or more), grout row shown, the collection interval and start depth (doubles),
    // legend title shown, the value font, the bar pen, the total, open and grout fills
    // and the four sub-item records. Loading reads all of it before anything changes (an
    // interval that is not a positive number or a start depth that is not finite throws
    // CArchiveException), then sorts the table, counts the bins and rebuilds the legend;
    // the axes keep their stored ranges.
    void Serialize(CArchive& ar) override;
    // The sheet (refused without data); TRUE only for OK.
    BOOL OnProperties(CWnd* parent) override;
    BOOL CopyDataSource(const CGraphDataSource* other) override;
    BOOL CopyDataFilter(const CGraphDataSource* other) override;
    // The depth graphs' placement, then the value margin fitted to the numbers, 30 mm
    // across the depth axis, and the value title, the filter box and the legend placed.
    BOOL InitialSetup() override;

    // ComputeTable.
    BOOL ComputeSeries() override;
    // The bins from the link, the interval and the start depth; the result is the
    // graph's data-ready flag.
    BOOL ComputeTable();
    // 0 to the largest total rounded up to a multiple of 10 (10 without bins), ticks
    // every 10, minor ticks every 5, labels at both ends in whole numbers, no drawing scale.
    BOOL SetupValueAxis() override;
    // The depth axis from the data, the bins from its minimum, the value axis, titles,
    // filter box, legend and dashed grid lines; FALSE (the graph cleared) when any fails.
    BOOL SetupGraph() override;
    // No bins, no data, the axes invalid, titles, filter box and legend hidden (the
    // texts are kept).
    void ClearGraph() override;
    // The value axis starts after room for "100" in the value font plus 0.5 mm each way
    // (its height in direction 3, its width in direction 0); the size follows the axes.
    void FitValueAxisMargin();

    // --- The rock-mass chart's operations
    // The legend-title flag of the graph and the legend, then the legend's layout.
    void ShowLegendTitle(BOOL show);
    BOOL IsLegendTitleShown() const { return m_legendTitleShown; }
    // The grout row flag alone (no legend update, no redraw).
    BOOL IsGroutShown() const { return m_groutShown; }
    void ShowGrout(BOOL show) { m_groutShown = show ? TRUE : FALSE; }
    // The chart's reduced graph page and the frequency axis page, both ways; applying
    // counts again only when the interval or the start depth changed.
    void FillRockmassPages(CRmCrkFreqGraphPage& page, CCrkFreqAxisPage& axisPage) const;
    void ApplyRockmassPages(const CRmCrkFreqGraphPage& page, const CCrkFreqAxisPage& axisPage);

    // --- Settings
    double GetInterval() const { return m_interval; }
    double GetStartDepth() const { return m_start; }
    // A positive finite interval and a finite start only (FALSE otherwise, nothing
    // changed); the bins are not counted again.
    BOOL SetCollection(double interval, double start);
    const CCrkFreqTable& GetBinTable() const { return m_table; }
    CFontAttr& GetValueFont() { return m_valueFont; }
    CPenAttr& GetBarPen() { return m_barPen; }
    CFillAttr& GetTotalFill() { return m_totalFill; }
    CFillAttr& GetOpenFill() { return m_openFill; }
    CFillAttr& GetGroutFill() { return m_groutFill; }
    CCrkFreqLegend* GetFreqLegend() const;
    // The legend's pen, fills and row flags from the graph, then its layout.
    void SyncLegend();

    // What OnProperties puts into the sheet and takes back after OK.
    void FillPropSheet(CCrkFreqPropSheet& sheet) const;
    void ApplyPropSheet(const CCrkFreqPropSheet& sheet);

    // Grouted × 100 / total in whole numbers; 0 for an empty bin.
    static int GroutPercent(int grouted, int total);
    static BinLabels MakeBinLabels(const CCrkFreqBin& bin, BOOL groutShown);

protected:
    const char* GetGraphName() const override { return "割れ目頻度ｸﾞﾗﾌ"; }
    std::unique_ptr<CGraphLegend> NewLegend() const override;
    // The legend takes the graph's settings and is shown.
    void ShowLegendBox() override;

private:
    // The graph, its titles, filter box and legend, the bars.
    void DrawContents(CDC* dc, CDrawContext& context, BOOL withLegend) override;
    void DrawBars(CDC* dc, CDrawContext& context);
    // The labels of one drawing: their boxes to the device, and the page size of each
    // text, measured once.
    enum BinLabel { kTotalLabel, kOpenLabel, kGroutedLabel, kPercentLabel };
    struct LabelPass {
        DeviceRectCache toDevice[4];   // by BinLabel
        std::unordered_map<std::string, SIZE> sizes;
        SIZE Size(CDC* measure, const CDrawContext& context, const CString& text);
    };
    // The bin's bars and, with labels, its counts.
    // bars: the bars' page rectangles to the device (null in a CAD export).
    void DrawBin(CDC* dc, CDC* measure, CDrawContext& context, const CCrkFreqTable::Span& span, LabelPass* labels,
                 DeviceRectCache* bars);
    void DrawBar(CDC* dc, CDrawContext& context, const RECT& bar, const CFillAttr& fill, DeviceRectCache* bars);
    // The text in its page box: in a CAD export with the alignment code (1 top-left to 9
    // bottom-right), the box cadShift higher; on the device single-line, vertically
    // centred and aligned left, centred or right by the code's column.
    void DrawLabel(CDC* dc, CDrawContext& context, LabelPass& labels, BinLabel which, const CString& text, RECT box,
                   int alignment, int cadShift);
    void OnLoaded();
    void FillGraphPage(CCrkFreqGraphPage& page) const;
    // The page's value font and fills; TRUE when the interval or the start depth differ
    // from the graph's (which then takes them).
    BOOL ApplyGraphPage(const CCrkFreqGraphPage& page);

    CCrkFreqTable m_table;
    CFontAttr m_valueFont;
    CPenAttr m_barPen;
    CFillAttr m_totalFill;
    CFillAttr m_openFill;
    CFillAttr m_groutFill;
    BOOL m_groutShown = FALSE;
    double m_interval = 1.0;
    double m_start = 0.0;
    BOOL m_legendTitleShown = TRUE;
};
