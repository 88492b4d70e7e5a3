// The ACAD_GROUP dictionary: one entry "*A1", "*A2", ... per group, in list order.
#pragma once

#include "cadexport/CDxfDictionary.h"
#include "cadexport/CDxfHandleList.h"

class CDxfGroupDictionary : public CDxfDictionary {
public:
    CDxfGroupDictionary() : CDxfDictionary(TRUE) {}

    BOOL Add(int handle) { return m_groups.Add(handle); }
    BOOL Remove(int handle) { return m_groups.Remove(handle); }
    int GetCount() const { return m_groups.GetCount(); }
    BOOL WriteEntries(CDxfStream& file) override;

private:
    CDxfHandleList m_groups;
};
