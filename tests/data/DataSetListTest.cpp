/*
 * Tests the registry of open data documents: opening each data-file kind into a registered copy,
 * finding entries by id, table or file name, creating a data set from the standard template, and
 * reading a registered file again, also after it has moved. Each test installs a private Shell,
 * whose template list cancels its selection dialog, and works in a fresh temporary folder that
 * TearDown removes. User input goes through CScriptedUi: file choices, answers and read-option
 * handlers are queued before the call that needs them and consumed in order, and the tests then
 * count the requests and messages recorded. MovedFileTest registers a sample copy in SetUp and
 * reloads its record through LoadEntry, with a LoadingDoc whose substitution list remembers where
 * each missing file was found or that it was skipped.
 */
#include "data/CCategoryColumn.h"
#include "data/CDataFileInfo.h"
#include "data/CDataSetList.h"
#include "data/CDataTable.h"
#include "data/CReadOptionDlg.h"
#include "data/CRealColumn.h"
#include "data/CTemplateList.h"
#include "common/CPathSubstList.h"
#include "common/ILoadingDocument.h"
#include "data/ShellServices.h"
#include "platform/CScriptedUi.h"
#include "platform/errors.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Fixtures come from the folder named by VRD_FIXTURES at build time; the sample .tvq comes from
// the source tree and holds 150 records, the count every reload of it is compared with.
const fs::path kHorv = fs::path(VRD_FIXTURES) / "horv";
const fs::path kSample = fs::path(VRD_SOURCE_DIR) / "samples" / "bh-small.tvq";
constexpr int kSampleRecords = 150;

// The question shown when a chosen file's name differs from the registered one, compared verbatim.
constexpr const char* kOtherName = "登録ファイル名と異なります。\n置き換えますか？";

// The analysis document while it loads: its substitution list and its own path.
class LoadingDoc : public ILoadingDocument {
public:
    // The path of the document being opened; the tests put it in docs/, the folder searched for a
    // moved data file before the user is asked.
    explicit LoadingDoc(std::string path = "") : m_path(std::move(path)) {}
    // Hands out the member list itself, so a test can read the substitutions LoadEntry records.
    CPathSubstList* GetPathSubstList() override { return &substs; }
    const char* GetOpeningPathName() override { return m_path.c_str(); }

    CPathSubstList substs;

private:
    std::string m_path;
};

// The shell with a template list whose standard template is an attribute file, so that
// new data sets need no dialog; the selection dialog, when asked, cancels.
class CancellingTemplateList : public CTemplateList {
protected:
    // Cancelling the selection makes NewDataSet fail with ERROR_CANCELLED whenever no standard
    // template is set.
    int RunSelectDialog(CDialogModel*, int, int*, int*) override { return IDCANCEL; }
};

class Shell : public CDefaultShellServices {
public:
    Shell() : CDefaultShellServices(7000) {}
    CTemplateList& GetTemplateList() override { return templates; }
    CancellingTemplateList templates;
};

class DataSetListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = SetShellServices(&m_shell);
        // mkdtemp replaces the XXXXXX in place and creates the folder, so the array then holds the
        // folder's path.
        char pattern[] = "/tmp/vrd_dslXXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        SetShellServices(m_previous);
        // The error_code overload keeps TearDown from throwing if the folder is already gone or
        // cannot be fully removed.
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // A copy of a file at dir/relative (folders made); its path.
    std::string Copy(const fs::path& from, const std::string& relative)
    {
        const fs::path to = m_dir / relative;
        fs::create_directories(to.parent_path());
        // Overwriting lets a test copy onto a name that already holds a file.
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
        return to.string();
    }
    std::string Path(const std::string& relative) const { return (m_dir / relative).string(); }
    void Move(const std::string& from, const std::string& toRelative)
    {
        const fs::path to = m_dir / toRelative;
        fs::create_directories(to.parent_path());
        // rename moves the file away, so the registered path no longer exists, which is what the
        // moved-file tests depend on.
        fs::rename(from, to);
    }

    // Registers a copy of the sample at dir/relative; the entry.
    CDataSetEntry* OpenSample(CDataSetList& list, const std::string& relative)
    {
        // A failed open returns -1 and GetEntry(-1) gives null, so callers check the pointer; the
        // list's error is printed with the failure.
        const int index = list.OpenFile(nullptr, Copy(kSample, relative).c_str(), nullptr);
        EXPECT_GE(index, 0) << list.GetError();
        return list.GetEntry(index);
    }

    Shell m_shell;
    IShellServices* m_previous = nullptr;
    CScriptedUi m_ui;
    fs::path m_dir;
};

void PressOK(CReadOptionDlg& d)
{
    // Accepts the read-option dialog with whatever options it shows.
    d.PressButton(IDOK);
}

} // namespace

// --- Opening and registering ------------------------------------------------------------------

TEST_F(DataSetListTest, OpensEveryDataFileKindAndRegistersACopy)
{
    struct Case {
        fs::path file;
        int kind;
        bool attrFile; // asks for the attribute file
        int records;
    };
    // By these cases the kind follows the file type: .tvq 2, .vrx and .csv 3, .hvi 4, .hvt 5.
    // records -1 only requires some records.
    const Case cases[] = {
        {kSample, 2, false, kSampleRecords},
        {kHorv / "hvi-borehole.hvi", 4, false, -1},
        {kHorv / "vrx-newer.vrx", 3, true, 4},
        {kHorv / "vrx-older.vrx", 3, true, -1},
        {kHorv / "csv-older.csv", 3, true, -1},
        {kHorv / "hvt-newer.hvt", 5, true, -1},
    };
    // Every read-option dialog is accepted; each attribute-file prompt gets the .atr queued in the
    // loop.
    m_ui.OnDialog<CReadOptionDlg>(PressOK);
    CDataSetList list;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        if (c.attrFile)
            m_ui.QueueFile((kHorv / "sample_v2.atr").c_str());
        // Starting from 99 shows OpenFile writes 0 on success rather than leaving the value alone.
        DWORD error = 99;
        const int index = list.OpenFile(nullptr, c.file.c_str(), &error);
        // Each open appends, so its index is always the last.
        ASSERT_EQ(index, list.GetCount() - 1) << error;
        EXPECT_EQ(error, 0u);
        const CDataSetEntry* entry = list.GetEntry(index);
        ASSERT_NE(entry->table, nullptr);
        EXPECT_EQ(entry->info.GetKind(), c.kind);
        EXPECT_STREQ(entry->info.GetPath(), c.file.c_str());
        EXPECT_EQ(entry->info.GetId(), entry->table->GetId());
        // The record keeps the file's size as a DWORD, compared with the size on disk.
        EXPECT_EQ(entry->info.GetSize(), DWORD(fs::file_size(c.file)));
        if (c.records >= 0)
            EXPECT_EQ(entry->table->GetRecordCount(), c.records);
        else
            EXPECT_GT(entry->table->GetRecordCount(), 0);
        if (c.attrFile) {
            // For kinds that ask for an attribute file, the chosen .atr path is kept as the
            // record's aux name.
            EXPECT_STREQ(entry->info.GetAuxName(), (kHorv / "sample_v2.atr").c_str());
        }
    }
    EXPECT_EQ(list.GetCount(), int(std::size(cases)));
}

TEST_F(DataSetListTest, OpeningFailsWithTheReasonAndRegistersNothing)
{
    // A .tvq whose header declares an enormous field count, so that reading it fails.
    const std::string broken = Path("broken.tvq");
    {
        std::FILE* f = std::fopen(broken.c_str(), "wb");
        std::fputs("[BEGIN_FIELD_DEFINE]\r\nFIELD_COUNT,99999999\r\n", f);
        std::fclose(f);
    }
    struct Case {
        std::string path;
        DWORD error; // 0: any error
    };
    // a.tvp does not exist yet gives ERROR_FILE_INVALID, so the name is judged before the file is
    // read; the missing and the broken .tvq only need some nonzero error.
    const Case cases[] = {
        {Path("a.tvp"), ERROR_FILE_INVALID},
        {Path("noext"), ERROR_FILE_INVALID},
        {(kHorv / "sample_v1.atr").string(), ERROR_FILE_INVALID},
        {Path("missing.tvq"), 0},
        {broken, 0},
    };
    CDataSetList list;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        DWORD error = 0;
        EXPECT_EQ(list.OpenFile(nullptr, c.path.c_str(), &error), -1);
        // The error written through the pointer is also kept as the list's last error.
        EXPECT_EQ(error, list.GetError());
        if (c.error)
            EXPECT_EQ(error, c.error);
        else
            EXPECT_NE(error, 0u);
    }
    // A cancelled attribute-file prompt.
    m_ui.QueueFileCancel();
    DWORD error = 0;
    EXPECT_EQ(list.OpenFile(nullptr, (kHorv / "vrx-newer.vrx").c_str(), &error), -1);
    // Cancelling the attribute-file prompt ends the open with ERROR_CANCELLED, and after all these
    // failures nothing is registered.
    EXPECT_EQ(error, DWORD(ERROR_CANCELLED));
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(DataSetListTest, AddKeepsADeepCopyAndIndicesOutOfRangeGiveNothing)
{
    CDataSetList list;
    // The source table is freed right after Add, so the checks below can only see the list's own
    // copy.
    auto table = std::make_unique<CDataTable>();
    table->SetId(42);
    table->SetTitle("BH");
    table->AddColumn(CRealColumn("深度", 100));
    table->AddRecord();
    CDataSetEntry entry;
    entry.info.SetKind(2);
    entry.info.SetId(42);
    entry.table = table.get();
    ASSERT_EQ(list.Add(entry), 0);
    table.reset();
    ASSERT_NE(list.GetTable(0), nullptr);
    EXPECT_EQ(list.GetTable(0)->GetId(), 42u);
    EXPECT_STREQ(list.GetTable(0)->GetTitle(), "BH");
    EXPECT_EQ(list.GetTable(0)->GetRecordCount(), 1);

    // Index 1 is one past the end; every accessor gives null for both indices, and RemoveAt
    // ignores them.
    for (int index : {-1, 1})
        EXPECT_TRUE(list.GetTable(index) == nullptr && list.GetEntry(index) == nullptr && list.GetEntryAt(index) == nullptr);
    list.RemoveAt(-1);
    list.RemoveAt(1);
    EXPECT_EQ(list.GetCount(), 1);

    CDataSetEntry empty;
    // A default entry is refused with ERROR_INVALID_PARAMETER and the count stays 1.
    EXPECT_EQ(list.Add(empty), -1);
    EXPECT_EQ(list.GetError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(list.GetCount(), 1);
}

// --- Identity: copies of one file share the table id --------------------------------------------

TEST_F(DataSetListTest, TwoCopiesOfOneFileAreReleasedAndMadeCurrentByIdentity)
{
    CDataSetList list;
    CDataSetEntry* first = OpenSample(list, "bh.tvq");
    // Opening the same path again gives a second entry with its own table but the same id, which
    // comes from the file.
    CDataSetEntry* second = list.GetEntry(list.OpenFile(nullptr, Path("bh.tvq").c_str(), nullptr));
    ASSERT_TRUE(first && second);
    ASSERT_NE(first, second);
    ASSERT_NE(first->table, second->table);
    const DWORD id = first->table->GetId();
    ASSERT_EQ(second->table->GetId(), id);

    // By id, the current copy wins, else the first; by table, exactly that copy.
    EXPECT_EQ(list.FindById(id), 0);
    // Making the second copy current changes which index FindById gives, while FindByTable still
    // tells the two copies apart.
    list.SetCurrentTable(second->table);
    EXPECT_EQ(list.GetCurrentEntry(), second);
    EXPECT_EQ(list.FindById(id), 1);
    EXPECT_EQ(list.FindByTable(first->table), 0);
    EXPECT_EQ(list.FindByTable(second->table), 1);
    EXPECT_EQ(list.FindById(id + 1), -1);

    // The first document closes: the second copy and its currency stay.
    CDataTable* secondTable = second->table;
    // Removing the first entry keeps the second entry's address, table and currency; removing the
    // first again returns FALSE.
    EXPECT_TRUE(list.Remove(first));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetEntry(0), second);
    EXPECT_EQ(list.GetTable(0), secondTable);
    EXPECT_EQ(secondTable->GetRecordCount(), kSampleRecords);
    EXPECT_EQ(list.GetCurrentTable(), secondTable);
    EXPECT_FALSE(list.Remove(first));
    EXPECT_EQ(list.GetCount(), 1);

    // Releasing the current one leaves no current table.
    EXPECT_TRUE(list.RemoveTable(secondTable));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetCurrentTable(), nullptr);
}

TEST_F(DataSetListTest, ClosingTheFirstAndThirdOfThreeKeepsTheSecond)
{
    CDataSetList list;
    CDataSetEntry* a = OpenSample(list, "a.tvq");
    CDataSetEntry* b = OpenSample(list, "b.tvq");
    CDataSetEntry* c = OpenSample(list, "c.tvq");
    // b stays current and keeps its address while the entries on either side of it are removed.
    list.SetCurrentEntry(b);
    EXPECT_TRUE(list.Remove(a));
    EXPECT_TRUE(list.Remove(c));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetEntry(0), b);
    EXPECT_EQ(list.GetCurrentEntry(), b);

    // Something that is not registered is never current.
    CDataTable stranger;
    // Setting an unregistered table clears the current table instead of keeping b.
    list.SetCurrentTable(&stranger);
    EXPECT_EQ(list.GetCurrentTable(), nullptr);
    list.SetCurrentEntry(b);
    // Removing the current entry by index also clears the current table.
    list.RemoveAt(0);
    EXPECT_EQ(list.GetCurrentTable(), nullptr);
}

TEST_F(DataSetListTest, FindEntryMatchesTvqByIdAndOtherKindsByFileName)
{
    // The .vrx opened below asks for its attribute file, answered with this queued .atr.
    m_ui.QueueFile((kHorv / "sample_v2.atr").c_str());
    CDataSetList list;
    CDataSetEntry* tvq = OpenSample(list, "bh.tvq");
    ASSERT_EQ(list.OpenFile(nullptr, (kHorv / "vrx-newer.vrx").c_str(), nullptr), 1);

    CDataFileInfo record;
    record.SetKind(2);
    // A kind-2 record matches by id alone: another path with the same id finds entry 0, and
    // another id finds nothing.
    record.SetId(tvq->info.GetId());
    record.SetPath("elsewhere.tvq");
    EXPECT_EQ(list.FindEntry(record), 0);
    record.SetId(tvq->info.GetId() + 1);
    EXPECT_EQ(list.FindEntry(record), -1);

    // Kind 3 matches by file name, ignoring folder and letter case; the same path with kind 5
    // finds nothing, so the kind must match too.
    record.SetKind(3);
    record.SetPath("C:\\old\\VRX-NEWER.VRX");
    EXPECT_EQ(list.FindEntry(record), 1);
    record.SetKind(5);
    EXPECT_EQ(list.FindEntry(record), -1);
}

// --- New data sets ---------------------------------------------------------------------------

TEST_F(DataSetListTest, ANewDataSetComesFromTheStandardTemplate)
{
    CDataSetList list;
    DWORD error = 99;
    // No standard template: the selection dialog runs and is cancelled.
    EXPECT_EQ(list.NewDataSet(nullptr, &error), -1);
    EXPECT_EQ(error, DWORD(ERROR_CANCELLED));

    // Registering the .atr as template 0 and making it the default lets NewDataSet build the table
    // without the selection dialog.
    CDataSetEntry standard;
    standard.info.SetPath((kHorv / "sample_v2.atr").c_str());
    ASSERT_EQ(m_shell.templates.Add(standard), 0);
    m_shell.templates.SetDefaultIndex(0);
    const int index = list.NewDataSet(nullptr, &error);
    ASSERT_EQ(index, 0) << error;
    EXPECT_EQ(error, 0u);
    const CDataSetEntry* entry = list.GetEntry(index);
    // The new entry has the default title, no path, kind 2 and the template's seven columns with
    // no records; its record and table share one id.
    EXPECT_STREQ(entry->table->GetTitle(), "無題");
    EXPECT_FALSE(entry->info.HasPath());
    EXPECT_EQ(entry->info.GetKind(), 2);
    EXPECT_EQ(entry->info.GetId(), entry->table->GetId());
    EXPECT_EQ(entry->table->GetColumnCount(), 7);
    EXPECT_EQ(entry->table->GetRecordCount(), 0);
}

// --- Reading a registered file again ---------------------------------------------------------

TEST_F(DataSetListTest, LoadEntryReadsAFreshCopyOfEveryKind)
{
    // The options chosen here while opening the .hvi are recorded with it; LoadEntry must reuse
    // them, which the unchanged dialog count checks.
    m_ui.OnDialog<CReadOptionDlg>([](CReadOptionDlg& d) {
        d.CheckRadioButton(IDC_RADIO_RECORDED_DEPTH, IDC_RADIO_CORRECTED_DEPTH, IDC_RADIO_CORRECTED_DEPTH);
        d.PressButton(IDOK);
    });
    CDataSetList list;
    OpenSample(list, "bh.tvq");
    ASSERT_EQ(list.OpenFile(nullptr, (kHorv / "hvi-borehole.hvi").c_str(), nullptr), 1);
    m_ui.QueueFile((kHorv / "sample_v2.atr").c_str());
    ASSERT_EQ(list.OpenFile(nullptr, (kHorv / "vrx-newer.vrx").c_str(), nullptr), 2);
    // Counts after the three opens; no LoadEntry below may add to any of them.
    const size_t dialogsAfterOpening = m_ui.Dialogs().size();
    const size_t filesAfterOpening = m_ui.FileRequests().size();
    const int messagesAfterOpening = m_ui.MessageCount();

    for (int i = 0; i < list.GetCount(); ++i) {
        SCOPED_TRACE(i);
        const CDataSetEntry& registered = *list.GetEntry(i);
        CDataSetEntry entry;
        entry.info = registered.info;
        DWORD error = 99;
        ASSERT_TRUE(list.LoadEntry(nullptr, entry, TRUE, &error, nullptr)) << error;
        // LoadEntry fills entry.table with a new table the caller owns; the unique_ptr frees it
        // even when a later assertion fails.
        std::unique_ptr<CDataTable> own(entry.table);
        EXPECT_EQ(error, 0u);
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own.get(), registered.table);
        EXPECT_EQ(own->GetRecordCount(), registered.table->GetRecordCount());
        EXPECT_EQ(own->GetColumnCount(), registered.table->GetColumnCount());
        EXPECT_STREQ(entry.info.GetPath(), registered.info.GetPath());
    }
    // The .hvi is read with its recorded options, without asking; nothing is asked at all.
    EXPECT_EQ(m_ui.Dialogs().size(), dialogsAfterOpening);
    EXPECT_EQ(m_ui.FileRequests().size(), filesAfterOpening);
    EXPECT_EQ(m_ui.MessageCount(), messagesAfterOpening);
    EXPECT_EQ(list.GetCount(), 3);

    // A borehole-system data file without its attribute file: the default seven columns.
    CDataSetEntry plain;
    plain.info = list.GetEntry(2)->info;
    // FALSE reads without the attribute file; the category column at index 2 then has no name for
    // category 1, null or empty.
    ASSERT_TRUE(list.LoadEntry(nullptr, plain, FALSE, nullptr, nullptr));
    std::unique_ptr<CDataTable> own(plain.table);
    ASSERT_EQ(own->GetColumnCount(), 7);
    EXPECT_EQ(own->GetRecordCount(), 4);
    const auto* sort = dynamic_cast<const CCategoryColumn*>(own->GetColumn(2));
    ASSERT_NE(sort, nullptr);
    const char* name = sort->GetCategoryName(1);
    EXPECT_TRUE(name == nullptr || *name == '\0') << name;
}

TEST_F(DataSetListTest, LoadEntryRefusesOtherKindsAndKeepsTheCallersTableOnFailure)
{
    CDataSetList list;
    // Kinds 0, 1 and 6 are refused with ERROR_FILE_INVALID even for a readable .tvq path, and the
    // table stays null.
    for (int kind : {0, 1, 6}) {
        CDataSetEntry entry;
        entry.info.SetKind(kind);
        entry.info.SetPath(kSample.c_str());
        DWORD error = 0;
        EXPECT_FALSE(list.LoadEntry(nullptr, entry, TRUE, &error, nullptr));
        EXPECT_EQ(error, DWORD(ERROR_FILE_INVALID));
        EXPECT_EQ(entry.table, nullptr);
    }
    // A file that is there but unreadable as a .tvq: error 8.
    const std::string bad = Path("bad.tvq");
    std::FILE* f = std::fopen(bad.c_str(), "wb");
    std::fputs("nothing here\r\n", f);
    std::fclose(f);
    CDataTable mine;
    CDataSetEntry entry;
    entry.info.SetKind(2);
    entry.info.SetPath(bad.c_str());
    // The caller's table is set beforehand to show that a failed load leaves the pointer as it
    // was.
    entry.table = &mine;
    DWORD error = 0;
    EXPECT_FALSE(list.LoadEntry(nullptr, entry, TRUE, &error, nullptr));
    EXPECT_EQ(error, DWORD(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_EQ(entry.table, &mine);
}

// --- Moved files ------------------------------------------------------------------------------

class MovedFileTest : public DataSetListTest {
protected:
    void SetUp() override
    {
        DataSetListTest::SetUp();
        // Each moved-file test starts from a sample copy registered under orig/; m_record is its
        // record and m_registered its path, which the test moves or deletes.
        CDataSetEntry* registered = OpenSample(m_list, "orig/bh.tvq");
        ASSERT_NE(registered, nullptr);
        m_record = registered->info;
        m_registered = m_record.GetPath();
    }

    // LoadEntry on a fresh entry with the registered record; the table is freed.
    bool Load(ILoadingDocument* doc, CDataFileInfo* after = nullptr, DWORD* error = nullptr)
    {
        CDataSetEntry entry;
        entry.info = m_record;
        const BOOL ok = m_list.LoadEntry(nullptr, entry, TRUE, error, doc);
        std::unique_ptr<CDataTable> table(entry.table);
        // Success and a non-null table must go together, and each table read must be the full
        // sample.
        EXPECT_EQ(ok != FALSE, table != nullptr);
        if (table) {
            EXPECT_EQ(table->GetRecordCount(), kSampleRecords);
        }
        // The record after the load, carrying any new path LoadEntry settled on.
        if (after)
            *after = entry.info;
        return ok != FALSE;
    }
    int Asked() const { return int(m_ui.FileRequests().size()); }

    CDataSetList m_list;
    CDataFileInfo m_record;
    std::string m_registered;
};

// With the file in place nothing is asked and the record is unchanged.
TEST_F(MovedFileTest, AFileAtItsPathIsUsedUnchanged)
{
    CDataFileInfo after;
    ASSERT_TRUE(Load(nullptr, &after));
    EXPECT_TRUE(after.IsSameFile(m_record));
    EXPECT_EQ(Asked(), 0);
}

TEST_F(MovedFileTest, AFileBesideTheOpeningDocumentIsFoundWithoutAsking)
{
    // Moved beside the opening document, the file is found there without a request and recorded as
    // a substitution from the old path to the new one.
    Move(m_registered, "docs/bh.tvq");
    LoadingDoc doc(Path("docs/analysis.tvp"));
    CDataFileInfo after;
    ASSERT_TRUE(Load(&doc, &after));
    EXPECT_EQ(after.GetPath(), Path("docs/bh.tvq"));
    EXPECT_EQ(Asked(), 0);
    ASSERT_EQ(doc.substs.GetCount(), 1);
    EXPECT_EQ(doc.substs.GetAt(0)->GetOldPath(), m_registered.c_str());
    EXPECT_EQ(doc.substs.GetAt(0)->GetNewPath(), Path("docs/bh.tvq").c_str());
}

TEST_F(MovedFileTest, ARenamedFileIsConfirmedOnceAndRememberedForTheLoad)
{
    Move(m_registered, "moved/renamed.tvq");
    LoadingDoc doc(Path("docs/analysis.tvp"));
    // The first answer is No: the dialog comes back; then Yes.
    m_ui.QueueFile(Path("moved/renamed.tvq").c_str());
    m_ui.QueueAnswer(IDNO);
    m_ui.QueueFile(Path("moved/renamed.tvq").c_str());
    m_ui.QueueAnswer(IDYES);
    CDataFileInfo after;
    ASSERT_TRUE(Load(&doc, &after));
    EXPECT_EQ(after.GetPath(), Path("moved/renamed.tvq"));
    EXPECT_EQ(after.GetSize(), DWORD(fs::file_size(Path("moved/renamed.tvq"))));
    ASSERT_EQ(Asked(), 2);
    EXPECT_EQ(m_ui.FileRequests()[0].title, "ﾃﾞｰﾀﾌｧｲﾙ指定");
    // The repeated request starts at the registered path.
    EXPECT_EQ(m_ui.FileRequests()[1].initialPath, m_registered.c_str());
    ASSERT_EQ(m_ui.MessageCount(), 2);
    EXPECT_EQ(m_ui.LastMessage().text, kOtherName);
    EXPECT_EQ(m_ui.LastMessage().caption, "ﾃﾞｰﾀﾌｧｲﾙ読込み");
    EXPECT_EQ(m_ui.LastMessage().flags, MB_YESNO | MB_ICONINFORMATION);

    // Another item of the same document refers to the same file: nothing is asked.
    ASSERT_TRUE(Load(&doc, &after));
    EXPECT_EQ(after.GetPath(), Path("moved/renamed.tvq"));
    EXPECT_EQ(Asked(), 2);
    EXPECT_EQ(m_ui.MessageCount(), 2);
    // The substitution recorded by the first load answers the second, so the list still holds one
    // entry.
    EXPECT_EQ(doc.substs.GetCount(), 1);
}

TEST_F(MovedFileTest, AFileOfTheSameNameIsTakenWithoutAQuestion)
{
    // A name differing only in letter case counts as the same name, so no question is asked.
    Move(m_registered, "moved/BH.TVQ");
    m_ui.QueueFile(Path("moved/BH.TVQ").c_str());
    CDataFileInfo after;
    ASSERT_TRUE(Load(nullptr, &after));
    EXPECT_EQ(after.GetPath(), Path("moved/BH.TVQ"));
    EXPECT_EQ(m_ui.MessageCount(), 0);
}

TEST_F(MovedFileTest, AMissingFileIsReportedOncePerLoadAndTheRecordIsKept)
{
    fs::remove(m_registered);
    LoadingDoc doc(Path("docs/analysis.tvp"));
    // Cancel, and a file of another kind: both end the dialog without a usable file.
    for (bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        // Reset clears the recorded requests and messages, and RemoveAll the substitutions, so
        // each round counts from zero.
        m_ui.Reset();
        doc.substs.RemoveAll();
        if (cancel)
            m_ui.QueueFileCancel();
        else
            m_ui.QueueFile((kHorv / "hvi-borehole.hvi").c_str());
        // Three references within one document load: the first asks and reports once and records a
        // skip, which answers the other two; each fails with ERROR_READ_FAULT and keeps the
        // registered record.
        for (int reference = 0; reference < 3; ++reference) {
            CDataFileInfo after;
            DWORD error = 0;
            EXPECT_FALSE(Load(&doc, &after, &error));
            EXPECT_EQ(error, DWORD(ERROR_READ_FAULT));
            EXPECT_TRUE(after.IsSameFile(m_record));
        }
        EXPECT_EQ(Asked(), 1);
        ASSERT_EQ(m_ui.MessageCount(), 1);
        // The report names the missing path and uses the exclamation icon.
        EXPECT_GE(m_ui.LastMessage().text.Find(m_registered.c_str()), 0);
        EXPECT_EQ(m_ui.LastMessage().flags & MB_ICONMASK, MB_ICONEXCLAMATION);
        ASSERT_EQ(doc.substs.GetCount(), 1);
        EXPECT_TRUE(doc.substs.GetAt(0)->IsSkip());
        EXPECT_EQ(doc.substs.GetAt(0)->GetNewPath(), "");
    }

    // Outside a document load every attempt asks (and reports) again.
    m_ui.Reset();
    EXPECT_FALSE(Load(nullptr));
    EXPECT_FALSE(Load(nullptr));
    EXPECT_EQ(Asked(), 2);
    EXPECT_EQ(m_ui.MessageCount(), 2);
}

TEST_F(MovedFileTest, BothFilesOfABoreholeDataSetAreLocatedEachOnce)
{
    // A .vrx and its .atr are opened from orig/; the data file is then moved beside the document
    // and the attribute file deleted.
    const std::string data = Copy(kHorv / "vrx-newer.vrx", "orig/bh.vrx");
    const std::string atr = Copy(kHorv / "sample_v2.atr", "orig/bh.atr");
    m_ui.QueueFile(atr.c_str());
    const int index = m_list.OpenFile(nullptr, data.c_str(), nullptr);
    ASSERT_GE(index, 0) << m_list.GetError();
    m_record = m_list.GetEntry(index)->info;
    Move(data, "docs/bh.vrx");
    fs::remove(atr);
    m_ui.Reset();

    LoadingDoc doc(Path("docs/analysis.tvp"));
    // The only request expected is for the attribute file; the data file is found beside the
    // document without asking.
    m_ui.QueueFileCancel(); // the attribute file
    for (int reference = 0; reference < 2; ++reference) {
        CDataSetEntry entry;
        entry.info = m_record;
        DWORD error = 0;
        EXPECT_FALSE(m_list.LoadEntry(nullptr, entry, TRUE, &error, &doc));
        EXPECT_EQ(error, DWORD(ERROR_READ_FAULT));
        EXPECT_EQ(entry.table, nullptr);
        // The data file beside the document was taken all the same.
        EXPECT_EQ(entry.info.GetPath(), Path("docs/bh.vrx"));
    }
    ASSERT_EQ(Asked(), 1);
    EXPECT_EQ(m_ui.FileRequests()[0].title, "属性ﾌｧｲﾙ指定");
    EXPECT_EQ(m_ui.MessageCount(), 1);
    // Two substitutions: the data file's new path, then a skip for the attribute file, which keeps
    // the second reference from asking again.
    ASSERT_EQ(doc.substs.GetCount(), 2);
    EXPECT_EQ(doc.substs.GetAt(0)->GetNewPath(), Path("docs/bh.vrx").c_str());
    EXPECT_TRUE(doc.substs.GetAt(1)->IsSkip());
    EXPECT_EQ(doc.substs.GetAt(1)->GetOldPath(), atr.c_str());

    // A later reference reads the data file without the attribute file.
    CDataSetEntry entry;
    entry.info = m_record;
    // FALSE reads without the attribute file, so the skipped .atr no longer stops the load: four
    // records and no new request.
    ASSERT_TRUE(m_list.LoadEntry(nullptr, entry, FALSE, nullptr, &doc));
    std::unique_ptr<CDataTable> own(entry.table);
    EXPECT_EQ(own->GetRecordCount(), 4);
    EXPECT_EQ(Asked(), 1);
}

// --- Choosing a data file ---------------------------------------------------------------------

TEST_F(DataSetListTest, AskDataFileFillsTheRecordByTheChosenKind)
{
    const std::string atr = (kHorv / "sample_v2.atr").string();
    struct Case {
        std::string chosen; // empty: cancel
        bool askAttr;
        bool attrCancelled;
        BOOL result;
        int kind;
        const char* aux;
        DWORD error;
    };
    // Each case queues the chosen file or a cancel, and for attribute kinds the .atr or a cancel;
    // aux is what the record keeps besides the path, the string 10 for the .hvi after the
    // read-option dialog.
    const Case cases[] = {
        {kSample.string(), false, false, TRUE, 2, "", 0},
        {(kHorv / "hvi-borehole.hvi").string(), false, false, TRUE, 4, "10", 0},
        {(kHorv / "vrx-newer.vrx").string(), true, false, TRUE, 3, atr.c_str(), 0},
        {(kHorv / "hvt-newer.hvt").string(), false, false, TRUE, 5, "", 0},
        {(kHorv / "vrx-older.vrx").string(), true, true, FALSE, 0, "", ERROR_CANCELLED},
        {Path("doc.tvp"), false, false, FALSE, 0, "", ERROR_FILE_INVALID},
        {"", false, false, FALSE, 0, "", ERROR_CANCELLED},
    };
    CDataSetList list;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Reset per case, so the request and message checks see only this case.
        m_ui.Reset();
        m_ui.OnDialog<CReadOptionDlg>([](CReadOptionDlg& d) {
            d.CheckRadioButton(IDC_RADIO_DISPLAY_NAME, IDC_RADIO_SHORT_NAME, IDC_RADIO_SHORT_NAME);
            d.PressButton(IDOK);
        });
        if (c.chosen.empty())
            m_ui.QueueFileCancel();
        else
            m_ui.QueueFile(c.chosen.c_str());
        if (c.askAttr) {
            if (c.attrCancelled)
                m_ui.QueueFileCancel();
            else
                m_ui.QueueFile(atr.c_str());
        }
        CDataFileInfo record;
        // The starting path is offered as the initial path and, when the choice fails, left as it
        // was with kind 0.
        record.SetPath("start.tvq");
        EXPECT_EQ(list.AskDataFile(nullptr, record, c.askAttr), c.result);
        EXPECT_EQ(list.GetError(), c.error);
        ASSERT_GE(m_ui.FileRequests().size(), 1u);
        EXPECT_EQ(m_ui.FileRequests()[0].title, "不連続面ﾃﾞｰﾀを開く");
        EXPECT_EQ(m_ui.FileRequests()[0].initialPath, "start.tvq");
        // The open dialog offers four filters in every case.
        EXPECT_EQ(m_ui.FileRequests()[0].filters.size(), 4u);
        // A message is shown exactly in the cases that ask for an attribute file.
        EXPECT_EQ(m_ui.MessageCount() > 0, c.askAttr); // only the attribute prompt
        if (c.result) {
            EXPECT_STREQ(record.GetPath(), c.chosen.c_str());
            EXPECT_EQ(record.GetKind(), c.kind);
            EXPECT_STREQ(record.GetAuxName(), c.aux);
        } else {
            EXPECT_STREQ(record.GetPath(), "start.tvq");
            EXPECT_EQ(record.GetKind(), 0);
        }
    }

    // A file of no data kind is refused with a message.
    m_ui.Reset();
    // notes.txt is never created; unlike doc.tvp it is refused with a message as well as
    // ERROR_FILE_INVALID.
    m_ui.QueueFile(Path("notes.txt").c_str());
    CDataFileInfo record;
    EXPECT_FALSE(list.AskDataFile(nullptr, record, FALSE));
    EXPECT_EQ(list.GetError(), DWORD(ERROR_FILE_INVALID));
    ASSERT_EQ(m_ui.MessageCount(), 1);
    EXPECT_EQ(m_ui.LastMessage().text, "無効なﾌｧｲﾙです。");
    EXPECT_EQ(m_ui.LastMessage().caption, "不連続面ﾃﾞｰﾀを開く");
}
