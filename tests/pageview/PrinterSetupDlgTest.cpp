// "ﾌﾟﾘﾝﾀの設定" as a model: the printers and their papers, the chosen paper's size shown
// as it lies, another printer bringing its papers, and OK handing back the choice.
#include "pageview/CPrinterSetupDlg.h"
#include "platform/CScriptedUi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Paper = CPrinterSetupDlg::Paper;

class PrinterSetupDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const Paper a3{"A3", 2970, 4200}, a4{"A4", 2100, 2970}, a5{"A5", 1480, 2100}, letter{"Letter", 2159, 2794};
        CPrinterSetupDlg::Printer laser{"Office Laser", false, {a4, a3, letter}};
        CPrinterSetupDlg::Printer pdf{"PDF ﾌｧｲﾙ", true, {a3, a4, a5}};
        dlg.SetPrinters({laser, pdf});
    }
    // Opens the dialog on printer, paper and orientation as the program does.
    void Open(int printer, int paper, int orientation)
    {
        dlg.m_printer = printer;
        dlg.m_paper = paper;
        dlg.m_orientation = orientation;
        dlg.BeginModal();
        dlg.OnInitDialog();
    }
    std::string SizeText() const { return dlg.GetDlgItemText(IDC_PRINTSETUP_PAPER_SIZE).str(); }
    // The user picks another printer in the list.
    void ChoosePrinter(int index)
    {
        dlg.Controls().SetCurSel(IDC_PRINTSETUP_PRINTER, index);
        dlg.OnNotify(IDC_PRINTSETUP_PRINTER, CBN_SELCHANGE);
    }

    CScriptedUi ui;
    CPrinterSetupDlg dlg;
};

TEST_F(PrinterSetupDlgTest, ShowsTheChosenPaperAsItLiesAndHandsBackTheChoice)
{
    Open(0, 0, 0);
    EXPECT_EQ(dlg.GetWindowText().str(), "ﾌﾟﾘﾝﾀの設定");
    const CControlStore& c = dlg.Controls();
    ASSERT_EQ(c.GetCount(IDC_PRINTSETUP_PRINTER), 2);
    EXPECT_EQ(c.GetItemText(IDC_PRINTSETUP_PRINTER, 1).str(), "PDF ﾌｧｲﾙ");
    EXPECT_EQ(c.GetCurSel(IDC_PRINTSETUP_PRINTER), 0);
    ASSERT_EQ(c.GetCount(IDC_PRINTSETUP_PAPER), 3);
    EXPECT_EQ(c.GetItemText(IDC_PRINTSETUP_PAPER, 2).str(), "Letter");
    EXPECT_EQ(c.GetCheck(IDC_PRINTSETUP_PORTRAIT), BST_CHECKED);
    EXPECT_EQ(SizeText(), "210 x 297 mm");

    dlg.CheckRadioButton(IDC_PRINTSETUP_PORTRAIT, IDC_PRINTSETUP_LANDSCAPE, IDC_PRINTSETUP_LANDSCAPE);
    dlg.PressButton(IDC_PRINTSETUP_LANDSCAPE);
    EXPECT_EQ(SizeText(), "297 x 210 mm");
    dlg.Controls().SetCurSel(IDC_PRINTSETUP_PAPER, 2);
    dlg.OnNotify(IDC_PRINTSETUP_PAPER, CBN_SELCHANGE);
    EXPECT_EQ(SizeText(), "279.4 x 215.9 mm");

    dlg.PressButton(IDOK);
    ASSERT_EQ(dlg.GetResult(), IDOK);
    EXPECT_TRUE(dlg.IsLandscape());
    ASSERT_NE(dlg.GetChosenPrinter(), nullptr);
    EXPECT_EQ(dlg.GetChosenPrinter()->name.str(), "Office Laser");
    ASSERT_NE(dlg.GetChosenPaper(), nullptr);
    EXPECT_EQ(dlg.GetChosenPaper()->name.str(), "Letter");
}

// Another printer lists its own papers; the paper chosen so far stays chosen where the
// printer has it, else the printer's first paper is.
TEST_F(PrinterSetupDlgTest, AnotherPrinterKeepsThePaperWhereItHasIt)
{
    const struct {
        int paper;              // on the laser printer
        const char* onPdf;      // the paper chosen once PDF output is
        const char* sizeText;   // landscape
    } cases[] = {
        {0, "A4", "297 x 210 mm"},
        {1, "A3", "420 x 297 mm"},
        {2, "A3", "420 x 297 mm"}, // PDF output has no Letter
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper);
        Open(0, c.paper, 1);
        ChoosePrinter(1);
        ASSERT_EQ(dlg.Controls().GetCount(IDC_PRINTSETUP_PAPER), 3);
        EXPECT_EQ(dlg.Controls().GetItemText(IDC_PRINTSETUP_PAPER, 2).str(), "A5");
        EXPECT_EQ(dlg.Controls().GetText(IDC_PRINTSETUP_PAPER).str(), c.onPdf);
        EXPECT_EQ(SizeText(), c.sizeText);
        dlg.PressButton(IDOK);
        ASSERT_NE(dlg.GetChosenPaper(), nullptr);
        EXPECT_TRUE(dlg.GetChosenPrinter()->file);
        EXPECT_EQ(dlg.GetChosenPaper()->name.str(), c.onPdf);
    }
}

// From one printer to another the paper is looked for by its name, then by its width and
// length together: a paper of another name but the same size is it, one of the same width
// only is not, and one of the name is it whatever its size. A paper without a name (a size
// of the user's own) is looked for by its size alone, never taken for another nameless one.
TEST(PrinterSetupDlgPapers, AnotherPrinterTakesThePaperByNameThenBySize)
{
    const Paper a4{"A4", 2100, 2970}, letter{"Letter", 2159, 2794}, legal{"Legal", 2159, 3556},
        folio{"Folio", 2159, 3302}, a3{"A3", 2970, 4200};
    const CPrinterSetupDlg::Printer office{
        "Office Laser", false, {a4, letter, legal, folio, a3, {"", 1000, 1480}, {"A4 210 x 297 mm", 2100, 2970}}};
    // The photo printer lists a borderless A4 before its A4, Legal under another name, a
    // Folio of its own length, a nameless size and a postcard.
    const CPrinterSetupDlg::Printer photo{"Photo",
                                          false,
                                          {{"A4 ﾌﾁなし", 2100, 2970},
                                           {"Letter", 2159, 2794},
                                           a4,
                                           {"US Legal", 2159, 3556},
                                           {"Folio", 2159, 3300},
                                           {"", 890, 1270},
                                           {"はがき", 1000, 1480}}};
    // The plotter's driver rounds its A4 down to 209.9 mm and lists the exact size on a roll.
    const CPrinterSetupDlg::Printer plotter{
        "Plotter", false, {{"A4", 2099, 2970}, {"ﾛｰﾙ紙 A4", 2100, 2970}, {"B4", 2570, 3640}}};
    const struct {
        const char* paper;   // on the office printer
        int printer;         // the one chosen next: 1 photo, 2 plotter
        const char* onIt;
    } cases[] = {
        {"A4", 1, "A4"}, {"Letter", 1, "Letter"}, {"Legal", 1, "US Legal"}, {"Folio", 1, "Folio"},
        {"A3", 1, "A4 ﾌﾁなし"}, // none: the first
        {"", 1, "はがき"},
        {"A4 210 x 297 mm", 1, "A4 ﾌﾁなし"}, // the first paper, by size
        {"A4", 2, "A4"},                      // the first paper, by name
        {"A4 210 x 297 mm", 2, "ﾛｰﾙ紙 A4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.paper << " on " << c.printer);
        CScriptedUi ui;
        CPrinterSetupDlg dlg;
        dlg.SetPrinters({office, photo, plotter});
        dlg.m_printer = 0;
        dlg.m_paper = -1;
        for (size_t i = 0; i < office.papers.size(); ++i)
            if (office.papers[i].name == c.paper)
                dlg.m_paper = int(i);
        dlg.BeginModal();
        dlg.OnInitDialog();
        dlg.Controls().SetCurSel(IDC_PRINTSETUP_PRINTER, c.printer);
        dlg.OnNotify(IDC_PRINTSETUP_PRINTER, CBN_SELCHANGE);
        EXPECT_EQ(dlg.Controls().GetText(IDC_PRINTSETUP_PAPER).str(), c.onIt);
        dlg.PressButton(IDOK);
        ASSERT_NE(dlg.GetChosenPaper(), nullptr);
        EXPECT_EQ(dlg.GetChosenPaper()->name.str(), c.onIt);
    }
}

// OK on a dialog left as it opened hands back the printer, paper and orientation it
// opened on.
TEST_F(PrinterSetupDlgTest, UntouchedOkKeepsPaperAndOrientation)
{
    for (int printer : {0, 1})
        for (int paper : {0, 1, 2})
            for (int orientation : {0, 1}) {
                SCOPED_TRACE(testing::Message() << printer << " " << paper << " " << orientation);
                Open(printer, paper, orientation);
                const std::string name = dlg.GetPrinters()[size_t(printer)].papers[size_t(paper)].name.str();
                EXPECT_EQ(dlg.Controls().GetText(IDC_PRINTSETUP_PAPER).str(), name);
                dlg.PressButton(IDOK);
                ASSERT_EQ(dlg.GetResult(), IDOK);
                EXPECT_EQ(dlg.m_printer, printer);
                ASSERT_NE(dlg.GetChosenPaper(), nullptr);
                EXPECT_EQ(dlg.GetChosenPaper()->name.str(), name);
                EXPECT_EQ(dlg.IsLandscape(), orientation == 1);
            }
}

TEST_F(PrinterSetupDlgTest, CancelHandsBackNothingNew)
{
    Open(1, 1, 0);
    ChoosePrinter(0);
    dlg.CheckRadioButton(IDC_PRINTSETUP_PORTRAIT, IDC_PRINTSETUP_LANDSCAPE, IDC_PRINTSETUP_LANDSCAPE);
    dlg.PressButton(IDCANCEL);
    EXPECT_EQ(dlg.GetResult(), IDCANCEL);
    EXPECT_EQ(dlg.m_printer, 1);
    EXPECT_FALSE(dlg.IsLandscape());
}

} // namespace
