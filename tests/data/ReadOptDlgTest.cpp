/*
 * Checks the read-option dialog as a scripted model. The caller's depth and name fields must show
 * up as checked radio buttons. The user's picks must come back through UsesRecordedDepth and
 * UsesDisplayNames once OK is pressed. Cancel must leave the dialog open. A disabled depth group
 * must be greyed and still give recorded depth. Each test creates its CScriptedUi before DoModal,
 * so the queued lambda is what drives the dialog.
 */
#include "data/CReadOptionDlg.h"
#include "platform/CScriptedUi.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadOptionDlgTest, ChoicesGoInAndComeOut)
{
    // A nonzero depthIn is shown as corrected depth and a nonzero nameIn as short name. For
    // example, {1, 1, RECORDED, 0} expects recorded TRUE because the user switched depth, and
    // display FALSE because short name stays checked.
    struct Case {
        int depthIn, nameIn;      // what the caller sets
        int pressDepth, pressName; // radio the user picks, 0 for none
        BOOL recorded, display;
    } cases[] = {
        {0, 0, 0, 0, TRUE, TRUE},
        {0, 0, IDC_RADIO_CORRECTED_DEPTH, IDC_RADIO_SHORT_NAME, FALSE, FALSE},
        {1, 1, IDC_RADIO_RECORDED_DEPTH, 0, TRUE, FALSE},
        {0, 1, 0, IDC_RADIO_DISPLAY_NAME, TRUE, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depthIn << c.nameIn << c.pressDepth << c.pressName);
        CScriptedUi ui;
        CReadOptionDlg dlg;
        dlg.m_depthChoice = c.depthIn;
        dlg.m_nameChoice = c.nameIn;
        // The lambda captures c by reference and runs inside DoModal, so it checks the state the
        // caller set before the call.
        ui.QueueDialog([&](CDialogModel& d) {
            // The fields are shown in the radio buttons.
            EXPECT_EQ(d.IsDlgButtonChecked(c.depthIn ? IDC_RADIO_CORRECTED_DEPTH : IDC_RADIO_RECORDED_DEPTH), BST_CHECKED);
            EXPECT_EQ(d.IsDlgButtonChecked(c.nameIn ? IDC_RADIO_SHORT_NAME : IDC_RADIO_DISPLAY_NAME), BST_CHECKED);
            if (c.pressDepth)
                d.CheckDlgButton(c.pressDepth, BST_CHECKED); // the store unchecks the other
            if (c.pressName)
                d.CheckDlgButton(c.pressName, BST_CHECKED);
            d.PressButton(IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.UsesRecordedDepth(), c.recorded);
        EXPECT_EQ(dlg.UsesDisplayNames(), c.display);
    }
}

// Cancel is pressed first and must not end the dialog; only the later OK returns from DoModal.
TEST(ReadOptionDlgTest, OnlyOkEndsTheDialog)
{
    CScriptedUi ui;
    CReadOptionDlg dlg;
    bool openAfterCancel = false;
    ui.QueueDialog([&](CDialogModel& d) {
        d.CheckDlgButton(IDC_RADIO_SHORT_NAME, BST_CHECKED);
        d.PressButton(IDCANCEL); // Escape and the close box
        openAfterCancel = !d.IsEnded();
        d.PressButton(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(openAfterCancel);
    // The short-name pick made before Cancel survives to OK, so display names are off.
    EXPECT_FALSE(dlg.UsesDisplayNames());
    EXPECT_EQ(dlg.GetWindowText(), "読込みｵﾌﾟｼｮﾝ");
}

TEST(ReadOptionDlgTest, DisabledDepthGroupIsGreyedAndKeepsRecordedDepth)
{
    for (BOOL enable : {TRUE, FALSE}) {
        SCOPED_TRACE(enable);
        CScriptedUi ui;
        CReadOptionDlg dlg;
        dlg.m_enableDepth = enable;
        ui.QueueDialog([&](CDialogModel& d) {
            for (int id : {IDC_GROUP_DEPTH, IDC_RADIO_RECORDED_DEPTH, IDC_RADIO_CORRECTED_DEPTH})
                EXPECT_EQ(d.Controls().IsEnabled(id), enable) << id;
            EXPECT_TRUE(d.Controls().IsEnabled(IDC_RADIO_DISPLAY_NAME));
            d.PressButton(IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // No radio is pressed in either case, so the default depth choice and the greyed group
        // both leave recorded depth.
        EXPECT_TRUE(dlg.UsesRecordedDepth());
    }
}

} // namespace
