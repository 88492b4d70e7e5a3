/*
 * Cell input and output for category columns. On screen a cell shows its category's name, while
 * saving and loading use the stored code. The definition block writes each category with its
 * attribute and number. Each method casts the column first; for any other kind of column it gives
 * an empty text, the code 0, 0 or FALSE.
 */
#include "data/CCategoryCellIO.h"

#include "data/CCategoryColumn.h"
#include "common/FileKinds.h"
#include "common/Helpers.h"
#include "platform/CDC.h"
#include "platform/UiServices.h"

#include <climits>

namespace {

// A name as one line of the definition block: cut at a line break, which would start a
// line of its own and shift every line after it.
CString SingleLine(const char* text)
{
    const CString s(text ? text : "");
    // CR and LF are never the second byte of a double-byte character.
    int end = s.GetLength();
    // Only the first break counts: "A\r\nB" gives "A".
    for (int i = 0; i < s.GetLength(); ++i) {
        if (s[i] == '\r' || s[i] == '\n') {
            end = i;
            break;
        }
    }
    return s.Left(end);
}

} // namespace

int CCategoryCellIO::DrawCell(CDC* dc, RECT* rect, UINT format, const CDataColumn* column, int row)
{
    CString text;
    GetCellText(text, column, row);
    // With no device context nothing is drawn and 0 is returned.
    return dc ? dc->DrawText(text, rect, format) : 0;
}

void CCategoryCellIO::GetCellText(CString& out, const CDataColumn* column, int row)
{
    const auto* category = dynamic_cast<const CCategoryColumn*>(column);
    const char* name = category ? category->GetCategoryName(category->GetRecordCode(row)) : nullptr;
    out = name ? name : "";
}

void CCategoryCellIO::GetCodeText(CString& out, const CDataColumn* column, int row)
{
    const auto* category = dynamic_cast<const CCategoryColumn*>(column);
    out.Format("%d", category ? category->GetRecordCode(row) : 0);
}

BOOL CCategoryCellIO::SetCellText(CDataColumn* column, int row, const char* text)
{
    auto* category = dynamic_cast<CCategoryColumn*>(column);
    if (!category)
        return FALSE;
    // Typed codes run 0..12 on the Sort column and 0..32 on others, so "13" fails on Sort but
    // passes elsewhere. Empty or non-numeric text also fails, after the message.
    const long highest = category->GetCode() == CCategoryColumn::kCodeSort ? 12 : 32;
    long code = -1;
    if (text && *text && IsNumericText(text))
        code = SafeAtol(text);
    if (code < 0 || code > highest) {
        GetUiServices().MessageBox("編集内容が不正です。", column->GetName(), MB_OK);
        return FALSE;
    }
    return category->SetRecordCode(row, int(code)) >= 0 ? TRUE : FALSE;
}

int CCategoryCellIO::WriteDefinition(CFile& file, const CDataColumn* column, BOOL reportWritten)
{
    const auto* category = dynamic_cast<const CCategoryColumn*>(column);
    if (!category)
        return 0;
    CString line;
    // The block is one "COUNT,n" line, then two lines for each category starting at 0: its name,
    // then "attribute,number". Three categories give 7 lines.
    line.Format("%s,%d", "COUNT", category->GetCategoryCount());
    int total = WriteTextLine(file, line, reportWritten);
    for (int i = 0; i < category->GetCategoryCount(); ++i) {
        total += WriteTextLine(file, SingleLine(category->GetCategoryName(i)), reportWritten);
        line.Format("%d,%d", category->GetCategoryAuxAttr(i), category->GetCategoryNumber(i));
        total += WriteTextLine(file, line, reportWritten);
    }
    return total;
}

void CCategoryCellIO::GetSaveText(CString& out, const CDataColumn* column, int row)
{
    GetCodeText(out, column, row);
}

BOOL CCategoryCellIO::ReadCell(const char* text, CDataColumn* column, int row)
{
    auto* category = dynamic_cast<CCategoryColumn*>(column);
    if (!category)
        return FALSE;
    // The C conversion's long may not fit the stored int.
    long code = SafeAtol(text);
    // Loaded codes get no range check; they are only clamped into int before they are stored.
    if (code > INT_MAX)
        code = INT_MAX;
    else if (code < INT_MIN)
        code = INT_MIN;
    return category->SetRecordCode(row, int(code)) >= 0 ? TRUE : FALSE;
}
