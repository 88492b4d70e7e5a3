/*
 * Tests the colour, line style, line width and fill pattern combos in three ways: how each maps a
 * value to an entry and reads a value back, what DrawItem records on a CRecordDC for one entry,
 * and how CAttrComboBox shows a combo in Qt. A combo has entries only after Init. A combo
 * subclassed onto a CDialogModel control keeps its entries and selection in the dialog's control
 * store. CControlBinder copies that selection between the store and a Qt box with Pull and Push.
 */
#include "document/CColorCombo.h"
#include "document/CFillPatternCombo.h"
#include "document/CLineStyleCombo.h"
#include "document/CLineWidthCombo.h"
#include "document/ui/CAttrComboBox.h"
#include "platform/CDialogModel.h"
#include "platform/CRecordDC.h"
#include "platform/qt/CControlBinder.h"
#include "support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>

#include <memory>

namespace {

// --- Value and entry mapping ---------------------------------------------------------

TEST(AttrCombo, SettersDoNothingBeforeInit)
{
    // Before Init there are no entries, so setters are ignored and getters return their defaults:
    // colour 0, PS_NULL, width 1, and BS_NULL with HS_BDIAGONAL and no selection.
    CColorCombo color;
    color.SetColor(RGB(255, 0, 0));
    EXPECT_EQ(color.GetColor(), 0u);
    EXPECT_EQ(color.GetCount(), 0);

    CLineStyleCombo style;
    style.SetStyle(PS_DASH);
    EXPECT_EQ(style.GetStyle(), PS_NULL);

    CLineWidthCombo width;
    width.SetWidth(5);
    EXPECT_EQ(width.GetWidth(), 1);

    CFillPatternCombo fill;
    fill.SetPattern(BS_HATCHED, HS_CROSS);
    EXPECT_EQ(fill.GetBrushStyle(), BS_NULL);
    EXPECT_EQ(fill.GetHatchStyle(), HS_BDIAGONAL);
    EXPECT_EQ(fill.GetCurSel(), -1);
}

TEST(AttrCombo, ColorComboMapsColoursToEntries)
{
    CColorCombo combo;
    combo.Init(RGB(0, 0, 0));
    ASSERT_EQ(combo.GetCount(), 20);
    // Item data holds COLORREF values laid out as 0x00BBGGRR, so entry 13 is pure red and entry 9
    // has red A6, green CA and blue F0.
    EXPECT_EQ(combo.GetItemData(13), 0x0000FFu);
    EXPECT_EQ(combo.GetItemData(9), 0xF0CAA6u);

    // FindColorIndex gives the entry for a colour, and SetColor selects that entry. A colour not
    // in the table, or a PALETTEINDEX past entry 19, falls to entry 0, which is black. A
    // PALETTEINDEX inside the table selects that entry directly. The listed 0x7F colours land on
    // the entries that hold 0x80.
    const struct {
        COLORREF color;
        int index;
        COLORREF result;
    } cases[] = {
        {0x123456, 0, 0x000000},         // unknown colour: black
        {PALETTEINDEX(13), 13, 0x0000FF},
        {PALETTEINDEX(25), 0, 0x000000}, // past the table
        {0xFFFF00, 18, 0xFFFF00},
        {0x7F0000, 4, 0x800000},         // half-intensity colours: nearest dark entry
        {0x7F7F7F, 12, 0x808080},
        {0xFF7F00, 6, 0x808000},
        {0x00007F, 1, 0x000080},
        {0xC0C0C0, 7, 0xC0C0C0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CColorCombo::FindColorIndex(c.color), c.index) << std::hex << c.color;
        combo.SetColor(c.color);
        EXPECT_EQ(combo.GetCurSel(), c.index);
        EXPECT_EQ(combo.GetColor(), c.result);
    }
    // No selection reads as colour 0.
    combo.SetCurSel(-1);
    EXPECT_EQ(combo.GetColor(), 0u);

    // Calling Init again selects the new colour (white, at entry 19) without adding 20 more
    // entries.
    combo.Init(0xFFFFFF);   // a second Init keeps the entries
    EXPECT_EQ(combo.GetCount(), 20);
    EXPECT_EQ(combo.GetCurSel(), 19);
}

TEST(AttrCombo, LineStyleAndWidthMapValuesToEntries)
{
    CLineStyleCombo style;
    style.Init(PS_SOLID);
    // Six entries, with PS_NULL first.
    ASSERT_EQ(style.GetCount(), 6);
    EXPECT_EQ(style.GetItemData(0), DWORD(PS_NULL));
    // PS_INSIDEFRAME and -1 have no entry, so they select entry 0 and read back as PS_NULL, just
    // as no selection does.
    const int styles[][3] = {// style, entry, read back
                             {PS_SOLID, 1, PS_SOLID},   {PS_DASH, 2, PS_DASH},
                             {PS_DASHDOTDOT, 5, PS_DASHDOTDOT}, {PS_NULL, 0, PS_NULL},
                             {PS_INSIDEFRAME, 0, PS_NULL}, {-1, 0, PS_NULL}};
    for (const auto& c : styles) {
        style.SetStyle(c[0]);
        EXPECT_EQ(style.GetCurSel(), c[1]) << c[0];
        EXPECT_EQ(style.GetStyle(), c[2]) << c[0];
    }
    style.SetCurSel(-1);
    EXPECT_EQ(style.GetStyle(), PS_NULL);

    CLineWidthCombo width;
    width.Init(3);
    ASSERT_EQ(width.GetCount(), 3);
    // The three entries hold widths 1, 3 and 5. Any other width selects entry 0 and reads back as
    // 1.
    const int widths[][3] = {{1, 0, 1}, {3, 1, 3}, {5, 2, 5}, {2, 0, 1}, {0, 0, 1}, {7, 0, 1}};
    for (const auto& c : widths) {
        width.SetWidth(c[0]);
        EXPECT_EQ(width.GetCurSel(), c[1]) << c[0];
        EXPECT_EQ(width.GetWidth(), c[2]) << c[0];
    }
}

TEST(AttrCombo, FillPatternMapsStyleAndHatchToEntries)
{
    CFillPatternCombo fill;
    // Choosing BS_SOLID selects entry 1, yet HS_CROSS is still the hatch read back.
    fill.Init(BS_SOLID, HS_CROSS);
    ASSERT_EQ(fill.GetCount(), 8);
    EXPECT_EQ(fill.GetCurSel(), 1);
    EXPECT_EQ(fill.GetHatchStyle(), HS_CROSS);   // solid keeps the remembered hatch

    // Entries run null, solid, then the hatches BDIAGONAL, FDIAGONAL, DIAGCROSS, CROSS, HORIZONTAL
    // and VERTICAL at 2 to 7. With BS_NULL, the given hatch is still stored. An unknown hatch
    // picks entry 2, and the unknown style 7 falls to solid while keeping the hatch.
    const struct {
        int style, hatch, index, readStyle, readHatch;
    } cases[] = {
        {BS_NULL, HS_VERTICAL, 0, BS_NULL, HS_VERTICAL},
        {BS_HATCHED, HS_HORIZONTAL, 6, BS_HATCHED, HS_HORIZONTAL},
        {BS_HATCHED, HS_VERTICAL, 7, BS_HATCHED, HS_VERTICAL},
        {BS_HATCHED, HS_FDIAGONAL, 3, BS_HATCHED, HS_FDIAGONAL},
        {BS_HATCHED, HS_BDIAGONAL, 2, BS_HATCHED, HS_BDIAGONAL},
        {BS_HATCHED, HS_CROSS, 5, BS_HATCHED, HS_CROSS},
        {BS_HATCHED, HS_DIAGCROSS, 4, BS_HATCHED, HS_DIAGCROSS},
        {BS_HATCHED, 9, 2, BS_HATCHED, HS_BDIAGONAL},   // unknown hatch remembered as 3
        {7, HS_CROSS, 1, BS_SOLID, HS_CROSS},
    };
    for (const auto& c : cases) {
        fill.SetPattern(c.style, c.hatch);
        EXPECT_EQ(fill.GetCurSel(), c.index) << c.style << "/" << c.hatch;
        EXPECT_EQ(fill.GetBrushStyle(), c.readStyle);
        EXPECT_EQ(fill.GetHatchStyle(), c.readHatch);
    }
    // Indices outside 0 to 7 map to BS_NULL.
    EXPECT_EQ(CFillPatternCombo::IndexToStyle(-1), BS_NULL);
    EXPECT_EQ(CFillPatternCombo::IndexToStyle(8), BS_NULL);
}

// Attached to a dialog model's control, the selection is the store's.
TEST(AttrCombo, AttachedComboUsesTheControlStore)
{
    enum { IDC_LINE_WIDTH = 1201 };
    CDialogModel dlg(100);
    CLineWidthCombo width;
    // Subclassing onto control 1201 makes the combo keep its entries and selection in the dialog's
    // control store. So Init(5) shows there as 3 entries, selection 2 and text 5, and a selection
    // set on the store is what GetWidth reads.
    width.SubclassDlgItem(IDC_LINE_WIDTH, &dlg);
    width.Init(5);
    EXPECT_EQ(dlg.Controls().GetCount(IDC_LINE_WIDTH), 3);
    EXPECT_EQ(dlg.Controls().GetCurSel(IDC_LINE_WIDTH), 2);
    EXPECT_EQ(dlg.Controls().GetText(IDC_LINE_WIDTH), "5");
    dlg.Controls().SetCurSel(IDC_LINE_WIDTH, 1);
    EXPECT_EQ(width.GetWidth(), 3);
}

// --- Drawing ---------------------------------------------------------------------------

const RECT kItem{0, 0, 100, 24};

TEST(AttrCombo, ColorEntryIsAFilledSample)
{
    CColorCombo combo;
    combo.Init(0);
    CRecordDC dc;
    // Entry 13 is drawn as one FillRect, inset 2 pixels on each side of the 100 x 24 item, in the
    // entry's colour.
    combo.DrawItem(&dc, 13, kItem, 0);
    ASSERT_EQ(dc.Records().size(), 1u);
    const auto& r = dc.Records()[0];
    EXPECT_EQ(r.kind, CRecordDC::Kind::FillRect);
    EXPECT_EQ(r.rect, (RECT{2, 2, 98, 22}));
    EXPECT_EQ(r.brush.lbColor, 0x0000FFu);
}

TEST(AttrCombo, LineEntriesAreMiddleLinesAndNoneIsText)
{
    CLineStyleCombo style;
    style.Init(PS_DOT);
    CRecordDC dc;
    style.DrawItem(&dc, 3, kItem, 0);
    ASSERT_EQ(dc.Records().size(), 1u);
    const auto& line = dc.Records()[0];
    EXPECT_EQ(line.kind, CRecordDC::Kind::Polyline);
    // The line runs across the vertical middle, y = 24 / 2 = 12, from 4 pixels inside the left
    // edge to 4 pixels inside the right. The background mode is transparent, so the gaps in a
    // dotted pen are left unpainted.
    EXPECT_EQ(line.points[0], (POINT{4, 12}));
    EXPECT_EQ(line.points[1], (POINT{96, 12}));
    EXPECT_EQ(line.pen.lopnStyle, UINT(PS_DOT));
    EXPECT_EQ(line.bkMode, TRANSPARENT);

    dc.ClearRecords();
    // Entry 0, PS_NULL, is drawn as text rather than as a line.
    style.DrawItem(&dc, 0, kItem, 0);
    ASSERT_EQ(dc.Records().size(), 1u);
    EXPECT_EQ(dc.Records()[0].kind, CRecordDC::Kind::DrawText);
    EXPECT_EQ(dc.Records()[0].text, "無し");
    EXPECT_EQ(dc.Records()[0].font.lfHeight, -13);   // 10 points at 96 dpi

    CLineWidthCombo width;
    width.Init(1);
    dc.ClearRecords();
    width.DrawItem(&dc, 2, kItem, 0);
    ASSERT_EQ(dc.Records().size(), 1u);
    // Entry 2 of the width combo draws with a 5-pixel pen.
    EXPECT_EQ(dc.Records()[0].pen.lopnWidth.x, 5);
}

TEST(AttrCombo, FillEntriesUseTheColoursAndTheFocusIsFramed)
{
    CFillPatternCombo fill;
    fill.Init(BS_HATCHED, HS_CROSS);
    fill.SetColors(RGB(255, 0, 0), RGB(0, 0, 255));
    CRecordDC dc;
    // SetColors supplies the hatch colour and the background between the hatch lines. ODS_FOCUS
    // adds a second Rectangle over the whole item with R2_NOT, which inverts the pixels under it.
    fill.DrawItem(&dc, 5, kItem, ODS_FOCUS);
    ASSERT_EQ(dc.Records().size(), 2u);
    const auto& sample = dc.Records()[0];
    EXPECT_EQ(sample.kind, CRecordDC::Kind::Rectangle);
    EXPECT_EQ(sample.rect, (RECT{2, 2, 98, 22}));
    EXPECT_EQ(sample.brush.lbStyle, UINT(BS_HATCHED));
    EXPECT_EQ(sample.brush.lbHatch, HS_CROSS);
    EXPECT_EQ(sample.brush.lbColor, RGB(255, 0, 0));
    EXPECT_EQ(sample.bkColor, RGB(0, 0, 255));
    const auto& focus = dc.Records()[1];
    EXPECT_EQ(focus.kind, CRecordDC::Kind::Rectangle);
    EXPECT_EQ(focus.rect, kItem);
    EXPECT_EQ(focus.rop2, R2_NOT);
    // The DC's state is given back.
    EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
}

// --- Qt view ---------------------------------------------------------------------------

TEST(AttrComboBox, ChoosingAnEntryGivesItsValue)
{
    CColorCombo color;
    CLineStyleCombo style;
    CLineWidthCombo width;
    CFillPatternCombo fill;
    color.Init(0);
    style.Init(PS_SOLID);
    width.Init(1);
    fill.Init(BS_NULL, HS_CROSS);

    // Each box takes its combo's entries and current selection, so the style box opens on entry 1,
    // PS_SOLID.
    CAttrComboBox colorBox(color), styleBox(style), widthBox(width), fillBox(fill);
    EXPECT_EQ(colorBox.count(), 20);
    EXPECT_EQ(fillBox.count(), 8);
    EXPECT_EQ(styleBox.currentIndex(), 1);

    // Choosing in a box sets the combo's selection. Colour entry 16 is COLORREF 0xFF0000, which is
    // pure blue, and fill entry 3 is the forward-diagonal hatch.
    colorBox.setCurrentIndex(16);
    styleBox.setCurrentIndex(4);
    widthBox.setCurrentIndex(2);
    fillBox.setCurrentIndex(3);
    EXPECT_EQ(color.GetColor(), 0xFF0000u);
    EXPECT_EQ(style.GetStyle(), PS_DASHDOT);
    EXPECT_EQ(width.GetWidth(), 5);
    EXPECT_EQ(fill.GetBrushStyle(), BS_HATCHED);
    EXPECT_EQ(fill.GetHatchStyle(), HS_FDIAGONAL);

    // The combo's setters show in the box.
    color.SetColor(PALETTEINDEX(2));
    EXPECT_EQ(colorBox.currentIndex(), 2);

    // The closed boxes and the entries of the lists are drawn by the combos.
    for (CAttrComboBox* box : {&colorBox, &styleBox, &widthBox, &fillBox}) {
        box->resize(box->sizeHint());
        EXPECT_FALSE(box->grab().toImage().isNull());
        // Row height in the popup list comes from the combo's GetItemHeight.
        EXPECT_EQ(box->view()->sizeHintForRow(0), box->Combo().GetItemHeight());
    }
    // Twenty rows, each 16 pixels high, are painted through the box's delegate onto a gray image.
    // At x 50, the pixel in the middle of row 13 is red, and the pixel in row 9 shows 0xF0CAA6 in
    // RGB order.
    QImage image(100, 16 * 20, QImage::Format_RGB32);
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        for (int row = 0; row < colorBox.count(); ++row) {
            QStyleOptionViewItem option;
            option.rect = QRect(0, row * 16, 100, 16);
            option.palette = colorBox.palette();
            colorBox.itemDelegate()->paint(&painter, option, colorBox.model()->index(row, 0));
        }
    }
    EXPECT_EQ(image.pixel(50, 13 * 16 + 8), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(50, 9 * 16 + 8), qRgb(0xA6, 0xCA, 0xF0));
}

TEST(AttrComboBox, BoundToTheControlOfADialogModel)
{
    enum { IDC_COLOR = 1301 };
    CDialogModel dlg(100);
    CColorCombo color;
    color.SubclassDlgItem(IDC_COLOR, &dlg);
    color.Init(RGB(0, 255, 0));
    CAttrComboBox box(color);
    // Pull copies the store's selection into the box: entry 14, for the green set by Init. Push
    // copies the box's entry 17 back, which the combo reads as magenta.
    CControlBinder binder(dlg, nullptr);
    binder.Bind(IDC_COLOR, &box);
    binder.Pull();
    EXPECT_EQ(box.currentIndex(), 14);
    box.setCurrentIndex(17);
    binder.Push();
    EXPECT_EQ(color.GetColor(), 0xFF00FFu);
}

} // namespace
