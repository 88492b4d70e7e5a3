// Cell handler of text columns. In a data file a text cell is a marker "<column:record>" in
// the data line and, when the text is not empty, a line "<column:record>text" in the text
// section.
#pragma once

#include "data/CTextLineIndex.h"
#include "platform/CString.h"
#include "platform/types.h"

class CDC;
class CDataColumn;
class CFile;
class CTextFileReader;

class CTextCellIO {
public:
    int DrawCell(CDC* dc, RECT* rect, UINT format, const CDataColumn* column, int row);
    void GetCellText(CString& out, const CDataColumn* column, int row);
    // Stores the text as it is: no check, no message.
    BOOL SetCellText(CDataColumn* column, int row, const char* text);
    // The kind's part of the column entry: one empty line.
    int WriteDefinition(CFile& file, const CDataColumn* column, BOOL reportWritten);
    // The marker "<columnIndex:row>" that stands in the data line.
    void GetSaveText(CString& out, const CDataColumn* column, int row, int columnIndex);
    // The text-section line "<columnIndex:row>text". A line break in the text is written
    // as a space: it would end the line and start a stray one.
    void GetTextLine(CString& out, const CDataColumn* column, int row, int columnIndex);

    // Stores the text of the text-section line that starts with the marker, or "" when
    // there is none. FALSE when the row does not exist (or memory runs out indexing the
    // file). The text section is indexed on the first call and reused while the same
    // reader with the same line count comes back: read a file with one handler, and call
    // ResetIndex when a reader is loaded with another file of the same line count.
    BOOL ReadCell(const char* marker, CDataColumn* column, int row, const CTextFileReader& reader);
    // The same with an index the caller built.
    BOOL ReadCell(const char* marker, CDataColumn* column, int row, const CTextLineIndex& index);
    void ResetIndex();

private:
    CTextLineIndex m_index;
    const CTextFileReader* m_indexedReader = nullptr;
    int m_indexedLines = -1;
};
