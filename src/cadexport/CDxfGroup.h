// A GROUP: the entities one page item drew, unnamed and selectable.
#pragma once

#include "cadexport/CDxfHandleList.h"
#include "cadexport/CDxfObject.h"

class CDxfGroup : public CDxfObject {
public:
    CDxfGroup() : CDxfObject(kGroup) {}

    BOOL AddMember(int handle) { return m_members.Add(handle); }
    const CDxfHandleList& GetMembers() const { return m_members; }
    BOOL WriteBody(CDxfStream& file) override;

private:
    CDxfHandleList m_members;
};
