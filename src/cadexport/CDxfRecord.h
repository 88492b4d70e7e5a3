// The base of every record of a DXF drawing (table, table record, block, ENDBLK,
// entity, object). Each record takes its handle from one page-wide counter when it is
// constructed, so the records of a page are numbered in the order they are made,
// starting at 1; the page model sets the counter back to 0 when a page begins and when
// it ends.
#pragma once

#include "platform/types.h"

class CDxfStream;

class CDxfRecord {
public:
    CDxfRecord();
    virtual ~CDxfRecord() = default;
    CDxfRecord(const CDxfRecord&) = delete;
    CDxfRecord& operator=(const CDxfRecord&) = delete;

    // Containers (a block and its ENDBLK, a symbol block and its entities) pass the
    // owner and the paper-space flag on to what they contain.
    virtual void SetOwner(int handle) { m_owner = handle; }
    // TRUE only for the value 1.
    virtual void SetPaperSpace(int flag) { m_paperSpace = flag == 1 ? TRUE : FALSE; }
    // Writes the record's groups; FALSE at the first write that fails.
    virtual BOOL Write(CDxfStream& file) = 0;

    int GetHandle() const { return m_handle; }
    int GetOwner() const { return m_owner; }
    BOOL IsPaperSpace() const { return m_paperSpace; }

    // The bytes of text; TRUE only when all of them were written.
    static BOOL WriteString(CDxfStream& file, const char* text);
    // Group 5 with the record's handle, then group 330 with its owner.
    BOOL WriteHandlePair(CDxfStream& file) const;

    static void ResetHandleCounter() { s_counter = 0; }
    // Takes the next handle from the counter (the header's handle seed is taken so).
    static int TakeHandle() { return ++s_counter; }

private:
    static int s_counter;

    int m_handle;
    int m_owner = 0;
    BOOL m_paperSpace = FALSE;
};
