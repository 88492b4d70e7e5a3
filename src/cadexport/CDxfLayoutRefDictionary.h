// The extension dictionary of a space BLOCK_RECORD: ACAD_LAYOUTSELFREF, an XRECORD
// that points back at the record.
#pragma once

#include "cadexport/CDxfDictionary.h"

class CDxfLayoutRefDictionary : public CDxfDictionary {
public:
    CDxfLayoutRefDictionary() : CDxfDictionary(FALSE) {}

    void SetXRecord(int handle) { m_xrecord = handle; }
    BOOL WriteEntries(CDxfStream& file) override { return WriteEntry(file, "ACAD_LAYOUTSELFREF", m_xrecord); }

private:
    int m_xrecord = 0;
};
