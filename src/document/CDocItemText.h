// A rectangle of text on a page: free text placed with the text tool, and the title and
// caption object of every graph (a sub-item of the graph). It draws an optional fill and
// frame, then its text word-wrapped in the rectangle, aligned left, centred or right.
// For narrow vertical captions it can put a trailing unit such as "(m)" on a line of its
// own under the wrapped head (DrawWithUnitBelow).
#pragma once

#include "document/CFillAttr.h"
#include "document/CFontAttr.h"
#include "document/CPenAttr.h"
#include "document/CTavixDocItem.h"
#include "platform/CString.h"

class CDocItemText : public CTavixDocItem {
public:
    enum { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };
    // Size a new text item takes before it is fitted to its text: 80 x 8 mm.
    static constexpr int kNewWidth = 8000;
    static constexpr int kNewHeight = 800;

    CDocItemText();

    const char* GetClassName() const override { return "CDocItemText"; }

    // After the base record: int version 100 (read only for file version 100 or more),
    // alignment, word wrap, clip, the text, properties allowed, then the frame pen, the
    // fill and the font. A damaged record throws CArchiveException and leaves the
    // item's own fields as they were.
    void Serialize(CArchive& ar) override;

    void Draw(CDC* dc, CDrawContext& context) override;
    BOOL HitTest(POINT point) const override;
    CTavixDocItem* HitTestItem(POINT point) override;
    // The text sheet; TRUE only when it was closed with OK.
    BOOL OnProperties(CWnd* parent) override;

    void DrawString(CDC* dc, CDrawContext& context, const char* text);
    void DrawFrame(CDC* dc, CDrawContext& context);
    // The drawing of the depth graphs' vertical captions.
    void DrawWithUnitBelow(CDC* dc, CDrawContext& context);
    // The index of the "(" that starts a trailing unit, or 0 (no split): only when the
    // item is not wider than one character.
    int SplitUnit(CDC* dc, CDrawContext& context);
    // The height of head wrapped to the item's width, plus 0.5 mm, in page units; the
    // item's height when it cannot be measured.
    int MeasureWrappedHeight(CDC* dc, const char* head);
    void DrawUnitLine(CDC* dc, CDrawContext& context, const char* unit, int headHeight);

    // The text's size in its font with a margin, or the item's size (no view or text).
    SIZE GetTextSize() const;
    void FitToText();
    // A new item placed by the user: the sheet, then the size fitted to the text. FALSE
    // when the sheet was not closed with OK: the item is not to be placed.
    BOOL EditNew();

    void EnableProperties(BOOL enable) { m_propertiesAllowed = enable ? TRUE : FALSE; }
    BOOL ArePropertiesAllowed() const { return m_propertiesAllowed; }
    int GetAlignment() const { return m_alignment; }
    // Values outside 0..2 are ignored.
    void SetAlignment(int alignment);
    BOOL GetWordWrap() const { return m_wordWrap; }
    void SetWordWrap(BOOL wrap) { m_wordWrap = wrap ? TRUE : FALSE; }
    BOOL GetClip() const { return m_clip; }
    void SetClip(BOOL clip) { m_clip = clip ? TRUE : FALSE; }

    const CString& GetText() const { return m_text; }
    void SetText(const char* text) { m_text = text ? text : ""; }
    CFontAttr& GetFont() { return m_font; }
    const CFontAttr& GetFont() const { return m_font; }
    CPenAttr& GetFramePen() { return m_framePen; }
    const CPenAttr& GetFramePen() const { return m_framePen; }
    CFillAttr& GetFill() { return m_fill; }
    const CFillAttr& GetFill() const { return m_fill; }

    // The DrawText flags of the device path.
    UINT GetDrawTextFormat() const;

private:
    // Sets text colour, background mode and font on the DC and draws text into the
    // page rectangle; nothing when the font cannot be made.
    void DrawTextInRect(CDC* dc, CDrawContext& context, const char* text, const RECT& rect, UINT format);
    // The text as DrawTextInRect would draw it with the format, written to the CAD writer
    // in the lines the page shows.
    void TextToCad(CDC* dc, CDrawContext& context, const char* text, const RECT& rect, UINT format, int alignment);
    // The lines DrawTextInRect draws text in on dc (without one, on the reference screen),
    // joined by line feeds; text as it is when the font cannot be made.
    CString PageLines(CDC* dc, const CDrawContext& context, const char* text, const RECT& rect, UINT format) const;

    int m_alignment = kAlignLeft;
    BOOL m_wordWrap = TRUE;
    BOOL m_clip = FALSE;
    BOOL m_propertiesAllowed = TRUE;
    CPenAttr m_framePen;
    CFillAttr m_fill;
    CFontAttr m_font;
    CString m_text;
};
