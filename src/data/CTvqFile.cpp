/*
 * Writes a data table as a .tvq file and reads one back. Save opens a file writer, then writes the
 * field-definition block, the data section and the text section in that order. Each section goes
 * through a SectionWriter, which buffers lines and checks that the file grew by exactly the bytes
 * its lines sum to. The new file is committed only when all three sections succeed. Read reads the
 * field-definition block through CTemplateList, which leaves the reader after it, and
 * ReadDataLines then finds the data section from that line on.
 */
#include "data/CTvqFile.h"

#include "data/CCategoryCellIO.h"
#include "data/CDataLineReader.h"
#include "data/CDataTable.h"
#include "data/CFieldDefineBlock.h"
#include "data/CNumberFormat.h"
#include "data/COrientCellIO.h"
#include "data/CTemplateList.h"
#include "data/CTextCellIO.h"
#include "data/CTextColumn.h"
#include "data/CTextFileReader.h"
#include "platform/FileAccess.h"
#include "platform/errors.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace {

// Collects the lines of a section and writes them in large pieces. Like a section written
// line by line, it sums the bytes its lines should take, and the section is good only when
// the file position moved by exactly that sum.
class SectionWriter {
public:
    // The start position is taken here, so a SectionWriter must be made just when the file is at
    // the section's start; Save's three sections each get their own writer, one after the other.
    explicit SectionWriter(CFile& file) : m_file(file), m_start(file.GetPosition())
    {
        // Line flushes as soon as the buffer reaches kChunk, so the buffer holds less than kChunk
        // plus one line; the extra room keeps most lines from growing it.
        m_buffer.reserve(kChunk + 1024);
    }

    void Line(const char* text, size_t length)
    {
        m_buffer.append(text, length);
        m_buffer.append("\r\n", 2);
        // CR LF counts as two bytes: "abc" adds 5 to the sum.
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
        // A section always has its begin and end lines, so a zero sum cannot be right. An empty
        // data table gives "[BEGIN_DATA_LINE]" 17+2 and "[END_DATA_LINE]" 15+2, so the position
        // must move by 36.
        return m_ok && m_start >= 0 && end >= 0 && m_sum > 0 && end - m_start == m_sum;
    }
    bool ok() const { return m_ok; }

private:
    static constexpr size_t kChunk = 256 * 1024;

    // After one failed write, the later buffers are dropped unwritten, and m_ok stays false until
    // Finish.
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
    // The loop stops on the first failed flush rather than building the rest of the table's lines.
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
                // Text cells also get the column index c, the same index WriteTextSection passes
                // to GetTextLine, so both sections name a text the same way.
                textIO.GetSaveText(cell, column, row, c);
                break;
            default:
                // An unknown kind still gives an empty field, so the line keeps one field per
                // column; the reader skips lines whose field count differs.
                cell.Empty();
                break;
            }
            // Three columns with the middle one empty give "1.0,,abc".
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
            // Null and empty texts get no line, so a lookup of their marker finds nothing.
            if (!value || !*value)
                continue;
            textIO.GetTextLine(text, column, row, c);
            out.Line(text.str());
        }
    }
    out.Line("[END_TEXT_LINE]");
    return out.Finish();
}

// The first line at or after `from` that is the marker, white space trimmed; -1 when none.
int FindMarker(CTextFileReader& reader, const char* marker, int from)
{
    // When no line matches, or the first match already lies at or after from, that answer stands.
    // The slower scan with a trimmed comparison runs only when the first match is earlier, such as
    // a title line that reads like the marker.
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

} // namespace

BOOL CTvqFile::Save(const char* path, const CDataTable* table, DWORD* error)
{
    m_error = 0;
    CSafeFileWriter writer;
    // A null table, a null or empty path, a read-only file and a failed open all give
    // ERROR_OPEN_FAILED.
    if (!table || !path || !*path || IsReadOnlyFile(path) || !writer.Open(path)) {
        m_error = ERROR_OPEN_FAILED;
    } else {
        bool ok = false;
        try {
            // The && stops at the first failed section, so nothing after it is written.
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
    // On failure OpenNew has already set m_error, with ERROR_FILE_INVALID only when it has no
    // error of its own.
    CTextFileReader* reader = CTextFileReader::OpenNew(path, m_error, ERROR_FILE_INVALID);
    if (!reader)
        return nullptr;
    int recordCount = 0;
    CTemplateList templates;
    // ReadTable fills recordCount with the block's record count. ReadDataLines uses that count
    // only as a hint.
    CDataTable* table = templates.ReadTable(*reader, 2, &recordCount);
    if (!table)
        m_error = templates.GetError() ? templates.GetError() : DWORD(ERROR_FILE_INVALID);
    // A table whose data section cannot be read is dropped, and the error becomes
    // ERROR_FILE_INVALID.
    if (table && !ReadDataLines(*table, *reader, recordCount)) {
        delete table;
        table = nullptr;
        m_error = ERROR_FILE_INVALID;
    }
    // The reader is deleted on every path once OpenNew has made it.
    delete reader;
    return table;
}

BOOL CTvqFile::ReadDataLines(CDataTable& table, CTextFileReader& reader, int recordCountHint)
{
    // The begin marker is looked for after the lines already read (the field-definition
    // block), where a title or memo line could look like it.
    const int begin = FindMarker(reader, "[BEGIN_DATA_LINE]", reader.GetCurrentLineIndex());
    // NextLine consumes the begin line itself, so CDataLineReader starts on the first record line.
    if (begin < 0 || !reader.SeekLine(begin) || !reader.NextLine())
        return FALSE;
    try {
        // Running out of memory while reading records gives FALSE, which Read reports as
        // ERROR_FILE_INVALID.
        return CDataLineReader(reader, table).Read(begin, recordCountHint);
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
}
