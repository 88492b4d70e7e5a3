// A fresh installation: the standard template the program writes and registers when it
// finds no template, and what the selection dialog says when there is none.
#include "DataResources.h"
#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"
#include "data/CFieldDefineBlock.h"
#include "data/CIniFile.h"
#include "data/CTemplateList.h"
#include "data/CTemplateSelectDlg.h"
#include "data/ShellServices.h"
#include "data/StandardTemplate.h"
#include "platform/CScriptedUi.h"
#include "platform/FileAccess.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test gets its own temporary folder with a settings file and a swapped-in shell-services
// object, both undone in TearDown.
class StandardTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing XXXXXX in this writable buffer, which is why it is a char
        // array and not a literal pointer.
        char tmpl[] = "/tmp/vrd_stdtplXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        // The folder does not exist yet, as on a first start.
        m_folder = m_dir + "/Template/";
        m_settings.SetPath((m_dir + "/varndel.opt").c_str());
        // The previous services pointer is kept so TearDown can put it back before the folder is
        // removed.
        m_previous = SetShellServices(&m_shell);
    }
    void TearDown() override
    {
        SetShellServices(m_previous);
        std::filesystem::remove_all(m_dir);
    }

    CDefaultShellServices m_shell{1000};
    IShellServices* m_previous = nullptr;
    CIniFile m_settings;
    std::string m_dir;
    std::string m_folder;
};

// One expected column of the standard table: its kind, code, name and, for kind 4 (category)
// columns, the category names in code order.
struct ColumnWant {
    int kind;
    int code;
    const char* name;
    // Code 0 is not listed, which is why the count check below adds one.
    std::vector<const char*> categories; // from code 1 on
};

TEST_F(StandardTemplateTest, AFreshStartGetsTheStandardTemplateAndNewTablesUseIt)
{
    CTemplateList list;
    list.SetTemplateFolder(m_folder.c_str());
    list.LoadProfile(m_settings);
    // A settings file that does not exist yet registers nothing, so installation has an empty list
    // to fill.
    ASSERT_EQ(list.GetCount(), 0);

    ASSERT_TRUE(InstallStandardTemplate(list));
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetDefaultIndex(), 0);
    EXPECT_STREQ(list.GetTitle(0), "標準ﾃﾝﾌﾟﾚｰﾄ");
    EXPECT_EQ(std::string(list.GetPath(0)), m_folder + "Standard.tvm");

    // File New takes the standard template without asking.
    CScriptedUi ui;
    // With FALSE and a standard template set, no selection dialog runs; the empty Dialogs() list
    // proves it.
    std::unique_ptr<CDataTable> table(list.NewTableFromTemplate(nullptr, FALSE));
    ASSERT_TRUE(table) << list.GetError();
    EXPECT_TRUE(ui.Dialogs().empty());
    const ColumnWant want[] = {
        {1, 100, "深度", {}},
        {2, 101, "走向傾斜", {}},
        {3, 105, "開口幅", {}},
        {4, 104, "種別", {"節理", "亀裂", "断層", "層理"}},
        {4, 106, "形状", {"平面", "波状", "不規則"}},
        {4, 107, "状態", {"密着", "開口", "充填"}},
        {5, 5, "備考", {}},
    };
    ASSERT_EQ(table->GetColumnCount(), int(std::size(want)));
    for (int i = 0; i < table->GetColumnCount(); ++i) {
        SCOPED_TRACE(i);
        const CDataColumn* column = table->GetColumn(i);
        EXPECT_EQ(column->GetKind(), want[i].kind);
        EXPECT_EQ(column->GetCode(), want[i].code);
        EXPECT_EQ(column->GetName(), want[i].name);
        // Only kind 4 columns are CCategoryColumn, so the static_cast below is valid only after
        // this check.
        if (want[i].kind != 4)
            continue;
        const auto* categories = static_cast<const CCategoryColumn*>(column);
        // For example, "種別" lists 4 names and must report 5 categories, the extra one being code
        // 0.
        ASSERT_EQ(categories->GetCategoryCount(), int(want[i].categories.size()) + 1);
        for (size_t k = 0; k < want[i].categories.size(); ++k)
            EXPECT_STREQ(categories->GetCategoryName(int(k) + 1), want[i].categories[k]);
    }
    // Open and filled discontinuities are told by the state.
    const auto* state = static_cast<const CCategoryColumn*>(table->GetColumn(5));
    // Codes 2 and 3 of the state column carry auxiliary attributes 1 and 2; code 1 carries none
    // here.
    EXPECT_EQ(state->GetCategoryAuxAttr(2), 1);
    EXPECT_EQ(state->GetCategoryAuxAttr(3), 2);

    // The next start finds it registered and keeps it as the standard template.
    list.SaveProfile(m_settings);
    CTemplateList again;
    again.SetTemplateFolder(m_folder.c_str());
    again.LoadProfile(m_settings);
    ASSERT_TRUE(InstallStandardTemplate(again));
    EXPECT_EQ(again.GetCount(), 1);
    EXPECT_EQ(again.GetDefaultIndex(), 0);
}

TEST_F(StandardTemplateTest, AListWithTemplatesAndAFileOfTheNameAreLeftAlone)
{
    std::filesystem::create_directories(m_folder);
    const std::string path = m_folder + "Standard.tvm";
    {
        // The file gets the standard name but its own title, so the test can tell whether
        // installation rewrote it.
        std::unique_ptr<CDataTable> table(CreateStandardTemplateTable());
        ASSERT_TRUE(table);
        table->SetTitle("現場用");
        CFile file;
        ASSERT_TRUE(file.Create(path.c_str()));
        ASSERT_TRUE(CFieldDefineBlock().Write(file, *table, nullptr));
    }
    const std::string before = ReadBytes(path);

    // The user's own file of that name stays as it is.
    CTemplateList list;
    list.SetTemplateFolder(m_folder.c_str());
    // The list is emptied, so installation runs on a list with no templates but finds the file
    // already there.
    list.RemoveAll();
    ASSERT_TRUE(InstallStandardTemplate(list));
    // Identical bytes show the existing file was registered as it is and not rewritten.
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_STREQ(list.GetTitle(0), "現場用");

    // A list with templates gets nothing more.
    list.SetDefaultIndex(CTemplateList::kNoDefault);
    ASSERT_TRUE(InstallStandardTemplate(list));
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetDefaultIndex(), CTemplateList::kNoDefault);
}

TEST_F(StandardTemplateTest, OkOnAnEmptyListSaysWhatIsMissing)
{
    CTemplateList list;
    list.SetTemplateFolder(m_folder.c_str());
    CScriptedUi ui;
    bool openAfterOk = false;
    // OK on the empty selection dialog must leave it open; Cancel then ends it so
    // NewTableFromTemplate can return.
    ui.OnDialog<CTemplateSelectDlg>([&](CTemplateSelectDlg& dlg) {
        dlg.PressButton(IDOK);
        openAfterOk = !dlg.IsEnded();
        dlg.PressButton(IDCANCEL);
    });
    EXPECT_EQ(list.NewTableFromTemplate(nullptr, TRUE), nullptr);
    EXPECT_TRUE(openAfterOk);
    ASSERT_EQ(ui.MessageCount(), 1);
    const CString text = ui.LastMessage().text;
    // Find returns -1 when absent. The message must hold both the fixed text and the template
    // folder path.
    EXPECT_NE(text.Find("ﾃﾝﾌﾟﾚｰﾄが登録されていません。"), -1) << text.c_str();
    EXPECT_NE(text.Find(m_folder.c_str()), -1) << text.c_str();
}

} // namespace
