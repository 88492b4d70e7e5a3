/*
 * Tests the in-place row editor of CEditListBox against a CDialogModel list box. BeginEdit opens
 * the editor on the selected row, and EndEdit either commits or drops the typed text. Changing the
 * rows cancels a running edit. The fixture attaches the list to the model first, and rows and item
 * data are then read back from the model through Rows(). A change handler records each EditBegun
 * and EditEnded notification, so the tests can check their count and order. The code variants
 * rename a category through ICategoryNames instead of editing the row text directly.
 */
#include "common/CEditListBox.h"
#include "platform/CDialogModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Control id shared by SubclassDlgItem and the model lookup in Rows(); the two must agree for
// Rows() to read the attached list.
enum { IDC_LIST = 1300 };

// Category names by code, as a category column keeps them (code 0 is "none").
class NameList : public ICategoryNames {
public:
    void AddCategory(const char* name) { m_names.emplace_back(name); }
    int GetCategoryCount() const { return int(m_names.size()); }
    const char* GetCategoryName(int code) const override
    {
        // Out-of-range codes give nullptr, so a row code past the column's end has no name.
        return code >= 0 && code < GetCategoryCount() ? m_names[size_t(code)].c_str() : nullptr;
    }
    // Returns the code on success and -1 for an out-of-range code, leaving the names unchanged;
    // the last code test relies on this to show a code of 10 adds nothing.
    int RenameCategory(int code, const char* name) override
    {
        if (code < 0 || code >= GetCategoryCount())
            return -1;
        m_names[size_t(code)] = name;
        return code;
    }

private:
    std::vector<std::string> m_names;
};

// A list attached to a dialog model's list box, with three rows and item data.
class EditListTest : public ::testing::Test {
protected:
    // Item data runs 101, 102, 103 for rows 0 to 2; changes is cleared last so only notifications
    // raised by the test body count.
    void SetUp() override
    {
        ASSERT_TRUE(list.SubclassDlgItem(IDC_LIST, &dialog));
        list.SetChangeHandler([this](CEditListBox::Change c) { changes.push_back(c); });
        DWORD data = 101;
        for (const char* row : {"一", "二", "三"}) {
            const int index = list.AddString(row);
            list.SetItemData(index, data++);
        }
        changes.clear();
    }

    // Reads the rows from the dialog model's control, not from the list, so the tests check what
    // the model holds.
    std::vector<CString> Rows() const { return dialog.Controls().Find(IDC_LIST)->items; }

    CDialogModel dialog;
    CEditListBox list;
    std::vector<CEditListBox::Change> changes;
};

TEST_F(EditListTest, CommitReplacesTheRowAndKeepsItemDataAndSelection)
{
    // The row is selected through the model, so BeginEdit must take its row from the model's
    // current selection.
    dialog.Controls().SetCurSel(IDC_LIST, 1); // as a view or a script selects
    list.BeginEdit();
    ASSERT_TRUE(list.IsEditing());
    EXPECT_EQ(list.GetEditIndex(), 1);
    EXPECT_EQ(list.GetEditor().GetText(), "二");
    EXPECT_TRUE(list.GetEditor().IsAllSelected());
    EXPECT_TRUE(list.GetEditor().IsVisible());

    list.GetEditor().SetText("弐");
    list.EndEdit(TRUE);
    EXPECT_FALSE(list.IsEditing());
    EXPECT_EQ(list.GetEditIndex(), -1);
    EXPECT_FALSE(list.GetEditor().IsVisible());
    EXPECT_FALSE(list.GetEditor().IsEnabled());
    EXPECT_EQ(Rows(), (std::vector<CString>{"一", "弐", "三"}));
    // The commit replaces only the text: row 1 keeps item data 102 and stays selected.
    EXPECT_EQ(list.GetItemData(1), 102u);
    EXPECT_EQ(list.GetCurSel(), 1);
    // Exactly one begin and one end notification, in that order.
    EXPECT_EQ(changes, (std::vector<CEditListBox::Change>{CEditListBox::Change::EditBegun, CEditListBox::Change::EditEnded}));
}

TEST_F(EditListTest, CancelAndNoEditChangeNothing)
{
    list.EndEdit(TRUE); // nothing running
    list.BeginEdit();   // nothing selected
    EXPECT_FALSE(list.IsEditing());
    EXPECT_TRUE(changes.empty());

    list.SetCurSel(2);
    list.BeginEdit();
    list.GetEditor().SetText("変更");
    // EndEdit(FALSE) discards the typed text and leaves the rows as they were.
    list.EndEdit(FALSE);
    EXPECT_FALSE(list.IsEditing());
    EXPECT_EQ(Rows(), (std::vector<CString>{"一", "二", "三"}));
}

TEST_F(EditListTest, ChangingTheRowsCancelsARunningEdit)
{
    list.SetCurSel(2);
    list.BeginEdit();
    list.GetEditor().SetText("変更");
    // Inserting a row ends the edit without writing the typed text.
    list.InsertString(0, "零");
    EXPECT_FALSE(list.IsEditing());
    list.EndEdit(TRUE); // too late: the edit has gone
    EXPECT_EQ(Rows(), (std::vector<CString>{"零", "一", "二", "三"}));
    // The new row gets item data 0 and the old rows shift down one index, so row 3 now holds 103.
    EXPECT_EQ(list.GetItemData(0), 0u);
    EXPECT_EQ(list.GetItemData(3), 103u);
    // DeleteString returns the remaining count, 4 rows minus one giving 3; index 3 of three rows
    // gives LB_ERR, and GetItemData on it returns LB_ERR as a DWORD.
    EXPECT_EQ(list.DeleteString(0), 3);
    EXPECT_EQ(list.GetItemData(0), 101u);
    EXPECT_EQ(list.DeleteString(3), LB_ERR);
    EXPECT_EQ(list.GetItemData(3), DWORD(LB_ERR));
}

TEST(EditListCodeTest, EditsTheCategoryOfTheRowsCode)
{
    NameList column;
    for (const char* name : {"", "開口亀裂", "密着亀裂", "ヘアクラック"})
        column.AddCategory(name);
    CEditListBox list;
    ASSERT_TRUE(list.SubclassDlgItem(IDC_LIST, nullptr)); // rows kept by the list itself
    for (int code = 1; code < column.GetCategoryCount(); ++code)
        list.AddString(CEditListBox::FormatCodeRow(code, column.GetCategoryName(code)));
    // Item data 7 checks that a code commit keeps the row's data like the plain commit does.
    list.SetItemData(2, 7);
    EXPECT_EQ(list.GetText(2), "  3: ヘアクラック");

    list.SetCurSel(2);
    list.BeginEditCode(&column);
    EXPECT_EQ(list.GetEditor().GetText(), "ヘアクラック"); // without the number
    list.GetEditor().SetText("閉口亀裂");
    // The commit renames the category in the column and rewrites the row in the same padded form,
    // keeping selection and item data.
    list.EndEditCode(&column, TRUE);
    EXPECT_STREQ(column.GetCategoryName(3), "閉口亀裂");
    EXPECT_EQ(list.GetText(2), "  3: 閉口亀裂");
    EXPECT_EQ(list.GetItemData(2), 7u);
    EXPECT_EQ(list.GetCurSel(), 2);

    // An empty name is stored too; a cancel leaves both alone.
    list.BeginEditCode(&column);
    list.GetEditor().SetText("");
    list.EndEditCode(&column, TRUE);
    EXPECT_STREQ(column.GetCategoryName(3), "");
    EXPECT_EQ(list.GetText(2), "  3: ");
    list.SetCurSel(0);
    list.BeginEditCode(&column);
    list.GetEditor().SetText("x");
    list.EndEditCode(&column, FALSE);
    EXPECT_STREQ(column.GetCategoryName(1), "開口亀裂");
    EXPECT_EQ(list.GetText(0), "  1: 開口亀裂");

    // A row whose code has no category keeps its text.
    list.AddString(" 10: 余分");
    // Code 10 has no name in the column, so the editor starts empty and the commit changes neither
    // the row nor the column's four entries.
    list.SetCurSel(3);
    list.BeginEditCode(&column);
    EXPECT_EQ(list.GetEditor().GetText(), "");
    list.GetEditor().SetText("名前");
    list.EndEditCode(&column, TRUE);
    EXPECT_EQ(list.GetText(3), " 10: 余分");
    EXPECT_EQ(column.GetCategoryCount(), 4);
}

TEST(EditListCodeTest, NoEditWithoutAnEditor)
{
    CEditListBox list; // never attached: the editor does not exist
    list.AddString("行");
    list.SetCurSel(0);
    list.BeginEdit();
    EXPECT_FALSE(list.IsEditing());
    list.GetEditor().SetText("typed");
    // Text set on an editor that does not exist is dropped.
    EXPECT_EQ(list.GetEditor().GetText(), "");
    list.EndEdit(TRUE);
    EXPECT_EQ(list.GetText(0), "行");
}

} // namespace
