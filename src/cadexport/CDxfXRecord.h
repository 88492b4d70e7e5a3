// The XRECORD of a space BLOCK_RECORD's extension dictionary: one handle, the record.
#pragma once

#include "cadexport/CDxfObject.h"

class CDxfXRecord : public CDxfObject {
public:
    CDxfXRecord() : CDxfObject(kXRecord) {}

    void SetValue(int handle) { m_value = handle; }
    int GetValue() const { return m_value; }
    BOOL WriteBody(CDxfStream& file) override;

private:
    int m_value = 0;
};
