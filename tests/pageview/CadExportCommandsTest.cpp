// The CAD export commands on documents with every item kind: the page files and their
// names, the independent DXF reader on every file, one page's entities against what the
// recording writer received, the selected graph alone, the SXF forms, the file-exists
// prompt, progress and stopping, and the failures that leave no file behind.
#include "CadExportTestDocs.h"

#include "cadexport/CCadExportDlg.h"
#include "cadexport/CCadExportJob.h"
#include "cadexport/CFileExistsDlg.h"
#include "cadexport/CadExportKinds.h"
#include "document/CDrawContext.h"
#include "document/CRecordCadWriter.h"
#include "pageview/CCadExportCommands.h"
#include "platform/CRecordDC.h"
#include "platform/MeasureDC.h"
#include "platform/cp932.h"
#include "support/P21Reader.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnv.h"
#include "support/ScopedFileDialogFolder.h"
#include "support/SfcReader.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <set>
#include <sys/resource.h>

namespace {

using namespace cadtest;

// The info text that opens the success message; Done appends the paths written.
constexpr const char* kDxfDone = "ＤＸＦファイルを作成しました";
constexpr const char* kSxfDone = "ＳＸＦファイルを作成しました";

// The one message of a run that wrote its files: the full path of the file written, or
// of the first and the last.
std::vector<std::string> Done(const char* done, const CString& first, const CString& last = CString())
{
    // For a one-file run the text is the done line and one path. For a four-page run it adds "\n～
    // " and the last path, such as plan_01.dxf … plan_04.dxf.
    std::string text = std::string(done) + "\n" + first.str();
    if (!last.IsEmpty())
        text += "\n～ " + last.str();
    return {text};
}

// Checks one radio button of the range group (the paper frame check box sits between
// its ids, so CheckRadioButton over the id range would clear it too).
void ChooseRange(CCadExportDlg& d, int radio)
{
    // Each button is set on its own, so only the four range radios change and the paper frame box
    // keeps its state.
    for (int id : {IDC_CAD_RANGE_ALL, IDC_CAD_RANGE_CURRENT, IDC_CAD_RANGE_PAGES, IDC_CAD_RANGE_GRAPH})
        d.CheckDlgButton(id, id == radio ? BST_CHECKED : BST_UNCHECKED);
}

class CadExportCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The net and depth-graph item kinds are registered before the sample opens, so its items
        // can be created.
        RegisterNetItems();
        RegisterDepthGraphItems();
        // The previous shell services are kept so TearDown can put them back for the next test.
        m_previous = SetShellServices(&m_shell);
        ASSERT_TRUE(OpenSample(m_shell));
    }
    void TearDown() override { SetShellServices(m_previous); }

    // The export dialog answered with a base name, a range and its edits.
    void AnswerDialog(const CString& base, int radio = IDC_CAD_RANGE_ALL, const char* from = "",
                      const char* to = "")
    {
        // Registered before the command runs; the pumping UI calls it when the export dialog
        // appears, and the dialog closes with OK.
        m_ui.OnDialog<CCadExportDlg>([=](CCadExportDlg& d) {
            d.SetDlgItemText(IDC_CAD_FILE_NAME, base);
            ChooseRange(d, radio);
            d.SetDlgItemText(IDC_CAD_PAGE_FROM, from);
            d.SetDlgItemText(IDC_CAD_PAGE_TO, to);
            d.PressButton(IDOK);
        });
    }
    // What the prompt answers, in order.
    void AnswerPrompts(std::vector<int> radios)
    {
        // Shared so the queue outlives this call and each prompt shown takes the next answer from
        // it.
        auto queue = std::make_shared<std::vector<int>>(std::move(radios));
        m_ui.OnDialog<CFileExistsDlg>([queue, this](CFileExistsDlg& d) {
            // Records the answer the prompt offered before it is changed, which the
            // skip-then-overwrite case compares.
            m_promptAnswers.push_back(d.m_answer);
            // Once the queue is empty, every further prompt is answered with overwrite.
            const int radio = queue->empty() ? IDC_FILE_EXISTS_OVERWRITE : queue->front();
            if (!queue->empty())
                queue->erase(queue->begin());
            d.CheckRadioButton(IDC_FILE_EXISTS_OVERWRITE, IDC_FILE_EXISTS_ABORT, radio);
            d.PressButton(IDOK);
        });
    }
    std::vector<std::string> MessageTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& m : m_ui.Messages())
            texts.push_back(m.text.str());
        return texts;
    }

    // The primitives the page's items send, on the recording writer.
    std::vector<std::string> RecordPage(int index)
    {
        // Draws each item of the page on a measuring DC with a recording writer attached, to get
        // the primitives an export of that page would receive.
        CRecordCadWriter writer;
        std::unique_ptr<CDC> dc = CreateMeasureDC();
        CDrawContext context;
        context.InitFromDC(dc.get());
        context.AttachCadWriter(&writer);
        CTavixDocPage& page = *m_doc.GetPage(index);
        for (int i = 0; i < page.GetItemCount(); ++i)
            page.GetItem(i)->Draw(dc.get(), context);
        // A recording that reported CAD errors would not be a sound reference for the written
        // files.
        EXPECT_FALSE(context.HasCadErrors());
        return writer.Log();
    }

    ExportShell m_shell;
    IShellServices* m_previous = nullptr;
    PumpingUi m_ui;
    CTavixDocument m_doc;
    FakeCommandView m_view{m_doc};
    // Built over the fake view, which wraps the document below, so commands see that document and
    // its selection.
    CCadExportCommands m_commands{m_view};
    TempFolder m_folder;
    std::vector<int> m_promptAnswers;
};

TEST(CadExportNames, PageFilesAreNamedFromTheBaseAndThePageNumber)
{
    // The base's extension is replaced with the kind's one, and the page number is padded to two
    // digits. Page 100 keeps all three digits. Kind 0 gives .dxf, 1 gives .p21 and 2 gives .sfc.
    const struct {
        const char* base;
        int page;
        int kind;
        const char* path;
    } cases[] = {
        {"C:\\d\\plan.dxf", 1, 0, "C:\\d\\plan_01.dxf"},
        {"C:\\d\\plan.dxf", 3, 0, "C:\\d\\plan_03.dxf"},
        {"C:\\d\\plan.dxf", 100, 0, "C:\\d\\plan_100.dxf"},
        {"C:\\d\\plan.dxf", 1, 1, "C:\\d\\plan_01.p21"},
        {"C:\\d\\plan.dxf", 12, 2, "C:\\d\\plan_12.sfc"},
        {"/data/孔.v1/plan", 2, 0, "/data/孔.v1/plan_02.dxf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CCadExportCommands::MakePagePath(c.base, c.page, c.kind), c.path) << c.base << " " << c.page;
}

TEST_F(CadExportCommandsTest, EveryPageBecomesADxfFileTheIndependentReaderAccepts)
{
    BuildEveryKindDocument(m_doc);
    // The typed ".tvp" name still yields .dxf page files and a stored base ending in .dxf.
    AnswerDialog(m_folder.Path("plan.tvp"));
    m_commands.OnFileDxfExport();

    // The four pages of the every-kind document give four files, the fourth from the empty page.
    EXPECT_EQ(m_folder.Names(), (std::vector<std::string>{"plan_01.dxf", "plan_02.dxf", "plan_03.dxf", "plan_04.dxf"}));
    EXPECT_EQ(MessageTexts(), Done(kDxfDone, m_folder.Path("plan_01.dxf"), m_folder.Path("plan_04.dxf")));
    EXPECT_EQ(m_ui.LastMessage().caption, "info");
    EXPECT_EQ(m_doc.GetCadBasePath(), m_folder.Path("plan.dxf"));

    std::vector<std::string> paths;
    for (const std::string& name : m_folder.Names())
        paths.push_back(m_folder.Native() + "/" + name);
    std::string output;
    const int status = CheckDxf(paths, &output);
    // Status 3 means the external checker could not run; the assertion stops there instead of
    // counting it as a rejected file.
    ASSERT_NE(status, 3) << "python3-ezdxf is missing (apt-get install python3-ezdxf)";
    EXPECT_EQ(status, 0) << output;

    // Each page holds what its items sent, after the paper frame; the empty page only
    // the frame.
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page + 1);
        const std::vector<DxfEntity> entities = DxfEntities(ReadBytes(paths[size_t(page)]));
        ASSERT_FALSE(entities.empty());
        // The paper frame is written first as a light polyline, so the drawn entities start at
        // index 1.
        EXPECT_EQ(entities.front().type, "LWPOLYLINE");
        const std::vector<DxfEntity> drawn(entities.begin() + 1, entities.end());
        EXPECT_EQ(WrittenKinds(drawn), ExpectedKinds(RecordPage(page)));
    }
    // The empty fourth page holds the frame alone.
    EXPECT_TRUE(DxfEntities(ReadBytes(paths[3])).size() == 1);
}

// The names in a folder, sorted.
std::vector<std::string> NamesIn(const TestFolder& folder)
{
    std::vector<std::string> names;
    // Walks subfolders too, so a file written under out/ shows as "out/plan_01.dxf".
    for (const auto& e : fs::recursive_directory_iterator(folder.Path()))
        if (e.is_regular_file())
            names.push_back(fs::relative(e.path(), folder.Path()).string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(CadExportCommandsTest, ANameWithoutAFolderLandsWhereTheFileDialogsStartNotInTheCurrentFolder)
{
    ASSERT_TRUE(m_doc.OnNewDocument());
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(m_doc.AddPage());
        AddText(*m_doc.GetPage(i), "x", RECT{2000, 2000, 9000, 3000});
    }
    // The program runs in a folder of its own, which must stay empty.
    TestFolder current("vrd_cwd"), site("vrd_site"), document("vrd_doc"), home("vrd_home");
    ScopedCurrentFolder inside(current.Path());
    ScopedEnv homeEnv("HOME", home.Path().c_str());
    // The "a folder below it" case needs out/ to exist under the site folder.
    fs::create_directory(site.Path() / "out");
    const auto in = [](const TestFolder& folder, const std::string& name) {
        return CString(folder.PathOf(name.c_str()).c_str());
    };
    const struct {
        const char* what;
        const TestFolder* dialogs;  // the file dialogs' folder; null: none yet
        bool saved;                 // the document has a file in its folder
        std::string typed;
        int kind;
        const TestFolder* lands;
        const char* base;           // the pages' files, relative to lands
    } cases[] = {
        {"the folder last used", &site, true, "plan", kCadExportDxf, &site, "plan"},
        {"with the extension typed", &site, false, "plan.dxf", kCadExportDxf, &site, "plan"},
        {"SXF STEP", &site, true, "plan", kCadExportSxfP21, &site, "plan"},
        {"SXF feature comment", &site, false, "plan.p21", kCadExportSxfSfc, &site, "plan"},
        {"a folder below it", &site, false, "out/plan", kCadExportDxf, &site, "out/plan"},
        {"no folder yet: the document's", nullptr, true, "plan", kCadExportSxfP21, &document, "plan"},
        {"no folder yet, a new document: home", nullptr, false, "plan", kCadExportDxf, &home, "plan"},
        {"an absolute path stays", &site, true, document.PathOf("abs"), kCadExportSxfSfc, &document, "abs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_ui.Reset();
        // A trailing slash marks the setting as a folder; the empty string is the state with no
        // folder yet.
        ScopedFileDialogFolder folder(c.dialogs ? (c.dialogs->Path().string() + "/").c_str() : "");
        m_doc.SetPathName(c.saved ? document.PathOf("site.tvp").c_str() : "");
        AnswerDialog(c.typed.c_str());
        m_commands.DoCadExport(c.kind);

        const std::string ext = std::string(".") + GetCadExportExtension(c.kind);
        const std::string first = std::string(c.base) + "_01" + ext, last = std::string(c.base) + "_02" + ext;
        // Each case writes two pages, so exactly the _01 and _02 files appear.
        EXPECT_EQ(NamesIn(*c.lands), (std::vector<std::string>{first, last}));
        // The working folder must stay empty in every case, whichever rule placed the files.
        EXPECT_TRUE(NamesIn(current).empty());
        // The stored base path keeps the folder it landed in and the kind's extension.
        EXPECT_EQ(m_doc.GetCadBasePath(), in(*c.lands, c.base + ext));
        EXPECT_EQ(MessageTexts(),
                  Done(IsSxfExportKind(c.kind) ? kSxfDone : kDxfDone, in(*c.lands, first), in(*c.lands, last)));
        // The files are removed so the next case that lands in the same folder starts empty.
        fs::remove(c.lands->Path() / first);
        fs::remove(c.lands->Path() / last);
    }
    m_doc.SetPathName("");
}

TEST_F(CadExportCommandsTest, APagesLinesAndSymbolsLandWhereTheRecordingSaysInMillimetres)
{
    BuildEveryKindDocument(m_doc);
    ASSERT_TRUE(m_doc.GoToPage(0));
    // The current-page range ignores the From and To edits, so only page 1 is written.
    AnswerDialog(m_folder.Path("one.dxf"), IDC_CAD_RANGE_CURRENT, "2", "4");
    m_commands.OnFileDxfExport();
    ASSERT_EQ(m_folder.Names(), std::vector<std::string>{"one_01.dxf"});

    const std::vector<std::string> log = RecordPage(0);
    std::vector<std::vector<double>> expected;
    for (const std::string& entry : log) {
        int a = 0, b = 0, c = 0, d = 0;
        if (std::sscanf(entry.c_str(), "Line %d,%d %d,%d", &a, &b, &c, &d) == 4)
            expected.push_back({a / 100.0, (29700 - b) / 100.0, c / 100.0, (29700 - d) / 100.0});
        else if (std::sscanf(entry.c_str(), "Symbol %d,%d", &a, &b) == 2)
            expected.push_back({a / 100.0, (29700 - b) / 100.0});
    }
    std::vector<std::vector<double>> written;
    // Only LINE and INSERT entities are kept, in file order, so the list pairs index by index with
    // the recorded Line and Symbol entries.
    for (const DxfEntity& e : DxfEntities(ReadBytes(m_folder.Path("one_01.dxf").str()))) {
        if (e.type == "LINE")
            written.push_back({e.Number(10), e.Number(20), e.Number(11), e.Number(21)});
        else if (e.type == "INSERT")
            written.push_back({e.Number(10), e.Number(20)});
    }
    ASSERT_GT(expected.size(), 100u) << "the pole diagram's symbols";
    ASSERT_EQ(written.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        for (size_t k = 0; k < expected[i].size(); ++k)
            ASSERT_NEAR(written[i][k], expected[i][k], 0.006) << "entity " << i;
}

TEST_F(CadExportCommandsTest, PageRangesChooseThePages)
{
    ASSERT_TRUE(m_doc.OnNewDocument());
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(m_doc.AddPage());
        AddText(*m_doc.GetPage(i), ("page " + std::to_string(i + 1)).c_str(), RECT{2000, 2000, 9000, 3000});
    }
    // GoToPage is zero-based, so the current page is the third.
    ASSERT_TRUE(m_doc.GoToPage(2));
    const struct {
        int radio;
        const char* from;
        const char* to;
        std::vector<std::string> files;
    } cases[] = {
        {IDC_CAD_RANGE_PAGES, "5", "2", {"r_02.dxf", "r_03.dxf", "r_04.dxf"}},
        {IDC_CAD_RANGE_PAGES, "", "", {"r_01.dxf", "r_02.dxf", "r_03.dxf", "r_04.dxf"}},
        {IDC_CAD_RANGE_CURRENT, "1", "4", {"r_03.dxf"}},
        {IDC_CAD_RANGE_ALL, "2", "2", {"r_01.dxf", "r_02.dxf", "r_03.dxf", "r_04.dxf"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        TempFolder folder;
        m_ui.Reset();
        AnswerDialog(folder.Path("r.dxf"), c.radio, c.from, c.to);
        m_commands.OnFileDxfExport();
        EXPECT_EQ(folder.Names(), c.files);
        // A run with one file expects a message without a last path, as Done gives for an empty
        // last.
        const CString last = c.files.size() > 1 ? folder.Path(c.files.back().c_str()) : CString();
        EXPECT_EQ(MessageTexts(), Done(kDxfDone, folder.Path(c.files.front().c_str()), last));
    }
}

TEST_F(CadExportCommandsTest, AFirstPageBelowOneReachesAMissingPageAndWritesNothing)
{
    ASSERT_TRUE(m_doc.OnNewDocument());
    ASSERT_TRUE(m_doc.AddPage());
    // The reversed range is written as −1 to 1.
    AnswerDialog(m_folder.Path("neg.dxf"), IDC_CAD_RANGE_PAGES, "-1", "1");
    m_commands.OnFileDxfExport();
    // The run fails with a data message and no file is created, not even for page 1.
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"ＤＸＦデータ作成失敗"});
    EXPECT_TRUE(m_folder.Names().empty());
}

TEST_F(CadExportCommandsTest, TheSelectedGraphAloneGoesToItsOwnFile)
{
    BuildEveryKindDocument(m_doc);
    CTavixDocPage& first = *m_doc.GetPage(0);
    CTavixDocItem* line = first.GetItem(0);
    CTavixDocItem* text = first.GetItem(1);
    CTavixDocItem* pole = first.GetItem(2);

    // A line or a text does not count as a graph; nor does an active graph.
    m_view.Select(line);
    EXPECT_FALSE(m_commands.CanExportSelectedGraph());
    m_view.Select(text);
    EXPECT_FALSE(m_commands.CanExportSelectedGraph());
    // The extra argument selects the pole diagram as active, which rules it out as a graph to
    // export.
    m_view.Select(pole, 2);
    EXPECT_FALSE(m_commands.CanExportSelectedGraph());
    m_view.Select(pole);
    ASSERT_TRUE(m_commands.CanExportSelectedGraph());

    m_ui.OnDialog<CCadExportDlg>([](CCadExportDlg& d) {
        // The graph range is offered only while an exportable graph is selected.
        EXPECT_TRUE(d.Controls().IsEnabled(IDC_CAD_RANGE_GRAPH));
        ChooseRange(d, IDC_CAD_RANGE_GRAPH);
        d.PressButton(IDOK);
    });
    // The file dialog answer has no extension; the command adds ".dxf".
    m_ui.QueueFile(m_folder.Path("pole"));
    m_commands.OnFileDxfExport();
    ASSERT_EQ(m_folder.Names(), std::vector<std::string>{"pole.dxf"});
    // The graph's path is stored apart from the page base path.
    EXPECT_EQ(m_doc.GetCadGraphPath(), m_folder.Path("pole.dxf"));
    EXPECT_EQ(MessageTexts(), Done(kDxfDone, m_folder.Path("pole.dxf")));

    CRecordCadWriter writer;
    std::unique_ptr<CDC> dc = CreateMeasureDC();
    CDrawContext context;
    context.InitFromDC(dc.get());
    context.AttachCadWriter(&writer);
    // The selected item is drawn alone on a recording writer and compared with the file after its
    // frame.
    pole->Draw(dc.get(), context);
    const std::vector<DxfEntity> entities = DxfEntities(ReadBytes(m_folder.Path("pole.dxf").str()));
    ASSERT_FALSE(entities.empty());
    const std::vector<DxfEntity> drawn(entities.begin() + 1, entities.end());
    EXPECT_EQ(WrittenKinds(drawn), ExpectedKinds(writer.Log()));
    std::string output;
    EXPECT_EQ(CheckDxf({m_folder.Path("pole.dxf").str()}, &output), 0) << output;
}

TEST_F(CadExportCommandsTest, SxfPagesAreWholeExchangeFilesWithTheFeaturesDrawn)
{
    BuildEveryKindDocument(m_doc);
    // Author and organisation start as "old", so the checks below show the dialog's values were
    // kept.
    m_shell.SetSxfAuthorInfo("old", "old");
    // Kind 1 runs the STEP form (.p21) and kind 2 the feature-comment form (.sfc).
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        m_ui.Reset();
        m_ui.OnDialog<CCadExportDlg>([this](CCadExportDlg& d) {
            // The SXF author fields are shown for both SXF kinds.
            EXPECT_TRUE(d.Controls().IsVisible(IDC_CAD_SXF_GROUP));
            d.SetDlgItemText(IDC_CAD_FILE_NAME, m_folder.Path("sheet.tvp"));
            ChooseRange(d, IDC_CAD_RANGE_PAGES);
            d.SetDlgItemText(IDC_CAD_PAGE_FROM, "1");
            d.SetDlgItemText(IDC_CAD_PAGE_TO, "3");
            d.SetDlgItemText(IDC_CAD_AUTHOR, "山田");
            d.SetDlgItemText(IDC_CAD_ORGANIZATION, "調査部");
            d.PressButton(IDOK);
        });
        if (kind == 1)
            m_commands.OnFileSxfP21Export();
        else
            m_commands.OnFileSxfSfcExport();
        const char* ext = kind == 1 ? ".p21" : ".sfc";
        EXPECT_EQ(MessageTexts(), Done(kSxfDone, m_folder.Path((std::string("sheet_01") + ext).c_str()),
                                       m_folder.Path((std::string("sheet_03") + ext).c_str())));
        EXPECT_EQ(m_shell.GetSxfAuthor(), "山田") << "the confirmed author is kept";
        EXPECT_EQ(m_shell.GetSxfOrganization(), "調査部");
    }
    // The two runs share one base name but differ in extension, so both sets of three files sit
    // side by side.
    EXPECT_EQ(m_folder.Names(), (std::vector<std::string>{"sheet_01.p21", "sheet_01.sfc", "sheet_02.p21",
                                                           "sheet_02.sfc", "sheet_03.p21", "sheet_03.sfc"}));

    for (const char* name : {"sheet_01.p21", "sheet_02.p21", "sheet_03.p21"}) {
        SCOPED_TRACE(name);
        const p21::File file = p21::ReadFile(m_folder.Path(name).str());
        ASSERT_TRUE(file.errors.empty()) << file.errors.front();
        ASSERT_FALSE(file.instances.empty());
        // Every reference in every record must name an instance defined in the same file, and at
        // least one reference must exist.
        int references = 0;
        for (const auto& [id, instance] : file.instances)
            for (const p21::Record& record : instance.records) {
                std::vector<int> refs;
                for (const p21::Value& v : record.params)
                    p21::CollectReferences(v, refs);
                for (int ref : refs) {
                    ++references;
                    EXPECT_TRUE(file.instances.count(ref)) << "#" << id << " names #" << ref;
                }
            }
        EXPECT_GT(references, 0);
        // The header's FILE_NAME record carries the author typed in the dialog.
        EXPECT_EQ(file.HeaderRecord("FILE_NAME")->params[2].items[0].text, Cp932ToUtf8("山田"));
    }

    // The feature-comment file of page 1 holds the lines and symbols the page sent.
    const sfc::File file = sfc::ReadFile(m_folder.Path("sheet_01.sfc").str());
    ASSERT_TRUE(file.Good()) << file.errors.front();
    std::multiset<std::vector<long>> expectedLines, writtenLines;
    int symbols = 0;
    for (const std::string& entry : RecordPage(0)) {
        int a = 0, b = 0, c = 0, d = 0;
        // Zero-length lines are left out of the expected set, and the check runs only one way:
        // each expected line must be in the file.
        if (std::sscanf(entry.c_str(), "Line %d,%d %d,%d", &a, &b, &c, &d) == 4 && (a != c || b != d))
            expectedLines.insert({a, 29700 - b, c, 29700 - d});
        // A prefix test that counts each recorded Symbol entry.
        symbols += entry.rfind("Symbol", 0) == 0;
    }
    for (const sfc::Feature* f : file.Named("line_feature"))
        writtenLines.insert({std::lround(f->args[4].Number() * 100), std::lround(f->args[5].Number() * 100),
                             std::lround(f->args[6].Number() * 100), std::lround(f->args[7].Number() * 100)});
    ASSERT_FALSE(expectedLines.empty());
    for (const auto& line : expectedLines)
        EXPECT_TRUE(writtenLines.count(line)) << line[0] << "," << line[1] << " " << line[2] << "," << line[3];
    int placedSymbols = 0;
    for (const sfc::Feature* f : file.Named("sfig_locate_feature"))
        placedSymbols += f->args[1].value.rfind("VRDL_GROUP_", 0) != 0;
    EXPECT_EQ(placedSymbols, symbols);
}

TEST_F(CadExportCommandsTest, AnExistingFileIsOverwrittenRenamedSkippedOrStopsTheRun)
{
    ASSERT_TRUE(m_doc.OnNewDocument());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(m_doc.AddPage());
        AddText(*m_doc.GetPage(i), "x", RECT{2000, 2000, 9000, 3000});
    }
    const std::string old = "old";
    const auto reset = [&] {
        for (const std::string& name : m_folder.Names())
            fs::remove(m_folder.Native() + "/" + name);
        // Pages 1 and 2 already exist with known content, so each export prompts twice unless
        // stopped.
        WriteBytes(m_folder.Path("f_01.dxf").str(), old);
        WriteBytes(m_folder.Path("f_02.dxf").str(), old);
        m_ui.Reset();
        m_promptAnswers.clear();
    };

    // Skip the first, overwrite the second: the second prompt starts from "skip".
    reset();
    AnswerDialog(m_folder.Path("f.dxf"));
    AnswerPrompts({IDC_FILE_EXISTS_SKIP, IDC_FILE_EXISTS_OVERWRITE});
    m_commands.OnFileDxfExport();
    // The second prompt offers the answer chosen at the first.
    EXPECT_EQ(m_promptAnswers, (std::vector<int>{0, 2}));
    EXPECT_EQ(ReadBytes(m_folder.Path("f_01.dxf").str()), old);
    EXPECT_NE(ReadBytes(m_folder.Path("f_02.dxf").str()), old);
    // Page 3 has no existing file, so it is written without a prompt.
    EXPECT_TRUE(fs::exists(m_folder.Path("f_03.dxf").str()));
    // The skipped page is left out of the message, so it runs from f_02 to f_03.
    EXPECT_EQ(MessageTexts(), Done(kDxfDone, m_folder.Path("f_02.dxf"), m_folder.Path("f_03.dxf")));

    // A new name for the first page.
    reset();
    AnswerDialog(m_folder.Path("f.dxf"));
    // The rename answer opens the file dialog, which takes this queued name and adds the
    // extension.
    m_ui.QueueFile(m_folder.Path("renamed"));
    AnswerPrompts({IDC_FILE_EXISTS_RENAME, IDC_FILE_EXISTS_OVERWRITE});
    m_commands.OnFileDxfExport();
    EXPECT_EQ(ReadBytes(m_folder.Path("f_01.dxf").str()), old);
    EXPECT_TRUE(fs::exists(m_folder.Path("renamed.dxf").str()));
    EXPECT_EQ(MessageTexts(), Done(kDxfDone, m_folder.Path("renamed.dxf"), m_folder.Path("f_03.dxf")));

    // Stopping: no message, the files before stay, nothing after.
    reset();
    // Page 1 is written without a prompt, so the only prompt is for page 2.
    fs::remove(m_folder.Path("f_01.dxf").str());
    AnswerDialog(m_folder.Path("f.dxf"));
    AnswerPrompts({IDC_FILE_EXISTS_ABORT});
    m_commands.OnFileDxfExport();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(m_folder.Path("f_01.dxf").str()));
    EXPECT_EQ(ReadBytes(m_folder.Path("f_02.dxf").str()), old);
    // Stopping at page 2's prompt leaves page 3 unwritten.
    EXPECT_FALSE(fs::exists(m_folder.Path("f_03.dxf").str()));
}

TEST_F(CadExportCommandsTest, ProgressShowsInTheStatusBarAndEscStopsTheRun)
{
    BuildEveryKindDocument(m_doc);
    const int items1 = m_doc.GetPage(0)->GetItemCount();
    // One pump before the first page and one before each item; the run stops at the
    // first item of page 2.
    m_ui.onPump = [&](int pump) {
        // Pump 1 comes before page 1 and pumps 2 to 1 + items1 come before its items. Pump items1
        // + 2 is the first item of page 2.
        if (pump == 1 + items1 + 1)
            m_commands.RequestCancel();
    };
    AnswerDialog(m_folder.Path("p.dxf"));
    m_commands.OnFileDxfExport();
    // Page 1 was complete before the request; page 2, cut short, leaves no file.
    EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"p_01.dxf"});
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
    // The assertion allows at least two entries; the check below also reads index 2.
    ASSERT_GE(m_ui.StatusTexts().size(), 2u);
    EXPECT_EQ(m_ui.StatusTexts()[0], "ﾍﾟｰｼﾞ [ 1 ]  ｸﾞﾗﾌ ( 1 / 3 )");
    EXPECT_EQ(m_ui.StatusTexts()[2], "ﾍﾟｰｼﾞ [ 1 ]  ｸﾞﾗﾌ ( 3 / 3 )");
    EXPECT_EQ(m_ui.StatusText(), "") << "the status bar is cleared at the end";
    EXPECT_FALSE(m_commands.IsRunning());

    // Outside a run a cancel request is forgotten.
    m_commands.RequestCancel();
    m_ui.Reset();
    m_ui.onPump = nullptr;
    m_ui.pumps = 0;
    TempFolder again;
    AnswerDialog(again.Path("p.dxf"));
    m_commands.OnFileDxfExport();
    EXPECT_EQ(again.Names().size(), 4u);
    // One pump before the first page plus one for each item of pages 1 to 3; the empty fourth page
    // adds none.
    EXPECT_EQ(m_ui.pumps, 1 + items1 + m_doc.GetPage(1)->GetItemCount() + m_doc.GetPage(2)->GetItemCount());
}

// A job whose preparation of a next page fails from the given call on.
TEST_F(CadExportCommandsTest, SxfTextLinesCutToTheirRecordsAreReportedInTheStatusBar)
{
    ASSERT_TRUE(m_doc.OnNewDocument());
    ASSERT_TRUE(m_doc.AddPage());
    // One line of 301 bytes, in a box wide enough to keep it on one line.
    std::string line = "A";
    for (int i = 0; i < 150; ++i)
        line += "表";
    ASSERT_NE(AddText(*m_doc.GetPage(0), line.c_str(), RECT{1000, 1000, 200000, 3000}), nullptr);
    // Kind 0 is DXF and kind 2 is the feature-comment form, so one line is exported both ways.
    for (int kind : {0, 2}) {
        SCOPED_TRACE(kind);
        m_ui.Reset();
        AnswerDialog(m_folder.Path("long.tvp"));
        m_commands.DoCadExport(kind);
        EXPECT_EQ(MessageTexts(), kind == 0 ? Done(kDxfDone, m_folder.Path("long_01.dxf"))
                                            : Done(kSxfDone, m_folder.Path("long_01.sfc")));
        // DXF carries the whole line; the SXF text feature holds 256 bytes, and the run
        // says that a line was cut.
        EXPECT_EQ(m_ui.StatusText(), kind == 0 ? "" : "256ﾊﾞｲﾄを超える文字列 1 行を切り詰めました");
    }
}

class FailingNextPageJob : public CCadExportJob {
public:
    explicit FailingNextPageJob(int failFrom) : m_failFrom(failFrom) {}
    // Counts every call and returns FALSE from call m_failFrom on; until then it defers to the
    // base job.
    BOOL NextPage(int w, int h, BOOL frame, BOOL colour) override
    {
        ++calls;
        return calls >= m_failFrom ? FALSE : CCadExportJob::NextPage(w, h, frame, colour);
    }
    int calls = 0;

private:
    int m_failFrom;
};

TEST_F(CadExportCommandsTest, ACompleteRunNeverFailsOnAPageAfterTheLast)
{
    ASSERT_TRUE(m_doc.OnNewDocument());
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(m_doc.AddPage());
    // The base path is set directly, because ExportCadPages runs without the export dialog.
    m_doc.SetCadBasePath(m_folder.Path("n.dxf"));

    // Preparing a page after the third would fail: no page is prepared there.
    {
        FailingNextPageJob job(3);
        ASSERT_TRUE(job.Open(nullptr, 21000, 29700, TRUE, TRUE));
        // With three pages NextPage is called only between pages, twice, so the third call that
        // would fail never happens.
        EXPECT_EQ(m_commands.ExportCadPages(job, 1, 3), CCadExportCommands::kRunDone);
        EXPECT_EQ(job.calls, 2);
        // Even without the dialog the finished run reports all three files.
        EXPECT_EQ(MessageTexts(), Done(kDxfDone, m_folder.Path("n_01.dxf"), m_folder.Path("n_03.dxf")));
        EXPECT_EQ(m_folder.Names().size(), 3u);
    }
    // A page in between that cannot be prepared still ends the run as a failure.
    m_ui.Reset();
    for (const std::string& name : m_folder.Names())
        fs::remove(m_folder.Native() + "/" + name);
    {
        FailingNextPageJob job(1);
        ASSERT_TRUE(job.Open(nullptr, 21000, 29700, TRUE, TRUE));
        // With the first call failing, preparing page 2 fails: only page 1 is written and the run
        // reports a data failure.
        EXPECT_EQ(m_commands.ExportCadPages(job, 1, 3), CCadExportCommands::kRunFailed);
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{"ＤＸＦデータ作成失敗"});
        EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"n_01.dxf"});
    }
}

TEST_F(CadExportCommandsTest, AFileThatCannotBeWrittenStopsTheRunNamingItAndLeavesNothing)
{
    ASSERT_TRUE(m_doc.OnNewDocument());
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(m_doc.AddPage());
        AddText(*m_doc.GetPage(i), "x", RECT{2000, 2000, 9000, 3000});
    }
    // A plain file whose name is then used as a folder, so any path below it cannot be created.
    const std::string blocker = m_folder.Native() + "/notafolder";
    WriteBytes(blocker, "x");
    // The dialog folder is set so that the relative "gone/plan" case resolves under the scratch
    // folder.
    ScopedFileDialogFolder dialogs((m_folder.Native() + "/").c_str());
    const struct {
        const char* what;
        CString base;
        int kind;
        CString failed;
    } cases[] = {
        {"missing folder", m_folder.Path("gone/plan.dxf"), 0, m_folder.Path("gone/plan_01.dxf")},
        {"missing folder, typed without the root", "gone/plan", 2, m_folder.Path("gone/plan_01.sfc")},
        {"file as folder", m_folder.Path("notafolder/plan.dxf"), 0, m_folder.Path("notafolder/plan_01.dxf")},
        {"name too long", m_folder.Path((std::string(250, 'n') + ".dxf").c_str()), 0,
         m_folder.Path((std::string(250, 'n') + "_01.dxf").c_str())},
        {"name too long for SXF", m_folder.Path((std::string(250, 'n') + ".dxf").c_str()), 1,
         m_folder.Path((std::string(250, 'n') + "_01.p21").c_str())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_ui.Reset();
        AnswerDialog(c.base);
        m_commands.DoCadExport(c.kind);
        const std::string label = c.kind ? "ＳＸＦ" : "ＤＸＦ";
        // The message names the file that failed, with the kind's label; any kind other than 0
        // counts as SXF here.
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{label + "ファイル作成失敗\n" + c.failed.str()});
        // After each failure only the blocker file is left, so nothing is left behind by the
        // failed run.
        EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"notafolder"});
    }

    // The disk fills while the first page is written: the old file of that name stays.
    m_ui.Reset();
    WriteBytes(m_folder.Path("full_01.dxf").str(), "old");
    AnswerDialog(m_folder.Path("full.dxf"));
    AnswerPrompts({IDC_FILE_EXISTS_OVERWRITE});
    // With SIGXFSZ ignored, going past the file-size limit makes the write fail with an error
    // instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // 4096 bytes is small enough that writing the first page goes past it.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    m_commands.OnFileDxfExport();
    // Restored before the checks, so a failed expectation does not leave the limit in place.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"ＤＸＦファイル作成失敗\n" + m_folder.Path("full_01.dxf").str()});
    // The overwrite was confirmed, yet the earlier content of full_01.dxf remains after the failed
    // write.
    EXPECT_EQ(ReadBytes(m_folder.Path("full_01.dxf").str()), "old");
    EXPECT_EQ(m_folder.Names(), (std::vector<std::string>{"full_01.dxf", "notafolder"}));
}

TEST_F(CadExportCommandsTest, ACancelledDialogExportsNothingAndChangesNothing)
{
    ASSERT_TRUE(m_doc.OnNewDocument());
    ASSERT_TRUE(m_doc.AddPage());
    m_doc.SetCadBasePath("C:\\d\\keep.dxf");
    m_doc.SetCadPaperFrame(TRUE);
    m_ui.OnDialog<CCadExportDlg>([](CCadExportDlg& d) {
        // The SXF author fields are hidden for a DXF export.
        EXPECT_FALSE(d.Controls().IsVisible(IDC_CAD_SXF_GROUP));
        EXPECT_EQ(d.GetDlgItemText(IDC_CAD_FILE_NAME), "C:\\d\\keep.dxf");
        // This change is made in the dialog and then cancelled, so the document's frame setting
        // must stay on.
        d.CheckDlgButton(IDC_CAD_PAPER_FRAME, BST_UNCHECKED);
        d.PressButton(IDCANCEL);
    });
    m_commands.OnFileDxfExport();
    EXPECT_EQ(m_ui.MessageCount(), 0);
    EXPECT_TRUE(m_doc.GetCadPaperFrame());
    EXPECT_EQ(m_doc.GetCadBasePath(), "C:\\d\\keep.dxf");
}

TEST_F(CadExportCommandsTest, WithoutThePaperFrameAnEmptyPageHoldsNoEntity)
{
    ASSERT_TRUE(m_doc.OnNewDocument());
    ASSERT_TRUE(m_doc.AddPage());
    m_ui.OnDialog<CCadExportDlg>([this](CCadExportDlg& d) {
        d.SetDlgItemText(IDC_CAD_FILE_NAME, m_folder.Path("e.dxf"));
        d.CheckDlgButton(IDC_CAD_PAPER_FRAME, BST_UNCHECKED);
        d.PressButton(IDOK);
    });
    m_commands.OnFileDxfExport();
    // With OK, the unchecked frame box is stored in the document.
    EXPECT_FALSE(m_doc.GetCadPaperFrame());
    ASSERT_EQ(m_folder.Names(), std::vector<std::string>{"e_01.dxf"});
    // Without the frame the empty page gives no entity at all, and the checker below still accepts
    // the file.
    EXPECT_TRUE(DxfEntities(ReadBytes(m_folder.Path("e_01.dxf").str())).empty());
    std::string output;
    EXPECT_EQ(CheckDxf({m_folder.Path("e_01.dxf").str()}, &output), 0) << output;
}

} // namespace
