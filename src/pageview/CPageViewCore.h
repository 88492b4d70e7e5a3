// The analysis page view without its window: the document and current page it shows,
// the mapping and snap grid, the selection tracker, the selection and tool state
// machine, mouse and key dispatch in client pixels, the page drawing and the view's
// zoom, margin, snap and placement commands. The Qt page view (CTavixDocView) derives
// from it and supplies the window through the hooks at the end; tests derive a fake.
//
// Selection states: 0 nothing, 1 selected (tracker with handles), 2 active (the item
// gets the mouse itself). Tool modes: 0 select, 1 place an item of the armed type at
// the next click, 10 polyline (clicks collect points for a line item).
#pragma once

#include "pageview/CItemTracker.h"
#include "pageview/CPageViewMapping.h"
#include "document/CPointArray.h"
#include "common/CScrollBarCtl.h"
#include "document/ITavixDocView.h"
#include "platform/CString.h"
#include "platform/types.h"

#include <map>

class CDC;
class CDocItemLine;
class CTavixDocItem;
class CTavixDocPage;
class CTavixDocument;

class CPageViewCore : public ITavixDocView {
public:
    enum { kStateNone = 0, kStateSelected = 1, kStateActive = 2 };
    enum { kToolSelect = 0, kToolPlace = 1, kToolPolyline = 10 };
    // Cursor resources of the tools; 0 is the ordinary arrow.
    enum { kCursorArrow = 0, kCursorNet = 133, kCursorGraph = 134, kCursorApparent = 138,
           kCursorText = 151, kCursorPolyline = 180 };
    // GetCursorAt: the tracker's cursors are this plus the handle (8: move).
    enum { kCursorTrackerBase = 1000 };
    static constexpr COLORREF kBackgroundColor = 0xD0FFFF;
    static constexpr COLORREF kShadowColor = 0x7F7F7F;
    static constexpr COLORREF kMarginColor = 0xC0C0C0;
    static constexpr int kShadowOffset = 400;

    // One placement command: command id, item type code, cursor resource.
    struct PlacementTool {
        UINT commandId;
        int typeCode;
        int cursorId;
    };
    static const PlacementTool* FindPlacementTool(UINT commandId);
    static const PlacementTool* GetPlacementTools(int* count);

    CPageViewCore();
    ~CPageViewCore() override;
    CPageViewCore(const CPageViewCore&) = delete;
    CPageViewCore& operator=(const CPageViewCore&) = delete;

    // --- Binding
    // Caches the document and shows its current page (a document without pages gets
    // one). The view's client size should be known (UpdateClientMetrics) first.
    void OnInitialUpdate(CTavixDocument* document);
    CTavixDocument* GetDocument() const { return m_document; }
    CTavixDocPage* GetCurrentPage() const { return m_page; }
    // After any change of the current page: ends the selection and shows the page at its
    // own zoom and view centre.
    void ShowCurrentPage();
    // Appends a page, makes it current and fits it; FALSE when it cannot be added.
    BOOL AddNewPage();
    // The framework's modified flag of the document.
    void SetModified();

    // --- Mapping, zoom, scrolling
    CPageViewMapping& GetMapping() { return m_mapping; }
    const CPageViewMapping& GetMapping() const { return m_mapping; }
    CDrawContext& GetScreenContextRef() { return m_mapping.GetContext(); }
    void UpdateClientMetrics(int cx, int cy);
    void GetPaperSize(SIZE* out) const;
    // The current page's zoom; 0 without a page.
    int GetZoom() const;
    void SetZoom(int percent);
    void ApplyZoom();
    void FitPage();
    void ZoomIn();
    void ZoomOut();
    BOOL CanZoomIn() const;
    BOOL CanZoomOut() const;
    void ToggleMargins();
    void ToggleSnap() { m_mapping.SetSnap(!m_mapping.IsSnapOn()); }
    BOOL IsSnapOn() const { return m_mapping.IsSnapOn(); }
    // "%d%%" with the zoom; empty without a page.
    CString GetZoomPaneText() const;
    CScrollBarCtl& GetHorzScroll() { return m_hScroll; }
    CScrollBarCtl& GetVertScroll() { return m_vScroll; }
    void UpdateScrollBars();
    // A scroll code for bar SB_HORZ or SB_VERT; applies the position once the scroll
    // action ends.
    void OnScroll(int bar, int code);

    // --- ITavixDocView and the mappings items and commands use
    const CDrawContext& GetScreenContext() const override { return m_mapping.GetContext(); }
    POINT DeviceToPageSnapped(POINT device) const override { return m_mapping.DeviceToPageSnapped(device); }
    SIZE DeviceToPageSizeSnapped(SIZE device) const { return m_mapping.DeviceToPageSizeSnapped(device); }
    RECT DeviceToPageRectSnapped(const RECT& device) const { return m_mapping.DeviceToPageRectSnapped(device); }
    RECT PageToDeviceRect(const RECT& page) const { return m_mapping.PageToDeviceRect(page); }
    SIZE SnapPageSize(SIZE page) const { return m_mapping.SnapPageSize(page); }
    void RefreshSelection() override;

    // --- Selection
    int GetSelectionState() const { return m_state; }
    CTavixDocItem* GetSelectedItem() const { return m_selected; }
    BOOL IsItemSelected() const { return m_selected && m_state == kStateSelected; }
    BOOL IsItemActive() const { return m_selected && m_state == kStateActive; }
    BOOL CanUseItemData() const;
    BOOL SelectItem(CTavixDocItem* item);
    BOOL DeselectItem();
    void RefreshTracker();
    BOOL ActivateSelected();
    BOOL DeactivateActive();
    BOOL HitTestActive(POINT page) const;
    CItemTracker& GetTracker() { return m_tracker; }
    const CItemTracker& GetTracker() const { return m_tracker; }
    // " X:%.2fmm Y:%.2fmm  W:%.2fmm H:%.2fmm" of the selected item (empty without one).
    void ShowItemStatus();
    void ShowCursorPosition(POINT device);

    // --- Tools
    int GetToolMode() const { return m_toolMode; }
    int GetArmedType() const { return m_armedType; }
    // Whether the page's factory makes items of the type (commands of others are off).
    BOOL CanCreateType(int typeCode) const;
    BOOL IsPlacementEnabled(UINT commandId) const;
    // Runs a placement command (an id of GetPlacementTools, or the polyline command).
    void OnPlacementCommand(UINT commandId);
    void ArmPlacementTool(int typeCode, int cursorId);
    void CancelTool();
    void PlaceItemAt(UINT flags, POINT device);
    void ArmPolylineTool();
    void FinishPolyline();
    void RemoveLastPoint();
    void CancelPolyline();
    const CPointArray& GetPolylinePoints() const { return m_points; }

    // --- Mouse and keys (client pixels). The key handlers answer TRUE when they took it.
    void OnLButtonDown(UINT flags, POINT device);
    void OnLButtonUp(UINT flags, POINT device);
    void OnLButtonDblClk(UINT flags, POINT device);
    void OnRButtonDown(UINT flags, POINT device);
    void OnRButtonUp(UINT flags, POINT device);
    void OnRButtonDblClk(UINT flags, POINT device);
    void OnMouseMove(UINT flags, POINT device);
    BOOL OnKeyDown(UINT key);
    BOOL OnKeyUp(UINT key);
    // The window lost the mouse capture: a running drag or track is cancelled.
    void OnCaptureLost();
    // A line grip drag or a tracker drag runs (the window keeps the mouse captured).
    BOOL IsMouseCaptured() const;
    // The cursor for the client point: a tool cursor, or what the tracker or the active
    // item asks for (kCursorArrow for the default). Tracker hits give 1000 + handle.
    int GetCursorAt(POINT device) const;

    // --- Drawing
    // The client rectangle with the background colour.
    void EraseBackground(CDC* dc, const RECT& client);
    // Paper, items, tracker, polyline, client frame, embedded object placeholder.
    void OnDraw(CDC* dc, const RECT& client);
    void DrawPaper(CDC* dc);
    void DrawPolylinePreview(CDC* dc);

protected:
    // --- Window hooks (the defaults do nothing)
    // ITavixDocView::InvalidateView repaints the whole view.
    void InvalidateView() override {}
    // Repaints at once (the polyline while it is collected).
    virtual void RedrawNow() { InvalidateView(); }
    virtual void UpdateFrameTitle() {}
    virtual void SetViewCursor(int cursorId) {}
    virtual void ShowPolylineMenu(POINT device) {}
    virtual void ShowItemMenu(POINT device) {}
    virtual void SetMouseCapture(BOOL capture) {}
    // Enabled states may have changed (a selection by mouse).
    virtual void CommandStateChanged() {}
    virtual void SetStatusText(const char* text);

private:
    void SelectAt(POINT page);
    CDocItemLine* DraggingLine() const;
    void EndTrackAndApply();
    void AddPolylinePoint(POINT device);
    // Drops the selection without calling the item (its page may be gone).
    void ForgetSelection();

    CTavixDocument* m_document = nullptr; // not owned
    CTavixDocPage* m_page = nullptr;      // not owned
    CPageViewMapping m_mapping;
    CItemTracker m_tracker;
    CScrollBarCtl m_vScroll;
    CScrollBarCtl m_hScroll;
    int m_state = kStateNone;
    CTavixDocItem* m_selected = nullptr; // on the current page
    CTavixDocPage* m_selectionPage = nullptr;
    int m_toolMode = kToolSelect;
    int m_toolCursor = kCursorArrow;
    int m_armedType = 0;
    CPointArray m_points;
    POINT m_trackPress{};
    UINT m_swallowKeyUp = 0;
};
