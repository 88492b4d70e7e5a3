/*
 * Prints one document page per sheet. OnPreparePrinting sets the job's range to 1 through the page
 * count. OnPrint turns the 1-based info.curPage into a page index and draws that page's items
 * through a CDrawContext set up from the DC at 100 % zoom. DrawPageFooter then builds the text
 * with GetFooterText and places it in the page-unit rectangle from GetFooterRect. It restores the
 * text colour, background mode and font it changed.
 */
#include "pageview/CPagePrinter.h"

#include "document/CDrawContext.h"
#include "document/CFontAttr.h"
#include "document/CTavixDocItem.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "document/TextMeasure.h"
#include "pageview/CPrintInfo.h"
#include "platform/CDC.h"

void CPagePrinter::OnPreparePrinting(CPrintInfo& info, const CTavixDocPage* current) const
{
    if (!m_document)
        return;
    // Sheet numbers are 1-based, so page index 0 is sheet 1.
    if (current)
        info.curPage = UINT(current->GetIndex() + 1);
    info.minPage = 1;
    info.maxPage = UINT(m_document->GetPageCount());
}

void CPagePrinter::OnPrint(CDC* dc, const CPrintInfo& info) const
{
    if (!dc || !m_document)
        return;
    // Page point (0, 0) is the paper's corner: origin and page offset stay 0.
    CDrawContext context;
    context.InitFromDC(dc);
    context.SetZoomPercent(100);
    // Colour or black output follows the document's print-colour setting.
    context.SetColorOutput(m_document->GetPrintColor() ? TRUE : FALSE);

    // With 3 pages, curPage 0 or 4 leaves the sheet empty.
    if (info.curPage < 1 || info.curPage > UINT(m_document->GetPageCount()))
        return;
    CTavixDocPage* page = m_document->GetPage(int(info.curPage) - 1);
    if (!page)
        return;
    // Items are drawn in index order, so later items paint over earlier ones.
    for (int i = 0; i < page->GetItemCount(); ++i)
        if (CTavixDocItem* item = page->GetItem(i))
            item->Draw(dc, context);
    // The page count shown in the footer is the job's maxPage, set to the document's page count by
    // OnPreparePrinting.
    DrawPageFooter(dc, &context, info.curPage, info.maxPage);
}

CString CPagePrinter::GetFooterText(UINT page, UINT count) const
{
    CString text;
    if (!m_document || page < 1 || page > count)
        return text;
    switch (m_document->GetPageNumberFormat()) {
    case 0: text.Format(kFormatWithCount, page, count); break;
    case 1: text.Format(kFormatPageOnly, page); break;
    default: break; // a damaged document's format: no footer
    }
    return text;
}

RECT CPagePrinter::GetFooterRect(int textHeight) const
{
    if (!m_document)
        return RECT{};
    const SIZE paper = m_document->GetPaperSize();
    const RECT margins = m_document->GetMargins();
    RECT rect;
    rect.left = margins.left;
    // Example: paper 2100 wide with margins 100 on both sides gives left 100 and right 2000; paper
    // height 2970 and page-number offset 150 give top 2820.
    rect.right = paper.cx - margins.right;
    rect.top = paper.cy - m_document->GetPageNumberOffset();
    rect.bottom = rect.top + textHeight;
    return rect;
}

void CPagePrinter::DrawPageFooter(CDC* dc, CDrawContext* context, UINT page, UINT count) const
{
    if (!dc || !context || !m_document || !m_document->IsPrintPageNumber())
        return;
    // A position value other than 0, 1 or 2 draws nothing.
    UINT align = 0;
    switch (m_document->GetPageNumberPosition()) {
    case 0: align = DT_LEFT; break;
    case 1: align = DT_CENTER; break;
    case 2: align = DT_RIGHT; break;
    default: return;
    }
    const CString text = GetFooterText(page, count);
    if (text.IsEmpty())
        return;

    const CFontAttr& attr = m_document->GetPageNumberFont();
    CFont font;
    // The font is scaled by the context's zoom, which is 100 % when called from OnPrint.
    if (!attr.CreateZoomFont(dc, &font, context->GetZoomPercent()))
        return;
    const COLORREF oldColor = dc->SetTextColor(attr.GetDrawColor(context->IsColorOutput()));
    const int oldMode = dc->SetBkMode(attr.GetBkMode());
    const CFont oldFont = dc->SelectObject(font);

    // The measured height sets the rectangle's height, which is converted to device units;
    // DT_VCENTER centres the single line in it.
    const SIZE size = GetTextSizeInFont(text, attr, 2, 2);
    RECT rect = context->PageToDeviceRect(GetFooterRect(int(size.cy)));
    dc->DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER | align);

    // Font, background mode and colour are restored in reverse order, so the DC leaves as it came.
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColor);
}
