// An object from another application embedded in an analysis document. Such objects
// cannot be activated here: the document keeps each one's storage of the .tvp byte for
// byte, and the item remembers which storage is its own and draws a framed placeholder.
//
// The item's record in the document archive:
//   client part (the container's own, written first):
//     int    version 1
//     string storage name (the item's sub-storage of the compound file, 1-31 bytes,
//            empty when it has none)
//     int    aspect (DVASPECT_CONTENT 1, DVASPECT_ICON 4, ...)
//     int    extent cx, int extent cy (0.01 mm; 0 when unknown)
//   int version 100 (read, not tested)
//   6 ints reserved (kept as read; 0 in a new item)
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

class CArchive;
class CDC;
class CDrawContext;
class CTavixDocument;

#ifndef DVASPECT_CONTENT
#define DVASPECT_CONTENT 1
#define DVASPECT_THUMBNAIL 2
#define DVASPECT_ICON 4
#define DVASPECT_DOCPRINT 8
#endif

class CTavixanCntrItem {
public:
    static constexpr int kClientVersion = 1;
    static constexpr int kVersion = 100;
    static constexpr int kReservedCount = 6;
    // The smallest record: client part with an empty name, version, reserved values.
    static constexpr size_t kMinRecordSize = 4 + 1 + 4 + 8 + 4 + 4 * kReservedCount;

    explicit CTavixanCntrItem(CTavixDocument* document);
    CTavixanCntrItem(const CTavixanCntrItem&) = delete;
    CTavixanCntrItem& operator=(const CTavixanCntrItem&) = delete;
    virtual ~CTavixanCntrItem() = default;

    // Reading throws CArchiveException (badSchema for an unknown client version or a
    // storage name that cannot name a storage) and leaves the item unchanged then.
    virtual void Serialize(CArchive& ar);

    CTavixDocument* GetDocument() const { return m_document; }

    // Where the object is shown: always (10, 10, 210, 210).
    void OnGetItemPosition(RECT& rect) const;

    // The placeholder: the rectangle framed with the selected pen, a cross corner to
    // corner. Nothing goes to a CAD export.
    void Draw(CDC* dc, const RECT& rect) const;
    void Draw(CDC* dc, const RECT& rect, const CDrawContext& context) const;

    const CString& GetStorageName() const { return m_storageName; }
    void SetStorageName(const char* name) { m_storageName = name; }
    DWORD GetDrawAspect() const { return m_aspect; }
    void SetDrawAspect(DWORD aspect) { m_aspect = aspect; }
    SIZE GetExtent() const { return m_extent; }
    void SetExtent(SIZE extent) { m_extent = extent; }
    int GetReserved(int i) const { return (i >= 0 && i < kReservedCount) ? m_reserved[i] : 0; }

private:
    CTavixDocument* m_document; // not owned
    CString m_storageName;
    DWORD m_aspect = DVASPECT_CONTENT;
    SIZE m_extent;
    int m_reserved[kReservedCount] = {};
};
