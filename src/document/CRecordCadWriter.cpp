/*
 * Implements the test recorder. Each drawing call formats its arguments into one text line, using
 * Pt, Rc and Col, and appends that line to m_log. Shape calls check m_failing first, then the
 * null-pen or null-brush shortcut, and only then call Result, which checks m_failing again and
 * appends the entry, so a failing name wins over every shortcut. The pen style, the grouping flag
 * and the push depth persist between calls, so SetPen changes what later outline calls log.
 */
#include "document/CRecordCadWriter.h"

namespace {

// A null point prints as the word null, so a test can tell a missing point from 0,0.
CString Pt(const POINT* p)
{
    CString s;
    if (p)
        s.Format("%d,%d", int(p->x), int(p->y));
    else
        s = "null";
    return s;
}

CString Rc(const RECT* r)
{
    CString s;
    if (r)
        s.Format("%d,%d,%d,%d", int(r->left), int(r->top), int(r->right), int(r->bottom));
    else
        s = "null";
    return s;
}

CString Col(COLORREF c)
{
    CString s;
    // Prints the raw COLORREF as six hex digits with no reordering of its bytes: a value of 0xFF
    // prints as #0000FF.
    s.Format("#%06X", unsigned(c));
    return s;
}

} // namespace

int CRecordCadWriter::Result(const char* operation, const CString& entry)
{
    // A failing operation returns 0 and leaves no entry.
    if (m_failing.count(operation))
        return 0;
    m_log.push_back(entry.str());
    return 1;
}

// True when the text holds any character other than CR and LF: null, an empty string and "\r\n"
// give false, while " " gives true.
bool CRecordCadWriter::HasTextLine(const char* text)
{
    if (!text)
        return false;
    for (const char* p = text; *p; ++p)
        if (*p != '\r' && *p != '\n')
            return true;
    return false;
}

void CRecordCadWriter::SetPen(int penStyle, COLORREF color)
{
    // The style is kept so that later outline calls can take the null-pen shortcut; the SetPen
    // call itself is logged even for that style.
    m_penStyle = penStyle;
    CString s;
    s.Format("SetPen %d %s", penStyle, Col(color).c_str());
    m_log.push_back(s.str());
}

void CRecordCadWriter::ResetPen()
{
    m_penStyle = 0;
    m_log.push_back("ResetPen");
}

void CRecordCadWriter::SetFontFace(const char* face)
{
    // A null face logs nothing, unlike SetFont, which writes null.
    if (!face)
        return;
    m_log.push_back(std::string("SetFontFace ") + face);
}

void CRecordCadWriter::SetFont(const char* face, int pointSize, COLORREF color)
{
    CString s;
    s.Format("SetFont %s %d %s", face ? face : "null", pointSize, Col(color).c_str());
    m_log.push_back(s.str());
}

void CRecordCadWriter::ResetFont()
{
    m_log.push_back("ResetFont");
}

int CRecordCadWriter::Line(const POINT* from, const POINT* to)
{
    // The failing check comes before the null-pen shortcut, so a failing Line returns 0 even with
    // pen style 5.
    if (m_failing.count("Line"))
        return 0;
    if (NullPen())
        return 1;
    return Result("Line", "Line " + Pt(from) + " " + Pt(to));
}

int CRecordCadWriter::Rectangle(const RECT* rect)
{
    if (m_failing.count("Rectangle"))
        return 0;
    if (NullPen())
        return 1;
    return Result("Rectangle", "Rectangle " + Rc(rect));
}

int CRecordCadWriter::FillRect(const RECT* rect, int brushStyle, int hatchStyle, COLORREF color)
{
    if (m_failing.count("FillRect"))
        return 0;
    // Brush style 1 is taken as the null brush: it returns 1 with no entry.
    if (brushStyle == 1)
        return 1;
    CString s;
    s.Format("FillRect %s %d %d %s", Rc(rect).c_str(), brushStyle, hatchStyle, Col(color).c_str());
    return Result("FillRect", s);
}

int CRecordCadWriter::FillRectSolid(const RECT* rect, COLORREF color)
{
    // The solid and hatched variants have no shortcut and go straight to Result.
    return Result("FillRectSolid", "FillRectSolid " + Rc(rect) + " " + Col(color));
}

int CRecordCadWriter::FillRectHatched(const RECT* rect, int hatchStyle, COLORREF color)
{
    CString s;
    s.Format("FillRectHatched %s %d %s", Rc(rect).c_str(), hatchStyle, Col(color).c_str());
    return Result("FillRectHatched", s);
}

int CRecordCadWriter::Circle(const POINT* centre, int radius)
{
    if (m_failing.count("Circle"))
        return 0;
    if (NullPen())
        return 1;
    CString s;
    s.Format("Circle %s %d", Pt(centre).c_str(), radius);
    return Result("Circle", s);
}

int CRecordCadWriter::FillCircle(const POINT* centre, int radius, int brushStyle, int hatchStyle, COLORREF color)
{
    if (m_failing.count("FillCircle"))
        return 0;
    if (brushStyle == 1)
        return 1;
    CString s;
    s.Format("FillCircle %s %d %d %d %s", Pt(centre).c_str(), radius, brushStyle, hatchStyle, Col(color).c_str());
    return Result("FillCircle", s);
}

int CRecordCadWriter::FillCircleSolid(const POINT* centre, int radius, COLORREF color)
{
    CString s;
    s.Format("FillCircleSolid %s %d %s", Pt(centre).c_str(), radius, Col(color).c_str());
    return Result("FillCircleSolid", s);
}

int CRecordCadWriter::FillCircleHatched(const POINT* centre, int radius, int hatchStyle, COLORREF color)
{
    CString s;
    s.Format("FillCircleHatched %s %d %d %s", Pt(centre).c_str(), radius, hatchStyle, Col(color).c_str());
    return Result("FillCircleHatched", s);
}

int CRecordCadWriter::Arc(const POINT* centre, int radius, double startAngle, double endAngle)
{
    if (m_failing.count("Arc"))
        return 0;
    if (NullPen())
        return 1;
    CString s;
    s.Format("Arc %s %d %.2f %.2f", Pt(centre).c_str(), radius, startAngle, endAngle);
    return Result("Arc", s);
}

int CRecordCadWriter::FillSectorSolid(const POINT* centre, int radius, double startAngle, double endAngle,
                                      COLORREF color)
{
    CString s;
    s.Format("FillSectorSolid %s %d %.2f %.2f %s", Pt(centre).c_str(), radius, startAngle, endAngle,
             Col(color).c_str());
    return Result("FillSectorSolid", s);
}

int CRecordCadWriter::FillSectorHatched(const POINT* centre, int radius, double startAngle, double endAngle,
                                        int hatchStyle, COLORREF color)
{
    CString s;
    s.Format("FillSectorHatched %s %d %.2f %.2f %d %s", Pt(centre).c_str(), radius, startAngle, endAngle,
             hatchStyle, Col(color).c_str());
    return Result("FillSectorHatched", s);
}

int CRecordCadWriter::Text(const char* text, const RECT* box, int alignment)
{
    if (m_failing.count("Text"))
        return 0;
    // Text made only of line breaks draws nothing, yet counts as success.
    if (!HasTextLine(text))
        return 1;
    CString s;
    s.Format("Text %s %d %s", Rc(box).c_str(), alignment, text);
    return Result("Text", s);
}

int CRecordCadWriter::TextInRect(const char* text, int pointSize, COLORREF color, const RECT* box, int alignment)
{
    if (m_failing.count("TextInRect"))
        return 0;
    if (!HasTextLine(text))
        return 1;
    CString s;
    s.Format("TextInRect %s %d %d %s %s", Rc(box).c_str(), alignment, pointSize, Col(color).c_str(), text);
    return Result("TextInRect", s);
}

int CRecordCadWriter::Symbol(const POINT* at, int size, int kind, COLORREF color, int brushStyle, double rotation)
{
    // A kind outside 0 to 8 returns 0 before the failing check, with no entry.
    if (kind < 0 || kind > 8)
        return 0;
    CString s;
    s.Format("Symbol %s %d %d %s %d %.2f", Pt(at).c_str(), size, kind, Col(color).c_str(), brushStyle, rotation);
    return Result("Symbol", s);
}

int CRecordCadWriter::BeginGroup()
{
    // With grouping disabled the call succeeds without an entry, and EndGroup stays silent to
    // match.
    if (!m_grouping)
        return 1;
    return Result("BeginGroup", "BeginGroup");
}

void CRecordCadWriter::EndGroup()
{
    if (m_grouping)
        m_log.push_back("EndGroup");
}

int CRecordCadWriter::PushGroup()
{
    // The depth is capped at 8: a ninth push, like a failing one, returns 0 without changing
    // GroupDepth.
    if (m_pushed >= 8 || m_failing.count("PushGroup"))
        return 0;
    ++m_pushed;
    m_log.push_back("PushGroup");
    return 1;
}

void CRecordCadWriter::PopGroup()
{
    // A pop at depth 0 is ignored, so an unbalanced pop leaves no entry.
    if (m_pushed == 0)
        return;
    --m_pushed;
    m_log.push_back("PopGroup");
}

void CRecordCadWriter::EnableGrouping(BOOL enable)
{
    // Any non-zero BOOL enables grouping; only later BeginGroup and EndGroup calls are affected.
    m_grouping = enable != 0;
}
