// The data files of the borehole system that carry no columns of their own (.vrx, .csv,
// .hvt; read by CHorvDataFile): their records go into the seven borehole-system columns,
// which an attribute file (.atr) describes with its category names.
#pragma once

#include "platform/types.h"

class CDataFileInfo;
class CDataTable;
class CDialogModel;

class CHorvDataImport {
public:
    DWORD GetError() const { return m_error; }

    // Appends the records of a .vrx / .csv / .hvt file to the seven borehole-system
    // columns of the table and sets its title. FALSE with the file's error, 87 for a
    // table without those columns, 8 out of memory.
    BOOL Import(const char* path, CDataTable& table);
    // Asks for the attribute file, builds the table from it and fills it from the data
    // file (kind 3 or 5); the table (the caller's) and in record the file record with the
    // attribute file as its auxiliary text. nullptr with the error: 1223 cancelled or not
    // an attribute file, the template list's, 30 the data file cannot be recorded, the
    // import's.
    CDataTable* OpenTable(CDialogModel* parent, const char* path, int kind, CDataFileInfo& record);
    // Asks the user for the attribute file of a record, starting at its current one; a
    // chosen .atr becomes the record's auxiliary text. FALSE when cancelled.
    static BOOL AskAttrFile(CDialogModel* parent, CDataFileInfo& record);

private:
    DWORD m_error = 0;
};
