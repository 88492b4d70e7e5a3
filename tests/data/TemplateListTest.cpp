// The template list: entries and the standard template, new ids, the settings-file
// section "DatTemplate", the template folder, tables from templates and saving a template.
#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"
#include "data/CFieldDefineBlock.h"
#include "data/CIniFile.h"
#include "data/COrientColumn.h"
#include "data/CRealColumn.h"
#include "data/CTemplateList.h"
#include "data/ShellServices.h"
#include "platform/FileAccess.h"
#include "platform/UiServices.h"
#include "platform/errors.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

// Builds a list entry from a path and an aux name, which the list shows and saves as the entry's
// title; a nullptr title is passed straight through and is saved as an empty Title line.
CDataSetEntry MakeEntry(const std::string& path, const char* title)
{
    CDataSetEntry entry;
    entry.info.SetPath(path.c_str());
    entry.info.SetAuxName(title);
    return entry;
}

// The selection dialog as a script: what it is asked and what it answers.
class ScriptedTemplateList : public CTemplateList {
public:
    // Returned by the scripted dialog, so a run nobody scripted reports cancel.
    int result = IDCANCEL;
    // Written back as the dialog's chosen standard template; kNoDefault answers "no standard
    // template".
    int answerDefault = kNoDefault;
    // Row the dialog reports as chosen; -1 means OK was pressed with no row, which the list treats
    // as a cancel.
    int answerSelected = -1;
    // Counts dialog runs, so a test can show that a new document with a standard template never
    // opens the dialog.
    int runs = 0;
    int lastMode = -1;
    // Default index the list offered to the dialog, captured before the script overwrites it.
    int lastDefault = -1;

protected:
    // Records what the list asked for, then overwrites both out-parameters whatever the result,
    // leaving it to the list to ignore them on cancel.
    int RunSelectDialog(CDialogModel*, int mode, int* defaultIndex, int* selectedIndex) override
    {
        ++runs;
        lastMode = mode;
        // Must be read before the assignment below replaces the value.
        lastDefault = *defaultIndex;
        *defaultIndex = answerDefault;
        *selectedIndex = answerSelected;
        return result;
    }
};

// Each test gets a fresh temporary folder with a Template/ subfolder, a settings file path inside
// it, and its own shell services, which TearDown swaps back out.
class TemplateListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array, not a
        // literal.
        char tmpl[] = "/tmp/vrd_tpllistXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        // The trailing slash lets InFolder append a bare file name.
        m_folder = m_dir + "/Template/";
        std::filesystem::create_directory(m_folder);
        // Only the path is set; the file itself appears on the first write, so a test starts with
        // no settings.
        m_settings.SetPath((m_dir + "/varndel.opt").c_str());
        // The previous services are kept so TearDown can restore them before the folder goes away.
        m_previous = SetShellServices(&m_shell);
    }
    void TearDown() override
    {
        SetShellServices(m_previous);
        std::filesystem::remove_all(m_dir);
    }

    std::string InFolder(const char* name) const { return m_folder + name; }

    // A .tvm template with a depth and an orientation column.
    void WriteTvm(const std::string& path, const char* title, DWORD tableId = 900)
    {
        // The table is built in memory and only its field-define block is written, so the file
        // holds no records.
        CDataTable table;
        table.SetId(tableId);
        table.SetTitle(title);
        table.AddColumn(CRealColumn("深度", 100));
        table.AddColumn(COrientColumn("走向傾斜", 101));
        // Column ids follow the table id: with tableId 700 the columns get 701 and 702, ids the
        // tests later check are or are not kept.
        for (int i = 0; i < table.GetColumnCount(); ++i)
            table.GetColumn(i)->SetIds(tableId, tableId + 1 + i);
        CFile file;
        // ASSERT_* inside a helper only returns from the helper; the calling test goes on.
        ASSERT_TRUE(file.Create(path.c_str()));
        ASSERT_TRUE(CFieldDefineBlock().Write(file, table, nullptr));
    }
    // A zero-filled .atr of 752 bytes, which the list reads as a table of seven columns.
    void WriteAtr(const std::string& path) { WriteBytes(path, std::string(752, '\0')); }

    // Raw bytes, so a test can compare the exact CRLF layout of the saved section.
    std::string Settings() const { return ReadBytes(m_dir + "/varndel.opt"); }

    std::vector<std::string> Paths(const CTemplateList& list) const
    {
        std::vector<std::string> paths;
        for (int i = 0; i < list.GetCount(); ++i)
            paths.push_back(list.GetPath(i));
        return paths;
    }

    // Every id the list hands out in these tests comes from this object through NewUniqueId.
    CDefaultShellServices m_shell{1000};
    IShellServices* m_previous = nullptr;
    CIniFile m_settings;
    std::string m_dir;
    std::string m_folder;
};

} // namespace

TEST_F(TemplateListTest, EntriesTitlesAndTheStandardTemplateFollowItsFile)
{
    CTemplateList list;
    // A new list starts with no standard template.
    EXPECT_EQ(list.GetDefaultIndex(), CTemplateList::kNoDefault);
    for (const char* name : {"a.tvm", "b.tvm", "c.tvm"})
        EXPECT_GE(list.Add(MakeEntry(InFolder(name), name)), 0);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_STREQ(list.GetTitle(1), "b.tvm");
    // An index past the end gives an empty title rather than a null pointer, while GetEntry gives
    // nullptr.
    EXPECT_STREQ(list.GetTitle(3), "");
    EXPECT_EQ(list.GetEntry(3), nullptr);
    EXPECT_STREQ(list.GetEntryOrEmpty(-1).info.GetPath(), "");
    // A null title is accepted and clears the title to an empty string.
    EXPECT_TRUE(list.SetTitle(1, nullptr));
    EXPECT_STREQ(list.GetTitle(1), "");
    EXPECT_FALSE(list.SetTitle(7, "x"));
    // "C.TVM" finds the entry added as "c.tvm", so the path search ignores case.
    EXPECT_EQ(list.FindPath(InFolder("C.TVM").c_str()), 2);

    list.SetDefaultIndex(2);
    // Removing an entry before the standard template shifts its index down: 2 becomes 1, still
    // pointing at c.tvm.
    list.RemoveAt(0);
    EXPECT_EQ(list.GetDefaultIndex(), 1);
    EXPECT_EQ(std::string(list.GetPath(list.GetDefaultIndex())), InFolder("c.tvm"));
    // Removing the standard template's own entry leaves no standard template.
    list.RemoveAt(1);
    EXPECT_EQ(list.GetDefaultIndex(), CTemplateList::kNoDefault);
    // An index past the end is refused and the list stays with no standard template.
    list.SetDefaultIndex(5);
    EXPECT_EQ(list.GetDefaultIndex(), CTemplateList::kNoDefault);

    // Capacity and Grow reserve room only; the count stays 1.
    EXPECT_TRUE(list.SetCapacity(10));
    EXPECT_TRUE(list.Grow(3));
    EXPECT_EQ(list.GetCount(), 1);
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST_F(TemplateListTest, NewIdsAreUniqueAndNeverOnesInUse)
{
    // Marks 1000 and 1003 as taken so AssignNewIds has to pass over them.
    m_shell.NoteUsedId(1000);
    m_shell.NoteUsedId(1003);
    CDataTable table;
    for (int i = 0; i < 4; ++i)
        table.AddColumn(CCategoryColumn("c", 106));
    CTemplateList list;
    // One id for the table and one for each of the four columns, and each column gets the table's
    // id as its table id.
    list.AssignNewIds(table);
    std::set<DWORD> ids{table.GetId()};
    for (int i = 0; i < table.GetColumnCount(); ++i) {
        EXPECT_EQ(table.GetColumn(i)->GetTableId(), table.GetId());
        ids.insert(table.GetColumn(i)->GetColumnId());
    }
    // Five distinct ids: the table's plus four columns'.
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(ids.count(1000u), 0u);
    EXPECT_EQ(ids.count(1003u), 0u);

    // Ids read from a template file are never handed out again.
    WriteTvm(InFolder("t.tvm"), "t", 50000);
    // Reading a template gives the table new ids, yet the ids found in the file are marked as
    // used.
    std::unique_ptr<CDataTable> read(list.CreateTableFromTemplate(nullptr, InFolder("t.tvm").c_str()));
    ASSERT_TRUE(read);
    EXPECT_NE(read->GetId(), 50000u);
    bool handedOut = false;
    // Draws ids until the first one above 50001, so every id handed out up to that point is
    // checked against 50000.
    for (DWORD id = m_shell.NewUniqueId(); id <= 50001u; id = m_shell.NewUniqueId())
        handedOut = handedOut || id == 50000u;
    EXPECT_FALSE(handedOut);
}

TEST_F(TemplateListTest, SaveProfileWritesTheSectionAndLoadProfileReadsItBack)
{
    WriteTvm(InFolder("a.tvm"), "標準テンプレート");
    WriteAtr(InFolder("b.atr"));
    {
        CTemplateList list;
        list.SetTemplateFolder(m_folder.c_str());
        list.Add(MakeEntry(InFolder("a.tvm"), "標準テンプレート"));
        list.Add(MakeEntry(InFolder("b.atr"), nullptr));
        // An entry with an empty path is skipped when saving, which is why Count is 2 and there is
        // no File2.
        list.Add(MakeEntry("", "no file")); // not written
        list.SetDefaultIndex(1);
        EXPECT_TRUE(list.SaveProfile(m_settings));
    }
    // Keys come in a fixed order, Version, Default, Count, then a File and Title pair per entry,
    // each ended by CRLF; the null title is written empty.
    EXPECT_EQ(Settings(), "[DatTemplate]\r\nVersion=1\r\nDefault=1\r\nCount=2\r\nFile0=" + InFolder("a.tvm") +
                              "\r\nTitle0=標準テンプレート\r\nFile1=" + InFolder("b.atr") + "\r\nTitle1=\r\n");

    CTemplateList list;
    list.SetTemplateFolder(m_folder.c_str());
    EXPECT_TRUE(list.LoadProfile(m_settings));
    EXPECT_EQ(Paths(list), (std::vector<std::string>{InFolder("a.tvm"), InFolder("b.atr")}));
    EXPECT_STREQ(list.GetTitle(0), "標準テンプレート");
    // Titles are filled again on load, so an empty stored title turns into the file name.
    EXPECT_STREQ(list.GetTitle(1), "b.atr"); // an empty title becomes the file name
    // LoadProfile sets each entry's kind from its file, giving the .tvm and the .atr different
    // kinds.
    EXPECT_EQ(list.GetEntry(0)->info.GetKind(), 2);
    EXPECT_EQ(list.GetEntry(1)->info.GetKind(), 4);
    EXPECT_EQ(list.GetDefaultIndex(), 1);

    // A title longer than the field is cut before a double-byte character, never inside.
    std::string longTitle = "a";
    // One plain byte then 300 two-byte characters, 601 bytes: each character starts at an odd
    // offset, so the 511 bytes kept are the "a" and 255 whole characters.
    for (int i = 0; i < 300; ++i)
        longTitle += "漢";
    // Only Title0 is overwritten; the other keys saved above stay as they were.
    m_settings.WriteString("DatTemplate", "Title0", longTitle.c_str());
    list.LoadProfile(m_settings);
    EXPECT_EQ(std::string(list.GetTitle(0)), longTitle.substr(0, 511));
}

// A zero byte in a stored title ends it (callers get a C string); what comes before it is
// what the list keeps, trimmed and unquoted as a title written by the program reads, so the
// list saved and loaded again has the same titles. Bare CR and LF end lines.
TEST_F(TemplateListTest, TitlesWithAZeroByteReadBackTheSameOnceSaved)
{
    WriteAtr(InFolder("b.atr"));
    struct Case {
        const char* name;
        const char* beforeZero; // "Title0=" this, a zero byte, then afterZero
        const char* afterZero;
        const char* title;
    };
    // In the last case nothing comes before the zero byte, so the title is empty and becomes the
    // file name.
    const Case cases[] = {
        {"space before the zero byte", "ボー ", "ng.tvm\rAuthor=\n", "ボー"},
        {"quotes before the zero byte", "\"引用\"", "x\r\n", "引用"},
        {"zero byte right after the equals sign", "", "名前\r\n", "b.atr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written as raw bytes because WriteString cannot store a zero byte; the [Other] section
        // after it shows where DatTemplate ends.
        WriteBytes(m_dir + "/varndel.opt", "[DatTemplate]\r\nVersion=1\r\nDefault=0\r\nCount=1\r\nFile0=" +
                                               InFolder("b.atr") + "\r\nTitle0=" + c.beforeZero + '\0' + c.afterZero + "[Other]\r\n");
        CTemplateList list;
        list.SetTemplateFolder(m_folder.c_str());
        ASSERT_TRUE(list.LoadProfile(m_settings));
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_STREQ(list.GetTitle(0), c.title);

        // Saving and loading again must give the same title, so whatever was cut at the zero byte
        // must not come back.
        ASSERT_TRUE(list.SaveProfile(m_settings));
        CTemplateList again;
        again.SetTemplateFolder(m_folder.c_str());
        ASSERT_TRUE(again.LoadProfile(m_settings));
        ASSERT_EQ(again.GetCount(), 1);
        EXPECT_STREQ(again.GetTitle(0), c.title);
    }
}

TEST_F(TemplateListTest, SkippedFileNeverMovesTheStandardTemplate)
{
    for (const char* name : {"a.tvm", "c.tvm"})
        WriteTvm(InFolder(name), name);
    struct Case {
        int storedDefault;
        int expected;
    };
    // Stored defaults index the stored list of three, whose middle file is missing: 0 stays 0, 1
    // pointed at the dropped file, 2 moves down to 1, and indexes outside 0 to 2 give no standard
    // template.
    const Case cases[] = {
        {0, 0}, {1, CTemplateList::kNoDefault}, {2, 1}, {65535, CTemplateList::kNoDefault},
        {-3, CTemplateList::kNoDefault}, {3, CTemplateList::kNoDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedDefault);
        // Each case starts from an empty settings file so no key is left from the case before.
        std::filesystem::remove(m_dir + "/varndel.opt");
        m_settings.WriteInt("DatTemplate", "Version", 1);
        m_settings.WriteInt("DatTemplate", "Default", c.storedDefault);
        m_settings.WriteInt("DatTemplate", "Count", 3);
        m_settings.WriteString("DatTemplate", "File0", InFolder("a.tvm").c_str());
        m_settings.WriteString("DatTemplate", "Title0", "A");
        // b.tvm is never written, so LoadProfile drops this entry.
        m_settings.WriteString("DatTemplate", "File1", InFolder("b.tvm").c_str()); // deleted
        m_settings.WriteString("DatTemplate", "Title1", "B");
        m_settings.WriteString("DatTemplate", "File2", InFolder("c.tvm").c_str());
        m_settings.WriteString("DatTemplate", "Title2", "C");
        CTemplateList list;
        list.SetTemplateFolder(m_folder.c_str());
        // The return value is not checked; only the list that comes out is.
        list.LoadProfile(m_settings);
        EXPECT_EQ(Paths(list), (std::vector<std::string>{InFolder("a.tvm"), InFolder("c.tvm")}));
        EXPECT_STREQ(list.GetTitle(1), "C");
        EXPECT_EQ(list.GetDefaultIndex(), c.expected);

        // Saved again, the standard template is stored by its new position.
        list.SaveProfile(m_settings);
        EXPECT_EQ(m_settings.GetInt("DatTemplate", "Count", 0), 2);
        EXPECT_EQ(m_settings.GetInt("DatTemplate", "Default", -1), c.expected);
    }
}

TEST_F(TemplateListTest, FolderIsScannedAtFirstStartAndNewFilesAreAppended)
{
    WriteTvm(InFolder("a.tvm"), "標準");
    // An empty table title in the file makes the list show the file name.
    WriteTvm(InFolder("b.tvm"), "");
    WriteAtr(InFolder("c.atr"));
    WriteBytes(InFolder("d.tpl"), "@BEGIN_TEMPLATE@\r\n");
    // A folder named like a template is not taken as one; d.tpl is not taken by the scan either.
    std::filesystem::create_directory(InFolder("e.tvm"));

    CTemplateList list;
    list.SetTemplateFolder(m_folder.c_str());
    // With no settings file yet, the template folder is scanned instead, and the result is TRUE.
    EXPECT_TRUE(list.LoadProfile(m_settings));
    EXPECT_EQ(Paths(list), (std::vector<std::string>{InFolder("a.tvm"), InFolder("b.tvm"), InFolder("c.atr")}));
    EXPECT_STREQ(list.GetTitle(0), "標準");
    EXPECT_STREQ(list.GetTitle(1), "b.tvm");
    EXPECT_STREQ(list.GetTitle(2), "c.atr");
    // A scan picks no standard template.
    EXPECT_EQ(list.GetDefaultIndex(), CTemplateList::kNoDefault);

    // A stored list keeps its order; files that appeared since are appended once.
    m_settings.WriteInt("DatTemplate", "Version", 1);
    m_settings.WriteInt("DatTemplate", "Default", 0);
    m_settings.WriteInt("DatTemplate", "Count", 1);
    // c.atr is already stored, so the scan appends only a.tvm and b.tvm after it, in that order.
    m_settings.WriteString("DatTemplate", "File0", InFolder("c.atr").c_str());
    CTemplateList again;
    again.SetTemplateFolder(m_folder.c_str());
    again.LoadProfile(m_settings);
    EXPECT_EQ(Paths(again), (std::vector<std::string>{InFolder("c.atr"), InFolder("a.tvm"), InFolder("b.tvm")}));
    // The stored default still indexes c.atr at position 0.
    EXPECT_EQ(again.GetDefaultIndex(), 0);

    // Without the folder nothing is added.
    CTemplateList none;
    // With no settings file and no folder there is nothing to load or scan.
    none.SetTemplateFolder((m_dir + "/missing").c_str());
    std::filesystem::remove(m_dir + "/varndel.opt");
    none.LoadProfile(m_settings);
    EXPECT_EQ(none.GetCount(), 0);

    CDataSetEntry entry = MakeEntry(InFolder("x.txt"), nullptr);
    // An unknown kind of file gets kind 0 and a fixed aux name instead of a title.
    list.FillTitle(entry);
    EXPECT_EQ(entry.info.GetKind(), 0);
    EXPECT_STREQ(entry.info.GetAuxName(), "無効なﾃﾝﾌﾟﾚｰﾄ");
}

TEST_F(TemplateListTest, TablesFromTemplateFilesAndTheirErrors)
{
    WriteTvm(InFolder("a.tvm"), "A", 700);
    WriteAtr(InFolder("b.atr"));
    // The block holds only a VER line, so the file is damaged.
    WriteBytes(InFolder("bad.tvm"), "[BEGIN_FIELD_DEFINE]\r\nVER,100\r\n[END_FIELD_DEFINE]\r\n");
    WriteBytes(InFolder("x.txt"), "text");
    CTemplateList list;

    std::unique_ptr<CDataTable> table(list.CreateTableFromTemplate(nullptr, InFolder("a.tvm").c_str()));
    ASSERT_TRUE(table);
    // A success resets the error to 0.
    EXPECT_EQ(list.GetError(), 0u);
    EXPECT_EQ(table->GetColumnCount(), 2);
    // Tables made from a template get new ids, not 700 and 701 from the file.
    EXPECT_NE(table->GetId(), 700u);
    EXPECT_NE(table->GetColumn(0)->GetColumnId(), 701u);
    table.reset(list.CreateTableFromTemplate(nullptr, InFolder("b.atr").c_str()));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetColumnCount(), 7);

    struct Case {
        const char* what;
        const char* path;
        DWORD error;
    };
    const std::string missing = InFolder("gone.tvm");
    const std::string bad = InFolder("bad.tvm");
    const std::string txt = InFolder("x.txt");
    // A null path is an invalid parameter, a missing file is not found, and both a damaged block
    // and an unknown kind are an invalid file.
    for (const Case& c : {Case{"null", nullptr, ERROR_INVALID_PARAMETER}, Case{"missing", missing.c_str(), ERROR_FILE_NOT_FOUND},
                          Case{"damaged", bad.c_str(), ERROR_FILE_INVALID}, Case{"other kind", txt.c_str(), ERROR_FILE_INVALID}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(list.CreateTableFromTemplate(nullptr, c.path), nullptr);
        EXPECT_EQ(list.GetError(), c.error);
    }

    // The editor's tables: .tvm and .atr with the file's ids, never a .tpl.
    list.Add(MakeEntry(InFolder("a.tvm"), "A"));
    list.Add(MakeEntry(InFolder("b.atr"), nullptr));
    list.Add(MakeEntry(InFolder("d.tpl"), nullptr));
    // Unlike CreateTableFromTemplate, LoadTemplateAt keeps the ids in the file (700) and sets the
    // entry's kind.
    table.reset(list.LoadTemplateAt(0));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->GetId(), 700u);
    EXPECT_EQ(list.GetEntry(0)->info.GetKind(), 2);
    table.reset(list.LoadTemplateAt(1));
    ASSERT_TRUE(table);
    EXPECT_EQ(list.GetEntry(1)->info.GetKind(), 4);
    EXPECT_EQ(list.LoadTemplateAt(2), nullptr);
    // An index past the end gives nullptr as well.
    EXPECT_EQ(list.LoadTemplateAt(3), nullptr);
}

TEST_F(TemplateListTest, ChoosingATemplate)
{
    WriteTvm(InFolder("a.tvm"), "A");
    WriteTvm(InFolder("b.tvm"), "B");
    ScriptedTemplateList list;
    list.Add(MakeEntry(InFolder("a.tvm"), "A"));
    list.Add(MakeEntry(InFolder("b.tvm"), "B"));

    // No standard template: the dialog asks; OK takes the row and the dialog's default.
    list.result = IDOK;
    list.answerSelected = 1;
    list.answerDefault = 1;
    CString path;
    // FALSE does not skip the dialog here because there is no standard template yet.
    EXPECT_TRUE(list.ChooseTemplate(nullptr, &path, FALSE));
    EXPECT_EQ(std::string(path), InFolder("b.tvm"));
    EXPECT_EQ(list.runs, 1);
    EXPECT_EQ(list.lastMode, CTemplateList::kSelectMode);
    // The dialog's answered default becomes the list's standard template.
    EXPECT_EQ(list.GetDefaultIndex(), 1);

    // With one, a new document takes it without a dialog.
    std::unique_ptr<CDataTable> table(list.NewTableFromTemplate(nullptr, FALSE));
    ASSERT_TRUE(table);
    EXPECT_EQ(list.runs, 1);
    EXPECT_STREQ(table->GetTitle(), "B");

    // Asked anyway, the dialog starts on the standard template; cancel changes nothing.
    list.result = IDCANCEL;
    // TRUE forces the dialog even with a standard template, and the dialog is offered index 1 to
    // start on.
    EXPECT_FALSE(list.ChooseTemplate(nullptr, &path, TRUE));
    EXPECT_EQ(list.lastDefault, 1);
    EXPECT_EQ(list.GetError(), DWORD(ERROR_CANCELLED));
    EXPECT_EQ(list.GetDefaultIndex(), 1);
    // OK without a row is no choice.
    list.result = IDOK;
    list.answerSelected = -1;
    // OK with no row chosen gives no table and counts as a cancel.
    EXPECT_EQ(list.NewTableFromTemplate(nullptr, TRUE), nullptr);
    EXPECT_EQ(list.GetError(), DWORD(ERROR_CANCELLED));

    list.answerDefault = CTemplateList::kNoDefault;
    // The dialog runs in the other mode, and its answer of kNoDefault clears the standard
    // template.
    list.ChooseDefaultTemplate(nullptr);
    EXPECT_EQ(list.lastMode, CTemplateList::kStandardMode);
    EXPECT_EQ(list.GetDefaultIndex(), CTemplateList::kNoDefault);

    // The real selection dialog, closed by the user: cancelled.
    CTemplateList plain;
    plain.Add(MakeEntry(InFolder("a.tvm"), "A"));
    // FALSE does not skip the dialog because plain has no standard template.
    EXPECT_FALSE(plain.ChooseTemplate(nullptr, &path, FALSE));
    EXPECT_EQ(plain.GetError(), DWORD(ERROR_CANCELLED));
}

TEST_F(TemplateListTest, SavingATemplateWritesOnlyTheBlock)
{
    WriteAtr(InFolder("b.atr"));
    CTemplateList list;
    list.Add(MakeEntry(InFolder("b.atr"), nullptr));
    list.Add(MakeEntry(InFolder("new.tvm"), "New"));
    // The folder does not exist, so this entry cannot be written.
    list.Add(MakeEntry(m_dir + "/no/such/folder/x.tvm", "X"));
    std::unique_ptr<CDataTable> table(list.LoadTemplateAt(0));
    ASSERT_TRUE(table);
    // Title, memo and a record are set so the save can show what it keeps and what it drops.
    table->SetTitle("編集後");
    table->SetMemo("memo");
    table->AddRecord();

    // Index 5 is past the three entries.
    EXPECT_FALSE(list.SaveTemplateFile(5, table.get()));
    EXPECT_EQ(list.GetError(), DWORD(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(list.SaveTemplateFile(1, nullptr));
    EXPECT_EQ(list.GetError(), DWORD(ERROR_INVALID_PARAMETER));
    // A file that cannot be created reports ERROR_WRITE_FAULT.
    EXPECT_FALSE(list.SaveTemplateFile(2, table.get()));
    EXPECT_EQ(list.GetError(), DWORD(ERROR_WRITE_FAULT));

    ASSERT_TRUE(list.SaveTemplateFile(1, table.get()));
    EXPECT_EQ(list.GetError(), 0u);
    // The saved entry takes the kind of a .tvm file.
    EXPECT_EQ(list.GetEntry(1)->info.GetKind(), 2);
    // Saving clears the memo and the records on the table passed in, not only in the file.
    EXPECT_STREQ(table->GetMemo(), "");
    EXPECT_EQ(table->GetRecordCount(), 0);
    const std::string bytes = ReadBytes(InFolder("new.tvm"));
    // "[END_FIELD_DEFINE]\r\n" is 18 + 2 = 20 bytes, so the file ends right after the block.
    EXPECT_EQ(bytes.rfind("[END_FIELD_DEFINE]\r\n"), bytes.size() - 20);
    EXPECT_NE(bytes.find("LINE_COUNT,0\r\n"), std::string::npos);

    std::unique_ptr<CDataTable> read(list.LoadTemplateAt(1));
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->GetTitle(), "編集後");
    EXPECT_EQ(read->GetColumnCount(), 7);
    // The file keeps the table's ids, and LoadTemplateAt reads them back unchanged.
    EXPECT_EQ(read->GetId(), table->GetId());
    CDataSetEntry entry = *list.GetEntry(1);
    // TitleFromTemplate sets the entry's aux name to the title stored in the file.
    list.TitleFromTemplate(entry);
    EXPECT_STREQ(entry.info.GetAuxName(), "編集後");
}

// The list reaches the settings file in one save: when the new list does not fit (a
// file-size limit just below its size), the file keeps the old list whole, never the new
// count with the old entries. A settings file that cannot be written at all (its folder
// is a file, which stops root too) fails the same way.
TEST_F(TemplateListTest, SaveProfileWritesTheWholeListOrNothing)
{
    WriteTvm(InFolder("a.tvm"), "A");
    WriteTvm(InFolder("b.tvm"), "B");
    CTemplateList list;
    list.SetTemplateFolder(m_folder.c_str());
    list.Add(MakeEntry(InFolder("a.tvm"), "A"));
    list.SetDefaultIndex(0);
    ASSERT_TRUE(list.SaveProfile(m_settings));
    // The one-entry file the failed save must leave untouched.
    const std::string old = Settings();
    list.Add(MakeEntry(InFolder("b.tvm"), "B"));
    list.SetDefaultIndex(1);
    const std::string whole = "[DatTemplate]\r\nVersion=1\r\nDefault=1\r\nCount=2\r\nFile0=" + InFolder("a.tvm") +
                              "\r\nTitle0=A\r\nFile1=" + InFolder("b.tvm") + "\r\nTitle1=B\r\n";

    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, a write past the size limit fails with an error instead of ending the
    // process.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // One byte below the whole new section, so only a save that writes all of it at once can fail
    // cleanly.
    small.rlim_cur = whole.size() - 1;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const BOOL written = list.SaveProfile(m_settings);
    // The limit and the handler are restored before any check, so a failing expectation cannot
    // leave them in place.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(Settings(), old);

    // Without the limit the same list saves in full.
    ASSERT_TRUE(list.SaveProfile(m_settings));
    EXPECT_EQ(Settings(), whole);

    WriteBytes(m_dir + "/not-a-folder", "x");
    CIniFile unwritable;
    // The settings folder is a regular file, so the settings file cannot be created.
    unwritable.SetPath((m_dir + "/not-a-folder/varndel.opt").c_str());
    EXPECT_FALSE(list.SaveProfile(unwritable));
}
