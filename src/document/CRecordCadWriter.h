// A CAD writer that writes nothing and logs every call, for tests. Each entry is one
// line of text in page units, for example "Line 100,200 300,400" or
// "FillRectSolid 0,0,100,50 #0000FF" (colours as the COLORREF in hex). Results follow
// the writer's rules (null pen and null brush give 1 without an entry); calls listed
// in SetFailing return 0.
#pragma once

#include "document/CCadWriter.h"
#include "platform/CString.h"

#include <set>
#include <string>
#include <vector>

class CRecordCadWriter : public CCadWriter {
public:
    const std::vector<std::string>& Log() const { return m_log; }
    void ClearLog() { m_log.clear(); }
    // Makes every call of the named operation ("Line", "Text", ...) return 0.
    void SetFailing(const char* operation) { m_failing.insert(operation ? operation : ""); }
    int GroupDepth() const { return m_pushed; }

    void SetPen(int penStyle, COLORREF color) override;
    void ResetPen() override;
    void SetFontFace(const char* face) override;
    void SetFont(const char* face, int pointSize, COLORREF color) override;
    void ResetFont() override;
    int Line(const POINT* from, const POINT* to) override;
    int Rectangle(const RECT* rect) override;
    int FillRect(const RECT* rect, int brushStyle, int hatchStyle, COLORREF color) override;
    int FillRectSolid(const RECT* rect, COLORREF color) override;
    int FillRectHatched(const RECT* rect, int hatchStyle, COLORREF color) override;
    int Circle(const POINT* centre, int radius) override;
    int FillCircle(const POINT* centre, int radius, int brushStyle, int hatchStyle, COLORREF color) override;
    int FillCircleSolid(const POINT* centre, int radius, COLORREF color) override;
    int FillCircleHatched(const POINT* centre, int radius, int hatchStyle, COLORREF color) override;
    int Arc(const POINT* centre, int radius, double startAngle, double endAngle) override;
    int FillSectorSolid(const POINT* centre, int radius, double startAngle, double endAngle,
                        COLORREF color) override;
    int FillSectorHatched(const POINT* centre, int radius, double startAngle, double endAngle,
                          int hatchStyle, COLORREF color) override;
    int Text(const char* text, const RECT* box, int alignment) override;
    int TextInRect(const char* text, int pointSize, COLORREF color, const RECT* box, int alignment) override;
    int Symbol(const POINT* at, int size, int kind, COLORREF color, int brushStyle, double rotation) override;
    int BeginGroup() override;
    void EndGroup() override;
    int PushGroup() override;
    void PopGroup() override;
    void EnableGrouping(BOOL enable) override;

private:
    int Result(const char* operation, const CString& entry);
    bool NullPen() const { return m_penStyle == 5; }
    static bool HasTextLine(const char* text);

    std::vector<std::string> m_log;
    std::set<std::string> m_failing;
    int m_penStyle = 0;
    int m_pushed = 0;
    bool m_grouping = true;
};
