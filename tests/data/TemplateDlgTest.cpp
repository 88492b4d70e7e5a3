// The template dialogs driven as models: selection and standard-template mode, the
// template editor (categories, attributes, notation, position name, saving, closing)
// and the save-as dialog.
#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"
#include "data/CFieldDefineBlock.h"
#include "data/COrientColumn.h"
#include "data/CRealColumn.h"
#include "data/CTemplateEditDlg.h"
#include "data/CTemplateList.h"
#include "data/CTemplateSaveAsDlg.h"
#include "data/CTemplateSelectDlg.h"
#include "data/ShellServices.h"
#include "platform/CScriptedUi.h"
#include "platform/cp932.h"
#include "platform/errors.h"
#include "support/FileBytes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Message texts compared with ui.LastMessage().text in the save tests.
constexpr const char* kExists = "ﾌｧｲﾙは既に存在します。";
constexpr const char* kSaveFailed = "ﾃﾝﾌﾟﾚｰﾄの保存に失敗しました。";


// Category code 0 is an empty entry with number -1. The given names follow with numbers 0, 1, 2…,
// so code k has number k-1, as the renumbering test checks.
CCategoryColumn MakeCategories(const char* name, int code, std::vector<const char*> names)
{
    CCategoryColumn column(name, code);
    column.AddCategoryEx("", 0, -1); // code 0: the empty entry
    int number = 0;
    for (const char* n : names)
        column.AddCategoryEx(n, 0, number++);
    return column;
}

// Depth, orientation, "Sort" with 11 categories and "Form" with 3.
CDataTable MakeSortFormTable(const char* title, bool withOrientation = true)
{
    // The table id is 900 and each column gets ids (900, 901 + i); with orientation, depth through
    // Form get 901 to 904.
    CDataTable table;
    table.SetId(900);
    table.SetTitle(title);
    table.AddColumn(CRealColumn("深度", 100));
    if (withOrientation)
        table.AddColumn(COrientColumn("走向傾斜", 101));
    table.AddColumn(MakeCategories("Sort", CCategoryColumn::kCodeSort,
                                   {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10", "s11"}));
    table.AddColumn(MakeCategories("Form", CCategoryColumn::kCodeForm, {"平面", "波状", "不規則"}));
    for (int i = 0; i < table.GetColumnCount(); ++i)
        table.GetColumn(i)->SetIds(900, 901 + i);
    return table;
}

// Returns nullptr when no column has that name, or when the matching column is not a
// CCategoryColumn, because of the dynamic_cast.
CCategoryColumn* CategoryNamed(CDataTable& table, const char* name)
{
    for (int i = 0; i < table.GetColumnCount(); ++i)
        if (table.GetColumn(i)->GetName() == name)
            return dynamic_cast<CCategoryColumn*>(table.GetColumn(i));
    return nullptr;
}

// Collects the text of every row of list or combo control id, in row order, for whole-list
// comparisons.
std::vector<std::string> Items(const CDialogModel& d, int id)
{
    std::vector<std::string> items;
    for (int i = 0; i < d.Controls().GetCount(id); ++i)
        items.push_back(d.Controls().GetItemText(id, i).str());
    return items;
}

// Each test gets a fresh temporary template folder that already exists, a template list pointed at
// it, a scripted UI and swapped shell services.
class TemplateDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/vrd_tpldlgXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        m_folder = m_dir + "/Template/";
        // The folder is created here, unlike in the first-start test, so templates can be written
        // at once.
        std::filesystem::create_directory(m_folder);
        m_previousShell = SetShellServices(&m_shell);
        list.SetTemplateFolder(m_folder.c_str());
    }
    void TearDown() override
    {
        SetShellServices(m_previousShell);
        std::filesystem::remove_all(m_dir);
    }

    std::string InFolder(const std::string& name) const { return m_folder + name; }

    // Writes a template file without registering it. An ASSERT failure here returns only from this
    // helper, not from the test.
    void WriteTvm(const std::string& name, const char* title, bool withOrientation = true)
    {
        CDataTable table = MakeSortFormTable(title, withOrientation);
        CFile file;
        ASSERT_TRUE(file.Create(InFolder(name).c_str()));
        ASSERT_TRUE(CFieldDefineBlock().Write(file, table, nullptr));
    }
    // Writes the file and registers it.
    int AddTvm(const std::string& name, const char* title, bool withOrientation = true)
    {
        WriteTvm(name, title, withOrientation);
        return Register(name, title);
    }
    // Registers a path in the list under a title, which may be nullptr. It returns the index from
    // list.Add, which the tests use as the row number.
    int Register(const std::string& name, const char* title)
    {
        CDataSetEntry entry;
        entry.info.SetPath(InFolder(name).c_str());
        entry.info.SetAuxName(title);
        return list.Add(entry);
    }

    // The editor on template index, opened as DoModal would open it.
    std::unique_ptr<CTemplateEditDlg> OpenEditor(int index)
    {
        // The fixture owns the loaded table, so the dialog's raw m_table pointer stays valid for
        // as long as the returned dialog is used.
        m_table.reset(list.LoadTemplateAt(index));
        if (!m_table)
            return nullptr;
        auto dlg = std::make_unique<CTemplateEditDlg>();
        dlg->m_list = &list;
        dlg->m_templateIndex = index;
        dlg->m_table = m_table.get();
        // BeginModal then OnInitDialog repeats what DoModal does. A template the editor cannot use
        // leaves the dialog already ended, and it is still returned.
        dlg->BeginModal();
        dlg->OnInitDialog();
        return dlg;
    }
    // The row is found by its exact text, including the leading space the editor puts before
    // column names. The dialog reacts to the LBN_SELCHANGE that follows.
    static void SelectColumn(CTemplateEditDlg& dlg, const char* row)
    {
        dlg.Controls().SetCurSel(IDC_TEMPLATE_COLUMNS, dlg.Controls().FindStringExact(IDC_TEMPLATE_COLUMNS, row));
        dlg.OnNotify(IDC_TEMPLATE_COLUMNS, LBN_SELCHANGE);
    }
    static void SelectCategory(CTemplateEditDlg& dlg, int row)
    {
        dlg.m_categoryList.SetCurSel(row);
        dlg.OnNotify(IDC_TEMPLATE_CATEGORIES, LBN_SELCHANGE);
    }
    static void SetAttribute(CTemplateEditDlg& dlg, int attribute)
    {
        dlg.Controls().SetCurSel(IDC_TEMPLATE_AUX_ATTR, attribute);
        dlg.OnNotify(IDC_TEMPLATE_AUX_ATTR, CBN_SELCHANGE);
    }
    // The save-as dialog answers name (then, when it stays open, Cancel).
    void QueueSaveAsName(const char* name, bool* stayedOpen = nullptr)
    {
        ui.QueueDialog([name, stayedOpen](CDialogModel& d) {
            d.SetDlgItemText(IDC_TEMPLATE_SAVE_AS_NAME, name);
            d.PressButton(IDOK);
            if (stayedOpen)
                *stayedOpen = !d.IsEnded();
            if (!d.IsEnded())
                d.PressButton(IDCANCEL);
        });
    }

    CScriptedUi ui;
    CTemplateList list;
    std::unique_ptr<CDataTable> m_table;
    CDefaultShellServices m_shell{5000};
    IShellServices* m_previousShell = nullptr;
    std::string m_dir;
    std::string m_folder;
};

} // namespace

// --- Selection dialog ---------------------------------------------------------------------

TEST_F(TemplateDlgTest, SelectionDialogMarksAndMovesTheStandardTemplate)
{
    // Two .tvm files and a .tpl entry with no title, which the list shows as an empty row.
    AddTvm("a.tvm", "A");
    AddTvm("b.tvm", "B");
    Register("c.tpl", nullptr);

    struct Case {
        int mode;
        const char* caption;
        BOOL editVisible;
    } cases[] = {
        {CTemplateList::kSelectMode, "不連続面ﾃﾞｰﾀﾃﾝﾌﾟﾚｰﾄ選択", FALSE},
        {CTemplateList::kStandardMode, "標準ﾃﾝﾌﾟﾚｰﾄ選択", TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        CTemplateSelectDlg dlg;
        dlg.m_list = &list;
        dlg.m_mode = c.mode;
        // Row 1 ("B") starts as the standard template in both modes.
        dlg.m_defaultIndex = 1;
        dlg.BeginModal();
        dlg.OnInitDialog();
        EXPECT_EQ(dlg.GetWindowText(), c.caption);
        EXPECT_EQ(dlg.Controls().IsVisible(IDC_TEMPLATE_EDIT), c.editVisible);
        EXPECT_EQ(Items(dlg, IDC_TEMPLATE_LIST), (std::vector<std::string>{"A", "B", ""}));
        // Opens on the standard template, checked.
        EXPECT_EQ(dlg.Controls().GetCurSel(IDC_TEMPLATE_LIST), 1);
        EXPECT_TRUE(dlg.IsRowChecked(1));
        EXPECT_FALSE(dlg.IsRowChecked(0));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_TEMPLATE_SET_DEFAULT), "指定の解除(&R)");

        // Another row: the button offers to make it the standard; pressing moves the check.
        dlg.Controls().SetCurSel(IDC_TEMPLATE_LIST, 2);
        dlg.OnNotify(IDC_TEMPLATE_LIST, LBN_SELCHANGE);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_TEMPLATE_SET_DEFAULT), "標準に指定(&D)");
        dlg.PressButton(IDC_TEMPLATE_SET_DEFAULT);
        EXPECT_EQ(dlg.m_defaultIndex, 2);
        EXPECT_TRUE(dlg.IsRowChecked(2));
        EXPECT_FALSE(dlg.IsRowChecked(1));
        EXPECT_EQ(dlg.GetDlgItemText(IDC_TEMPLATE_SET_DEFAULT), "指定の解除(&R)");
        // Pressed on the checked row it clears the standard template.
        dlg.PressButton(IDC_TEMPLATE_SET_DEFAULT);
        EXPECT_EQ(dlg.m_defaultIndex, CTemplateList::kNoDefault);
        EXPECT_FALSE(dlg.IsRowChecked(2));
        // Without a selected row nothing happens.
        dlg.Controls().SetCurSel(IDC_TEMPLATE_LIST, -1);
        dlg.OnNotify(IDC_TEMPLATE_LIST, LBN_SELCHANGE);
        dlg.PressButton(IDC_TEMPLATE_SET_DEFAULT);
        EXPECT_EQ(dlg.m_defaultIndex, CTemplateList::kNoDefault);
    }
}

TEST_F(TemplateDlgTest, ChoosingThroughTheListRunsTheSelectionDialog)
{
    AddTvm("a.tvm", "A");
    AddTvm("b.tvm", "B");

    // Selection mode: pick b and make it the standard template.
    ui.OnDialog<CTemplateSelectDlg>([](CTemplateSelectDlg& d) {
        EXPECT_EQ(d.m_mode, CTemplateList::kSelectMode);
        // With no standard template the list opens on row 0.
        EXPECT_EQ(d.Controls().GetCurSel(IDC_TEMPLATE_LIST), 0); // no standard yet
        d.Controls().SetCurSel(IDC_TEMPLATE_LIST, 1);
        d.OnNotify(IDC_TEMPLATE_LIST, LBN_SELCHANGE);
        d.PressButton(IDC_TEMPLATE_SET_DEFAULT);
        d.PressButton(IDOK);
    });
    CString path;
    ASSERT_TRUE(list.ChooseTemplate(nullptr, &path, TRUE));
    EXPECT_EQ(std::string(path), InFolder("b.tvm"));
    // The standard template chosen in the dialog is copied to the list only because OK was
    // pressed.
    EXPECT_EQ(list.GetDefaultIndex(), 1);

    // Cancel changes nothing, in either mode.
    ui.QueueDialog([](CDialogModel& d) {
        // The dialog opens checked on row 1, so this press clears the standard template in the
        // dialog only; Cancel then discards it.
        d.PressButton(IDC_TEMPLATE_SET_DEFAULT); // clears it in the dialog only
        d.PressButton(IDCANCEL);
    });
    list.ChooseDefaultTemplate(nullptr);
    EXPECT_EQ(list.GetDefaultIndex(), 1);
    // Cancel is reported through GetError as ERROR_CANCELLED.
    EXPECT_EQ(list.GetError(), DWORD(ERROR_CANCELLED));

    // Standard-template mode, OK: the dialog's standard template is kept.
    ui.QueueDialog([](CDialogModel& d) {
        EXPECT_EQ(d.GetWindowText(), "標準ﾃﾝﾌﾟﾚｰﾄ選択");
        // Pressed on the checked standard row, it clears it; OK copies that empty choice to the
        // list.
        d.PressButton(IDC_TEMPLATE_SET_DEFAULT);
        d.PressButton(IDOK);
    });
    list.ChooseDefaultTemplate(nullptr);
    EXPECT_EQ(list.GetDefaultIndex(), CTemplateList::kNoDefault);

    // OK on an empty list is no choice.
    CTemplateList empty;
    ui.QueueDialog([](CDialogModel& d) { d.PressButton(IDOK); });
    // An empty list offers no row, so OK yields no path and the same cancelled error.
    EXPECT_FALSE(empty.ChooseTemplate(nullptr, &path, TRUE));
    EXPECT_EQ(empty.GetError(), DWORD(ERROR_CANCELLED));
}

TEST_F(TemplateDlgTest, EditButtonOpensTheEditorAndRefillsAfterASave)
{
    AddTvm("a.tvm", "A");
    Register("c.tpl", "C");
    CTemplateSelectDlg dlg;
    dlg.m_list = &list;
    dlg.m_mode = CTemplateList::kStandardMode;
    dlg.BeginModal();
    dlg.OnInitDialog();

    // A .tpl template cannot be edited.
    dlg.Controls().SetCurSel(IDC_TEMPLATE_LIST, 1);
    dlg.OnNotify(IDC_TEMPLATE_LIST, LBN_SELCHANGE);
    dlg.PressButton(IDC_TEMPLATE_EDIT);
    EXPECT_EQ(ui.LastMessage().text, "ﾃﾝﾌﾟﾚｰﾄの読込みに失敗しました。");
    EXPECT_EQ(ui.LastMessage().caption, "ﾃﾝﾌﾟﾚｰﾄ編集");
    EXPECT_EQ(ui.Dialogs().size(), 0u);

    // The editor saves a new title; the list shows it.
    dlg.Controls().SetCurSel(IDC_TEMPLATE_LIST, 0);
    dlg.OnNotify(IDC_TEMPLATE_LIST, LBN_SELCHANGE);
    ui.OnDialog<CTemplateEditDlg>([](CTemplateEditDlg& e) {
        EXPECT_EQ(e.m_templateIndex, 0);
        e.SetDlgItemText(IDC_TEMPLATE_TITLE, "新しい題");
        // EN_CHANGE marks the title as changed, so Save writes it and the list entry takes the new
        // title.
        e.OnNotify(IDC_TEMPLATE_TITLE, EN_CHANGE);
        e.PressButton(IDC_TEMPLATE_SAVE);
        e.PressButton(IDC_TEMPLATE_CLOSE);
    });
    dlg.PressButton(IDC_TEMPLATE_EDIT);
    ASSERT_EQ(ui.Dialogs().size(), 1u);
    // Close after a save with nothing changed since returns IDCANCEL.
    EXPECT_EQ(ui.Dialogs()[0].result, IDCANCEL);
    EXPECT_EQ(Items(dlg, IDC_TEMPLATE_LIST), (std::vector<std::string>{"新しい題", "C"}));
    EXPECT_STREQ(list.GetTitle(0), "新しい題");
}

// --- Editor: opening ----------------------------------------------------------------------

TEST_F(TemplateDlgTest, EditorOpensOnTheTemplateOrAbortsWithoutItsColumns)
{
    // Without an orientation column the editor cannot open this template and ends with IDABORT
    // during OnInitDialog.
    AddTvm("plain.tvm", "Plain", false);
    auto aborted = OpenEditor(0);
    ASSERT_TRUE(aborted);
    EXPECT_TRUE(aborted->IsEnded());
    EXPECT_EQ(aborted->GetResult(), IDABORT);

    AddTvm("a.tvm", "題名");
    auto dlg = OpenEditor(1);
    ASSERT_TRUE(dlg);
    EXPECT_FALSE(dlg->IsEnded());
    // The caption shows the file name without extension, not the template title.
    EXPECT_EQ(dlg->GetWindowText(), "ﾃﾝﾌﾟﾚｰﾄ編集 ( a )"); // the file title
    EXPECT_EQ(dlg->GetDlgItemText(IDC_TEMPLATE_TITLE), "題名");
    EXPECT_EQ(dlg->Controls().GetCurSel(IDC_TEMPLATE_NOTATION), 0);
    EXPECT_EQ(dlg->Controls().GetCurSel(IDC_TEMPLATE_POSITION), 0);
    EXPECT_EQ(Items(*dlg, IDC_TEMPLATE_COLUMNS), (std::vector<std::string>{" 深度", " 走向傾斜", " Sort", " Form"}));
    EXPECT_EQ(dlg->Controls().GetCurSel(IDC_TEMPLATE_COLUMNS), 0);
    // The depth column has no categories.
    EXPECT_FALSE(dlg->Controls().IsEnabled(IDC_TEMPLATE_CATEGORIES));
    EXPECT_FALSE(dlg->Controls().IsEnabled(IDC_TEMPLATE_CATEGORY_ADD));
    EXPECT_FALSE(dlg->Controls().IsEnabled(IDC_TEMPLATE_AUX_ATTR));
    EXPECT_TRUE(dlg->Controls().IsEnabled(IDC_TEMPLATE_SAVE));
    EXPECT_FALSE(dlg->m_modified);
}

// --- Editor: categories -------------------------------------------------------------------

TEST_F(TemplateDlgTest, CategoryButtonsFollowTheLimitOfTheColumn)
{
    AddTvm("a.tvm", "A");
    auto dlg = OpenEditor(0);
    ASSERT_TRUE(dlg);
    const CControlStore& c = dlg->Controls();

    // rows is the category row count after selecting the column; code 0 is not shown as a row.
    // limit is the row count at which adding stops.
    struct Case {
        const char* column;
        int rows;  // after filling
        int limit;
    } cases[] = {{" Sort", 11, 12}, {" Form", 3, 32}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.column);
        SelectColumn(*dlg, k.column);
        ASSERT_EQ(dlg->m_categoryList.GetCount(), k.rows);
        EXPECT_TRUE(c.IsEnabled(IDC_TEMPLATE_CATEGORIES));
        // No row selected: only "追加".
        EXPECT_TRUE(c.IsEnabled(IDC_TEMPLATE_CATEGORY_ADD));
        EXPECT_FALSE(c.IsEnabled(IDC_TEMPLATE_CATEGORY_INSERT));
        EXPECT_FALSE(c.IsEnabled(IDC_TEMPLATE_CATEGORY_DELETE));
        EXPECT_FALSE(c.IsEnabled(IDC_TEMPLATE_AUX_ATTR));
        // The 40-press cap keeps the loop finite if Add never disables; Sort needs 1 press (11 to
        // 12) and Form 29 (3 to 32).
        for (int i = 0; i < 40 && dlg->m_categoryList.GetCount() < k.limit; ++i)
            dlg->PressButton(IDC_TEMPLATE_CATEGORY_ADD);
        EXPECT_FALSE(c.IsEnabled(IDC_TEMPLATE_CATEGORY_ADD));
        dlg->PressButton(IDC_TEMPLATE_CATEGORY_ADD); // refused at the limit
        EXPECT_EQ(dlg->m_categoryList.GetCount(), k.limit);
        // At the limit a selected row still allows delete, change and the attribute, but not
        // insert.
        SelectCategory(*dlg, 0);
        EXPECT_FALSE(c.IsEnabled(IDC_TEMPLATE_CATEGORY_INSERT));
        EXPECT_TRUE(c.IsEnabled(IDC_TEMPLATE_CATEGORY_DELETE));
        EXPECT_TRUE(c.IsEnabled(IDC_TEMPLATE_CATEGORY_CHANGE));
        EXPECT_TRUE(c.IsEnabled(IDC_TEMPLATE_AUX_ATTR));
        dlg->PressButton(IDC_TEMPLATE_CATEGORY_INSERT);
        EXPECT_EQ(dlg->m_categoryList.GetCount(), k.limit);
    }
    EXPECT_TRUE(dlg->m_modified);
}

TEST_F(TemplateDlgTest, AddInsertDeleteRenumberTheCategories)
{
    AddTvm("a.tvm", "A");
    auto dlg = OpenEditor(0);
    ASSERT_TRUE(dlg);
    SelectColumn(*dlg, " Form");
    CCategoryColumn* form = CategoryNamed(*m_table, "Form");
    ASSERT_NE(form, nullptr);

    // Added rows get a default name and the next code; rows read "  code: name".
    dlg->PressButton(IDC_TEMPLATE_CATEGORY_ADD);
    EXPECT_EQ(Items(*dlg, IDC_TEMPLATE_CATEGORIES),
              (std::vector<std::string>{"  1: 平面", "  2: 波状", "  3: 不規則", "  4: 名称未設定"}));
    SelectCategory(*dlg, 0);
    // Insert puts the new row before the selected one and shifts the codes up: 平面 moves from 1 to
    // 2.
    dlg->PressButton(IDC_TEMPLATE_CATEGORY_INSERT);
    EXPECT_EQ(Items(*dlg, IDC_TEMPLATE_CATEGORIES),
              (std::vector<std::string>{"  1: 名称未設定", "  2: 平面", "  3: 波状", "  4: 不規則", "  5: 名称未設定"}));
    SelectCategory(*dlg, 2);
    // Deleting row 2 (波状) shifts the later codes down again.
    dlg->PressButton(IDC_TEMPLATE_CATEGORY_DELETE);
    EXPECT_EQ(Items(*dlg, IDC_TEMPLATE_CATEGORIES),
              (std::vector<std::string>{"  1: 名称未設定", "  2: 平面", "  3: 不規則", "  4: 名称未設定"}));
    // Five categories: code 0 plus the four rows. After the edits, each code k again has number
    // k-1 and no attribute.
    ASSERT_EQ(form->GetCategoryCount(), 5);
    for (int code = 1; code < 5; ++code) {
        EXPECT_EQ(form->GetCategoryNumber(code), code - 1);
        EXPECT_EQ(form->GetCategoryAuxAttr(code), 0);
    }
    EXPECT_TRUE(dlg->m_modified);
}

TEST_F(TemplateDlgTest, EnterStoresAnInPlaceEditAndEscapeDiscardsIt)
{
    AddTvm("a.tvm", "A");
    auto dlg = OpenEditor(0);
    ASSERT_TRUE(dlg);
    SelectColumn(*dlg, " Form");
    CCategoryColumn* form = CategoryNamed(*m_table, "Form");
    SelectCategory(*dlg, 1);

    // A double-click on the selected row starts an in-place edit holding that category's name.
    dlg->OnNotify(IDC_TEMPLATE_CATEGORIES, LBN_DBLCLK);
    ASSERT_TRUE(dlg->m_categoryList.IsEditing());
    EXPECT_EQ(dlg->m_categoryList.GetEditor().GetText(), "波状");
    // While editing only "変更" is enabled.
    EXPECT_TRUE(dlg->Controls().IsEnabled(IDC_TEMPLATE_CATEGORY_CHANGE));
    for (int id : {IDC_TEMPLATE_CATEGORY_ADD, IDC_TEMPLATE_CATEGORY_INSERT, IDC_TEMPLATE_CATEGORY_DELETE, IDC_TEMPLATE_AUX_ATTR})
        EXPECT_FALSE(dlg->Controls().IsEnabled(id)) << id;
    dlg->m_categoryList.GetEditor().SetText("うねり");
    // Enter arrives as IDOK. While editing, it commits the edit instead of ending the dialog.
    dlg->OnCommand(IDOK); // Enter
    EXPECT_FALSE(dlg->IsEnded());
    EXPECT_FALSE(dlg->m_categoryList.IsEditing());
    EXPECT_STREQ(form->GetCategoryName(2), "うねり");
    EXPECT_EQ(dlg->m_categoryList.GetText(1), "  2: うねり");
    EXPECT_TRUE(dlg->m_modified);

    // Escape, dropping down either combo and focusing the attribute combo each end the edit and
    // discard the typed text.
    struct Cancel {
        int id, code; // 0 code: a button press
    } cancels[] = {{IDCANCEL, 0}, {IDC_TEMPLATE_NOTATION, CBN_DROPDOWN}, {IDC_TEMPLATE_POSITION, CBN_DROPDOWN},
                   {IDC_TEMPLATE_AUX_ATTR, CBN_SETFOCUS}};
    for (const Cancel& k : cancels) {
        SCOPED_TRACE(k.id);
        dlg->PressButton(IDC_TEMPLATE_CATEGORY_CHANGE); // starts an edit
        ASSERT_TRUE(dlg->m_categoryList.IsEditing());
        dlg->m_categoryList.GetEditor().SetText("捨てる");
        if (k.code == 0)
            dlg->OnCommand(k.id);
        else
            dlg->OnNotify(k.id, k.code);
        EXPECT_FALSE(dlg->IsEnded());
        EXPECT_FALSE(dlg->m_categoryList.IsEditing());
        EXPECT_STREQ(form->GetCategoryName(2), "うねり");
    }
    // "変更" again commits, also an empty name.
    dlg->PressButton(IDC_TEMPLATE_CATEGORY_CHANGE);
    dlg->m_categoryList.GetEditor().SetText("");
    dlg->PressButton(IDC_TEMPLATE_CATEGORY_CHANGE);
    EXPECT_STREQ(form->GetCategoryName(2), "");
}

TEST_F(TemplateDlgTest, AuxiliaryAttributesMarkOneCategoryOfTheTemplate)
{
    AddTvm("a.tvm", "A");
    auto dlg = OpenEditor(0);
    ASSERT_TRUE(dlg);
    CCategoryColumn* sort = CategoryNamed(*m_table, "Sort");
    CCategoryColumn* form = CategoryNamed(*m_table, "Form");

    // Open crack is for the "Sort" column only: refused in "Form".
    SelectColumn(*dlg, " Form");
    SelectCategory(*dlg, 0);
    SetAttribute(*dlg, CCategoryColumn::kAttrOpenCrack);
    EXPECT_EQ(dlg->Controls().GetCurSel(IDC_TEMPLATE_AUX_ATTR), 0);
    EXPECT_EQ(form->GetCategoryAuxAttr(1), 0);
    EXPECT_FALSE(dlg->m_modified);

    // Grout moves from category to category, across columns.
    SetAttribute(*dlg, CCategoryColumn::kAttrGrout);
    EXPECT_EQ(form->GetCategoryAuxAttr(1), CCategoryColumn::kAttrGrout);
    SelectColumn(*dlg, " Sort");
    SelectCategory(*dlg, 3);
    // The combo shows the attribute of the selected category, and Sort code 4 has none yet.
    EXPECT_EQ(dlg->Controls().GetCurSel(IDC_TEMPLATE_AUX_ATTR), 0);
    SetAttribute(*dlg, CCategoryColumn::kAttrGrout);
    EXPECT_EQ(sort->GetCategoryAuxAttr(4), CCategoryColumn::kAttrGrout);
    EXPECT_EQ(form->GetCategoryAuxAttr(1), 0);

    SelectCategory(*dlg, 0);
    SetAttribute(*dlg, CCategoryColumn::kAttrOpenCrack);
    EXPECT_EQ(sort->GetCategoryAuxAttr(1), CCategoryColumn::kAttrOpenCrack);
    // Open crack is also held by one category only: moving it to code 2 clears code 1 and leaves
    // Grout on code 4.
    SelectCategory(*dlg, 1);
    SetAttribute(*dlg, CCategoryColumn::kAttrOpenCrack);
    EXPECT_EQ(sort->GetCategoryAuxAttr(1), 0);
    EXPECT_EQ(sort->GetCategoryAuxAttr(2), CCategoryColumn::kAttrOpenCrack);
    EXPECT_EQ(sort->GetCategoryAuxAttr(4), CCategoryColumn::kAttrGrout);
    // Back to none.
    SetAttribute(*dlg, CCategoryColumn::kAttrNone);
    EXPECT_EQ(sort->GetCategoryAuxAttr(2), 0);
    EXPECT_TRUE(dlg->m_modified);
}

TEST_F(TemplateDlgTest, NotationAndPositionNameRenameTheirColumns)
{
    AddTvm("a.tvm", "A");
    auto dlg = OpenEditor(0);
    ASSERT_TRUE(dlg);
    // Each case selects one combo index and then checks both renamed columns. The cases run in
    // order, so later rows see the earlier choices.
    struct Case {
        int combo, index;
        const char* orientName;
        int notation;
        const char* depthName;
        BOOL modified;
    } cases[] = {
        {IDC_TEMPLATE_NOTATION, 0, "走向傾斜", 101, "深度", FALSE}, // the initial choice
        {IDC_TEMPLATE_NOTATION, 1, "方位傾斜", 102, "深度", TRUE},
        {IDC_TEMPLATE_POSITION, 1, "方位傾斜", 102, "距離", TRUE},
        {IDC_TEMPLATE_POSITION, 0, "方位傾斜", 102, "深度", TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.combo << ":" << c.index);
        dlg->Controls().SetCurSel(c.combo, c.index);
        dlg->OnNotify(c.combo, CBN_SELCHANGE);
        EXPECT_EQ(m_table->GetColumn(1)->GetName(), c.orientName);
        EXPECT_EQ(m_table->GetColumn(1)->GetCode(), c.notation);
        EXPECT_EQ(m_table->GetColumn(0)->GetName(), c.depthName);
        EXPECT_EQ(Items(*dlg, IDC_TEMPLATE_COLUMNS)[1], std::string(" ") + c.orientName);
        EXPECT_EQ(Items(*dlg, IDC_TEMPLATE_COLUMNS)[0], std::string(" ") + c.depthName);
        EXPECT_EQ(dlg->m_modified, c.modified);
    }
}

// --- Editor: saving and closing -----------------------------------------------------------

TEST_F(TemplateDlgTest, SaveOverWritesTheFileAndKeepsTheStateOnFailure)
{
    AddTvm("a.tvm", "A");
    auto dlg = OpenEditor(0);
    ASSERT_TRUE(dlg);
    SelectColumn(*dlg, " Form");
    dlg->PressButton(IDC_TEMPLATE_CATEGORY_ADD);
    // The title is set without an EN_CHANGE notification; Save still writes it.
    dlg->SetDlgItemText(IDC_TEMPLATE_TITLE, "改");

    // A file that cannot be replaced.
    const std::string path = InFolder("a.tvm");
    const std::string before = ReadBytes(path);
    ::chmod(path.c_str(), 0444);
    dlg->PressButton(IDC_TEMPLATE_SAVE);
    EXPECT_EQ(ui.LastMessage().text, kSaveFailed);
    EXPECT_EQ(ui.LastMessage().caption, "ﾃﾝﾌﾟﾚｰﾄ編集");
    EXPECT_TRUE(dlg->m_modified);
    EXPECT_FALSE(dlg->m_saved);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_STREQ(list.GetTitle(0), "A");

    ::chmod(path.c_str(), 0644);
    dlg->PressButton(IDC_TEMPLATE_SAVE);
    EXPECT_FALSE(dlg->m_modified);
    EXPECT_TRUE(dlg->m_saved);
    EXPECT_STREQ(list.GetTitle(0), "改");
    std::unique_ptr<CDataTable> read(list.LoadTemplateAt(0));
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->GetTitle(), "改");
    // Five categories: code 0, the three from the file and the added one.
    EXPECT_EQ(CategoryNamed(*read, "Form")->GetCategoryCount(), 5);
    EXPECT_STREQ(CategoryNamed(*read, "Form")->GetCategoryName(4), "名称未設定");
    // An empty title clears the entry's.
    dlg->SetDlgItemText(IDC_TEMPLATE_TITLE, "");
    dlg->PressButton(IDC_TEMPLATE_SAVE);
    EXPECT_STREQ(list.GetTitle(0), "");
}

TEST_F(TemplateDlgTest, SaveAsRegistersANewTvmTemplate)
{
    // An .atr template cannot be saved over; saved under a new name it becomes a .tvm.
    std::ofstream(InFolder("horv.atr"), std::ios::binary) << std::string(752, '\0');
    Register("horv.atr", "horv.atr");
    auto dlg = OpenEditor(0);
    ASSERT_TRUE(dlg);
    ASSERT_FALSE(dlg->IsEnded());
    EXPECT_FALSE(dlg->Controls().IsEnabled(IDC_TEMPLATE_SAVE));
    dlg->SetDlgItemText(IDC_TEMPLATE_TITLE, "");

    // Only the base name is kept: the folder and the .txt extension are dropped, giving horv.tvm
    // in the template folder.
    QueueSaveAsName("sub/dir/horv.txt"); // folder and extension are dropped
    dlg->PressButton(IDC_TEMPLATE_SAVE_AS);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(std::string(list.GetPath(1)), InFolder("horv.tvm"));
    // With the table title emptied, the new list entry is titled by its file name.
    EXPECT_STREQ(list.GetTitle(1), "horv.tvm"); // no table title: the file name
    // After Save As, the editor works on the new entry, so Save becomes enabled and the caption
    // follows the new file.
    EXPECT_EQ(dlg->m_templateIndex, 1);
    EXPECT_TRUE(dlg->m_saved);
    EXPECT_FALSE(dlg->m_modified);
    EXPECT_TRUE(dlg->Controls().IsEnabled(IDC_TEMPLATE_SAVE));
    EXPECT_EQ(dlg->GetWindowText(), "ﾃﾝﾌﾟﾚｰﾄ編集 ( horv )");
    std::unique_ptr<CDataTable> read(list.LoadTemplateAt(1));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetColumnCount(), 7);
    // The .atr file is untouched.
    EXPECT_EQ(ReadBytes(InFolder("horv.atr")), std::string(752, '\0'));

    // A failed write takes the new entry back.
    std::filesystem::remove_all(m_folder);
    std::ofstream(m_dir + "/Template", std::ios::binary) << "not a folder";
    QueueSaveAsName("other");
    dlg->PressButton(IDC_TEMPLATE_SAVE_AS);
    EXPECT_EQ(ui.LastMessage().text, kSaveFailed);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(dlg->m_templateIndex, 1);
}

TEST_F(TemplateDlgTest, SaveAsNeverOverwritesARegisteredTemplateAndAsksForOtherFiles)
{
    AddTvm("a.tvm", "A");
    std::ofstream(InFolder("b.atr"), std::ios::binary) << std::string(752, '\0');
    Register("b.atr", "b.atr");
    std::ofstream(InFolder("loose.tvm"), std::ios::binary) << "loose";
    auto dlg = OpenEditor(0);
    ASSERT_TRUE(dlg);
    const std::string aBefore = ReadBytes(InFolder("a.tvm"));

    // A registered name, in any case and with or without its extension: refused.
    for (const char* name : {"a", "A.TVM", "a.txt"}) {
        SCOPED_TRACE(name);
        ui.Reset();
        bool stayedOpen = false;
        QueueSaveAsName(name, &stayedOpen);
        dlg->PressButton(IDC_TEMPLATE_SAVE_AS);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(ui.LastMessage().text, kExists);
        EXPECT_EQ(ui.LastMessage().caption, "名前を付けて保存");
        EXPECT_EQ(list.GetCount(), 2);
        EXPECT_EQ(ReadBytes(InFolder("a.tvm")), aBefore);
    }

    // An unregistered file: asked; No keeps it and the dialog stays open.
    ui.Reset();
    // loose.tvm exists but is not registered, so a Yes/No question appears; the queued No keeps it
    // and the dialog stays open.
    ui.QueueAnswer(IDNO);
    bool stayedOpen = false;
    QueueSaveAsName("loose", &stayedOpen);
    dlg->PressButton(IDC_TEMPLATE_SAVE_AS);
    ASSERT_EQ(ui.MessageCount(), 1);
    EXPECT_EQ(ui.LastMessage().flags & MB_TYPEMASK, MB_YESNO);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(ReadBytes(InFolder("loose.tvm")), "loose");
    EXPECT_EQ(list.GetCount(), 2);
    // Yes replaces it and registers it once.
    ui.QueueAnswer(IDYES);
    QueueSaveAsName("loose");
    dlg->PressButton(IDC_TEMPLATE_SAVE_AS);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.FindPath(InFolder("loose.tvm").c_str()), 2);
    EXPECT_NE(ReadBytes(InFolder("loose.tvm")), "loose");
    EXPECT_EQ(dlg->m_templateIndex, 2);

    // "b" is not "b.atr": the new file is b.tvm beside it.
    ui.Reset();
    // "b" becomes b.tvm, which matches neither a registered name nor an existing file, so no
    // question appears and b.atr keeps its bytes.
    QueueSaveAsName("b");
    dlg->PressButton(IDC_TEMPLATE_SAVE_AS);
    EXPECT_EQ(ui.MessageCount(), 0);
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(std::string(list.GetPath(3)), InFolder("b.tvm"));
    EXPECT_EQ(ReadBytes(InFolder("b.atr")), std::string(752, '\0'));
}

TEST_F(TemplateDlgTest, SaveAsDialogNamesAndTheirLength)
{
    struct Case {
        std::string typed, name;
    } cases[] = {
        {"abc", "abc.tvm"},
        {"abc.txt", "abc.tvm"},
        {"C:\\data\\abc.tvm", "abc.tvm"},
        {".tvm", ""},
        {"dir/", ""},
    };
    // Folders are stripped with either separator and the extension is replaced by .tvm. A name
    // whose stem is empty gives an empty result.
    for (const Case& c : cases)
        EXPECT_EQ(CTemplateSaveAsDlg::MakeFileName(c.typed.c_str()).str(), c.name) << c.typed;

    // A long name is cut to fit a path without splitting a double-byte character.
    for (int prefix : {0, 1}) {
        const std::string typed = std::string(size_t(prefix), 'x') + [] {
            std::string s;
            for (int i = 0; i < 200; ++i)
                s += "表";
            return s;
        }();
        const CString name = CTemplateSaveAsDlg::MakeFileName(typed.c_str());
        SCOPED_TRACE(prefix);
        EXPECT_LE(name.GetLength(), MAX_PATH - 1);
        ASSERT_GT(name.GetLength(), 4);
        EXPECT_EQ(name.Right(4), ".tvm");
        const CString stem = name.Left(name.GetLength() - 4);
        // SafeTruncateLength returning the full length shows the stem does not end on half a
        // character.
        EXPECT_EQ(SafeTruncateLength(stem, stem.GetLength(), stem.GetLength()), stem.GetLength());
        EXPECT_EQ(typed.compare(0, size_t(stem.GetLength()), stem.str()), 0);
        EXPECT_GE(stem.GetLength(), MAX_PATH - 1 - 4 - 1);
    }

    // The dialog: rows with extensions, a row click fills the edit, empty OK does nothing.
    AddTvm("a.tvm", "A");
    CTemplateSaveAsDlg dlg;
    dlg.BeginModal();
    dlg.OnInitDialog();
    // Without a template list the save-as dialog ends itself with IDABORT.
    EXPECT_EQ(dlg.GetResult(), IDABORT); // no list
    CTemplateSaveAsDlg withList;
    withList.m_list = &list;
    withList.BeginModal();
    withList.OnInitDialog();
    EXPECT_EQ(Items(withList, IDC_TEMPLATE_SAVE_AS_LIST), std::vector<std::string>{"a.tvm"});
    // OK with an empty name edit does not end the dialog.
    withList.PressButton(IDOK);
    EXPECT_FALSE(withList.IsEnded());
    withList.Controls().SetCurSel(IDC_TEMPLATE_SAVE_AS_LIST, 0);
    withList.OnNotify(IDC_TEMPLATE_SAVE_AS_LIST, LBN_SELCHANGE);
    EXPECT_EQ(withList.GetDlgItemText(IDC_TEMPLATE_SAVE_AS_NAME), "a.tvm");
    withList.PressButton(IDCANCEL);
    EXPECT_EQ(withList.GetResult(), IDCANCEL);
    // After Cancel, m_fileName stays empty even though a row had filled the name edit.
    EXPECT_TRUE(withList.m_fileName.IsEmpty());
}

TEST_F(TemplateDlgTest, ClosingAsksOnlyWhenSomethingChanged)
{
    AddTvm("a.tvm", "A");
    const std::string before = ReadBytes(InFolder("a.tvm"));

    struct Case {
        bool change;
        // answer is also queued as the reply to the save question. The IDYES case runs last
        // because it rewrites a.tvm and its title, which the earlier cases compare against.
        int answer;       // 0: no question expected
        bool ended;
        int result;
        bool fileChanged;
    } cases[] = {
        {false, 0, true, IDCANCEL, false},
        {true, IDNO, true, IDCANCEL, false},
        {true, IDCANCEL, false, 0, false},
        {true, IDYES, true, IDOK, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ui.Reset();
        // The editor is reopened from the file for each case, so every case starts unmodified.
        auto dlg = OpenEditor(0);
        ASSERT_TRUE(dlg);
        if (c.change)
            dlg->SetDlgItemText(IDC_TEMPLATE_TITLE, "閉じる前"); // typed, no notification
        if (c.answer)
            ui.QueueAnswer(c.answer);
        dlg->PressButton(IDC_TEMPLATE_CLOSE);
        EXPECT_EQ(ui.MessageCount(), c.answer ? 1 : 0);
        if (c.answer) {
            EXPECT_EQ(ui.LastMessage().text, "変更内容を保存しますか？");
            EXPECT_EQ(ui.LastMessage().flags & MB_TYPEMASK, MB_YESNOCANCEL);
        }
        EXPECT_EQ(dlg->IsEnded(), c.ended);
        if (c.ended) {
            // No discards and returns IDCANCEL; Yes saves first and returns IDOK; Cancel keeps the
            // editor open.
            EXPECT_EQ(dlg->GetResult(), c.result);
        }
        EXPECT_EQ(ReadBytes(InFolder("a.tvm")) != before, c.fileChanged);
        EXPECT_STREQ(list.GetTitle(0), c.fileChanged ? "閉じる前" : "A");
        EXPECT_EQ(list.GetCount(), 1);
    }
}
