// The base of the typed objects of the OBJECTS section (XRECORD, GROUP, MLINESTYLE):
// a head that names the owner also as reactor, then the body.
#pragma once

#include "cadexport/CDxfRecord.h"

class CDxfObject : public CDxfRecord {
public:
    enum { kXRecord = 1, kGroup = 2, kMlineStyle = 3 };

    // 1 XRECORD, 2 GROUP, 3 MLINESTYLE; anything else is a dictionary.
    explicit CDxfObject(int type) : m_type(type) {}
    int GetType() const { return m_type; }

    BOOL Write(CDxfStream& file) override;
    virtual BOOL WriteBody(CDxfStream& file) = 0;

private:
    int m_type;
};
