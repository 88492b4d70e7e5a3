#include "data/CTemplateList.h"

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
#include "document/FileKinds.h"
#include "document/Helpers.h"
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
    case 1:
        return CNumberFormat().WriteFormat(file, &column, FALSE);
    case 2:
        return COrientCellIO().WriteDefinition(file, &column, FALSE);
    case 3:
        return CNumberFormat().WritePositiveFormat(file, &column, FALSE);
    case 4:
        return CCategoryCellIO().WriteDefinition(file, &column, FALSE);
    case 5:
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

// Reads one column entry and adds its column; false when the block is malformed or the
// column cannot be added.
bool ReadColumnEntry(BlockReader& in, CDataTable& table, DWORD tableId)
{
    ColumnEntry entry;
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
    if (!in.ok() || entry.kind < 1 || entry.kind > 5)
        return false;

    int added = -1;
    switch (entry.kind) {
    case 1:
    case 3:
        in.Line();
        entry.format.decimals = ClampToInt(in.Number(1));
        entry.format.unit = ClampToInt(in.Number(2));
        if (!in.ok())
            return false;
        added = entry.kind == 1 ? AddNumberColumn<CRealColumn>(table, entry, tableId)
                                : AddNumberColumn<CPositiveColumn>(table, entry, tableId);
        break;
    case 2: {
        in.Skip();
        if (!in.ok())
            return false;
        COrientColumn column;
        column.SetName(entry.name);
        column.SetWidth(entry.width);
        column.SetNotation(entry.code);
        column.SetIds(tableId, entry.id);
        added = table.AddColumn(column);
        break;
    }
    case 4: {
        in.Line();
        const long count = in.Number(1);
        // Two lines per category must still be in the file.
        if (!in.ok() || count < 0 || count > in.LinesLeft() / 2)
            return false;
        CCategoryColumn column;
        ConfigureCommon(column, entry, tableId);
        if (!column.SetCategoryCapacity(int(count)))
            return false;
        for (long i = 0; i < count; ++i) {
            const char* line = in.Line();
            if (!line)
                return false;
            const CString name(line);
            in.Line();
            const int attribute = ClampToInt(in.Number(0));
            const int number = ClampToInt(in.Number(1));
            if (!in.ok() || column.AddCategoryEx(name, attribute, number) < 0)
                return false;
        }
        added = table.AddColumn(column);
        break;
    }
    case 5: {
        in.Skip();
        if (!in.ok())
            return false;
        CTextColumn column;
        ConfigureCommon(column, entry, tableId);
        added = table.AddColumn(column);
        break;
    }
    }
    if (added < 0)
        return false;
    in.Skip(); // [E_FIELD]
    return in.ok();
}

} // namespace

CTemplateList::CTemplateList() = default;

CTemplateList::~CTemplateList()
{
    DeleteEntries();
}

void CTemplateList::DeleteEntries()
{
    for (int i = 0; i < m_count; ++i)
        delete m_entries[i];
    delete[] m_entries;
    m_entries = nullptr;
    m_count = 0;
    m_capacity = 0;
}

BOOL CTemplateList::WriteFieldDefine(CFile& file, const CDataTable& table, DWORD* error)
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

BOOL CTemplateList::ReadFieldDefine(CDataTable& table, CTextFileReader& reader, int* recordCount)
{
    if (recordCount)
        *recordCount = 0;
    const int begin = reader.FindLine("[BEGIN_FIELD_DEFINE]");
    const int end = reader.FindLine("[END_FIELD_DEFINE]");
    if (begin < 0 || end < 0)
        return TRUE;

    bool ok = false;
    try {
        BlockReader in(reader);
        reader.SeekLine(begin);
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
            if (!table.SetColumnCapacity(int(count)))
                in.Fail();
        }
        for (long i = 0; in.ok() && i < count; ++i)
            if (!ReadColumnEntry(in, table, tableId))
                in.Fail();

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
            // Only the marker line itself ends the memo, so that a memo line that
            // merely mentions the marker stays part of the memo.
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
        ok = in.ok();
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    if (!ok) {
        m_error = ERROR_FILE_INVALID;
        if (recordCount)
            *recordCount = 0;
        return FALSE;
    }
    return TRUE;
}

CDataTable* CTemplateList::ReadTable(CTextFileReader& reader, int form, int* recordCount)
{
    m_error = 0;
    if (recordCount)
        *recordCount = 0;
    CDataTable* table = new (std::nothrow) CDataTable;
    if (!table) {
        m_error = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    BOOL ok = FALSE;
    switch (form) {
    case 1:
    case 2:
        ok = ReadFieldDefine(*table, reader, recordCount);
        break;
    case 3:
    case 4:
        m_error = ERROR_NOT_SUPPORTED;
        break;
    default:
        m_error = ERROR_FILE_INVALID;
        break;
    }
    if (!ok) {
        delete table;
        if (m_error == 0)
            m_error = ERROR_FILE_INVALID;
        return nullptr;
    }
    return table;
}
