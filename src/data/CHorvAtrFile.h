// The attribute file (.atr) of the borehole image system: the names of its four
// category classifications ("Sort", "Form", "Condition", "Remark"), and the fixed
// table of the seven columns every borehole-system table has. The template builders
// take kind, code and name of each column and the category names from here.
//
// A file is exactly 704 bytes (version 1) or 752 bytes (version 2); names are slots of
// 12 bytes, 12 slots per table, addressed by slot. GetNameCount reaches the last
// non-empty slot, so an empty slot between names comes back as "" and keeps the slots
// after it at their places.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

class CHorvAtrFile {
public:
    static constexpr int kSizeVersion1 = 704;
    static constexpr int kSizeVersion2 = 752;
    static constexpr int kHeaderSize = 128;
    static constexpr int kTableCount = 4;
    static constexpr int kSlotCount = 12;
    static constexpr int kSlotSize = 12;
    static constexpr int kColumnCount = 7;
    static constexpr int kLanguageJapanese = 17;
    static constexpr int kLanguageOther = 9;

    // The language comes from the user's default language.
    CHorvAtrFile();

    // Reads the file. FALSE with GetError(): 87 null or empty path, 110 cannot be
    // opened, 1006 a size other than 704 or 752, 30 a failed read. A failed read
    // leaves version 0 and no names.
    BOOL Load(const char* path);

    const CString& GetPath() const { return m_path; }
    // 0 before a successful read, else 1 or 2.
    int GetVersion() const { return m_version; }
    const BYTE* GetHeader() const { return m_header; }

    int GetColumnCount() const { return kColumnCount; }
    // Kind and code of column 0..6; FALSE and (0, 0) for another column.
    BOOL GetColumnType(int column, int& kind, int& code) const;
    // In the object's language; null outside 0..6.
    const char* GetColumnName(int column) const;
    // Slots up to and including the last non-empty one of the column's name table
    // (columns 2, 4, 5, 6); 0 for the other columns.
    int GetNameCount(int column) const;
    // The name in slot index of the column's name table ("" for an empty slot). Null
    // for a column without a table, and null with error 1413 for an index outside 0..11.
    const char* GetName(int column, int index);
    // Slot of the "Sort" name meaning an open crack / of the "Remark" name meaning
    // grout filled; -1 when the file names none or a byte outside 0..11.
    int GetOpenCrackIndex() const { return m_openCrack; }
    int GetGroutIndex() const { return m_grout; }

    int GetLanguage() const { return m_language; }
    // 17 stays 17; any other value becomes 9.
    void SetLanguage(int language) { m_language = language == kLanguageJapanese ? kLanguageJapanese : kLanguageOther; }

    DWORD GetError() const { return m_error; }

private:
    void Clear();
    // The name table of a column, -1 for a column without one.
    static int TableOfColumn(int column);

    CString m_path;
    int m_version = 0;
    BYTE m_header[kHeaderSize] = {};
    char m_names[kTableCount][kSlotCount][kSlotSize + 1] = {};
    int m_counts[kTableCount] = {};
    int m_openCrack = -1;
    int m_grout = -1;
    int m_language = kLanguageOther;
    DWORD m_error = 0;
};
