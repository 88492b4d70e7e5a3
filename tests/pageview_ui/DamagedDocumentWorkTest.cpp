// Damaged documents draw on a page image in about the time intact ones do: the work of
// drawing each item (pixels probed to leave out overdrawn marks, text lines, curves and
// fills handed to the painter) is bounded by what the page can show, and leaving the rest
// out changes no pixel.
#include "depthgraphs/CAcmGraph.h"
#include "depthgraphs/CAcmCountGraph.h"
#include "depthgraphs/CAcmWidthGraph.h"
#include "depthgraphs/CApparentGraph.h"
#include "depthgraphs/CAvtdGraph.h"
#include "depthgraphs/CCrkDensityGraph.h"
#include "depthgraphs/CCrkFreqGraph.h"
#include "depthgraphs/CRockmassGraph.h"
#include "nets/CRoseDiagram.h"
#include "nets/CStereoNet.h"
#include "document/CAxisSet.h"
#include "document/CDepthGraph.h"
#include "document/CDrawContext.h"
#include "document/CTavixDocItem.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "platform/qt/CQtDC.h"
#include "support/ImageBytes.h"
#include "support/ItemPens.h"
#include "support/ProbeCountingDC.h"
#include "support/QtTestApp.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// A4 at 96 dpi.
constexpr int kPageWidth = 794;
constexpr int kPageHeight = 1123;
constexpr long long kPagePixels = (long long)kPageWidth * kPageHeight;
// The rows of hatches the painter fills row by row (the bars of a damaged axis were
// hundreds of page heights).
constexpr long long kPatternRows = 8 * kPageHeight;

struct Drawn {
    QImage image;
    long long probes = 0, pixelsProbed = 0;
    CQtDC::Work work;
};

// scrollTo: the page point shown at the image's top left (as the page view scrolls).
Drawn DrawOnPage(CTavixDocItem& item, bool fastPaths, POINT scrollTo = POINT{0, 0})
{
    Drawn drawn;
    drawn.image = QImage(kPageWidth, kPageHeight, QImage::Format_RGB32);
    drawn.image.fill(Qt::white);
    ProbeCountingDC dc(&drawn.image);
    dc.SetFastPaths(fastPaths);
    CDrawContext context(&dc);
    context.SetPageOffset(scrollTo);
    item.Draw(&dc, context);
    drawn.probes = dc.probes;
    drawn.pixelsProbed = dc.pixelsProbed;
    drawn.work = dc.GetWork();
    return drawn;
}

// The same through a caller's painter moved and clipped, as a view paints part of a page.
QImage DrawThroughPainter(CTavixDocItem& item, bool fastPaths, POINT scrollTo)
{
    QImage image(kPageWidth, kPageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-37, 23);
    painter.setClipRect(QRect(60, 40, 600, 900));
    CQtDC dc(&painter);
    dc.SetFastPaths(fastPaths);
    CDrawContext context(&dc);
    context.SetPageOffset(scrollTo);
    item.Draw(&dc, context);
    return image;
}

// The reproducers of the slow damaged documents: each item of a kind named here, as the
// fuzz harness opens them (the sample data beside them: the small as bh1.tvq, the large
// under its own name).
struct SlowCase {
    const char* file;
    int typeCode;
    // Fills of the whole page: a pen wider than the page paints it with each mark, once
    // for each run of marks between other draws.
    int areaFills = 1;
};

const SlowCase kSlowCases[] = {
    {"tvp-density-axis-length-slow.tvp", CTavixDocItem::kTypeCrkDensityGraph},   // axis length -16,775,216
    {"tvp-rockmass-field-slow.tvp", CTavixDocItem::kTypeRockmassGraph},           // a field at 2^31-1
    {"tvp-count-field-slow.tvp", CTavixDocItem::kTypeCntDiagram},                 // a mark size at 2^31-1
    {"axis-tick-overflow.tvp", CTavixDocItem::kTypeAvtdGraph},                    // ~1,000 struck-out labels
    {"tvp-pen-width-count-slow.tvp", CTavixDocItem::kTypeCntDiagram, 32},         // marks 6,000 pixels wide
    {"tvp-pen-width-acmwidth-slow.tvp", CTavixDocItem::kTypeAcmWidthGraph, 32},   // a curve 6,000 pixels wide
    {"tvp-pen-width-rose-slow.tvp", CTavixDocItem::kTypeRoseDiagram, 32},         // an outline 6,000 pixels wide
    {"tvp-pen-width-pole-slow.tvp", CTavixDocItem::kTypePaiDiagram, 32},          // poles 30,000 pixels wide
    {"tvp-pen-width-freq-6000-slow.tvp", CTavixDocItem::kTypeCrkFreqGraph, 64},   // bars 6,000 pixels wide
    {"tvp-pen-width-density-300-slow.tvp", CTavixDocItem::kTypeCrkDensityGraph, 32},   // bars and marks 300 wide
    {"tvp-pen-width-rockmass-6000-slow.tvp", CTavixDocItem::kTypeRockmassGraph, 64},   // every member's pens
    {"tvp-freq-axis-tiny-slow.tvp", CTavixDocItem::kTypeCrkFreqGraph},            // a value axis to 1e-300
    {"tvp-rockmass-axis-tiny-slow.tvp", CTavixDocItem::kTypeRockmassGraph},       // the same in the chart
    {"tvp-huge-pen-ellipse-fills-page.tvp", CTavixDocItem::kTypeCntDiagram},      // a pen 2^31-1 wide
};

class DamagedDocumentWork : public ::testing::TestWithParam<SlowCase> {
protected:
    bool Open(const char* file)
    {
        fs::copy_file(fs::path(VRD_SOURCE_DIR) / "fuzz/reproducers/tvp" / file, m_folder.Path() / file);
        fs::copy_file(fs::path(VRD_SOURCE_DIR) / "samples/bh-small.tvq", m_folder.Path() / "bh1.tvq");
        fs::copy_file(fs::path(VRD_SOURCE_DIR) / "samples/bh-large.tvq", m_folder.Path() / "bh-large.tvq");
        return m_doc.OnOpenDocument(m_folder.PathOf(file).c_str()) != FALSE;
    }

    TestFolder m_folder{"vrd_damaged_work"};
    CTavixDocument m_doc;
};

TEST_P(DamagedDocumentWork, DrawsNoMoreThanThePageShows)
{
    const SlowCase& c = GetParam();
    ASSERT_TRUE(Open(c.file)) << m_doc.GetErrorText().c_str();
    int found = 0;
    for (int p = 0; p < m_doc.GetPageCount(); ++p) {
        CTavixDocPage* page = m_doc.GetPage(p);
        for (int i = 0; i < page->GetItemCount(); ++i) {
            CTavixDocItem* item = page->GetItem(i);
            if (item->GetTypeCode() != c.typeCode)
                continue;
            SCOPED_TRACE("page " + std::to_string(p) + " item " + std::to_string(i));
            ++found;
            const Drawn fast = DrawOnPage(*item, true);
            // Fewer pixels probed than the page holds (the damaged graphs probed some ten
            // pages' worth, on scratch images up to 26,215 pixels wide).
            EXPECT_LE(fast.pixelsProbed, kPagePixels);
            EXPECT_LE(fast.probes, 64);
            // A label off the page is not drawn (the AVTD axis drew about 1,000 far left
            // of it; the rock-mass chart draws some 200 on it), nor a curve larger than
            // the page cut into pieces (the count marks were 81 million pixels across),
            // and the page is filled at most once.
            EXPECT_LE(fast.work.textLines, 400);
            EXPECT_LE(fast.work.curveSpan, 64.0 * (kPageWidth + kPageHeight));
            EXPECT_LE(fast.work.areaFills, c.areaFills);
            EXPECT_LE(fast.work.patternRows, kPatternRows);
            // What was left out changes no pixel.
            const Drawn plain = DrawOnPage(*item, false);
            EXPECT_TRUE(SameBytes(fast.image, plain.image));
        }
    }
    EXPECT_GT(found, 0);
}

INSTANTIATE_TEST_SUITE_P(Reproducers, DamagedDocumentWork, ::testing::ValuesIn(kSlowCases));

// The items of the page of every item kind, upright and turned, each damaged in one of the
// ways the reproducers were (lengths, pitches and widths at 0, -1, the end of int, 1e±300,
// axis values near 0, pens as wide as the page and past it), draw within the same bounds,
// each seen from its own top left.
struct Damage {
    const char* what;
    std::function<void(CTavixDocItem&)> apply;
    // Fills of the whole page: a pen wider than the page paints it with each line, once for
    // each run of lines between other draws.
    int areaFills = 4;
    // Also drawn both ways through a moved and clipped painter.
    bool throughPainter = false;
};

// The depth graph an axis damage applies to: the graph, or the chart's density graph.
std::function<void(CTavixDocItem&)> OnGraph(std::function<void(CDepthGraph&)> apply)
{
    return [apply](CTavixDocItem& item) {
        auto* graph = dynamic_cast<CDepthGraph*>(&item);
        if (auto* chart = dynamic_cast<CRockmassGraph*>(&item))
            graph = chart->GetDensityGraph();
        if (graph)
            apply(*graph);
    };
}

std::function<void(CTavixDocItem&)> PensWide(int width)
{
    return [width](CTavixDocItem& item) { SetPenWidths(item, width); };
}

// The value axis of every graph of the item ends at the value (a stored 20.0 read as 1e-300
// stretched each bar of a frequency graph past the page).
std::function<void(CTavixDocItem&)> ValueAxisTo(double end)
{
    return [end](CTavixDocItem& item) {
        ForEachGraph(item, [end](CDepthGraph& graph) { graph.GetValueAxis()->SetRange(0, end); });
    };
}

const Damage kDamages[] = {
    {"value axis length -16,775,216", OnGraph([](CDepthGraph& g) { g.GetValueAxis()->SetLength(-16775216); })},
    {"value axis length 2^31-1", OnGraph([](CDepthGraph& g) { g.GetValueAxis()->SetLength(INT_MAX); })},
    {"depth axis length -1", OnGraph([](CDepthGraph& g) { g.GetDepthAxis()->SetLength(-1); })},
    {"depth axis length 2^31-1", OnGraph([](CDepthGraph& g) { g.GetDepthAxis()->SetLength(INT_MAX); })},
    {"depth axis length 0", OnGraph([](CDepthGraph& g) { g.GetDepthAxis()->SetLength(0); })},
    {"tick pitch 1e-300", OnGraph([](CDepthGraph& g) { g.GetDepthAxis()->SetTickPitches(1e-300, 1e-300); })},
    {"label pitch 1e-300", OnGraph([](CDepthGraph& g) { g.GetValueAxis()->SetLabelPitch(1e-300); })},
    {"range 1e+300", OnGraph([](CDepthGraph& g) { g.GetValueAxis()->SetRange(-1e300, 1e300); })},
    {"tick length 2^31-1", OnGraph([](CDepthGraph& g) { g.GetDepthAxis()->SetTickLength(INT_MAX); })},
    {"density pens 30,000 pixels wide", OnGraph([](CDepthGraph& g) {
         if (auto* density = dynamic_cast<CCrkDensityGraph*>(&g)) {
             density->GetOpenPen().SetWidth(30000);
             density->GetHairPen().SetWidth(30000);
         }
     })},
    // Every aperture at the axis minimum, on the graph's edge: bars of no length, which
    // paint nothing however wide their pen, under marks that hide nothing.
    {"density bar pen 30,000 pixels wide, range 0 to 1e+300 from the edge", OnGraph([](CDepthGraph& g) {
         g.GetValueAxis()->SetRange(0, 1e300);
         g.GetValueAxis()->SetStartMargin(0);
         if (auto* density = dynamic_cast<CCrkDensityGraph*>(&g))
             density->GetOpenPen().SetWidth(30000);
     })},
    {"value axes to 1e-300", ValueAxisTo(1e-300)},
    {"value axes to -1e-300", ValueAxisTo(-1e-300)},
    {"value axes to 1.7e+308", ValueAxisTo(1.7e308)},
    {"value axes to -1.7e+308", ValueAxisTo(-1.7e308)},
    {"value axes from -DBL_MAX/2 to DBL_MAX/2", [](CTavixDocItem& item) {
         ForEachGraph(item, [](CDepthGraph& g) { g.GetValueAxis()->SetRange(-DBL_MAX / 2, DBL_MAX / 2); });
     }},
    {"pens 300 pixels wide", PensWide(300)},
    {"pens 800 pixels wide", PensWide(800)},
    {"pens 3,000 pixels wide", PensWide(3000), 64},
    {"pens 30,000 pixels wide", PensWide(30000), 64},
    // The widest pen the painter takes, and stored widths it draws one pixel wide.
    {"pens 32,767 pixels wide", PensWide(32767), 64, true},
    {"pens 32,768 pixels wide", PensWide(32768), 4, true},
    {"pens 65,536 pixels wide", PensWide(65536), 4, true},
    {"pens 2^31-4 pixels wide", PensWide(INT_MAX - 3), 4, true},
    {"pens 2^31-1 pixels wide", PensWide(INT_MAX), 4, true},
};

class DamagedGraphWork : public ::testing::TestWithParam<std::tuple<Damage, bool>> {};

TEST_P(DamagedGraphWork, DrawsNoMoreThanThePageShows)
{
    const auto& [damage, turned] = GetParam();
    SCOPED_TRACE(std::string(damage.what) + (turned ? ", turned" : ", upright"));
    const char* file = turned ? "every-kind-turned.tvp" : "every-kind.tvp";
    TestFolder folder("vrd_damaged_graph");
    fs::copy_file(fs::path(VRD_SOURCE_DIR) / "fuzz/corpus/tvp" / file, folder.Path() / file);
    fs::copy_file(fs::path(VRD_SOURCE_DIR) / "samples/bh-small.tvq", folder.Path() / "bh1.tvq");
    CTavixDocument doc;
    ASSERT_TRUE(doc.OnOpenDocument(folder.PathOf(file).c_str())) << doc.GetErrorText().c_str();
    CTavixDocPage* page = doc.GetPage(0);
    int graphs = 0;
    for (int i = 0; i < page->GetItemCount(); ++i) {
        CTavixDocItem* item = page->GetItem(i);
        if (dynamic_cast<CDepthGraph*>(item) || dynamic_cast<CRockmassGraph*>(item))
            ++graphs;
        SCOPED_TRACE("item " + std::to_string(i) + ", type " + std::to_string(item->GetTypeCode()));
        const RECT r = item->GetRect();
        const POINT scrollTo{r.left - 1000, r.top - 1000};
        damage.apply(*item);
        const Drawn fast = DrawOnPage(*item, true, scrollTo);
        EXPECT_LE(fast.pixelsProbed, kPagePixels);
        // An axis labels at most 1,000 values, however fine its pitch: some 1,300 lines for
        // a graph with its other texts, for each depth graph of the item (each of the chart's
        // four members labels its own value axis, side by side on the page).
        int depthGraphs = 0;
        ForEachGraph(*item, [&depthGraphs](CDepthGraph&) { ++depthGraphs; });
        EXPECT_LE(fast.work.textLines, 1300 * std::max(1, depthGraphs));
        EXPECT_LE(fast.work.curveSpan, 64.0 * (kPageWidth + kPageHeight));
        EXPECT_LE(fast.work.areaFills, damage.areaFills);
        EXPECT_LE(fast.work.patternRows, kPatternRows);
        const Drawn plain = DrawOnPage(*item, false, scrollTo);
        EXPECT_TRUE(SameBytes(fast.image, plain.image));
        if (damage.throughPainter) {
            EXPECT_TRUE(SameBytes(DrawThroughPainter(*item, true, scrollTo), DrawThroughPainter(*item, false, scrollTo)));
        }
    }
    EXPECT_GE(graphs, 7);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedGraphWork, ::testing::Combine(::testing::ValuesIn(kDamages), ::testing::Bool()));


}   // namespace
