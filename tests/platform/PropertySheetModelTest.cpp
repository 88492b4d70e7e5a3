/*
 * Drives CPropertySheetModel through CScriptedUi. Each test queues a callback that runs while
 * DoModal is open; the callback switches pages and presses buttons, and the test then checks what
 * the page handlers counted. SetUp adds three CCountingPage pages as indices 0, 1 and 2. A page is
 * initialized only when it is first activated, and its data exchange checks the depth field when
 * the page is left or the sheet is confirmed. When the sheet ends, OnApply or OnReset reaches only
 * the pages that were shown.
 */
#include "platform/CPropertySheetModel.h"
#include "platform/CScriptedUi.h"

#include <gtest/gtest.h>

namespace {

enum { IDC_DEPTH = 1101 };

// A page with one ranged integer, counting its handlers.
class CCountingPage : public CPropertyPageModel {
public:
    CCountingPage(UINT idd, const char* caption) : CPropertyPageModel(idd, caption) {}
    int m_depth = 10;
    int m_inits = 0, m_sets = 0, m_applies = 0, m_resets = 0;
    BOOL m_refuseSet = FALSE;

    BOOL OnInitDialog() override { ++m_inits; return CPropertyPageModel::OnInitDialog(); }
    BOOL OnSetActive() override
    {
        ++m_sets;
        // With m_refuseSet set, the page rejects activation and the sheet stays on the page it was
        // showing.
        return m_refuseSet ? FALSE : CPropertyPageModel::OnSetActive();
    }
    BOOL OnApply() override { ++m_applies; return CPropertyPageModel::OnApply(); }
    void OnReset() override { ++m_resets; }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_DEPTH, m_depth);
        // A value outside 0..100 fails the exchange, and that failure is what makes leaving the
        // page or pressing OK refuse.
        DDV_MinMaxInt(pDX, m_depth, 0, 100);
    }
};

class PropertySheet : public ::testing::Test {
protected:
    CScriptedUi ui;
    CCountingPage a{401, "一般"};
    CCountingPage b{402, "表示"};
    CCountingPage c{403, "印刷"};
    CPropertySheetModel sheet{"設定"};
    void SetUp() override
    {
        sheet.AddPage(&a);
        sheet.AddPage(&b);
        sheet.AddPage(&c);
    }
};

TEST_F(PropertySheet, KillActiveRefusalKeepsThePage)
{
    ui.QueueDialog([&](CDialogModel&) {
        EXPECT_EQ(a.m_inits, 1);
        EXPECT_EQ(b.m_inits, 0); // pages start with their first activation
        a.SetDlgItemText(IDC_DEPTH, "101");
        // "101" is out of range, so leaving page 0 fails: the index stays 0, b is not initialized,
        // the range message is shown and focus returns to the depth field.
        EXPECT_FALSE(sheet.SetActivePage(1));
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(b.m_inits, 0);
        EXPECT_EQ(ui.LastMessage().text, "0 から 100 までの整数を入力してください。");
        EXPECT_EQ(a.GetFocusControl(), IDC_DEPTH);

        // OK is refused the same way.
        sheet.PressButton(IDOK);
        EXPECT_FALSE(sheet.IsEnded());
        // The refused OK shows the same message again, making two in all.
        EXPECT_EQ(ui.MessageCount(), 2);

        a.SetDlgItemText(IDC_DEPTH, "42");
        EXPECT_TRUE(sheet.SetActivePage(1));
        EXPECT_EQ(b.m_inits, 1);
        sheet.PressButton(IDOK);
    });
    // DoModal runs the queued callback while the sheet is open and returns the button that ended
    // it.
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(a.m_depth, 42);
    // Pages that were shown are applied; the page never opened is left alone.
    EXPECT_EQ(a.m_applies, 1);
    EXPECT_EQ(b.m_applies, 1);
    EXPECT_EQ(c.m_applies, 0);
    EXPECT_EQ(c.m_inits, 0);
}

TEST_F(PropertySheet, StartPageAndReturningReloadsTheControls)
{
    // Called before DoModal, this only picks the starting page, so a is never initialized.
    sheet.SetActivePage(1);
    ui.QueueDialog([&](CDialogModel&) {
        EXPECT_EQ(sheet.GetActivePage(), &b);
        EXPECT_EQ(a.m_inits, 0);
        EXPECT_TRUE(sheet.SetActivePage(&c));
        b.m_depth = 77; // changed while the page is not shown
        EXPECT_TRUE(sheet.SetActivePage(&b));
        // Returning to b moves m_depth into the controls again, so the 77 set while c was shown
        // appears in the field.
        EXPECT_EQ(b.GetDlgItemText(IDC_DEPTH), "77");
        sheet.PressButton(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Cancel resets b and c, which were shown, leaves a alone and applies nothing.
    EXPECT_EQ(b.m_resets, 1);
    EXPECT_EQ(c.m_resets, 1);
    EXPECT_EQ(a.m_resets, 0);
    EXPECT_EQ(b.m_applies, 0);
}

TEST_F(PropertySheet, RefusingSetActiveStaysOnTheOldPage)
{
    b.m_refuseSet = TRUE;
    ui.QueueDialog([&](CDialogModel&) {
        EXPECT_FALSE(sheet.SetActivePage(1));
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        // Only b refuses, so moving to c succeeds from the same page.
        EXPECT_TRUE(sheet.SetActivePage(2));
        sheet.PressButton(IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
}

TEST_F(PropertySheet, ApplyOnlyTouchesModifiedPagesAndStaysOpen)
{
    ui.QueueDialog([&](CDialogModel&) {
        sheet.SetActivePage(1);
        sheet.SetActivePage(0);
        a.SetDlgItemText(IDC_DEPTH, "3");
        // Apply reaches only the page marked modified: a's value becomes 3 and its flag clears, b
        // gets no OnApply although it was shown, and the sheet stays open.
        a.SetModified();
        EXPECT_TRUE(sheet.PressButton(ID_APPLY_NOW));
        EXPECT_FALSE(sheet.IsEnded());
        EXPECT_EQ(a.m_applies, 1);
        EXPECT_EQ(b.m_applies, 0);
        EXPECT_FALSE(a.IsModified());
        EXPECT_EQ(a.m_depth, 3);
        sheet.PressButton(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(PropertySheet, RunsAgainFromAFreshStart)
{
    // The handler answers every sheet dialog, so one registration serves both DoModal runs.
    ui.OnDialog<CPropertySheetModel>([](CPropertySheetModel& s) { s.PressButton(IDOK); });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // Each run initializes and applies page a again, so a second DoModal starts without the first
    // run's state.
    EXPECT_EQ(a.m_inits, 2);
    EXPECT_EQ(a.m_applies, 2);
}

} // namespace
