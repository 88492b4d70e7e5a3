// The application's list of column templates (files the user picks new tables from), and
// the field-definition block that heads every .tvq file and is the whole of a .tvm
// template: written and read here for both.
#pragma once

#include "data/CDataSetEntry.h"
#include "platform/types.h"

class CDataTable;
class CFile;
class CTextFileReader;

class CTemplateList {
public:
    static constexpr int kNoDefault = 0xFFFF;

    CTemplateList();
    CTemplateList(const CTemplateList&) = delete;
    CTemplateList& operator=(const CTemplateList&) = delete;
    virtual ~CTemplateList();

    int GetCount() const { return m_count; }
    int GetDefaultIndex() const { return m_defaultIndex; }
    DWORD GetError() const { return m_error; }

    // Writes the field-definition block of the table at the file's position. FALSE with
    // error 29 when the bytes that reached the file are not the bytes of the block.
    BOOL WriteFieldDefine(CFile& file, const CDataTable& table, DWORD* error);
    // Reads a field-definition block into an empty table; recordCount gets the block's
    // LINE_COUNT (0 when none was read). A file without the block gives TRUE and a table
    // without columns. FALSE with error 1006 for a malformed block.
    BOOL ReadFieldDefine(CDataTable& table, CTextFileReader& reader, int* recordCount);
    // A new table filled from the reader by form: 1 and 2 the field-definition block; 3 and
    // 4 the "@BEGIN_TEMPLATE@" form (not read yet: error 50). nullptr with error 8 when
    // memory runs out, 1006 for an unknown form or a failed read. The caller owns the table.
    CDataTable* ReadTable(CTextFileReader& reader, int form, int* recordCount);

private:
    void DeleteEntries();

    CDataSetEntry** m_entries = nullptr; // titles are the entries' auxiliary texts
    int m_count = 0;
    int m_capacity = 0;
    int m_defaultIndex = kNoDefault;
    CDataSetEntry m_emptyEntry;
    DWORD m_error = 0;
};
