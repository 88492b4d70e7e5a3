// Cell handler of the numeric columns (kinds 1 and 3): shows, edits, writes and reads a
// cell with the column's number format. Every operation with a column accepts a
// CRealColumn or a CPositiveColumn; the Positive-named forms are the same operations.
#pragma once

#include "data/NumberFormatPair.h"
#include "platform/CString.h"
#include "platform/types.h"

class CDC;
class CDataColumn;
class CFile;

// "" for 0 or any index outside 0..6, else "mm", "cm", "m", "in", "ft", "yd".
const char* GetUnitName(int unit);
// "%.0f" .. "%.8f" for 0..8; any other count gives "%.0f".
const char* GetDecimalsFormat(int decimals);

class CNumberFormat {
public:
    static const char* GetUnitName(int unit) { return ::GetUnitName(unit); }

    // The value printed with the format of the pair's decimals.
    void FormatValue(CString& out, const NumberFormatPair& format, double value) const;
    int DrawValue(CDC* dc, RECT* rect, UINT flags, const NumberFormatPair& format, double value);

    int DrawCell(CDC* dc, RECT* rect, UINT flags, const CDataColumn* column, int row);
    int DrawPositiveCell(CDC* dc, RECT* rect, UINT flags, const CDataColumn* column, int row)
    {
        return DrawCell(dc, rect, flags, column, row);
    }
    void GetCellText(CString& out, const CDataColumn* column, int row) const;
    void GetPositiveCellText(CString& out, const CDataColumn* column, int row) const
    {
        GetCellText(out, column, row);
    }

    // Accepts a non-empty text of digits, signs and points whose value is finite (and
    // not negative in a kind-3 column); stores it rounded to the column's decimals.
    // Otherwise shows "編集内容が不正です。" captioned with the column name and stores
    // nothing.
    BOOL SetCellText(CDataColumn* column, int row, const char* text);
    BOOL SetPositiveCellText(CDataColumn* column, int row, const char* text)
    {
        return SetCellText(column, row, text);
    }

    // The column entry's "UNIT,<decimals>,<unit>" line; the bytes written (see WriteTextLine).
    int WriteFormat(CFile& file, const CDataColumn* column, BOOL reportWritten);
    int WritePositiveFormat(CFile& file, const CDataColumn* column, BOOL reportWritten)
    {
        return WriteFormat(file, column, reportWritten);
    }
    int WriteDefinition(CFile& file, const CDataColumn* column, BOOL reportWritten)
    {
        return WriteFormat(file, column, reportWritten);
    }

    // The cell as a data line holds it: the same text as FormatValue.
    void GetSaveText(CString& out, const CDataColumn* column, int row) const;
    void GetPositiveSaveText(CString& out, const CDataColumn* column, int row) const
    {
        GetSaveText(out, column, row);
    }

    // Stores the text's value with SetValue, without a sign check; a text that is not a
    // finite number stores 0.0. FALSE only when the row does not exist.
    BOOL ReadCell(const char* text, CDataColumn* column, int row);
    BOOL ReadPositiveCell(const char* text, CDataColumn* column, int row)
    {
        return ReadCell(text, column, row);
    }

private:
    CString m_text;
};
