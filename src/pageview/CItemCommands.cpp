/*
 * Enabling rules and handlers for the page view's item commands, reaching the document, current
 * page, selection and dialog owner through IDocCommandView. Each On* handler re-checks its Can*
 * rule, so a command invoked while disabled does nothing. Handlers that open an item's own dialog
 * go through AfterItemDialog. It refreshes the tracker, marks the document modified and repaints
 * only when the dialog reports a change. The location sheet, net-size, stacking and delete
 * handlers mark and repaint directly, and refresh only repaints.
 */
#include "pageview/CItemCommands.h"

#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "pageview/DocItemLocSheet.h"
#include "common/Helpers.h"
#include "pageview/IDocCommandView.h"
#include "nets/CNetSizeDlg.h"
#include "platform/CWnd.h"

#include <algorithm>

CTavixDocument* CItemCommands::Document()
{
    return m_view.GetCommandDocument();
}

CTavixDocPage* CItemCommands::CurrentPage()
{
    CTavixDocument* doc = Document();
    return doc ? doc->GetCurrentPage() : nullptr;
}

CDialogModel* CItemCommands::DialogOwner()
{
    CWnd* wnd = m_view.GetCommandWnd();
    return wnd ? wnd->GetDialogOwner() : nullptr;
}

CTavixDocItem* CItemCommands::Selected()
{
    // GetSelectedItem is used only while IsItemSelected holds, so a stale item pointer is not
    // returned.
    return m_view.IsItemSelected() ? m_view.GetSelectedItem() : nullptr;
}

BOOL CItemCommands::CanUseItemData()
{
    // This skips the IsItemSelected test; CanDataSet, CanFilter and CanRefresh pair it with
    // Selected().
    CTavixDocItem* item = m_view.GetSelectedItem();
    return item && item->UsesData();
}

BOOL CItemCommands::HasRoundNet()
{
    CTavixDocPage* page = CurrentPage();
    if (!page)
        return FALSE;
    // Returns at the first round net and skips null items.
    for (int i = 0; i < page->GetItemCount(); ++i)
        if (CTavixDocItem* item = page->GetItem(i); item && item->GetCategory() == CTavixDocItem::kCategoryRound)
            return TRUE;
    return FALSE;
}

BOOL CItemCommands::CanDataSet()
{
    return Selected() && CanUseItemData();
}

BOOL CItemCommands::CanFilter()
{
    CTavixDocItem* item = Selected();
    return item && CanUseItemData() && item->GetDataSource().GetFilter() != nullptr;
}

BOOL CItemCommands::CanEditItem()
{
    return Selected() != nullptr;
}

BOOL CItemCommands::CanDeleteItem()
{
    CTavixDocItem* item = Selected();
    // Only top-level items can be deleted; an item with a parent gives FALSE.
    return item && !item->GetParentItem();
}

BOOL CItemCommands::CanRefresh()
{
    return Selected() && CanUseItemData();
}

BOOL CItemCommands::CanAlignNetSize()
{
    // Disabled while an item is active or when the page has no round net.
    return !m_view.IsItemActive() && HasRoundNet();
}

void CItemCommands::AfterItemChange()
{
    // The tracker is refreshed before the repaint so the frame shows the item's new rectangle.
    m_view.RefreshTracker();
    if (CTavixDocument* doc = Document())
        doc->SetModifiedFlag();
    m_view.InvalidateView();
}

void CItemCommands::AfterItemDialog(BOOL changed)
{
    if (changed)
        AfterItemChange();
}

void CItemCommands::OnDataSet()
{
    if (!CanDataSet())
        return;
    AfterItemDialog(Selected()->DoDataSetDialog(m_view.GetCommandWnd()));
}

void CItemCommands::OnFilter()
{
    if (!CanFilter())
        return;
    AfterItemDialog(Selected()->DoFilterDialog(m_view.GetCommandWnd()));
}

void CItemCommands::OnProperties()
{
    if (!CanEditItem())
        return;
    AfterItemDialog(Selected()->OnProperties(m_view.GetCommandWnd()));
}

void CItemCommands::OnLocation()
{
    CTavixDocItem* item = Selected();
    if (!item)
        return;
    // The item changes only on OK, through StoreToItem, and only then is the document marked
    // modified.
    DocItemLocSheet sheet(kLocationCaption, DialogOwner());
    sheet.LocPage().LoadFromItem(item);
    if (sheet.DoModal() != IDOK)
        return;
    sheet.LocPage().StoreToItem(item);
    AfterItemChange();
}

void CItemCommands::SetRoundNetDiameter(CTavixDocPage& page, int d)
{
    for (int i = 0; i < page.GetItemCount(); ++i) {
        CTavixDocItem* item = page.GetItem(i);
        if (!item || item->GetCategory() != CTavixDocItem::kCategoryRound)
            continue;
        const RECT r = item->GetRect();
        // The centre stays. Example: rect left 1000, right 7000 and d 4000 give cx 4000 and left
        // 2000. Right is left + d, so the width is exactly d even for an odd d.
        const int cx = (r.left + r.right) / 2;
        const int cy = (r.top + r.bottom) / 2;
        const int left = cx - d / 2;
        const int top = cy - d / 2;
        item->SetRect(RECT{left, top, left + d, top + d});
    }
}

void CItemCommands::OnAlignNetSize()
{
    CTavixDocument* doc = Document();
    CTavixDocPage* page = CurrentPage();
    if (!doc || !page || !CanAlignNetSize())
        return;
    CNetSizeDlg dlg(DialogOwner());
    // With a round net selected, its width in 0.01 mm is offered in mm, e.g. 6000 becomes 60.0.
    dlg.m_diameter = kDefaultNetDiameter;
    if (CTavixDocItem* item = Selected(); item && item->GetCategory() == CTavixDocItem::kCategoryRound)
        dlg.m_diameter = item->GetSize().cx / 100.0;
    const SIZE paper = doc->GetPaperSize();
    // The dialog's upper limit is the paper's longer side, whatever the orientation.
    dlg.m_upperLimit = std::max(paper.cx, paper.cy);
    if (dlg.DoModal() != IDOK)
        return;
    // Every round net on the current page gets the diameter, not only the selected one.
    SetRoundNetDiameter(*page, RoundToScale(dlg.m_diameter, 100));
    // The nets changed: the tracker follows a selected one, and closing asks to save.
    if (m_view.IsItemSelected())
        m_view.RefreshTracker();
    // The document is marked modified on any OK, even if no diameter changed.
    doc->SetModifiedFlag();
    m_view.InvalidateView();
}

void CItemCommands::OnBringForward()
{
    CTavixDocItem* item = Selected();
    CTavixDocPage* page = CurrentPage();
    if (!item || !page)
        return;
    // For a sub-item, the parent is the one moved in the stacking order.
    page->BringForward(item->GetParentItem() ? item->GetParentItem() : item);
    Document()->SetModifiedFlag();
    m_view.InvalidateView();
}

void CItemCommands::OnSendBackward()
{
    CTavixDocItem* item = Selected();
    CTavixDocPage* page = CurrentPage();
    if (!item || !page)
        return;
    page->SendBackward(item->GetParentItem() ? item->GetParentItem() : item);
    Document()->SetModifiedFlag();
    m_view.InvalidateView();
}

void CItemCommands::OnDeleteItem()
{
    CTavixDocPage* page = CurrentPage();
    if (!page || !CanDeleteItem())
        return;
    CTavixDocItem* item = Selected();
    // Deselected before deletion so the view no longer holds the item as its selection once the
    // page deletes it.
    m_view.DeselectItem();
    page->DeleteItem(item);
    Document()->SetModifiedFlag();
    m_view.InvalidateView();
}

void CItemCommands::OnRefresh()
{
    if (!CanRefresh())
        return;
    // Refresh repaints but does not mark the document modified.
    Selected()->RefreshData();
    m_view.InvalidateView();
}
