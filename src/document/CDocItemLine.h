// The free line of a page: an open polyline of two or more vertices drawn with one pen.
// Vertices are page units relative to the item's position (its rectangle's top-left
// corner). While the line is active its rectangle is the vertices' bounding box
// enlarged by an edit margin (4 x 4 screen pixels) on every side, and the stored
// vertices are shifted by that margin.
//
// While active, a click near a segment selects it and shows grips on its two vertices.
// A grip is dragged through the view's events: OnLButtonDown on a grip starts the drag,
// OnMouseMove moves it (snapped through the view), OnLButtonUp moves the vertex; Escape
// (OnKeyDown), the right button or a lost capture (OnCaptureLost) cancel it with the
// vertex unchanged. While IsDragging the view keeps the mouse captured and hands every
// key to OnKeyDown.
#pragma once

#include "document/CFillAttr.h"
#include "document/CLineTracker.h"
#include "document/CPenAttr.h"
#include "document/CPointArray.h"
#include "document/CTavixDocItem.h"

class ITavixDocView;

class CDocItemLine : public CTavixDocItem {
public:
    // Screen pixels around the vertices while the line is active.
    static constexpr int kEditMarginPixels = 4;
    // Device pixels within which a click hits a segment.
    static constexpr int kHitTolerance = 4;

    CDocItemLine();

    const char* GetClassName() const override { return "CDocItemLine"; }

    // After the base record: int version 100 (read only for file version 100 or more),
    // the pen, the fill, the vertices. A damaged record throws CArchiveException and
    // leaves the line's own fields as they were.
    void Serialize(CArchive& ar) override;

    // Both scale the vertices to the new size first.
    SIZE SetSize(SIZE size) override;
    RECT SetRect(const RECT& rect) override;

    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    void OnRButtonDown(UINT flags, POINT point) override;
    // TRUE when a grip drag took the key (every key while dragging; Escape cancels).
    BOOL OnKeyDown(UINT key);
    // The view lost the mouse capture: a running drag is cancelled.
    void OnCaptureLost();
    BOOL IsDragging() const;

    BOOL Activate(BOOL activate) override;
    void Deactivate() override;

    void Draw(CDC* dc, CDrawContext& context) override;
    BOOL HitTest(POINT point) const override;
    CTavixDocItem* HitTestItem(POINT point) override;
    BOOL OnProperties(CWnd* parent) override;

    // Replaces the vertices (absolute page points). With move the position becomes the
    // points' top-left corner; otherwise the points are stored relative to the current
    // position. Fewer than 2 points, or no memory for them: nothing changes.
    void SetPoints(const CPointArray* points, BOOL move);
    void ScalePoints(SIZE newSize);
    void OffsetPoints(int dx, int dy);
    BOOL HitTestSegments(POINT point) const;
    // Selects the first segment (in vertex order) near the page point, or none. TRUE
    // when the selection changed.
    BOOL SelectSegmentAt(POINT point, const CDrawContext* context);
    // Moves vertex index to the client point and re-bases the vertices when the bounding
    // box changed.
    void MoveVertex(POINT device, const CDrawContext* context, int index);
    static RECT GetBoundingRect(const CPointArray* points);
    void EnableProperties(BOOL enable) { m_propertiesAllowed = enable ? TRUE : FALSE; }

    const CPointArray& GetPoints() const { return m_points; }
    CPenAttr& GetPen() { return m_pen; }
    const CPenAttr& GetPen() const { return m_pen; }
    CFillAttr& GetFill() { return m_fill; }
    BOOL IsSegmentSelected() const { return m_segmentSelected; }
    int GetFirstGripIndex() const { return m_firstGrip; }
    int GetSecondGripIndex() const { return m_secondGrip; }
    SIZE GetEditMargin() const { return m_editMargin; }
    const CLineTracker& GetGrip(int which) const { return which == 0 ? m_grip1 : m_grip2; }

private:
    ITavixDocView* DocView() const;
    // The view's screen context, or a plain one when the line has no page view.
    const CDrawContext& ScreenContext() const;
    void AttachGrips(const CDrawContext& context);
    // Puts the grips that are not being dragged on their vertices.
    void PlaceGrips(const CDrawContext& context);
    void InvalidateView();
    // A drag that moved nothing: the click selects a segment as any other click would.
    void EndDragWithoutMove();
    CLineTracker* DraggedGrip();

    BOOL m_segmentSelected = FALSE;
    int m_firstGrip = 0;
    int m_secondGrip = 0;
    CLineTracker m_grip1;
    CLineTracker m_grip2;
    SIZE m_editMargin{};
    BOOL m_propertiesAllowed = TRUE;
    CPenAttr m_pen;
    CFillAttr m_fill;
    CPointArray m_points;

    int m_dragGrip = 0;          // 1 or 2 while a grip drag runs
    POINT m_dragClick{};         // page point of the click that started it
    POINT m_lastCursor{};        // client point of the last mouse move
};
