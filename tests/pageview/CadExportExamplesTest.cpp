// The example drawings of docs/examples: a page of the borehole sample (a pole diagram, a
// great-circle diagram, a cumulative aperture graph when that kind is registered, and a
// title) exported to DXF, SXF STEP and SXF feature comment, compared byte for byte with
// the files kept there. After a deliberate change of the output, write them again with
//     VRD_UPDATE_EXAMPLES=1 ./test_pageview --gtest_filter='CadExportExamples*'
// The SXF files carry the time of writing; here it is fixed through SOURCE_DATE_EPOCH.
#include "CadExportTestDocs.h"

#include "cadexport/CCadExportDlg.h"
#include "cadexport/CSxfGroup.h"
#include "pageview/CCadExportCommands.h"
#include "support/ScopedEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using namespace cadtest;

// 2024-05-01T12:00:00 UTC.
constexpr const char* kFixedTime = "1714564800";

TEST(CadExportExamples, TheDocumentationsExamplesAreWhatTheExportWrites)
{
    RegisterNetItems();
    RegisterDepthGraphItems();
    ExportShell shell;
    IShellServices* previous = SetShellServices(&shell);
    ASSERT_TRUE(OpenSample(shell));

    CTavixDocument doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_TRUE(doc.AddPage());
    CTavixDocPage& page = *doc.GetPage(0);
    ASSERT_NE(AddText(page, "BH-1 不連続面観察", RECT{2000, 1500, 19000, 2500}, 14), nullptr);
    ASSERT_NE(Place(page, CTavixDocItem::kTypePaiDiagram, POINT{2000, 3500}, SIZE{8000, 8000}), nullptr);
    ASSERT_NE(PlaceGreatCircles(page, POINT{11000, 3500}, SIZE{8000, 8000}), nullptr);
    if (CItemFactory::IsRegistered(CTavixDocItem::kTypeAcmWidthGraph))
        ASSERT_NE(Place(page, CTavixDocItem::kTypeAcmWidthGraph, POINT{6000, 16000}), nullptr);

    FakeCommandView view(doc);
    CCadExportCommands commands(view);
    CScriptedUi ui;
    TempFolder folder;
    ScopedEnv time("SOURCE_DATE_EPOCH", kFixedTime);
    ui.OnDialog<CCadExportDlg>([&](CCadExportDlg& d) {
        d.SetDlgItemText(IDC_CAD_FILE_NAME, folder.Path("bh-small-page.tvp"));
        d.SetDlgItemText(IDC_CAD_AUTHOR, "Varndel");
        d.SetDlgItemText(IDC_CAD_ORGANIZATION, "");
        d.PressButton(IDOK);
    });
    for (int kind : {0, 1, 2}) {
        // Group names count from 1 in a fresh program run.
        CSxfGroup::ResetNumbering();
        commands.DoCadExport(kind);
    }
    SetShellServices(previous);
    ASSERT_EQ(ui.MessageCount(), 3);

    const std::string examples = std::string(VRD_SOURCE_DIR) + "/docs/examples/";
    const bool update = std::getenv("VRD_UPDATE_EXAMPLES") != nullptr;
    for (const char* name : {"bh-small-page_01.dxf", "bh-small-page_01.p21", "bh-small-page_01.sfc"}) {
        SCOPED_TRACE(name);
        const std::string written = ReadBytes(folder.Path(name).str());
        ASSERT_FALSE(written.empty());
        if (update) {
            fs::create_directories(examples);
            WriteBytes(examples + name, written);
            continue;
        }
        const std::string kept = ReadBytes(examples + name);
        ASSERT_FALSE(kept.empty()) << "missing: write the examples with VRD_UPDATE_EXAMPLES=1";
        EXPECT_TRUE(written == kept) << "the export no longer writes " << examples << name;
    }
    std::string output;
    EXPECT_EQ(CheckDxf({examples + "bh-small-page_01.dxf"}, &output), 0) << output;
}

} // namespace
