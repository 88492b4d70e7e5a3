// The CAD writer of an export: one page, written as a DXF drawing or, in SXF mode,
// handed on call by call to an SXF writer. Page items reach it through the CCadWriter
// interface of their drawing context (document/CCadWriter.h); the export job sets it
// up, begins the page, lets the items draw, ends the page and saves it:
//
//     CCadPageWriter writer;
//     writer.SetDC(measureDC);                      // or CreateSxfWriter + SetSxfMode(1)
//     writer.BeginPage(21000, 29700, TRUE);
//     context.AttachCadWriter(&writer);  item->Draw(dc, context);
//     writer.EndPage();
//     writer.Save("C:/out/plan_01.dxf");
//
// In DXF mode every primitive becomes records of the page's CDxfDocument: positions in
// page units (0.01 mm, y down from the top of the paper) become millimetres with y up
// from the bottom, colours go through the colour map, pen styles become linetypes and
// font faces text styles. The pen and the font are state between calls. A text keeps
// the lines it is given (split at line feeds, not wrapped again: see CCadWriter::Text).
#pragma once

#include "cadexport/CCadColorMap.h"
#include "cadexport/CDxfDocument.h"
#include "document/CCadWriter.h"
#include "platform/CString.h"
#include "platform/types.h"

#include <memory>

class CDC;
class CSxfWriter;
class CWnd;

class CCadPageWriter : public CCadWriter {
public:
    // The face a text takes when no text style stands for its own.
    static constexpr const char* kFallbackFace = "ＭＳ 明朝";

    CCadPageWriter();
    ~CCadPageWriter() override;
    CCadPageWriter(const CCadPageWriter&) = delete;
    CCadPageWriter& operator=(const CCadPageWriter&) = delete;

    // --- Set-up
    // Replaces any SXF writer with a new one; FALSE (SXF mode off) when it cannot be made.
    BOOL CreateSxfWriter();
    // On only while an SXF writer exists.
    void SetSxfMode(BOOL sxf);
    BOOL IsSxfMode() const { return m_sxfMode; }
    CSxfWriter* GetSxfWriter() const { return m_sxf.get(); }
    // The device context text is measured on (not owned); null is ignored.
    void SetDC(CDC* dc);
    CDC* GetDC() const { return m_dc; }
    // Grouping is on by default.
    BOOL IsGrouping() const { return m_grouping; }

    // --- The page
    // DXF mode: a page of width x height page units (a size of 0 or less keeps the
    // previous one, A4 upright at first) with the six sections made anew and, with
    // frame, the paper frame. SXF mode: the SXF writer's BeginPage. FALSE when something
    // cannot be made.
    BOOL BeginPage(int width, int height, BOOL frame);
    // DXF mode: fixes the handle seed and links the group members.
    void EndPage();
    // Writes the page to path through a temporary file in the same folder that replaces
    // an existing file only when every byte was written. DXF mode writes a DXF file; SXF
    // mode the form the extension names (".p21" or ".sfc"). FALSE for a null path, a
    // page never begun, or any failure; GetError then tells why where it is known.
    BOOL Save(const char* path);
    DWORD GetError() const { return m_error; }

    // The save dialog of DXF files ("DXFﾌｧｲﾙ (*.dxf)|*.dxf||", extension "dxf").
    static BOOL AskDxfFileName(CWnd* parent, CString& path, BOOL open);

    // --- What the DXF sections use
    CDxfDocument& GetDxf() { return m_dxf; }
    CDxfTablesSection* GetTables() const { return m_dxf.GetTables(); }
    CDxfBlocksSection* GetBlocks() const { return m_dxf.GetBlocks(); }
    CDxfEntitiesSection* GetEntities() const { return m_dxf.GetEntities(); }
    CDxfObjectsSection* GetObjects() const { return m_dxf.GetObjects(); }
    // The Windows face of a text style; of the current text style for null.
    const char* GetStyleFaceName(const char* style) const;
    void GetPageSizeMm(double* width, double* height) const { m_dxf.GetPageSizeMm(width, height); }
    CDxfPoint ToCadPoint(const POINT& p) const { return m_dxf.ToCadPoint(p); }
    CDxfBox ToCadRect(const RECT& r) const { return m_dxf.ToCadRect(r); }
    CDxfPoint ToCadSize(const SIZE& s) const { return m_dxf.ToCadSize(s); }

    // The current DXF pen and font.
    const char* GetPenLinetype() const { return m_penLinetype; }
    int GetPenColor() const { return m_penColor; }
    int GetPenStyle() const { return m_penStyle; }
    const char* GetTextStyle() const { return m_textStyle.c_str(); }
    int GetTextColor() const { return m_textColor; }
    double GetTextHeight() const { return m_textHeight; }

    // --- CCadWriter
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
    int FillSectorHatched(const POINT* centre, int radius, double startAngle, double endAngle, int hatchStyle,
                          COLORREF color) override;
    int Text(const char* text, const RECT* box, int alignment) override;
    int TextInRect(const char* text, int pointSize, COLORREF color, const RECT* box, int alignment) override;
    int Symbol(const POINT* at, int size, int kind, COLORREF color, int brushStyle, double rotation) override;
    int BeginGroup() override;
    void EndGroup() override;
    int PushGroup() override;
    void PopGroup() override;
    void EnableGrouping(BOOL enable) override;

private:
    int MapColor(COLORREF color) const { return m_colorMap.GetCode(color, 0); }
    bool NullPen() const { return m_penStyle == 5; }

    CDxfDocument m_dxf;
    const char* m_penLinetype = "";   // a static linetype name, "" by layer
    int m_penColor = 256;
    int m_penStyle = 0;
    CString m_textStyle;
    int m_textColor = 256;
    double m_textHeight = 10.0;
    CCadColorMap m_colorMap;
    BOOL m_grouping = TRUE;
    CDC* m_dc = nullptr;              // not owned
    std::unique_ptr<CSxfWriter> m_sxf;
    BOOL m_sxfMode = FALSE;
    DWORD m_error = 0;
};
