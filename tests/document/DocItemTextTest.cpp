/*
 * Tests CDocItemText, the text item: drawing on a recording device context, the DrawText format
 * flags and export through a CAD writer whose calls are logged as strings. It also covers captions
 * that put a bracketed unit below a narrow head, the record that follows the base item record, and
 * the property sheet driven by CScriptedUi. Drawing and export share one fixture item and context.
 * ExportTo draws through a copy of the context with the writer attached, so the fixture context
 * stays device-only. Page placement and FitToText are tested with a fake view.
 */
#include "DocumentResources.h"
#include "document/CColorCombo.h"
#include "document/CDocItemText.h"
#include "document/CDrawContext.h"
#include "document/CRecordCadWriter.h"
#include "document/CTavixDocPage.h"
#include "document/DocItemTextSheet.h"
#include "document/TextMeasure.h"
#include "document/ITavixDocView.h"
#include "platform/CArchive.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"

#include "support/ArchiveBytes.h"
#include "support/FakeDocView.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Keeps only the DrawText records, in drawing order, so tests can ignore the frame and fill calls
// around them.
std::vector<const CRecordDC::Record*> Texts(const CRecordDC& dc)
{
    std::vector<const CRecordDC::Record*> out;
    for (const CRecordDC::Record& r : dc.Records())
        if (r.kind == CRecordDC::Kind::DrawText)
            out.push_back(&r);
    return out;
}

// A text item at (1000, 2000) - (5000, 3000); 254 dpi, so one pixel is 10 page units.
class DocItemTextFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // At 254 dpi a page unit is 0.01 mm, so the item's rectangle maps to device (100,
        // 200)-(500, 300).
        ctx.SetResolution(SIZE{254, 254});
        item.SetRect(RECT{1000, 2000, 5000, 3000});
        item.SetText("Hello");
    }
    void ExportTo(CRecordCadWriter& writer)
    {
        // Copying keeps the writer off the fixture's ctx, so later device draws in the same test
        // do not export; the failure count is read from the copy that did the export.
        CDrawContext cad = ctx;
        cad.AttachCadWriter(&writer);
        item.Draw(&dc, cad);
        failures = cad.GetCadFailureCount();
    }

    CScriptedUi ui;
    CDrawContext ctx;
    CRecordDC dc;
    CDocItemText item;
    int failures = 0;
};

// --- Drawing on a device ----------------------------------------------------------------------

TEST_F(DocItemTextFixture, DefaultsShowOnlyTheText)
{
    // A fresh text item reports category 4 and type 4 and cannot be activated. Its default frame
    // and fill draw nothing visible, so only the text shows, drawn transparently in the device
    // rectangle.
    EXPECT_EQ(item.GetCategory(), 4);
    EXPECT_EQ(item.GetTypeCode(), 4);
    EXPECT_FALSE(item.CanActivate());
    item.Draw(&dc, ctx);
    for (const CRecordDC::Record& r : dc.Records())
        if (r.kind == CRecordDC::Kind::Rectangle) {
            // Null frame pen and hollow fill: nothing to see.
            EXPECT_EQ(r.pen.lopnStyle, UINT(PS_NULL));
            EXPECT_EQ(r.brush.lbStyle, UINT(BS_NULL));
        }
    auto texts = Texts(dc);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "Hello");
    EXPECT_EQ(texts[0]->rect, (RECT{100, 200, 500, 300}));
    EXPECT_EQ(texts[0]->format, DT_NOPREFIX | DT_WORDBREAK | DT_NOCLIP);
    EXPECT_EQ(texts[0]->bkMode, TRANSPARENT);
}

TEST_F(DocItemTextFixture, FormatFlagsFollowAlignmentWrapAndClip)
{
    // The first case is the default combination, equal to DT_NOPREFIX | DT_WORDBREAK | DT_NOCLIP.
    // The format is recomputed after each setter, and Draw then uses the one left by the last
    // case.
    struct Case {
        int alignment;
        BOOL wrap, clip;
        UINT format;
    } cases[] = {
        {0, TRUE, FALSE, 0x910},
        {1, TRUE, FALSE, 0x911},
        {2, FALSE, TRUE, 0x802},
        {1, FALSE, FALSE, 0x901},
    };
    for (const Case& c : cases) {
        item.SetAlignment(c.alignment);
        item.SetWordWrap(c.wrap);
        item.SetClip(c.clip);
        EXPECT_EQ(item.GetDrawTextFormat(), c.format);
    }
    dc.ClearRecords();
    item.Draw(&dc, ctx);
    ASSERT_EQ(Texts(dc).size(), 1u);
    EXPECT_EQ(Texts(dc)[0]->format, 0x901u);

    // 3 lies outside the accepted 0, 1 and 2, so the last valid alignment stays.
    item.SetAlignment(3); // ignored
    EXPECT_EQ(item.GetAlignment(), 1);
}

TEST_F(DocItemTextFixture, FrameAndFillOnTheDevice)
{
    item.GetFramePen().Set(PS_SOLID, 3, RGB(0, 255, 0));
    item.GetFill().Set(BS_SOLID, RGB(255, 0, 0), HS_CROSS);
    item.GetFill().SetBkColor(RGB(0, 0, 255));
    item.GetFont().SetColor(RGB(1, 2, 3));
    item.Draw(&dc, ctx);
    ASSERT_GE(dc.Records().size(), 2u);
    // The frame rectangle is recorded first, before the text, carrying the fill's brush and
    // background colour.
    const CRecordDC::Record& frame = dc.Records()[0];
    EXPECT_EQ(frame.kind, CRecordDC::Kind::Rectangle);
    EXPECT_EQ(frame.rect, (RECT{100, 200, 500, 300}));
    EXPECT_EQ(frame.pen.lopnColor, RGB(0, 255, 0));
    EXPECT_EQ(frame.pen.lopnWidth.x, 3); // the frame pen does not follow the zoom
    EXPECT_EQ(frame.brush.lbColor, RGB(255, 0, 0));
    EXPECT_EQ(frame.bkColor, RGB(0, 0, 255));
    EXPECT_EQ(Texts(dc)[0]->textColor, RGB(1, 2, 3));

    // Monochrome text is black; the DC gets its colours back.
    CDrawContext mono = ctx;
    mono.SetColorOutput(FALSE);
    dc.ClearRecords();
    item.Draw(&dc, mono);
    // Monochrome output forces black text whatever the font colour. After drawing, the DC's text
    // colour is black and its background white.
    EXPECT_EQ(Texts(dc)[0]->textColor, 0u);
    EXPECT_EQ(dc.GetTextColor(), 0u);
    EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));

    // Without fill only the outline.
    item.GetFill().SetVisible(FALSE);
    dc.ClearRecords();
    item.Draw(&dc, ctx);
    EXPECT_EQ(dc.Records()[0].kind, CRecordDC::Kind::Rectangle);
    EXPECT_EQ(dc.Records()[0].brush.lbStyle, UINT(BS_NULL));
}

// --- CAD export ----------------------------------------------------------------------------------

TEST_F(DocItemTextFixture, CadExportOfTheDefaultItemIsItsTextOnly)
{
    // With the default frame and fill nothing reaches the device; export goes only to the writer,
    // in page units, inside one group. Alignment 0 is written as 1, and 12 is the point size.
    CRecordCadWriter writer;
    ExportTo(writer);
    EXPECT_TRUE(dc.Records().empty());
    EXPECT_EQ(writer.Log(), (Log{"BeginGroup", "SetPen 5 #000000", "ResetPen", "SetFontFace ＭＳ ゴシック",
                                 "TextInRect 1000,2000,5000,3000 1 12 #000000 Hello", "ResetFont", "EndGroup"}));
}

TEST_F(DocItemTextFixture, CadFrameAndFillCases)
{
    struct Case {
        const char* name;
        BOOL fill, pen;
        Log frame;
    } cases[] = {
        {"fill and frame", TRUE, TRUE,
         {"FillRectSolid 1000,2000,5000,3000 #FF0000", "SetPen 0 #00FF00", "Rectangle 1000,2000,5000,3000",
          "ResetPen"}},
        {"fill without frame", TRUE, FALSE, {}},
        {"frame only", FALSE, TRUE, {"SetPen 0 #00FF00", "Rectangle 1000,2000,5000,3000", "ResetPen"}},
        {"neither", FALSE, FALSE, {}},
    };
    // The text is emptied so each log holds only frame and fill entries between the font face set
    // and reset. The fill is exported only together with a visible frame, as the "fill without
    // frame" case shows.
    item.SetText("");
    item.GetFramePen().Set(PS_SOLID, 1, RGB(0, 255, 0));
    item.GetFill().Set(BS_SOLID, RGB(255, 255, 0), HS_CROSS);
    item.GetFill().SetBkColor(RGB(0, 0, 255));
    for (const Case& c : cases) {
        item.GetFill().SetVisible(c.fill);
        item.GetFramePen().SetVisible(c.pen);
        CRecordCadWriter writer;
        ExportTo(writer);
        Log expected{"BeginGroup"};
        expected.insert(expected.end(), c.frame.begin(), c.frame.end());
        expected.insert(expected.end(), {"SetFontFace ＭＳ ゴシック", "ResetFont", "EndGroup"});
        EXPECT_EQ(writer.Log(), expected) << c.name;
    }
}

TEST_F(DocItemTextFixture, CadTextAlignmentSubItemsAndFailures)
{
    // A sub-item, one with a parent, is exported without BeginGroup and EndGroup. A failing
    // TextInRect leaves no entry but adds one to the context's failure count.
    item.SetAlignment(2);
    CDocItemText parent;
    item.SetParentItem(&parent);
    item.GetFramePen().SetVisible(FALSE);
    CRecordCadWriter writer;
    writer.SetFailing("TextInRect");
    ExportTo(writer);
    EXPECT_EQ(writer.Log(), (Log{"SetFontFace ＭＳ ゴシック", "ResetFont"}));
    EXPECT_EQ(failures, 1);

    CRecordCadWriter ok;
    item.SetAlignment(1);
    ExportTo(ok);
    // Index 0 is SetFontFace; alignment 1 is written as 2.
    EXPECT_EQ(ok.Log()[1], "TextInRect 1000,2000,5000,3000 2 12 #000000 Hello");
}

// The CAD file gets the text in the lines the page shows: broken where DrawText breaks it
// (at a space or after a double-byte character, a long word kept whole), never where a
// character would first overflow. 12-point characters are 8 and 16 pixels wide here, and
// a pixel is 10 page units.
TEST_F(DocItemTextFixture, CadTextBreaksWhereThePageDoes)
{
    // "一二三四" in 350 units (35 pixels) fits two 16-pixel characters per line. "ABCDEFGHIJ" needs 80
    // pixels in 40 but has no break point, so it stays whole. Without wrap, the space is not a
    // break.
    struct Case {
        const char* text;
        int width; // page units
        BOOL wrap;
        std::vector<std::string> lines;
    } cases[] = {
        // 192 pixels in 184: the page breaks after "～", not before ")".
        {"開口幅： 0.0 ～ 28.6(mm)", 1840, TRUE, {"開口幅： 0.0 ～", "28.6(mm)"}},
        {"開口幅： 0.0 ～ 28.6(mm)", 4000, TRUE, {"開口幅： 0.0 ～ 28.6(mm)"}},
        {"ABCDEFGHIJ", 400, TRUE, {"ABCDEFGHIJ"}},
        {"ABC DEFGHIJ", 400, FALSE, {"ABC DEFGHIJ"}},
        {"上段\r\n下段 表", 4000, TRUE, {"上段", "下段 表"}},
        {"一二三四", 350, TRUE, {"一二", "三四"}},
    };
    item.GetFramePen().SetVisible(FALSE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        item.SetText(c.text);
        item.SetWordWrap(c.wrap);
        item.SetRect(RECT{1000, 2000, 1000 + c.width, 6000});
        dc.ClearRecords();
        item.Draw(&dc, ctx);
        ASSERT_EQ(Texts(dc).size(), 1u);
        EXPECT_EQ(Texts(dc)[0]->lines, c.lines);

        CRecordCadWriter writer;
        ExportTo(writer);
        // The CAD entry carries the same lines the device showed, joined with "\n", in the
        // rectangle given in page units.
        std::string joined;
        for (const std::string& line : c.lines)
            joined += (joined.empty() ? "" : "\n") + line;
        CString entry;
        entry.Format("TextInRect 1000,2000,%d,6000 1 12 #000000 %s", 1000 + c.width, joined.c_str());
        EXPECT_EQ(writer.Log(),
                  (Log{"BeginGroup", "SetFontFace ＭＳ ゴシック", entry.str(), "ResetFont", "EndGroup"}));
    }
}

// --- Captions with a unit below ------------------------------------------------------------------

TEST_F(DocItemTextFixture, SplitUnitOnlyInNarrowItems)
{
    // The threshold is the height of one character, and narrow is one less. Per the cases, a split
    // happens only when the width is at most that height. The result is the index of the last "("
    // after the first character that has a ")" after it, and 0 means no split.
    const SIZE e = GetTextSizeInFont("国", item.GetFont(), 1, 1);
    const int narrow = e.cy - 1;
    struct Case {
        const char* text;
        int width;
        int split;
    } cases[] = {
        {"深度 (m)", narrow, 5},
        {"深度 (m)", e.cy + 1, 0}, // wider than one character
        {"深度 (m)", e.cy, 5},
        {"(m)", narrow, 0},        // index 0 is never examined
        {"ab(c", narrow, 0},       // no ")" after it
        {"ab)c(", narrow, 0},
        {"A(b)(c)", narrow, 4},
        {"", narrow, 0},
    };
    for (const Case& c : cases) {
        item.SetText(c.text);
        item.SetSize(SIZE{c.width, 4000});
        EXPECT_EQ(item.SplitUnit(&dc, ctx), c.split) << c.text << " " << c.width;
    }
}

TEST_F(DocItemTextFixture, NarrowCaptionDrawsTheUnitCentredBelowTheWrappedHead)
{
    item.SetRect(RECT{1000, 2000, 1400, 6000});
    item.SetText("深度 (m)");
    // Each 16-pixel character of the head takes a line of its own in 4 mm: two lines of
    // 16 pixels at 96 dpi, 8.47 mm, plus 0.5 mm.
    EXPECT_EQ(item.MeasureWrappedHeight(&dc, "深度"), 896);
    EXPECT_EQ(item.MeasureWrappedHeight(&dc, "深\r\n度"), 896); // paragraphs are wrapped apart
    EXPECT_EQ(item.MeasureWrappedHeight(nullptr, "深度"), 896);

    const SIZE unit = GetTextSizeInFont("(m)", item.GetFont(), 1, 1);
    // The unit's box is centred on 1200, midway between 1000 and 1400. It starts at 2896, the
    // item's top plus the measured head height of 896.
    const RECT box{1200 - unit.cx / 2, 2896, 1200 - unit.cx / 2 + unit.cx, 2896 + unit.cy};

    dc.ClearRecords();
    item.DrawWithUnitBelow(&dc, ctx);
    auto texts = Texts(dc);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text, "深度");
    EXPECT_EQ(texts[0]->rect, (RECT{100, 200, 140, 600}));
    EXPECT_EQ(texts[1]->text, "(m)");
    // The unit is drawn centred, without word wrap, in the device form of its box, while the head
    // keeps the item's own rectangle.
    EXPECT_EQ(texts[1]->format, DT_NOPREFIX | DT_CENTER);
    EXPECT_EQ(texts[1]->rect, ctx.PageToDeviceRect(box));

    CRecordCadWriter writer;
    CDrawContext cad = ctx;
    cad.AttachCadWriter(&writer);
    // In the CAD log the head and the unit each get their own font face set and reset inside one
    // group; the unit's centred alignment is written as 2.
    item.GetFramePen().SetVisible(FALSE);
    item.DrawWithUnitBelow(&dc, cad);
    CString unitEntry;
    unitEntry.Format("TextInRect %d,%d,%d,%d 2 12 #000000 (m)", int(box.left), int(box.top), int(box.right),
                     int(box.bottom));
    EXPECT_EQ(writer.Log(), (Log{"BeginGroup", "SetFontFace ＭＳ ゴシック",
                                 "TextInRect 1000,2000,1400,6000 1 12 #000000 深度", "ResetFont",
                                 "SetFontFace ＭＳ ゴシック", unitEntry.str(), "ResetFont", "EndGroup"}));

    // Wide: drawn as one text.
    item.SetRect(RECT{1000, 2000, 9000, 6000});
    dc.ClearRecords();
    item.DrawWithUnitBelow(&dc, ctx);
    ASSERT_EQ(Texts(dc).size(), 1u);
    EXPECT_EQ(Texts(dc)[0]->text, "深度 (m)");
}

// --- Serialisation -----------------------------------------------------------------------------

size_t BaseLength(CDocItemText& item)
{
    CArchive ar;
    // The qualified call runs only the base-class Serialize, so its length is the offset where the
    // text item's own fields begin.
    item.CTavixDocItem::Serialize(ar);
    return ar.GetBuffer().size();
}

TEST_F(DocItemTextFixture, RecordLayoutAndRoundTrip)
{
    item.SetAlignment(2);
    item.SetClip(TRUE);
    item.SetText("A\r\nB");
    item.EnableProperties(FALSE);
    item.GetFramePen().Set(PS_DOT, 1, RGB(9, 8, 7));
    item.GetFont().SetPointSize(20);
    const ByteVector bytes = Store(item);
    const size_t base = BaseLength(item);

    ByteVector expected;
    // After the base record come version 100, alignment 2, word wrap 1 (its default) and clip 1.
    // The text follows as a length byte and its bytes, then an int 0, the frame pen and fill
    // blocks, and the font's own record.
    for (uint32_t v : {100u, 2u, 1u, 1u})
        PutInt(expected, v);
    expected.insert(expected.end(), {4, 'A', '\r', '\n', 'B'});
    PutInt(expected, 0);
    for (uint32_t v : {100u, 1u, 1u, uint32_t(RGB(9, 8, 7)), 0xFFFFFFu, 100u, uint32_t(PS_DOT), 1u})
        PutInt(expected, v); // frame pen
    for (uint32_t v : {100u, 1u, 1u, 0u, 0xFFFFFFu, 100u, uint32_t(BS_NULL), uint32_t(HS_DIAGCROSS)})
        PutInt(expected, v); // fill
    CArchive font;
    item.GetFont().Serialize(font);
    expected.insert(expected.end(), font.GetBuffer().begin(), font.GetBuffer().end());
    EXPECT_EQ(ByteVector(bytes.begin() + long(base), bytes.end()), expected);

    CDocItemText copy;
    copy.SetFileVersion(100);
    CArchive in(bytes);
    // Reading back restores each field, and storing the copy gives the same bytes again.
    copy.Serialize(in);
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(copy.GetText(), "A\r\nB");
    EXPECT_EQ(copy.GetAlignment(), 2);
    EXPECT_TRUE(copy.GetWordWrap());
    EXPECT_TRUE(copy.GetClip());
    EXPECT_FALSE(copy.ArePropertiesAllowed());
    EXPECT_EQ(copy.GetFont().GetPointSize(), 20);
    EXPECT_EQ(copy.GetFramePen().GetStyle(), PS_DOT);
    EXPECT_EQ(copy.GetRect(), item.GetRect());
    EXPECT_EQ(Store(copy), bytes);
}

TEST_F(DocItemTextFixture, LoadingNormalisesFlagsAndReadsOldFilesWithoutVersions)
{
    ByteVector bytes = Store(item);
    const size_t base = BaseLength(item);
    // Word wrap stored as 7 reads as 1.
    bytes[base + 8] = 7;
    ByteVector old = bytes;
    // The later field is erased first so that the earlier one, the base version at bytes 2 to 5,
    // stays at its offset; the result reads as a version-99 record.
    old.erase(old.begin() + long(base), old.begin() + long(base) + 4);
    old.erase(old.begin() + 2, old.begin() + 6);

    CDocItemText a;
    a.SetFileVersion(100);
    CArchive in(bytes);
    a.Serialize(in);
    EXPECT_EQ(a.GetWordWrap(), TRUE);

    CDocItemText b;
    b.SetFileVersion(99);
    CArchive inOld(old);
    b.Serialize(inOld);
    EXPECT_EQ(inOld.Remaining(), 0u);
    EXPECT_EQ(b.GetText(), "Hello");
}

TEST_F(DocItemTextFixture, DamagedRecordsThrowAndKeepTheText)
{
    const ByteVector bytes = Store(item);
    // Each truncated prefix must throw and leave the text set beforehand.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CDocItemText copy;
        copy.SetText("kept");
        copy.SetFileVersion(100);
        CArchive in(bytes.data(), cut);
        EXPECT_THROW(copy.Serialize(in), CArchiveException) << cut;
        EXPECT_EQ(copy.GetText(), "kept");
    }
    FeedDamagedCopies<CDocItemText>(bytes, 11);
}

// --- Sheet, placement and size -----------------------------------------------------------------

TEST_F(DocItemTextFixture, SheetEditsTextAlignmentFrameAndFill)
{
    // The handler runs when OnProperties opens the sheet. It checks that the text page is filled
    // from the item, edits the text and alignment, then switches to the background page at index
    // 1.
    ui.OnDialog<DocItemTextSheet>([](DocItemTextSheet& s) {
        EXPECT_EQ(s.GetWindowText(), "ﾌﾟﾛﾊﾟﾃｨ");
        DocItemTextPage& text = s.TextPage();
        EXPECT_EQ(text.GetWindowText(), "ﾃｷｽﾄ");
        EXPECT_EQ(text.GetDlgItemText(IDC_DOCITEM_TEXT), "Hello");
        EXPECT_EQ(text.Controls().GetCurSel(IDC_DOCITEM_TEXT_ALIGN), 0);
        EXPECT_EQ(text.Controls().GetItemText(IDC_DOCITEM_TEXT_ALIGN, 2), "右寄せ");
        text.SetDlgItemText(IDC_DOCITEM_TEXT, "New\r\ntext");
        text.Controls().SetCurSel(IDC_DOCITEM_TEXT_ALIGN, 1);
        ASSERT_TRUE(s.SetActivePage(1));

        DocItemTextBgPage& bg = s.BgPage();
        EXPECT_EQ(bg.GetWindowText(), "背景");
        // With the default null frame pen the width control is hidden, and both combos start at
        // null styles.
        EXPECT_FALSE(bg.Controls().IsVisible(IDC_PEN_WIDTH));
        EXPECT_EQ(bg.PenStyleCombo().GetStyle(), PS_NULL);
        EXPECT_EQ(bg.PatternCombo().GetBrushStyle(), BS_NULL);
        bg.PenStyleCombo().SetStyle(PS_DASH);
        bg.PenColorCombo().SetColor(CColorCombo::TableColor(9));
        bg.PatternCombo().SetPattern(BS_HATCHED, HS_CROSS);
        // Choosing a fill colour shows at once in the pattern samples.
        bg.Controls().SetCurSel(IDC_FILL_COLOR, 12);
        bg.OnNotify(IDC_FILL_COLOR, CBN_SELCHANGE);
        EXPECT_EQ(bg.PatternCombo().GetForeColor(), CColorCombo::TableColor(12));
        s.PressButton(IDOK);
    });
    // OK applies both pages: the item takes the text, alignment, pen style and colour, the hatch
    // pattern and the fill colour chosen on the combo.
    EXPECT_TRUE(item.OnProperties(nullptr));
    EXPECT_EQ(item.GetText(), "New\r\ntext");
    EXPECT_EQ(item.GetAlignment(), 1);
    EXPECT_EQ(item.GetFramePen().GetStyle(), PS_DASH);
    EXPECT_EQ(item.GetFramePen().GetColor(), CColorCombo::TableColor(9));
    EXPECT_EQ(item.GetFill().GetStyle(), BS_HATCHED);
    EXPECT_EQ(item.GetFill().GetHatch(), HS_CROSS);
    EXPECT_EQ(item.GetFill().GetColor(), CColorCombo::TableColor(12));
}

TEST_F(DocItemTextFixture, FontButtonAndUnselectedAlignment)
{
    LOGFONT chosen = item.GetFont().GetLogFont();
    chosen.lfWeight = 700;
    // QueueFont gives the result the next font dialog returns.
    ui.QueueFont(chosen, RGB(0, 0, 128));
    item.SetAlignment(2);
    ui.OnDialog<DocItemTextSheet>([](DocItemTextSheet& s) {
        s.PressButton(IDC_DOCITEM_TEXT_FONT); // reaches the active page
        // -1 leaves no alignment selected.
        s.TextPage().Controls().SetCurSel(IDC_DOCITEM_TEXT_ALIGN, -1);
        s.PressButton(IDOK);
    });
    // One font dialog was shown, and its weight and colour reached the item's font.
    EXPECT_TRUE(item.OnProperties(nullptr));
    EXPECT_EQ(ui.FontDialogCount(), 1);
    EXPECT_EQ(item.GetFont().GetLogFont().lfWeight, 700);
    EXPECT_EQ(item.GetFont().GetColor(), RGB(0, 0, 128));
    EXPECT_EQ(item.GetAlignment(), 2); // no selection keeps it
}

TEST_F(DocItemTextFixture, CancelledOrRefusedSheetLeavesTheItem)
{
    // Cancel discards the text typed on the sheet, and OnProperties returns FALSE.
    ui.OnDialog<DocItemTextSheet>([](DocItemTextSheet& s) {
        s.TextPage().SetDlgItemText(IDC_DOCITEM_TEXT, "changed");
        s.PressButton(IDCANCEL);
    });
    EXPECT_FALSE(item.OnProperties(nullptr));
    EXPECT_EQ(item.GetText(), "Hello");

    // With properties disabled, OnProperties returns FALSE and shows this message box instead.
    item.EnableProperties(FALSE);
    EXPECT_FALSE(item.OnProperties(nullptr));
    EXPECT_EQ(ui.LastMessage().text, "ﾌﾟﾛﾊﾟﾃｨは開けません。");
    EXPECT_EQ(ui.LastMessage().caption, "ﾌﾟﾛﾊﾟﾃｨ");
    EXPECT_EQ(ui.LastMessage().flags, MB_OK);
}

TEST(DocItemTextPlacement, CancelOnTheSheetOfANewTextPlacesNothing)
{
    CScriptedUi ui;
    FakeDocView view;
    CTavixDocPage page;
    page.SetView(&view);
    // No handler is queued, so the new text's sheet ends without OK. CreateItemAt returns -1 and
    // the page stays empty, though one dialog was opened.
    EXPECT_EQ(page.CreateItemAt(CTavixDocItem::kTypeText, 0, POINT{500, 700}, SIZE{}), -1);
    EXPECT_EQ(page.GetItemCount(), 0);
    ASSERT_EQ(ui.Dialogs().size(), 1u);

    ui.OnDialog<DocItemTextSheet>([](DocItemTextSheet& s) {
        s.TextPage().SetDlgItemText(IDC_DOCITEM_TEXT, "Title");
        s.PressButton(IDOK);
    });
    // Once confirmed, the item goes in at index 0 at the given point, sized to its text with the
    // same 2, 2 arguments FitToText uses.
    ASSERT_EQ(page.CreateItemAt(CTavixDocItem::kTypeText, 0, POINT{500, 700}, SIZE{}), 0);
    auto* text = dynamic_cast<CDocItemText*>(page.GetItem(0));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "Title");
    EXPECT_EQ(text->GetPosition(), (POINT{500, 700}));
    EXPECT_EQ(text->GetSize(), GetTextSizeInFont("Title", text->GetFont(), 2, 2));
}

TEST(DocItemTextSize, FitToTextNeedsAViewAndAText)
{
    CDocItemText item;
    item.SetText("Hello");
    // Without a view FitToText gives 8000 × 800, and with a view it measures the text. An empty
    // text goes back to 8000 × 800 even after a fit.
    item.FitToText();
    EXPECT_EQ(item.GetSize(), (SIZE{8000, 800}));
    FakeDocView view;
    item.SetView(&view);
    item.FitToText();
    EXPECT_EQ(item.GetSize(), GetTextSizeInFont("Hello", item.GetFont(), 2, 2));
    item.SetText("");
    item.FitToText();
    EXPECT_EQ(item.GetSize(), (SIZE{8000, 800}));
}

} // namespace
