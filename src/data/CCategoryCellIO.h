// Cell handler of category columns: a cell shows the name of the category its code
// indexes and is edited and stored as the code.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

class CDC;
class CDataColumn;
class CFile;

class CCategoryCellIO {
public:
    // The name of the category the row's code indexes; "" for a code without one.
    int DrawCell(CDC* dc, RECT* rect, UINT format, const CDataColumn* column, int row);
    void GetCellText(CString& out, const CDataColumn* column, int row);
    // The code as "%d".
    void GetCodeText(CString& out, const CDataColumn* column, int row);
    // The text must be a non-empty run of digits, signs and points whose integer value is
    // 0..12 in a "Sort" column (code 104) and 0..32 in any other; otherwise shows
    // "編集内容が不正です。" captioned with the column name and stores nothing.
    BOOL SetCellText(CDataColumn* column, int row, const char* text);
    // "COUNT,<n>", then per category its name and "<attribute>,<number>"; the bytes of
    // all lines (see WriteTextLine).
    int WriteDefinition(CFile& file, const CDataColumn* column, BOOL reportWritten);
    void GetSaveText(CString& out, const CDataColumn* column, int row);
    // Stores the text's integer value as the code, without a range check. FALSE only when
    // the row does not exist.
    BOOL ReadCell(const char* text, CDataColumn* column, int row);
};
