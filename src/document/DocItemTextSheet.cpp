/*
 * Joins the text page and the background page into one sheet. LoadFrom copies the item's values
 * into both pages, and StoreTo copies them back into the item.
 */
#include "document/DocItemTextSheet.h"

#include "document/CDocItemText.h"

DocItemTextSheet::DocItemTextSheet(const char* caption, CDialogModel* parent, int selectPage)
    : CPropertySheetModel(caption, parent, selectPage)
{
    AddPage(&m_textPage);
    AddPage(&m_bgPage);
    // The item takes the pages back after OK only.
    SetApplyButton(FALSE);
}

void DocItemTextSheet::LoadFrom(const CDocItemText& item)
{
    m_textPage.SetValues(item.GetFont(), item.GetText(), item.GetAlignment());
    m_bgPage.SetAttrs(item.GetFramePen(), item.GetFill());
}

void DocItemTextSheet::StoreTo(CDocItemText& item) const
{
    CFontAttr font;
    CString text;
    int alignment = -1;
    m_textPage.GetValues(font, text, alignment);
    item.GetFont() = font;
    item.SetText(text);
    item.SetAlignment(alignment);
    // The background page writes straight into the item's frame pen and fill through the
    // references the item returns.
    m_bgPage.GetAttrs(item.GetFramePen(), item.GetFill());
}
