#include "data/CTvqFile.h"

#include "data/CCategoryCellIO.h"
#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"
#include "data/CFieldDefineBlock.h"
#include "data/CNumberColumn.h"
#include "data/CNumberFormat.h"
#include "data/COrientCellIO.h"
#include "data/COrientColumn.h"
#include "data/CTemplateList.h"
#include "data/CTextCellIO.h"
#include "data/CTextColumn.h"
#include "data/CTextFileReader.h"
#include "data/CTextLineIndex.h"
#include "platform/FileAccess.h"
#include "platform/errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

// Collects the lines of a section and writes them in large pieces. Like a section written
// line by line, it sums the bytes its lines should take, and the section is good only when
// the file position moved by exactly that sum.
class SectionWriter {
public:
    explicit SectionWriter(CFile& file) : m_file(file), m_start(file.GetPosition())
    {
        m_buffer.reserve(kChunk + 1024);
    }

    void Line(const char* text, size_t length)
    {
        m_buffer.append(text, length);
        m_buffer.append("\r\n", 2);
        m_sum += int64_t(length) + 2;
        if (m_buffer.size() >= kChunk)
            Flush();
    }
    void Line(const std::string& text) { Line(text.data(), text.size()); }
    void Line(const char* text) { Line(text, std::char_traits<char>::length(text)); }

    bool Finish()
    {
        Flush();
        const int64_t end = m_file.GetPosition();
        return m_ok && m_start >= 0 && end >= 0 && m_sum > 0 && end - m_start == m_sum;
    }
    bool ok() const { return m_ok; }

private:
    static constexpr size_t kChunk = 256 * 1024;

    void Flush()
    {
        if (m_ok && !m_buffer.empty() && m_file.Write(m_buffer.data(), int64_t(m_buffer.size())) != int64_t(m_buffer.size()))
            m_ok = false; // the rest is not written; the position check fails the section
        m_buffer.clear();
    }

    CFile& m_file;
    int64_t m_start;
    int64_t m_sum = 0;
    std::string m_buffer;
    bool m_ok = true;
};

bool WriteDataSection(CFile& file, const CDataTable& table)
{
    SectionWriter out(file);
    CNumberFormat numberIO;
    COrientCellIO orientIO;
    CCategoryCellIO categoryIO;
    CTextCellIO textIO;
    const int columns = table.GetColumnCount();
    const int records = table.GetRecordCount();
    std::string line;
    CString cell;
    out.Line("[BEGIN_DATA_LINE]");
    for (int row = 0; row < records && out.ok(); ++row) {
        line.clear();
        for (int c = 0; c < columns; ++c) {
            const CDataColumn* column = table.GetColumn(c);
            switch (column->GetKind()) {
            case kColumnReal:
                numberIO.GetSaveText(cell, column, row);
                break;
            case kColumnOrient:
                orientIO.GetSaveText(cell, column, row);
                break;
            case kColumnPositive:
                numberIO.GetPositiveSaveText(cell, column, row);
                break;
            case kColumnCategory:
                categoryIO.GetSaveText(cell, column, row);
                break;
            case kColumnText:
                textIO.GetSaveText(cell, column, row, c);
                break;
            default:
                cell.Empty();
                break;
            }
            if (c > 0)
                line += ',';
            line += cell.str();
        }
        out.Line(line);
    }
    out.Line("[END_DATA_LINE]");
    return out.Finish();
}

bool WriteTextSection(CFile& file, const CDataTable& table)
{
    SectionWriter out(file);
    CTextCellIO textIO;
    CString text;
    out.Line("[BEGIN_TEXT_LINE]");
    for (int c = 0; c < table.GetColumnCount() && out.ok(); ++c) {
        const CDataColumn* column = table.GetColumn(c);
        if (column->GetKind() != kColumnText)
            continue;
        const auto* textColumn = static_cast<const CTextColumn*>(column);
        for (int row = 0; row < textColumn->GetCount() && out.ok(); ++row) {
            const char* value = textColumn->GetValue(row);
            if (!value || !*value)
                continue;
            textIO.GetTextLine(text, column, row, c);
            out.Line(text.str());
        }
    }
    out.Line("[END_TEXT_LINE]");
    return out.Finish();
}

// The line, white space trimmed, is the marker. Cheap for the data lines, which never
// start with '['.
bool IsMarkerLine(const char* line, const char* marker)
{
    while (*line == ' ' || *line == '\t')
        ++line;
    if (*line != '[')
        return false;
    return CString(line).Trim() == marker;
}

// The first line at or after `from` that is the marker, white space trimmed; -1 when none.
int FindMarker(CTextFileReader& reader, const char* marker, int from)
{
    const int first = reader.FindLineTrimmed(marker);
    if (first < 0 || first >= from)
        return first;
    const CString wanted(marker);
    for (int i = std::max(from, 0); i < reader.GetLineCount(); ++i) {
        const char* line = reader.GetLine(i);
        if (line && CString(line).Trim() == wanted)
            return i;
    }
    return -1;
}

// Reads the cells of one file's data lines. The plain cells a writer produces (a decimal
// number, "strike/dip", a code) are stored straight into the column, which gives the
// handler's result without its per-cell work; every other text goes to the kind's cell
// handler. The text section is indexed once, on the first text cell.
class CellReaders {
public:
    CellReaders(const CTextFileReader& reader, CDataTable& table) : m_reader(reader)
    {
        m_columns.resize(size_t(std::max(table.GetColumnCount(), 0)));
        for (int c = 0; c < table.GetColumnCount(); ++c) {
            Column& column = m_columns[size_t(c)];
            column.base = table.GetColumn(c);
            column.kind = column.base->GetKind();
            switch (column.kind) {
            case kColumnReal:
            case kColumnPositive:
                column.numeric = dynamic_cast<CNumberColumn*>(column.base);
                break;
            case kColumnOrient:
                column.orient = dynamic_cast<COrientColumn*>(column.base);
                break;
            case kColumnCategory:
                column.category = dynamic_cast<CCategoryColumn*>(column.base);
                break;
            case kColumnText:
                column.text = dynamic_cast<CTextColumn*>(column.base);
                break;
            }
        }
    }

    bool Read(CTextFileReader& reader, int row)
    {
        const int count = std::min(int(m_columns.size()), reader.GetTokenCount());
        for (int c = 0; c < count; ++c) {
            const char* text = reader.GetToken(c);
            if (!text || !ReadCell(m_columns[size_t(c)], text, row))
                return false;
        }
        return true;
    }

private:
    struct Column {
        CDataColumn* base = nullptr;
        int kind = 0;
        CNumberColumn* numeric = nullptr;
        COrientColumn* orient = nullptr;
        CCategoryColumn* category = nullptr;
        CTextColumn* text = nullptr;
    };

    bool ReadCell(Column& column, const char* text, int row)
    {
        const char* end = text + std::strlen(text);
        switch (column.kind) {
        case kColumnReal:
        case kColumnPositive: {
            double value = 0.0;
            if (column.numeric && ParseWhole(text, end, value) && std::isfinite(value))
                return column.numeric->SetValue(row, value) >= 0;
            return m_number.ReadCell(text, column.base, row);
        }
        case kColumnOrient: {
            COrientation pair;
            if (column.orient && ParseStoredPair(text, end, pair))
                return column.orient->SetValue(row, pair) >= 0;
            return m_orient.ReadCell(text, column.base, row);
        }
        case kColumnCategory: {
            int code = 0;
            if (column.category && ParseWhole(text, end, code))
                return column.category->SetRecordCode(row, code) >= 0;
            return m_category.ReadCell(text, column.base, row);
        }
        case kColumnText:
            if (!m_index.IsBuilt() && !BuildIndex())
                return false;
            if (column.text) {
                const char* value = m_index.Find(text);
                return column.text->SetValue(row, value ? value : "") >= 0;
            }
            return m_text.ReadCell(text, column.base, row, m_index);
        }
        return false;
    }

    // Indexes the text section that follows the data lines. The line that ends them is
    // found as ReadDataLines finds it; a "[BEGIN_TEXT_LINE]" in the field-definition block
    // (a title or memo line) or among the data lines is not the section.
    bool BuildIndex()
    {
        int after = m_reader.GetLineCount();
        try {
            CTextFileReader copy(m_reader);
            for (int i = m_reader.GetCurrentLineIndex() + 1; i < copy.GetLineCount(); ++i) {
                const char* line = copy.GetLine(i);
                if (line && IsMarkerLine(line, "[END_DATA_LINE]")) {
                    after = i + 1;
                    break;
                }
            }
        } catch (const std::bad_alloc&) {
            return false;
        }
        return m_index.Build(m_reader, after);
    }

    template <class T>
    static bool ParseWhole(const char* text, const char* end, T& value)
    {
        const auto result = std::from_chars(text, end, value);
        return result.ec == std::errc() && result.ptr == end && result.ptr != text;
    }

    // "-30/-90": two signed numbers of one to three digits, each -90..90.
    static bool ParseStoredPair(const char* text, const char* end, COrientation& pair)
    {
        const char* slash = static_cast<const char*>(std::memchr(text, '/', size_t(end - text)));
        if (!slash || slash - text > 4 || end - slash > 5)
            return false;
        int strike = 0, dip = 0;
        if (!ParseWhole(text, slash, strike) || !ParseWhole(slash + 1, end, dip))
            return false;
        if (*(slash + 1) == '+' || strike < -90 || strike > 90 || dip < -90 || dip > 90)
            return false;
        pair = COrientation(strike, dip);
        return true;
    }

    const CTextFileReader& m_reader;
    std::vector<Column> m_columns;
    CNumberFormat m_number;
    COrientCellIO m_orient;
    CCategoryCellIO m_category;
    CTextCellIO m_text;
    CTextLineIndex m_index;
};

} // namespace

BOOL CTvqFile::Save(const char* path, const CDataTable* table, DWORD* error)
{
    m_error = 0;
    CSafeFileWriter writer;
    if (!table || !path || !*path || IsReadOnlyFile(path) || !writer.Open(path)) {
        m_error = ERROR_OPEN_FAILED;
    } else {
        bool ok = false;
        try {
            ok = CFieldDefineBlock().Write(writer.File(), *table, nullptr) && WriteDataSection(writer.File(), *table) &&
                 WriteTextSection(writer.File(), *table);
        } catch (const std::bad_alloc&) {
            ok = false;
        }
        // Only a complete file replaces the old one; otherwise the writer removes its
        // temporary file and the old one stays as it was.
        if (!ok || !writer.Commit()) {
            writer.Abandon();
            m_error = ERROR_WRITE_FAULT;
        }
    }
    if (error)
        *error = m_error;
    return m_error == 0 ? TRUE : FALSE;
}

CDataTable* CTvqFile::Read(const char* path)
{
    CTextFileReader* reader = CTextFileReader::OpenNew(path, m_error, ERROR_FILE_INVALID);
    if (!reader)
        return nullptr;
    int recordCount = 0;
    CTemplateList templates;
    CDataTable* table = templates.ReadTable(*reader, 2, &recordCount);
    if (!table)
        m_error = templates.GetError() ? templates.GetError() : DWORD(ERROR_FILE_INVALID);
    if (table && !ReadDataLines(*table, *reader, recordCount)) {
        delete table;
        table = nullptr;
        m_error = ERROR_FILE_INVALID;
    }
    delete reader;
    return table;
}

BOOL CTvqFile::ReadDataLines(CDataTable& table, CTextFileReader& reader, int recordCountHint)
{
    // The begin marker is looked for after the lines already read (the field-definition
    // block), where a title or memo line could look like it.
    const int begin = FindMarker(reader, "[BEGIN_DATA_LINE]", reader.GetCurrentLineIndex());
    if (begin < 0 || !reader.SeekLine(begin) || !reader.NextLine())
        return FALSE;
    const int columns = table.GetColumnCount();
    // Room for the records the block announced, but never for more lines than the file
    // has after the marker; grown by doubling when the count was too small.
    const int linesAfter = reader.GetLineCount() - begin - 1;
    int capacity = std::clamp(recordCountHint, 0, linesAfter);
    if (columns > 0 && !table.SetRecordCapacity(capacity))
        return FALSE;
    CellReaders cells(reader, table);
    while (const char* line = reader.NextLine()) {
        if (IsMarkerLine(line, "[END_DATA_LINE]"))
            return TRUE;
        if (columns == 0 || reader.GetTokenCount() != columns)
            continue;
        if (table.GetRecordCount() >= capacity) {
            capacity = std::min(std::max(capacity * 2, 64), linesAfter);
            if (!table.SetRecordCapacity(capacity))
                return FALSE;
        }
        const int row = table.AddRecord();
        if (row < 0 || !cells.Read(reader, row))
            return FALSE;
    }
    return FALSE; // no end marker
}
