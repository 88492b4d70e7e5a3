/*
 * Runs a set of pages it does not own, tracked by m_pages, the index m_active and the m_running
 * flag. Before the sheet runs, SetActivePage only records the start index. OnInitDialog then
 * resets each page's flags and activates the start page. Activate runs a page's OnInitDialog
 * lazily, the first time that page is shown in a run. Switching pages asks the old page through
 * OnKillActive and the new one through OnSetActive. OK applies every initialized page, Apply only
 * the modified ones, and Cancel resets the initialized ones.
 */
#include "platform/CPropertySheetModel.h"

#include <algorithm>

CPropertySheetModel::CPropertySheetModel(const char* caption, CDialogModel* parent, int selectPage)
    : CDialogModel(0, parent), m_active(selectPage)
{
    if (caption)
        m_caption = caption;
}

void CPropertySheetModel::AddPage(CPropertyPageModel* page)
{
    // Null and duplicate pages are ignored, so each page appears once and GetPageIndex finds a
    // single slot.
    if (!page || GetPageIndex(page) >= 0)
        return;
    page->m_sheet = this;
    page->SetParent(this);
    m_pages.push_back(page);
}

void CPropertySheetModel::RemovePage(CPropertyPageModel* page)
{
    const int index = GetPageIndex(page);
    if (index < 0)
        return;
    m_pages.erase(m_pages.begin() + index);
    page->m_sheet = nullptr;
    // Keeps the same page active when an earlier one goes: active 2 with index 0 removed becomes
    // 1. Removing the active page itself moves to the previous page, except at 0, where the page
    // that slides into index 0 becomes active.
    if (m_active >= index && m_active > 0)
        --m_active;
    // While running, the page now at the clamped index is activated, and runs its OnInitDialog if
    // it has not been shown yet.
    if (m_running && !m_pages.empty())
        Activate(std::clamp(m_active, 0, GetPageCount() - 1));
}

CPropertyPageModel* CPropertySheetModel::GetPage(int index) const
{
    return (index >= 0 && index < GetPageCount()) ? m_pages[size_t(index)] : nullptr;
}

int CPropertySheetModel::GetPageIndex(const CPropertyPageModel* page) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), page);
    return it == m_pages.end() ? -1 : int(it - m_pages.begin());
}

BOOL CPropertySheetModel::Activate(int index)
{
    CPropertyPageModel* page = GetPage(index);
    if (!page)
        return FALSE;
    // m_initialized is cleared in OnInitDialog, so each page's OnInitDialog runs once per DoModal,
    // on its first activation.
    if (!page->m_initialized) {
        page->m_initialized = true;
        page->OnInitDialog();
    }
    if (!page->OnSetActive())
        return FALSE;
    // m_active changes only after the page agrees, so a refusal leaves the old index in place.
    m_active = index;
    return TRUE;
}

BOOL CPropertySheetModel::SetActivePage(int index)
{
    if (!GetPage(index))
        return FALSE;
    // OnInitDialog clamps this index later, so only its range is checked here.
    if (!m_running) {
        m_active = index;
        return TRUE;
    }
    // Re-selecting the current page skips OnKillActive, so no validation runs.
    if (index == m_active)
        return TRUE;
    CPropertyPageModel* current = GetActivePage();
    if (current && !current->OnKillActive())
        return FALSE;
    if (!Activate(index)) {
        // The new page refused; the old one stays, as it was.
        if (current)
            current->OnSetActive();
        return FALSE;
    }
    return TRUE;
}

BOOL CPropertySheetModel::OnInitDialog()
{
    // Resetting these flags lets the same pages be shown again in a later DoModal: the first
    // activation runs OnInitDialog again and skips the reload.
    for (CPropertyPageModel* page : m_pages) {
        page->m_initialized = false;
        page->m_firstSetActive = true;
        page->m_modified = FALSE;
        page->BeginModal();
    }
    m_running = true;
    if (m_pages.empty())
        return TRUE;
    // A start index of 5 with 3 pages starts on page 2; a negative one starts on page 0.
    const int start = std::clamp(m_active, 0, GetPageCount() - 1);
    // If every page refuses, m_active keeps its earlier value.
    if (!Activate(start)) {
        // A page that refuses its first activation: fall back to the first that agrees.
        for (int i = 0; i < GetPageCount(); ++i)
            if (i != start && Activate(i))
                break;
    }
    return TRUE;
}

void CPropertySheetModel::OnOK()
{
    CPropertyPageModel* current = GetActivePage();
    // A page whose validation fails keeps the sheet open on that page.
    if (current && !current->OnKillActive())
        return;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPageModel* page = m_pages[size_t(i)];
        if (!page->m_initialized)
            continue;
        // Pages before the failing one are already applied and cleared. The failing page is
        // brought to the front, and later pages are not applied.
        if (!page->OnApply()) {
            if (i != m_active)
                SetActivePage(i);
            return;
        }
        page->m_modified = FALSE;
    }
    m_running = false;
    EndDialog(IDOK);
}

void CPropertySheetModel::OnCancel()
{
    CPropertyPageModel* current = GetActivePage();
    // OnQueryCancel is asked only while running; otherwise Cancel goes straight to the reset.
    if (current && m_running && !current->OnQueryCancel())
        return;
    for (CPropertyPageModel* page : m_pages)
        if (page->m_initialized)
            page->OnReset();
    m_running = false;
    EndDialog(IDCANCEL);
}

BOOL CPropertySheetModel::Apply()
{
    CPropertyPageModel* current = GetActivePage();
    if (current && !current->OnKillActive())
        return FALSE;
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPageModel* page = m_pages[size_t(i)];
        // Unlike OK, Apply skips pages that have not been marked modified.
        if (!page->m_initialized || !page->m_modified)
            continue;
        if (!page->OnApply())
            return FALSE;
        page->m_modified = FALSE;
    }
    return TRUE;
}

BOOL CPropertySheetModel::OnCommand(int controlId)
{
    switch (controlId) {
    // OK and Cancel always report the command as handled, even when a page keeps the sheet open;
    // Apply reports its own result.
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    case ID_APPLY_NOW: return Apply();
    default: {
        CPropertyPageModel* page = GetActivePage();
        return page ? page->OnCommand(controlId) : FALSE;
    }
    }
}
