// Cell handler of orientation columns: renders a value in the column's notation, stores
// edited text through COrientParser, and converts cells to and from data-file lines
// ("%d/%d" of the stored strike and dip).
#pragma once

#include "data/COrientation.h"
#include "platform/CString.h"
#include "platform/types.h"

class CDC;
class CDataColumn;
class CFile;
class COrientColumn;

class COrientCellIO {
public:
    int DrawCell(CDC* dc, RECT* rect, UINT format, const CDataColumn* column, int row);
    int DrawOrientation(CDC* dc, RECT* rect, UINT format, int notation, const COrientation& pair);
    // 101 "N30E 45SE", 102 "120/45", 103 "30/45", any other notation "30 45" (the stored
    // numbers).
    static void Format(CString& out, int notation, const COrientation& pair);

    void GetCellText(CString& out, const CDataColumn* column, int row);
    // Parses in the column's notation and stores the value; a bad text shows
    // "編集内容が不正です。" captioned with the column name and stores nothing.
    BOOL SetCellText(CDataColumn* column, int row, const char* text);

    // The kind's part of the column entry: one empty line.
    int WriteDefinition(CFile& file, const CDataColumn* column, BOOL reportWritten);
    void GetSaveText(CString& out, const CDataColumn* column, int row);
    // Parses in notation 101; an unreadable cell is stored as (0, 0). FALSE only when the
    // row does not exist.
    BOOL ReadCell(const char* text, CDataColumn* column, int row);

private:
    static const COrientColumn* AsOrient(const CDataColumn* column);
    static COrientColumn* AsOrient(CDataColumn* column);

    COrientation m_value;
    COrientation m_pair;
    CString m_text;
};
