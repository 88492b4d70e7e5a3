/*
 * Converts orientation cells between the stored strike and dip and text. Display and editing
 * follow the column's notation code. The data file always holds "strike/dip" of the stored
 * numbers, which ReadCell parses back in notation 101; there '/' is a separator, and two plain
 * numbers are read as a numeric strike and dip. m_value and m_pair are scratch values reused by
 * each call.
 */
#include "data/COrientCellIO.h"

#include "data/COrientColumn.h"
#include "data/COrientParser.h"
#include "common/FileKinds.h"
#include "platform/CDC.h"
#include "platform/UiServices.h"

namespace {
long long WideAbs(int v)
{
    // The value is widened before negation so that INT_MIN does not overflow.
    return v < 0 ? -static_cast<long long>(v) : v;
}

void AppendStrikeText(CString& out, int s)
{
    if (s == 90 || s == -90)
        out += "EW";
    else if (s == 0)
        out += "NS";
    else
        out.AppendFormat(s < 0 ? "N%lldW" : "N%lldE", WideAbs(s));
}

void AppendDipText(CString& out, int s, int d)
{
    if (d == 90 || d == -90) {
        out += "V";
        return;
    }
    if (d == 0) {
        out += "LEVEL";
        return;
    }
    out.AppendFormat("%lld", WideAbs(d));
    const long long band = WideAbs(s);
    const bool sameSign = (s > 0 && d > 0) || (s < 0 && d < 0);
    // The bands at 30 and 60 match COrientParser::ReadLetteredDip. Strike 30 with dip 45 gives
    // "45SE"; strike -45 with dip 45 gives "45NE"; strike 70 with dip -20 gives "20N"; strike 10
    // with dip -40 gives "40W".
    if (band < 30) {
        out += d > 0 ? "E" : "W";
    } else if (band < 60) {
        out += sameSign ? "S" : "N";
        out += d > 0 ? "E" : "W";
    } else {
        out += sameSign ? "S" : "N";
    }
}
}

const COrientColumn* COrientCellIO::AsOrient(const CDataColumn* column)
{
    return dynamic_cast<const COrientColumn*>(column);
}

COrientColumn* COrientCellIO::AsOrient(CDataColumn* column)
{
    return dynamic_cast<COrientColumn*>(column);
}

void COrientCellIO::Format(CString& out, int notation, const COrientation& pair)
{
    COrientation shown;
    switch (notation) {
    case 101:
        out.Empty();
        AppendStrikeText(out, pair.strike);
        out += " ";
        AppendDipText(out, pair.strike, pair.dip);
        return;
    case 102:
        pair.GetDipDirDip(shown);
        out.Format("%d%s%d", shown.strike, "/", shown.dip);
        return;
    case 103:
        pair.GetStrikeDip(shown);
        out.Format("%d%s%d", shown.strike, "/", shown.dip);
        return;
    default:
        out.Format("%d%s%d", pair.strike, " ", pair.dip);
        return;
    }
}

int COrientCellIO::DrawOrientation(CDC* dc, RECT* rect, UINT format, int notation, const COrientation& pair)
{
    Format(m_text, notation, pair);
    // The text is formatted before the device check, so m_text is current even when nothing is
    // drawn.
    if (!dc)
        return 0;
    return dc->DrawText(m_text, rect, format);
}

int COrientCellIO::DrawCell(CDC* dc, RECT* rect, UINT format, const CDataColumn* column, int row)
{
    const COrientColumn* orient = AsOrient(column);
    if (!orient)
        return 0;
    orient->GetValue(m_value, row);
    return DrawOrientation(dc, rect, format, orient->GetCode(), m_value);
}

void COrientCellIO::GetCellText(CString& out, const CDataColumn* column, int row)
{
    out.Empty();
    const COrientColumn* orient = AsOrient(column);
    if (!orient)
        return;
    orient->GetValue(m_value, row);
    Format(out, orient->GetCode(), m_value);
}

BOOL COrientCellIO::SetCellText(CDataColumn* column, int row, const char* text)
{
    COrientColumn* orient = AsOrient(column);
    if (!orient)
        return FALSE;
    COrientParser parser;
    // The parser writes m_pair only on success, so a refused text stores nothing.
    if (!parser.Parse(m_pair, text, orient->GetCode())) {
        GetUiServices().MessageBox("編集内容が不正です。", orient->GetName(), MB_OK);
        return FALSE;
    }
    return orient->SetValue(row, m_pair) >= 0 ? TRUE : FALSE;
}

int COrientCellIO::WriteDefinition(CFile& file, const CDataColumn* column, BOOL reportWritten)
{
    (void)column;
    // The column is not needed, because every orientation column writes the same empty line.
    return WriteTextLine(file, "", reportWritten);
}

void COrientCellIO::GetSaveText(CString& out, const CDataColumn* column, int row)
{
    out.Empty();
    const COrientColumn* orient = AsOrient(column);
    if (!orient)
        return;
    orient->GetValue(m_value, row);
    out.Format("%d/%d", m_value.strike, m_value.dip);
}

BOOL COrientCellIO::ReadCell(const char* text, CDataColumn* column, int row)
{
    COrientColumn* orient = AsOrient(column);
    if (!orient)
        return FALSE;
    COrientParser parser;
    // Example: "30/45" becomes "30 45" and is read as strike 30, dip 45; "-30/-45" is read as -30
    // and -45.
    if (!parser.Parse(m_pair, text, 101))
        m_pair = COrientation();
    return orient->SetValue(row, m_pair) >= 0 ? TRUE : FALSE;
}
