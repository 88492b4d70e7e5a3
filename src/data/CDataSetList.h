// The application's register of open data sets, and the reader and writer of the .tvq
// file, the system's own file for one data table.
#pragma once

#include "data/CDataSetEntry.h"
#include "platform/types.h"

class CDataTable;
class CTextFileReader;

class CDataSetList {
public:
    CDataSetList() = default;
    CDataSetList(const CDataSetList&) = delete;
    CDataSetList& operator=(const CDataSetList&) = delete;
    virtual ~CDataSetList();

    int GetCount() const { return m_count; }
    DWORD GetError() const { return m_error; }
    CDataTable* GetCurrentTable() const { return m_currentTable; }

    // Writes the table as a .tvq file. The previous file at path is replaced only when the
    // new one was written completely; otherwise it stays as it was. Error (also into
    // *error): 0; 110 when the file cannot be created (or is read-only); 29 when writing
    // failed.
    BOOL SaveTvq(const char* path, const CDataTable* table, DWORD* error);
    // Reads a .tvq file into a new table the caller owns; nullptr on failure with the
    // error: the reader's (87, 110, 1006, 30), 8 out of memory, 1006 malformed file.
    CDataTable* ReadTvq(const char* path);

    // Reads the records between "[BEGIN_DATA_LINE]" and "[END_DATA_LINE]" into the table;
    // lines whose field count is not the column count are skipped. The hint (the block's
    // LINE_COUNT) never makes the table reserve more than the lines that are there.
    BOOL ReadDataLines(CDataTable& table, CTextFileReader& reader, int recordCountHint);
    // Reads the tokens of the reader's current line into record row, one per column.
    BOOL ReadDataLine(CDataTable& table, CTextFileReader& reader, int row);

private:
    CDataSetEntry** m_entries = nullptr; // each entry owns its table
    int m_count = 0;
    int m_capacity = 0;
    DWORD m_error = 0;
    CDataTable* m_currentTable = nullptr;
};
