/*
 * Tests a dialog model built like a dialog data-exchange framework. A test dialog binds seven
 * fields to controls in DoDataExchange. UpdateData(FALSE) loads the fields into the controls.
 * UpdateData(TRUE) parses, checks and saves them in the declared order, stopping at the first
 * failure with one message. Most tests create a CScriptedUi first: it records message boxes and
 * runs scripts against dialogs that DoModal opens, and those scripts type text and press buttons.
 * A parameterised suite traces each parse and range rule to its message text and to the control
 * that gets focus. With no CScriptedUi, DoModal cancels and message boxes answer without showing.
 */
#include "platform/CDialogModel.h"
#include "platform/CScriptedUi.h"

#include <gtest/gtest.h>

namespace {

// The three radio IDs are consecutive because DDX_Radio takes the first ID of the group and stores
// the checked button's index in the group.
enum {
    IDD_TEST = 300,
    IDC_COUNT = 1001,
    IDC_RATIO = 1002,
    IDC_NAME = 1003,
    IDC_SIZE = 1004,
    IDC_FLAG = 1010,
    IDC_MODE_A = 1020,
    IDC_MODE_B = 1021,
    IDC_MODE_C = 1022,
    IDC_KIND = 1030,
    IDC_RESET = 1040,
};

class CTestDlg : public CDialogModel {
public:
    CTestDlg() : CDialogModel(IDD_TEST)
    {
        // The radio group and the drop list are declared here, while the edit and check controls
        // get their kind from the exchange itself, as the first test checks.
        m_controls.DeclareRadioGroup({IDC_MODE_A, IDC_MODE_B, IDC_MODE_C});
        m_controls.Declare(IDC_KIND, ControlKind::DropList);
    }

    int m_count = 5;
    double m_ratio = 0.5;
    CString m_name = "abc";
    UINT m_size = 10;
    int m_flag = 0;
    // Index 1 in the radio group, so loading checks IDC_MODE_B and leaves IDC_MODE_A unchecked.
    int m_mode = 1;
    int m_kind = 0;
    int m_resets = 0;

    BOOL OnInitDialog() override
    {
        // Clearing the list first keeps the items at indexes 0 and 1 whenever OnInitDialog runs,
        // and m_kind holds one of these indexes.
        m_controls.ResetContent(IDC_KIND);
        m_controls.AddString(IDC_KIND, "点");
        m_controls.AddString(IDC_KIND, "線");
        // The base call runs only after the list is filled, because it loads the fields and
        // selects item m_kind; with an empty list that selection would have nothing to pick.
        return CDialogModel::OnInitDialog();
    }

    void DoDataExchange(CDataExchange* pDX) override
    {
        // Each DDV check follows its DDX so it tests the value just parsed, and this order decides
        // which control fails first: the case with count "100" and ratio "x" reports the count.
        DDX_Text(pDX, IDC_COUNT, m_count);
        DDV_MinMaxInt(pDX, m_count, 1, 99);
        DDX_Text(pDX, IDC_RATIO, m_ratio);
        DDV_MinMaxDouble(pDX, m_ratio, 0.0, 2.5);
        DDX_Text(pDX, IDC_NAME, m_name);
        DDV_MaxChars(pDX, m_name, 8);
        DDX_Text(pDX, IDC_SIZE, m_size);
        DDV_MinMaxUInt(pDX, m_size, 1, 1000);
        DDX_Check(pDX, IDC_FLAG, m_flag);
        DDX_Radio(pDX, IDC_MODE_A, m_mode);
        DDX_CBIndex(pDX, IDC_KIND, m_kind);
    }

    // The reset handler returns TRUE so PressButton reports it as handled. Other IDs go to the
    // base, which ends the dialog on IDOK and IDCANCEL and returns FALSE for an ID it does not
    // know, as the tests below show.
    BOOL OnCommand(int id) override
    {
        if (id == IDC_RESET) {
            ++m_resets;
            m_count = 5;
            // UpdateData(FALSE) pushes the reset count back into the edit control; without it, the
            // control would keep the typed "77".
            UpdateData(FALSE);
            return TRUE;
        }
        return CDialogModel::OnCommand(id);
    }
};

TEST(DialogModel, InitLoadsFieldsIntoControls)
{
    CScriptedUi ui;
    CTestDlg dlg;
    // The sum is 0.30000000000000004 as a double, yet the control shows "0.3", because the text
    // keeps only fifteen significant digits.
    dlg.m_ratio = 0.1 + 0.2;
    dlg.m_kind = 1;
    dlg.OnInitDialog();
    EXPECT_EQ(dlg.GetDlgItemText(IDC_COUNT), "5");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_RATIO), "0.3");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), "abc");
    EXPECT_EQ(dlg.GetDlgItemText(IDC_SIZE), "10");
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_MODE_B), BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_MODE_A), BST_UNCHECKED);
    EXPECT_EQ(dlg.Controls().GetCurSel(IDC_KIND), 1);
    EXPECT_EQ(dlg.Controls().GetText(IDC_KIND), "線");
    // Controls bound by the exchange get a kind a generic view can show.
    EXPECT_EQ(dlg.Controls().Find(IDC_COUNT)->kind, ControlKind::Edit);
    EXPECT_EQ(dlg.Controls().Find(IDC_FLAG)->kind, ControlKind::CheckBox);
    // Loading the fields must not show any message.
    EXPECT_EQ(ui.MessageCount(), 0);
}

// One row per exchange: the four texts typed into the edit controls, the expected message, and the
// ID of the control that should take focus when the exchange fails.
struct ExchangeCase {
    const char* count;
    const char* ratio;
    const char* name;
    const char* size;
    const char* message; // nullptr: the exchange succeeds
    int failedControl;
};

class DialogExchange : public ::testing::TestWithParam<ExchangeCase> {};

TEST_P(DialogExchange, SavesOrFailsWithTheLibraryMessage)
{
    const ExchangeCase& c = GetParam();
    CScriptedUi ui;
    CTestDlg dlg;
    dlg.OnInitDialog();
    dlg.SetDlgItemText(IDC_COUNT, c.count);
    dlg.SetDlgItemText(IDC_RATIO, c.ratio);
    dlg.SetDlgItemText(IDC_NAME, c.name);
    dlg.SetDlgItemText(IDC_SIZE, c.size);
    const BOOL ok = dlg.UpdateData(TRUE);
    if (!c.message) {
        // Streaming the last message shows which rule fired if a success case fails.
        EXPECT_TRUE(ok) << ui.LastMessage().text.c_str();
        EXPECT_EQ(ui.MessageCount(), 0);
        return;
    }
    EXPECT_FALSE(ok);
    // The first failure stops the exchange: exactly one message.
    ASSERT_EQ(ui.MessageCount(), 1);
    EXPECT_EQ(ui.LastMessage().text, c.message);
    EXPECT_EQ(ui.LastMessage().caption, GetAppTitle());
    // A failed exchange moves focus to the control whose rule failed.
    EXPECT_EQ(dlg.GetFocusControl(), c.failedControl);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogExchange,
    ::testing::Values(
        ExchangeCase{"12", "1.25", "名前", "7", nullptr, 0},
        ExchangeCase{" 12\t", " 2.5 ", "", "1000", nullptr, 0},
        ExchangeCase{"+5", "-0", "12345678", "+3", nullptr, 0},
        ExchangeCase{"12a", "1", "a", "1", "整数を入力してください。", IDC_COUNT},
        ExchangeCase{"", "1", "a", "1", "整数を入力してください。", IDC_COUNT},
        ExchangeCase{"1.5", "1", "a", "1", "整数を入力してください。", IDC_COUNT},
        ExchangeCase{"99999999999", "1", "a", "1", "整数を入力してください。", IDC_COUNT},
        ExchangeCase{"2147483648", "1", "a", "1", "整数を入力してください。", IDC_COUNT},
        ExchangeCase{"0", "1", "a", "1", "1 から 99 までの整数を入力してください。", IDC_COUNT},
        ExchangeCase{"100", "x", "a", "1", "1 から 99 までの整数を入力してください。", IDC_COUNT},
        ExchangeCase{"1", "abc", "a", "1", "数字を入力してください。", IDC_RATIO},
        ExchangeCase{"1", "", "a", "1", "数字を入力してください。", IDC_RATIO},
        ExchangeCase{"1", "1e", "a", "1", "数字を入力してください。", IDC_RATIO},
        ExchangeCase{"1", "inf", "a", "1", "数字を入力してください。", IDC_RATIO},
        ExchangeCase{"1", "nan", "a", "1", "数字を入力してください。", IDC_RATIO},
        ExchangeCase{"1", "0x10", "a", "1", "数字を入力してください。", IDC_RATIO},
        ExchangeCase{"1", "1,5", "a", "1", "数字を入力してください。", IDC_RATIO},
        ExchangeCase{"1", "1e999", "a", "1", "数字を入力してください。", IDC_RATIO},
        ExchangeCase{"1", "2.6", "a", "1", "0 から 2.5 までの数字を入力してください。", IDC_RATIO},
        ExchangeCase{"1", "-1e-3", "a", "1", "0 から 2.5 までの数字を入力してください。", IDC_RATIO},
        // Nine bytes: the limit counts bytes, as the multi-byte library does.
        ExchangeCase{"1", "1", "あいうえa", "1", "8 文字以内で入力してください。", IDC_NAME},
        ExchangeCase{"1", "1", "a", "-1", "整数を入力してください。", IDC_SIZE},
        ExchangeCase{"1", "1", "a", "0", "1 から 1000 までの整数を入力してください。", IDC_SIZE}));

// The exchange stops at the count, so the ratio text "2" and the checked flag are never saved.
TEST(DialogModel, FailedExchangeLeavesLaterFieldsAlone)
{
    CScriptedUi ui;
    CTestDlg dlg;
    dlg.OnInitDialog();
    dlg.SetDlgItemText(IDC_COUNT, "abc");
    dlg.SetDlgItemText(IDC_RATIO, "2");
    dlg.CheckDlgButton(IDC_FLAG, BST_CHECKED);
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    // An exact comparison works here because the field keeps its initial 0.5 untouched.
    EXPECT_EQ(dlg.m_ratio, 0.5);
    EXPECT_EQ(dlg.m_flag, 0);
}

TEST(DialogModel, RadioCheckAndListSave)
{
    CScriptedUi ui;
    CTestDlg dlg;
    dlg.OnInitDialog();
    // Checking C clears B because the constructor declared the three buttons as one group.
    dlg.CheckDlgButton(IDC_MODE_C, BST_CHECKED); // clears B, its group neighbour
    dlg.CheckDlgButton(IDC_FLAG, BST_CHECKED);
    dlg.Controls().SetCurSel(IDC_KIND, 0);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    // 2 is the index of IDC_MODE_C in its group.
    EXPECT_EQ(dlg.m_mode, 2);
    EXPECT_EQ(dlg.m_flag, 1);
    EXPECT_EQ(dlg.m_kind, 0);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_MODE_B), BST_UNCHECKED);
}

TEST(DialogModel, RangeBoundsPrintLikeTheLibrary)
{
    // These cases show up to fifteen significant digits with trailing zeros dropped, and exponent
    // form with a two-digit exponent for 1e-05 and 1e+16, while 1e6 prints in full.
    EXPECT_EQ(FormatDdxDouble(1e6), "1000000");
    EXPECT_EQ(FormatDdxDouble(1e-5), "1e-05");
    EXPECT_EQ(FormatDdxDouble(0.1), "0.1");
    EXPECT_EQ(FormatDdxDouble(-90), "-90");
    EXPECT_EQ(FormatDdxDouble(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(FormatDdxDouble(1e16), "1e+16");
    // FormatPrompt places the two printed bounds into the range template in order.
    EXPECT_EQ(FormatPrompt(kPromptRealRange, "0.1", "1e+16"), "0.1 から 1e+16 までの数字を入力してください。");
}

TEST(DialogModel, FailedOkKeepsTheDialogOpen)
{
    CScriptedUi ui;
    CTestDlg dlg;
    bool openAfterBadOk = false;
    // The typed overload hands the script the dialog as CTestDlg. The first OK fails the count
    // range (500 is above 99), so the dialog stays open until the second OK saves 50.
    ui.OnDialog<CTestDlg>([&](CTestDlg& d) {
        d.SetDlgItemText(IDC_COUNT, "500");
        d.PressButton(IDOK);
        openAfterBadOk = !d.IsEnded();
        d.SetDlgItemText(IDC_COUNT, "50");
        d.PressButton(IDOK);
    });
    // DoModal runs the script and returns the ID of the button that ended the dialog.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(openAfterBadOk);
    EXPECT_EQ(dlg.m_count, 50);
    ASSERT_EQ(ui.MessageCount(), 1);
    EXPECT_EQ(ui.LastMessage().text, "1 から 99 までの整数を入力してください。");
    ASSERT_EQ(ui.Dialogs().size(), 1u);
    EXPECT_TRUE(ui.Dialogs()[0].scripted);
    // The record marks the dialog as driven by a script and closed by that script.
    EXPECT_FALSE(ui.Dialogs()[0].leftOpen);
}

TEST(DialogModel, ScriptThatLeavesTheDialogOpenIsRecorded)
{
    CScriptedUi ui;
    CTestDlg dlg;
    // This script's only OK fails to parse "zz", so the script ends with the dialog open. DoModal
    // then returns IDCANCEL, the field keeps 5, and the record notes leftOpen.
    ui.OnDialog(IDD_TEST, [](CDialogModel& d) {
        d.SetDlgItemText(IDC_COUNT, "zz");
        d.PressButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(dlg.m_count, 5);
    EXPECT_TRUE(ui.Dialogs().back().leftOpen);
    EXPECT_TRUE(ui.HasMessage("整数を入力してください。"));
}

TEST(DialogModel, ButtonHandlersByControlId)
{
    CScriptedUi ui;
    CTestDlg dlg;
    // A queued script, not tied to a dialog ID, drives this dialog.
    ui.QueueDialog([](CDialogModel& d) {
        d.SetDlgItemText(IDC_COUNT, "77");
        EXPECT_TRUE(d.PressButton(IDC_RESET));
        EXPECT_EQ(d.GetDlgItemText(IDC_COUNT), "5");
        EXPECT_FALSE(d.PressButton(4242)); // no handler
        d.PressButton(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The reset ran once, and cancelling afterwards does not undo the counter.
    EXPECT_EQ(dlg.m_resets, 1);
}

// Without a CScriptedUi, nothing can press a button: DoModal returns IDCANCEL, and message boxes
// give IDNO for yes/no and IDOK for OK.
TEST(DialogModel, WithoutServicesDoModalCancels)
{
    CTestDlg dlg;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(AfxMessageBox("?", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox("?", MB_OK), IDOK);
}

} // namespace
