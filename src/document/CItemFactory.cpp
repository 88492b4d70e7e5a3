/*
 * Keeps one registry, a map from type code to a create function and an optional place function. It
 * starts with the line and text items and grows through Register. Create and Place both look the
 * code up in this map.
 */
#include "document/CItemFactory.h"

#include "document/CDocItemLine.h"
#include "document/CDocItemText.h"

#include <map>
#include <new>

namespace {

struct Kind {
    CItemFactory::CreateFn create = nullptr;
    CItemFactory::PlaceFn place = nullptr;
};

BOOL PlaceText(CTavixDocItem* item, POINT point, SIZE)
{
    // The static cast relies on this function being registered only under kTypeText. The position
    // is set before the text's own set-up runs.
    item->SetPosition(point);
    // A new text whose properties were cancelled is not placed.
    return static_cast<CDocItemText*>(item)->EditNew();
}

std::map<int, Kind>& Kinds()
{
    // As a function-local static, the map is built on first use, so Register called from other
    // start-up code never finds it unbuilt.
    static std::map<int, Kind> kinds = {
        {CTavixDocItem::kTypeLine, {[]() -> CTavixDocItem* { return new (std::nothrow) CDocItemLine; }, nullptr}},
        {CTavixDocItem::kTypeText, {[]() -> CTavixDocItem* { return new (std::nothrow) CDocItemText; }, PlaceText}},
    };
    return kinds;
}

} // namespace

void CItemFactory::Register(int typeCode, CreateFn create, PlaceFn place)
{
    // A null create function is ignored, so Create never calls a null pointer.
    if (create)
        Kinds()[typeCode] = Kind{create, place};
}

BOOL CItemFactory::IsRegistered(int typeCode)
{
    return Kinds().count(typeCode) ? TRUE : FALSE;
}

CTavixDocItem* CItemFactory::Create(int typeCode)
{
    const auto it = Kinds().find(typeCode);
    return it == Kinds().end() ? nullptr : it->second.create();
}

BOOL CItemFactory::Place(int typeCode, CTavixDocItem* item, POINT point, SIZE dragSize)
{
    const auto it = Kinds().find(typeCode);
    // A null item, an unknown code, or a kind without a place function all give FALSE.
    if (!item || it == Kinds().end() || !it->second.place)
        return FALSE;
    return it->second.place(item, point, dragSize);
}
