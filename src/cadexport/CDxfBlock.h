// A block of the BLOCKS section: the BLOCK head, the block's entities and its ENDBLK.
// The block takes its handle before its ENDBLK does.
#pragma once

#include "cadexport/CDxfEndBlock.h"
#include "cadexport/CDxfRecord.h"
#include "platform/CString.h"

class CDxfBlock : public CDxfRecord {
public:
    CDxfBlock() = default;

    // Also for the ENDBLK.
    void SetOwner(int handle) override;
    void SetPaperSpace(int flag) override;
    BOOL Write(CDxfStream& file) override;
    // The block's entities.
    virtual BOOL WriteGeometry(CDxfStream& file) = 0;

    void SetName(const char* name) { m_name = name ? name : ""; }
    const CString& GetName() const { return m_name; }
    const CDxfEndBlock& GetEndBlock() const { return m_end; }

private:
    CString m_name;
    CDxfEndBlock m_end;
};
