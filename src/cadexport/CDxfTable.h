// The base of the nine symbol tables. A table owns its records; each record names the
// table as its owner.
#pragma once

#include "cadexport/CDxfRecord.h"
#include "platform/CString.h"

#include <vector>

class CDxfTable : public CDxfRecord {
public:
    explicit CDxfTable(const char* name) : m_name(name) {}
    ~CDxfTable() override;

    // Group 0 "TABLE", the body, group 0 "ENDTAB".
    BOOL Write(CDxfStream& file) override;
    // The table head (group 2 name, 5 and 330, 100 "AcDbSymbolTable", 70 count), then
    // the records in list order.
    virtual BOOL WriteBody(CDxfStream& file);

    // Takes the record over and makes the table its owner. FALSE (the record deleted)
    // when the list cannot grow; a null record is refused.
    BOOL AddRecord(CDxfRecord* record);
    int GetRecordCount() const { return int(m_records.size()); }
    CDxfRecord* GetRecord(int index) const;
    const CString& GetName() const { return m_name; }

    // The head common to the records of a table: group 0 with the record type, 5 the
    // handle, 330 the owner, 100 "AcDbSymbolTableRecord", 100 the subclass marker.
    static BOOL WriteRecordHead(CDxfStream& file, const CDxfRecord& record, const char* type,
                                const char* subclass);

protected:
    // The value of group 70; the number of records unless a table says otherwise.
    virtual int GetTableCount() const { return GetRecordCount(); }

private:
    CString m_name;
    std::vector<CDxfRecord*> m_records;
};
