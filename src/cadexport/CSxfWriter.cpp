/*
 * Collects a drawn page as SXF features and writes it through the SXF library. BeginPage creates
 * the containers, makes this writer the active one and makes the sheet the current list. Each
 * primitive converts page units to millimetres, applies the current pen or font codes, and adds
 * one feature to the current list. BeginGroup and EndGroup switch the current list between a new
 * group and the sheet, and PushGroup and PopGroup save and restore it on an eight-entry stack.
 * Save binds the library for the path's form, opens the file, prepares and then writes the tables,
 * symbols, groups and sheet, and closes it.
 */
#include "cadexport/CSxfWriter.h"

#include "cadexport/CSxfFill.h"
#include "cadexport/CSxfGroup.h"
#include "cadexport/CSxfSheet.h"
#include "cadexport/CSxfTables.h"
#include "cadexport/CSxfTextContext.h"
#include "cadexport/CadFileDialog.h"
#include "document/TextLineCount.h"
#include "platform/cp932.h"
#include "platform/errors.h"
#include "platform/gdi.h"

#include "sxflib/SxfLib.h"
#include "sxflib/SxfText.h"

#include <cstring>
#include <new>

// Set by CreateContainers and by Save, and cleared only by the writer it points at, so one
// writer's teardown never clears another's entry.
CSxfWriter* CSxfWriter::s_active = nullptr;

CSxfWriter::CSxfWriter()
{
    // The system name is set once here, and the author and organisation come from SetAuthorInfo;
    // all four texts are handed to the library's open call in Save.
    SxfSetRecordText(m_systemName, "Varndel");
}

CSxfWriter::~CSxfWriter()
{
    FreeContainers();
    if (s_active == this)
        s_active = nullptr;
    // The serials are reset through a static call, not per object, so the end of any writer resets
    // them for the next one.
    CSxfFeature::ResetSerials();
}

void CSxfWriter::SetDC(CDC* dc)
{
    // A null context keeps the one set before. CreateContainers attaches the text context to
    // whatever m_dc holds at that moment, so this call must come before BeginPage.
    if (dc)
        m_dc = dc;
}

void CSxfWriter::SetAuthorInfo(const char* author, const char* organisation)
{
    SxfSetRecordText(m_author, author);
    SxfSetRecordText(m_organisation, organisation);
}

void CSxfWriter::FreeContainers()
{
    if (s_active == this)
        s_active = nullptr;
    // The current list is cleared before the sheet and groups are destroyed, so it never points at
    // a freed list.
    m_current = nullptr;
    m_groupTop = -1;
    m_groups.clear();
    m_sheet.reset();
    m_tables.reset();
    m_binding.reset();
    m_polylineRecord.reset();
    m_solidFillRecord.reset();
    m_hatchFillRecord.reset();
    m_textContext.reset();
}

BOOL CSxfWriter::CreateContainers()
{
    FreeContainers();
    // The allocations use nothrow, so a failed allocation frees whatever did succeed and returns
    // FALSE instead of throwing.
    m_textContext.reset(new (std::nothrow) CSxfTextContext);
    m_binding.reset(new (std::nothrow) CSxfApiBinding);
    m_sheet.reset(new (std::nothrow) CSxfSheet);
    m_tables.reset(new (std::nothrow) CSxfTables);
    m_polylineRecord.reset(new (std::nothrow) SxfPolylineRecord{});
    m_solidFillRecord.reset(new (std::nothrow) SxfFillColourRecord{});
    m_hatchFillRecord.reset(new (std::nothrow) SxfFillHatchingRecord{});
    if (!m_textContext || !m_binding || !m_sheet || !m_tables || !m_polylineRecord || !m_solidFillRecord ||
        !m_hatchFillRecord) {
        FreeContainers();
        return FALSE;
    }
    // The writer becomes active and the failure count restarts before Attach; if Attach then
    // fails, FreeContainers clears s_active again.
    s_active = this;
    CSxfApiBinding::ResetFailureCount();
    if (!m_textContext->Attach(m_dc)) {
        FreeContainers();
        return FALSE;
    }
    return TRUE;
}

BOOL CSxfWriter::BeginPage(int width, int height, BOOL frame)
{
    if (!CreateContainers())
        return FALSE;
    // If either step fails, m_current stays null from FreeContainers, so every primitive returns
    // FALSE until a later BeginPage succeeds.
    if (!m_tables->Create() || !m_tables->AddDefaultFonts())
        return FALSE;
    SetPageSize(width, height, frame);
    m_current = m_sheet.get();
    m_groupTop = -1;
    // Lost groups are counted per page, so a lost group fails only the saves of the page it came
    // from.
    m_lostGroups = 0;
    return TRUE;
}

void CSxfWriter::SetPageSize(int width, int height, BOOL frame)
{
    // A size of zero or less keeps the previous value. The paper goes to the sheet in whole
    // millimetres, so 21000 x 29700 page units become 210 x 297.
    if (width > 0)
        m_pageWidth = width;
    if (height > 0)
        m_pageHeight = height;
    m_pageFrame = frame;
    // Before BeginPage there is no sheet and only the stored sizes change; BeginPage calls this
    // again once the sheet exists.
    if (m_sheet)
        m_sheet->SetPaper(m_pageWidth / 100, m_pageHeight / 100, frame);
}

int CSxfWriter::GetKindFromPath(const char* path)
{
    if (!path)
        return 2;
    const size_t n = std::strlen(path);
    // A path of four characters or fewer cannot hold a name before the extension, so ".p21" on its
    // own gives 2.
    if (n <= 4)
        return 2;
    // Only the last four bytes are compared, so "a.P21" matches but "a.p21x" does not.
    const char* ext = path + n - 4;
    if (CompareNoCaseCp932(ext, ".p21") == 0)
        return CSxfApiBinding::kindAP202;
    if (CompareNoCaseCp932(ext, ".sfc") == 0)
        return CSxfApiBinding::kindFeatureComment;
    return 2;
}

BOOL CSxfWriter::AskP21FileName(CWnd* parent, CString& path, BOOL open)
{
    return AskCadFileName(parent, path, open, "STEPﾌｧｲﾙ (*.p21)|*.p21||", "p21");
}

BOOL CSxfWriter::AskSfcFileName(CWnd* parent, CString& path, BOOL open)
{
    return AskCadFileName(parent, path, open, "ﾌｨｰﾁｬｺﾒﾝﾄﾌｧｲﾙ (*.sfc)|*.sfc||", "sfc");
}

BOOL CSxfWriter::Save(const char* path)
{
    if (!path || !m_binding || !m_tables || !m_sheet)
        return FALSE;
    const int kind = GetKindFromPath(path);
    // 2 marks an unknown extension, and such a path is refused before anything is bound or opened.
    if (kind == 2)
        return FALSE;
    // A path the file-name buffer cannot hold whole is refused, not cut: a cut path
    // names another file.
    if (std::strlen(path) > size_t(SXF_TEXT_SIZE - 1))
        return FALSE;
    if (!m_binding->Bind(kind))
        return FALSE;
    // The writer is made active again because another writer may have begun a page since, and the
    // features written below read the active writer.
    s_active = this;
    // The cut-text count restarts for each save; the text writes increase it through CountCutText.
    m_cutTexts = 0;
    // A save is judged by its own calls: a page saved again after a failed save is not
    // failed by the calls of the earlier one.
    CSxfApiBinding::ResetFailureCount();
    // A group the page lost while it was drawn fails every save of it, before the file
    // that is there is touched.
    if (m_lostGroups > 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    // The length check above guarantees that the path fits whole in the file-name buffer.
    SxfSetRecordText(m_fileName, path);
    // Both forms receive the same file name and text records; the kind chooses the open function
    // and one differing integer argument.
    const int opened = kind == CSxfApiBinding::kindAP202
                           ? SXFopen_AP202(m_fileName, 1, 0.001, 0.001, 0.001, 2, 2, m_author, m_organisation,
                                           m_systemName, m_fourthText)
                           : SXFopen_part21(m_fileName, 1, 0.001, 0.001, 0.001, 2, 1, m_author, m_organisation,
                                            m_systemName, m_fourthText);
    // A negative result means the open failed, so nothing is written and the binding is undone.
    if (opened < 0) {
        m_binding->Clear();
        return FALSE;
    }

    // First pass: the tables, then the fills' boundaries.
    BOOL ok = m_tables->WriteTables() && m_tables->PrepareSymbols();
    // Each step runs only while every step before it succeeded; the first failure skips the rest
    // but still reaches the close.
    for (size_t i = 0; ok && i < m_groups.size(); ++i)
        ok = m_groups[i]->Prepare() != 0;
    if (ok)
        ok = m_sheet->Prepare() != 0;
    // Second pass: symbol definitions, groups in creation order, the sheet.
    if (ok)
        ok = m_tables->WriteSymbols();
    for (size_t i = 0; ok && i < m_groups.size(); ++i)
        ok = CSxfApiBinding::WriteChecked(m_groups[i].get()) >= 0;
    if (ok)
        ok = CSxfApiBinding::WriteChecked(m_sheet.get()) >= 0;

    // The library puts the file in place only when every call succeeded; its close
    // says whether it did.
    const int closed = kind == CSxfApiBinding::kindAP202 ? SXFclose_AP202() : SXFclose_part21();
    m_binding->Clear();
    // A failure counted by any wrapped library call also fails the save, even when the passes and
    // the close all reported success.
    return ok && closed >= 0 && CSxfApiBinding::GetFailureCount() == 0;
}

void CSxfWriter::SetPen(int style, COLORREF colour, int width)
{
    // The pen is translated into three SXF codes. The style is kept as well, because PS_NULL makes
    // Line, Circle, Arc and Rectangle add nothing.
    m_lineTypeCode = CSxfTables::GetLineTypeCode(style);
    m_colorCode = m_colorMap.GetCode(colour, 1);
    m_lineWidthCode = CSxfTables::GetLineWidthCode(width);
    m_penStyle = style;
}

void CSxfWriter::ResetPen()
{
    m_lineTypeCode = 1;
    m_colorCode = 1;
    m_lineWidthCode = 1;
    // Style 0 is PS_SOLID, so after a reset lines are drawn again.
    m_penStyle = 0;
}

void CSxfWriter::SetFontFace(const char* face)
{
    // With a null face, or before BeginPage when there are no tables, the font code keeps its
    // previous value.
    if (face && m_tables)
        m_fontCode = m_tables->FindOrAddFont(face);
}

void CSxfWriter::SetFont(const char* face, int pointSize, COLORREF colour)
{
    SetFontFace(face);
    m_textColorCode = m_colorMap.GetCode(colour, 1);
    // The point size is stored unchanged as the text height that Text uses; TextInRect takes its
    // own size instead.
    m_textHeight = pointSize;
}

void CSxfWriter::ResetFont()
{
    m_fontCode = 1;
    m_textColorCode = 1;
    m_textHeight = 10.0;
}

int CSxfWriter::MapAlignment(int alignment)
{
    switch (alignment) {
    case 1: return 7;
    case 2: return 8;
    case 3: return 9;
    case 4: return 4;
    case 5: return 5;
    case 6: return 6;
    case 7: return 1;
    case 8: return 2;
    case 9: return 3;
    default: return 7;
    }
}

int CSxfWriter::ClassifyRect(const RECT* rect)
{
    // A null rectangle counts as degenerate in both directions. For example, left = right = 5 with
    // top 0 and bottom 10 gives 1.
    if (!rect)
        return 3;
    const bool noWidth = rect->left == rect->right;
    const bool noHeight = rect->top == rect->bottom;
    return noWidth && noHeight ? 3 : noWidth ? 1 : noHeight ? 2 : 0;
}

// --- Primitives ----------------------------------------------------------------------

BOOL CSxfWriter::Line(const POINT* from, const POINT* to)
{
    if (!m_current || !from || !to)
        return FALSE;
    // A null pen or a zero-length segment succeeds without adding a feature, so an invisible
    // stroke is not reported as a failure.
    if (m_penStyle == PS_NULL || *from == *to)
        return TRUE;
    return m_current->AddLine(m_conv.ToMmPoint(from, m_pageHeight), m_conv.ToMmPoint(to, m_pageHeight),
                              m_lineTypeCode, m_colorCode, m_lineWidthCode);
}

BOOL CSxfWriter::Circle(const POINT* centre, int radius)
{
    if (!m_current || !centre)
        return FALSE;
    if (m_penStyle == PS_NULL)
        return TRUE;
    return m_current->AddCircle(m_conv.ToMmPoint(centre, m_pageHeight), m_conv.ToMm(radius), m_lineTypeCode,
                                m_colorCode, m_lineWidthCode);
}

BOOL CSxfWriter::FillCircle(const POINT* centre, int radius, int brushStyle, int hatchStyle, COLORREF colour)
{
    // BS_NULL adds nothing. Any brush style other than BS_NULL and BS_HATCHED is filled solid.
    if (brushStyle == BS_NULL)
        return TRUE;
    if (brushStyle == BS_HATCHED)
        return FillCircleHatched(centre, radius, hatchStyle, colour);
    return FillCircleSolid(centre, radius, colour);
}

BOOL CSxfWriter::FillCircleSolid(const POINT* centre, int radius, COLORREF colour)
{
    if (!m_current || !centre)
        return FALSE;
    // Passing hatch kind 0 is what separates this solid fill from the hatched one below.
    return m_current->AddCircleFill(m_conv.ToMmPoint(centre, m_pageHeight), m_conv.ToMm(radius), 0,
                                    m_colorMap.GetCode(colour, 1));
}

BOOL CSxfWriter::FillCircleHatched(const POINT* centre, int radius, int hatchStyle, COLORREF colour)
{
    if (!m_current || !centre)
        return FALSE;
    return m_current->AddCircleFill(m_conv.ToMmPoint(centre, m_pageHeight), m_conv.ToMm(radius),
                                    CSxfFill::HatchKindFromStyle(hatchStyle), m_colorMap.GetCode(colour, 1));
}

BOOL CSxfWriter::Arc(const POINT* centre, int radius, double startAngle, double endAngle)
{
    if (!m_current || !centre)
        return FALSE;
    // Only exactly equal angles are skipped, so 0 and 360 still add a full arc.
    if (m_penStyle == PS_NULL || IsZeroSweep(startAngle, endAngle))
        return TRUE;
    return m_current->AddArc(m_conv.ToMmPoint(centre, m_pageHeight), m_conv.ToMm(radius), startAngle, endAngle,
                             m_lineTypeCode, m_colorCode, m_lineWidthCode);
}

BOOL CSxfWriter::FillSectorSolid(const POINT* centre, int radius, double startAngle, double endAngle,
                                 COLORREF colour)
{
    if (!m_current || !centre)
        return FALSE;
    // Sector fills ignore the pen style; only a zero sweep is skipped.
    if (IsZeroSweep(startAngle, endAngle))
        return TRUE;
    return m_current->AddSectorFill(m_conv.ToMmPoint(centre, m_pageHeight), m_conv.ToMm(radius), startAngle,
                                    endAngle, 0, m_colorMap.GetCode(colour, 1));
}

BOOL CSxfWriter::FillSectorHatched(const POINT* centre, int radius, double startAngle, double endAngle,
                                   int hatchStyle, COLORREF colour)
{
    if (!m_current || !centre)
        return FALSE;
    if (IsZeroSweep(startAngle, endAngle))
        return TRUE;
    return m_current->AddSectorFill(m_conv.ToMmPoint(centre, m_pageHeight), m_conv.ToMm(radius), startAngle,
                                    endAngle, CSxfFill::HatchKindFromStyle(hatchStyle),
                                    m_colorMap.GetCode(colour, 1));
}

BOOL CSxfWriter::Rectangle(const RECT* rect)
{
    if (!m_current || !rect)
        return FALSE;
    if (m_penStyle == PS_NULL)
        return TRUE;
    // A degenerate rectangle becomes one line from corner to corner: zero width gives a vertical
    // line, and zero in both directions reaches Line with equal points, so nothing is added.
    if (ClassifyRect(rect) != 0) {
        const POINT from{rect->left, rect->top}, to{rect->right, rect->bottom};
        return Line(&from, &to);
    }
    return m_current->AddRectPolyline(m_conv.ToMmRect(rect, m_pageHeight), m_lineTypeCode, m_colorCode,
                                      m_lineWidthCode);
}

BOOL CSxfWriter::FillRect(const RECT* rect, int brushStyle, int hatchStyle, COLORREF colour)
{
    if (brushStyle == BS_NULL)
        return TRUE;
    if (brushStyle == BS_HATCHED)
        return FillRectHatched(rect, hatchStyle, colour);
    return FillRectSolid(rect, colour);
}

BOOL CSxfWriter::FillRectSolid(const RECT* rect, COLORREF colour)
{
    if (!m_current || !rect)
        return FALSE;
    // A degenerate rectangle has no area, so its fill is skipped and reported as success.
    if (ClassifyRect(rect) != 0)
        return TRUE;
    return m_current->AddRectFill(m_conv.ToMmRect(rect, m_pageHeight), 0, m_colorMap.GetCode(colour, 1));
}

BOOL CSxfWriter::FillRectHatched(const RECT* rect, int hatchStyle, COLORREF colour)
{
    if (!m_current || !rect)
        return FALSE;
    if (ClassifyRect(rect) != 0)
        return TRUE;
    return m_current->AddRectFill(m_conv.ToMmRect(rect, m_pageHeight), CSxfFill::HatchKindFromStyle(hatchStyle),
                                  m_colorMap.GetCode(colour, 1));
}

BOOL CSxfWriter::TextInRect(const char* text, int pointSize, COLORREF colour, const RECT* box, int alignment,
                            BOOL wrap)
{
    if (!m_current || !box)
        return FALSE;
    // A text made only of blank lines adds nothing and succeeds.
    if (CountNonBlankLines(text) == 0)
        return TRUE;
    // TextInRect uses the current font face but its own size and colour; Text takes all three from
    // SetFont.
    return m_current->AddText(m_fontCode, pointSize, m_colorMap.GetCode(colour, 1), text,
                              m_conv.ToMmRect(box, m_pageHeight), MapAlignment(alignment), wrap);
}

BOOL CSxfWriter::Text(const char* text, const RECT* box, int alignment, BOOL wrap)
{
    if (!m_current || !box)
        return FALSE;
    if (CountNonBlankLines(text) == 0)
        return TRUE;
    return m_current->AddText(m_fontCode, m_textHeight, m_textColorCode, text, m_conv.ToMmRect(box, m_pageHeight),
                              MapAlignment(alignment), wrap);
}

BOOL CSxfWriter::Symbol(const POINT* at, int size, int kind, COLORREF colour, int brushStyle, double rotation)
{
    if (!m_current || !m_tables || !at)
        return FALSE;
    const int c = m_colorMap.GetCode(colour, 1);
    // The symbol is found or added by kind, colour code and fill, with brush style 0 (BS_SOLID)
    // meaning filled.
    const char* name = m_tables->FindOrAddSymbol(kind, c, brushStyle == 0);
    if (!name)
        return FALSE;
    // The user symbols are 10 mm wide: the placement scales them to the size.
    const int before = m_current->GetCount();
    m_current->AddSymbolPlacement(name, m_conv.ToMmPoint(at, m_pageHeight), m_conv.ToMm(size), rotation);
    return m_current->GetCount() > before;
}

// --- Groups --------------------------------------------------------------------------

CSxfGroup* CSxfWriter::CurrentGroup() const
{
    // The sheet and the groups share the feature-list base, so any current list that is not the
    // sheet is a group.
    if (!m_current || m_current == m_sheet.get())
        return nullptr;
    return static_cast<CSxfGroup*>(m_current);
}

CSxfGroup* CSxfWriter::GetGroup(int index) const
{
    return (index >= 0 && index < GetGroupCount()) ? m_groups[size_t(index)].get() : nullptr;
}

void CSxfWriter::RemoveGroup(CSxfGroup* group)
{
    // Erasing destroys the group, so a caller that holds it as the current list must move off it,
    // as EndGroup does.
    for (auto it = m_groups.begin(); it != m_groups.end(); ++it) {
        if (it->get() == group) {
            m_groups.erase(it);
            return;
        }
    }
}

BOOL CSxfWriter::BeginGroup()
{
    // With grouping off, every feature goes to the sheet and the call succeeds.
    if (!m_grouping)
        return TRUE;
    if (!m_sheet)
        return FALSE;
    // Any group still open is closed first, so only one group is open at a time.
    EndGroup();
    std::unique_ptr<CSxfGroup> group(new (std::nothrow) CSxfGroup);
    if (!group)
        return FALSE;
    // If push_back throws, the vector is left unchanged and the group is freed when the local
    // pointer goes out of scope.
    try {
        m_groups.push_back(std::move(group));
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    m_current = m_groups.back().get();
    return TRUE;
}

void CSxfWriter::EndGroup()
{
    CSxfGroup* group = CurrentGroup();
    if (!group)
        return;
    // An empty group is dropped without notice. A non-empty group whose placement cannot be added
    // to the sheet is also dropped, but it is counted as a failure and as a lost group, which
    // fails every later Save of this page.
    if (group->GetCount() > 0) {
        if (!m_sheet->AddGroupPlacement(group->GetName())) {
            RemoveGroup(group);
            CSxfApiBinding::CountFailure();
            ++m_lostGroups;
        }
    } else {
        RemoveGroup(group);
    }
    m_current = m_sheet.get();
}

BOOL CSxfWriter::PushGroup()
{
    if (!m_grouping)
        return TRUE;
    // The stack holds eight entries, and the ninth push is refused.
    if (m_groupTop + 1 >= kGroupStackSize)
        return FALSE;
    m_groupStack[++m_groupTop] = m_current;
    m_current = m_sheet.get();
    return TRUE;
}

void CSxfWriter::PopGroup()
{
    // A pop on an empty stack does nothing. With grouping off, PushGroup stores nothing, so
    // PopGroup leaves the current list as it is.
    if (m_groupTop >= 0)
        m_current = m_groupStack[m_groupTop--];
}
