// The export job: one fresh writer per page linked to the drawing context, the kind of
// file it writes, the SXF author data on every page, and failures that leave no file.
#include "DxfTestPages.h"

#include "cadexport/CCadExportJob.h"
#include "cadexport/CCadPageWriter.h"
#include "cadexport/CSxfWriter.h"
#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "platform/cp932.h"
#include "support/FileBytes.h"
#include "support/P21Reader.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

class CadExportJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/vrd_cadjobXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Path(const char* name) const { return (m_dir / name).string(); }
    // Counts every entry of the test folder, so a failed save that leaves a temporary file shows
    // up.
    int Entries() const { return int(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator())); }

    // One line through the drawing context, as an item's Draw sends it.
    static void DrawLine(CCadExportJob& job)
    {
        CDrawContext& context = *job.GetDrawContext();
        const POINT a{1000, 1000}, b{5000, 5000};
        context.BeginCadGroup();
        context.CheckCadResult(context.GetCadWriter()->Line(&a, &b));
        context.EndCadGroup();
    }

    fs::path m_dir;
};

TEST(CadExportJobKind, OnlyTheTwoSxfKindsAreKept)
{
    // Pairs of {kind given, kind kept}: 3 and -1 fall back to 0.
    const int cases[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}};
    for (const auto& c : cases) {
        CCadExportJob job;
        job.SetKind(c[0]);
        EXPECT_EQ(job.GetKind(), c[1]) << c[0];
        EXPECT_EQ(job.IsSxf(), c[1] != 0) << c[0];
    }
}

TEST_F(CadExportJobTest, EveryPageGetsAFreshWriterAndItsOwnFailureCount)
{
    CCadExportJob job;
    job.SetKind(0);
    ASSERT_TRUE(job.Open(nullptr, 21000, 29700, TRUE, TRUE));
    ASSERT_NE(job.GetDC(), nullptr);
    CDrawContext& context = *job.GetDrawContext();
    CCadPageWriter* first = job.GetWriter();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(context.GetCadWriter(), static_cast<CCadWriter*>(first));
    EXPECT_EQ(context.GetZoomPercent(), 100);
    EXPECT_EQ(job.GetSxfWriter(), nullptr);

    DrawLine(job);
    // A result of 0 counts as a failure for this page.
    context.CheckCadResult(0);
    EXPECT_TRUE(context.HasCadErrors());
    job.EndPage();
    ASSERT_TRUE(job.Save(Path("p1.dxf").c_str()));

    // NextPage installs a new writer in the context and clears the failure record; a FALSE fourth
    // argument turns colour output off.
    ASSERT_TRUE(job.NextPage(29700, 21000, TRUE, FALSE));
    EXPECT_FALSE(context.HasCadErrors()) << "each page is judged by its own failures";
    EXPECT_EQ(context.GetCadWriter(), static_cast<CCadWriter*>(job.GetWriter()));
    EXPECT_FALSE(context.IsColorOutput());
    DrawLine(job);
    job.EndPage();
    ASSERT_TRUE(job.Save(Path("p2.dxf").c_str()));

    // Both files number their records from 1: the line has the same handle in each.
    const auto handleOfLine = [](const std::string& bytes) {
        const auto groups = dxftest::ParseGroups(bytes);
        for (size_t i = 0; i + 1 < groups.size(); ++i)
            if (groups[i].code == 0 && groups[i].value == "LINE")
                return groups[i + 1].value;
        return std::string("(none)");
    };
    const std::string page1 = ReadBytes(Path("p1.dxf"));
    const std::string page2 = ReadBytes(Path("p2.dxf"));
    EXPECT_NE(handleOfLine(page1), "(none)");
    EXPECT_EQ(handleOfLine(page1), handleOfLine(page2));
    // The second page is A4 landscape.
    EXPECT_NE(page2.find("$LIMMAX\r\n 10\r\n297.0"), std::string::npos);

    // After Close, Save and NextPage fail, and EndPage is still accepted.
    job.Close();
    EXPECT_EQ(job.GetWriter(), nullptr);
    EXPECT_EQ(job.GetDrawContext(), nullptr);
    EXPECT_FALSE(job.Save(Path("p3.dxf").c_str()));
    EXPECT_FALSE(job.NextPage(21000, 29700, TRUE, TRUE));
    job.EndPage();
}

TEST_F(CadExportJobTest, EverySxfPageCarriesTheAuthorAndOrganisation)
{
    CCadExportJob job;
    job.SetKind(1);
    // The file holds UTF-8, so the reader's text is compared with these strings converted from
    // CP932.
    job.SetSxfAuthorInfo("山田 太郎", "地質調査部");
    ASSERT_TRUE(job.Open(nullptr, 21000, 29700, TRUE, TRUE));
    ASSERT_NE(job.GetSxfWriter(), nullptr);
    ASSERT_TRUE(job.GetWriter()->IsSxfMode());
    for (const char* name : {"a_01.p21", "a_02.p21"}) {
        DrawLine(job);
        job.EndPage();
        ASSERT_TRUE(job.Save(Path(name).c_str())) << name;
        ASSERT_TRUE(job.NextPage(21000, 29700, TRUE, TRUE));
    }
    for (const char* name : {"a_01.p21", "a_02.p21"}) {
        const p21::File file = p21::ReadFile(Path(name));
        ASSERT_TRUE(file.errors.empty()) << name << ": " << file.errors.front();
        const p21::Record* header = file.HeaderRecord("FILE_NAME");
        ASSERT_NE(header, nullptr);
        ASSERT_GE(header->params.size(), 4u);
        // Parameter 2 of FILE_NAME holds the author and parameter 3 the organisation.
        ASSERT_EQ(header->params[2].items.size(), 1u);
        EXPECT_EQ(header->params[2].items[0].text, Cp932ToUtf8("山田 太郎")) << name;
        EXPECT_EQ(header->params[3].items[0].text, Cp932ToUtf8("地質調査部")) << name;
    }
}

TEST_F(CadExportJobTest, AFileThatCannotBeWrittenKeepsTheOldOneAndLeavesNothing)
{
    CCadExportJob job;
    ASSERT_TRUE(job.Open(nullptr, 21000, 29700, TRUE, TRUE));
    DrawLine(job);
    job.EndPage();
    const std::string path = Path("plan_01.dxf");
    WriteBytes(path, "old");

    // The disk fills part way through the file.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    small.rlim_cur = 2048;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const BOOL saved = job.Save(path.c_str());
    // The limit is restored before any assertion, so a failure cannot leave it in place.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(saved);
    EXPECT_NE(job.GetError(), 0u);
    // The old bytes remain, and a single entry shows no temporary file was left.
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(Entries(), 1);

    // A folder that is not there, and a name too long for the file system.
    EXPECT_FALSE(job.Save(Path("missing/plan_01.dxf").c_str()));
    // A 300-character name is longer than common file systems allow for one path component.
    EXPECT_FALSE(job.Save(Path((std::string(300, 'x') + "_01.dxf").c_str()).c_str()));
    EXPECT_EQ(Entries(), 1);

    // The same job still saves after the failures.
    ASSERT_TRUE(job.Save(path.c_str()));
    EXPECT_NE(ReadBytes(path), "old");
}

} // namespace
