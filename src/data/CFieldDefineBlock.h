// The field-definition block: the head of every .tvq file and the whole of a .tvm
// template. Between "[BEGIN_FIELD_DEFINE]" and "[END_FIELD_DEFINE]" it holds the version,
// the table id, the column count, one "[B_FIELD]" .. "[E_FIELD]" entry per column (kind and
// code, column id, width, name and the kind's own lines), the title, the memo and the
// record count of the data block that follows.
#pragma once

#include "platform/types.h"

class CDataTable;
class CFile;
class CTextFileReader;

class CFieldDefineBlock {
public:
    DWORD GetError() const { return m_error; }

    // Writes the block of the table at the file's position. FALSE with error 29 when the
    // bytes that reached the file are not the bytes of the block.
    BOOL Write(CFile& file, const CDataTable& table, DWORD* error);
    // Reads the block into an empty table with the ids of the file; recordCount gets the
    // block's LINE_COUNT (0 when none was read). A file without the block gives TRUE and a
    // table without columns. FALSE with error 1006 for a malformed block (8 out of memory).
    BOOL Read(CDataTable& table, CTextFileReader& reader, int* recordCount);

private:
    DWORD m_error = 0;
};
