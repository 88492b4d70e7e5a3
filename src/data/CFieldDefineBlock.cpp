#include "data/CFieldDefineBlock.h"

#include "data/CCategoryCellIO.h"
#include "data/CCategoryColumn.h"
#include "data/CDataTable.h"
#include "data/CNumberFormat.h"
#include "data/COrientCellIO.h"
#include "data/COrientColumn.h"
#include "data/CPositiveColumn.h"
#include "data/CRealColumn.h"
#include "data/CTextCellIO.h"
#include "data/CTextColumn.h"
#include "data/CTextFileReader.h"
#include "data/ShellServices.h"
#include "common/FileKinds.h"
#include "common/Helpers.h"
#include "platform/FileAccess.h"
#include "platform/errors.h"

#include <climits>
#include <new>

namespace {

// Lines a column entry takes at the least: [B_FIELD], TYPE, CODE, WIDTH, TITLE, the name,
// one line of the kind and [E_FIELD].
constexpr int kMinColumnLines = 8;

int ClampToInt(long value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

// The lines of a field-definition block, read by position. Every accessor fails (and
// keeps failing) once a line or a token is missing.
class BlockReader {
public:
    explicit BlockReader(CTextFileReader& reader) : m_reader(reader) {}

    bool ok() const { return m_ok; }
    void Fail() { m_ok = false; }

    // The next line (valid until the next call), or nullptr.
    const char* Line()
    {
        if (!m_ok)
            return nullptr;
        const char* line = m_reader.NextLine();
        if (!line)
            m_ok = false;
        return line;
    }
    void Skip() { Line(); }
    // Token n of the current line as a decimal number.
    long Number(int n)
    {
        if (!m_ok)
            return 0;
        const char* token = m_reader.GetToken(n);
        if (!token) {
            m_ok = false;
            return 0;
        }
        return SafeAtol(token);
    }
    // Lines after the current one.
    int LinesLeft() const { return m_reader.GetLineCount() - m_reader.GetCurrentLineIndex() - 1; }

private:
    CTextFileReader& m_reader;
    bool m_ok = true;
};

int WriteKindLines(CFile& file, const CDataColumn& column)
{
    switch (column.GetKind()) {
    case kColumnReal:
        return CNumberFormat().WriteFormat(file, &column, FALSE);
    case kColumnOrient:
        return COrientCellIO().WriteDefinition(file, &column, FALSE);
    case kColumnPositive:
        return CNumberFormat().WritePositiveFormat(file, &column, FALSE);
    case kColumnCategory:
        return CCategoryCellIO().WriteDefinition(file, &column, FALSE);
    case kColumnText:
        return CTextCellIO().WriteDefinition(file, &column, FALSE);
    default:
        return WriteTextLine(file, "", FALSE);
    }
}

// What a column entry says, before the column is made.
struct ColumnEntry {
    int kind = 0;
    int code = 0;
    DWORD id = 0;
    int width = 0;
    CString name;
    NumberFormatPair format{-1, -1};
};

template <class Column>
void ConfigureCommon(Column& column, const ColumnEntry& entry, DWORD tableId)
{
    column.SetName(entry.name);
    column.SetWidth(entry.width);
    column.SetCode(entry.code);
    column.SetIds(tableId, entry.id);
}

template <class Column>
int AddNumberColumn(CDataTable& table, const ColumnEntry& entry, DWORD tableId)
{
    Column column;
    ConfigureCommon(column, entry, tableId);
    if (entry.format.IsValid())
        column.SetFormat(entry.format);
    return table.AddColumn(column);
}

// "[B_FIELD]", "TYPE,<kind>,<code>", "CODE,<column id>", "WIDTH,<width>", "TITLE" and the
// name; false when a line or a token is missing or the kind is unknown.
bool ReadEntryHead(BlockReader& in, ColumnEntry& entry)
{
    in.Skip(); // [B_FIELD]
    in.Line();
    entry.kind = ClampToInt(in.Number(1));
    entry.code = ClampToInt(in.Number(2));
    in.Line();
    entry.id = DWORD(in.Number(1));
    in.Line();
    entry.width = ClampToInt(in.Number(1));
    in.Skip(); // TITLE
    if (const char* name = in.Line())
        entry.name = name;
    return in.ok() && IsColumnKind(entry.kind);
}

// A real or non-negative column from its "UNIT,<decimals>,<unit>" line; its index or -1.
int AddNumberEntry(BlockReader& in, CDataTable& table, ColumnEntry& entry, DWORD tableId)
{
    in.Line();
    entry.format.decimals = ClampToInt(in.Number(1));
    entry.format.unit = ClampToInt(in.Number(2));
    if (!in.ok())
        return -1;
    return entry.kind == kColumnReal ? AddNumberColumn<CRealColumn>(table, entry, tableId)
                                     : AddNumberColumn<CPositiveColumn>(table, entry, tableId);
}

// An orientation column: its one line of the kind says nothing; the code is the notation.
int AddOrientEntry(BlockReader& in, CDataTable& table, const ColumnEntry& entry, DWORD tableId)
{
    in.Skip();
    if (!in.ok())
        return -1;
    COrientColumn column;
    column.SetName(entry.name);
    column.SetWidth(entry.width);
    column.SetNotation(entry.code);
    column.SetIds(tableId, entry.id);
    return table.AddColumn(column);
}

// A category column from "COUNT,<n>" and n pairs of lines: the name, then
// "<attribute>,<number>"; its index or -1.
int AddCategoryEntry(BlockReader& in, CDataTable& table, const ColumnEntry& entry, DWORD tableId)
{
    in.Line();
    const long count = in.Number(1);
    // Two lines per category must still be in the file.
    if (!in.ok() || count < 0 || count > in.LinesLeft() / 2)
        return -1;
    CCategoryColumn column;
    ConfigureCommon(column, entry, tableId);
    if (!column.SetCategoryCapacity(int(count)))
        return -1;
    for (long i = 0; i < count; ++i) {
        const char* line = in.Line();
        if (!line)
            return -1;
        const CString name(line);
        in.Line();
        const int attribute = ClampToInt(in.Number(0));
        const int number = ClampToInt(in.Number(1));
        if (!in.ok() || column.AddCategoryEx(name, attribute, number) < 0)
            return -1;
    }
    return table.AddColumn(column);
}

// A text column: its one line of the kind says nothing.
int AddTextEntry(BlockReader& in, CDataTable& table, const ColumnEntry& entry, DWORD tableId)
{
    in.Skip();
    if (!in.ok())
        return -1;
    CTextColumn column;
    ConfigureCommon(column, entry, tableId);
    return table.AddColumn(column);
}

// Reads one column entry and adds its column; false when the block is malformed or the
// column cannot be added.
bool ReadColumnEntry(BlockReader& in, CDataTable& table, DWORD tableId)
{
    ColumnEntry entry;
    if (!ReadEntryHead(in, entry))
        return false;
    int added = -1;
    switch (entry.kind) {
    case kColumnReal:
    case kColumnPositive: added = AddNumberEntry(in, table, entry, tableId); break;
    case kColumnOrient: added = AddOrientEntry(in, table, entry, tableId); break;
    case kColumnCategory: added = AddCategoryEntry(in, table, entry, tableId); break;
    case kColumnText: added = AddTextEntry(in, table, entry, tableId); break;
    }
    if (added < 0)
        return false;
    // The table's copy of the column starts without an id; the file's ids stay.
    table.GetColumn(added)->SetIds(tableId, entry.id);
    GetShellServices().NoteUsedId(entry.id);
    in.Skip(); // [E_FIELD]
    return in.ok();
}

// "[BEGIN_FIELD_DEFINE]", "VER", "FIELD_CODE" and "FIELD_COUNT", then the column entries.
// The count is checked against the lines left before anything is allocated. Sets
// outOfMemory when the column array cannot be had.
void ReadColumns(BlockReader& in, CDataTable& table, bool& outOfMemory)
{
    in.Skip(); // [BEGIN_FIELD_DEFINE]
    in.Line();
    in.Number(1); // version: must be there, its value is not checked
    in.Line();
    const DWORD tableId = DWORD(in.Number(1));
    in.Line();
    const long count = in.Number(1);
    if (in.ok() && (count < 0 || count > in.LinesLeft() / kMinColumnLines))
        in.Fail();
    if (in.ok()) {
        table.SetId(tableId);
        // New ids handed out later must never repeat this one.
        GetShellServices().NoteUsedId(tableId);
        if (!table.SetColumnCapacity(int(count))) {
            outOfMemory = true;
            in.Fail();
        }
    }
    for (long i = 0; in.ok() && i < count; ++i)
        if (!ReadColumnEntry(in, table, tableId))
            in.Fail();
}

// "[B_TITLE]" .. "[E_MEMO]" and "LINE_COUNT"; the count goes to recordCount.
void ReadTitleMemoAndCount(BlockReader& in, CDataTable& table, int* recordCount)
{
    in.Skip(); // [B_TITLE]
    if (const char* title = in.Line())
        table.SetTitle(title);
    in.Skip(); // [E_TITLE]
    in.Skip(); // [B_MEMO]
    CString memo;
    if (const char* first = in.Line())
        memo = first;
    while (in.ok()) {
        const char* line = in.Line();
        if (!line)
            break;
        CString text(line);
        // Only the marker line itself ends the memo, so that a memo line that merely
        // mentions the marker stays part of the memo.
        if (CString(text).Trim() == "[E_MEMO]")
            break;
        memo += "\r\n";
        memo += text;
    }
    if (in.ok() && !table.SetMemo(memo))
        in.Fail();
    in.Line();
    const long records = in.Number(1);
    if (in.ok() && recordCount)
        *recordCount = records < 0 ? 0 : ClampToInt(records);
}

} // namespace

BOOL CFieldDefineBlock::Write(CFile& file, const CDataTable& table, DWORD* error)
{
    m_error = ERROR_WRITE_FAULT;
    const int64_t start = file.GetPosition();
    int64_t sum = 0;
    CString text;
    auto line = [&](const char* t) { sum += WriteTextLine(file, t, FALSE); };
    try {
        line("[BEGIN_FIELD_DEFINE]");
        text.Format("%s,%d", "VER", 100);
        line(text);
        text.Format("%s,%u", "FIELD_CODE", unsigned(table.GetId()));
        line(text);
        const int count = table.GetColumnCount();
        text.Format("%s,%d", "FIELD_COUNT", count);
        line(text);
        for (int i = 0; i < count; ++i) {
            const CDataColumn* column = table.GetColumn(i);
            line("[B_FIELD]");
            text.Format("%s,%d,%d", "TYPE", column->GetKind(), column->GetCode());
            line(text);
            text.Format("%s,%u", "CODE", unsigned(column->GetColumnId()));
            line(text);
            text.Format("%s,%d", "WIDTH", column->GetWidth());
            line(text);
            line("TITLE");
            line(column->GetName());
            sum += WriteKindLines(file, *column);
            line("[E_FIELD]");
        }
        line("[B_TITLE]");
        line(table.GetTitle());
        line("[E_TITLE]");
        line("[B_MEMO]");
        line(table.GetMemo());
        line("[E_MEMO]");
        text.Format("%s,%d", "LINE_COUNT", table.GetRecordCount());
        line(text);
        line("[END_FIELD_DEFINE]");
    } catch (const std::bad_alloc&) {
        sum = -1;
    }
    const int64_t end = file.GetPosition();
    if (start >= 0 && end >= 0 && sum > 0 && end - start == sum)
        m_error = 0;
    if (error)
        *error = m_error;
    return m_error == 0 ? TRUE : FALSE;
}

BOOL CFieldDefineBlock::Read(CDataTable& table, CTextFileReader& reader, int* recordCount)
{
    m_error = 0;
    if (recordCount)
        *recordCount = 0;
    const int begin = reader.FindLine("[BEGIN_FIELD_DEFINE]");
    const int end = reader.FindLine("[END_FIELD_DEFINE]");
    if (begin < 0 || end < 0)
        return TRUE;

    bool ok = false;
    bool outOfMemory = false;
    try {
        BlockReader in(reader);
        reader.SeekLine(begin);
        ReadColumns(in, table, outOfMemory);
        ReadTitleMemoAndCount(in, table, recordCount);
        ok = in.ok();
    } catch (const std::bad_alloc&) {
        ok = false;
        outOfMemory = true;
    }
    if (!ok) {
        m_error = outOfMemory ? ERROR_NOT_ENOUGH_MEMORY : ERROR_FILE_INVALID;
        if (recordCount)
            *recordCount = 0;
        return FALSE;
    }
    return TRUE;
}
