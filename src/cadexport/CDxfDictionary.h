// The base of the dictionaries of the OBJECTS section: a head, then the entries
// (group 3 with a key, group 350 with the handle it names).
#pragma once

#include "cadexport/CDxfRecord.h"

class CDxfDictionary : public CDxfRecord {
public:
    // With the reactor flag the head names the owner as a reactor as well.
    explicit CDxfDictionary(BOOL reactor) : m_reactor(reactor) {}

    BOOL Write(CDxfStream& file) override;
    virtual BOOL WriteEntries(CDxfStream& file) = 0;

protected:
    static BOOL WriteEntry(CDxfStream& file, const char* key, int handle);

private:
    BOOL m_reactor;
};
