// Damaged documents draw on a page image in about the time intact ones do: the work of
// drawing each item (pixels probed to leave out overdrawn marks, text lines, curves and
// fills handed to the painter) is bounded by what the page can show, and leaving the rest
// out changes no pixel.
#include "depthgraphs/CCrkDensityGraph.h"
#include "depthgraphs/CRockmassGraph.h"
#include "document/CAxisSet.h"
#include "document/CDepthGraph.h"
#include "document/CDrawContext.h"
#include "document/CTavixDocItem.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "platform/qt/CQtDC.h"
#include "support/ProbeCountingDC.h"
#include "support/QtTestApp.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// A4 at 96 dpi.
constexpr int kPageWidth = 794;
constexpr int kPageHeight = 1123;
constexpr long long kPagePixels = (long long)kPageWidth * kPageHeight;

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

bool SameBytes(const QImage& a, const QImage& b)
{
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            return false;
    return true;
}

// The reproducers of the slow damaged documents: each item of a kind named here, as the
// fuzz harness opens them (the sample data beside them as bh1.tvq).
struct SlowCase {
    const char* file;
    int typeCode;
};

const SlowCase kSlowCases[] = {
    {"tvp-density-axis-length-slow.tvp", CTavixDocItem::kTypeCrkDensityGraph},   // axis length -16,775,216
    {"tvp-rockmass-field-slow.tvp", CTavixDocItem::kTypeRockmassGraph},           // a field at 2^31-1
    {"tvp-count-field-slow.tvp", CTavixDocItem::kTypeCntDiagram},                 // a mark size at 2^31-1
    {"axis-tick-overflow.tvp", CTavixDocItem::kTypeAvtdGraph},                    // ~1,000 struck-out labels
};

class DamagedDocumentWork : public ::testing::TestWithParam<SlowCase> {
protected:
    bool Open(const char* file)
    {
        fs::copy_file(fs::path(VRD_SOURCE_DIR) / "fuzz/reproducers/tvp" / file, m_folder.Path() / file);
        fs::copy_file(fs::path(VRD_SOURCE_DIR) / "samples/bh-small.tvq", m_folder.Path() / "bh1.tvq");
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
            EXPECT_LE(fast.work.areaFills, 1);
            // What was left out changes no pixel.
            const Drawn plain = DrawOnPage(*item, false);
            EXPECT_TRUE(SameBytes(fast.image, plain.image));
        }
    }
    EXPECT_GT(found, 0);
}

INSTANTIATE_TEST_SUITE_P(Reproducers, DamagedDocumentWork, ::testing::ValuesIn(kSlowCases));

// The depth graphs of the page of every item kind, each damaged in one of the ways the
// reproducers were (lengths, pitches and widths at 0, -1, the end of int, 1e±300), draw
// within the same bounds, each seen from its own top left.
struct Damage {
    const char* what;
    std::function<void(CDepthGraph&)> apply;
};

const Damage kDamages[] = {
    {"value axis length -16,775,216", [](CDepthGraph& g) { g.GetValueAxis()->SetLength(-16775216); }},
    {"value axis length 2^31-1", [](CDepthGraph& g) { g.GetValueAxis()->SetLength(INT_MAX); }},
    {"depth axis length -1", [](CDepthGraph& g) { g.GetDepthAxis()->SetLength(-1); }},
    {"depth axis length 2^31-1", [](CDepthGraph& g) { g.GetDepthAxis()->SetLength(INT_MAX); }},
    {"depth axis length 0", [](CDepthGraph& g) { g.GetDepthAxis()->SetLength(0); }},
    {"tick pitch 1e-300", [](CDepthGraph& g) { g.GetDepthAxis()->SetTickPitches(1e-300, 1e-300); }},
    {"label pitch 1e-300", [](CDepthGraph& g) { g.GetValueAxis()->SetLabelPitch(1e-300); }},
    {"range 1e+300", [](CDepthGraph& g) { g.GetValueAxis()->SetRange(-1e300, 1e300); }},
    {"tick length 2^31-1", [](CDepthGraph& g) { g.GetDepthAxis()->SetTickLength(INT_MAX); }},
    {"density pens 30,000 pixels wide",
     [](CDepthGraph& g) {
         if (auto* density = dynamic_cast<CCrkDensityGraph*>(&g)) {
             density->GetOpenPen().SetWidth(30000);
             density->GetHairPen().SetWidth(30000);
         }
     }},
    // Every aperture at the axis minimum, on the graph's edge: bars of no length, which
    // paint nothing however wide their pen, under marks that hide nothing.
    {"density bar pen 30,000 pixels wide, range 0 to 1e+300 from the edge",
     [](CDepthGraph& g) {
         g.GetValueAxis()->SetRange(0, 1e300);
         g.GetValueAxis()->SetStartMargin(0);
         if (auto* density = dynamic_cast<CCrkDensityGraph*>(&g))
             density->GetOpenPen().SetWidth(30000);
     }},
};

class DamagedGraphWork : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedGraphWork, DrawsNoMoreThanThePageShows)
{
    SCOPED_TRACE(GetParam().what);
    TestFolder folder("vrd_damaged_graph");
    fs::copy_file(fs::path(VRD_SOURCE_DIR) / "fuzz/corpus/tvp/every-kind.tvp", folder.Path() / "every-kind.tvp");
    fs::copy_file(fs::path(VRD_SOURCE_DIR) / "samples/bh-small.tvq", folder.Path() / "bh1.tvq");
    CTavixDocument doc;
    ASSERT_TRUE(doc.OnOpenDocument(folder.PathOf("every-kind.tvp").c_str())) << doc.GetErrorText().c_str();
    CTavixDocPage* page = doc.GetPage(0);
    int damaged = 0;
    for (int i = 0; i < page->GetItemCount(); ++i) {
        CTavixDocItem* item = page->GetItem(i);
        auto* graph = dynamic_cast<CDepthGraph*>(item);
        auto* chart = dynamic_cast<CRockmassGraph*>(item);
        if (chart)
            graph = chart->GetDensityGraph();
        if (!graph)
            continue;
        SCOPED_TRACE("item " + std::to_string(i) + ", type " + std::to_string(item->GetTypeCode()));
        ++damaged;
        const RECT r = item->GetRect();
        const POINT scrollTo{r.left - 1000, r.top - 1000};
        GetParam().apply(*graph);
        const Drawn fast = DrawOnPage(*item, true, scrollTo);
        EXPECT_LE(fast.pixelsProbed, kPagePixels);
        // An axis labels at most 1,000 values, however fine its pitch.
        EXPECT_LE(fast.work.textLines, 1300);
        EXPECT_LE(fast.work.curveSpan, 64.0 * (kPageWidth + kPageHeight));
        EXPECT_LE(fast.work.areaFills, 4);
        const Drawn plain = DrawOnPage(*item, false, scrollTo);
        EXPECT_TRUE(SameBytes(fast.image, plain.image));
    }
    EXPECT_GE(damaged, 7);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedGraphWork, ::testing::ValuesIn(kDamages));


}   // namespace
