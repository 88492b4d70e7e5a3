#include "data/CDataSetList.h"

#include "data/CCategoryCellIO.h"
#include "data/CCategoryColumn.h"
#include "data/CDataColumn.h"
#include "data/CDataFileInfo.h"
#include "data/CDataTable.h"
#include "data/CHorvDataFile.h"
#include "data/CNumberFormat.h"
#include "data/COrientCellIO.h"
#include "data/COrientColumn.h"
#include "data/CPositiveColumn.h"
#include "data/CReadOptionDlg.h"
#include "data/CRealColumn.h"
#include "data/CTemplateList.h"
#include "data/CTextCellIO.h"
#include "data/CTextColumn.h"
#include "data/CTextLineIndex.h"
#include "data/CTextFileReader.h"
#include "platform/FileAccess.h"
#include "common/CPathSubstList.h"
#include "common/FileKinds.h"
#include "common/FileDialogs.h"
#include "common/Helpers.h"
#include "common/ILoadingDocument.h"
#include "data/ShellServices.h"
#include "platform/PathUtil.h"
#include "platform/UiServices.h"
#include "platform/cp932.h"
#include "platform/errors.h"

#include <sys/stat.h>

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
            case 1:
                numberIO.GetSaveText(cell, column, row);
                break;
            case 2:
                orientIO.GetSaveText(cell, column, row);
                break;
            case 3:
                numberIO.GetPositiveSaveText(cell, column, row);
                break;
            case 4:
                categoryIO.GetSaveText(cell, column, row);
                break;
            case 5:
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
        if (column->GetKind() != 5)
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

// The table of the reader's field-definition block (form 2) or template block (form 4),
// see CTemplateList::ReadTable; nullptr with error the template reader's (else 1006).
CDataTable* ReadTableBlock(CTextFileReader& reader, int form, int* recordCount, DWORD& error)
{
    CTemplateList templates;
    CDataTable* table = templates.ReadTable(reader, form, recordCount);
    if (!table)
        error = templates.GetError() ? templates.GetError() : DWORD(ERROR_FILE_INVALID);
    return table;
}

// Windows keeps a read-only file from being replaced; here a file without any write
// permission bit stands for it (the owner's rights alone would not stop root).
bool IsReadOnlyFile(const char* path)
{
    struct stat st;
    if (::stat(ToNativePath(path).c_str(), &st) != 0)
        return false;
    return S_ISREG(st.st_mode) && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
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
            case 1:
            case 3:
                column.numeric = dynamic_cast<CNumberColumn*>(column.base);
                break;
            case 2:
                column.orient = dynamic_cast<COrientColumn*>(column.base);
                break;
            case 4:
                column.category = dynamic_cast<CCategoryColumn*>(column.base);
                break;
            case 5:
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
        case 1:
        case 3: {
            double value = 0.0;
            if (column.numeric && ParseWhole(text, end, value) && std::isfinite(value))
                return column.numeric->SetValue(row, value) >= 0;
            return m_number.ReadCell(text, column.base, row);
        }
        case 2: {
            COrientation pair;
            if (column.orient && ParseStoredPair(text, end, pair))
                return column.orient->SetValue(row, pair) >= 0;
            return m_orient.ReadCell(text, column.base, row);
        }
        case 4: {
            int code = 0;
            if (column.category && ParseWhole(text, end, code))
                return column.category->SetRecordCode(row, code) >= 0;
            return m_category.ReadCell(text, column.base, row);
        }
        case 5:
            if (!m_index.IsBuilt() && !m_index.Build(m_reader))
                return false;
            if (column.text) {
                const char* value = m_index.Find(text);
                return column.text->SetValue(row, value ? value : "") >= 0;
            }
            return m_text.ReadCell(text, column.base, row, m_index);
        }
        return false;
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

CDataSetList::~CDataSetList()
{
    for (int i = 0; i < m_count; ++i) {
        delete m_entries[i]->table;
        delete m_entries[i];
    }
    delete[] m_entries;
}

BOOL CDataSetList::SaveTvq(const char* path, const CDataTable* table, DWORD* error)
{
    m_error = 0;
    CSafeFileWriter writer;
    if (!table || !path || !*path || IsReadOnlyFile(path) || !writer.Open(path)) {
        m_error = ERROR_OPEN_FAILED;
    } else {
        bool ok = false;
        try {
            CTemplateList templates;
            ok = templates.WriteFieldDefine(writer.File(), *table, nullptr) && WriteDataSection(writer.File(), *table) &&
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

CDataTable* CDataSetList::ReadTvq(const char* path)
{
    CTextFileReader* reader = CTextFileReader::OpenNew(path, m_error, ERROR_FILE_INVALID);
    if (!reader)
        return nullptr;
    int recordCount = 0;
    CDataTable* table = ReadTableBlock(*reader, 2, &recordCount, m_error);
    if (table && !ReadDataLines(*table, *reader, recordCount)) {
        delete table;
        table = nullptr;
        m_error = ERROR_FILE_INVALID;
    }
    delete reader;
    return table;
}

BOOL CDataSetList::ReadDataLines(CDataTable& table, CTextFileReader& reader, int recordCountHint)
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

BOOL CDataSetList::ReadDataLine(CDataTable& table, CTextFileReader& reader, int row)
{
    CellReaders cells(reader, table);
    return cells.Read(reader, row);
}

// --- Borehole-system files ---------------------------------------------------------------

namespace {

constexpr const char* kAttrPrompt = "属性ﾌｧｲﾙを指定してください";   // string 32809
constexpr const char* kAttrDialogTitle = "属性ﾌｧｲﾙ指定";             // string 32808
constexpr int kAttrKind = 4;                                          // template kind "atr"

// The section of the data block from the line after its name up to the line "End" or
// the block's end marker: [first, last).
struct LineRange {
    int first = 0;
    int last = 0;
};

// Copies text into a buffer of size bytes, cut whole characters short when too long.
void CopyToBuffer(char* buffer, int size, const char* text)
{
    if (!text)
        text = "";
    const int length = SafeTruncateLength(text, int(std::strlen(text)), size - 1);
    std::memcpy(buffer, text, size_t(length));
    buffer[length] = '\0';
}

bool IsTrimmedLine(const char* line, const char* text)
{
    return line && CString(line).Trim() == text;
}

bool IsTrimmedToken(const char* token, const char* text)
{
    return token && CString(token).Trim() == text;
}

LineRange SectionLines(CTextFileReader& reader, int nameLine, int blockEnd)
{
    LineRange range{nameLine + 1, blockEnd};
    for (int i = range.first; i < blockEnd; ++i) {
        if (IsTrimmedLine(reader.GetLine(i), "End")) {
            range.last = i;
            break;
        }
    }
    return range;
}

// A decimal angle truncated toward zero, when it lies in lowest..highest; else FALSE.
bool TruncatedAngle(const char* token, int lowest, int highest, int& angle)
{
    const double value = CHorvDataFile::TokenToReal(token, std::nan(""));
    if (!std::isfinite(value))
        return false;
    const double whole = std::trunc(value);
    if (whole < lowest || whole > highest)
        return false;
    angle = int(whole);
    return true;
}

} // namespace

BOOL CDataSetList::ReadHorvDataBlock(CDataTable& table, CTextFileReader& reader)
{
    m_refusedLines.clear();
    const int begin = reader.FindLineTrimmed("@BEGIN_HORV_DATA@");
    const int end = reader.FindLineTrimmed("@END_HORV_DATA@");
    const int header = reader.FindLineTrimmed("[Header]");
    const int boring = reader.FindLineTrimmed("[Boring]");
    const int records = reader.FindLineTrimmed("[Discontinuity]");
    auto inside = [&](int line) { return line > begin && line < end; };
    if (begin < 0 || end < begin || !inside(header) || !inside(boring) || !inside(records)) {
        m_error = ERROR_FILE_INVALID;
        return FALSE;
    }

    int version = 0;
    const LineRange headerLines = SectionLines(reader, header, end);
    for (int i = headerLines.first; i < headerLines.last; ++i) {
        if (reader.GetLine(i) && reader.GetTokenCount() >= 2 && IsTrimmedToken(reader.GetToken(0), "Version"))
            version = CHorvDataFile::TokenToInt(reader.GetToken(1));
    }
    if (version <= 0) {
        m_error = ERROR_FILE_INVALID;
        return FALSE;
    }

    const LineRange boringLines = SectionLines(reader, boring, end);
    for (int i = boringLines.first; i < boringLines.last; ++i) {
        if (!reader.GetLine(i) || reader.GetTokenCount() < 1)
            continue;
        const char* key = reader.GetToken(0);
        const bool title = IsTrimmedToken(key, "Title");
        if (!title && !IsTrimmedToken(key, "Subtitle"))
            continue;
        CString text(reader.GetTokenCount() >= 2 ? reader.GetToken(1) : "");
        text.Trim();
        if (!(title ? table.SetTitle(text) : table.SetMemo(text))) {
            m_error = ERROR_NOT_ENOUGH_MEMORY;
            return FALSE;
        }
    }

    // The columns the template made: the last depth, orientation and aperture column,
    // and the category columns in table order, which is the order of the codes on a line.
    CRealColumn* depthColumn = nullptr;
    COrientColumn* orientColumn = nullptr;
    CPositiveColumn* apertureColumn = nullptr;
    std::vector<CCategoryColumn*> codeColumns;
    try {
        for (int c = 0; c < table.GetColumnCount(); ++c) {
            CDataColumn* column = table.GetColumn(c);
            switch (column->GetKind()) {
            case 1: depthColumn = dynamic_cast<CRealColumn*>(column); break;
            case 2: orientColumn = dynamic_cast<COrientColumn*>(column); break;
            case 3: apertureColumn = dynamic_cast<CPositiveColumn*>(column); break;
            case 4:
                if (auto* category = dynamic_cast<CCategoryColumn*>(column))
                    codeColumns.push_back(category);
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    if (!depthColumn || !orientColumn || !apertureColumn) {
        m_error = ERROR_FILE_INVALID;
        return FALSE;
    }
    const int tokenCount = 14 + int(codeColumns.size());

    const LineRange recordLines = SectionLines(reader, records, end);
    int count = 0;
    for (int i = recordLines.first; i < recordLines.last; ++i) {
        if (reader.GetLine(i) && reader.GetTokenCount() == tokenCount)
            ++count;
    }
    if (count == 0)
        return TRUE;
    if (!table.SetRecordCapacity(table.GetRecordCount() + count)) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }

    int first = 1, second = 1;
    table.GetReadOptions(&first, &second);
    const int depthToken = first == 1 ? 1 : 2;
    try {
        for (int i = recordLines.first; i < recordLines.last; ++i) {
            if (!reader.GetLine(i) || reader.GetTokenCount() != tokenCount)
                continue;
            // A plane out of range is left out and reported, never stored with some
            // other record's orientation.
            int dipDirection = 0, dip = 0;
            COrientation orientation;
            if (!TruncatedAngle(reader.GetToken(3), 0, 360, dipDirection) || !TruncatedAngle(reader.GetToken(4), 0, 90, dip) ||
                !orientation.SetDipDirDip(dipDirection, dip)) {
                m_refusedLines.push_back(i + 1);
                continue;
            }
            const double aperture = CHorvDataFile::TokenToReal(reader.GetToken(8), -1.0);
            if (!(aperture >= 0.0)) {
                m_error = ERROR_FILE_INVALID;
                return FALSE;
            }
            const int row = table.AddRecord();
            if (row < 0) {
                m_error = ERROR_NOT_ENOUGH_MEMORY;
                return FALSE;
            }
            depthColumn->SetValue(row, CHorvDataFile::TokenToReal(reader.GetToken(depthToken), 0.0));
            orientColumn->SetValue(row, orientation);
            apertureColumn->SetValue(row, aperture);
            for (size_t k = 0; k < codeColumns.size(); ++k)
                codeColumns[k]->SetRecordCode(row, CHorvDataFile::TokenToInt(reader.GetToken(14 + int(k))));
        }
    } catch (const std::bad_alloc&) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    return TRUE;
}

CDataTable* CDataSetList::ImportHorvText(CDialogModel* /*parent*/, const char* path, int first, int second)
{
    m_error = 0;
    m_refusedLines.clear();
    CTextFileReader* reader = CTextFileReader::OpenNew(path, m_error, ERROR_FILE_INVALID);
    if (!reader)
        return nullptr;
    reader->SetReadOptions(first, second);
    CDataTable* table = ReadTableBlock(*reader, 4, nullptr, m_error);
    if (table) {
        if (ReadHorvDataBlock(*table, *reader)) {
            CTemplateList().ArrangeColumns(*table);
            m_error = 0;
        } else {
            delete table;
            table = nullptr;
            m_refusedLines.clear();
        }
    }
    delete reader;
    return table;
}

void CDataSetList::ReportRefusedLines() const
{
    if (m_refusedLines.empty())
        return;
    // A long list is cut; the count still says how many there were.
    constexpr size_t kShown = 20;
    CString text;
    text.Format("方位が範囲外の行を読み込みませんでした (%d 行)。\n行番号: ", int(m_refusedLines.size()));
    for (size_t i = 0; i < m_refusedLines.size() && i < kShown; ++i)
        text.AppendFormat(i == 0 ? "%d" : ", %d", m_refusedLines[i]);
    if (m_refusedLines.size() > kShown)
        text += ", ...";
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// The read options as a .hvi record keeps them: "<first><second>", "11" for example.
static CString ReadOptionsText(int first, int second)
{
    const char options[3] = {char('0' + first), char('0' + second), '\0'};
    return CString(options);
}

// The read-options dialog: first 1 recorded depth, 0 corrected; second 1 display names,
// 0 short names. 1 and 1 when the dialog cannot run.
static void AskReadOptions(CDialogModel* parent, int& first, int& second)
{
    CReadOptionDlg dialog(parent);
    dialog.m_enableDepth = TRUE;
    dialog.m_depthChoice = 0;
    dialog.m_nameChoice = 0;
    first = 1;
    second = 1;
    if (dialog.DoModal() != -1) {
        first = dialog.UsesRecordedDepth() ? 1 : 0;
        second = dialog.UsesDisplayNames() ? 1 : 0;
    }
}

CDataTable* CDataSetList::OpenHorvTextTable(CDialogModel* parent, const char* path, CDataFileInfo& record)
{
    m_error = 0;
    int first = 1, second = 1;
    AskReadOptions(parent, first, second);
    CDataTable* table = ImportHorvText(parent, path, first, second);
    if (!table)
        return nullptr;
    ReportRefusedLines();
    record.Clear();
    if (!record.SetFromFile(path)) {
        delete table;
        m_error = ERROR_READ_FAULT;
        return nullptr;
    }
    record.SetKind(4);
    record.SetId(table->GetId());
    record.SetAuxName(ReadOptionsText(first, second));
    return table;
}

int CDataSetList::OpenHorvText(CDialogModel* parent, const char* path)
{
    CDataFileInfo record;
    return RegisterAndDelete(record, OpenHorvTextTable(parent, path, record));
}

BOOL CDataSetList::ImportHorvData(const char* path, CDataTable& table)
{
    m_error = 0;
    // The seven columns by position: depth, strike/dip, Sort, aperture, Form, Condition,
    // Remark.
    auto* depth = dynamic_cast<CRealColumn*>(table.GetColumn(0));
    auto* orientation = dynamic_cast<COrientColumn*>(table.GetColumn(1));
    auto* aperture = dynamic_cast<CPositiveColumn*>(table.GetColumn(3));
    CCategoryColumn* codes[4] = {
        dynamic_cast<CCategoryColumn*>(table.GetColumn(2)), dynamic_cast<CCategoryColumn*>(table.GetColumn(4)),
        dynamic_cast<CCategoryColumn*>(table.GetColumn(5)), dynamic_cast<CCategoryColumn*>(table.GetColumn(6))};
    if (!depth || !orientation || !aperture || !codes[0] || !codes[1] || !codes[2] || !codes[3]) {
        m_error = ERROR_INVALID_PARAMETER;
        return FALSE;
    }
    CHorvDataFile* file = new (std::nothrow) CHorvDataFile;
    if (!file) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    BOOL ok = FALSE;
    if (!file->Load(path)) {
        m_error = file->GetError() ? file->GetError() : DWORD(ERROR_FILE_INVALID);
    } else if (!table.SetTitle(file->GetTitle()) || !table.SetRecordCapacity(table.GetRecordCount() + file->GetCount())) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
    } else {
        auto category = [](int code) { return (code >= 0 && code <= 11) ? code + 1 : 0; };
        ok = TRUE;
        for (int i = 0; i < file->GetCount() && ok; ++i) {
            const CHorvDataFile::Record* record = file->GetRecord(i);
            const int row = record ? table.AddRecord() : -1;
            COrientation pair;
            if (row < 0 || !pair.SetQuadrant(record->strike, record->dip)) {
                m_error = ERROR_NOT_ENOUGH_MEMORY;
                ok = FALSE;
                break;
            }
            depth->SetValue(row, record->depth);
            orientation->SetValue(row, pair);
            aperture->SetValue(row, record->aperture);
            codes[0]->SetRecordCode(row, category(record->code1));
            codes[1]->SetRecordCode(row, category(record->code2));
            codes[2]->SetRecordCode(row, category(record->code3));
            codes[3]->SetRecordCode(row, category(record->code4));
        }
    }
    delete file;
    return ok;
}

// The prompt and the open dialog for an attribute file, starting at start (may be
// empty). TRUE with the chosen .atr in buffer.
static BOOL AskAttrPath(char* buffer, int size, const char* start)
{
    AfxMessageBox(kAttrPrompt, MB_OK | MB_ICONINFORMATION);
    OPENFILENAME ofn;
    InitOpenFileName(&ofn, nullptr);
    CopyToBuffer(buffer, size, start);
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = DWORD(size);
    ofn.lpstrTitle = kAttrDialogTitle;
    return AskOpenTemplateFile(&ofn, kAttrKind);
}

CDataTable* CDataSetList::OpenHorvDataTable(CDialogModel* parent, const char* path, int kind, CDataFileInfo& record)
{
    m_error = 0;
    if (kind != 3 && kind != 5) {
        m_error = ERROR_FILE_INVALID;
        return nullptr;
    }
    char attrPath[512];
    if (!AskAttrPath(attrPath, int(sizeof attrPath), "")) {
        m_error = ERROR_CANCELLED;
        return nullptr;
    }
    CTemplateList templates;
    CDataTable* table = templates.CreateTableFromTemplate(parent, attrPath);
    if (!table) {
        m_error = templates.GetError() ? templates.GetError() : DWORD(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    record.Clear();
    if (!record.SetFromFile(path)) {
        m_error = ERROR_READ_FAULT;
    } else {
        record.SetKind(kind);
        record.SetId(table->GetId());
        record.SetAuxFile(attrPath);
        if (ImportHorvData(path, *table))
            return table;
    }
    delete table;
    return nullptr;
}

int CDataSetList::OpenHorvData(CDialogModel* parent, const char* path, int kind)
{
    CDataFileInfo record;
    return RegisterAndDelete(record, OpenHorvDataTable(parent, path, kind, record));
}

BOOL CDataSetList::AskAttrFile(CDialogModel* /*parent*/, CDataFileInfo& record)
{
    char attrPath[260];
    if (!AskAttrPath(attrPath, int(sizeof attrPath), record.GetAuxName()))
        return FALSE;
    return record.SetAuxFile(attrPath);
}

int CDataSetList::RegisterDataSet(const CDataFileInfo& record, const CDataTable& table)
{
    CDataSetEntry entry;
    entry.info = record;
    entry.table = const_cast<CDataTable*>(&table); // only read: Add copies it
    return Add(entry);
}

int CDataSetList::RegisterAndDelete(const CDataFileInfo& record, CDataTable* table)
{
    if (!table)
        return -1;
    const int index = RegisterDataSet(record, *table);
    delete table;
    return index;
}

// --- Entries ------------------------------------------------------------------------------

CDataSetEntry* CDataSetList::GetEntry(int index) const
{
    return (index >= 0 && index < m_count) ? m_entries[index] : nullptr;
}

CDataTable* CDataSetList::GetTable(int index) const
{
    const CDataSetEntry* entry = GetEntry(index);
    return entry ? entry->table : nullptr;
}

void CDataSetList::SetCurrentTable(CDataTable* table)
{
    m_currentTable = (table && FindByTable(table) >= 0) ? table : nullptr;
}

CDataSetEntry* CDataSetList::GetCurrentEntry() const
{
    return GetEntry(FindByTable(m_currentTable));
}

void CDataSetList::SetCurrentEntry(const CDataSetEntry* entry)
{
    const int index = IndexOf(entry);
    m_currentTable = index >= 0 ? m_entries[index]->table : nullptr;
}

int CDataSetList::FindById(DWORD id) const
{
    // Copies of one file share the id; the copy the user is working with wins.
    const int current = FindByTable(m_currentTable);
    if (current >= 0 && m_currentTable->GetId() == id)
        return current;
    return FindIf([&](const CDataSetEntry& e) { return e.table && e.table->GetId() == id; });
}

int CDataSetList::FindByTable(const CDataTable* table) const
{
    return table ? FindIf([&](const CDataSetEntry& e) { return e.table == table; }) : -1;
}

int CDataSetList::IndexOf(const CDataSetEntry* entry) const
{
    return entry ? FindIf([&](const CDataSetEntry& e) { return &e == entry; }) : -1;
}

int CDataSetList::FindEntry(const CDataFileInfo& record) const
{
    for (int i = 0; i < m_count; ++i) {
        const CDataFileInfo& info = m_entries[i]->info;
        if (info.IsSameFile(record))
            return i;
        if (info.GetKind() != record.GetKind())
            continue;
        if (record.GetKind() == 2) {
            if (info.GetId() == record.GetId())
                return i;
        } else if (info.Compare(record) & (CDataFileInfo::kSamePath | CDataFileInfo::kSameFileName)) {
            return i;
        }
    }
    return -1;
}

// --- Registration -------------------------------------------------------------------------

BOOL CDataSetList::GrowBy(int n)
{
    if (m_count + n <= m_capacity)
        return TRUE;
    if (n > INT_MAX - m_count)
        return FALSE;
    const int capacity = m_count + n;
    if (!CDataSetEntry::ResizeArray(m_entries, m_count, capacity))
        return FALSE;
    m_capacity = capacity;
    return TRUE;
}

int CDataSetList::Add(const CDataSetEntry& entry)
{
    if (!entry.table) {
        m_error = ERROR_INVALID_PARAMETER;
        return -1;
    }
    m_error = ERROR_NOT_ENOUGH_MEMORY;
    if (m_count == m_capacity && !GrowBy(1))
        return -1;
    CDataTable* table = new (std::nothrow) CDataTable;
    CDataSetEntry* copy = new (std::nothrow) CDataSetEntry;
    bool ok = table && copy;
    if (ok) {
        try {
            *table = *entry.table;
            copy->info = entry.info;
        } catch (const std::bad_alloc&) {
            ok = false;
        }
    }
    // The table's copy skips what it cannot allocate; only a whole copy is registered.
    const CDataTable& source = *entry.table;
    ok = ok && table->GetColumnCount() == source.GetColumnCount() &&
         table->GetRecordCount() == source.GetRecordCount() && table->GetId() == source.GetId() &&
         std::strcmp(table->GetTitle(), source.GetTitle()) == 0;
    if (!ok) {
        delete table;
        delete copy;
        return -1;
    }
    copy->table = table;
    m_entries[m_count] = copy;
    m_error = 0;
    return m_count++;
}

void CDataSetList::RemoveAt(int index)
{
    if (index < 0 || index >= m_count)
        return;
    CDataSetEntry* entry = m_entries[index];
    if (entry->table && entry->table == m_currentTable)
        m_currentTable = nullptr;
    delete entry->table;
    delete entry;
    for (int i = index + 1; i < m_count; ++i)
        m_entries[i - 1] = m_entries[i];
    --m_count;
}

BOOL CDataSetList::Remove(const CDataSetEntry* entry)
{
    const int index = IndexOf(entry);
    if (index < 0)
        return FALSE;
    RemoveAt(index);
    return TRUE;
}

BOOL CDataSetList::RemoveTable(const CDataTable* table)
{
    const int index = FindByTable(table);
    if (index < 0)
        return FALSE;
    RemoveAt(index);
    return TRUE;
}

// --- Creating and opening -----------------------------------------------------------------

namespace {

constexpr const char* kUntitled = "無題";
constexpr const char* kOpenDataTitle = "不連続面ﾃﾞｰﾀを開く";
constexpr const char* kOpenDataFilter =
    "不連続面ﾃﾞｰﾀ (*.tvq)|*.tvq|VRX ﾌｧｲﾙ (*.vrx)|*.vrx|HVI ﾌｧｲﾙ (*.hvi)|*.hvi|HVT ﾌｧｲﾙ (*.hvt)|*.hvt||";
constexpr const char* kInvalidFile = "無効なﾌｧｲﾙです。"; // string 32812
constexpr const char* kLocateDataTitle = "ﾃﾞｰﾀﾌｧｲﾙ指定";
constexpr const char* kLocateAttrTitle = "属性ﾌｧｲﾙ指定";
constexpr const char* kReadDataCaption = "ﾃﾞｰﾀﾌｧｲﾙ読込み";
constexpr const char* kReadAttrCaption = "属性ﾌｧｲﾙ読込み";
constexpr const char* kOtherName = "登録ファイル名と異なります。\n置き換えますか？";
constexpr const char* kSubstFailed = "ﾌｧｲﾙ置換ﾘｽﾄへの追加に失敗しました.";
constexpr const char* kDataMissing = "ﾃﾞｰﾀﾌｧｲﾙが見つかりません。読み込まずに続けます。\n%s";
constexpr const char* kAttrMissing = "属性ﾌｧｲﾙが見つかりません。読み込まずに続けます。\n%s";
constexpr int kPathBufferSize = 260;

} // namespace

int CDataSetList::NewDataSet(CDialogModel* parent, DWORD* error)
{
    m_error = 0;
    CTemplateList& templates = GetShellServices().GetTemplateList();
    CDataTable* table = templates.NewTableFromTemplate(parent, FALSE);
    int index = -1;
    if (!table) {
        m_error = templates.GetError();
    } else {
        CDataSetEntry entry;
        entry.info.Clear();
        entry.info.SetKind(2);
        entry.info.SetId(table->GetId());
        if (!table->SetTitle(kUntitled)) {
            m_error = ERROR_NOT_ENOUGH_MEMORY;
        } else {
            entry.table = table;
            index = Add(entry);
        }
        delete table;
    }
    // A failed registration is reported with the list's code, not the template list's 0.
    if (error)
        *error = (index < 0 && templates.GetError() == 0) ? m_error : templates.GetError();
    return index;
}

int CDataSetList::OpenFile(CDialogModel* parent, const char* path, DWORD* error)
{
    m_error = 0;
    int index = -1;
    const int kind = DocKindFromExt(path);
    switch (kind) {
    case 2:
        if (CDataTable* table = ReadTvq(path)) {
            CDataFileInfo record;
            if (!record.SetFromFile(path)) {
                m_error = ERROR_READ_FAULT;
            } else {
                record.SetKind(2);
                record.SetId(table->GetId());
                index = RegisterDataSet(record, *table);
            }
            delete table;
        } else if (m_error == 0) {
            m_error = ERROR_FILE_INVALID;
        }
        break;
    case 4:
        index = OpenHorvText(parent, path);
        break;
    case 3:
    case 5:
        index = OpenHorvData(parent, path, kind);
        break;
    default:
        m_error = ERROR_FILE_INVALID;
        break;
    }
    // The readers' template errors already are the list's code here.
    if (error)
        *error = m_error;
    return index;
}

BOOL CDataSetList::AskDataFile(CDialogModel* parent, CDataFileInfo& record, BOOL askAttrFile)
{
    m_error = 0;
    char buffer[kPathBufferSize];
    CopyToBuffer(buffer, int(sizeof buffer), record.GetPath());
    OPENFILENAME ofn;
    InitOpenFileName(&ofn, parent);
    ofn.lpstrTitle = kOpenDataTitle;
    ofn.lpstrFilter = kOpenDataFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrDefExt = "tvq";
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = DWORD(sizeof buffer);
    if (!RunOpenFileDialog(&ofn)) {
        m_error = ERROR_CANCELLED;
        return FALSE;
    }
    const int kind = DocKindFromExt(buffer);
    switch (kind) {
    case 2:
        if (!record.SetFromFile(buffer)) {
            m_error = ERROR_READ_FAULT;
            return FALSE;
        }
        record.SetKind(2);
        return TRUE;
    case 4: {
        int first = 1, second = 1;
        AskReadOptions(parent, first, second);
        CDataFileInfo copy = record;
        if (!copy.SetFromFile(buffer)) {
            m_error = ERROR_READ_FAULT;
            return FALSE;
        }
        copy.SetAuxName(ReadOptionsText(first, second));
        copy.SetKind(4);
        record = copy;
        return TRUE;
    }
    case 3:
    case 5: {
        CDataFileInfo copy = record;
        if (!copy.SetFromFile(buffer)) {
            m_error = ERROR_READ_FAULT;
            return FALSE;
        }
        copy.SetKind(kind);
        if (askAttrFile && !AskAttrFile(parent, copy)) {
            m_error = ERROR_CANCELLED;
            return FALSE;
        }
        record = copy;
        return TRUE;
    }
    case 1:
        m_error = ERROR_FILE_INVALID;
        return FALSE;
    default:
        GetUiServices().MessageBox(kInvalidFile, kOpenDataTitle, MB_OK | MB_ICONINFORMATION);
        m_error = ERROR_FILE_INVALID;
        return FALSE;
    }
}

// --- Reading a registered file again ------------------------------------------------------

BOOL CDataSetList::LoadEntry(CDialogModel* parent, CDataSetEntry& entry, BOOL withAttrFile, DWORD* error,
                             ILoadingDocument* doc)
{
    m_error = 0;
    const int kind = entry.info.GetKind();
    BOOL ok = FALSE;
    if (kind < 2 || kind > 5) {
        m_error = ERROR_FILE_INVALID;
    } else {
        try {
            ok = LoadTable(parent, entry, withAttrFile, doc);
        } catch (const std::bad_alloc&) {
            m_error = ERROR_NOT_ENOUGH_MEMORY;
            ok = FALSE;
        }
    }
    if (error)
        *error = m_error;
    return ok;
}

BOOL CDataSetList::LoadTable(CDialogModel* parent, CDataSetEntry& entry, BOOL withAttrFile, ILoadingDocument* doc)
{
    CDataFileInfo& info = entry.info;
    const int kind = info.GetKind();
    const bool attr = (kind == 3 || kind == 5) && withAttrFile;

    // The data file, and for a borehole-system data set its attribute file, also when
    // the data file was not found (both are asked for in one go).
    const CString registered(info.GetPath());
    CString dataPath;
    BOOL dataFound = LocateFile(registered, kind, FALSE, doc, dataPath);
    if (dataFound && dataPath != registered && !info.SetFromFile(dataPath))
        dataFound = FALSE;
    BOOL attrFound = TRUE;
    CString attrPath;
    if (attr) {
        const CString registeredAttr(info.GetAuxName());
        attrFound = LocateFile(registeredAttr, kAttrKind, TRUE, doc, attrPath);
        if (attrFound && attrPath != registeredAttr && !info.SetAuxFile(attrPath))
            attrFound = FALSE;
    }
    if (!dataFound || !attrFound) {
        m_error = ERROR_READ_FAULT;
        return FALSE;
    }

    CDataTable* table = nullptr;
    switch (kind) {
    case 2:
        table = ReadTvq(dataPath);
        break;
    case 4: {
        int first = 1, second = 1;
        info.GetReadOptions(&first, &second);
        table = ImportHorvText(parent, dataPath, first, second);
        break;
    }
    default: {
        CTemplateList templates;
        table = attr ? templates.CreateTableFromTemplate(parent, attrPath) : templates.CreateHorvTable();
        if (!table) {
            m_error = ERROR_NOT_ENOUGH_MEMORY;
            return FALSE;
        }
        if (!ImportHorvData(dataPath, *table)) {
            delete table;
            return FALSE;
        }
        break;
    }
    }
    if (!table) {
        // A .tvq or .hvi that cannot be read again.
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return FALSE;
    }
    entry.table = table;
    m_error = 0;
    return TRUE;
}

BOOL CDataSetList::LocateFile(const char* registered, int kind, BOOL attrFile, ILoadingDocument* doc, CString& found)
{
    if (!registered)
        registered = "";
    if (CheckFileExists(registered)) {
        found = registered;
        return TRUE;
    }
    CPathSubstList* substs = doc ? doc->GetPathSubstList() : nullptr;
    if (substs) {
        if (const CPathSubstEntry* known = substs->FindByOldPath(registered)) {
            // Decided earlier in this load: the user has already been asked and told.
            if (known->IsSkip())
                return FALSE;
            found = known->GetNewPath();
            return TRUE;
        }
        const char* opening = doc->GetOpeningPathName();
        if (opening && *opening && *registered) {
            const CString beside = JoinPath(GetPathDirectory(opening), GetPathFileName(registered));
            if (CheckFileExists(beside)) {
                RecordSubstitution(doc, registered, beside);
                found = beside;
                return TRUE;
            }
        }
    }

    const CString registeredName = GetPathFileName(registered);
    for (;;) {
        char buffer[kPathBufferSize];
        CopyToBuffer(buffer, int(sizeof buffer), registered);
        OPENFILENAME ofn;
        InitOpenFileName(&ofn, nullptr);
        ofn.lpstrTitle = attrFile ? kLocateAttrTitle : kLocateDataTitle;
        ofn.lpstrFile = buffer;
        ofn.nMaxFile = DWORD(sizeof buffer);
        const BOOL chosen = attrFile ? AskOpenTemplateFile(&ofn, kind) : AskOpenDocFile(&ofn, kind);
        if (!chosen) {
            // Cancelled, or a file of another kind: later references to this path fail
            // without asking again during this load.
            RecordSubstitution(doc, registered, nullptr);
            ReportMissingFile(registered, attrFile);
            return FALSE;
        }
        if (GetPathFileName(buffer).CompareNoCase(registeredName) != 0 &&
            GetUiServices().MessageBox(kOtherName, attrFile ? kReadAttrCaption : kReadDataCaption,
                                       MB_YESNO | MB_ICONINFORMATION) != IDYES)
            continue;
        RecordSubstitution(doc, registered, buffer);
        found = buffer;
        return TRUE;
    }
}

void CDataSetList::RecordSubstitution(ILoadingDocument* doc, const char* registered, const char* replacement)
{
    CPathSubstList* substs = doc ? doc->GetPathSubstList() : nullptr;
    if (!substs)
        return;
    bool ok = false;
    try {
        if (CPathSubstEntry* entry = substs->Add()) {
            entry->SetOldPath(registered);
            if (replacement)
                entry->SetNewPath(replacement);
            else
                entry->SetSkip(TRUE);
            ok = true;
        }
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok)
        GetUiServices().SetStatusText(kSubstFailed);
}

void CDataSetList::ReportMissingFile(const char* registered, BOOL attrFile)
{
    CString text;
    text.Format(attrFile ? kAttrMissing : kDataMissing, registered ? registered : "");
    GetUiServices().MessageBox(text, attrFile ? kReadAttrCaption : kReadDataCaption, MB_OK | MB_ICONEXCLAMATION);
}
