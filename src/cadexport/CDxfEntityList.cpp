/*
 * Keeps a page's entities as pointers into an arena. Add builds an entity in arena memory from its
 * type and hatch kind and appends it. RemoveLast destroys entities from the end and returns their
 * memory. The destructor runs each destructor and leaves the memory to the arena. Because the
 * arena's Release takes back a piece and everything handed out after it, only the last entities
 * can be removed. Find uses a remembered index, then a binary search over handles that rise along
 * the list.
 */
#include "cadexport/CDxfEntityList.h"

#include "cadexport/CDxfArc.h"
#include "cadexport/CDxfCircle.h"
#include "cadexport/CDxfCircleHatch.h"
#include "cadexport/CDxfInsert.h"
#include "cadexport/CDxfLine.h"
#include "cadexport/CDxfLwPolyline.h"
#include "cadexport/CDxfMText.h"
#include "cadexport/CDxfPolygonHatch.h"
#include "cadexport/CDxfSectorHatch.h"
#include "cadexport/CDxfTriangleHatch.h"

#include <algorithm>
#include <new>

CDxfEntityList::~CDxfEntityList()
{
    // The arena frees the memory as a whole afterwards.
    for (CDxfEntity* entity : m_entities)
        entity->~CDxfEntity();
}

CDxfEntity* CDxfEntityList::Create(int type, int hatchKind)
{
    switch (type) {
    case CDxfEntity::kLine: return new (std::nothrow) CDxfLine;
    case CDxfEntity::kCircle: return new (std::nothrow) CDxfCircle;
    case CDxfEntity::kLwPolyline: return new (std::nothrow) CDxfLwPolyline;
    case CDxfEntity::kInsert: return new (std::nothrow) CDxfInsert;
    case CDxfEntity::kMText: return new (std::nothrow) CDxfMText;
    case CDxfEntity::kArc: return new (std::nothrow) CDxfArc;
    case CDxfEntity::kHatch:
        switch (hatchKind) {
        case CDxfHatch::kCircle: return new (std::nothrow) CDxfCircleHatch;
        case CDxfHatch::kTriangle: return new (std::nothrow) CDxfTriangleHatch;
        case CDxfHatch::kSector: return new (std::nothrow) CDxfSectorHatch;
        default: return new (std::nothrow) CDxfPolygonHatch;
        }
    default: return nullptr;
    }
}

template <class T>
CDxfEntity* CDxfEntityList::Make()
{
    // Returns null when the arena has no memory. Otherwise T is built in place, so it is ended by
    // calling its destructor, never by delete.
    void* memory = m_arena.Allocate(sizeof(T));
    return memory ? new (memory) T : nullptr;
}

CDxfEntity* CDxfEntityList::MakeInArena(int type, int hatchKind)
{
    switch (type) {
    case CDxfEntity::kLine: return Make<CDxfLine>();
    case CDxfEntity::kCircle: return Make<CDxfCircle>();
    case CDxfEntity::kLwPolyline: return Make<CDxfLwPolyline>();
    case CDxfEntity::kInsert: return Make<CDxfInsert>();
    case CDxfEntity::kMText: return Make<CDxfMText>();
    case CDxfEntity::kArc: return Make<CDxfArc>();
    case CDxfEntity::kHatch:
        switch (hatchKind) {
        case CDxfHatch::kCircle: return Make<CDxfCircleHatch>();
        case CDxfHatch::kTriangle: return Make<CDxfTriangleHatch>();
        case CDxfHatch::kSector: return Make<CDxfSectorHatch>();
        // Any hatch kind other than circle, triangle or sector becomes a polygon hatch.
        default: return Make<CDxfPolygonHatch>();
        }
    // An unknown type gives null, and Add then adds nothing.
    default: return nullptr;
    }
}

void CDxfEntityList::Destroy(CDxfEntity* entity)
{
    entity->~CDxfEntity();
    // Release returns this entity's memory and everything handed out after it, so this suits only
    // the last entity.
    m_arena.Release(entity);
}

CDxfEntity* CDxfEntityList::Add(int type, int hatchKind)
{
    CDxfEntity* entity = MakeInArena(type, hatchKind);
    if (!entity)
        return nullptr;
    try {
        m_entities.push_back(entity);
    } catch (const std::bad_alloc&) {
        // If the pointer cannot be stored, the entity is destroyed and its memory returned, so the
        // list is left unchanged.
        Destroy(entity);
        return nullptr;
    }
    return entity;
}

CDxfEntity* CDxfEntityList::Find(int handle) const
{
    const size_t count = m_entities.size();
    // The hinted entity and the one after it are checked first, so lookups that move through the
    // list in order skip the search.
    if (m_findHint < count && m_entities[m_findHint]->GetHandle() == handle)
        return m_entities[m_findHint];
    if (m_findHint + 1 < count && m_entities[m_findHint + 1]->GetHandle() == handle)
        return m_entities[++m_findHint];
    // Entities are appended as they are made, so their handles rise along the list.
    const auto it = std::lower_bound(m_entities.begin(), m_entities.end(), handle,
                                     [](const CDxfEntity* e, int h) { return e->GetHandle() < h; });
    if (it == m_entities.end() || (*it)->GetHandle() != handle)
        return nullptr;
    // The found index becomes the hint for the next lookup.
    m_findHint = size_t(it - m_entities.begin());
    return *it;
}

void CDxfEntityList::RemoveLast(int n)
{
    // An n larger than the count empties the list, and an n of 0 or less does nothing.
    while (n-- > 0 && !m_entities.empty()) {
        Destroy(m_entities.back());
        m_entities.pop_back();
    }
}

CDxfEntity* CDxfEntityList::GetAt(int index) const
{
    // An index out of range gives null.
    return index >= 0 && index < GetCount() ? m_entities[size_t(index)] : nullptr;
}
