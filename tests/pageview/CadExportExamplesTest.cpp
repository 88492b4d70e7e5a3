// The example drawings of docs/examples: the example page of the borehole sample
// (support/ExamplePage.h: a title, a pole and a great-circle diagram, a cumulative
// aperture graph and a crack frequency graph) exported to DXF, SXF STEP and SXF feature
// comment, compared byte for byte with the files kept there. After a deliberate change of the output, write them again with
//     VRD_UPDATE_EXAMPLES=1 ./test_pageview --gtest_filter='CadExportExamples*'
// The SXF files carry the time of writing; here it is fixed through SOURCE_DATE_EPOCH.
#include "CadExportTestDocs.h"

#include "cadexport/CCadExportDlg.h"
#include "cadexport/CSxfGroup.h"
#include "pageview/CCadExportCommands.h"
#include "support/ExamplePage.h"
#include "support/P21Reader.h"
#include "support/ScopedEnv.h"
#include "support/SfcReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

using namespace cadtest;

// 2024-05-01T12:00:00 UTC.
constexpr const char* kFixedTime = "1714564800";

// The points the entities of a DXF file name (group pairs 10/20 and 11/21; circles and
// arcs also their centre plus and minus the radius) that lie off a paper of w x h mm.
std::vector<std::string> PointsOffThePaper(const std::string& dxf, double w, double h)
{
    std::vector<std::pair<int, std::string>> groups;
    size_t pos = 0;
    while (pos < dxf.size()) {
        const size_t codeEnd = dxf.find("\r\n", pos);
        const size_t valueEnd = codeEnd == std::string::npos ? codeEnd : dxf.find("\r\n", codeEnd + 2);
        if (valueEnd == std::string::npos)
            break;
        groups.emplace_back(std::atoi(dxf.substr(pos, codeEnd - pos).c_str()),
                            dxf.substr(codeEnd + 2, valueEnd - codeEnd - 2));
        pos = valueEnd + 2;
    }
    std::vector<std::string> off;
    bool inEntities = false;
    std::string type;
    double x = 0, y = 0;
    auto check = [&](double px, double py) {
        if (px < -1e-6 || px > w + 1e-6 || py < -1e-6 || py > h + 1e-6)
            off.push_back(type + " at " + std::to_string(px) + ", " + std::to_string(py));
    };
    for (size_t i = 0; i < groups.size(); ++i) {
        const auto& [code, value] = groups[i];
        if (code == 2 && i > 0 && groups[i - 1] == std::make_pair(0, std::string("SECTION")))
            inEntities = value == "ENTITIES";
        if (!inEntities)
            continue;
        if (code == 0)
            type = value;
        else if (code == 10 || code == 11)
            x = std::atof(value.c_str());
        else if (code == 20 || code == 21)
            check(x, y = std::atof(value.c_str()));
        else if (code == 40 && (type == "CIRCLE" || type == "ARC")) {
            const double r = std::atof(value.c_str());
            check(x - r, y - r);
            check(x + r, y + r);
        }
    }
    return off;
}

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
    ASSERT_NO_FATAL_FAILURE(examplepage::BuildExamplePage(*doc.GetPage(0)));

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
    // Every item lies on the A4 sheet.
    EXPECT_EQ(PointsOffThePaper(ReadBytes(examples + "bh-small-page_01.dxf"), 210.0, 297.0),
              std::vector<std::string>{});
    const p21::File step = p21::ReadFile(examples + "bh-small-page_01.p21");
    EXPECT_TRUE(step.Good()) << step.errors.front();
    const sfc::File comments = sfc::ReadFile(examples + "bh-small-page_01.sfc");
    EXPECT_TRUE(comments.Good()) << comments.errors.front();
    // The crack frequency graph's open bars show the hatch form of each file.
    const std::vector<DxfEntity> entities = DxfEntities(ReadBytes(examples + "bh-small-page_01.dxf"));
    EXPECT_TRUE(std::any_of(entities.begin(), entities.end(), [](const DxfEntity& e) {
        return e.type == "HATCH" && e.Number(70) == 0;   // a pattern, not a solid fill
    }));
    EXPECT_GT(step.Count("FILL_AREA_STYLE_HATCHING"), 0u);
    EXPECT_FALSE(comments.Named("fill_area_style_hatching_feature").empty());
}

} // namespace
