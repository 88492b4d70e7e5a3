/*
 * Sends every drawing call of one CAD page either to an owned SXF writer or to the DXF document
 * m_dxf, chosen by m_sxfMode. m_sxfMode can only be TRUE while an SXF writer exists. In DXF mode
 * the calls turn page coordinates into CAD coordinates through m_dxf, map colours with MapColor
 * and add entities, blocks and groups to the document's sections. The pen linetype, colour and
 * text style, colour and height are kept between calls. The drawing methods return 1 when a
 * primitive was written or deliberately left out and 0 when it could not be written.
 */
#include "cadexport/CCadPageWriter.h"

#include "cadexport/CDxfBlocksSection.h"
#include "cadexport/CDxfEntitiesSection.h"
#include "cadexport/CDxfHatch.h"
#include "cadexport/CDxfObjectsSection.h"
#include "cadexport/CDxfTablesSection.h"
#include "cadexport/CSxfWriter.h"
#include "cadexport/CadFileDialog.h"
#include "document/TextLineCount.h"
#include "platform/errors.h"

#include <new>

namespace {

// The default DXF text style, also used when no style can be found for a face.
constexpr const char* kStandardStyle = "STANDARD";

// The items hand their texts in the lines their page shows (see CCadWriter); measured
// again with the writer's fonts, a line that just fits on the page could break.
constexpr BOOL kWrapTexts = FALSE;

bool IsEmptyText(const char* text)
{
    return CountNonBlankLines(text) == 0;
}

} // namespace

CCadPageWriter::CCadPageWriter()
{
    // Starts with the default pen and font and with grouping on, before any page is begun.
    ResetPen();
    ResetFont();
    m_grouping = TRUE;
}

CCadPageWriter::~CCadPageWriter() = default;

BOOL CCadPageWriter::CreateSxfWriter()
{
    // Any earlier SXF writer is dropped. If allocation fails, SXF mode is turned off so that later
    // calls go to the DXF document.
    m_sxf.reset();
    m_sxf.reset(new (std::nothrow) CSxfWriter);
    if (!m_sxf) {
        m_sxfMode = FALSE;
        return FALSE;
    }
    return TRUE;
}

void CCadPageWriter::SetSxfMode(BOOL sxf)
{
    // SXF mode cannot be switched on without an SXF writer; this guards every m_sxf call in the
    // methods below.
    m_sxfMode = sxf && m_sxf ? TRUE : FALSE;
}

void CCadPageWriter::SetDC(CDC* dc)
{
    // A null DC is ignored, keeping the one set before.
    if (!dc)
        return;
    m_dc = dc;
    m_dxf.SetDC(dc);
}

// --- The page

BOOL CCadPageWriter::BeginPage(int width, int height, BOOL frame)
{
    if (m_sxfMode)
        return m_sxf->BeginPage(width, height, frame);
    return m_dxf.BeginPage(width, height, frame);
}

void CCadPageWriter::EndPage()
{
    if (m_sxfMode)
        m_sxf->EndPage();
    else
        m_dxf.EndPage();
}

BOOL CCadPageWriter::Save(const char* path)
{
    m_error = 0;
    // A null or empty path fails with ERROR_BAD_PATHNAME before either writer is touched.
    if (!path || !*path) {
        m_error = ERROR_BAD_PATHNAME;
        return FALSE;
    }
    if (m_sxfMode) {
        // The last error is cleared first so that an SXF failure that sets no error can be told
        // apart and reported as ERROR_WRITE_FAULT.
        SetLastError(ERROR_SUCCESS);
        if (m_sxf->Save(path))
            return TRUE;
        m_error = GetLastError() ? GetLastError() : DWORD(ERROR_WRITE_FAULT);
        return FALSE;
    }
    if (m_dxf.Save(path))
        return TRUE;
    // The same holds for DXF: a zero error from the document becomes ERROR_WRITE_FAULT, so a
    // failed Save never leaves m_error at 0.
    m_error = m_dxf.GetError() ? m_dxf.GetError() : DWORD(ERROR_WRITE_FAULT);
    return FALSE;
}

BOOL CCadPageWriter::AskDxfFileName(CWnd* parent, CString& path, BOOL open)
{
    return AskCadFileName(parent, path, open, "DXFﾌｧｲﾙ (*.dxf)|*.dxf||", "dxf");
}

const char* CCadPageWriter::GetStyleFaceName(const char* style) const
{
    // A null style asks for the face of the current text style.
    return m_dxf.GetStyleFaceName(style ? style : m_textStyle.c_str());
}

// --- Pen and font

void CCadPageWriter::SetPen(int penStyle, COLORREF color)
{
    if (m_sxfMode) {
        // The SXF file gets the thinnest width whatever the item's pen.
        m_sxf->SetPen(penStyle, color, 1);
        return;
    }
    // In DXF mode the pen is only stored; each outline added later takes this linetype name and
    // mapped colour.
    m_penLinetype = CDxfTablesSection::GetLinetypeName(penStyle);
    m_penColor = MapColor(color);
    m_penStyle = penStyle;
}

void CCadPageWriter::ResetPen()
{
    if (m_sxfMode) {
        m_sxf->ResetPen();
        return;
    }
    m_penLinetype = "";
    // 256 is the DXF "by layer" colour; the empty linetype name is the reset linetype.
    m_penColor = 256;
    m_penStyle = 0;
}

void CCadPageWriter::SetFontFace(const char* face)
{
    if (!face)
        return;
    if (m_sxfMode) {
        m_sxf->SetFontFace(face);
        return;
    }
    CDxfTablesSection* tables = m_dxf.GetTables();
    // Without a tables section the current style is kept unchanged.
    if (!tables)
        return;
    const char* style = tables->GetStyleForFace(face);
    // A face without a style of its own, or one mapped to STANDARD, uses the fallback face's
    // style. If that has none either, STANDARD is kept.
    if (!style || CString(style) == kStandardStyle)
        style = tables->GetStyleForFace(kFallbackFace);
    m_textStyle = style ? style : kStandardStyle;
}

void CCadPageWriter::SetFont(const char* face, int pointSize, COLORREF color)
{
    if (m_sxfMode) {
        m_sxf->SetFont(face, pointSize, color);
        return;
    }
    SetFontFace(face);
    m_textColor = MapColor(color);
    // The point size is stored unchanged as the height Text uses later.
    m_textHeight = pointSize;
}

void CCadPageWriter::ResetFont()
{
    if (m_sxfMode) {
        m_sxf->ResetFont();
        return;
    }
    m_textStyle = kStandardStyle;
    m_textColor = 256;
    // The height Text uses until SetFont sets another.
    m_textHeight = 10.0;
}

// --- Outlines

int CCadPageWriter::Line(const POINT* from, const POINT* to)
{
    if (m_sxfMode)
        return m_sxf->Line(from, to);
    // When NullPen is true, nothing is written but 1 is returned, so an invisible outline is not a
    // failure.
    if (NullPen())
        return 1;
    CDxfEntitiesSection* entities = m_dxf.GetEntities();
    // A missing entities section or a null point counts as a failure (0).
    if (!entities || !from || !to)
        return 0;
    const CDxfPoint a = m_dxf.ToCadPoint(*from);
    const CDxfPoint b = m_dxf.ToCadPoint(*to);
    // The line takes the pen's linetype and colour stored by SetPen or ResetPen.
    return entities->AddLine(&a, &b, m_penLinetype, m_penColor) ? 1 : 0;
}

int CCadPageWriter::Circle(const POINT* centre, int radius)
{
    if (m_sxfMode)
        return m_sxf->Circle(centre, radius);
    if (NullPen())
        return 1;
    CDxfEntitiesSection* entities = m_dxf.GetEntities();
    if (!entities || !centre)
        return 0;
    const CDxfPoint c = m_dxf.ToCadPoint(*centre);
    // The radius goes through the same length scale as the points, so circle and centre stay in
    // proportion.
    return entities->AddCircle(&c, CDxfDocument::ToCadLength(radius), m_penLinetype, m_penColor) ? 1 : 0;
}

int CCadPageWriter::Arc(const POINT* centre, int radius, double startAngle, double endAngle)
{
    if (m_sxfMode)
        return m_sxf->Arc(centre, radius, startAngle, endAngle);
    if (NullPen())
        return 1;
    CDxfEntitiesSection* entities = m_dxf.GetEntities();
    if (!entities || !centre)
        return 0;
    const CDxfPoint c = m_dxf.ToCadPoint(*centre);
    // The angles are passed on as given; only the centre and radius are converted.
    return entities->AddArc(&c, CDxfDocument::ToCadLength(radius), startAngle, endAngle, m_penLinetype,
                            m_penColor)
               ? 1
               : 0;
}

int CCadPageWriter::Rectangle(const RECT* rect)
{
    if (m_sxfMode)
        return m_sxf->Rectangle(rect);
    if (NullPen())
        return 1;
    CDxfEntitiesSection* entities = m_dxf.GetEntities();
    if (!entities || !rect)
        return 0;
    const CDxfBox box = m_dxf.ToCadRect(*rect);
    return entities->AddRectangle(&box, m_penLinetype, m_penColor) ? 1 : 0;
}

// --- Fills

int CCadPageWriter::FillCircle(const POINT* centre, int radius, int brushStyle, int hatchStyle, COLORREF color)
{
    if (m_sxfMode)
        return m_sxf->FillCircle(centre, radius, brushStyle, hatchStyle, color);
    // Brush style 1 writes nothing and succeeds; 2 hatches with hatchStyle; any other value fills
    // solid.
    if (brushStyle == 1)
        return 1;
    if (brushStyle == 2)
        return FillCircleHatched(centre, radius, hatchStyle, color);
    return FillCircleSolid(centre, radius, color);
}

int CCadPageWriter::FillCircleSolid(const POINT* centre, int radius, COLORREF color)
{
    if (m_sxfMode)
        return m_sxf->FillCircleSolid(centre, radius, color);
    CDxfEntitiesSection* entities = m_dxf.GetEntities();
    if (!entities || !centre)
        return 0;
    const CDxfPoint c = m_dxf.ToCadPoint(*centre);
    // Fills use their own mapped colour, not the pen's, and the kSolid pattern.
    return entities->AddFilledCircle(&c, CDxfDocument::ToCadLength(radius), CDxfHatch::kSolid, MapColor(color)) ? 1
                                                                                                                : 0;
}

int CCadPageWriter::FillCircleHatched(const POINT* centre, int radius, int hatchStyle, COLORREF color)
{
    if (m_sxfMode)
        return m_sxf->FillCircleHatched(centre, radius, hatchStyle, color);
    CDxfEntitiesSection* entities = m_dxf.GetEntities();
    if (!entities || !centre)
        return 0;
    const CDxfPoint c = m_dxf.ToCadPoint(*centre);
    // The hatch pattern comes from the item's hatch style through CDxfHatch.
    return entities->AddFilledCircle(&c, CDxfDocument::ToCadLength(radius),
                                     CDxfHatch::PatternFromHatchStyle(hatchStyle), MapColor(color))
               ? 1
               : 0;
}

int CCadPageWriter::FillSectorSolid(const POINT* centre, int radius, double startAngle, double endAngle,
                                    COLORREF color)
{
    if (m_sxfMode)
        return m_sxf->FillSectorSolid(centre, radius, startAngle, endAngle, color);
    CDxfEntitiesSection* entities = m_dxf.GetEntities();
    if (!entities || !centre)
        return 0;
    const CDxfPoint c = m_dxf.ToCadPoint(*centre);
    // A solid sector: the same centre and radius conversion as the circle, with the angles
    // unchanged.
    return entities->AddFilledSector(&c, CDxfDocument::ToCadLength(radius), startAngle, endAngle, CDxfHatch::kSolid,
                                     MapColor(color))
               ? 1
               : 0;
}

int CCadPageWriter::FillSectorHatched(const POINT* centre, int radius, double startAngle, double endAngle,
                                      int hatchStyle, COLORREF color)
{
    if (m_sxfMode)
        return m_sxf->FillSectorHatched(centre, radius, startAngle, endAngle, hatchStyle, color);
    CDxfEntitiesSection* entities = m_dxf.GetEntities();
    if (!entities || !centre)
        return 0;
    const CDxfPoint c = m_dxf.ToCadPoint(*centre);
    // The hatched sector is the solid one with the pattern taken from hatchStyle.
    return entities->AddFilledSector(&c, CDxfDocument::ToCadLength(radius), startAngle, endAngle,
                                     CDxfHatch::PatternFromHatchStyle(hatchStyle), MapColor(color))
               ? 1
               : 0;
}

int CCadPageWriter::FillRect(const RECT* rect, int brushStyle, int hatchStyle, COLORREF color)
{
    if (m_sxfMode)
        return m_sxf->FillRect(rect, brushStyle, hatchStyle, color);
    // The same brush rule as FillCircle: 1 writes nothing, 2 hatches, anything else fills solid.
    if (brushStyle == 1)
        return 1;
    if (brushStyle == 2)
        return FillRectHatched(rect, hatchStyle, color);
    return FillRectSolid(rect, color);
}

int CCadPageWriter::FillRectSolid(const RECT* rect, COLORREF color)
{
    if (m_sxfMode)
        return m_sxf->FillRectSolid(rect, color);
    CDxfEntitiesSection* entities = m_dxf.GetEntities();
    if (!entities || !rect)
        return 0;
    const CDxfBox box = m_dxf.ToCadRect(*rect);
    // The rectangle goes through ToCadRect, so its corners are converted like the points of the
    // outlines.
    return entities->AddFilledRect(&box, CDxfHatch::kSolid, MapColor(color)) ? 1 : 0;
}

int CCadPageWriter::FillRectHatched(const RECT* rect, int hatchStyle, COLORREF color)
{
    if (m_sxfMode)
        return m_sxf->FillRectHatched(rect, hatchStyle, color);
    CDxfEntitiesSection* entities = m_dxf.GetEntities();
    if (!entities || !rect)
        return 0;
    const CDxfBox box = m_dxf.ToCadRect(*rect);
    return entities->AddFilledRect(&box, CDxfHatch::PatternFromHatchStyle(hatchStyle), MapColor(color)) ? 1 : 0;
}

// --- Texts and symbols

int CCadPageWriter::TextInRect(const char* text, int pointSize, COLORREF color, const RECT* box, int alignment)
{
    // Text made only of blank lines is left out as a success, in both modes, before the mode is
    // checked.
    if (IsEmptyText(text))
        return 1;
    if (m_sxfMode)
        return m_sxf->TextInRect(text, pointSize, color, box, alignment, kWrapTexts);
    CDxfEntitiesSection* entities = m_dxf.GetEntities();
    if (!entities || !box)
        return 0;
    const CDxfBox cadBox = m_dxf.ToCadRect(*box);
    // TextInRect brings its own size and colour; only the style comes from the last SetFontFace.
    const BOOL added = entities->AddText(m_textStyle.c_str(), double(pointSize), MapColor(color), text, &cadBox,
                                         alignment, kWrapTexts);
    return added ? 1 : 0;
}

int CCadPageWriter::Text(const char* text, const RECT* box, int alignment)
{
    if (IsEmptyText(text))
        return 1;
    if (m_sxfMode)
        return m_sxf->Text(text, box, alignment, kWrapTexts);
    CDxfEntitiesSection* entities = m_dxf.GetEntities();
    if (!entities || !box)
        return 0;
    const CDxfBox cadBox = m_dxf.ToCadRect(*box);
    // Text uses the height and colour stored by SetFont or ResetFont, with the current style.
    const BOOL added =
        entities->AddText(m_textStyle.c_str(), m_textHeight, m_textColor, text, &cadBox, alignment, kWrapTexts);
    return added ? 1 : 0;
}

int CCadPageWriter::Symbol(const POINT* at, int size, int kind, COLORREF color, int brushStyle, double rotation)
{
    if (m_sxfMode)
        return m_sxf->Symbol(at, size, kind, color, brushStyle, rotation);
    CDxfBlocksSection* blocks = m_dxf.GetBlocks();
    CDxfEntitiesSection* entities = m_dxf.GetEntities();
    if (!blocks || !entities || !at)
        return 0;
    // Symbol blocks are found or added by kind, mapped colour and whether brushStyle is 0, so
    // equal symbols share one block; a null name is a failure.
    const char* name = blocks->FindOrAddSymbol(kind, MapColor(color), brushStyle == 0);
    if (!name)
        return 0;
    const CDxfPoint p = m_dxf.ToCadPoint(*at);
    // The blocks are 10 units across: the insert scales them to the size in millimetres.
    return entities->AddInsert(name, &p, CDxfDocument::ToCadLength(size), rotation) ? 1 : 0;
}

// --- Groups

int CCadPageWriter::BeginGroup()
{
    if (m_sxfMode)
        return m_sxf->BeginGroup();
    // With grouping off, no group is opened and 1 is returned.
    if (!m_grouping)
        return 1;
    CDxfObjectsSection* objects = m_dxf.GetObjects();
    return objects && objects->BeginGroup() ? 1 : 0;
}

void CCadPageWriter::EndGroup()
{
    if (m_sxfMode) {
        m_sxf->EndGroup();
        return;
    }
    // In DXF mode the close goes to the objects section whenever it exists, grouping on or off.
    if (CDxfObjectsSection* objects = m_dxf.GetObjects())
        objects->EndGroup();
}

int CCadPageWriter::PushGroup()
{
    if (m_sxfMode)
        return m_sxf->PushGroup();
    // With grouping off, no nested group is pushed and 1 is returned, as in BeginGroup.
    if (!m_grouping)
        return 1;
    CDxfObjectsSection* objects = m_dxf.GetObjects();
    return objects && objects->PushGroup() ? 1 : 0;
}

void CCadPageWriter::PopGroup()
{
    if (m_sxfMode) {
        m_sxf->PopGroup();
        return;
    }
    if (CDxfObjectsSection* objects = m_dxf.GetObjects())
        objects->PopGroup();
}

void CCadPageWriter::EnableGrouping(BOOL enable)
{
    // The SXF writer keeps its own grouping switch; the DXF flag is left unchanged in SXF mode.
    if (m_sxfMode) {
        m_sxf->EnableGrouping(enable);
        return;
    }
    m_grouping = enable ? TRUE : FALSE;
}
