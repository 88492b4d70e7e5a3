// The BLOCK_RECORD table: the *MODEL_SPACE and *PAPER_SPACE records, then one record
// per symbol block in order of creation. Its count leaves out the two space records.
#pragma once

#include "cadexport/CDxfTable.h"

class CDxfSpaceBlockRecord;

class CDxfBlockRecordTable : public CDxfTable {
public:
    CDxfBlockRecordTable() : CDxfTable("BLOCK_RECORD") {}

    // Creates the two space records; FALSE when one cannot be made.
    BOOL CreateSpaceRecords();
    CDxfSpaceBlockRecord* GetModelSpaceRecord() const;
    CDxfSpaceBlockRecord* GetPaperSpaceRecord() const;

    // The handle of the symbol block record of that name, appended when there is none;
    // 0 for a null or empty name or when it cannot be made.
    int FindOrAddBlockRecord(const char* name);

protected:
    int GetTableCount() const override { return GetRecordCount() > 2 ? GetRecordCount() - 2 : 0; }
};
