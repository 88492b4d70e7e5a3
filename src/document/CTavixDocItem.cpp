/*
 * Serves as the base of every page item. It keeps an anchor point, a width, a height and an anchor
 * mode, and GetRect derives the item rectangle from them, while SetRect and SetPosition write them
 * back. An optional parent item is tracked through the offset between the two rectangle centres:
 * every geometry setter refreshes it through UpdateParentOffset, and FollowParent uses it to
 * re-centre the item. Serialize stores or loads the item record together with its data-source
 * link. The remaining methods give derived items default mouse, activation, hit-test and command
 * behaviour, with the dialogs reached through the data source.
 */
#include "document/CTavixDocItem.h"

#include "platform/IntClamp.h"
#include "data/CFilterDlg.h"
#include "data/ShellServices.h"
#include "platform/CArchive.h"
#include "platform/CWnd.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <new>

namespace {

CDialogModel* DialogOwner(CWnd* wnd)
{
    // A null window gives a null dialog owner.
    return wnd ? wnd->GetDialogOwner() : nullptr;
}

BOOL ToBool(int32_t v)
{
    return v ? TRUE : FALSE;
}

} // namespace

CTavixDocItem::CTavixDocItem()
{
    // Items start with the data link disabled; DoFilterDialog, DoDataSetDialog and RefreshData do
    // nothing until it is enabled.
    m_dataSource.SetEnabled(FALSE);
}

CTavixDocItem::~CTavixDocItem() = default;

// --- Record

void CTavixDocItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The version is always written; loading reads it back only when the file version is at
        // least kRecordVersion.
        ar << kRecordMagic;
        ar << int32_t(kRecordVersion);
        ar << int32_t(m_visible ? 1 : 0) << int32_t(m_followParent ? 1 : 0);
        ar << int32_t(m_parentOffset.x) << int32_t(m_parentOffset.y);
        ar << int32_t(m_category) << int32_t(m_typeCode);
        ar << uint32_t(m_parentId) << uint32_t(m_uniqueId);
        ar << int32_t(m_anchorMode) << int32_t(m_anchor.x) << int32_t(m_anchor.y);
        ar << int32_t(m_width) << int32_t(m_height);
        ar << uint32_t(m_handleMask);
        ar << int32_t(m_canActivate ? 1 : 0);
        m_dataSource.Serialize(ar);
        return;
    }

    WORD magic = 0;
    // The magic is read to keep the stream in step, but it is not compared.
    ar >> magic;
    if (m_fileVersion >= kRecordVersion) {
        int32_t version = 0;
        ar >> version;
    }
    // Every field goes into a local first, so a type mismatch or a throw from the data source
    // leaves the members unchanged.
    int32_t visible = 0, follow = 0, offX = 0, offY = 0, category = 0, typeCode = 0;
    int32_t mode = 0, x = 0, y = 0, w = 0, h = 0, canActivate = 0;
    uint32_t parentId = 0, uniqueId = 0, mask = 0;
    ar >> visible >> follow >> offX >> offY >> category >> typeCode;
    ar >> parentId >> uniqueId;
    ar >> mode >> x >> y >> w >> h >> mask >> canActivate;
    // A class with its own identity reads only its own records; its fields follow.
    if (m_typeCode != kTypeNone && (typeCode != m_typeCode || category != m_category))
        AfxThrowArchiveException(CArchiveException::badClass);
    // The ids are taken by this document whatever happens to the rest of the load.
    GetShellServices().NoteUsedId(parentId);
    GetShellServices().NoteUsedId(uniqueId);
    m_dataSource.Serialize(ar); // throws with the link unchanged

    // Non-zero stored flags become TRUE; everything else is taken as read, with no range check on
    // the anchor mode or the size.
    m_visible = ToBool(visible);
    m_followParent = ToBool(follow);
    m_parentOffset = POINT{offX, offY};
    m_category = category;
    m_typeCode = typeCode;
    m_parentId = parentId;
    m_uniqueId = uniqueId;
    m_anchorMode = mode;
    m_anchor = POINT{x, y};
    m_width = w;
    m_height = h;
    m_handleMask = mask;
    m_canActivate = ToBool(canActivate);
}

// --- Parent and view

BOOL CTavixDocItem::AttachToParent(CTavixDocItem* parent, BOOL follow)
{
    // A null parent is accepted, and UpdateParentOffset then leaves the offset unchanged. Returns
    // the previous follow flag.
    m_parentItem = parent;
    UpdateParentOffset();
    return SetFollowParent(follow);
}

void CTavixDocItem::SetView(CWnd* view)
{
    // A null view is ignored, so the last view that was set stays.
    if (view)
        m_view = view;
}

void CTavixDocItem::FollowParent()
{
    if (!m_parentItem || !m_followParent)
        return;
    // Example: a parent centre of 1000,500, an offset of 200,-100 and a size of 400x300 give the
    // centre 1200,400 and the rectangle 1000,250,1400,550. The virtual SetRect is used so that a
    // derived item lays itself out again, and it recomputes the offset from the new rectangle.
    const POINT pc = RectCenter(m_parentItem->GetRect());
    const SIZE size = GetSize();
    const long long cx = (long long)pc.x + m_parentOffset.x;
    const long long cy = (long long)pc.y + m_parentOffset.y;
    RECT r;
    r.left = ClampToInt(cx - size.cx / 2);
    r.top = ClampToInt(cy - size.cy / 2);
    r.right = ClampToInt((long long)r.left + size.cx);
    r.bottom = ClampToInt((long long)r.top + size.cy);
    SetRect(r);
}

// --- Geometry

POINT CTavixDocItem::SetPosition(POINT point)
{
    const POINT previous = m_anchor;
    m_anchor = point;
    // The offset follows the move, so a later FollowParent keeps the item where it was just put.
    UpdateParentOffset();
    return previous;
}

POINT CTavixDocItem::GetPosition() const
{
    return m_anchor;
}

SIZE CTavixDocItem::SetSize(SIZE size)
{
    const SIZE previous = GetSize();
    m_width = size.cx;
    m_height = size.cy;
    return previous;
}

SIZE CTavixDocItem::GetSize() const
{
    return SIZE{m_width, m_height};
}

RECT CTavixDocItem::SetRect(const RECT& rect)
{
    const RECT previous = GetRect();
    RECT r = rect;
    // Reversed corners are swapped, so the stored width and height are never negative.
    if (r.right < r.left)
        std::swap(r.left, r.right);
    if (r.bottom < r.top)
        std::swap(r.top, r.bottom);
    m_width = ClampToInt((long long)r.right - r.left);
    m_height = ClampToInt((long long)r.bottom - r.top);
    // An unknown anchor mode leaves the anchor where it was and changes only the size.
    switch (m_anchorMode) {
    case kAnchorTopLeft: m_anchor = POINT{r.left, r.top}; break;
    case kAnchorTopRight: m_anchor = POINT{r.right, r.top}; break;
    case kAnchorBottomRight: m_anchor = POINT{r.right, r.bottom}; break;
    case kAnchorBottomLeft: m_anchor = POINT{r.left, r.bottom}; break;
    case kAnchorCenter: m_anchor = POINT{r.left + m_width / 2, r.top + m_height / 2}; break;
    default: break;
    }
    UpdateParentOffset();
    return previous;
}

RECT CTavixDocItem::GetRect() const
{
    // Damaged records may hold an anchor and a size whose far edge is no page coordinate.
    const long long x = m_anchor.x, y = m_anchor.y, w = m_width, h = m_height;
    auto rect = [](long long left, long long top, long long right, long long bottom) {
        return RECT{ClampToInt(left), ClampToInt(top), ClampToInt(right), ClampToInt(bottom)};
    };
    // Each mode puts the anchor at one corner or at the centre; an unknown mode gives an all-zero
    // rectangle.
    switch (m_anchorMode) {
    case kAnchorTopLeft: return rect(x, y, x + w, y + h);
    case kAnchorTopRight: return rect(x - w, y, x, y + h);
    case kAnchorBottomRight: return rect(x - w, y - h, x, y);
    case kAnchorBottomLeft: return rect(x, y - h, x + w, y);
    case kAnchorCenter: {
        // Example: an anchor x of 100 and a width of 51 give left 75 and right 126, so the odd
        // unit goes to the right.
        const long long left = ClampToInt(x - w / 2), top = ClampToInt(y - h / 2);
        return rect(left, top, left + w, top + h);
    }
    default: return RECT{};
    }
}

POINT CTavixDocItem::RectCenter(const RECT& rect)
{
    // The sum of two far edges may not fit an int; their mean always does.
    return POINT{LONG(((long long)rect.left + rect.right) / 2), LONG(((long long)rect.top + rect.bottom) / 2)};
}

POINT CTavixDocItem::UpdateParentOffset()
{
    const POINT previous = m_parentOffset;
    // Without a parent the offset stays as it was; the previous value is returned either way.
    if (m_parentItem) {
        const POINT mine = RectCenter(GetRect());
        const POINT theirs = RectCenter(m_parentItem->GetRect());
        m_parentOffset = POINT{ClampToInt((long long)mine.x - theirs.x), ClampToInt((long long)mine.y - theirs.y)};
    }
    return previous;
}

BOOL CTavixDocItem::SetFollowParent(BOOL follow)
{
    const BOOL previous = m_followParent;
    m_followParent = follow ? TRUE : FALSE;
    return previous;
}

void CTavixDocItem::SetVisible(BOOL visible)
{
    // An item without a parent ignores the call and keeps its visibility.
    if (m_parentItem)
        m_visible = visible ? TRUE : FALSE;
}

DWORD CTavixDocItem::NewUniqueId() const
{
    return GetShellServices().NewUniqueId();
}

// --- Mouse input: nothing in the base

BOOL CTavixDocItem::OnSetCursor(CWnd*, UINT, UINT)
{
    return FALSE;
}

void CTavixDocItem::OnMouseMove(UINT, POINT) {}
void CTavixDocItem::OnLButtonDown(UINT, POINT) {}
void CTavixDocItem::OnLButtonUp(UINT, POINT) {}
void CTavixDocItem::OnLButtonDblClk(UINT, POINT) {}
void CTavixDocItem::OnRButtonDown(UINT, POINT) {}
void CTavixDocItem::OnRButtonUp(UINT, POINT) {}
void CTavixDocItem::OnRButtonDblClk(UINT, POINT) {}

BOOL CTavixDocItem::OnPlaced(int)
{
    return TRUE;
}

void CTavixDocItem::OnSubItemChanged() {}

// --- Activation

BOOL CTavixDocItem::Activate(BOOL activate)
{
    // An item that cannot be activated leaves m_active as it is. It reports failure only for an
    // activation request; a deactivation request returns TRUE.
    if (m_canActivate) {
        m_active = activate ? TRUE : FALSE;
        return TRUE;
    }
    return activate ? FALSE : TRUE;
}

void CTavixDocItem::Deactivate()
{
    m_active = FALSE;
}

void CTavixDocItem::Draw(CDC*, CDrawContext&) {}

BOOL CTavixDocItem::HitTest(POINT point) const
{
    const RECT r = GetRect();
    // The right and bottom edges lie outside: with the rectangle 0,0,10,10, the point 10,5 misses.
    return (r.left <= point.x && point.x < r.right && r.top <= point.y && point.y < r.bottom) ? TRUE : FALSE;
}

CTavixDocItem* CTavixDocItem::HitTestItem(POINT point)
{
    return HitTest(point) ? this : nullptr;
}

// --- Commands

BOOL CTavixDocItem::DoFilterDialog(CWnd* parent)
{
    if (!m_dataSource.IsEnabled())
        return FALSE;
    CDataTable* table = m_dataSource.GetTable();
    CDataFilter* filter = m_dataSource.GetFilter();
    if (!table || !filter)
        return FALSE;
    // The dialog is owned by the parent window's dialog owner; a failed allocation returns FALSE.
    CFilterDlg* dlg = new (std::nothrow) CFilterDlg(DialogOwner(parent));
    if (!dlg)
        return FALSE;
    dlg->SetFilter(filter);
    dlg->SetTable(table);
    const int result = dlg->DoModal();
    delete dlg;
    // Returns TRUE only when the dialog ends with IDOK.
    return result == IDOK ? TRUE : FALSE;
}

BOOL CTavixDocItem::DoDataSetDialog(CWnd* parent)
{
    CDataSetRefList* refs = m_dataSource.GetDataSetRefs();
    if (!m_dataSource.IsEnabled() || !refs)
        return FALSE;
    const int result = GetShellServices().DoDataSetDialog(parent, *refs);
    // A result of -1 from the shell service means the dialog did not run.
    if (result == -1)
        return FALSE;
    // The data is refreshed after IDOK, and also after any other result while no table is loaded
    // yet.
    if (result == IDOK || !m_dataSource.GetTable()) {
        m_dataSource.Refresh();
        return TRUE;
    }
    return FALSE;
}

BOOL CTavixDocItem::OnProperties(CWnd*)
{
    return FALSE;
}

BOOL CTavixDocItem::RefreshData()
{
    if (!m_dataSource.IsEnabled())
        return FALSE;
    // The data source does the reloading, and its result is returned as is.
    return m_dataSource.ReloadDataSets();
}
