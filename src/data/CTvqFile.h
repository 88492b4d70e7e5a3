// The .tvq file, the system's own file for one data table: the field-definition block
// (CFieldDefineBlock), then "[BEGIN_DATA_LINE]" .. "[END_DATA_LINE]" with one line of
// cells per record, then "[BEGIN_TEXT_LINE]" .. "[END_TEXT_LINE]" with the texts of the
// text columns, which the data lines refer to.
#pragma once

#include "platform/types.h"

class CDataTable;
class CTextFileReader;

class CTvqFile {
public:
    DWORD GetError() const { return m_error; }

    // Writes the table as a .tvq file. The previous file at path is replaced only when the
    // new one was written completely; otherwise it stays as it was. Error (also into
    // *error): 0; 110 when the file cannot be created (or is read-only); 29 when writing
    // failed.
    BOOL Save(const char* path, const CDataTable* table, DWORD* error);
    // Reads a .tvq file into a new table the caller owns; nullptr on failure with the
    // error: the reader's (87, 110, 1006, 30), 8 out of memory, 1006 malformed file.
    CDataTable* Read(const char* path);

    // Reads the records between "[BEGIN_DATA_LINE]" and "[END_DATA_LINE]" into the table;
    // lines whose field count is not the column count are skipped. The hint (the block's
    // LINE_COUNT) never makes the table reserve more than the lines that are there.
    BOOL ReadDataLines(CDataTable& table, CTextFileReader& reader, int recordCountHint);

private:
    DWORD m_error = 0;
};
