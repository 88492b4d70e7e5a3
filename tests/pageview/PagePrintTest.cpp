// Printing an analysis document's pages without a printer: the sheets and footers on a
// recording printer DC, the print settings dialog and what the print, page and printer
// setup commands change in the document.
#include "FakeCommandView.h"

#include "document/CDocItemText.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "document/TextMeasure.h"
#include "pageview/CDocPrintCommands.h"
#include "pageview/CDocPrintSetDlg.h"
#include "pageview/CPagePrinter.h"
#include "pageview/CPrintInfo.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kDpi = 600;

// An A4 document of three pages, each with a text item naming its page.
class PagePrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(doc.OnNewDocument());
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(doc.AddPage());
            auto* text = new CDocItemText;
            text->SetRect(RECT{3000, 3000, 12000, 4000});
            text->SetText(("item on page " + std::to_string(i + 1)).c_str());
            ASSERT_GE(doc.GetPage(i)->AddItem(text), 0);
        }
        ASSERT_TRUE(doc.GoToPage(0));
        doc.SetModifiedFlag(FALSE);
    }

    // The sheets from first to last of a job over the document's pages.
    std::vector<CRecordDC::Record> PrintSheets(UINT first, UINT last)
    {
        CPagePrinter printer(&doc);
        CPrintInfo info;
        printer.OnPreparePrinting(info, doc.GetCurrentPage());
        info.fromPage = first;
        info.toPage = last;
        CRecordDC dc(CRecordDC::PrinterCaps(kDpi, 4961, 7016, 0, 0));
        for (UINT page = info.GetFirstPage(); page <= info.GetLastPage(); ++page) {
            info.curPage = page;
            printer.OnPrint(&dc, info);
        }
        return dc.Records();
    }

    static std::vector<std::string> Texts(const std::vector<CRecordDC::Record>& records)
    {
        std::vector<std::string> texts;
        for (const auto& r : records)
            if (r.kind == CRecordDC::Kind::DrawText || r.kind == CRecordDC::Kind::TextOut)
                texts.push_back(r.text);
        return texts;
    }
    static const CRecordDC::Record* Footer(const std::vector<CRecordDC::Record>& records, const char* text)
    {
        for (const auto& r : records)
            if (r.kind == CRecordDC::Kind::DrawText && r.text == text)
                return &r;
        return nullptr;
    }

    CScriptedUi ui;
    CTavixDocument doc;
};

TEST_F(PagePrintTest, JobCoversTheDocumentAndOpensOnTheCurrentPage)
{
    ASSERT_TRUE(doc.GoToPage(1));
    CPrintInfo info;
    CPagePrinter(&doc).OnPreparePrinting(info, doc.GetCurrentPage());
    EXPECT_EQ(info.minPage, 1u);
    EXPECT_EQ(info.maxPage, 3u);
    EXPECT_EQ(info.curPage, 2u);
}

// Pages 2 to 3 of three: each sheet has its own page's item and "( n / 3 )" (format 0)
// or "( n )" (format 1).
TEST_F(PagePrintTest, SheetsCarryTheirItemsAndTheFooterOfTheFormat)
{
    struct Case {
        int format;
        std::vector<std::string> footers;
    };
    for (const Case& c : {Case{0, {"( 2 / 3 )", "( 3 / 3 )"}}, Case{1, {"( 2 )", "( 3 )"}}}) {
        doc.SetPageNumberFormat(c.format);
        const std::vector<std::string> texts = Texts(PrintSheets(2, 3));
        const std::vector<std::string> expected{"item on page 2", c.footers[0], "item on page 3", c.footers[1]};
        EXPECT_EQ(texts, expected) << "format " << c.format;
    }
}

// The footer lies between the side margins with its top the footer height above the
// paper's bottom edge, one line high, aligned by the position; page (0, 0) is the
// paper's corner of the printer DC.
TEST_F(PagePrintTest, FooterIsPlacedFromThePaperCornerByPosition)
{
    const SIZE text = GetTextSizeInFont("( 1 / 3 )", doc.GetPageNumberFont(), 2, 2);
    const int top = 29700 - 2000;
    for (int position : {0, 1, 2}) {
        doc.SetPageNumberPosition(position);
        const auto records = PrintSheets(1, 1);
        const CRecordDC::Record* footer = Footer(records, "( 1 / 3 )");
        ASSERT_NE(footer, nullptr);
        // 600 dpi: 20 mm margin is 472 pixels, 195 mm is 4606, 277 mm is 6543.
        EXPECT_EQ(footer->rect.left, 472);
        EXPECT_EQ(footer->rect.right, 4606);
        EXPECT_EQ(footer->rect.top, 6543);
        EXPECT_EQ(footer->rect.bottom, LONG((top + text.cy) * kDpi / 2540.0 + 0.5));
        const UINT align[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
        EXPECT_EQ(footer->format, DT_SINGLELINE | DT_VCENTER | align[position]);
    }
}

TEST_F(PagePrintTest, MonochromePrintsTheFooterInBlack)
{
    doc.GetPageNumberFont().SetColor(RGB(200, 0, 0));
    for (int color : {1, 0}) {
        doc.SetPrintColor(color);
        const auto records = PrintSheets(1, 1);
        const CRecordDC::Record* footer = Footer(records, "( 1 / 3 )");
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->textColor, color ? RGB(200, 0, 0) : RGB(0, 0, 0));
    }
}

// The footer's background is drawn as the page number font asks.
TEST_F(PagePrintTest, FooterBackgroundFollowsTheFont)
{
    for (const int mode : {OPAQUE, TRANSPARENT}) {
        doc.GetPageNumberFont().SetBkMode(mode);
        const auto records = PrintSheets(1, 1);
        const CRecordDC::Record* footer = Footer(records, "( 1 / 3 )");
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->bkMode, mode);
    }
}

// What a damaged document or a framework asking for too many pages brings: no footer
// (and no sheet) rather than a read past the format table.
TEST_F(PagePrintTest, OutOfRangeValuesDrawNoFooter)
{
    CPagePrinter printer(&doc);
    EXPECT_EQ(printer.GetFooterText(0, 3), "");
    EXPECT_EQ(printer.GetFooterText(4, 3), "");
    doc.SetPageNumberFormat(7);
    EXPECT_EQ(printer.GetFooterText(1, 3), "");
    EXPECT_EQ(Texts(PrintSheets(1, 1)), std::vector<std::string>{"item on page 1"});

    doc.SetPageNumberFormat(0);
    doc.SetPageNumberPosition(3);
    EXPECT_EQ(Texts(PrintSheets(1, 1)), std::vector<std::string>{"item on page 1"});
    doc.SetPageNumberPosition(1);
    doc.SetPrintPageNumber(FALSE);
    EXPECT_EQ(Texts(PrintSheets(1, 1)), std::vector<std::string>{"item on page 1"});

    // Sheet 5 of a three-page document.
    CRecordDC dc(CRecordDC::PrinterCaps(kDpi, 4961, 7016, 0, 0));
    CPrintInfo info;
    printer.OnPreparePrinting(info, nullptr);
    info.curPage = 5;
    printer.OnPrint(&dc, info);
    EXPECT_TRUE(dc.Records().empty());
}

// --- The print settings dialog

class DocPrintSetDlgTest : public PagePrintTest {
protected:
    // Runs 32836 with the script on the dialog.
    BOOL RunSettings(std::function<void(CDocPrintSetDlg&)> script)
    {
        ui.QueueDialog([script](CDialogModel& d) {
            auto* dlg = dynamic_cast<CDocPrintSetDlg*>(&d);
            ASSERT_NE(dlg, nullptr);
            script(*dlg);
        });
        return CDocPrintCommands(view).OnDocPrintSettings();
    }
    FakeCommandView view{doc};
};

TEST_F(DocPrintSetDlgTest, ControlsShowTheDocumentsSettings)
{
    doc.SetPageNumberFormat(1);
    doc.SetPageNumberPosition(2);
    doc.SetPageNumberOffset(1234);
    doc.SetPrintColor(0);
    EXPECT_TRUE(RunSettings([](CDocPrintSetDlg& d) {
        EXPECT_EQ(d.GetWindowText(), "ﾄﾞｷｭﾒﾝﾄ印刷設定");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_DOCPRINT_PAGE_NUMBER), BST_CHECKED);
        EXPECT_EQ(d.Controls().GetCurSel(IDC_DOCPRINT_FORMAT), 1);
        EXPECT_EQ(d.Controls().GetItemText(IDC_DOCPRINT_FORMAT, 1), "( n )");
        EXPECT_EQ(d.Controls().GetCurSel(IDC_DOCPRINT_POSITION), 2);
        EXPECT_EQ(d.Controls().GetItemText(IDC_DOCPRINT_POSITION, 2), "右寄せ");
        EXPECT_EQ(d.GetDlgItemText(IDC_DOCPRINT_OFFSET), "12.34");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_DOCPRINT_MONO), BST_CHECKED);
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_DOCPRINT_COLOR), BST_UNCHECKED);
        d.PressButton(IDOK);
    }));
    // Nothing changed: the document stays unmodified and is not repainted.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(view.Count("invalidate"), 0);
}

// The height in mm becomes 0.01 mm with any remainder rounded away from zero.
TEST_F(DocPrintSetDlgTest, FooterHeightIsStoredInHundredthsRoundedUp)
{
    struct Case {
        const char* text;
        int stored;
    };
    for (const Case& c : {Case{"12.34", 1234}, Case{"12.341", 1235}, Case{"12.345", 1235}, Case{"0", 0},
                          Case{"20", 2000}}) {
        doc.SetPageNumberOffset(999);
        EXPECT_TRUE(RunSettings([&](CDocPrintSetDlg& d) {
            d.SetDlgItemText(IDC_DOCPRINT_OFFSET, c.text);
            d.PressButton(IDOK);
        }));
        EXPECT_EQ(doc.GetPageNumberOffset(), c.stored) << c.text;
    }
}

TEST_F(DocPrintSetDlgTest, ChangedSettingsMarkTheDocumentModifiedAndRepaint)
{
    EXPECT_TRUE(RunSettings([](CDocPrintSetDlg& d) {
        d.CheckDlgButton(IDC_DOCPRINT_PAGE_NUMBER, BST_UNCHECKED);
        d.Controls().SetCurSel(IDC_DOCPRINT_FORMAT, 1);
        d.Controls().SetCurSel(IDC_DOCPRINT_POSITION, 0);
        d.CheckRadioButton(IDC_DOCPRINT_MONO, IDC_DOCPRINT_COLOR, IDC_DOCPRINT_MONO);
        d.PressButton(IDOK);
    }));
    EXPECT_FALSE(doc.IsPrintPageNumber());
    EXPECT_EQ(doc.GetPageNumberFormat(), 1);
    EXPECT_EQ(doc.GetPageNumberPosition(), 0);
    EXPECT_EQ(doc.GetPrintColor(), 0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.Count("invalidate"), 1);
}

// Any one setting changed alone, the page number font's style and colour included,
// marks the document modified and repaints the view.
TEST_F(DocPrintSetDlgTest, EachChangeAloneMarksTheDocumentModified)
{
    const std::function<void(CDocPrintSetDlg&)> changes[] = {
        [](CDocPrintSetDlg& d) {
            const bool mono = d.IsDlgButtonChecked(IDC_DOCPRINT_MONO) == BST_CHECKED;
            d.CheckRadioButton(IDC_DOCPRINT_MONO, IDC_DOCPRINT_COLOR, mono ? IDC_DOCPRINT_COLOR : IDC_DOCPRINT_MONO);
        },
        [](CDocPrintSetDlg& d) {
            LOGFONT lf = d.m_font.GetLogFont();
            lf.lfItalic = lf.lfItalic ? 0 : 1;
            d.m_font.SetLogFont(lf);
        },
        [](CDocPrintSetDlg& d) { d.m_font.SetColor(d.m_font.GetColor() ^ RGB(255, 0, 0)); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        SCOPED_TRACE(i);
        doc.SetModifiedFlag(FALSE);
        const int repaints = view.Count("invalidate");
        EXPECT_TRUE(RunSettings([&](CDocPrintSetDlg& d) {
            changes[i](d);
            d.PressButton(IDOK);
        }));
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(view.Count("invalidate"), repaints + 1);
    }
}

TEST_F(DocPrintSetDlgTest, NegativeOrUnreadableHeightKeepsTheDialogOpen)
{
    EXPECT_FALSE(RunSettings([&](CDocPrintSetDlg& d) {
        d.SetDlgItemText(IDC_DOCPRINT_OFFSET, "-0.5");
        d.PressButton(IDOK);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(ui.LastMessage().text, "印刷位置が不正です。");
        EXPECT_EQ(ui.LastMessage().caption, "ﾄﾞｷｭﾒﾝﾄ印刷設定");
        d.SetDlgItemText(IDC_DOCPRINT_OFFSET, "abc");
        d.PressButton(IDOK);
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(ui.LastMessage().text, "数字を入力してください。");
        d.PressButton(IDCANCEL);
    }));
    EXPECT_EQ(doc.GetPageNumberOffset(), 2000);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocPrintSetDlgTest, FontButtonEditsThePageNumberFont)
{
    LOGFONT lf;
    std::strcpy(lf.lfFaceName, "ＭＳ 明朝");
    lf.lfHeight = -19; // 14 points on the 96-dpi measuring screen
    ui.QueueFont(lf, RGB(0, 0, 255));
    EXPECT_TRUE(RunSettings([](CDocPrintSetDlg& d) {
        d.PressButton(IDC_DOCPRINT_FONT);
        d.PressButton(IDOK);
    }));
    EXPECT_EQ(ui.FontDialogCount(), 1);
    EXPECT_EQ(doc.GetPageNumberFont().GetFaceName(), "ＭＳ 明朝");
    EXPECT_EQ(doc.GetPageNumberFont().GetColor(), RGB(0, 0, 255));
    EXPECT_TRUE(doc.IsModified());
}

// A damaged document's format and position are shown (and stored on OK) as the
// defaults the lists can show.
TEST_F(DocPrintSetDlgTest, DamagedFormatAndPositionShowAsDefaults)
{
    doc.SetPageNumberFormat(9);
    doc.SetPageNumberPosition(-4);
    EXPECT_TRUE(RunSettings([](CDocPrintSetDlg& d) {
        EXPECT_EQ(d.Controls().GetCurSel(IDC_DOCPRINT_FORMAT), 0);
        EXPECT_EQ(d.Controls().GetCurSel(IDC_DOCPRINT_POSITION), 1);
        d.PressButton(IDOK);
    }));
    EXPECT_EQ(doc.GetPageNumberFormat(), 0);
    EXPECT_EQ(doc.GetPageNumberPosition(), 1);
}

TEST_F(DocPrintSetDlgTest, CancelChangesNothing)
{
    EXPECT_FALSE(RunSettings([](CDocPrintSetDlg& d) {
        d.SetDlgItemText(IDC_DOCPRINT_OFFSET, "5");
        d.PressButton(IDCANCEL);
    }));
    EXPECT_EQ(doc.GetPageNumberOffset(), 2000);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(view.Count("invalidate"), 0);
}

// --- Page and printer setup

TEST_F(PagePrintTest, PageSetupTakesPaperAndMarginsWhenTheyChange)
{
    EXPECT_FALSE(CDocPrintCommands::ApplyPageSetup(doc, SIZE{21000, 29700}, RECT{2000, 2000, 1500, 1500}));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(CDocPrintCommands::ApplyPageSetup(doc, SIZE{14800, 21000}, RECT{1000, 1100, 1200, 1300}));
    EXPECT_EQ(doc.GetPaperSize(), (SIZE{14800, 21000}));
    EXPECT_EQ(doc.GetMargins(), (RECT{1000, 1100, 1200, 1300}));
    EXPECT_EQ(doc.GetPageSetup().paper, (SIZE{14800, 21000}));
    EXPECT_EQ(doc.GetPageSetup().margins, (RECT{1000, 1100, 1200, 1300}));
    EXPECT_TRUE(doc.IsModified());
}

// The chosen printer becomes the document's (and its stored record); the paper turns
// to the chosen orientation and takes a chosen paper size.
TEST_F(PagePrintTest, PrinterSetupTurnsThePaperToTheOrientation)
{
    struct Case {
        SIZE paper;
        short orientation;
        short width, length; // the chosen paper, 0.1 mm
        SIZE expected;
    };
    const Case cases[] = {
        {{21000, 29700}, 2, 2100, 2970, {29700, 21000}},
        {{29700, 21000}, 1, 2100, 2970, {21000, 29700}},
        {{21000, 29700}, 1, 2100, 2970, {21000, 29700}},
        {{21000, 29700}, 1, 2970, 4200, {29700, 42000}},
        {{21000, 29700}, 2, 2970, 4200, {42000, 29700}},
        // Letter to legal: the same short side, a longer long one.
        {{21590, 27940}, 1, 2159, 3556, {21590, 35560}},
    };
    for (const Case& c : cases) {
        doc.SetPaperSize(c.paper);
        doc.SetModifiedFlag(FALSE);
        PrinterPageSetup chosen;
        chosen.hasDevMode = true;
        std::strcpy(chosen.devMode.dmDeviceName, "Office Laser");
        std::strcpy(chosen.devMode.dmFormName, "A4");
        chosen.devMode.dmOrientation = c.orientation;
        chosen.devMode.dmPaperWidth = c.width;
        chosen.devMode.dmPaperLength = c.length;
        CDocPrintCommands::ApplyPrinterSetup(doc, chosen);
        EXPECT_EQ(doc.GetPaperSize(), c.expected) << c.paper.cx << " " << c.orientation << " " << c.width;
        EXPECT_EQ(doc.GetPageSetup().paper, c.expected);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_STREQ(doc.GetPageSetup().devMode.dmDeviceName, "Office Laser");
        EXPECT_STREQ(doc.GetPrinterRecord().GetDeviceName(), "Office Laser");
        EXPECT_EQ(doc.GetPrinterRecord().GetOrientation(), c.orientation);
    }
}

} // namespace
