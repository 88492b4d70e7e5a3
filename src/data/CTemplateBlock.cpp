/*
 * Builds the columns of a data table from the template block of a text file. BlockParser first
 * finds the block's begin and end lines, then reads the header, then walks the block again from
 * its start. Each column entry becomes a table column chosen by its Type and Tag. The table's read
 * options, fetched once in the constructor, decide which depth column is kept and which category
 * name is used. CTemplateBlock::Read runs one parse and maps every failure, memory exhaustion
 * included, to a single error code; columns added before a failure stay in the table.
 */
#include "data/CTemplateBlock.h"

#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"
#include "data/COrientColumn.h"
#include "data/CPositiveColumn.h"
#include "data/CRealColumn.h"
#include "data/CTextFileReader.h"
#include "data/HorvColumns.h"
#include "common/Helpers.h"
#include "platform/errors.h"

#include <new>

namespace {

// Reads the "@BEGIN_TEMPLATE@" block line by line; every read fails once the end of the
// file or the block's end line is reached, so nothing is taken from outside the block.
class BlockParser {
public:
    BlockParser(CTextFileReader& reader, CDataTable& table) : m_reader(reader), m_table(table)
    {
        // The options are taken before any column is read, so callers must set them on the table
        // first, as the template list's readers do.
        table.GetReadOptions(&m_recordedDepth, &m_displayNames);
    }

    bool Read()
    {
        m_begin = m_reader.FindLineTrimmed("@BEGIN_TEMPLATE@");
        m_end = m_reader.FindLineTrimmed("@END_TEMPLATE@");
        // If either marker is missing, or the end marker comes before the begin marker, the block
        // is rejected before any column is added.
        if (m_begin < 0 || m_end < 0 || m_end < m_begin)
            return false;
        // Column entries are read only when the header yields non-zero Version and Column values,
        // and the resulting columns must still pass CheckHorvColumns.
        return ReadHeader() && ReadColumns() && CheckHorvColumns(m_table);
    }

private:
    // The next line inside the block; false at its end.
    bool Next()
    {
        if (!m_reader.NextLine())
            return false;
        // Lines at or past the end marker count as outside the block, so every loop built on Next
        // stops there even when an "End" line is missing.
        return m_reader.GetCurrentLineIndex() < m_end;
    }
    void SeekAfter(int line)
    {
        m_reader.SeekLine(line);
        // Makes the given line the current one for token reads; ReadHeader, ReadColumns and
        // AddCategoryColumn rely on this when they restart or revisit lines.
        m_reader.NextLine();
    }
    CString Token(int n)
    {
        CString text(m_reader.GetToken(n));
        text.Trim();
        return text;
    }
    // Token 0 is trimmed before it is compared, so a marker with blanks around it still matches,
    // and a line without tokens never does.
    bool LineIs(const char* marker) { return m_reader.GetTokenCount() > 0 && Token(0) == marker; }
    bool IsKeyLine() const { return m_reader.GetTokenCount() >= 2; }

    bool ReadHeader()
    {
        SeekAfter(m_begin);
        do {
            if (!Next())
                return false;
        } while (!LineIs("[HEADER]"));
        long version = 0;
        long columns = 0;
        for (;;) {
            if (!Next())
                return false;
            if (LineIs("End"))
                break;
            if (!IsKeyLine())
                continue;
            const CString key = Token(0);
            if (key == "Version")
                version = SafeAtol(m_reader.GetToken(1));
            else if (key == "Column")
                columns = SafeAtol(m_reader.GetToken(1));
        }
        // Both keys must give non-zero values; a repeated key keeps its last value, and the values
        // are used for nothing but this check.
        return version != 0 && columns != 0;
    }

    bool ReadColumns()
    {
        SeekAfter(m_begin);
        for (;;) {
            if (!m_reader.NextLine())
                return false;
            // Reaching the end line finishes the scan successfully, so a block with no column
            // entries passes here and is left to CheckHorvColumns.
            if (m_reader.GetCurrentLineIndex() >= m_end)
                return true;
            if (LineIs("[COLUMN]") && !ReadColumn())
                return false;
        }
    }

    // What a "[COLUMN]" entry says: its keys, and where its lines lie.
    struct ColumnKeys {
        CString name;
        CString tag;
        long type = 0;
        int keys = 0;   // of Name, Tag and Type, how many were there
        int items = 0;  // "Item" lines
        int start = 0;  // the "[COLUMN]" line
        int stop = 0;   // the "End" line
    };

    // One entry from its "[COLUMN]" line (the current line) to its "End" line, which is
    // the current line afterwards.
    bool ReadColumn()
    {
        ColumnKeys entry;
        // An entry lacking Name, Tag or Type fails the whole block; repeats also count, so two
        // Name lines and a Type line pass with an empty Tag.
        if (!ReadColumnKeys(entry) || entry.keys < 3)
            return false;
        const bool ok = AddColumnOfType(entry);
        // AddCategoryColumn moves the reader across the entry's lines, so the reader is put back
        // on the End line before ReadColumns scans on.
        SeekAfter(entry.stop);
        return ok;
    }

    bool ReadColumnKeys(ColumnKeys& entry)
    {
        entry.start = m_reader.GetCurrentLineIndex();
        for (;;) {
            if (!Next())
                return false;
            if (LineIs("End"))
                break;
            // An "Item" line is only counted here; when it has two or more tokens it also reaches
            // the key checks below, which it never matches.
            if (LineIs("Item"))
                ++entry.items;
            if (!IsKeyLine())
                continue;
            const CString key = Token(0);
            if (key == "Name") {
                entry.name = Token(1);
                ++entry.keys;
            } else if (key == "Tag") {
                entry.tag = Token(1);
                ++entry.keys;
            } else if (key == "Type") {
                entry.type = SafeAtol(m_reader.GetToken(1));
                ++entry.keys;
            }
        }
        entry.stop = m_reader.GetCurrentLineIndex();
        return true;
    }

    // Type 1 depth (only the one of the depth the read options choose), 2 aperture, 3 the
    // Sort categories, 4 other categories by tag, 5 strike and dip; other types add nothing.
    bool AddColumnOfType(const ColumnKeys& entry)
    {
        const CString& name = entry.name;
        const CString& tag = entry.tag;
        switch (entry.type) {
        case 1:
            // With read option 1 only the REC_DEPTH entry becomes a column, otherwise only
            // ADJ_DEPTH; the other depth entry is skipped without error.
            if (tag == (m_recordedDepth == 1 ? "REC_DEPTH" : "ADJ_DEPTH"))
                return m_table.AddColumn(CRealColumn(name, CRealColumn::kCodeDepth, kHorvDepthFormat)) >= 0;
            return true;
        case 2:
            return m_table.AddColumn(CPositiveColumn(name, CPositiveColumn::kCodeAperture, kHorvApertureFormat)) >= 0;
        case 3:
            return AddCategoryColumn(name, CCategoryColumn::kCodeSort, entry.start, entry.stop, entry.items);
        case 4: {
            // Any tag other than the three named below keeps kCodeTemplate.
            int code = CCategoryColumn::kCodeTemplate;
            if (tag == "ATR_FORM")
                code = CCategoryColumn::kCodeForm;
            else if (tag == "ATR_CONDITION")
                code = CCategoryColumn::kCodeCondition;
            else if (tag == "ATR_REMARK")
                code = CCategoryColumn::kCodeRemark;
            return AddCategoryColumn(name, code, entry.start, entry.stop, entry.items);
        }
        case 5:
            return m_table.AddColumn(COrientColumn(name, 101)) >= 0;
        default:
            return true;
        }
    }

    bool AddCategoryColumn(const CString& name, int code, int start, int stop, int items)
    {
        CCategoryColumn column(name, code);
        // The capacity is one more than the Item count because the empty category is added first
        // at index 0, so the first Item gets index 1.
        if (!column.SetCategoryCapacity(items + 1) || column.AddCategoryEx("", CCategoryColumn::kAttrNone, -1) < 0)
            return false;
        int taken = 0;
        for (int line = start + 1; line < stop; ++line) {
            SeekAfter(line);
            if (!LineIs("Item") || m_reader.GetTokenCount() < 5)
                continue;
            const CString display = Token(1);
            const CString shortName = Token(2);
            const long openCrack = SafeAtol(m_reader.GetToken(3));
            const long grout = SafeAtol(m_reader.GetToken(4));
            // A 1 in the open-crack field wins over a 1 in the grout field; any other values give
            // no attribute.
            const int attribute = openCrack == 1 ? CCategoryColumn::kAttrOpenCrack
                                  : grout == 1   ? CCategoryColumn::kAttrGrout
                                                 : CCategoryColumn::kAttrNone;
            // Only Sort categories are numbered, in file order from 0: three Items get 0, 1 and 2,
            // while other columns pass -1 for every Item.
            const int number = code == CCategoryColumn::kCodeSort ? taken : -1;
            // Read option 1 takes the display token; any other value takes the short name.
            if (column.AddCategoryEx(m_displayNames == 1 ? display : shortName, attribute, number) < 0)
                return false;
            ++taken;
        }
        return m_table.AddColumn(column) >= 0;
    }

    CTextFileReader& m_reader;
    CDataTable& m_table;
    int m_recordedDepth = 1;
    int m_displayNames = 1;
    int m_begin = -1;
    int m_end = -1;
};

} // namespace

BOOL CTemplateBlock::Read(CDataTable& table, CTextFileReader& reader)
{
    bool ok = false;
    try {
        ok = BlockParser(reader, table).Read();
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    // A malformed block and memory exhaustion both leave ERROR_FILE_INVALID; success clears the
    // error.
    m_error = ok ? DWORD(0) : DWORD(ERROR_FILE_INVALID);
    return ok ? TRUE : FALSE;
}
