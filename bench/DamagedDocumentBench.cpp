// Damaged documents drawn by the Qt device with its shortcuts on and then off, in turns:
// above all those whose stored pens are far wider than any property page offers (64 to
// 32,767 pixels), and those with tiny axes or fields at the ends of their range. Each
// item is drawn on an image of its page's paper at 96 dpi, as a saved page bitmap is. A
// shortcut exists to be faster: an item takes with the shortcuts at most 1.25 times what
// it takes without them, or 50 ms, whichever is larger.
//
// One benchmark per document (the page of every kind again with other pen widths and
// paper). Each reports, over its items, the least CPU time of a drawing with the
// shortcuts and without them (shortcuts_ms, plain_ms, each added up over the items) and
// their ratio, the worst item's ratio (worst_ratio, with its times), the slowest item
// with the shortcuts (slowest_shortcuts_ms), and how many items break the rule
// (over_rule). After the clocks stop, every item's image with the shortcuts must be the
// one without them, byte for byte: a shortcut that leaves work undone fails here.
#include "BenchPage.h"
#include "Stopwatch.h"
#include "depthgraphs/DepthGraphItemKinds.h"
#include "document/CDrawContext.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "nets/NetItemKinds.h"
#include "platform/qt/CQtDC.h"
#include "platform/qt/QtMeasureDC.h"
#include "support/ImageBytes.h"
#include "support/ItemPens.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kPaperDpi = 96;
constexpr int kDrawings = 3;   // of each item each way; the least CPU time counts

// A0 in hundredths of a millimetre: the largest paper, whose image a shortcut bounded by
// what can be seen may spend the most on.
constexpr SIZE kA0{84100, 118900};

struct DamagedPens {
    const char* file;
    int penWidth = 0;   // when not 0, every stored pen of every item set to this width
    SIZE paper{};       // when not 0, the document's paper
};

const DamagedPens kDocuments[] = {
    // Pens between 64 and 32,767 pixels wide, as stored.
    {"tvp-pen-width-pole-30000-a0-large-slow.tvp"},
    {"tvp-pen-width-pole-30000-a0-2s.tvp"},
    {"tvp-pen-width-pole-slow.tvp"},
    {"tvp-pen-width-freq-3000-a0-large-slow.tvp"},
    {"tvp-pen-width-freq-6000-slow.tvp"},
    {"tvp-pen-width-freq-turned-slow.tvp"},
    {"tvp-pen-width-density-300-slow.tvp"},
    {"tvp-pen-width-rockmass-300-slow.tvp"},
    {"tvp-pen-width-rockmass-3000-a0-large-slow.tvp"},
    {"tvp-pen-width-rockmass-6000-slow.tvp"},
    {"tvp-pen-width-rose-a0-slow.tvp"},
    {"tvp-pen-width-rose-slow.tvp"},
    {"tvp-pen-width-count-a0-slow.tvp"},
    {"tvp-pen-width-count-slow.tvp"},
    {"tvp-pen-width-acmwidth-slow.tvp"},
    {"tvp-pen-width-every-kind-3000.tvp"},
    // The page of every kind with other widths, and on the largest paper.
    {"tvp-pen-width-every-kind-3000.tvp", 64},
    {"tvp-pen-width-every-kind-3000.tvp", 300},
    {"tvp-pen-width-every-kind-3000.tvp", 800},
    {"tvp-pen-width-every-kind-3000.tvp", 16, kA0},
    {"tvp-pen-width-every-kind-3000.tvp", 300, kA0},
    {"tvp-pen-width-density-300-slow.tvp", 0, kA0},
    // Other damages: tiny axes, fields and lengths at the ends of their range, a pen as
    // wide as an int holds.
    {"tvp-freq-axis-tiny-slow.tvp"},
    {"tvp-rockmass-axis-tiny-slow.tvp"},
    {"tvp-density-axis-length-slow.tvp"},
    {"tvp-rockmass-field-slow.tvp"},
    {"tvp-count-field-slow.tvp"},
    {"axis-tick-overflow.tvp"},
    {"tvp-huge-pen-ellipse-fills-page.tvp"},
};

// The document opened from a folder of its own, the sample data beside it as the
// reproducers expect it: the small table as bh1.tvq, the large one under its own name.
class OpenedCopy {
public:
    explicit OpenedCopy(const char* file)
        : m_folder(fs::temp_directory_path() / ("vrd_bench_damaged_" + std::to_string(::getpid())))
    {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
        fs::create_directories(m_folder, ec);
        const fs::path source(VRD_SOURCE_DIR);
        const auto copy = [&](const fs::path& from, const char* to) {
            fs::copy_file(from, m_folder / to, fs::copy_options::overwrite_existing, ec);
            return !ec;
        };
        m_opened = copy(source / "fuzz/reproducers/tvp" / file, file) &&
                   copy(source / "samples/bh-small.tvq", "bh1.tvq") &&
                   copy(source / "samples/bh-large.tvq", "bh-large.tvq") &&
                   m_doc.OnOpenDocument((m_folder / file).string().c_str());
    }
    ~OpenedCopy()
    {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    CTavixDocument* Document() { return m_opened ? &m_doc : nullptr; }

private:
    fs::path m_folder;
    CTavixDocument m_doc;
    bool m_opened = false;
};

// What a saved page bitmap draws with: page (0, 0) at pixel (0, 0), 96 dpi, in colour.
CDrawContext PaperContext()
{
    CDrawContext context;
    context.SetResolution(SIZE{kPaperDpi, kPaperDpi});
    context.SetZoomPercent(100);
    context.SetColorOutput(TRUE);
    return context;
}

void DrawItem(CTavixDocItem& item, QImage& image, bool shortcuts)
{
    image.fill(Qt::white);
    CQtDC dc(&image);
    dc.SetFastPaths(shortcuts);
    CDrawContext context = PaperContext();
    item.Draw(&dc, context);
}

void BM_DamagedShortcutsVsPlain(benchmark::State& state, DamagedPens pens)
{
    EnsureGuiApp();
    InstallQtMeasureDC();
    RegisterNetItems();
    RegisterDepthGraphItems();
    OpenedCopy copy(pens.file);
    CTavixDocument* doc = copy.Document();
    if (!doc) {
        state.SkipWithError("the document does not open");
        return;
    }
    if (pens.paper.cx)
        doc->SetPaperSize(pens.paper);
    const SIZE paper = PaperContext().PageToDeviceSize(doc->GetPaperSize());
    std::vector<CTavixDocItem*> items;
    for (int p = 0; p < doc->GetPageCount(); ++p)
        for (int i = 0; i < doc->GetPage(p)->GetItemCount(); ++i)
            if (CTavixDocItem* item = doc->GetPage(p)->GetItem(i)) {
                if (pens.penWidth)
                    SetPenWidths(*item, pens.penWidth);
                items.push_back(item);
            }
    if (items.empty() || paper.cx < 1 || paper.cy < 1) {
        state.SkipWithError("no item, or no paper");
        return;
    }
    QImage withShortcuts(int(paper.cx), int(paper.cy), QImage::Format_RGB32);
    QImage plain(withShortcuts.size(), QImage::Format_RGB32);
    std::vector<Stopwatch> fastTimes(items.size()), plainTimes(items.size());
    size_t differing = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < items.size(); ++i) {
            fastTimes[i].Time([&] { DrawItem(*items[i], withShortcuts, true); });
            plainTimes[i].Time([&] { DrawItem(*items[i], plain, false); });
            state.PauseTiming();
            differing += SameBytes(withShortcuts, plain) ? 0 : 1;
            state.ResumeTiming();
        }
    }
    if (differing) {
        state.SkipWithError((std::to_string(differing) + " drawings with the shortcuts differ from the plain path's")
                                .c_str());
        return;
    }
    double fastMs = 0, plainMs = 0, worstRatio = 0, worstFast = 0, worstPlain = 0, slowest = 0;
    int over = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const double fast = fastTimes[i].BestCpuMs(), slow = plainTimes[i].BestCpuMs();
        fastMs += fast;
        plainMs += slow;
        slowest = std::max(slowest, fast);
        const double ratio = fast / std::max(slow, 1e-3);
        if (ratio > worstRatio) {
            worstRatio = ratio;
            worstFast = fast;
            worstPlain = slow;
        }
        if (fast > std::max(1.25 * slow, 50.0))
            ++over;
    }
    state.counters["items"] = double(items.size());
    state.counters["shortcuts_ms"] = fastMs;
    state.counters["plain_ms"] = plainMs;
    state.counters["ratio"] = fastMs / std::max(plainMs, 1e-3);
    state.counters["worst_ratio"] = worstRatio;
    state.counters["worst_shortcuts_ms"] = worstFast;
    state.counters["worst_plain_ms"] = worstPlain;
    state.counters["slowest_shortcuts_ms"] = slowest;
    state.counters["over_rule"] = over;
}

const int kRegistered = [] {
    for (const DamagedPens& pens : kDocuments) {
        std::string name = std::string("BM_DamagedShortcutsVsPlain/") + pens.file;
        if (pens.penWidth)
            name += "/pens:" + std::to_string(pens.penWidth);
        if (pens.paper.cx)
            name += "/paper:" + std::to_string(pens.paper.cx / 100) + "x" + std::to_string(pens.paper.cy / 100);
        benchmark::RegisterBenchmark(name.c_str(),
                                     [pens](benchmark::State& state) { BM_DamagedShortcutsVsPlain(state, pens); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(kDrawings);
    }
    return 0;
}();

} // namespace
