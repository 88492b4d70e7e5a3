/*
 * Turns client-pixel mouse, key and scroll input into page-coordinate edits of the current page's
 * items, and draws that page. Input is sorted first by tool mode (place, polyline, select); only
 * in select mode does the selection state choose between the tracker (selected) and the item
 * itself (active). SelectItem, DeselectItem and ForgetSelection are the only places that change
 * m_state, m_selected and m_selectionPage, keeping them consistent and hiding the tracker. Zoom
 * and view centre are stored on the page, and ApplyZoom and UpdateScrollBars copy them into the
 * mapping and scroll bars, so they must run after any page change. Window effects go through
 * virtual hooks whose defaults do nothing.
 */
#include "pageview/CPageViewCore.h"

#include "document/CDocItemLine.h"
#include "document/CItemFactory.h"
#include "document/CTavixDocItem.h"
#include "document/CTavixDocPage.h"
#include "document/CTavixDocument.h"
#include "document/CTavixanCntrItem.h"
#include "platform/CDC.h"
#include "platform/UiServices.h"
#include "platform/gdi.h"

#include "ShellResources.h"

#include <algorithm>
#include <memory>
#include <vector>

#ifndef VK_BACK
// Fallback key code for platforms whose headers lack it; OnKeyUp compares incoming keys against
// it.
#define VK_BACK 0x08
#endif
#ifndef VK_ESCAPE
#define VK_ESCAPE 0x1B
#endif

namespace {

// Placement commands in the order GetPlacementTools hands them out; FindPlacementTool scans
// linearly, so the first entry with a given id wins. The polyline command is handled separately
// and is not listed.
const CPageViewCore::PlacementTool kPlacementTools[] = {
    {ID_PLACE_TEXT, CTavixDocItem::kTypeText, CPageViewCore::kCursorText},
    {ID_PLACE_PAI, CTavixDocItem::kTypePaiDiagram, CPageViewCore::kCursorNet},
    {ID_PLACE_GC, CTavixDocItem::kTypeGcDiagram, CPageViewCore::kCursorNet},
    {ID_PLACE_CNT, CTavixDocItem::kTypeCntDiagram, CPageViewCore::kCursorNet},
    {ID_PLACE_ROSE, CTavixDocItem::kTypeRoseDiagram, CPageViewCore::kCursorNet},
    {ID_PLACE_ACM_WIDTH, CTavixDocItem::kTypeAcmWidthGraph, CPageViewCore::kCursorGraph},
    {ID_PLACE_ACM_COUNT, CTavixDocItem::kTypeAcmCountGraph, CPageViewCore::kCursorGraph},
    {ID_PLACE_CRK_FREQ, CTavixDocItem::kTypeCrkFreqGraph, CPageViewCore::kCursorGraph},
    {ID_PLACE_CRK_DENSITY, CTavixDocItem::kTypeCrkDensityGraph, CPageViewCore::kCursorGraph},
    {ID_PLACE_DISPER, CTavixDocItem::kTypeDisperGraph, CPageViewCore::kCursorGraph},
    {ID_PLACE_AVTD, CTavixDocItem::kTypeAvtdGraph, CPageViewCore::kCursorGraph},
    {ID_PLACE_APPARENT, CTavixDocItem::kTypeApparentGraph, CPageViewCore::kCursorApparent},
    {ID_PLACE_ROCKMASS, CTavixDocItem::kTypeRockmassGraph, CPageViewCore::kCursorGraph},
};

// Message code handed to the active item's OnSetCursor, so it answers as for an ordinary pointer
// move.
constexpr UINT kWmMouseMove = 0x0200;

} // namespace

// count may be null; the returned pointer refers to static storage and stays valid for the
// program's life.
const CPageViewCore::PlacementTool* CPageViewCore::GetPlacementTools(int* count)
{
    if (count)
        *count = int(std::size(kPlacementTools));
    return kPlacementTools;
}

// Answers nullptr for ids not in the table, ID_PLACE_LINE included.
const CPageViewCore::PlacementTool* CPageViewCore::FindPlacementTool(UINT commandId)
{
    for (const PlacementTool& tool : kPlacementTools)
        if (tool.commandId == commandId)
            return &tool;
    return nullptr;
}

CPageViewCore::CPageViewCore()
{
    // The tracker is bound to this view's own mapping member; both are members, so the pointer
    // lives exactly as long as the tracker.
    m_tracker.SetView(&m_mapping);
}

CPageViewCore::~CPageViewCore() = default;

// --- Binding

void CPageViewCore::OnInitialUpdate(CTavixDocument* document)
{
    m_document = document;
    // A null document leaves the view empty; most handlers then return early on a null m_page or
    // m_document.
    if (!m_document)
        return;
    // An empty document gets its first page through AddNewPage, which binds, fits and titles it
    // itself, so the rest is skipped.
    if (m_document->GetPageCount() == 0) {
        AddNewPage();
        return;
    }
    // Each page, not just the current one, is bound to this view.
    for (int i = 0; i < m_document->GetPageCount(); ++i)
        m_document->GetPage(i)->SetView(this);
    m_page = m_document->GetCurrentPage();
    if (m_page)
        ApplyZoom();
    UpdateFrameTitle();
}

void CPageViewCore::ShowCurrentPage()
{
    if (!m_document)
        return;
    // The page the selection lived on may be gone (deleted page): forget the selection
    // without touching its items.
    if (m_selectionPage) {
        // Linear scan of the document's pages for the page the selection was made on.
        bool stillThere = false;
        for (int i = 0; i < m_document->GetPageCount(); ++i)
            stillThere = stillThere || m_document->GetPage(i) == m_selectionPage;
        if (!stillThere)
            ForgetSelection();
    }
    m_page = m_document->GetCurrentPage();
    if (!m_page) {
        ForgetSelection();
        UpdateFrameTitle();
        InvalidateView();
        return;
    }
    m_page->SetView(this);
    UpdateFrameTitle();
    // An armed placement or polyline tool is dropped so the next click does not act on the new
    // page with the old page's tool.
    if (m_toolMode != kToolSelect)
        CancelTool();
    DeselectItem();
    // Shows the new page at its own stored zoom and centre.
    ApplyZoom();
}

BOOL CPageViewCore::AddNewPage()
{
    if (!m_document)
        return FALSE;
    // The old page's selection is ended before the new page becomes current.
    DeselectItem();
    if (!m_document->AddPage())
        return FALSE;
    UpdateFrameTitle();
    m_page = m_document->GetCurrentPage();
    if (!m_page)
        return FALSE;
    m_page->SetView(this);
    // With the stored zoom reset to 0, FitPage finds it different from the fitted zoom unless
    // FitZoom itself yields 0, so the fit normally goes through SetZoom, which also marks the
    // document modified.
    m_page->SetZoom(0);
    FitPage();
    return TRUE;
}

void CPageViewCore::SetModified()
{
    if (m_document)
        m_document->SetModifiedFlag(TRUE);
}

// --- Mapping, zoom, scrolling

void CPageViewCore::UpdateClientMetrics(int cx, int cy)
{
    m_mapping.UpdateClientMetrics(cx, cy);
}

void CPageViewCore::GetPaperSize(SIZE* out) const
{
    if (out)
        *out = m_document ? m_document->GetPaperSize() : SIZE{};
}

int CPageViewCore::GetZoom() const
{
    return m_page ? m_page->GetZoom() : 0;
}

void CPageViewCore::SetZoom(int percent)
{
    // Unchanged or out-of-range values are ignored, so the document is marked modified only by a
    // real zoom change.
    if (!m_page || percent == m_page->GetZoom() || !CPageViewMapping::IsValidZoom(percent))
        return;
    m_page->SetZoom(percent);
    SetModified();
    ApplyZoom();
}

void CPageViewCore::ApplyZoom()
{
    if (!m_page)
        return;
    // A stored zoom out of range (an old or damaged file) shows the whole page instead.
    if (!CPageViewMapping::IsValidZoom(m_page->GetZoom())) {
        SIZE paper{};
        GetPaperSize(&paper);
        m_page->SetViewCenter(POINT{paper.cx / 2, paper.cy / 2});
        // The fitted zoom is stored on the page, so a later ApplyZoom no longer takes this branch.
        m_page->SetZoom(CPageViewMapping::FitZoom(m_mapping.GetClientPageSize(), paper));
    }
    // The mapping gets the zoom and centre first; UpdateScrollBars then clamps the centre and sets
    // the page offset, and the snap step is updated once the mapping has the new zoom.
    m_mapping.ApplyPageView(m_page->GetZoom(), m_page->GetViewCenter());
    UpdateScrollBars();
    m_mapping.UpdateSnapStep();
    InvalidateView();
}

void CPageViewCore::FitPage()
{
    if (!m_page)
        return;
    SIZE paper{};
    GetPaperSize(&paper);
    m_page->SetViewCenter(POINT{paper.cx / 2, paper.cy / 2});
    const int zoom = CPageViewMapping::FitZoom(m_mapping.GetClientPageSize(), paper);
    // SetZoom returns early when the zoom is unchanged, so ApplyZoom is called directly in that
    // case.
    if (zoom == m_page->GetZoom())
        ApplyZoom(); // the new centre shows at once
    else
        SetZoom(zoom);
}

BOOL CPageViewCore::CanZoomIn() const
{
    // Both checks need a page; without one the zoom commands are disabled.
    return m_page && m_page->GetZoom() < CPageViewMapping::kMaxZoom;
}

BOOL CPageViewCore::CanZoomOut() const
{
    return m_page && m_page->GetZoom() > CPageViewMapping::kMinZoom;
}

void CPageViewCore::ZoomIn()
{
    // ZoomInStep picks the next zoom above the current one; SetZoom still rejects it if out of
    // range.
    if (CanZoomIn())
        SetZoom(CPageViewMapping::ZoomInStep(m_page->GetZoom()));
}

void CPageViewCore::ZoomOut()
{
    if (CanZoomOut())
        SetZoom(CPageViewMapping::ZoomOutStep(m_page->GetZoom()));
}

void CPageViewCore::ToggleMargins()
{
    if (!m_document)
        return;
    m_document->ToggleShowMargins();
    InvalidateView();
}

CString CPageViewCore::GetZoomPaneText() const
{
    CString text;
    if (m_page)
        text.Format("%d%%", m_page->GetZoom());
    return text;
}

// The scroll position is the view centre in page units, so each bar ranges from 0 to the paper
// size minus 100. Example: paper 21000 wide gives 0..20900; a stored centre x of 25000 is clamped
// to 20900 and written back to the page. Paper under 100 gives 0..0.
void CPageViewCore::UpdateScrollBars()
{
    if (!m_page)
        return;
    SIZE paper{};
    GetPaperSize(&paper);
    const int maxX = std::max(paper.cx - 100, 0);
    const int maxY = std::max(paper.cy - 100, 0);
    POINT centre = m_page->GetViewCenter();
    centre.x = std::clamp(centre.x, 0, maxX);
    centre.y = std::clamp(centre.y, 0, maxY);
    m_page->SetViewCenter(centre);
    m_hScroll.SetSteps(1000, 5000);
    m_hScroll.SetRangeAndPos(centre.x, 0, maxX, TRUE);
    m_hScroll.EnableArrows();
    m_vScroll.SetSteps(1000, 5000);
    m_vScroll.SetRangeAndPos(centre.y, 0, maxY, TRUE);
    m_vScroll.EnableArrows();
    // The mapping's offset follows the clamped centre, not the stored one.
    m_mapping.SetPageOffset(centre);
}

void CPageViewCore::OnScroll(int bar, int code)
{
    if (!m_page || (bar != SB_HORZ && bar != SB_VERT))
        return;
    CScrollBarCtl& ctl = bar == SB_HORZ ? m_hScroll : m_vScroll;
    // When the bar's OnScroll answers FALSE there is nothing to apply and the centre stays
    // unchanged.
    if (!ctl.OnScroll(code, 0))
        return;
    POINT centre = m_page->GetViewCenter();
    (bar == SB_HORZ ? centre.x : centre.y) = ctl.GetPos();
    m_page->SetViewCenter(centre);
    m_mapping.SetPageOffset(centre);
    ctl.EnableArrows();
    InvalidateView();
}

// --- Selection

void CPageViewCore::RefreshSelection()
{
    // Only an active item's tracker frame is reloaded here; a merely selected item keeps its
    // tracker until RefreshTracker.
    if (m_state == kStateActive && m_selected && m_selected->IsActive()) {
        m_tracker.LoadFromItem(*m_selected);
        m_tracker.SetStyle(CItemTracker::kActiveStyle);
        m_tracker.EnableHandles(FALSE);
    }
    InvalidateView();
}

BOOL CPageViewCore::CanUseItemData() const
{
    // TRUE for a selected or active item that reports UsesData.
    return m_selected && m_state != kStateNone && m_selected->UsesData();
}

BOOL CPageViewCore::SelectItem(CTavixDocItem* item)
{
    // A null item deselects; selecting the current item again answers FALSE and changes nothing,
    // so callers repaint only on TRUE.
    if (!item)
        return DeselectItem();
    if (item == m_selected)
        return FALSE;
    // Deactivates and hides any earlier selection before the new one is stored.
    DeselectItem();
    m_selected = item;
    // Remembers the page so ShowCurrentPage can tell when that page has been deleted.
    m_selectionPage = m_page;
    m_state = kStateSelected;
    RefreshTracker();
    CommandStateChanged();
    return TRUE;
}

BOOL CPageViewCore::DeselectItem()
{
    BOOL result = FALSE;
    // result is TRUE only when something was selected or active, telling callers whether to
    // repaint.
    if (m_selected && m_state != kStateNone) {
        DeactivateActive();
        m_tracker.Show(FALSE);
        result = TRUE;
    }
    // Runs even when nothing was selected, so state, status text and command states are always
    // reset.
    ForgetSelection();
    SetStatusText("");
    CommandStateChanged();
    return result;
}

void CPageViewCore::ForgetSelection()
{
    // A running tracker drag is cancelled and the mouse released, so the window does not keep
    // capture for a selection that is gone.
    if (m_tracker.IsTracking()) {
        m_tracker.CancelTrack();
        SetMouseCapture(FALSE);
    }
    m_tracker.Show(FALSE);
    m_state = kStateNone;
    m_selected = nullptr;
    m_selectionPage = nullptr;
}

void CPageViewCore::RefreshTracker()
{
    if (!m_selected)
        return;
    // Reloads the tracker frame from the item, for example after a move or resize, shows its size
    // in the status bar and tells a parent item its sub item changed.
    m_tracker.LoadFromItem(*m_selected);
    m_tracker.SetStyle(CItemTracker::kSelectedStyle);
    m_tracker.Show(TRUE);
    ShowItemStatus();
    if (CTavixDocItem* parent = m_selected->GetParentItem())
        parent->OnSubItemChanged();
}

BOOL CPageViewCore::ActivateSelected()
{
    // Only a selected item can be activated; if the item's Activate fails, the state stays
    // selected.
    if (m_state != kStateSelected || !m_selected)
        return FALSE;
    if (!m_selected->Activate(TRUE))
        return FALSE;
    m_tracker.LoadFromItem(*m_selected);
    m_tracker.SetStyle(CItemTracker::kActiveStyle);
    // Active style without handles: the item takes the mouse itself instead of the tracker.
    m_tracker.EnableHandles(FALSE);
    m_state = kStateActive;
    CommandStateChanged();
    return TRUE;
}

BOOL CPageViewCore::DeactivateActive()
{
    if (m_state != kStateActive || !m_selected || !m_selected->IsActive())
        return FALSE;
    // A line in mid grip drag is told it lost the capture first, so its drag ends before it is
    // deactivated.
    if (CDocItemLine* line = DraggingLine()) {
        line->OnCaptureLost();
        SetMouseCapture(FALSE);
    }
    m_selected->Deactivate();
    m_tracker.Show(FALSE);
    // Deactivation drops the selection entirely; Escape in OnKeyUp reselects the item afterwards.
    m_state = kStateNone;
    m_selected = nullptr;
    m_selectionPage = nullptr;
    return TRUE;
}

BOOL CPageViewCore::HitTestActive(POINT page) const
{
    return m_state == kStateActive && m_selected && m_selected->HitTest(page);
}

void CPageViewCore::ShowItemStatus()
{
    CString text;
    if (m_selected) {
        const POINT p = m_selected->GetPosition();
        const SIZE s = m_selected->GetSize();
        // Page units are 0.01 mm: a position of 2150 shows as 21.50mm.
        text.Format(" X:%.2fmm Y:%.2fmm  W:%.2fmm H:%.2fmm", p.x / 100.0, p.y / 100.0,
                    s.cx / 100.0, s.cy / 100.0);
    }
    SetStatusText(text);
}

void CPageViewCore::ShowCursorPosition(POINT device)
{
    // The snapped point, the same one PlaceItemAt would use for a click here.
    const POINT p = DeviceToPageSnapped(device);
    CString text;
    text.Format(" X:%.2fmm Y:%.2fmm", p.x / 100.0, p.y / 100.0);
    SetStatusText(text);
}

void CPageViewCore::SetStatusText(const char* text)
{
    GetUiServices().SetStatusText(text);
}

// --- Tools

BOOL CPageViewCore::CanCreateType(int typeCode) const
{
    return CItemFactory::IsRegistered(typeCode);
}

BOOL CPageViewCore::IsPlacementEnabled(UINT commandId) const
{
    // Nothing is placed while an item is active; otherwise the line tool is always on and the
    // table's tools only when the factory registers their type.
    if (IsItemActive())
        return FALSE;
    if (commandId == ID_PLACE_LINE)
        return TRUE;
    const PlacementTool* tool = FindPlacementTool(commandId);
    return tool && CanCreateType(tool->typeCode);
}

void CPageViewCore::OnPlacementCommand(UINT commandId)
{
    if (!IsPlacementEnabled(commandId))
        return;
    if (commandId == ID_PLACE_LINE) {
        ArmPolylineTool();
        return;
    }
    if (const PlacementTool* tool = FindPlacementTool(commandId))
        ArmPlacementTool(tool->typeCode, tool->cursorId);
}

void CPageViewCore::ArmPlacementTool(int typeCode, int cursorId)
{
    // Repaints only when a selection was actually removed.
    if (DeselectItem())
        InvalidateView();
    // Remembered so GetCursorAt can return the tool cursor while the tool is armed.
    m_toolCursor = cursorId;
    SetViewCursor(cursorId);
    m_toolMode = kToolPlace;
    m_armedType = typeCode;
}

void CPageViewCore::CancelTool()
{
    SetViewCursor(kCursorArrow);
    m_toolMode = kToolSelect;
}

void CPageViewCore::PlaceItemAt(UINT flags, POINT device)
{
    // The tool is one-shot: select mode returns before placement, so a failed creation also ends
    // the tool.
    CancelTool();
    if (!m_page)
        return;
    const POINT p = DeviceToPageSnapped(device);
    // The item starts with size 0x0 at the snapped point; -1 means the page created nothing.
    const int index = m_page->CreateItemAt(m_armedType, flags, p, SIZE{0, 0});
    if (index == -1)
        return;
    SelectItem(m_page->GetItem(index));
    SetModified();
    InvalidateView();
}

void CPageViewCore::ArmPolylineTool()
{
    if (DeselectItem())
        InvalidateView();
    // Points of an earlier, unfinished polyline are discarded.
    m_points.RemoveAll();
    m_toolCursor = kCursorPolyline;
    SetViewCursor(kCursorPolyline);
    m_toolMode = kToolPolyline;
}

void CPageViewCore::AddPolylinePoint(POINT device)
{
    // Polyline points are not snapped, unlike placement points.
    m_points.Add(GetScreenContext().DeviceToPage(device));
    RedrawNow();
}

void CPageViewCore::FinishPolyline()
{
    SetViewCursor(kCursorArrow);
    m_toolMode = kToolSelect;
    // Fewer than two points create nothing, but the tool still ends.
    if (m_points.GetCount() >= 2 && m_page) {
        const int index = m_page->AddLineItem(m_points);
        if (index != -1) {
            SelectItem(m_page->GetItem(index));
            SetModified();
        }
    }
    m_points.RemoveAll();
    InvalidateView();
}

void CPageViewCore::RemoveLastPoint()
{
    m_points.RemoveLast();
    RedrawNow();
}

void CPageViewCore::CancelPolyline()
{
    // Emptying the points first makes FinishPolyline's count check fail, so it only resets the
    // tool.
    m_points.RemoveAll();
    FinishPolyline();
}

// --- Mouse and keys

CDocItemLine* CPageViewCore::DraggingLine() const
{
    // Only an active line item can be dragging grips.
    if (m_state != kStateActive)
        return nullptr;
    CDocItemLine* line = dynamic_cast<CDocItemLine*>(m_selected);
    return line && line->IsDragging() ? line : nullptr;
}

BOOL CPageViewCore::IsMouseCaptured() const
{
    // Either drag keeps the mouse captured and makes the right-button handlers ignore input.
    return m_tracker.IsTracking() || DraggingLine() != nullptr;
}

void CPageViewCore::SelectAt(POINT page)
{
    CTavixDocItem* hit = m_page ? m_page->HitTestItem(page) : nullptr;
    if (SelectItem(hit))
        InvalidateView();
}

void CPageViewCore::OnLButtonDown(UINT flags, POINT device)
{
    const POINT page = GetScreenContext().DeviceToPage(device);
    // The tool mode decides first; the selection state matters only in select mode.
    switch (m_toolMode) {
    case kToolPlace:
        PlaceItemAt(flags, device);
        return;
    case kToolPolyline:
        AddPolylinePoint(device);
        return;
    case kToolSelect:
        break;
    default:
        return;
    }
    if (!m_page)
        return;
    switch (m_state) {
    case kStateNone:
        SelectAt(page);
        break;
    case kStateSelected:
        // A press on the tracker starts a drag; the press point is kept so EndTrackAndApply can
        // fall back to a plain click there.
        if (m_tracker.BeginTrack(device)) {
            m_trackPress = device;
            SetMouseCapture(TRUE);
        } else {
            SelectAt(page);
        }
        break;
    case kStateActive:
        // A press inside the active item goes to the item; if that starts a grip drag, the mouse
        // is captured.
        if (m_selected && m_selected->HitTest(page)) {
            m_selected->OnLButtonDown(flags, page);
            if (DraggingLine())
                SetMouseCapture(TRUE);
            return;
        }
        // A press outside ends activation and selects whatever is under the press; nothing there
        // leaves no selection.
        DeselectItem();
        SelectItem(m_page->HitTestItem(page));
        SetModified();
        InvalidateView();
        break;
    default:
        break;
    }
}

void CPageViewCore::EndTrackAndApply()
{
    SetMouseCapture(FALSE);
    // An EndTrack answering FALSE counts as a click without change: the item at the press point
    // gets selected.
    if (!m_tracker.EndTrack()) {
        InvalidateView();
        SelectAt(GetScreenContext().DeviceToPage(m_trackPress));
        return;
    }
    if (m_selected) {
        // A move keeps the size and sets only the position; any other handle sets the whole
        // rectangle.
        if (m_tracker.IsMoveHit())
            m_selected->SetPosition(m_tracker.GetPosition());
        else
            m_selected->SetRect(m_tracker.GetPageRect());
        RefreshTracker();
        SetModified();
    }
    InvalidateView();
}

void CPageViewCore::OnLButtonUp(UINT flags, POINT device)
{
    const POINT page = GetScreenContext().DeviceToPage(device);
    if (m_tracker.IsTracking()) {
        // The final TrackTo includes the release point in the result.
        m_tracker.TrackTo(device);
        EndTrackAndApply();
        return;
    }
    if (CDocItemLine* line = DraggingLine()) {
        line->OnLButtonUp(flags, page);
        // Capture is released only once the line reports its drag over.
        if (!line->IsDragging())
            SetMouseCapture(FALSE);
        return;
    }
    if (m_toolMode == kToolSelect && HitTestActive(page))
        m_selected->OnLButtonUp(flags, page);
}

void CPageViewCore::OnLButtonDblClk(UINT flags, POINT device)
{
    const POINT page = GetScreenContext().DeviceToPage(device);
    // A double click ends the polyline and creates the line from the points collected so far.
    if (m_toolMode == kToolPolyline) {
        FinishPolyline();
        return;
    }
    if (m_toolMode != kToolSelect)
        return;
    if (m_tracker.IsTracking()) {
        // A double click on the body is a press that did not move.
        m_tracker.CancelTrack();
        SetMouseCapture(FALSE);
    }
    // Double clicking a selected item activates it; on an active item the double click goes to the
    // item.
    if (m_state == kStateSelected) {
        if (ActivateSelected())
            InvalidateView();
    } else if (m_state == kStateActive && m_selected && m_selected->HitTest(page)) {
        m_selected->OnLButtonDblClk(flags, page);
    }
}

void CPageViewCore::OnRButtonDown(UINT flags, POINT device)
{
    const POINT page = GetScreenContext().DeviceToPage(device);
    // A right press during a tracker drag cancels it and restores the item's size text.
    if (m_tracker.IsTracking()) {
        m_tracker.CancelTrack();
        SetMouseCapture(FALSE);
        ShowItemStatus();
        InvalidateView();
        return;
    }
    if (CDocItemLine* line = DraggingLine()) {
        line->OnRButtonDown(flags, page);
        if (!line->IsDragging())
            SetMouseCapture(FALSE);
        return;
    }
    switch (m_toolMode) {
    case kToolSelect:
        if (HitTestActive(page))
            m_selected->OnRButtonDown(flags, page);
        else if (IsItemSelected())
            ShowItemMenu(device);
        break;
    case kToolPlace:
        CancelTool();
        break;
    case kToolPolyline:
        ShowPolylineMenu(device);
        break;
    default:
        break;
    }
}

void CPageViewCore::OnRButtonUp(UINT flags, POINT device)
{
    const POINT page = GetScreenContext().DeviceToPage(device);
    // Ignored during a drag, so a right release cannot reach the item while it is being dragged.
    if (m_toolMode == kToolSelect && !IsMouseCaptured() && HitTestActive(page))
        m_selected->OnRButtonUp(flags, page);
}

void CPageViewCore::OnRButtonDblClk(UINT flags, POINT device)
{
    const POINT page = GetScreenContext().DeviceToPage(device);
    if (m_toolMode == kToolSelect && !IsMouseCaptured() && HitTestActive(page))
        m_selected->OnRButtonDblClk(flags, page);
}

void CPageViewCore::OnMouseMove(UINT flags, POINT device)
{
    const POINT page = GetScreenContext().DeviceToPage(device);
    // The status bar shows the tracker's text during the drag.
    if (m_tracker.IsTracking()) {
        m_tracker.TrackTo(device);
        SetStatusText(m_tracker.GetStatusText());
        InvalidateView();
        return;
    }
    if (CDocItemLine* line = DraggingLine()) {
        line->OnMouseMove(flags, page);
        return;
    }
    switch (m_toolMode) {
    case kToolSelect:
        if (HitTestActive(page))
            m_selected->OnMouseMove(flags, page);
        break;
    case kToolPlace:
    case kToolPolyline:
        ShowCursorPosition(device);
        break;
    default:
        break;
    }
}

BOOL CPageViewCore::OnKeyDown(UINT key)
{
    // During a tracker drag every key is taken (TRUE), but only Escape acts.
    if (m_tracker.IsTracking()) {
        if (key == VK_ESCAPE) {
            m_tracker.CancelTrack();
            SetMouseCapture(FALSE);
            ShowItemStatus();
            InvalidateView();
            // The release of this Escape must not clear the selection as well.
            m_swallowKeyUp = key;
        }
        return TRUE;
    }
    if (CDocItemLine* line = DraggingLine()) {
        line->OnKeyDown(key);
        if (!line->IsDragging())
            SetMouseCapture(FALSE);
        // The release of the key handed to the line is swallowed too.
        m_swallowKeyUp = key;
        return TRUE;
    }
    return FALSE;
}

BOOL CPageViewCore::OnKeyUp(UINT key)
{
    // Swallows exactly one release of the recorded key, then clears it.
    if (m_swallowKeyUp != 0 && key == m_swallowKeyUp) {
        m_swallowKeyUp = 0;
        return TRUE;
    }
    // Backspace is always taken, though it acts only in polyline mode.
    if (key == VK_BACK) {
        if (m_toolMode == kToolPolyline)
            RemoveLastPoint();
        return TRUE;
    }
    if (key != VK_ESCAPE)
        return FALSE;
    switch (m_toolMode) {
    case kToolPlace:
        CancelTool();
        return TRUE;
    case kToolPolyline:
        CancelPolyline();
        return TRUE;
    case kToolSelect:
        break;
    default:
        return FALSE;
    }
    switch (m_state) {
    case kStateSelected:
        DeselectItem();
        InvalidateView();
        return TRUE;
    case kStateActive: {
        // DeselectItem clears m_selected, so the pointer is saved to reselect the item: Escape
        // steps back from active to selected.
        CTavixDocItem* item = m_selected;
        DeselectItem();
        SelectItem(item);
        InvalidateView();
        return TRUE;
    }
    default:
        return FALSE;
    }
}

void CPageViewCore::OnCaptureLost()
{
    // The window no longer holds the capture, so it is not released here.
    if (m_tracker.IsTracking()) {
        m_tracker.CancelTrack();
        InvalidateView();
    }
    if (CDocItemLine* line = DraggingLine())
        line->OnCaptureLost();
}

int CPageViewCore::GetCursorAt(POINT device) const
{
    // Example: a tracker hit of 8 (move) gives cursor 1008.
    if (m_toolMode == kToolPlace || m_toolMode == kToolPolyline)
        return m_toolCursor;
    if (m_state == kStateSelected) {
        const int hit = m_tracker.HitTest(device);
        if (hit != CItemTracker::kHitNothing)
            return kCursorTrackerBase + hit;
    } else if (m_state == kStateActive && m_selected) {
        // const_cast because OnSetCursor takes a non-const view; TRUE shows the move cursor.
        if (m_selected->OnSetCursor(const_cast<CPageViewCore*>(this), 1 /*HTCLIENT*/, kWmMouseMove))
            return kCursorTrackerBase + int(CItemTracker::kHitMiddle);
    }
    return kCursorArrow;
}

// --- Drawing

void CPageViewCore::EraseBackground(CDC* dc, const RECT& client)
{
    // Rectangle fills with the selected brush and outlines with the current pen; RestoreDC(-1)
    // puts back the objects saved by SaveDC.
    CBrush brush;
    brush.CreateSolidBrush(kBackgroundColor);
    dc->SaveDC();
    dc->SelectObject(brush);
    dc->Rectangle(&client);
    dc->RestoreDC(-1);
}

void CPageViewCore::DrawPaper(CDC* dc)
{
    SIZE paper{};
    GetPaperSize(&paper);
    const CDrawContext& context = GetScreenContext();
    dc->SaveDC();

    CPen shadowPen;
    shadowPen.CreatePen(PS_SOLID, 1, kShadowColor);
    CBrush shadowBrush;
    shadowBrush.CreateSolidBrush(kShadowColor);
    dc->SelectObject(shadowPen);
    dc->SelectObject(shadowBrush);
    // The shadow is the paper shifted right and down by kShadowOffset page units, drawn before the
    // white sheet so only the offset strip stays visible.
    const RECT shadow = context.PageToDeviceRect(
        RECT{kShadowOffset, kShadowOffset, paper.cx + kShadowOffset, paper.cy + kShadowOffset});
    dc->Rectangle(&shadow);

    dc->SelectStockObject(BLACK_PEN);
    dc->SelectStockObject(WHITE_BRUSH);
    const RECT sheet = context.PageToDeviceRect(RECT{0, 0, paper.cx, paper.cy});
    dc->Rectangle(&sheet);

    if (m_document && m_document->IsShowMargins()) {
        const RECT m = m_document->GetMargins();
        CPen marginPen;
        marginPen.CreatePen(PS_DASHDOT, 1, kMarginColor);
        dc->SelectObject(marginPen);
        dc->SelectStockObject(NULL_BRUSH);
        // Margins are insets from each paper edge.
        const RECT inner = context.PageToDeviceRect(
            RECT{m.left, m.top, paper.cx - m.right, paper.cy - m.bottom});
        dc->Rectangle(&inner);
    }
    dc->RestoreDC(-1);
}

void CPageViewCore::DrawPolylinePreview(CDC* dc)
{
    const int count = m_points.GetCount();
    if (count < 1)
        return;
    const CDrawContext& context = GetScreenContext();
    std::vector<POINT> device(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        device[size_t(i)] = context.PageToDevice(*m_points.GetAt(i));
    dc->SaveDC();
    dc->SelectStockObject(NULL_BRUSH);
    const POINT first = device[0];
    // A small circle marks the first point; the one-pixel MoveTo/LineTo dots its centre.
    dc->Ellipse(first.x - 2, first.y - 2, first.x + 3, first.y + 3);
    dc->MoveTo(first.x, first.y);
    dc->LineTo(first.x + 1, first.y);
    // Polyline needs at least two points; a single point shows only the marker.
    if (count >= 2)
        dc->Polyline(device.data(), count);
    dc->RestoreDC(-1);
}

void CPageViewCore::OnDraw(CDC* dc, const RECT& client)
{
    if (!dc || !m_page)
        return;
    // Drawing order: paper, items by index (later ones on top), tracker over the items, then the
    // polyline preview.
    DrawPaper(dc);
    CDrawContext& context = m_mapping.GetContext();
    for (int i = 0; i < m_page->GetItemCount(); ++i)
        if (CTavixDocItem* item = m_page->GetItem(i))
            item->Draw(dc, context);
    m_tracker.Draw(dc, context);
    if (m_toolMode == kToolPolyline)
        DrawPolylinePreview(dc);

    // The client rectangle is outlined with a null brush, so the contents stay visible.
    dc->SaveDC();
    dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(&client);
    dc->RestoreDC(-1);

    if (m_document && m_document->GetItemCount() > 0) {
        // The document's first embedded item is drawn last, at the rectangle it reports, over
        // everything else.
        if (const CTavixanCntrItem* embedded = m_document->GetItem(0)) {
            RECT where{};
            embedded->OnGetItemPosition(where);
            embedded->Draw(dc, where);
        }
    }
}
