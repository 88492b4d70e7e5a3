// The base of everything placed on a page: identity (category, type code, ids), geometry
// in page units (0.01 mm) as an anchor point, an anchor mode and a size, the tie to a
// parent item (titles and legends follow their graph), the tracker handles, in-place
// activation and the embedded data link. The page, the page view, printing and the CAD
// export drive every item through the virtual operations below. A plain CTavixDocItem is
// a complete item that draws nothing; the page re-creates one for a stored item of a
// category it does not create otherwise.
//
// Linking a sub-item (as every graph does for its titles and legends): SetParentItem with
// the graph, SetFollowParent(TRUE), SetParentId with the graph's id, SetUniqueId with
// NewUniqueId, SetView with the graph's view, then SetVisible. Containers draw and hit-test
// only their visible sub-items, ask them first in HitTestItem, call their FollowParent
// after their own geometry changed, and pass SetView on.
#pragma once

#include "data/CGraphDataSource.h"
#include "platform/types.h"

class CArchive;
class CDC;
class CDrawContext;
class CWnd;
class ILoadingDocument;

class CTavixDocItem {
public:
    // Categories
    enum { kCategoryNone = 0, kCategoryRound = 1, kCategoryRect = 2, kCategoryLegend = 3, kCategoryDrawing = 4 };
    // Type codes
    enum {
        kTypeNone = 0,
        kTypeLine = 1,
        kTypeLegend = 3,
        kTypeText = 4,
        kTypePaiDiagram = 32,
        kTypeGcDiagram = 33,
        kTypeCntDiagram = 34,
        kTypeRoseDiagram = 35,
        kTypeAcmWidthGraph = 36,
        kTypeAcmCountGraph = 37,
        kTypeCrkFreqGraph = 38,
        kTypeCrkDensityGraph = 39,
        kTypeDisperGraph = 40,
        kTypeAvtdGraph = 41,
        kTypeApparentGraph = 42,
        kTypeRockmassGraph = 64,
    };
    // Anchor modes: which point of the rectangle the anchor point is.
    enum { kAnchorTopLeft = 0, kAnchorTopRight = 1, kAnchorBottomRight = 2, kAnchorBottomLeft = 3, kAnchorCenter = 4 };
    // Tracker handles, bit n for handle n.
    enum : DWORD {
        kHandleTopLeft = 0x01,
        kHandleTopRight = 0x02,
        kHandleBottomRight = 0x04,
        kHandleBottomLeft = 0x08,
        kHandleTop = 0x10,
        kHandleRight = 0x20,
        kHandleBottom = 0x40,
        kHandleLeft = 0x80,
        kHandlesAll = 0xFF,
        kHandlesCorners = 0x0F,
        kHandlesLeftRight = 0xA0,
        kHandlesTopBottom = 0x50,
    };

    static constexpr WORD kRecordMagic = 0x4D44;
    static constexpr int kRecordVersion = 100;

    // Defaults: visible, no parent, category and type 0, anchor mode 0 at (0, 0), size 0,
    // all handles, cannot activate, data link disabled.
    CTavixDocItem();
    CTavixDocItem(const CTavixDocItem&) = delete;
    CTavixDocItem& operator=(const CTavixDocItem&) = delete;
    virtual ~CTavixDocItem();

    // The class name the item registers under ("CTavixDocItem", "CDocItemLine", ...).
    virtual const char* GetClassName() const { return "CTavixDocItem"; }

    // Record: magic 0x4D44, version 100 (read only when the file version is 100 or
    // more), visible, follows parent, parent offset x, y, category, type code, parent id,
    // unique id, anchor mode, anchor x, y, width, height, handle mask, can activate, then
    // the data link's record. Derived classes write their fields after it. Loading reports
    // both ids with NoteUsedId; a damaged or cut-off record, or (for a class with its own
    // type code) a record of another category or type code, throws CArchiveException and
    // leaves the item's fields as they were.
    virtual void Serialize(CArchive& ar);

    // --- Parent and view
    // Parent := item, offset recomputed, follow flag set; returns the previous flag.
    virtual BOOL AttachToParent(CTavixDocItem* parent, BOOL follow);
    // Stores the view when non-null (not owned). Containers pass it on to sub-items.
    virtual void SetView(CWnd* view);
    // With a parent that it follows: re-centres the item on the parent's centre plus the
    // stored offset, with its own size.
    virtual void FollowParent();

    // --- Geometry (page units)
    // Returns the previous anchor point; updates the parent offset.
    virtual POINT SetPosition(POINT point);
    virtual POINT GetPosition() const;
    // Returns the previous size; the parent offset is kept.
    virtual SIZE SetSize(SIZE size);
    virtual SIZE GetSize() const;
    // Normalises the rectangle, takes its size and the point the anchor mode names (an
    // unknown mode keeps the anchor); updates the parent offset. Returns the previous
    // GetRect.
    virtual RECT SetRect(const RECT& rect);
    // The rectangle from the anchor point, mode and size; empty at the origin for an
    // unknown mode.
    virtual RECT GetRect() const;

    // --- Mouse input while active (page points)
    virtual BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    virtual void OnMouseMove(UINT flags, POINT point);
    virtual void OnLButtonDown(UINT flags, POINT point);
    virtual void OnLButtonUp(UINT flags, POINT point);
    virtual void OnLButtonDblClk(UINT flags, POINT point);
    virtual void OnRButtonDown(UINT flags, POINT point);
    virtual void OnRButtonUp(UINT flags, POINT point);
    virtual void OnRButtonDblClk(UINT flags, POINT point);

    // After the page placed a new net; FALSE makes the page delete the item.
    virtual BOOL OnPlaced(int reserved);
    // A sub-item of this item was selected, moved, resized or edited.
    virtual void OnSubItemChanged();

    // --- In-place activation
    // An item that can activate takes the state and answers TRUE; another answers TRUE
    // for FALSE and FALSE for TRUE.
    virtual BOOL Activate(BOOL activate);
    virtual void Deactivate();

    // Draws in page units mapped through the context; during a CAD export the primitives
    // go to the context's writer. The base draws nothing.
    virtual void Draw(CDC* dc, CDrawContext& context);

    // Point inside GetRect, right and bottom edges excluded.
    virtual BOOL HitTest(POINT point) const;
    // This item when HitTest, else null; containers ask their visible sub-items first.
    virtual CTavixDocItem* HitTestItem(POINT point);

    // --- Commands of the page view (TRUE: the item changed)
    // The filter dialog on the link's filter and table; FALSE when the link is disabled,
    // has no table, or the dialog was not ended with OK.
    virtual BOOL DoFilterDialog(CWnd* parent);
    // The shell's data-set dialog on the link's references; FALSE when disabled. OK, or
    // a link without table, refreshes the link and answers TRUE; cancelled with a table
    // linked answers FALSE.
    virtual BOOL DoDataSetDialog(CWnd* parent);
    virtual BOOL OnProperties(CWnd* parent);
    // Reads the link's files again; FALSE when the link is disabled.
    virtual BOOL RefreshData();

    // --- Plain members
    int GetAnchorMode() const { return m_anchorMode; }
    void SetAnchorMode(int mode) { m_anchorMode = mode; }
    DWORD GetHandleMask() const { return m_handleMask; }
    void SetHandleMask(DWORD mask) { m_handleMask = mask; }
    // With a parent item: offset := centre of GetRect - centre of the parent's GetRect.
    // Returns the previous offset.
    POINT UpdateParentOffset();
    POINT GetParentOffset() const { return m_parentOffset; }
    BOOL SetFollowParent(BOOL follow);
    BOOL IsFollowingParent() const { return m_followParent; }
    CTavixDocItem* GetParentItem() const { return m_parentItem; }
    // The pointer only; the offset is not updated.
    void SetParentItem(CTavixDocItem* parent) { m_parentItem = parent; }
    CWnd* GetView() const { return m_view; }

    BOOL UsesData() const { return m_dataSource.IsEnabled(); }
    BOOL HasDataTable() const { return m_dataSource.GetTable() != nullptr; }
    CGraphDataSource& GetDataSource() { return m_dataSource; }
    const CGraphDataSource& GetDataSource() const { return m_dataSource; }
    // The analysis document being loaded, for the data link's next Serialize (not owned).
    void SetLoadingDocument(ILoadingDocument* document) { m_dataSource.SetLoadingDocument(document); }

    BOOL IsActive() const { return m_active; }
    BOOL CanActivate() const { return m_canActivate; }
    BOOL IsVisible() const { return m_visible; }
    // Only a sub-item (one with a parent item) can be hidden; ignored otherwise.
    void SetVisible(BOOL visible);

    int GetCategory() const { return m_category; }
    int GetTypeCode() const { return m_typeCode; }
    DWORD GetParentId() const { return m_parentId; }
    void SetParentId(DWORD id) { m_parentId = id; }
    DWORD GetUniqueId() const { return m_uniqueId; }
    void SetUniqueId(DWORD id) { m_uniqueId = id; }
    // The version of the analysis document being loaded; set by the page before Serialize.
    void SetFileVersion(int version) { m_fileVersion = version; }
    int GetFileVersion() const { return m_fileVersion; }
    // A new id from the application's generator.
    DWORD NewUniqueId() const;

    // Rectangle centre with truncating halves.
    static POINT RectCenter(const RECT& rect);

protected:
    // Derived constructors set their identity and abilities.
    void SetCategory(int category) { m_category = category; }
    void SetTypeCode(int typeCode) { m_typeCode = typeCode; }
    void SetCanActivate(BOOL can) { m_canActivate = can ? TRUE : FALSE; }
    void SetActive(BOOL active) { m_active = active ? TRUE : FALSE; }

    BOOL m_visible = TRUE;
    BOOL m_followParent = FALSE;
    POINT m_parentOffset{};
    int m_category = kCategoryNone;
    int m_typeCode = kTypeNone;
    DWORD m_parentId = 0;
    DWORD m_uniqueId = 0;
    int m_anchorMode = kAnchorTopLeft;
    POINT m_anchor{};
    int m_width = 0;
    int m_height = 0;
    DWORD m_handleMask = kHandlesAll;
    BOOL m_canActivate = FALSE;
    int m_fileVersion = 0;
    CWnd* m_view = nullptr;                 // not owned
    CTavixDocItem* m_parentItem = nullptr;  // not owned
    BOOL m_active = FALSE;
    CGraphDataSource m_dataSource;
};
