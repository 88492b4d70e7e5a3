/*
 * Tests CAttrEditDlg, which edits the categories of a table's category columns by listing,
 * appending, inserting, deleting, renaming in place and setting an auxiliary attribute. Each test
 * queues a script on CScriptedUi that runs while DoModal is open. The script drives the controls
 * through OnNotify and PressButton and ends with IDOK. Pressing OK returns IDOK after a change and
 * IDCANCEL when nothing changed. Inserting or deleting a category renumbers the codes stored in
 * the column's records, so each record keeps its category.
 */
#include "data/CAttrEditDlg.h"
#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"
#include "data/CTextColumn.h"
#include "platform/CScriptedUi.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Columns: text "備考", Sort (104) with the given names after the "none" entry and the
// record codes, and "形態" (106) with one category "X" that is grout filled.
CDataTable MakeSortCodesTable(const std::vector<const char*>& names, const std::vector<int>& codes)
{
    CDataTable table;
    table.AddColumn(CTextColumn("備考"));
    // Code 0 stays the "none" entry, so the given names take codes 1 upward.
    CCategoryColumn sort("Sort", CCategoryColumn::kCodeSort);
    sort.AddCategory("");
    for (const char* name : names)
        sort.AddCategory(name);
    for (int code : codes)
        sort.AddRecordCode(code);
    table.AddColumn(sort);
    CCategoryColumn form("形態", CCategoryColumn::kCodeForm);
    form.AddCategory("");
    // The form column's only category holds the grout attribute, so a test can check that giving
    // grout to another column takes it from here.
    form.AddCategoryEx("X", CCategoryColumn::kAttrGrout, 0);
    // Every form record uses code 1, an untouched column to compare against changes to Sort's
    // codes.
    for (size_t i = 0; i < codes.size(); ++i)
        form.AddRecordCode(1);
    table.AddColumn(form);
    return table;
}

CCategoryColumn& Sort(CDataTable& table)
{
    // Sort is column 1 and the form column is 2, by the order MakeSortCodesTable adds them; the
    // text column is 0.
    return *dynamic_cast<CCategoryColumn*>(table.GetColumn(1));
}
CCategoryColumn& Form(CDataTable& table)
{
    return *dynamic_cast<CCategoryColumn*>(table.GetColumn(2));
}

std::vector<int> Codes(const CCategoryColumn& column)
{
    std::vector<int> codes;
    for (int row = 0; row < column.GetCount(); ++row)
        codes.push_back(column.GetRecordCode(row));
    return codes;
}

std::vector<CString> Names(const CCategoryColumn& column)
{
    std::vector<CString> names;
    // Starts at code 1 to leave out the "none" entry.
    for (int code = 1; code < column.GetCategoryCount(); ++code)
        names.push_back(column.GetCategoryName(code));
    return names;
}

std::vector<CString> Rows(CAttrEditDlg& d, int id)
{
    return d.Controls().Get(id).items;
}

class AttrEditDlgTest : public ::testing::Test {
protected:
    // The script is queued before DoModal and runs against the open dialog; the dialog's result
    // comes back once the script has ended it.
    int Run(CDataTable* table, int initialColumn, std::function<void(CAttrEditDlg&)> script)
    {
        m_ui.QueueDialog([script](CDialogModel& d) { script(dynamic_cast<CAttrEditDlg&>(d)); });
        CAttrEditDlg dlg;
        dlg.SetTable(table);
        dlg.SetInitialColumn(initialColumn);
        return dlg.DoModal();
    }
    // Each helper sets the selection and then sends the notification the dialog reacts to.
    static void SelectValue(CAttrEditDlg& d, int line)
    {
        d.ValueList().SetCurSel(line);
        d.OnNotify(IDC_ATTR_VALUES, LBN_SELCHANGE);
    }
    static void SelectColumn(CAttrEditDlg& d, int line)
    {
        d.Controls().SetCurSel(IDC_ATTR_COLUMNS, line);
        d.OnNotify(IDC_ATTR_COLUMNS, LBN_SELCHANGE);
    }
    static void ChooseAux(CAttrEditDlg& d, int attribute)
    {
        d.Controls().SetCurSel(IDC_ATTR_AUX, attribute);
        d.OnNotify(IDC_ATTR_AUX, CBN_SELCHANGE);
    }

    CScriptedUi m_ui;
};

TEST_F(AttrEditDlgTest, ListsTheCategoryColumnsAndTheirCategories)
{
    CDataTable table = MakeSortCodesTable({"A", "B"}, {1, 2});
    struct Case {
        int initialColumn;
        int line;
    };
    // The text column is not listed; an initial column that is no category column
    // selects the first line.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}}) {
        SCOPED_TRACE(c.initialColumn);
        const int result = Run(&table, c.initialColumn, [&](CAttrEditDlg& d) {
            EXPECT_EQ(Rows(d, IDC_ATTR_COLUMNS), (std::vector<CString>{" Sort", " 形態"}));
            EXPECT_EQ(d.Controls().GetCurSel(IDC_ATTR_COLUMNS), c.line);
            EXPECT_EQ(d.ColumnOfLine(c.line), c.line + 1);
            if (c.line == 0) {
                EXPECT_EQ(Rows(d, IDC_ATTR_VALUES), (std::vector<CString>{"  1: A", "  2: B"}));
            }
            // Nothing selected: only append.
            EXPECT_TRUE(d.Controls().IsEnabled(IDC_ATTR_ADD));
            for (int id : {IDC_ATTR_DELETE, IDC_ATTR_CHANGE, IDC_ATTR_INSERT, IDC_ATTR_AUX})
                EXPECT_FALSE(d.Controls().IsEnabled(id)) << id;
            d.PressButton(IDCANCEL); // Escape: stays open
            EXPECT_FALSE(d.IsEnded());
            d.PressButton(IDOK);
        });
        // OK with nothing changed returns IDCANCEL.
        EXPECT_EQ(result, IDCANCEL);
    }

    // Without a table DoModal gives IDABORT.
    CAttrEditDlg noTable;
    EXPECT_EQ(noTable.DoModal(), IDABORT);

    // A table without category columns lists nothing and disables the edit buttons; pressing the
    // disabled append button changes nothing, so OK still gives IDCANCEL.
    CDataTable plain;
    plain.AddColumn(CTextColumn("備考"));
    EXPECT_EQ(Run(&plain, 0, [](CAttrEditDlg& d) {
                  EXPECT_TRUE(Rows(d, IDC_ATTR_COLUMNS).empty());
                  EXPECT_TRUE(Rows(d, IDC_ATTR_VALUES).empty());
                  for (int id : {IDC_ATTR_ADD, IDC_ATTR_DELETE, IDC_ATTR_CHANGE, IDC_ATTR_INSERT})
                      EXPECT_FALSE(d.Controls().IsEnabled(id)) << id;
                  d.PressButton(IDC_ATTR_ADD);
                  d.PressButton(IDOK);
              }),
              IDCANCEL);
}

TEST_F(AttrEditDlgTest, InsertingMovesTheRecordsWithTheirCategories)
{
    // Records use codes 1,2,3,0,2; inserting before code 2 shifts codes 2 and above up by one,
    // giving 1,3,4,0,3, while 0 and 1 stay.
    CDataTable table = MakeSortCodesTable({"A", "B", "C"}, {1, 2, 3, 0, 2});
    const int result = Run(&table, 0, [](CAttrEditDlg& d) {
        SelectValue(d, 1); // "B", code 2
        d.PressButton(IDC_ATTR_INSERT);
        EXPECT_EQ(Rows(d, IDC_ATTR_VALUES),
                  (std::vector<CString>{"  1: A", "  2: 名称未設定", "  3: B", "  4: C"}));
        d.PressButton(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(Names(Sort(table)), (std::vector<CString>{"A", "名称未設定", "B", "C"}));
    EXPECT_EQ(Codes(Sort(table)), (std::vector<int>{1, 3, 4, 0, 3}));
    // Category numbers are renumbered too, each one less than its code.
    for (int code = 1; code < Sort(table).GetCategoryCount(); ++code)
        EXPECT_EQ(Sort(table).GetCategoryNumber(code), code - 1);
    // The other column's records are untouched.
    EXPECT_EQ(Codes(Form(table)), (std::vector<int>(5, 1)));
}

TEST_F(AttrEditDlgTest, DeletingRefusesUsedCategoriesAndMovesTheOthers)
{
    // Records use codes 1,3,3,0: A at code 1 is in use and refused with a message, B at code 2 is
    // unused and goes, and C's records move from 3 to 2.
    CDataTable table = MakeSortCodesTable({"A", "B", "C"}, {1, 3, 3, 0});
    const int result = Run(&table, 0, [this](CAttrEditDlg& d) {
        SelectValue(d, 0); // "A" is used
        d.PressButton(IDC_ATTR_DELETE);
        EXPECT_EQ(m_ui.LastMessage().caption, "属性編集");
        // The refused delete leaves the dialog unchanged.
        EXPECT_FALSE(d.IsChanged());
        EXPECT_EQ(Rows(d, IDC_ATTR_VALUES).size(), 3u);

        SelectValue(d, 1); // "B" is not
        d.PressButton(IDC_ATTR_DELETE);
        EXPECT_EQ(Rows(d, IDC_ATTR_VALUES), (std::vector<CString>{"  1: A", "  2: C"}));
        d.PressButton(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_ui.MessageCount(), 1);
    EXPECT_EQ(Names(Sort(table)), (std::vector<CString>{"A", "C"}));
    EXPECT_EQ(Codes(Sort(table)), (std::vector<int>{1, 2, 2, 0}));
}

TEST_F(AttrEditDlgTest, AppendStopsAtTheColumnsLimit)
{
    // Eleven names take codes 1 to 11, and Sort allows 12, so one append reaches the limit, after
    // which append and insert are disabled while delete stays enabled.
    std::vector<const char*> eleven(11, "n");
    CDataTable table = MakeSortCodesTable(eleven, {});
    Run(&table, 1, [](CAttrEditDlg& d) {
        EXPECT_EQ(d.GetMaxCount(), 12);
        ASSERT_TRUE(d.Controls().IsEnabled(IDC_ATTR_ADD));
        d.PressButton(IDC_ATTR_ADD);
        EXPECT_EQ(Rows(d, IDC_ATTR_VALUES).back(), " 12: 名称未設定");
        EXPECT_FALSE(d.Controls().IsEnabled(IDC_ATTR_ADD));
        SelectValue(d, 0);
        EXPECT_FALSE(d.Controls().IsEnabled(IDC_ATTR_INSERT));
        EXPECT_TRUE(d.Controls().IsEnabled(IDC_ATTR_DELETE));
        // Other columns allow 32.
        SelectColumn(d, 1);
        EXPECT_EQ(d.GetMaxCount(), 32);
        EXPECT_TRUE(d.Controls().IsEnabled(IDC_ATTR_ADD));
        d.PressButton(IDOK);
    });
    // 13 entries include "none"; the appended category has no auxiliary attribute and number 11,
    // one less than its code.
    EXPECT_EQ(Sort(table).GetCategoryCount(), 13);
    EXPECT_EQ(Sort(table).GetCategoryAuxAttr(12), 0);
    EXPECT_EQ(Sort(table).GetCategoryNumber(12), 11);
}

TEST_F(AttrEditDlgTest, EachAuxiliaryAttributeMarksOneCategoryOfTheTable)
{
    CDataTable table = MakeSortCodesTable({"A", "B"}, {1});
    const int result = Run(&table, 0, [](CAttrEditDlg& d) {
        // Open crack only on the Sort column.
        SelectColumn(d, 1);
        // The form category already shows grout; choosing open crack there is refused, leaving the
        // combo box and the dialog unchanged.
        SelectValue(d, 0);
        EXPECT_EQ(d.Controls().GetCurSel(IDC_ATTR_AUX), CCategoryColumn::kAttrGrout);
        ChooseAux(d, CCategoryColumn::kAttrOpenCrack);
        EXPECT_EQ(d.Controls().GetCurSel(IDC_ATTR_AUX), CCategoryColumn::kAttrGrout);
        EXPECT_FALSE(d.IsChanged());

        // On Sort, grout goes to code 2 and open crack to code 1.
        SelectColumn(d, 0);
        SelectValue(d, 1);
        ChooseAux(d, CCategoryColumn::kAttrGrout);
        SelectValue(d, 0);
        ChooseAux(d, CCategoryColumn::kAttrOpenCrack);
        d.PressButton(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // Grout left the form column's category when Sort's code 2 took it.
    EXPECT_EQ(Form(table).GetCategoryAuxAttr(1), CCategoryColumn::kAttrNone);
    EXPECT_EQ(Sort(table).GetCategoryAuxAttr(1), CCategoryColumn::kAttrOpenCrack);
    EXPECT_EQ(Sort(table).GetCategoryAuxAttr(2), CCategoryColumn::kAttrGrout);
}

TEST_F(AttrEditDlgTest, EnterCommitsARenameAndEscapeDropsIt)
{
    CDataTable table = MakeSortCodesTable({"A", "B"}, {});
    const int result = Run(&table, 0, [](CAttrEditDlg& d) {
        SelectValue(d, 0);
        // While a rename runs, only the change button stays enabled among the edit controls.
        d.PressButton(IDC_ATTR_CHANGE);
        ASSERT_TRUE(d.ValueList().IsEditing());
        EXPECT_TRUE(d.Controls().IsEnabled(IDC_ATTR_CHANGE));
        for (int id : {IDC_ATTR_DELETE, IDC_ATTR_ADD, IDC_ATTR_INSERT, IDC_ATTR_AUX})
            EXPECT_FALSE(d.Controls().IsEnabled(id)) << id;
        d.ValueList().GetEditor().SetText("礫");
        // Cancel during a rename drops the edit and keeps the dialog open and unchanged.
        d.PressButton(IDCANCEL);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_FALSE(d.ValueList().IsEditing());
        EXPECT_FALSE(d.IsChanged());

        // A double click on the value list also starts a rename.
        d.OnNotify(IDC_ATTR_VALUES, LBN_DBLCLK);
        d.ValueList().GetEditor().SetText("粘土");
        // With an edit running, OK commits the rename instead of closing; the second OK closes the
        // dialog.
        d.PressButton(IDOK); // Enter
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(Rows(d, IDC_ATTR_VALUES)[0], "  1: 粘土");
        d.PressButton(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(Sort(table).GetCategoryName(1), "粘土");
}

} // namespace
