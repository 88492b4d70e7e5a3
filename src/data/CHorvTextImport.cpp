#include "data/CHorvTextImport.h"

#include "data/CCategoryColumn.h"
#include "data/CDataFileInfo.h"
#include "data/CDataTable.h"
#include "data/CHorvDataFile.h"
#include "data/COrientColumn.h"
#include "data/CPositiveColumn.h"
#include "data/CReadOptionDlg.h"
#include "data/CRealColumn.h"
#include "data/CTemplateList.h"
#include "data/CTextFileReader.h"
#include "data/HorvColumns.h"
#include "platform/UiServices.h"
#include "platform/errors.h"

#include <cmath>
#include <new>

namespace {

// The lines of the data block's markers.
struct Sections {
    int begin = -1;    // "@BEGIN_HORV_DATA@"
    int end = -1;      // "@END_HORV_DATA@"
    int header = -1;   // "[Header]"
    int boring = -1;   // "[Boring]"
    int records = -1;  // "[Discontinuity]"
};

// The section of the data block from the line after its name up to the line "End" or
// the block's end marker: [first, last).
struct LineRange {
    int first = 0;
    int last = 0;
};

// The columns the template made: the last depth, orientation and aperture column, and the
// category columns in table order, which is the order of the codes on a line.
struct RecordColumns {
    CRealColumn* depth = nullptr;
    COrientColumn* orient = nullptr;
    CPositiveColumn* aperture = nullptr;
    std::vector<CCategoryColumn*> codes;

    // Tokens of a record line: 14 fixed ones and a code per category column.
    int TokenCount() const { return 14 + int(codes.size()); }
};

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

// The block's markers; false unless the three sections lie inside the block.
bool FindSections(CTextFileReader& reader, Sections& s)
{
    s.begin = reader.FindLineTrimmed("@BEGIN_HORV_DATA@");
    s.end = reader.FindLineTrimmed("@END_HORV_DATA@");
    s.header = reader.FindLineTrimmed("[Header]");
    s.boring = reader.FindLineTrimmed("[Boring]");
    s.records = reader.FindLineTrimmed("[Discontinuity]");
    auto inside = [&](int line) { return line > s.begin && line < s.end; };
    return s.begin >= 0 && s.end >= s.begin && inside(s.header) && inside(s.boring) && inside(s.records);
}

// The last "Version" of the header section; 0 when there is none.
int ReadVersion(CTextFileReader& reader, const Sections& s)
{
    int version = 0;
    const LineRange lines = SectionLines(reader, s.header, s.end);
    for (int i = lines.first; i < lines.last; ++i) {
        if (reader.GetLine(i) && reader.GetTokenCount() >= 2 && IsTrimmedToken(reader.GetToken(0), "Version"))
            version = CHorvDataFile::TokenToInt(reader.GetToken(1));
    }
    return version;
}

// "Title" and "Subtitle" of the boring section become the table's title and memo; 0, or
// 8 when memory runs out.
DWORD ReadBoring(CDataTable& table, CTextFileReader& reader, const Sections& s)
{
    const LineRange lines = SectionLines(reader, s.boring, s.end);
    for (int i = lines.first; i < lines.last; ++i) {
        if (!reader.GetLine(i) || reader.GetTokenCount() < 1)
            continue;
        const char* key = reader.GetToken(0);
        const bool title = IsTrimmedToken(key, "Title");
        if (!title && !IsTrimmedToken(key, "Subtitle"))
            continue;
        CString text(reader.GetTokenCount() >= 2 ? reader.GetToken(1) : "");
        text.Trim();
        if (!(title ? table.SetTitle(text) : table.SetMemo(text)))
            return ERROR_NOT_ENOUGH_MEMORY;
    }
    return 0;
}

// 0, 8 when memory runs out, 1006 without a depth, orientation or aperture column.
DWORD FindRecordColumns(CDataTable& table, RecordColumns& columns)
{
    try {
        for (int c = 0; c < table.GetColumnCount(); ++c) {
            CDataColumn* column = table.GetColumn(c);
            switch (column->GetKind()) {
            case kColumnReal: columns.depth = dynamic_cast<CRealColumn*>(column); break;
            case kColumnOrient: columns.orient = dynamic_cast<COrientColumn*>(column); break;
            case kColumnPositive: columns.aperture = dynamic_cast<CPositiveColumn*>(column); break;
            case kColumnCategory:
                if (auto* category = dynamic_cast<CCategoryColumn*>(column))
                    columns.codes.push_back(category);
                break;
            }
        }
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    if (!columns.depth || !columns.orient || !columns.aperture)
        return ERROR_FILE_INVALID;
    return 0;
}

// The record lines of the discontinuity section (those with the right token count) as new
// records. A plane out of range is left out and its line listed in refused, never stored
// with some other record's orientation. 0; 1006 for a negative aperture; 8 when memory
// runs out.
DWORD ReadRecords(CDataTable& table, CTextFileReader& reader, const Sections& s, const RecordColumns& columns,
                  std::vector<int>& refused)
{
    const int tokenCount = columns.TokenCount();
    const LineRange lines = SectionLines(reader, s.records, s.end);
    int count = 0;
    for (int i = lines.first; i < lines.last; ++i) {
        if (reader.GetLine(i) && reader.GetTokenCount() == tokenCount)
            ++count;
    }
    if (count == 0)
        return 0;
    if (!table.SetRecordCapacity(table.GetRecordCount() + count))
        return ERROR_NOT_ENOUGH_MEMORY;

    int first = 1, second = 1;
    table.GetReadOptions(&first, &second);
    const int depthToken = first == 1 ? 1 : 2;
    try {
        for (int i = lines.first; i < lines.last; ++i) {
            if (!reader.GetLine(i) || reader.GetTokenCount() != tokenCount)
                continue;
            int dipDirection = 0, dip = 0;
            COrientation orientation;
            if (!TruncatedAngle(reader.GetToken(3), 0, 360, dipDirection) || !TruncatedAngle(reader.GetToken(4), 0, 90, dip) ||
                !orientation.SetDipDirDip(dipDirection, dip)) {
                refused.push_back(i + 1);
                continue;
            }
            const double aperture = CHorvDataFile::TokenToReal(reader.GetToken(8), -1.0);
            if (!(aperture >= 0.0))
                return ERROR_FILE_INVALID;
            const int row = table.AddRecord();
            if (row < 0)
                return ERROR_NOT_ENOUGH_MEMORY;
            columns.depth->SetValue(row, CHorvDataFile::TokenToReal(reader.GetToken(depthToken), 0.0));
            columns.orient->SetValue(row, orientation);
            columns.aperture->SetValue(row, aperture);
            for (size_t k = 0; k < columns.codes.size(); ++k)
                columns.codes[k]->SetRecordCode(row, CHorvDataFile::TokenToInt(reader.GetToken(14 + int(k))));
        }
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    return 0;
}

} // namespace

BOOL CHorvTextImport::ReadDataBlock(CDataTable& table, CTextFileReader& reader)
{
    m_refusedLines.clear();
    Sections sections;
    RecordColumns columns;
    DWORD error = 0;
    if (!FindSections(reader, sections) || ReadVersion(reader, sections) <= 0)
        error = ERROR_FILE_INVALID;
    if (error == 0)
        error = ReadBoring(table, reader, sections);
    if (error == 0)
        error = FindRecordColumns(table, columns);
    if (error == 0)
        error = ReadRecords(table, reader, sections, columns, m_refusedLines);
    if (error != 0) {
        m_error = error;
        return FALSE;
    }
    return TRUE;
}

CDataTable* CHorvTextImport::Import(const char* path, int first, int second)
{
    m_error = 0;
    m_refusedLines.clear();
    CTextFileReader* reader = CTextFileReader::OpenNew(path, m_error, ERROR_FILE_INVALID);
    if (!reader)
        return nullptr;
    reader->SetReadOptions(first, second);
    CTemplateList templates;
    CDataTable* table = templates.ReadTable(*reader, 4, nullptr);
    if (!table) {
        m_error = templates.GetError() ? templates.GetError() : DWORD(ERROR_FILE_INVALID);
    } else if (ReadDataBlock(*table, *reader)) {
        ArrangeHorvColumns(*table);
        m_error = 0;
    } else {
        delete table;
        table = nullptr;
        m_refusedLines.clear();
    }
    delete reader;
    return table;
}

void CHorvTextImport::ReportRefusedLines() const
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

CString CHorvTextImport::ReadOptionsText(int first, int second)
{
    const char options[3] = {char('0' + first), char('0' + second), '\0'};
    return CString(options);
}

void CHorvTextImport::AskReadOptions(CDialogModel* parent, int& first, int& second)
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

CDataTable* CHorvTextImport::OpenTable(CDialogModel* parent, const char* path, CDataFileInfo& record)
{
    m_error = 0;
    int first = 1, second = 1;
    AskReadOptions(parent, first, second);
    CDataTable* table = Import(path, first, second);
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
