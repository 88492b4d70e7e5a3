/*
 * Draws a text item either onto a device context or into a CAD writer, and loads and saves its
 * fields. Draw puts the optional frame and fill under the text, then DrawString sends the text one
 * of two ways. In CAD export, TextToCad writes the lines the page shows, as PageLines breaks them.
 * Otherwise DrawTextInRect draws through DrawText. A top-level item wraps its output in its own
 * CAD group. DrawWithUnitBelow uses the same frame and string steps, and adds a separately placed
 * unit line whose position comes from MeasureWrappedHeight.
 */
#include "document/CDocItemText.h"

#include "platform/IntClamp.h"
#include "document/CCadWriter.h"
#include "document/CDrawContext.h"
#include "document/CTextLines.h"
#include "document/CTextWrapper.h"
#include "document/DocItemTextSheet.h"
#include "document/TextMeasure.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"
#include "platform/CWnd.h"
#include "platform/MeasureDC.h"
#include "platform/UiServices.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

BOOL FlagOf(int32_t v)
{
    // Any nonzero stored flag reads as TRUE.
    return v ? TRUE : FALSE;
}

// The writer's alignment codes along the top row.
int CadAlignment(int alignment)
{
    switch (alignment) {
    case CDocItemText::kAlignCenter: return 2;
    case CDocItemText::kAlignRight: return 3;
    default: return 1;
    }
}

} // namespace

CDocItemText::CDocItemText()
{
    SetCategory(kCategoryDrawing);
    SetTypeCode(kTypeText);
    // A new text item cannot be activated, and has a null frame pen and a null fill brush, so it
    // shows neither frame nor fill until its properties change.
    SetCanActivate(FALSE);
    m_framePen.Set(PS_NULL, 1, 0);
    m_fill.Set(BS_NULL, 0, m_fill.GetHatch());
    m_fill.SetBkColor(0xFFFFFF);
}

void CDocItemText::SetAlignment(int alignment)
{
    if (alignment >= kAlignLeft && alignment <= kAlignRight)
        m_alignment = alignment;
}

// --- Serialisation

void CDocItemText::Serialize(CArchive& ar)
{
    CTavixDocItem::Serialize(ar);
    if (ar.IsStoring()) {
        // Booleans are stored as int32 0 or 1. The write order here must match the read order
        // below.
        ar << int32_t(100);
        ar << int32_t(m_alignment) << int32_t(m_wordWrap ? 1 : 0) << int32_t(m_clip ? 1 : 0);
        ar << m_text;
        ar << int32_t(m_propertiesAllowed ? 1 : 0);
        m_framePen.Serialize(ar);
        m_fill.Serialize(ar);
        m_font.Serialize(ar);
        return;
    }
    // Older files have no version int, so reading it for them would shift every later field.
    if (GetFileVersion() >= 100) {
        int32_t version = 0;
        ar >> version;
    }
    // Everything is read into locals first, so an exception partway through leaves the item's
    // fields untouched.
    int32_t alignment = 0, wrap = 0, clip = 0, allowed = 0;
    CString text;
    ar >> alignment >> wrap >> clip;
    ar >> text;
    ar >> allowed;
    CPenAttr pen;
    CFillAttr fill;
    CFontAttr font;
    pen.Serialize(ar);
    fill.Serialize(ar);
    font.Serialize(ar);
    m_alignment = alignment;
    m_wordWrap = FlagOf(wrap);
    m_clip = FlagOf(clip);
    m_text = text;
    m_propertiesAllowed = FlagOf(allowed);
    m_framePen = pen;
    m_fill = fill;
    m_font = font;
}

// --- Drawing

void CDocItemText::Draw(CDC* dc, CDrawContext& context)
{
    // A sub-item draws into its parent's CAD group; only an item with no parent opens a group of
    // its own.
    const BOOL group = GetParentItem() == nullptr;
    if (group)
        context.BeginCadGroup();
    DrawFrame(dc, context);
    DrawString(dc, context, m_text);
    if (group)
        context.EndCadGroup();
}

void CDocItemText::DrawFrame(CDC* dc, CDrawContext& context)
{
    const RECT r = GetRect();
    const BOOL color = context.IsColorOutput();
    const BOOL penVisible = m_framePen.IsVisible();
    // The writer is used only for CAD export; other output goes to dc.
    CCadWriter* writer = context.IsCadExport() ? context.GetCadWriter() : nullptr;

    if (m_fill.IsVisible()) {
        if (writer) {
            // In CAD output a filled frame is written only when the pen is visible: first a solid
            // rectangle in the fill's background colour, skipped when that colour counts as white,
            // then the outline.
            if (!penVisible)
                return;
            const COLORREF bk = m_fill.GetDrawBkColor(color);
            if (!CDrawContext::IsWhite(bk))
                context.CheckCadResult(writer->FillRectSolid(&r, bk));
            writer->SetPen(m_framePen.GetStyle(), m_framePen.GetDrawColor(color));
            context.CheckCadResult(writer->Rectangle(&r));
            writer->ResetPen();
            return;
        }
        if (!dc)
            return;
        CPen pen(PS_NULL, 1, 0);
        COLORREF bk = 0xFFFFFF;
        // With no visible pen, the rectangle is filled with a null pen on a white background. With
        // a visible pen, the fill's background colour becomes the DC's background colour.
        if (penVisible) {
            if (!m_framePen.CreatePen(&pen, color))
                pen = CPen(PS_NULL, 1, 0);
            bk = m_fill.GetBkColor();
        }
        CBrush brush;
        // If the brush cannot be made, the stock null brush leaves the interior unpainted, but the
        // frame is still drawn.
        if (!m_fill.CreateBrush(&brush, color))
            brush = GetStockBrush(NULL_BRUSH);
        const COLORREF oldBk = dc->SetBkColor(bk);
        const CPen oldPen = dc->SelectObject(pen);
        const CBrush oldBrush = dc->SelectObject(brush);
        const RECT d = context.PageToDeviceRect(r);
        dc->Rectangle(&d);
        // The background colour, pen and brush are restored, so later drawing on dc is unaffected.
        dc->SetBkColor(oldBk);
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
        return;
    }
    if (!penVisible)
        return;
    if (writer) {
        writer->SetPen(m_framePen.GetStyle(), m_framePen.GetDrawColor(color));
        context.CheckCadResult(writer->Rectangle(&r));
        writer->ResetPen();
        return;
    }
    if (!dc)
        return;
    CPen pen;
    if (!m_framePen.CreatePen(&pen, color))
        return;   // a null frame pen draws nothing
    const CPen oldPen = dc->SelectObject(pen);
    // With no fill, the null brush keeps Rectangle from painting the interior.
    const CBrush oldBrush = dc->SelectObject(GetStockBrush(NULL_BRUSH));
    const RECT d = context.PageToDeviceRect(r);
    dc->Rectangle(&d);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
}

UINT CDocItemText::GetDrawTextFormat() const
{
    // DT_NOPREFIX prints "&" as itself. Left alignment adds no flag, because DT_LEFT is zero.
    UINT format = DT_NOPREFIX;
    if (m_wordWrap)
        format |= DT_WORDBREAK;
    if (!m_clip)
        format |= DT_NOCLIP;
    if (m_alignment == kAlignCenter)
        format |= DT_CENTER;
    else if (m_alignment == kAlignRight)
        format |= DT_RIGHT;
    return format;
}

CString CDocItemText::PageLines(CDC* dc, const CDrawContext& context, const char* text, const RECT& rect,
                                UINT format) const
{
    const char* s = text ? text : "";
    // Without a device, as a page on the reference screen shows it.
    std::unique_ptr<CDC> own;
    // The copy gets the measuring DC's resolution below, so the caller's context is not changed.
    CDrawContext screen(context);
    if (!dc) {
        // Without a device, a measuring DC is created and freed by unique_ptr on every return
        // path.
        own = CreateMeasureDC();
        dc = own.get();
        screen.InitFromDC(dc);
    }
    CFont font;
    if (!m_font.CreateZoomFont(dc, &font, screen))
        return s;
    const int saved = dc->SaveDC();
    // When the DC state cannot be saved, the text is returned unbroken, just as when the font
    // fails.
    if (saved == 0)
        return s;
    dc->SelectObject(font);
    const RECT d = screen.PageToDeviceRect(rect);
    // Lines are laid out to the rectangle's device width with the same format DrawTextInRect uses,
    // so CAD output breaks where the page does.
    const std::vector<std::string> lines = dc->LayOutText(s, int(std::strlen(s)), d.right - d.left, format);
    dc->RestoreDC(saved);
    std::string joined;
    // For example, lines "ab" and "cd" become "ab\ncd".
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            joined += '\n';
        joined += lines[i];
    }
    return joined.c_str();
}

void CDocItemText::TextToCad(CDC* dc, CDrawContext& context, const char* text, const RECT& rect, UINT format,
                             int alignment)
{
    // The writer is used without a null check; callers reach this only when context is in CAD
    // export.
    CCadWriter* writer = context.GetCadWriter();
    const CString lines = PageLines(dc, context, text, rect, format);
    const CString face = m_font.GetFaceName();
    writer->SetFontFace(face);
    const COLORREF color = m_font.GetDrawColor(context.IsColorOutput());
    // The writer gets the font's point size, and the page rectangle rather than device
    // coordinates.
    context.CheckCadResult(writer->TextInRect(lines, m_font.GetPointSize(), color, &rect, alignment));
    writer->ResetFont();
}

void CDocItemText::DrawTextInRect(CDC* dc, CDrawContext& context, const char* text, const RECT& rect, UINT format)
{
    if (!dc)
        return;
    CFont font;
    if (!m_font.CreateZoomFont(dc, &font, context))
        return;
    // In monochrome output the text is black (0).
    const COLORREF oldText = dc->SetTextColor(context.IsColorOutput() ? m_font.GetColor() : 0);
    const int oldMode = dc->SetBkMode(m_font.GetBkMode());
    const CFont oldFont = dc->SelectObject(font);
    RECT d = context.PageToDeviceRect(rect);
    const char* s = text ? text : "";
    dc->DrawText(s, int(std::strlen(s)), &d, format);
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);
}

void CDocItemText::DrawString(CDC* dc, CDrawContext& context, const char* text)
{
    const RECT r = GetRect();
    if (context.IsCadExport()) {
        TextToCad(dc, context, text, r, GetDrawTextFormat(), CadAlignment(m_alignment));
        return;
    }
    DrawTextInRect(dc, context, text, r, GetDrawTextFormat());
}

// --- Captions with a unit below

int CDocItemText::SplitUnit(CDC*, CDrawContext&)
{
    // One double-byte character is measured in the item's font. If its height is less than the
    // item's width, the item is wider than one character and the text is not split.
    const SIZE e = GetTextSizeInFont("国", m_font, 1, 1);
    const RECT r = GetRect();
    if (e.cy < r.right - r.left)
        return 0;
    // "(" and ")" are never trail bytes of a double-byte character, so the bytes can be
    // scanned backwards.
    const char* s = m_text;
    bool closed = false;
    // The scan stops at index 1, so a "(" in the first byte never splits. For example, "Depth (m)"
    // finds ")" at 8 and then "(" at 6, and returns 6.
    for (int i = m_text.GetLength() - 1; i >= 1; --i) {
        if (s[i] == ')')
            closed = true;
        else if (s[i] == '(' && closed)
            return i;
    }
    return 0;
}

int CDocItemText::MeasureWrappedHeight(CDC* dc, const char* head)
{
    const SIZE size = GetSize();
    std::unique_ptr<CDC> own;
    if (!dc) {
        own = CreateMeasureDC();
        dc = own.get();
    }
    CFont font;
    // A point font, not a zoomed one, so the result does not depend on the view's zoom.
    if (!m_font.CreatePointFont(dc, &font))
        return size.cy;
    const int saved = dc->SaveDC();
    if (saved == 0)
        return size.cy;
    dc->SelectObject(font);
    CTextLines paragraphs;
    CTextWrapper wrapper;
    BOOL ok = paragraphs.AddTextLines(head ? head : "");
    for (int i = 0; ok && i < paragraphs.GetCount(); ++i)
        ok = wrapper.Wrap(dc, paragraphs.GetAt(i), size.cx / 100.0);
    dc->RestoreDC(saved);
    // Any wrap failure, or no lines at all, falls back to the item's height.
    if (!ok || wrapper.GetCount() == 0)
        return size.cy;
    // For example, a total height of 9.2 gives 920 + 50 = 970 page units.
    return int(wrapper.GetTotalHeight() * 100) + 50;
}

void CDocItemText::DrawUnitLine(CDC* dc, CDrawContext& context, const char* unit, int headHeight)
{
    const RECT r = GetRect();
    const SIZE size = GetSize();
    const SIZE e = GetTextSizeInFont(unit ? unit : "", m_font, 1, 1);
    RECT box;
    // The sums are done in long long and clamped, so extreme positions cannot overflow int.
    box.top = ClampToInt((long long)r.top + headHeight);
    box.bottom = ClampToInt((long long)box.top + e.cy);
    // The box has the unit's text extent and is centred on the item's horizontal centre,
    // headHeight below its top.
    box.left = ClampToInt((long long)r.left + size.cx / 2 - e.cx / 2);
    box.right = ClampToInt((long long)box.left + e.cx);
    const UINT format = DT_NOPREFIX | DT_CENTER;
    if (context.IsCadExport()) {
        // Alignment 2 is the same code CadAlignment gives kAlignCenter.
        TextToCad(dc, context, unit, box, format, 2);
        return;
    }
    DrawTextInRect(dc, context, unit, box, format);
}

void CDocItemText::DrawWithUnitBelow(CDC* dc, CDrawContext& context)
{
    const int k = SplitUnit(dc, context);
    // With no split the caption draws exactly as Draw does.
    if (k == 0) {
        Draw(dc, context);
        return;
    }
    CString head = m_text.Left(k);
    // Trailing blanks before "(" are dropped, so "Depth (m)" gives the head "Depth" and the unit
    // "(m)".
    head.TrimRight();
    const CString unit = m_text.Mid(k);
    const int h = MeasureWrappedHeight(dc, head);
    const BOOL group = GetParentItem() == nullptr;
    if (group)
        context.BeginCadGroup();
    DrawFrame(dc, context);
    DrawString(dc, context, head);
    DrawUnitLine(dc, context, unit, h);
    if (group)
        context.EndCadGroup();
}

// --- Hit tests

BOOL CDocItemText::HitTest(POINT point) const
{
    return CTavixDocItem::HitTest(point);
}

CTavixDocItem* CDocItemText::HitTestItem(POINT point)
{
    return CTavixDocItem::HitTestItem(point);
}

// --- Size and editing

SIZE CDocItemText::GetTextSize() const
{
    // Without a view, or with empty text, the item keeps its current size.
    if (GetView() && !m_text.IsEmpty())
        return GetTextSizeInFont(m_text, m_font, 2, 2);
    return GetSize();
}

void CDocItemText::FitToText()
{
    // The default size is set first, so empty text, or an item with no view, ends up 80 x 8 mm
    // rather than keeping an old size.
    SetSize(SIZE{kNewWidth, kNewHeight});
    SetSize(GetTextSize());
}

BOOL CDocItemText::EditNew()
{
    const BOOL accepted = OnProperties(GetView());
    // The size is fitted even when the sheet was cancelled; only the return value reports the
    // result.
    FitToText();
    return accepted;
}

BOOL CDocItemText::OnProperties(CWnd* parent)
{
    if (!m_propertiesAllowed) {
        // Properties turned off with EnableProperties show a message and change nothing.
        GetUiServices().MessageBox("ﾌﾟﾛﾊﾟﾃｨは開けません。", "ﾌﾟﾛﾊﾟﾃｨ", MB_OK);
        return FALSE;
    }
    DocItemTextSheet sheet("ﾌﾟﾛﾊﾟﾃｨ", parent ? parent->GetDialogOwner() : nullptr, 0);
    sheet.LoadFrom(*this);
    // The sheet edits copies loaded from the item, and only OK stores them back, so a cancel
    // leaves the item as it was.
    if (sheet.DoModal() != IDOK)
        return FALSE;
    sheet.StoreTo(*this);
    return TRUE;
}
