// Reads the data lines of a .tvq file into a table in one pass over the reader's text:
// each line is split into its fields where it lies, and the plain cells a writer produces
// (a decimal number, "strike/dip", a code, a text marker) are stored straight into their
// columns; any other cell text goes to its kind's cell handler. A line whose every cell
// has the plain shape is parsed in one walk over its bytes, and its record is kept in a
// batch that is appended to the columns in one call per column. The result is the same
// as reading every line and token through the reader's cursors and each cell through its
// handler.
#pragma once

#include "data/CCategoryCellIO.h"
#include "data/CNumberFormat.h"
#include "data/COrientCellIO.h"
#include "data/COrientation.h"
#include "data/CTextCellIO.h"
#include "data/CTextLineIndex.h"
#include "platform/types.h"

#include <string>
#include <string_view>
#include <vector>

class CCategoryColumn;
class CDataColumn;
class CDataTable;
class CNumberColumn;
class COrientColumn;
class CTextColumn;
class CTextFileReader;

class CDataLineReader {
public:
    CDataLineReader(CTextFileReader& reader, CDataTable& table);

    // Reads the lines after line `begin` (the "[BEGIN_DATA_LINE]" line) up to the line
    // "[END_DATA_LINE]" (white space around it allowed). A line whose field count is not
    // the table's column count is skipped. Room is made for the hinted number of records,
    // never for more than the lines after begin. FALSE without the end line, or when a
    // record cannot be added or stored. The reader is left at the last line read.
    BOOL Read(int begin, int recordCountHint);

private:
    // Records kept before they are appended to the columns.
    static constexpr int kBatch = 512;

    // A text cell's marker, and its numbers when it is of the writer's form.
    struct TextCell {
        std::string_view marker;
        size_t column = 0;
        size_t record = 0;
        bool plain = false;
    };

    struct Column {
        CDataColumn* base = nullptr;
        int kind = 0;
        CNumberColumn* numeric = nullptr;
        COrientColumn* orient = nullptr;
        CCategoryColumn* category = nullptr;
        CTextColumn* text = nullptr;
        // The batch: the values of the kind, a text column's cells.
        std::vector<double> numbers;
        std::vector<COrientation> pairs;
        std::vector<int> codes;
        std::vector<TextCell> texts;
    };

    // Parses a line of exactly the columns' fields, each of its column's plain shape, into
    // the batch slot after the kept records (without keeping it); false for any other line.
    bool ParsePlainLine(std::string_view line);
    // The same for a line of ASCII bytes shorter than 48, at least 56 bytes of the text
    // from its start, its fields one separator apart: its bytes are classified sixteen at
    // a time and each field is read where the masks put it, without a byte-by-byte walk.
    // False for any line it leaves to ParsePlainLine.
    bool ParseMaskedLine(std::string_view line, const char* textEnd);
    // Appends the kept records to the columns; false when a column could not take them.
    bool Flush();
    // Splits the line into at most columns + 1 fields; the number found.
    size_t SplitFields(std::string_view line);
    bool ReadCell(Column& column, std::string_view field, int row);
    // The field as a C string for the cell handlers.
    const char* Terminated(std::string_view field);
    bool BuildIndex(int line);
    int FindEndLine(int line) const;

    CTextFileReader& m_reader;
    CDataTable& m_table;
    std::vector<Column> m_columns;
    std::vector<const char*> m_textValues; // a text column's batch, looked up
    int m_pending = 0;
    int m_stored = 0; // records in the columns
    bool m_hasText = false;
    std::vector<std::string_view> m_fields;
    std::string m_scratch;
    CNumberFormat m_number;
    COrientCellIO m_orient;
    CCategoryCellIO m_category;
    CTextCellIO m_text;
    CTextLineIndex m_index;
};
