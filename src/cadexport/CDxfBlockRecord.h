// A BLOCK_RECORD: the table entry of one block, named as the block.
#pragma once

#include "cadexport/CDxfRecord.h"
#include "platform/CString.h"

class CDxfBlockRecord : public CDxfRecord {
public:
    // A null name becomes an empty one.
    void SetName(const char* name) { m_name = name ? name : ""; }
    const CString& GetName() const { return m_name; }
    BOOL Write(CDxfStream& file) override;

protected:
    // Written between the handle and the owner; nothing for a symbol block's record.
    virtual BOOL WriteExtensionDictionary(CDxfStream& file) { return TRUE; }

private:
    CString m_name;
};
