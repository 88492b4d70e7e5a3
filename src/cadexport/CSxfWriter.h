// The SXF back end of a CAD export: while the page's items draw, it collects the page
// as features in a sheet and in groups (one per item), and Save writes them through the
// SXF library: the tables, the user symbols, the groups and the sheet. The file's
// extension chooses the form: ".p21" STEP AP202, ".sfc" feature comment. Positions and
// sizes arrive in page units (0.01 mm, y down from the top of the paper) and are
// written in millimetres with y up from the bottom.
//
// Only one SXF writer is active at a time: BeginPage makes it the one its features read
// the current pen and the reusable records from.
#pragma once

#include "platform/CString.h"
#include "platform/types.h"

#include "cadexport/CCadColorMap.h"
#include "cadexport/CSxfApiBinding.h"
#include "cadexport/CSxfCoordConv.h"

#include "sxflib/SxfRecords.h"

#include <memory>
#include <vector>

class CDC;
class CSxfFeatureList;
class CSxfGroup;
class CSxfSheet;
class CSxfTables;
class CSxfTextContext;
class CWnd;

class CSxfWriter {
public:
    CSxfWriter();
    ~CSxfWriter();
    CSxfWriter(const CSxfWriter&) = delete;
    CSxfWriter& operator=(const CSxfWriter&) = delete;

    // The writer of the page being made (the last one begun), or null.
    static CSxfWriter* GetActive() { return s_active; }

    void SetDC(CDC* dc);
    // Each copied into its 256-character buffer; null gives an empty text.
    void SetAuthorInfo(const char* author, const char* organisation);

    BOOL BeginPage(int width, int height, BOOL frame);
    void SetPageSize(int width, int height, BOOL frame);
    void EndPage() {}
    BOOL Save(const char* path);
    // Text lines the last Save cut to the 256 bytes a text record holds.
    int GetCutTextCount() const { return m_cutTexts; }
    void CountCutText() { ++m_cutTexts; }

    void SetPen(int style, COLORREF colour, int width);
    void ResetPen();
    void SetFontFace(const char* face);
    void SetFont(const char* face, int pointSize, COLORREF colour);
    void ResetFont();

    BOOL Line(const POINT* from, const POINT* to);
    BOOL Circle(const POINT* centre, int radius);
    BOOL FillCircle(const POINT* centre, int radius, int brushStyle, int hatchStyle, COLORREF colour);
    BOOL FillCircleSolid(const POINT* centre, int radius, COLORREF colour);
    BOOL FillCircleHatched(const POINT* centre, int radius, int hatchStyle, COLORREF colour);
    BOOL Arc(const POINT* centre, int radius, double startAngle, double endAngle);
    BOOL FillSectorSolid(const POINT* centre, int radius, double startAngle, double endAngle, COLORREF colour);
    BOOL FillSectorHatched(const POINT* centre, int radius, double startAngle, double endAngle, int hatchStyle,
                           COLORREF colour);
    BOOL Rectangle(const RECT* rect);
    BOOL FillRect(const RECT* rect, int brushStyle, int hatchStyle, COLORREF colour);
    BOOL FillRectSolid(const RECT* rect, COLORREF colour);
    BOOL FillRectHatched(const RECT* rect, int hatchStyle, COLORREF colour);
    // Texts split at line feeds and, with wrap, each line wrapped to the box width.
    BOOL TextInRect(const char* text, int pointSize, COLORREF colour, const RECT* box, int alignment,
                    BOOL wrap = TRUE);
    BOOL Text(const char* text, const RECT* box, int alignment, BOOL wrap = TRUE);
    BOOL Symbol(const POINT* at, int size, int kind, COLORREF colour, int brushStyle, double rotation);

    BOOL BeginGroup();
    void EndGroup();
    BOOL PushGroup();
    void PopGroup();
    void EnableGrouping(BOOL enable) { m_grouping = enable; }

    // Front-end alignment codes (1 top-left ... 9 bottom-right) -> SXF base points
    // (1-3 bottom, 4-6 middle, 7-9 top): 1->7, 2->8, 3->9, 4-6 stay, 7->1, 8->2, 9->3,
    // anything else 7.
    static int MapAlignment(int alignment);
    // 0 when the rectangle has width and height; 1 zero width only; 2 zero height
    // only; 3 both.
    static int ClassifyRect(const RECT* rect);
    static BOOL IsZeroSweep(double start, double end) { return start == end; }
    // 0 for a name longer than 4 characters ending in ".p21", 1 for one ending in
    // ".sfc" (letter case ignored), 2 for anything else.
    static int GetKindFromPath(const char* path);

    // The save (open FALSE) or open dialogs of the two SXF forms, as
    // CCadPageWriter::AskDxfFileName: "STEPﾌｧｲﾙ (*.p21)|*.p21||" with extension "p21",
    // "ﾌｨｰﾁｬｺﾒﾝﾄﾌｧｲﾙ (*.sfc)|*.sfc||" with extension "sfc".
    static BOOL AskP21FileName(CWnd* parent, CString& path, BOOL open);
    static BOOL AskSfcFileName(CWnd* parent, CString& path, BOOL open);

    // The current pen and font codes.
    int GetColor() const { return m_colorCode; }
    int GetLineType() const { return m_lineTypeCode; }
    int GetLineWidth() const { return m_lineWidthCode; }
    int GetPenStyle() const { return m_penStyle; }
    int GetFontCode() const { return m_fontCode; }
    int GetTextColor() const { return m_textColorCode; }
    double GetTextHeight() const { return m_textHeight; }

    int GetPageWidth() const { return m_pageWidth; }
    int GetPageHeight() const { return m_pageHeight; }
    CSxfTables* GetTables() const { return m_tables.get(); }
    CSxfSheet* GetSheet() const { return m_sheet.get(); }
    int GetGroupCount() const { return int(m_groups.size()); }
    CSxfGroup* GetGroup(int index) const;
    // The open group or the sheet.
    CSxfFeatureList* GetCurrentList() const { return m_current; }

    // The records reused for every polyline and fill.
    SxfPolylineRecord& GetPolylineRecord() { return *m_polylineRecord; }
    SxfFillColourRecord& GetSolidFillRecord() { return *m_solidFillRecord; }
    SxfFillHatchingRecord& GetHatchFillRecord() { return *m_hatchFillRecord; }

private:
    void FreeContainers();
    BOOL CreateContainers();
    // The open group, or null when the sheet is current.
    CSxfGroup* CurrentGroup() const;
    void RemoveGroup(CSxfGroup* group);

    // Page
    int m_pageWidth = 21000;
    int m_pageHeight = 29700;
    BOOL m_pageFrame = TRUE;
    // Pen
    int m_lineTypeCode = 1;
    int m_colorCode = 1;
    int m_lineWidthCode = 1;
    int m_penStyle = 0;
    // Font
    int m_fontCode = 1;
    int m_textColorCode = 1;
    double m_textHeight = 10.0;

    CCadColorMap m_colorMap;
    CSxfCoordConv m_conv;
    CDC* m_dc = nullptr;
    std::unique_ptr<CSxfTextContext> m_textContext;
    std::unique_ptr<CSxfApiBinding> m_binding;
    std::unique_ptr<CSxfTables> m_tables;
    BOOL m_grouping = TRUE;

    CSxfFeatureList* m_current = nullptr;
    static constexpr int kGroupStackSize = 8;
    CSxfFeatureList* m_groupStack[kGroupStackSize] = {};
    int m_groupTop = -1;
    std::vector<std::unique_ptr<CSxfGroup>> m_groups;
    std::unique_ptr<CSxfSheet> m_sheet;

    std::unique_ptr<SxfPolylineRecord> m_polylineRecord;
    std::unique_ptr<SxfFillColourRecord> m_solidFillRecord;
    std::unique_ptr<SxfFillHatchingRecord> m_hatchFillRecord;

    int m_cutTexts = 0;
    // Groups of this page left out because their placement could not be added: the page
    // is not whole, and no save of it succeeds.
    int m_lostGroups = 0;

    char m_fileName[SXF_TEXT_SIZE] = {};
    char m_author[SXF_TEXT_SIZE] = {};
    char m_organisation[SXF_TEXT_SIZE] = {};
    char m_systemName[SXF_TEXT_SIZE] = {};
    char m_fourthText[SXF_TEXT_SIZE] = {};

    static CSxfWriter* s_active;
};
