// The entities of the ENTITIES section in order of creation; the list owns them.
#pragma once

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

    // An entity of the type, not in any list; null when it cannot be made.
    static CDxfEntity* Create(int type, int hatchKind = 1);

private:
    std::vector<CDxfEntity*> m_entities;
};
