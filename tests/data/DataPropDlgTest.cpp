#include "data/CDataPropDlg.h"
#include "data/CDataTable.h"
#include "data/COrientColumn.h"
#include "data/CRealColumn.h"
#include "data/CTextColumn.h"
#include "platform/CScriptedUi.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A table with a position column (code 100 or another real column) and an orientation
// column of the given code; code 0 leaves the orientation column out, and a null name
// the position column.
CDataTable MakePositionTable(int notation, const char* positionName, int positionCode = CRealColumn::kCodeDepth)
{
    CDataTable table;
    table.SetTitle("孔1");
    table.SetMemo("旧ｺﾒﾝﾄ");
    table.AddColumn(CTextColumn("備考"));
    if (positionName)
        table.AddColumn(CRealColumn(positionName, positionCode, NumberFormatPair{3, 2}));
    if (notation)
        table.AddColumn(COrientColumn(notation == 102 ? "方位傾斜" : "走向傾斜", notation));
    return table;
}

const COrientColumn* Orient(const CDataTable& table)
{
    return dynamic_cast<const COrientColumn*>(table.FindColumn(2));
}

// Runs the dialog on the table as the data view does; the script plays the user.
int RunDialog(CDataTable& table, BOOL* storeResult, std::function<void(CDataPropDlg&)> script)
{
    CScriptedUi ui;
    ui.QueueDialog([script](CDialogModel& d) { script(dynamic_cast<CDataPropDlg&>(d)); });
    CDataPropDlg dlg;
    dlg.LoadFrom(table);
    const int result = dlg.DoModal();
    if (result == IDOK)
        *storeResult = dlg.StoreTo(table);
    return result;
}

TEST(DataPropDlgTest, ReadsTheChoicesFromTheTable)
{
    struct Case {
        int notation;
        const char* position;
        int positionCode;
        int notationChoice;
        int positionChoice;
    };
    const Case cases[] = {
        {101, "深度", CRealColumn::kCodeDepth, 0, 0},
        {102, "距離", CRealColumn::kCodeDepth, 1, 1},
        {103, "標高", CRealColumn::kCodeDepth, 2, 2},
        // Without a code-100 column the first real column is the position column.
        {101, "距離", CRealColumn::kCodeReal, 0, 1},
        {0, nullptr, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notation);
        CDataTable table = MakePositionTable(c.notation, c.position, c.positionCode);
        CDataPropDlg dlg;
        dlg.LoadFrom(table);
        EXPECT_EQ(dlg.m_title, "孔1");
        EXPECT_EQ(dlg.m_comment, "旧ｺﾒﾝﾄ");
        EXPECT_EQ(dlg.m_notation, c.notationChoice);
        EXPECT_EQ(dlg.m_position, c.positionChoice);
    }
}

TEST(DataPropDlgTest, SwitchingTheNotationRenamesAndRecodesTheColumn)
{
    CDataTable table = MakePositionTable(101, "深度");
    BOOL changed = FALSE;
    const int result = RunDialog(table, &changed, [](CDataPropDlg& d) {
        EXPECT_EQ(d.Controls().GetCurSel(IDC_DATAPROP_NOTATION), 0);
        d.Controls().SetCurSel(IDC_DATAPROP_NOTATION, 1);
        d.Controls().SetCurSel(IDC_DATAPROP_POSITION, 1);
        d.PressButton(IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_TRUE(changed);
    EXPECT_EQ(Orient(table)->GetCode(), 102);
    EXPECT_EQ(Orient(table)->GetName(), "方位傾斜");
    EXPECT_EQ(table.FindColumnEx(1, 100, TRUE)->GetName(), "距離");
}

TEST(DataPropDlgTest, TitleAndCommentAloneAreNoNotationChange)
{
    // Code 103 and a position name of its own have no list item: the lists show no
    // selection and, left so, keep the columns as they were.
    CDataTable table = MakePositionTable(103, "標高");
    BOOL changed = TRUE;
    const int result = RunDialog(table, &changed, [](CDataPropDlg& d) {
        EXPECT_EQ(d.Controls().GetCurSel(IDC_DATAPROP_NOTATION), -1);
        EXPECT_EQ(d.Controls().GetCurSel(IDC_DATAPROP_POSITION), -1);
        d.SetDlgItemText(IDC_DATAPROP_TITLE, "孔2");
        d.SetDlgItemText(IDC_DATAPROP_COMMENT, "1行目\r\n2行目");
        d.PressButton(IDOK);
    });
    ASSERT_EQ(result, IDOK);
    EXPECT_FALSE(changed);
    EXPECT_STREQ(table.GetTitle(), "孔2");
    EXPECT_STREQ(table.GetMemo(), "1行目\r\n2行目");
    EXPECT_EQ(Orient(table)->GetCode(), 103);
    EXPECT_EQ(table.FindColumnEx(1, 100, TRUE)->GetName(), "標高");
}

TEST(DataPropDlgTest, ChoicesWithoutColumnsChangeNoColumn)
{
    CDataTable table = MakePositionTable(0, nullptr);
    BOOL changed = FALSE;
    const int result = RunDialog(table, &changed, [](CDataPropDlg& d) {
        d.Controls().SetCurSel(IDC_DATAPROP_NOTATION, 1);
        d.Controls().SetCurSel(IDC_DATAPROP_POSITION, 1);
        d.PressButton(IDOK);
    });
    ASSERT_EQ(result, IDOK);
    ASSERT_EQ(table.GetColumnCount(), 1);
    EXPECT_EQ(table.GetColumn(0)->GetName(), "備考");

    // Cancel leaves the table alone.
    CDataTable other = MakePositionTable(101, "深度");
    EXPECT_EQ(RunDialog(other, &changed, [](CDataPropDlg& d) {
                  d.SetDlgItemText(IDC_DATAPROP_TITLE, "x");
                  d.PressButton(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_STREQ(other.GetTitle(), "孔1");
}

} // namespace
