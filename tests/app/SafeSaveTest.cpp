// Every save of the program fails safely and by one rule: each writer (analysis and data
// files, DXF and SXF, the page bitmap, the settings file, the PDF print-out) refuses a
// read-only target with its own failure message and leaves it as it was, keeps the old
// file on a full disk, and saves through a symbolic link into the linked file. The PDF print-out is checked to be whole before it
// replaces an earlier one, the program survives a file-size limit, and settings that
// cannot be written are reported.
#include "PdfTools.h"
#include "support/ProgramTest.h"

#include "app/CPrintJob.h"
#include "app/CTavixDocView.h"
#include "cadexport/CCadExportDlg.h"
#include "cadexport/CFileExistsDlg.h"
#include "data/CDataTable.h"
#include "data/CTvqFile.h"
#include "document/CDocItemText.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "platform/FileAccess.h"
#include "platform/Profile.h"
#include "platform/cp932.h"
#include "support/FileBytes.h"

#include "ShellResources.h"

#include <gtest/gtest.h>

#include <QPrinter>

#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

// The print dialog answers "print to this PDF file".
class PdfPrintDialogs : public CPrintDialogs {
public:
    std::string file;
    BOOL DoPrintDialog(QPrinter& printer, CPrintInfo& info, QWidget*) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file));
        info.fromPage = info.toPage = 0;
        return TRUE;
    }
};

class SafeSaveTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The program itself must keep a file-size limit from ending it.
        std::signal(SIGXFSZ, SIG_DFL);
        StartProgram();
        m_previousDialogs = CPrintDialogs::Install(&m_dialogs);
        CTavixDocView::Install();
        m_child = dynamic_cast<CTavixDocFrame*>(Frame().OnFileNewAnalysis());
        ASSERT_NE(m_child, nullptr);
        auto* text = new CDocItemText;
        text->SetText("SAFE SAVE");
        text->SetRect(RECT{2000, 2000, 9000, 3000});
        ASSERT_GE(Document().GetCurrentPage()->AddItem(text), 0);
    }
    void TearDown() override
    {
        SetFileWriteFaults({});
        if (m_child)
            Document().SetModifiedFlag(FALSE);
        CPrintDialogs::Install(m_previousDialogs);
        ProgramTest::TearDown();
    }

    CTavixDocument& Document() { return m_child->GetDocument(); }
    std::string Native(const char* name) const { return ToNativePath(Path(name)); }
    size_t CountEntries(const std::string& folder) const
    {
        return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
    // Files whose name starts with a dot, as the temporary files of saves do.
    int CountHidden(const std::string& folder) const
    {
        int hidden = 0;
        for (const auto& entry : fs::directory_iterator(folder))
            hidden += entry.path().filename().string()[0] == '.' ? 1 : 0;
        return hidden;
    }

    // The CAD export of the document's one page to path ("NAME_01.ext"), written over
    // the file that is there.
    void ExportCad(UINT command, const CString& path)
    {
        CString base = path.Left(path.GetLength() - 7) + ".tvp";
        m_ui.OnDialog<CCadExportDlg>([base](CCadExportDlg& d) {
            d.SetDlgItemText(IDC_CAD_FILE_NAME, base);
            d.PressButton(IDOK);
        });
        m_ui.OnDialog<CFileExistsDlg>([](CFileExistsDlg& d) {
            d.CheckRadioButton(IDC_FILE_EXISTS_OVERWRITE, IDC_FILE_EXISTS_ABORT, IDC_FILE_EXISTS_OVERWRITE);
            d.PressButton(IDOK);
        });
        EXPECT_TRUE(Frame().OnCommand(command));
    }
    void PrintToPdf(const CString& path)
    {
        m_dialogs.file = ToNativePath(path);
        EXPECT_TRUE(Frame().OnCommand(ID_FILE_PRINT));
    }

    struct Writer {
        const char* file;
        // Saves to the path as the user would; the message a failure shows ("%s" the path).
        std::function<void(SafeSaveTest&, const CString&)> save;
        const char* failure;
        const char* writeFailure = nullptr; // when a failed write says more
    };
    static const std::vector<Writer>& Writers()
    {
        static const std::vector<Writer> writers = {
            {"doc.tvp",
             [](SafeSaveTest& t, const CString& path) {
                 t.m_ui.QueueFile(path);
                 t.m_child->DoSaveAs();
             },
             "ﾌｧｲﾙに書き込む権限がありません.\n\n以前のﾌｧｲﾙはそのまま残っています。",
             "ﾌｧｲﾙの書き込みに失敗しました.\n\n以前のﾌｧｲﾙはそのまま残っています。"},
            {"data.tvq",
             [](SafeSaveTest& t, const CString& path) {
                 CTvqFile file;
                 std::unique_ptr<CDataTable> table(file.Read(VRD_SOURCE_DIR "/samples/bh-small.tvq"));
                 ASSERT_NE(table, nullptr);
                 if (!file.Save(path, table.get(), nullptr))
                     t.m_ui.MessageBox("tvq not saved", "", MB_OK); // the data window's own report
             },
             "tvq not saved"},
            {"cad_01.dxf", [](SafeSaveTest& t, const CString& path) { t.ExportCad(ID_CAD_DXF, path); },
             "ＤＸＦファイル作成失敗\n%s"},
            {"cad_01.p21", [](SafeSaveTest& t, const CString& path) { t.ExportCad(ID_CAD_SXF_P21, path); },
             "ＳＸＦファイル作成失敗\n%s"},
            {"cad_01.sfc", [](SafeSaveTest& t, const CString& path) { t.ExportCad(ID_CAD_SXF_SFC, path); },
             "ＳＸＦファイル作成失敗\n%s"},
            {"page.bmp",
             [](SafeSaveTest& t, const CString& path) {
                 t.m_ui.QueueFile(path);
                 EXPECT_TRUE(t.Frame().OnCommand(ID_PAGE_BITMAP));
             },
             "ﾍﾟｰｼﾞｲﾒｰｼﾞの保存に失敗しました。"},
            {"settings.opt",
             [](SafeSaveTest& t, const CString& path) {
                 t.m_app->GetSettings().SetPath(path);
                 t.Frame().SetSxfAuthorInfo("作成 者", "組織");
             },
             "設定を保存できませんでした。\n%s"},
            {"print.pdf", [](SafeSaveTest& t, const CString& path) { t.PrintToPdf(path); }, "印刷できませんでした。"},
        };
        return writers;
    }
    static CString FailureText(const Writer& w, const CString& path, bool write = false)
    {
        CString text;
        text.Format(write && w.writeFailure ? w.writeFailure : w.failure, path.c_str());
        return text;
    }

    PdfPrintDialogs m_dialogs;
    CPrintDialogs* m_previousDialogs = nullptr;
    CTavixDocFrame* m_child = nullptr;
};

TEST_F(SafeSaveTest, EveryWriterRefusesAReadOnlyTargetAndKeepsIt)
{
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.file);
        m_ui.Reset();
        const std::string native = Native(w.file);
        WriteBytes(native, "old contents");
        fs::permissions(native, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

        w.save(*this, Path(w.file));
        EXPECT_TRUE(m_ui.HasMessage(FailureText(w, Path(w.file)))) << m_ui.LastMessage().text.c_str();
        EXPECT_EQ(ReadBytes(native), "old contents");
        EXPECT_EQ(fs::status(native).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        EXPECT_EQ(CountHidden(m_dir.path().toStdString()), 0);
        fs::permissions(native, fs::perms::owner_write, fs::perm_options::add);
    }
}

// A full disk whose flush fails as well (the platform's write seam): every writer says
// so and keeps the file it was to replace.
TEST_F(SafeSaveTest, EveryWriterKeepsTheOldFileOnAFullDisk)
{
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.file);
        m_ui.Reset();
        const std::string native = Native(w.file);
        WriteBytes(native, "old contents");
        SetFileWriteFaults({0, true});
        w.save(*this, Path(w.file));
        SetFileWriteFaults({});
        EXPECT_TRUE(m_ui.HasMessage(FailureText(w, Path(w.file), true))) << m_ui.LastMessage().text.c_str();
        EXPECT_EQ(ReadBytes(native), "old contents");
        EXPECT_EQ(CountHidden(m_dir.path().toStdString()), 0);
    }
}

// A document that could not be saved where no file was before says why and nothing of
// an earlier file.
TEST_F(SafeSaveTest, AFailedFirstSaveOfADocumentMentionsNoEarlierFile)
{
    m_ui.QueueFile(Path("missing/doc.tvp"));
    EXPECT_FALSE(m_child->DoSaveAs());
    EXPECT_EQ(m_ui.LastMessage().text, CString("ﾌｫﾙﾀﾞが見つかりません."));
}

TEST_F(SafeSaveTest, EveryWriterSavesThroughALinkIntoTheLinkedFile)
{
    const std::string real = m_dir.path().toStdString() + "/real";
    fs::create_directory(real);
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.file);
        m_ui.Reset();
        const std::string target = real + "/" + w.file;
        WriteBytes(target, "old contents");
        const CString link = Path("ln_") + w.file;
        fs::create_symlink(target, ToNativePath(link));

        w.save(*this, link);
        EXPECT_FALSE(m_ui.HasMessage(FailureText(w, link))) << m_ui.LastMessage().text.c_str();
        EXPECT_TRUE(fs::is_symlink(ToNativePath(link)));
        const std::string saved = ReadBytes(target);
        EXPECT_NE(saved, "old contents");
        EXPECT_GT(saved.size(), 12u);
    }
    // Every temporary file went where the linked file is and went away again.
    EXPECT_EQ(CountEntries(real), Writers().size());
}

// A file-size limit (the program ignores the signal that would end it) and a disk that
// fills part way: Qt's PDF engine does not report the failed writes, the program finds
// the file incomplete, says so and keeps the earlier print-out. A flush that fails too.
TEST_F(SafeSaveTest, PdfPrintOutThatDoesNotReachTheDiskKeepsTheOldFile)
{
    const CString path = Path("out.pdf");
    PrintToPdf(path);
    ASSERT_EQ(m_ui.MessageCount(), 0);
    const std::string whole = ReadBytes(ToNativePath(path));
    ASSERT_GT(whole.size(), 2000u);
    WriteBytes(ToNativePath(path), "previous print-out");

    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    small.rlim_cur = whole.size() / 2;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    PrintToPdf(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(m_ui.LastMessage().text, "印刷できませんでした。");
    EXPECT_TRUE(ReadBytes(ToNativePath(path)) == "previous print-out") << "the earlier print-out was replaced";

    m_ui.Reset();
    SetFileWriteFaults({-1, true});
    PrintToPdf(path);
    SetFileWriteFaults({});
    EXPECT_EQ(m_ui.LastMessage().text, "印刷できませんでした。");
    EXPECT_TRUE(ReadBytes(ToNativePath(path)) == "previous print-out") << "the earlier print-out was replaced";
    EXPECT_EQ(CountHidden(m_dir.path().toStdString()), 0);
}

// The print-out's PDF title is the document's file title.
TEST_F(SafeSaveTest, PdfPrintOutIsTitledWithTheDocumentsFileTitle)
{
    ASSERT_TRUE(Document().OnSaveDocument(Path("調査孔 1.tvp")));
    PrintToPdf(Path("titled.pdf"));
    const std::string info = pdf::RunCommand("pdfinfo " + pdf::Quote(Native("titled.pdf")) + " 2>/dev/null");
    EXPECT_NE(info.find("Title:           " + Cp932ToUtf8("調査孔 1.tvp") + "\n"), std::string::npos) << info;
}

// Settings the program cannot write (the settings file's folder made a file, which stops
// root as well): the template list saved at exit and the SXF author change both say so.
TEST_F(SafeSaveTest, SettingsThatCannotBeWrittenAreReported)
{
    WriteBytes(Native("blocked"), "not a folder");
    const CString settings = Path("blocked/varndel.opt");
    m_app->GetSettings().SetPath(settings);
    const CString text = CString("設定を保存できませんでした。\n") + settings;

    Frame().SetSxfAuthorInfo("作成 者", "組織");
    EXPECT_EQ(m_ui.LastMessage().text, text);
    EXPECT_STREQ(m_app->GetSxfAuthor(), "作成 者");

    m_ui.Reset();
    Document().SetModifiedFlag(FALSE);
    m_child = nullptr;
    m_app->ExitInstance();
    EXPECT_EQ(m_ui.MessageCount(), 1);
    EXPECT_EQ(m_ui.LastMessage().text, text);
}

} // namespace
