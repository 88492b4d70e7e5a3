/*
 * Exercises the colour, pen, fill and font attributes and the font and colour choosers, with
 * CRecordDC as the device and CScriptedUi answering dialogs from a queue. Store turns an attribute
 * into a ByteVector, and LoadBytes reads one back and throws CArchiveException. The tests move
 * from setters and defaults, to the pens, brushes and fonts built for a given zoom, resolution and
 * colour or monochrome output, to the exact stored byte layout. After that come round trips and
 * loads of cut-off or random bytes. Chooser tests queue each dialog answer before the DoModal call
 * that consumes it.
 */
#include "document/CColorAttr.h"
#include "document/CColorChooser.h"
#include "document/CDrawContext.h"
#include "document/CFillAttr.h"
#include "document/CFontAttr.h"
#include "document/CFontChooser.h"
#include "document/CPenAttr.h"
#include "common/Helpers.h"
#include "data/ShellServices.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"
#include "platform/CRecordDC.h"
#include "platform/CScriptedUi.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

// --- values and setters ------------------------------------------------------------------

TEST(DrawAttrTest, SettersIgnoreValuesOutOfRange)
{
    // Background mode keeps its last accepted value: 2 is taken, while 0 and 3 are dropped, so the
    // mode stays 2.
    CPenAttr pen;
    pen.SetBkMode(2);
    pen.SetBkMode(0);
    pen.SetBkMode(3);
    EXPECT_EQ(pen.GetBkMode(), 2);
    // A non-zero visibility such as 5 is stored as 1.
    EXPECT_EQ(pen.SetVisible(5), TRUE);
    EXPECT_EQ(pen.IsVisible(), 1);

    pen.Set(PS_DASH, 3, RGB(1, 2, 3));
    // After Set, style 7, style -1 and width 0 are all rejected, leaving PS_DASH and width 3, and
    // the LOGPEN built afterwards carries those same values.
    EXPECT_EQ(pen.SetStyle(7), 7);
    pen.SetStyle(-1);
    pen.SetWidth(0);
    EXPECT_EQ(pen.GetStyle(), PS_DASH);
    EXPECT_EQ(pen.GetWidth(), 3);
    const LOGPEN lp = pen.GetLogPen();
    EXPECT_EQ(lp.lopnStyle, UINT(PS_DASH));
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));

    CFillAttr fill;
    // A new fill is solid white with a diagonal-cross hatch. After Set, style 3 and hatch 6 are
    // rejected.
    EXPECT_EQ(fill.GetColor(), RGB(255, 255, 255));
    EXPECT_EQ(fill.GetStyle(), BS_SOLID);
    EXPECT_EQ(fill.GetHatch(), HS_DIAGCROSS);
    fill.Set(BS_HATCHED, RGB(9, 9, 9), HS_CROSS);
    fill.SetStyle(3);
    fill.SetHatch(6);
    EXPECT_EQ(fill.GetStyle(), BS_HATCHED);
    EXPECT_EQ(fill.GetHatch(), HS_CROSS);

    CFontAttr font;
    // Point size 0 is ignored and 12 stays. SetFaceName accepts at most 30 bytes: the 31-byte name
    // and null are both rejected and the default face remains.
    font.SetPointSize(0);
    EXPECT_EQ(font.GetPointSize(), 12);
    font.SetFaceName("0123456789012345678901234567890");   // 31 bytes
    font.SetFaceName(nullptr);
    EXPECT_EQ(font.GetFaceName(), "ＭＳ ゴシック");
    font.SetFaceName("012345678901234567890123456789");    // 30 bytes
    EXPECT_EQ(font.GetFaceName(), "012345678901234567890123456789");
}

TEST(DrawAttrTest, NewFontStartsFromTheDefaultFont)
{
    // A new font is 12 points, its LOGFONT holds lfHeight 100 with the Shift-JIS charset, and it
    // draws black on white with a transparent background.
    CFontAttr font;
    const LOGFONT& lf = font.GetLogFont();
    EXPECT_EQ(font.GetPointSize(), 12);
    EXPECT_STREQ(lf.lfFaceName, "ＭＳ ゴシック");
    EXPECT_EQ(lf.lfHeight, 100);
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(font.GetColor(), RGB(0, 0, 0));
    EXPECT_EQ(font.GetBkColor(), RGB(255, 255, 255));
    EXPECT_EQ(font.GetBkMode(), TRANSPARENT);
}

TEST(DrawAttrTest, FindFontFaceMatchesExactly)
{
    // With a null DC the lookup still finds the face and fills both lfFaceName and the charset.
    LOGFONT lf;
    ASSERT_TRUE(FindFontFace(nullptr, &lf, "ＭＳ Ｐ明朝"));
    EXPECT_STREQ(lf.lfFaceName, "ＭＳ Ｐ明朝");
    EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);

    CRecordDC dc;
    for (const char* face : {"ＭＳ ゴシック", "ＭＳ 明朝", "ＭＳ Ｐゴシック"})
        EXPECT_TRUE(FindFontFace(&dc, &lf, face)) << face;

    // Only exact names match: a trailing space, a prefix, an unlisted face, empty and null all
    // fail. A failed lookup leaves the LOGFONT untouched, so lfHeight 77 survives.
    LOGFONT untouched;
    untouched.lfHeight = 77;
    for (const char* face : {"ＭＳ ゴシック ", "ＭＳ", "Arial", ""})
        EXPECT_FALSE(FindFontFace(&dc, &untouched, face)) << face;
    EXPECT_FALSE(FindFontFace(&dc, &untouched, nullptr));
    EXPECT_EQ(untouched.lfHeight, 77);
}

// --- GDI objects -------------------------------------------------------------------------

TEST(DrawAttrTest, PenWidthAndColourFollowZoomAndOutput)
{
    // Width 5 is kept at 100 % and 250 % but drops to 1 at 75 % and 99 %. Monochrome output draws
    // the red as black, while colour output keeps it.
    CPenAttr attr;
    attr.Set(PS_DOT, 5, RGB(200, 10, 10));
    struct Case {
        int zoom;
        BOOL color;
        int width;
        COLORREF drawn;
    };
    const Case cases[] = {
        {100, TRUE, 5, RGB(200, 10, 10)}, {75, TRUE, 1, RGB(200, 10, 10)},
        {99, FALSE, 1, RGB(0, 0, 0)},     {250, FALSE, 5, RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        CDrawContext context;
        context.SetZoomPercent(c.zoom);
        context.SetColorOutput(c.color);
        CPen pen;
        ASSERT_TRUE(attr.CreateZoomPen(&pen, context));
        EXPECT_EQ(pen.Log().lopnWidth.x, c.width) << c.zoom;
        EXPECT_EQ(pen.Log().lopnStyle, UINT(PS_DOT));
        EXPECT_EQ(pen.Log().lopnColor, c.drawn) << c.zoom;
    }
    // CreatePen with colour output uses the stored width unchanged, and a null pen target makes
    // both creators return FALSE.
    CPen pen;
    ASSERT_TRUE(attr.CreatePen(&pen, TRUE));
    EXPECT_EQ(pen.Log().lopnWidth.x, 5);
    EXPECT_FALSE(attr.CreatePen(nullptr, TRUE));
    EXPECT_FALSE(attr.CreateZoomPen(nullptr, TRUE, 50));
}

TEST(DrawAttrTest, MonochromeRule)
{
    // With colour output every attribute draws its own colour. In monochrome, pen and font draw
    // black foreground and background in every case here. A fill draws white only for RGB white or
    // palette index 19, and black for 255,255,254, grey and red.
    struct Case {
        COLORREF color;
        COLORREF penMono;
        COLORREF fillMono;
    };
    const Case cases[] = {
        {RGB(255, 255, 255), 0, RGB(255, 255, 255)},
        {PALETTEINDEX(19), 0, RGB(255, 255, 255)},
        {RGB(192, 192, 192), 0, 0},
        {RGB(255, 255, 254), 0, 0},
        {RGB(255, 0, 0), 0, 0},
    };
    for (const Case& c : cases) {
        CPenAttr pen;
        CFontAttr font;
        CFillAttr fill;
        pen.SetColors(c.color, c.color);
        font.SetColors(c.color, c.color);
        fill.SetColors(c.color, c.color);
        EXPECT_EQ(pen.GetDrawColor(TRUE), c.color);
        EXPECT_EQ(font.GetDrawColor(TRUE), c.color);
        EXPECT_EQ(fill.GetDrawColor(TRUE), c.color);
        EXPECT_EQ(pen.GetDrawColor(FALSE), c.penMono) << std::hex << c.color;
        EXPECT_EQ(pen.GetDrawBkColor(FALSE), c.penMono);
        EXPECT_EQ(font.GetDrawColor(FALSE), c.penMono);
        EXPECT_EQ(font.GetDrawBkColor(FALSE), c.penMono);
        EXPECT_EQ(fill.GetDrawColor(FALSE), c.fillMono) << std::hex << c.color;
        EXPECT_EQ(fill.GetDrawBkColor(FALSE), c.fillMono);
    }
}

TEST(DrawAttrTest, BrushFromFill)
{
    // A hatched fill becomes a LOGBRUSH with the same style, colour and hatch. Monochrome output
    // turns the colour black, BS_NULL yields a null brush, and a LOGBRUSH given to the constructor
    // is taken over field by field.
    CFillAttr fill;
    fill.Set(BS_HATCHED, RGB(10, 20, 30), HS_BDIAGONAL);
    CBrush brush;
    ASSERT_TRUE(fill.CreateBrush(&brush, TRUE));
    EXPECT_EQ(brush.Log().lbStyle, UINT(BS_HATCHED));
    EXPECT_EQ(brush.Log().lbColor, RGB(10, 20, 30));
    EXPECT_EQ(brush.Log().lbHatch, HS_BDIAGONAL);

    CDrawContext mono;
    mono.SetColorOutput(FALSE);
    ASSERT_TRUE(fill.CreateBrush(&brush, mono));
    EXPECT_EQ(brush.Log().lbColor, RGB(0, 0, 0));

    fill.SetStyle(BS_NULL);
    ASSERT_TRUE(fill.CreateBrush(&brush, TRUE));
    EXPECT_TRUE(brush.IsNull());
    EXPECT_FALSE(fill.CreateBrush(nullptr, TRUE));

    LOGBRUSH lb{UINT(BS_SOLID), RGB(1, 1, 1), 3};
    CFillAttr fromLog(lb);
    EXPECT_EQ(fromLog.GetStyle(), BS_SOLID);
    EXPECT_EQ(fromLog.GetColor(), RGB(1, 1, 1));
    EXPECT_EQ(fromLog.GetHatch(), 3);
}

TEST(DrawAttrTest, FontHeightForDeviceAndZoom)
{
    // The cases follow points x 10 x zoom / 100 in tenths, then tenths x dpi / 720, negated. For
    // 12 pt at 96 dpi that is 120 x 96 / 720 = 16, so -16. At 8 pt, 10 % gives 8 tenths, which
    // fails, while 13 % gives 10.4, kept as 10 tenths and -1. A zoom of 0 or below is treated as 1
    // %.
    struct Case {
        int points;
        int zoom;
        int dpi;
        BOOL made;
        LONG height;
    };
    const Case cases[] = {
        {12, 100, 96, TRUE, -16},   // 120 tenths at 96 dpi
        {12, 200, 96, TRUE, -32},
        {10, 100, 600, TRUE, -83},  // 83.3
        {8, 10, 96, FALSE, 0},      // 8 tenths: below one point
        {8, 13, 96, TRUE, -1},      // 10 tenths
        {8, 0, 96, FALSE, 0},       // counts as 1 %
        {100, -5, 96, TRUE, -1},    // 1 % of 1000 tenths
    };
    for (const Case& c : cases) {
        CRecordDC::Caps caps;
        caps.dpiX = caps.dpiY = c.dpi;
        CRecordDC dc(caps);
        CFontAttr attr;
        attr.SetPointSize(c.points);
        LOGFONT before = attr.GetLogFont();
        CFont font;
        EXPECT_EQ(attr.CreateZoomFont(&dc, &font, c.zoom), c.made) << c.points << " " << c.zoom;
        if (c.made) {
            EXPECT_EQ(font.Log().lfHeight, c.height) << c.points << " " << c.zoom;
            EXPECT_EQ(font.Log().lfWidth, 0);
            EXPECT_STREQ(font.Log().lfFaceName, "ＭＳ ゴシック");
            // Only the created CFont switches to stroke precision and draft quality when zoomed.
            // At 100 % it keeps the attribute's values.
            const bool zoomed = c.zoom != 100;
            EXPECT_EQ(font.Log().lfOutPrecision, zoomed ? OUT_STROKE_PRECIS : before.lfOutPrecision);
            EXPECT_EQ(font.Log().lfQuality, zoomed ? DRAFT_QUALITY : before.lfQuality);
        }
        // The attribute itself keeps its precision and quality.
        EXPECT_EQ(attr.GetLogFont().lfOutPrecision, before.lfOutPrecision);
        EXPECT_EQ(attr.GetLogFont().lfQuality, before.lfQuality);
    }
    CFontAttr attr;
    CRecordDC dc;
    // Null CFont targets fail. A null DC measures at 96 dpi, and a context at 50 % halves -16 to
    // -8.
    EXPECT_FALSE(attr.CreatePointFont(&dc, nullptr));
    EXPECT_FALSE(attr.CreateZoomFont(&dc, nullptr, 50));
    CFont font;
    ASSERT_TRUE(attr.CreatePointFont(nullptr, &font));   // the measuring screen, 96 dpi
    EXPECT_EQ(font.Log().lfHeight, -16);
    CDrawContext context;
    context.SetZoomPercent(50);
    ASSERT_TRUE(attr.CreateZoomFont(&dc, &font, context));
    EXPECT_EQ(font.Log().lfHeight, -8);
}

// --- records -----------------------------------------------------------------------------

ByteVector ColourRecord(uint32_t visible, uint32_t mode, COLORREF color, COLORREF bk)
{
    // Builds the 20-byte head every attribute record starts with: the value 100, then visibility,
    // background mode, colour and background colour, each as a 4-byte PutInt.
    ByteVector b;
    PutInt(b, 100);
    PutInt(b, visible);
    PutInt(b, mode);
    PutInt(b, color);
    PutInt(b, bk);
    return b;
}

TEST(DrawAttrTest, StoredBytes)
{
    // COLORREF values are stored raw: RGB(1,2,3) is 0x030201, and palette index 19 keeps its
    // 0x01000000 flag.
    CColorAttr colour;
    colour.SetVisible(FALSE);
    colour.SetBkMode(OPAQUE);
    colour.SetColors(RGB(1, 2, 3), PALETTEINDEX(19));
    EXPECT_EQ(Store(colour), ColourRecord(0, 2, 0x030201, 0x01000013));

    CPenAttr pen;
    // A pen appends 100, its style (PS_DASHDOT is 3) and its width, making eight 4-byte values.
    pen.Set(PS_DASHDOT, 4, RGB(0x10, 0x20, 0x30));
    ByteVector expected = ColourRecord(1, 1, 0x302010, 0xFFFFFF);
    PutInt(expected, 100);
    PutInt(expected, 3);
    PutInt(expected, 4);
    EXPECT_EQ(Store(pen), expected);
    EXPECT_EQ(expected.size(), 32u);

    CFillAttr fill;
    // A fill appends 100, its style and its hatch, and BS_NULL and HS_VERTICAL both store as 1.
    fill.Set(BS_NULL, RGB(0, 0, 0xFF), HS_VERTICAL);
    expected = ColourRecord(1, 1, 0xFF0000, 0xFFFFFF);
    PutInt(expected, 100);
    PutInt(expected, 1);
    PutInt(expected, 1);
    EXPECT_EQ(Store(fill), expected);

    LOGFONT lf;
    lf.lfHeight = -99;
    lf.lfWidth = 7;
    lf.lfEscapement = 900;
    lf.lfOrientation = 450;
    lf.lfWeight = FW_BOLD;
    lf.lfItalic = 1;
    lf.lfUnderline = 0;
    lf.lfStrikeOut = 1;
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = 0x11;
    CFontAttr font(lf);
    font.SetFaceName("ＭＳ 明朝");
    font.SetPointSize(9);
    font.SetColor(RGB(0xAA, 0xBB, 0xCC));
    // The font part is 100, then the point size in lfHeight's place and four more LONGs. Eight
    // single bytes follow, from lfItalic to lfPitchAndFamily (charset 128), then the face bytes
    // ending in CR LF.
    expected = ColourRecord(1, 1, 0xCCBBAA, 0xFFFFFF);
    PutInt(expected, 100);
    PutInt(expected, 9);   // the point size in the place of lfHeight
    PutInt(expected, 7);
    PutInt(expected, 900);
    PutInt(expected, 450);
    PutInt(expected, 700);
    for (BYTE b : {1, 0, 1, 128, 3, 2, 1, 0x11})
        expected.push_back(b);
    for (BYTE b : {0x82, 0x6C, 0x82, 0x72, 0x20, 0x96, 0xBE, 0x92, 0xA9, 0x0D, 0x0A})
        expected.push_back(b);
    EXPECT_EQ(Store(font), expected);
    // Storing also writes the point size into the attribute's own lfHeight, so the LOGFONT changes
    // as a side effect of Store.
    EXPECT_EQ(font.GetLogFont().lfHeight, 9);   // storing puts the size into lfHeight

    // Loading restores the size, face, other LOGFONT fields and colour, and storing again
    // reproduces the identical bytes.
    CFontAttr loaded;
    LoadBytes(loaded, expected);
    EXPECT_EQ(loaded.GetPointSize(), 9);
    EXPECT_EQ(loaded.GetFaceName(), "ＭＳ 明朝");
    EXPECT_EQ(loaded.GetLogFont().lfHeight, 9);
    EXPECT_EQ(loaded.GetLogFont().lfEscapement, 900);
    EXPECT_EQ(loaded.GetLogFont().lfPitchAndFamily, 0x11);
    EXPECT_EQ(loaded.GetColor(), RGB(0xAA, 0xBB, 0xCC));
    EXPECT_EQ(Store(loaded), expected);
}

TEST(DrawAttrTest, RoundTrip)
{
    // Every pen field, including invisibility and an opaque background colour, survives Store then
    // LoadBytes. An assigned copy stores the same bytes.
    CPenAttr pen;
    pen.Set(PS_INSIDEFRAME, 12, RGB(5, 6, 7));
    pen.SetVisible(FALSE);
    pen.SetBkMode(OPAQUE);
    pen.SetBkColor(RGB(8, 9, 10));
    CPenAttr penBack;
    LoadBytes(penBack, Store(pen));
    EXPECT_EQ(penBack.GetStyle(), PS_INSIDEFRAME);
    EXPECT_EQ(penBack.GetWidth(), 12);
    EXPECT_EQ(penBack.IsVisible(), FALSE);
    EXPECT_EQ(penBack.GetBkMode(), OPAQUE);
    EXPECT_EQ(penBack.GetColor(), RGB(5, 6, 7));
    EXPECT_EQ(penBack.GetBkColor(), RGB(8, 9, 10));

    CPenAttr assigned;
    assigned = pen;
    EXPECT_EQ(Store(assigned), Store(pen));

    CFillAttr fill;
    fill.Set(BS_HATCHED, RGB(1, 1, 1), HS_FDIAGONAL);
    CFillAttr fillBack;
    LoadBytes(fillBack, Store(fill));
    EXPECT_EQ(fillBack.GetStyle(), BS_HATCHED);
    EXPECT_EQ(fillBack.GetHatch(), HS_FDIAGONAL);
    EXPECT_EQ(fillBack.GetColor(), RGB(1, 1, 1));

    // A face of exactly 31 bytes survives; longer stored lines are cut to 31 bytes
    // without splitting a double-byte character.
    CFontAttr font;
    LOGFONT lf = font.GetLogFont();
    std::memset(lf.lfFaceName, 0, LF_FACESIZE);
    std::memcpy(lf.lfFaceName, "abcdefghijklmnopqrstuvwxyz01234", 31);
    font.SetLogFont(lf);
    CFontAttr fontBack;
    LoadBytes(fontBack, Store(font));
    EXPECT_EQ(fontBack.GetFaceName(), "abcdefghijklmnopqrstuvwxyz01234");

    // Dropping the last 33 bytes removes the 31-byte face and its CR LF so a new face line can be
    // appended. The loader keeps 30 bytes, because the next character would end past byte 31.
    ByteVector longFace = Store(font);
    longFace.resize(longFace.size() - 33);   // the face and CR LF
    // 30 bytes, then a double-byte character across byte 31.
    const char face[] = "abcdefghijklmnopqrstuvwxyz012ｱ明朝\r\n";
    longFace.insert(longFace.end(), face, face + std::strlen(face));
    LoadBytes(fontBack, longFace);
    EXPECT_EQ(fontBack.GetFaceName(), "abcdefghijklmnopqrstuvwxyz012ｱ");
}

TEST(DrawAttrTest, CutOffRecordsThrow)
{
    // Every strict prefix of each record, from empty to one byte short, must make LoadBytes throw
    // CArchiveException. Each load uses a fresh object from its factory.
    CPenAttr pen;
    CFillAttr fill;
    CFontAttr font;
    CColorAttr colour;
    std::vector<std::pair<std::function<CColorAttr*()>, ByteVector>> records;
    records.push_back({[] { return new CColorAttr; }, Store(colour)});
    records.push_back({[] { return new CPenAttr; }, Store(pen)});
    records.push_back({[] { return new CFillAttr; }, Store(fill)});
    records.push_back({[] { return new CFontAttr; }, Store(font)});
    for (auto& [make, bytes] : records) {
        for (size_t n = 0; n < bytes.size(); ++n) {
            ByteVector cut(bytes.begin(), bytes.begin() + long(n));
            std::unique_ptr<CColorAttr> attr(make());
            EXPECT_THROW(LoadBytes(*attr, cut), CArchiveException) << n << " of " << bytes.size();
        }
    }
}

TEST(DrawAttrTest, RandomBytesNeverCrash)
{
    // Runs 400 rounds of 0 to 89 random bytes through each attribute kind. A load may throw
    // CArchiveException, but a successful one must leave background mode 1 or 2, a positive point
    // size and a face terminated within LF_FACESIZE. Building fonts from the result must not
    // crash.
    std::mt19937 rng(1234);
    for (int round = 0; round < 400; ++round) {
        ByteVector bytes(size_t(rng() % 90));
        for (BYTE& b : bytes)
            b = BYTE(rng());
        // By the StoredBytes layout the font header is 52 bytes, so a newline at byte 60 lets some
        // rounds reach a complete face line.
        if (round % 3 == 0 && bytes.size() > 70)
            bytes[60] = '\n';
        for (int kind = 0; kind < 4; ++kind) {
            std::unique_ptr<CColorAttr> attr;
            switch (kind) {
            case 0: attr.reset(new CColorAttr); break;
            case 1: attr.reset(new CPenAttr); break;
            case 2: attr.reset(new CFillAttr); break;
            default: attr.reset(new CFontAttr); break;
            }
            try {
                LoadBytes(*attr, bytes);
            } catch (const CArchiveException&) {
                continue;
            }
            EXPECT_TRUE(attr->GetBkMode() == 1 || attr->GetBkMode() == 2);
            if (auto* f = dynamic_cast<CFontAttr*>(attr.get())) {
                EXPECT_GT(f->GetPointSize(), 0);
                EXPECT_LT(strnlen(f->GetLogFont().lfFaceName, LF_FACESIZE), size_t(LF_FACESIZE));
                CRecordDC dc;
                CFont font;
                f->CreateZoomFont(&dc, &font, 400);
                f->CreatePointFont(&dc, &font);
            }
        }
    }
}

// --- choosers ----------------------------------------------------------------------------

// Records what the font dialog was given.
class CFontRecordingUi : public CScriptedUi {
public:
    // Keeps the LOGFONT, colour and flags as they arrive, then lets the queued answer fill them
    // in.
    int FontDialog(LOGFONT& font, COLORREF& color, DWORD flags) override
    {
        given = font;
        givenColor = color;
        givenFlags = flags;
        return CScriptedUi::FontDialog(font, color, flags);
    }
    LOGFONT given;
    COLORREF givenColor = 0;
    DWORD givenFlags = 0;
};

TEST(DrawAttrTest, FontChooserChosen)
{
    CFontRecordingUi ui;
    CFontAttr attr;
    attr.SetPointSize(12);
    attr.SetColor(RGB(1, 2, 3));

    // The dialog is first given -16 for 12 points, the default face and the attribute's colour.
    // The answer's -21 pixels is 15.75 points at 96 dpi, kept as 15.
    LOGFONT answer;
    std::strcpy(answer.lfFaceName, "ＭＳ 明朝");
    answer.lfHeight = -21;   // 15.75 points at 96 dpi
    answer.lfWeight = FW_BOLD;
    ui.QueueFont(answer, RGB(200, 0, 0));

    CFontChooser chooser;
    EXPECT_EQ(chooser.DoModal(&attr), IDOK);
    EXPECT_EQ(ui.given.lfHeight, -16);
    EXPECT_STREQ(ui.given.lfFaceName, "ＭＳ ゴシック");
    EXPECT_EQ(ui.givenColor, RGB(1, 2, 3));
    EXPECT_EQ(ui.givenFlags, 0x20143u);
    EXPECT_EQ(attr.GetPointSize(), 15);
    EXPECT_EQ(attr.GetFaceName(), "ＭＳ 明朝");
    EXPECT_EQ(attr.GetLogFont().lfWeight, FW_BOLD);
    EXPECT_EQ(attr.GetColor(), RGB(200, 0, 0));

    // A size below one point keeps the old size.
    answer.lfHeight = -1;
    // DoModalEx with FALSE gives flags differing only in the 0x100 bit. -1 pixel is under one
    // point, so the size stays 15.
    ui.QueueFont(answer, RGB(0, 0, 0));
    EXPECT_EQ(chooser.DoModalEx(nullptr, &attr, FALSE), IDOK);
    EXPECT_EQ(ui.givenFlags, 0x20043u);
    EXPECT_EQ(attr.GetPointSize(), 15);
}

TEST(DrawAttrTest, FontChooserCancelledLeavesAttribute)
{
    // A cancelled dialog leaves the stored bytes identical and is shown once, and a null attribute
    // also yields IDCANCEL.
    CScriptedUi ui;
    ui.QueueFontCancel();
    CFontAttr attr;
    attr.SetPointSize(20);
    attr.SetColor(RGB(4, 5, 6));
    const ByteVector before = Store(attr);
    CFontChooser chooser;
    EXPECT_EQ(chooser.DoModal(&attr), IDCANCEL);
    EXPECT_EQ(Store(attr), before);
    EXPECT_EQ(ui.FontDialogCount(), 1);
    EXPECT_EQ(chooser.DoModal(nullptr), IDCANCEL);
}

TEST(DrawAttrTest, ColorChooser)
{
    // Queued answers are taken in order: the first call takes 9,8,7 and returns IDOK, and the
    // second is cancelled, leaving the colour as it was.
    CScriptedUi ui;
    ui.QueueColor(RGB(9, 8, 7));
    ui.QueueColorCancel();
    COLORREF color = RGB(1, 1, 1);
    CColorChooser chooser;
    EXPECT_EQ(chooser.DoModal(&color), IDOK);
    EXPECT_EQ(color, RGB(9, 8, 7));
    EXPECT_EQ(chooser.DoModal(&color), IDCANCEL);
    EXPECT_EQ(color, RGB(9, 8, 7));
}

} // namespace
