/*
 * Implements the page commands by asking the view, through IDocCommandView, for the document and a
 * dialog owner on every call, so a view without a document disables each Can* rule and turns each
 * document-dependent On* into a no-op. Navigation handlers change the document's current page and
 * have the view show it again only when the document reports success. Delete clears the view's
 * active and selected item first; jump and sort run modal dialogs owned by the view's window.
 */
#include "pageview/CPageCommands.h"

#include "pageview/CPageJumpDlg.h"
#include "pageview/CPageSortDlg.h"
#include "document/CTavixDocument.h"
#include "pageview/IDocCommandView.h"
#include "platform/CWnd.h"
#include "platform/UiServices.h"

CTavixDocument* CPageCommands::Document()
{
    return m_view.GetCommandDocument();
}

CDialogModel* CPageCommands::DialogOwner()
{
    CWnd* wnd = m_view.GetCommandWnd();
    // A view without a window yields a null owner, and the dialogs are then made without a parent.
    return wnd ? wnd->GetDialogOwner() : nullptr;
}

BOOL CPageCommands::CanGoToPrevPage()
{
    CTavixDocument* doc = Document();
    // Index 0 is the first page, so previous is offered from index 1 on.
    return doc && doc->GetCurrentPage() && doc->GetCurrentPageIndex() > 0;
}

BOOL CPageCommands::CanGoToNextPage()
{
    CTavixDocument* doc = Document();
    // With 3 pages, indices 0 and 1 enable next; index 2 is the last page.
    return doc && doc->GetCurrentPage() && doc->GetCurrentPageIndex() < doc->GetPageCount() - 1;
}

BOOL CPageCommands::HasSeveralPages()
{
    CTavixDocument* doc = Document();
    return doc && doc->GetCurrentPage() && doc->GetPageCount() > 1;
}

void CPageCommands::OnAddPage()
{
    m_view.AddNewPage();
}

void CPageCommands::OnPrevPage()
{
    CTavixDocument* doc = Document();
    // The view is refreshed only when GoToPrevPage returns TRUE.
    if (doc && doc->GoToPrevPage())
        m_view.ShowCurrentPage();
}

void CPageCommands::OnNextPage()
{
    CTavixDocument* doc = Document();
    if (doc && doc->GoToNextPage())
        m_view.ShowCurrentPage();
}

void CPageCommands::OnJumpPage()
{
    CTavixDocument* doc = Document();
    // The handler repeats the enabling rule, so a single-page document never opens the dialog.
    if (!doc || !HasSeveralPages())
        return;
    int selection;
    {
        CPageJumpDlg dlg(DialogOwner());
        dlg.SetPages(doc->GetCurrentPageIndex(), doc->GetPageCount());
        dlg.DoModal();
        // Cancelled, the selection is still the current page: nothing happens.
        selection = dlg.GetSelection();
    }
    if (doc->GoToPage(selection))
        m_view.ShowCurrentPage();
}

void CPageCommands::OnDeletePage()
{
    CTavixDocument* doc = Document();
    if (!doc || !HasSeveralPages())
        return;
    // Any answer but Yes leaves the page in place.
    if (GetUiServices().MessageBox(kDeletePrompt, kDeleteCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Deactivating and deselecting first ensures no item of the page about to be deleted stays
    // active or selected.
    m_view.DeactivateActive();
    m_view.DeselectItem();
    doc->DeletePage(doc->GetCurrentPageIndex());
    m_view.ShowCurrentPage();
}

void CPageCommands::OnSortPages()
{
    CTavixDocument* doc = Document();
    if (!doc || !HasSeveralPages())
        return;
    CPageSortDlg dlg(DialogOwner());
    dlg.SetDocument(doc->GetCurrentPageIndex(), doc);
    const int result = dlg.DoModal();
    // Closed with Esc after moves, the document already follows the shown page to its
    // new place; showing it again brings the page number in the title up to date.
    if (result == IDOK || dlg.HasSwapped())
        m_view.ShowCurrentPage();
}
