// One page of an analysis document: its top-level items in drawing order (the last is
// drawn last and is the topmost), the factory that creates items by type code, placement
// at a clicked page point, z-order, hit testing and the page's part of the .tvp archive.
// The page owns its items.
#pragma once

#include "document/CTavixDocItem.h"
#include "platform/types.h"

class CArchive;
class CPointArray;
class CTavixDocument;
class CWnd;
class ILoadingDocument;

class CTavixDocPage {
public:
    static constexpr WORD kRecordMagic = 0x4750;
    static constexpr int kRecordVersion = 100;

    CTavixDocPage() = default;
    CTavixDocPage(const CTavixDocPage&) = delete;
    CTavixDocPage& operator=(const CTavixDocPage&) = delete;
    // Deletes every item.
    virtual ~CTavixDocPage();

    // --- Page state
    // A null document is ignored (not owned).
    void SetDocument(CTavixDocument* document);
    CTavixDocument* GetDocument() const { return m_document; }
    // A negative index is ignored.
    void SetIndex(int index);
    int GetIndex() const { return m_index; }
    // A null view is ignored; otherwise every item gets it too.
    void SetView(CWnd* view);
    CWnd* GetView() const { return m_view; }
    int GetZoom() const { return m_zoom; }
    void SetZoom(int percent) { m_zoom = percent; }
    POINT GetViewCenter() const { return m_viewCenter; }
    void SetViewCenter(POINT center) { m_viewCenter = center; }

    // --- Items
    int GetItemCount() const { return m_count; }
    int GetCapacity() const { return m_capacity; }
    // Null for an invalid index.
    CTavixDocItem* GetItem(int index) const;
    BOOL IsValidIndex(int index) const { return index >= 0 && index < m_count; }
    // Index of the item on this page, or -1.
    int IndexOf(const CTavixDocItem* item) const;

    // The factory: a new item for the type code, or null for a code without a class or
    // when memory runs out.
    virtual CTavixDocItem* CreateItem(int typeCode);
    // Creates, binds and places an item at a clicked page point (drag size (0, 0) from a
    // click). The index of the new item, or -1 with nothing placed.
    int CreateItemAt(int typeCode, UINT flags, POINT point, SIZE dragSize);
    // A new item's ids (parent 0, a new unique id) and, for an item that uses data, its
    // data: the data-set dialog when MK_CONTROL is in the flags, else the current data set.
    void BindNewItem(CTavixDocItem* item, UINT flags);
    // A new line through the points (its position the top-left of their bounds),
    // appended without a unique id. The index, or -1 (also for fewer than two points).
    int AddLineItem(const CPointArray& points);

    // Appends (the array grows by one when full) and gives the item the page's view. The
    // index, or -1 for null or when the array cannot grow (the item is not taken then).
    int AddItem(CTavixDocItem* item);
    // Inserts before the index; an empty page or an index at or past the end appends.
    // -1 for a null item, a negative index or when the array cannot grow.
    int InsertItem(int index, CTavixDocItem* item);
    // Deletes the item at the index and closes the gap; FALSE for an invalid index.
    BOOL RemoveAt(int index);
    // Removes the item (by pointer); nothing for null or an item not on the page.
    void DeleteItem(CTavixDocItem* item);
    // Deletes every item.
    void RemoveAll();
    // n < 0 fails; 0 deletes every item; above the capacity reallocates to exactly n;
    // below the count deletes the items from n on. FALSE when memory runs out.
    BOOL SetCapacity(int n);

    // One step towards the top / the bottom; nothing at the end, for null or a stranger.
    void BringForward(CTavixDocItem* item);
    void SendBackward(CTavixDocItem* item);

    // The first non-null HitTestItem answer from the topmost item down.
    CTavixDocItem* HitTestItem(POINT point) const;

    // Items Serialize stores: those with a disabled link and those whose link holds at
    // least one data set.
    int CountStoredItems() const;
    static BOOL IsStoredItem(const CTavixDocItem* item);
    // While loading: an item for (category, type code), appended. The index; 0 when no
    // item is created; -1 (item deleted) when it cannot be appended.
    int CreateStoredItem(int category, int typeCode);

    // Record: magic 0x4750, version 100 (read only for file version 100 or more), index,
    // n, zoom, view centre x, y, n (category, type code) pairs, then the n item records.
    // Loading builds the items apart and takes them only when the whole record was read:
    // a damaged or cut-off record, a count that cannot be in the data, an item that
    // cannot be allocated, a (category, type code) the factory does not create where
    // it must, or a plain item (a category the factory does not make) whose own record
    // names another pair than the page's throws CArchiveException with the page as it
    // was. So every page that loads saves into a record that loads back the same.
    virtual void Serialize(CArchive& ar);

    // The version of the analysis document being loaded (default 100); the document sets
    // it before Serialize, and every item gets it.
    void SetFileVersion(int version) { m_fileVersion = version; }
    int GetFileVersion() const { return m_fileVersion; }
    // The analysis document being loaded, for the items' data links (not owned; null:
    // none).
    void SetLoadingDocument(ILoadingDocument* document) { m_loadingDocument = document; }

private:
    BOOL GrowByOne();
    // Item for a stored pair, or null; sets refused when the pair names a type that must
    // be created by the factory and is not.
    CTavixDocItem* NewStoredItem(int category, int typeCode, BOOL& refused);

    int m_index = 0;
    int m_count = 0;
    int m_capacity = 0;
    CTavixDocItem** m_items = nullptr; // owned, with the items
    CTavixDocument* m_document = nullptr; // not owned
    CWnd* m_view = nullptr;               // not owned
    int m_zoom = 0;
    POINT m_viewCenter{};
    int m_fileVersion = CTavixDocPage::kRecordVersion;
    ILoadingDocument* m_loadingDocument = nullptr;
};
