/*
 * Converts text-column cells to screen and file forms and back. Reads and draws go through
 * GetCellText. Saving puts the marker from GetSaveText in the data line and the line from
 * GetTextLine in the text section. ReadCell finds that line by its marker in a CTextLineIndex,
 * cached against the reader's address and line count, which ResetIndex clears.
 */
#include "data/CTextCellIO.h"

#include "data/CTextColumn.h"
#include "data/CTextFileReader.h"
#include "common/FileKinds.h"
#include "platform/CDC.h"

void CTextCellIO::GetCellText(CString& out, const CDataColumn* column, int row)
{
    // A non-text column or an out-of-range row gives "".
    const auto* text = dynamic_cast<const CTextColumn*>(column);
    const char* value = text ? text->GetValue(row) : nullptr;
    out = value ? value : "";
}

int CTextCellIO::DrawCell(CDC* dc, RECT* rect, UINT format, const CDataColumn* column, int row)
{
    CString text;
    GetCellText(text, column, row);
    // Without a device context nothing is drawn and 0 is returned.
    return dc ? dc->DrawText(text, rect, format) : 0;
}

BOOL CTextCellIO::SetCellText(CDataColumn* column, int row, const char* text)
{
    auto* textColumn = dynamic_cast<CTextColumn*>(column);
    if (!textColumn)
        return FALSE;
    return textColumn->SetValue(row, text) >= 0 ? TRUE : FALSE;
}

int CTextCellIO::WriteDefinition(CFile& file, const CDataColumn* column, BOOL reportWritten)
{
    // The column is not used; every text column writes the same empty line.
    return WriteTextLine(file, "", reportWritten);
}

void CTextCellIO::GetSaveText(CString& out, const CDataColumn* column, int row, int columnIndex)
{
    // For example, column 3 and row 7 give "<3:7>".
    out.Format("<%d:%d>", columnIndex, row);
}

void CTextCellIO::GetTextLine(CString& out, const CDataColumn* column, int row, int columnIndex)
{
    CString text;
    GetCellText(text, column, row);
    // CR and LF are never the second byte of a double-byte character.
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == '\r' || text[i] == '\n')
            text.SetAt(i, ' ');
    }
    // For example, text "a\r\nb" in column 2, row 0 gives "<2:0>a  b".
    out.Format("<%d:%d>%s", columnIndex, row, text.c_str());
}

BOOL CTextCellIO::ReadCell(const char* marker, CDataColumn* column, int row, const CTextFileReader& reader)
{
    // The index is rebuilt when it is empty, the reader differs or its line count changed. A
    // failed Build leaves the index reset, so the next call retries.
    if (!m_index.IsBuilt() || m_indexedReader != &reader || m_indexedLines != reader.GetLineCount()) {
        ResetIndex();
        if (!m_index.Build(reader))
            return FALSE;
        m_indexedReader = &reader;
        m_indexedLines = reader.GetLineCount();
    }
    return ReadCell(marker, column, row, m_index);
}

BOOL CTextCellIO::ReadCell(const char* marker, CDataColumn* column, int row, const CTextLineIndex& index)
{
    auto* textColumn = dynamic_cast<CTextColumn*>(column);
    if (!textColumn)
        return FALSE;
    const char* text = index.Find(marker);
    // A missing line stores "", so the cell reads as empty; FALSE comes only from SetValue
    // returning -1.
    return textColumn->SetValue(row, text ? text : "") >= 0 ? TRUE : FALSE;
}

void CTextCellIO::ResetIndex()
{
    m_index.Clear();
    m_indexedReader = nullptr;
    m_indexedLines = -1;
}
