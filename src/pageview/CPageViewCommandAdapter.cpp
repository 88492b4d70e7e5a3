/*
 * Forwards each IDocCommandView call to the CPageViewCore it wraps, so the page commands reach the
 * view only through this interface. Each method shown is a one-line delegation with no state of
 * its own.
 */
#include "pageview/CPageViewCommandAdapter.h"

#include "pageview/CPageViewCore.h"

CTavixDocument* CPageViewCommandAdapter::GetCommandDocument() { return m_view.GetDocument(); }
// The view is its own window; CPageCommands::DialogOwner takes the dialog parent from it.
CWnd* CPageViewCommandAdapter::GetCommandWnd() { return &m_view; }
CTavixDocItem* CPageViewCommandAdapter::GetSelectedItem() { return m_view.GetSelectedItem(); }
BOOL CPageViewCommandAdapter::IsItemSelected() { return m_view.IsItemSelected(); }
BOOL CPageViewCommandAdapter::IsItemActive() { return m_view.IsItemActive(); }
BOOL CPageViewCommandAdapter::DeselectItem() { return m_view.DeselectItem(); }
BOOL CPageViewCommandAdapter::DeactivateActive() { return m_view.DeactivateActive(); }
void CPageViewCommandAdapter::RefreshTracker() { m_view.RefreshTracker(); }
void CPageViewCommandAdapter::ShowCurrentPage() { m_view.ShowCurrentPage(); }
void CPageViewCommandAdapter::AddNewPage() { m_view.AddNewPage(); }
// Through the window interface, where repainting is public.
void CPageViewCommandAdapter::InvalidateView() { static_cast<ITavixDocView&>(m_view).InvalidateView(); }
