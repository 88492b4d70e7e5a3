/*
 * Writes and reads an embedded item's archive record and draws its placeholder; loading rejects a
 * storage name that could not name a sub-storage, and the overload of Draw that takes a context
 * hands on to the plain one unless the drawing is a CAD export.
 */
#include "document/CTavixanCntrItem.h"

#include "document/CDrawContext.h"
#include "platform/CArchive.h"
#include "platform/CDC.h"

namespace {

// The compound format allows 31 characters (UTF-16) in a name; the bytes are UTF-8.
constexpr int kMaxStorageNameBytes = 31 * 3;

bool IsAcceptableStorageName(const CString& name)
{
    // The length is counted in bytes, so up to 93 bytes pass; an empty name passes too, which is
    // the item without a storage.
    if (name.GetLength() > kMaxStorageNameBytes)
        return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        char c = name[i];
        // These characters cannot appear in a storage name; an embedded zero byte is refused with
        // them.
        if (c == '\0' || c == '/' || c == '\\' || c == ':' || c == '!')
            return false;
    }
    return true;
}

} // namespace

CTavixanCntrItem::CTavixanCntrItem(CTavixDocument* document) : m_document(document) {}

void CTavixanCntrItem::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(kClientVersion) << m_storageName << int32_t(m_aspect)
           << int32_t(m_extent.cx) << int32_t(m_extent.cy);
        ar << int32_t(kVersion);
        for (int v : m_reserved)
            ar << int32_t(v);
        return;
    }

    // Every field is read into locals and copied into the members only after the last read, so a
    // throw on cut-off data or a bad name leaves the item as it was.
    int32_t clientVersion = 0;
    ar >> clientVersion;
    if (clientVersion != kClientVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    CString name;
    int32_t aspect = 0, cx = 0, cy = 0, version = 0;
    ar >> name >> aspect >> cx >> cy;
    if (!IsAcceptableStorageName(name))
        AfxThrowArchiveException(CArchiveException::badSchema);
    ar >> version;
    int reserved[kReservedCount];
    for (int& v : reserved) {
        int32_t value = 0;
        ar >> value;
        v = value;
    }
    m_storageName = name;
    m_aspect = DWORD(aspect);
    m_extent.cx = cx;
    m_extent.cy = cy;
    for (int i = 0; i < kReservedCount; ++i)
        m_reserved[i] = reserved[i];
}

void CTavixanCntrItem::OnGetItemPosition(RECT& rect) const
{
    rect.left = 10;
    rect.top = 10;
    rect.right = 210;
    rect.bottom = 210;
}

void CTavixanCntrItem::Draw(CDC* dc, const RECT& rect) const
{
    if (!dc)
        return;
    // The null brush keeps the inside of the frame unfilled, so what lies behind it stays visible.
    CBrush oldBrush = dc->SelectObject(GetStockBrush(NULL_BRUSH));
    dc->Rectangle(&rect);
    // Rectangle leaves out the right and bottom edge; the cross ends on the frame.
    dc->MoveTo(rect.left, rect.top);
    // For rect (0, 0, 100, 50) the cross runs from (0, 0) to (99, 49) and from (0, 49) to (99, 0).
    dc->LineTo(rect.right - 1, rect.bottom - 1);
    dc->MoveTo(rect.left, rect.bottom - 1);
    dc->LineTo(rect.right - 1, rect.top);
    dc->SelectObject(oldBrush);
}

void CTavixanCntrItem::Draw(CDC* dc, const RECT& rect, const CDrawContext& context) const
{
    if (context.IsCadExport())
        return;
    Draw(dc, rect);
}
