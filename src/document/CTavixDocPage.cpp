#include "document/CTavixDocPage.h"

#include "data/CDataSetList.h"
#include "document/CDocItemLine.h"
#include "document/CDocItemText.h"
#include "document/CItemFactory.h"
#include "document/CPointArray.h"
#include "data/ShellServices.h"
#include "platform/CArchive.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

// The shortest item record: magic and the fifteen fields without the version.
constexpr size_t kMinItemRecord = 2 + 15 * 4;

// What a page record stores for each item before the item records.
struct StoredPair {
    int32_t category;
    int32_t typeCode;
};

// Categories whose items the factory makes by type code. An item of any other category
// is a plain item that takes its category and type code from its own record.
bool IsFactoryCategory(int category)
{
    return category == CTavixDocItem::kCategoryRound || category == CTavixDocItem::kCategoryRect
           || category == CTavixDocItem::kCategoryDrawing;
}

// Items read by a page load that has not been taken yet.
struct LoadedItems {
    CTavixDocItem** items = nullptr;
    int count = 0;
    ~LoadedItems()
    {
        for (int i = 0; i < count; ++i)
            delete items[i];
        delete[] items;
    }
};

} // namespace

CTavixDocPage::~CTavixDocPage()
{
    RemoveAll();
    delete[] m_items;
}

// --- Page state

void CTavixDocPage::SetDocument(CTavixDocument* document)
{
    if (document)
        m_document = document;
}

void CTavixDocPage::SetIndex(int index)
{
    if (index >= 0)
        m_index = index;
}

void CTavixDocPage::SetView(CWnd* view)
{
    if (!view)
        return;
    m_view = view;
    for (int i = 0; i < m_count; ++i)
        m_items[i]->SetView(view);
}

// --- Items

CTavixDocItem* CTavixDocPage::GetItem(int index) const
{
    return IsValidIndex(index) ? m_items[index] : nullptr;
}

int CTavixDocPage::IndexOf(const CTavixDocItem* item) const
{
    if (!item)
        return -1;
    for (int i = 0; i < m_count; ++i)
        if (m_items[i] == item)
            return i;
    return -1;
}

CTavixDocItem* CTavixDocPage::CreateItem(int typeCode)
{
    return CItemFactory::Create(typeCode);
}

int CTavixDocPage::CreateItemAt(int typeCode, UINT flags, POINT point, SIZE dragSize)
{
    CTavixDocItem* item = CreateItem(typeCode);
    if (!item)
        return -1;
    item->SetView(m_view);
    BindNewItem(item, flags);

    // Lines come from the polyline tool (AddLineItem), never from a click.
    const int index = CItemFactory::Place(typeCode, item, point, dragSize) ? AddItem(item) : -1;
    if (index < 0)
        delete item;
    return index;
}

void CTavixDocPage::BindNewItem(CTavixDocItem* item, UINT flags)
{
    if (!item)
        return;
    item->SetParentId(0);
    item->SetUniqueId(GetShellServices().NewUniqueId());
    if (!item->UsesData())
        return;
    if (flags & MK_CONTROL) {
        item->DoDataSetDialog(m_view);
        return;
    }
    if (CDataTable* table = GetShellServices().GetDataSetList().GetCurrentTable())
        item->GetDataSource().AttachTable(table);
}

int CTavixDocPage::AddLineItem(const CPointArray& points)
{
    CDocItemLine* line = new (std::nothrow) CDocItemLine;
    if (!line)
        return -1;
    line->SetView(m_view);
    line->SetPoints(&points, TRUE);
    // Fewer than two points (or no memory for them) would leave an invisible line.
    const int index = line->GetPoints().GetCount() >= 2 ? AddItem(line) : -1;
    if (index < 0)
        delete line;
    return index;
}

BOOL CTavixDocPage::GrowByOne()
{
    if (m_count < m_capacity)
        return TRUE;
    if (m_capacity == INT32_MAX)
        return FALSE;
    return SetCapacity(m_capacity + 1);
}

int CTavixDocPage::AddItem(CTavixDocItem* item)
{
    if (!item || !GrowByOne())
        return -1;
    m_items[m_count] = item;
    item->SetView(m_view);
    return m_count++;
}

int CTavixDocPage::InsertItem(int index, CTavixDocItem* item)
{
    if (!item || index < 0)
        return -1;
    if (m_count == 0 || index >= m_count)
        return AddItem(item);
    if (!GrowByOne())
        return -1;
    std::move_backward(m_items + index, m_items + m_count, m_items + m_count + 1);
    m_items[index] = item;
    ++m_count;
    item->SetView(m_view);
    return index;
}

BOOL CTavixDocPage::RemoveAt(int index)
{
    if (!IsValidIndex(index))
        return FALSE;
    CTavixDocItem* item = m_items[index];
    std::move(m_items + index + 1, m_items + m_count, m_items + index);
    --m_count;
    delete item;
    return TRUE;
}

void CTavixDocPage::DeleteItem(CTavixDocItem* item)
{
    const int index = IndexOf(item);
    if (index >= 0)
        RemoveAt(index);
}

void CTavixDocPage::RemoveAll()
{
    // The count goes down first, so the page is consistent if a destructor looks at it.
    while (m_count > 0) {
        CTavixDocItem* item = m_items[--m_count];
        delete item;
    }
}

BOOL CTavixDocPage::SetCapacity(int n)
{
    if (n < 0)
        return FALSE;
    if (n == 0) {
        RemoveAll();
        delete[] m_items;
        m_items = nullptr;
        m_capacity = 0;
        return TRUE;
    }
    if (n > m_capacity) {
        CTavixDocItem** items = new (std::nothrow) CTavixDocItem*[size_t(n)];
        if (!items)
            return FALSE;
        std::copy(m_items, m_items + m_count, items);
        std::fill(items + m_count, items + n, nullptr);
        delete[] m_items;
        m_items = items;
        m_capacity = n;
        return TRUE;
    }
    while (m_count > n) {
        CTavixDocItem* item = m_items[--m_count];
        delete item;
    }
    return TRUE;
}

// --- Z-order

void CTavixDocPage::BringForward(CTavixDocItem* item)
{
    const int index = IndexOf(item);
    if (index >= 0 && index + 1 < m_count)
        std::swap(m_items[index], m_items[index + 1]);
}

void CTavixDocPage::SendBackward(CTavixDocItem* item)
{
    const int index = IndexOf(item);
    if (index > 0)
        std::swap(m_items[index], m_items[index - 1]);
}

CTavixDocItem* CTavixDocPage::HitTestItem(POINT point) const
{
    for (int i = m_count - 1; i >= 0; --i)
        if (CTavixDocItem* hit = m_items[i]->HitTestItem(point))
            return hit;
    return nullptr;
}

// --- Storage

BOOL CTavixDocPage::IsStoredItem(const CTavixDocItem* item)
{
    if (!item)
        return FALSE;
    const CGraphDataSource& link = item->GetDataSource();
    return (!link.IsEnabled() || link.HasDataSets()) ? TRUE : FALSE;
}

int CTavixDocPage::CountStoredItems() const
{
    int n = 0;
    for (int i = 0; i < m_count; ++i)
        if (IsStoredItem(m_items[i]))
            ++n;
    return n;
}

CTavixDocItem* CTavixDocPage::NewStoredItem(int category, int typeCode, BOOL& refused)
{
    refused = FALSE;
    if (!IsFactoryCategory(category))
        return new (std::nothrow) CTavixDocItem;
    CTavixDocItem* item = CreateItem(typeCode);
    if (!item)
        refused = TRUE;
    return item;
}

int CTavixDocPage::CreateStoredItem(int category, int typeCode)
{
    BOOL refused = FALSE;
    CTavixDocItem* item = NewStoredItem(category, typeCode, refused);
    if (!item)
        return 0;
    const int index = AddItem(item);
    if (index < 0) {
        delete item;
        return -1;
    }
    return index;
}

void CTavixDocPage::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        const int n = CountStoredItems();
        ar << kRecordMagic << int32_t(kRecordVersion);
        ar << int32_t(m_index) << int32_t(n) << int32_t(m_zoom);
        ar << int32_t(m_viewCenter.x) << int32_t(m_viewCenter.y);
        for (int i = 0; i < m_count; ++i)
            if (IsStoredItem(m_items[i]))
                ar << int32_t(m_items[i]->GetCategory()) << int32_t(m_items[i]->GetTypeCode());
        for (int i = 0; i < m_count; ++i)
            if (IsStoredItem(m_items[i]))
                m_items[i]->Serialize(ar);
        return;
    }

    WORD magic = 0;
    ar >> magic;
    if (m_fileVersion >= kRecordVersion) {
        int32_t version = 0;
        ar >> version;
    }
    int32_t index = 0, n = 0, zoom = 0, cx = 0, cy = 0;
    ar >> index >> n >> zoom >> cx >> cy;
    // Each item takes its pair and at least the fixed part of its record.
    ar.CheckCount(n, 8 + kMinItemRecord);

    LoadedItems loaded;
    try {
        std::vector<StoredPair> pairs;
        pairs.reserve(size_t(n));
        if (n > 0) {
            loaded.items = new (std::nothrow) CTavixDocItem*[size_t(n)];
            if (!loaded.items)
                AfxThrowArchiveException(CArchiveException::genericException);
        }
        for (int i = 0; i < n; ++i) {
            int32_t category = 0, typeCode = 0;
            ar >> category >> typeCode;
            BOOL refused = FALSE;
            CTavixDocItem* item = NewStoredItem(category, typeCode, refused);
            if (!item) // an unknown type's record cannot be skipped, so nothing after it can be read
                AfxThrowArchiveException(refused ? CArchiveException::badClass : CArchiveException::genericException);
            loaded.items[loaded.count++] = item;
            pairs.push_back(StoredPair{category, typeCode});
        }
        for (int i = 0; i < n; ++i) {
            CTavixDocItem* item = loaded.items[i];
            item->SetFileVersion(m_fileVersion);
            item->SetLoadingDocument(m_loadingDocument);
            item->Serialize(ar);
            item->SetLoadingDocument(nullptr);
            // The page writes back the pair the item reports. A plain item whose record
            // names another pair than the page's would be saved under a pair the next
            // load reads as another kind, or refuses: the record is damaged.
            const StoredPair& pair = pairs[size_t(i)];
            if (!IsFactoryCategory(pair.category)
                && (item->GetCategory() != pair.category || item->GetTypeCode() != pair.typeCode))
                AfxThrowArchiveException(CArchiveException::badClass);
        }
    } catch (const std::bad_alloc&) {
        AfxThrowArchiveException(CArchiveException::genericException);
    }

    // Everything was read: the page takes it.
    RemoveAll();
    delete[] m_items;
    m_items = loaded.items;
    m_count = m_capacity = loaded.count;
    loaded.items = nullptr;
    loaded.count = 0;
    if (index >= 0)
        m_index = index;
    m_zoom = zoom;
    m_viewCenter = POINT{cx, cy};
    for (int i = 0; i < m_count; ++i)
        m_items[i]->SetView(m_view);
}
