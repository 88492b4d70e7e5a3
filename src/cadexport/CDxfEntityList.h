// The entities of the ENTITIES section in order of creation; the list owns them. They
// live in the list's arena, so a page of many markers is not one heap allocation per
// entity.
#pragma once

#include "cadexport/CDxfEntityArena.h"
#include "platform/types.h"

#include <vector>

class CDxfEntity;

class CDxfEntityList {
public:
    CDxfEntityList() = default;
    ~CDxfEntityList();
    CDxfEntityList(const CDxfEntityList&) = delete;
    CDxfEntityList& operator=(const CDxfEntityList&) = delete;

    // Creates the entity of the type (for a HATCH the boundary of the hatch kind: 1
    // polygon, 2 circle, 3 triangle, 4 sector, anything else the polygon) and appends
    // it; null when it cannot be made or the type is unknown.
    CDxfEntity* Add(int type, int hatchKind = 1);
    // Null when no entity has the handle.
    CDxfEntity* Find(int handle) const;
    // Deletes the last n entities.
    void RemoveLast(int n);

    int GetCount() const { return int(m_entities.size()); }
    CDxfEntity* GetAt(int index) const;

    // An entity of the type on the heap, not in any list (the caller deletes it); null
    // when it cannot be made.
    static CDxfEntity* Create(int type, int hatchKind = 1);

private:
    template <class T>
    CDxfEntity* Make();
    // The entity of the type constructed in the arena; null as Create.
    CDxfEntity* MakeInArena(int type, int hatchKind);
    void Destroy(CDxfEntity* entity);

    CDxfEntityArena m_arena;
    std::vector<CDxfEntity*> m_entities;
    // Where the last Find stopped: the members of a group are looked up in the order
    // they were drawn, so the next one is mostly the entity after it.
    mutable size_t m_findHint = 0;
};
