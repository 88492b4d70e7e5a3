/*
 * Formats, draws, edits and serializes cells of the numeric columns. Each operation reaches the
 * value and the NumberFormatPair through a dynamic_cast to CNumberColumn in the helpers below, so
 * a column of another kind yields 0, an empty text or FALSE. FormatValue builds the text from the
 * decimals alone; the unit appears only in the format line.
 */
#include "data/CNumberFormat.h"

#include "data/CNumberColumn.h"
#include "common/FileKinds.h"
#include "common/Helpers.h"
#include "platform/CDC.h"
#include "platform/UiServices.h"

#include <cmath>

namespace {

const char* const kUnitNames[] = {"", "mm", "cm", "m", "in", "ft", "yd"};
const char* const kDecimalsFormats[] = {"%.0f", "%.1f", "%.2f", "%.3f", "%.4f",
                                        "%.5f", "%.6f", "%.7f", "%.8f"};

// The format and the value of a cell of either numeric kind; false for another column.
bool ReadNumericCell(const CDataColumn* column, int row, NumberFormatPair& format, double& value)
{
    const auto* numeric = dynamic_cast<const CNumberColumn*>(column);
    if (!numeric)
        return false;
    format = numeric->GetFormat();
    value = numeric->GetValue(row);
    return true;
}

bool GetColumnFormat(const CDataColumn* column, NumberFormatPair& format)
{
    double unused;
    // Only the format is wanted, so row 0 is read even in an empty column, where GetValue gives
    // 0.0.
    return ReadNumericCell(column, 0, format, unused);
}

int StoreValue(CDataColumn* column, int row, double value)
{
    auto* numeric = dynamic_cast<CNumberColumn*>(column);
    return numeric ? numeric->SetValue(row, value) : -1;
}

} // namespace

const char* GetUnitName(int unit)
{
    return (unit >= 0 && unit <= NumberFormatPair::kMaxUnit) ? kUnitNames[unit] : kUnitNames[0];
}

const char* GetDecimalsFormat(int decimals)
{
    return (decimals >= 0 && decimals <= NumberFormatPair::kMaxDecimals) ? kDecimalsFormats[decimals]
                                                                         : kDecimalsFormats[0];
}

void CNumberFormat::FormatValue(CString& out, const NumberFormatPair& format, double value) const
{
    // Example: decimals 2 and 3.14159 give "3.14"; the unit plays no part.
    out.Format(GetDecimalsFormat(format.decimals), value);
}

int CNumberFormat::DrawValue(CDC* dc, RECT* rect, UINT flags, const NumberFormatPair& format, double value)
{
    // m_text is formatted even when there is no device context, in which case the call returns 0.
    FormatValue(m_text, format, value);
    return dc ? dc->DrawText(m_text, rect, flags) : 0;
}

int CNumberFormat::DrawCell(CDC* dc, RECT* rect, UINT flags, const CDataColumn* column, int row)
{
    NumberFormatPair format;
    double value = 0.0;
    if (!ReadNumericCell(column, row, format, value))
        return 0;
    return DrawValue(dc, rect, flags, format, value);
}

void CNumberFormat::GetCellText(CString& out, const CDataColumn* column, int row) const
{
    NumberFormatPair format;
    double value = 0.0;
    if (ReadNumericCell(column, row, format, value))
        FormatValue(out, format, value);
    else
        out.Empty();
}

BOOL CNumberFormat::SetCellText(CDataColumn* column, int row, const char* text)
{
    NumberFormatPair format;
    // A non-numeric column is refused before any message is shown.
    if (!GetColumnFormat(column, format))
        return FALSE;
    bool valid = text && *text && IsNumericText(text);
    double value = 0.0;
    if (valid) {
        value = SafeAtof(text);
        // A run of digits too long for a double gives infinity.
        valid = std::isfinite(value) && (column->GetKind() != kColumnPositive || value >= 0.0);
    }
    if (!valid) {
        GetUiServices().MessageBox("編集内容が不正です。", column->GetName(), MB_OK);
        return FALSE;
    }
    // Round to the column's decimals the way the cell shows it; + 0.0 turns -0 into 0.
    CString printed;
    FormatValue(printed, format, value);
    // Example, decimals 2: "1.236" prints as "1.24", so 1.24 is stored; "-0.001" prints as
    // "-0.00", reads back as -0.0 and is stored as 0.
    return StoreValue(column, row, SafeAtof(printed) + 0.0) >= 0 ? TRUE : FALSE;
}

int CNumberFormat::WriteFormat(CFile& file, const CDataColumn* column, BOOL reportWritten)
{
    NumberFormatPair format;
    if (!GetColumnFormat(column, format))
        return 0;
    // Decimals come before unit: decimals 3 and unit 2 give "UNIT,3,2".
    m_text.Format("%s,%d,%d", "UNIT", format.decimals, format.unit);
    return WriteTextLine(file, m_text, reportWritten);
}

void CNumberFormat::GetSaveText(CString& out, const CDataColumn* column, int row) const
{
    // The saved text keeps only the shown decimals, so after a file round trip the value is stored
    // as the cell showed it.
    GetCellText(out, column, row);
}

BOOL CNumberFormat::ReadCell(const char* text, CDataColumn* column, int row)
{
    double value = SafeAtof(text);
    // "nan" and "inf" would pass the C conversion; a cell is a plain number or 0.
    if (!std::isfinite(value))
        value = 0.0;
    // This is also FALSE when the column is not numeric, since StoreValue then gives -1.
    return StoreValue(column, row, value) >= 0 ? TRUE : FALSE;
}
