// The application's register of open data sets, and the reader and writer of the .tvq
// file, the system's own file for one data table.
#pragma once

#include "data/CDataSetEntry.h"
#include "platform/types.h"

#include <vector>

class CDataFileInfo;
class CDialogModel;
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

    // --- Borehole-system files. parent is the owner window of the dialogs (may be null).

    // Reads a .hvi file (template block and data block) into a new table the caller
    // owns. first: 1 recorded depth, 0 corrected depth; second: 1 display names, 0 short
    // names. nullptr with the error: the reader's, the template reader's, 1006 a damaged
    // data block or a negative aperture, 8 out of memory. Lines refused for an
    // orientation out of range are left out and listed in GetRefusedLines.
    CDataTable* ImportHorvText(CDialogModel* parent, const char* path, int first, int second);
    // The data block ("@BEGIN_HORV_DATA@" .. "@END_HORV_DATA@") of an opened .hvi into a
    // table that has the template's columns and no records yet.
    BOOL ReadHorvDataBlock(CDataTable& table, CTextFileReader& reader);
    // 1-based line numbers of the records the last .hvi import left out because their
    // dip direction was not 0..360 or their dip not 0..90.
    const std::vector<int>& GetRefusedLines() const { return m_refusedLines; }
    // Tells the user which lines were left out (nothing when none were).
    void ReportRefusedLines() const;
    // Asks the read options, imports and reports refused lines; the table (the caller's)
    // and in record the file record of kind 4 with the options as its auxiliary text.
    CDataTable* OpenHorvTextTable(CDialogModel* parent, const char* path, CDataFileInfo& record);
    // OpenHorvTextTable, then registers the data set: its index, or -1.
    int OpenHorvText(CDialogModel* parent, const char* path);

    // Appends the records of a .vrx / .csv / .hvt file to the seven borehole-system
    // columns of the table and sets its title. FALSE with the file's error, 87 for a
    // table without those columns, 8 out of memory.
    BOOL ImportHorvData(const char* path, CDataTable& table);
    // Asks for the attribute file, builds the table from it and fills it from the data
    // file (kind 3 or 5); the table (the caller's) and in record the file record with the
    // attribute file as its auxiliary text. nullptr with the error: 1223 cancelled or not
    // an attribute file, the template list's, 30 the data file cannot be recorded, the
    // import's.
    CDataTable* OpenHorvDataTable(CDialogModel* parent, const char* path, int kind, CDataFileInfo& record);
    // OpenHorvDataTable, then registers the data set: its index, or -1.
    int OpenHorvData(CDialogModel* parent, const char* path, int kind);
    // Asks the user for the attribute file of a record, starting at its current one; a
    // chosen .atr becomes the record's auxiliary text. FALSE when cancelled.
    BOOL AskAttrFile(CDialogModel* parent, CDataFileInfo& record);

protected:
    // Registers a copy of the table with its file record: the new index, or -1 with the
    // list's error. The open operations above end here; until the list keeps entries it
    // registers nothing (error 50).
    virtual int RegisterDataSet(const CDataFileInfo& record, const CDataTable& table);

private:
    CDataSetEntry** m_entries = nullptr; // each entry owns its table
    int m_count = 0;
    int m_capacity = 0;
    DWORD m_error = 0;
    CDataTable* m_currentTable = nullptr;
    std::vector<int> m_refusedLines;
};
