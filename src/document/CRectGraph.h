// The page item of every graph with two straight axes (category 2): two axis sets laid
// along the edges of the item's rectangle, a background fill, grid lines at the label
// pitch of each axis and a frame. The graph turns between direction 3 (the first axis
// horizontal along the bottom, anchored at the bottom-left corner) and direction 0 (the
// first axis vertical on the left, running downwards, anchored at the top-left corner);
// the anchor corner is always where the two axes meet on their default sides. Derived
// graphs (the depth graphs) give the axes their meaning and set their own type code.
#pragma once

#include "document/CAxisSet.h"
#include "document/CFillAttr.h"
#include "document/CPenAttr.h"
#include "document/CTavixDocItem.h"

class CRectGraph : public CTavixDocItem {
public:
    // Directions: the first axis vertical (turned) or horizontal.
    enum { kDirectionVertical = 0, kDirectionHorizontal = 3 };
    // Frame styles; any other non-zero value draws the closed box too.
    enum { kFrameNone = 0, kFrameTwoEdges = 1, kFrameBox = 2 };
    // Side options of the first axis: 3 the bottom (direction 3) or left (direction 0)
    // edge, 2 the top or right edge.
    enum { kFirstSideFar = 2, kFirstSideNear = 3 };
    // Side options of the second axis: 0 the left (direction 3) or top (direction 0)
    // edge, 1 the right or bottom edge.
    enum { kSecondSideNear = 0, kSecondSideFar = 1 };
    static constexpr int kVersion = 100;
    static constexpr int kDefaultWidth = 20000;
    static constexpr int kDefaultHeight = 12000;

    // Direction 3, box frame, hollow white background; the first axis 200 mm along the
    // bottom, the second 120 mm up the left edge, both from the anchor point, labels of
    // 8 points; category 2, anchor mode 3, every tracker handle.
    CRectGraph();
    ~CRectGraph() override;

    const char* GetClassName() const override { return "CRectGraph"; }

    // The item record, int version 100 (read only when the file version is above 99),
    // direction, frame style, first and second side options, then the frame pen, the
    // background, the first and the second axis. Loading takes the axes as stored
    // (they are not laid out again). A damaged record (a direction or side option out
    // of range included) throws CArchiveException with this part unchanged.
    void Serialize(CArchive& ar) override;

    // Moves the anchor, then lays the axes out.
    POINT SetPosition(POINT point) override;
    // A width or height of 0 or less changes nothing and returns the current size.
    // Otherwise each axis keeps its margins and its data length takes the rest of its
    // side; the anchor corner stays; the axes are laid out again so that an axis on the
    // far edge follows it. Returns the previous size.
    SIZE SetSize(SIZE size) override;
    // A rectangle whose width or height is 0 or less changes nothing and returns the
    // current rectangle; otherwise the rectangle, the axis layout and SetSize as above.
    RECT SetRect(const RECT& rect) override;
    // Background, grid lines of the second then of the first axis, the second then the
    // first axis, the frame.
    void Draw(CDC* dc, CDrawContext& context) override;

    // 0 or 3 only; the same direction changes nothing. Turns the rectangle about its
    // centre (width and height swap), takes the direction as anchor mode and lays the
    // axes out; the axis lengths stay.
    virtual void SetDirection(int direction);
    // 2 or 3 only; lays the axes out when it changed.
    virtual void SetFirstAxisSide(int side);
    // 0 or 1 only; lays the axes out when it changed.
    virtual void SetSecondAxisSide(int side);

    int GetDirection() const { return m_direction; }
    int GetFirstAxisSide() const { return m_firstSide; }
    int GetSecondAxisSide() const { return m_secondSide; }
    // Places both axes on the edges of the current rectangle: side, reversed flag, then
    // origin, for the direction and the side options.
    void LayoutAxes();

    int GetFrameStyle() const { return m_frameStyle; }
    void SetFrameStyle(int style) { m_frameStyle = style; }
    CPenAttr& GetFramePen() { return m_framePen; }
    const CPenAttr& GetFramePen() const { return m_framePen; }
    CFillAttr& GetBackground() { return m_background; }
    const CFillAttr& GetBackground() const { return m_background; }
    CAxisSet& GetFirstAxis() { return m_firstAxis; }
    const CAxisSet& GetFirstAxis() const { return m_firstAxis; }
    CAxisSet& GetSecondAxis() { return m_secondAxis; }
    const CAxisSet& GetSecondAxis() const { return m_secondAxis; }

protected:
    void DrawBackground(CDC* dc, CDrawContext& context);
    // The grid lines of one axis at its label pitch, perpendicular to it across the
    // rectangle and reaching beyond the edge the axis lies on by its grid extension.
    void DrawGridLines(CDC* dc, CDrawContext& context, CAxisSet& axis);
    void DrawFrame(CDC* dc, CDrawContext& context);

    int m_direction = kDirectionHorizontal;
    int m_frameStyle = kFrameBox;
    CPenAttr m_framePen;
    CFillAttr m_background;
    int m_firstSide = kFirstSideNear;
    int m_secondSide = kSecondSideNear;
    CAxisSet m_firstAxis;
    CAxisSet m_secondAxis;
};
