// The "@BEGIN_TEMPLATE@" .. "@END_TEMPLATE@" block of a .tpl template and at the head of a
// .hvi data file: a "[HEADER]" with Version and Column, and one "[COLUMN]" .. "End" entry
// per column (Name, Tag, Type, and an "Item" line per category). The table's read options
// choose the depth column (recorded or corrected) and the category names (display or short).
#pragma once

#include "platform/types.h"

class CDataTable;
class CTextFileReader;

class CTemplateBlock {
public:
    DWORD GetError() const { return m_error; }

    // The first block of the reader into the table, read with the table's read options;
    // FALSE with 1006 when it is malformed or its columns fail CheckHorvColumns.
    BOOL Read(CDataTable& table, CTextFileReader& reader);

private:
    DWORD m_error = 0;
};
