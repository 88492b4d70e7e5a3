/*
 * Builds the ENTITIES section from drawing primitives. Each adder makes one entity in the list's
 * arena through AddEntity, sets its linetype, colour and geometry, and passes the outcome to
 * Finish. Finish either drops the entity again or adds its handle to the objects section's group.
 * AddText first wraps the text with the document's device context, or with a measuring DC made for
 * the call, and measures each wrapped line at the font's true size. It then stacks one MTEXT per
 * non-blank line inside the box according to the alignment. WriteBody writes the entities in the
 * order they were added.
 */
#include "cadexport/CDxfEntitiesSection.h"

#include "cadexport/CDxfArc.h"
#include "cadexport/CDxfCircle.h"
#include "cadexport/CDxfCircleHatch.h"
#include "cadexport/CDxfDocument.h"
#include "cadexport/CDxfInsert.h"
#include "cadexport/CDxfLine.h"
#include "cadexport/CDxfLwPolyline.h"
#include "cadexport/CDxfMText.h"
#include "cadexport/CDxfObjectsSection.h"
#include "cadexport/CDxfPolygonHatch.h"
#include "cadexport/CDxfSectorHatch.h"
#include "cadexport/DxfGroups.h"
#include "document/CFontAttr.h"
#include "document/TextLineCount.h"
#include "platform/CDC.h"
#include "platform/MeasureDC.h"
#include "platform/cp932.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

template <class T>
T* CDxfEntitiesSection::AddEntity(int type, int hatchKind)
{
    // The list builds the entity in its arena from the type, and from the hatch kind for HATCH.
    // The cast holds only because every caller here pairs T with the matching type and kind.
    return static_cast<T*>(m_entities.Add(type, hatchKind));
}

BOOL CDxfEntitiesSection::Finish(BOOL ok)
{
    // Finish works only on the entity just added. The adders call it straight after AddEntity, so
    // RemoveLast(1) and GetAt(count - 1) both reach that entity.
    if (!ok) {
        m_entities.RemoveLast(1);
        return FALSE;
    }
    // Without a document or an objects section the entity stays in the drawing but joins no group.
    CDxfObjectsSection* objects = GetDocument() ? GetDocument()->GetObjects() : nullptr;
    if (objects)
        objects->AddToGroup(m_entities.GetAt(m_entities.GetCount() - 1)->GetHandle());
    return TRUE;
}

BOOL CDxfEntitiesSection::AddLine(const CDxfPoint* from, const CDxfPoint* to, const char* linetype,
                                  int color)
{
    if (!from || !to)
        return FALSE;
    CDxfLine* line = AddEntity<CDxfLine>(CDxfEntity::kLine);
    if (!line)
        return FALSE;
    // Linetype and colour are set before the geometry. If Set fails, Finish still removes the
    // whole entity.
    line->SetLinetype(linetype);
    line->SetColor(color);
    return Finish(line->Set(*from, *to));
}

BOOL CDxfEntitiesSection::AddCircle(const CDxfPoint* centre, double radius, const char* linetype, int color)
{
    if (!centre)
        return FALSE;
    CDxfCircle* circle = AddEntity<CDxfCircle>(CDxfEntity::kCircle);
    if (!circle)
        return FALSE;
    circle->SetLinetype(linetype);
    circle->SetColor(color);
    return Finish(circle->Set(*centre, radius));
}

BOOL CDxfEntitiesSection::AddArc(const CDxfPoint* centre, double radius, double startAngle, double endAngle,
                                 const char* linetype, int color)
{
    if (!centre)
        return FALSE;
    CDxfArc* arc = AddEntity<CDxfArc>(CDxfEntity::kArc);
    if (!arc)
        return FALSE;
    arc->SetLinetype(linetype);
    arc->SetColor(color);
    return Finish(arc->Set(*centre, radius, startAngle, endAngle));
}

BOOL CDxfEntitiesSection::AddRectangle(const CDxfBox* box, const char* linetype, int color)
{
    if (!box)
        return FALSE;
    CDxfLwPolyline* polyline = AddEntity<CDxfLwPolyline>(CDxfEntity::kLwPolyline);
    if (!polyline)
        return FALSE;
    polyline->SetLinetype(linetype);
    polyline->SetColor(color);
    return Finish(polyline->SetBox(*box));
}

BOOL CDxfEntitiesSection::AddFilledCircle(const CDxfPoint* centre, double radius, int pattern, int color)
{
    if (!centre)
        return FALSE;
    CDxfCircleHatch* hatch = AddEntity<CDxfCircleHatch>(CDxfEntity::kHatch, CDxfHatch::kCircle);
    if (!hatch)
        return FALSE;
    const BOOL ok = hatch->Set(*centre, radius, pattern, color);
    // The pattern is read back from the hatch after Set rather than taken from the argument, so
    // the linetype matches what the hatch keeps. A pattern hatch gets CONTINUOUS; a solid one
    // keeps "", the layer's linetype. The linetype is set even after a failed Set, because Finish
    // then removes the hatch anyway.
    hatch->SetLinetype(hatch->GetPattern() != CDxfHatch::kSolid ? "CONTINUOUS" : "");
    return Finish(ok);
}

BOOL CDxfEntitiesSection::AddFilledSector(const CDxfPoint* centre, double radius, double startAngle,
                                          double endAngle, int pattern, int color)
{
    if (!centre)
        return FALSE;
    CDxfSectorHatch* hatch = AddEntity<CDxfSectorHatch>(CDxfEntity::kHatch, CDxfHatch::kSector);
    if (!hatch)
        return FALSE;
    const BOOL ok = hatch->Set(*centre, radius, startAngle, endAngle, pattern, color);
    hatch->SetLinetype(hatch->GetPattern() != CDxfHatch::kSolid ? "CONTINUOUS" : "");
    return Finish(ok);
}

BOOL CDxfEntitiesSection::AddFilledRect(const CDxfBox* box, int pattern, int color)
{
    if (!box)
        return FALSE;
    CDxfPolygonHatch* hatch = AddEntity<CDxfPolygonHatch>(CDxfEntity::kHatch, CDxfHatch::kPolygon);
    if (!hatch)
        return FALSE;
    const BOOL ok = hatch->Set(*box, pattern, color);
    hatch->SetLinetype(hatch->GetPattern() != CDxfHatch::kSolid ? "CONTINUOUS" : "");
    return Finish(ok);
}

BOOL CDxfEntitiesSection::AddInsert(const char* blockName, const CDxfPoint* at, double sizeMm, double rotation)
{
    if (!at)
        return FALSE;
    CDxfInsert* insert = AddEntity<CDxfInsert>(CDxfEntity::kInsert);
    if (!insert)
        return FALSE;
    // The symbol blocks are 10 units across, so a 5 mm marker gets scale 0.5 in both x and y.
    const double scale = sizeMm / 10;
    return Finish(insert->Set(blockName, *at, scale, scale, rotation));
}

BOOL CDxfEntitiesSection::AddMTextLine(const char* style, double pointSize, int color, const char* line,
                                       const CDxfBox* box, int attachment, double lineWidth)
{
    if (!box)
        return FALSE;
    CDxfMText* mtext = AddEntity<CDxfMText>(CDxfEntity::kMText);
    if (!mtext)
        return FALSE;
    mtext->SetColor(color);
    const BOOL ok = mtext->Set(style, pointSize, line, *box, attachment, 1);
    // A non-finite lineWidth skips the widening. Otherwise the width asked for is the measured
    // width plus one text height; for example, a 40 mm line at text height 3.5 asks for 43.5 mm.
    if (ok && std::isfinite(lineWidth))
        mtext->WidenTo(lineWidth + mtext->GetHeight());
    return Finish(ok);
}

void CDxfEntitiesSection::SetTextBox(const CDxfBox& box)
{
    m_textBox = box;
    // m_textWidth is the width AddText wraps to when wrap is on.
    m_textWidth = box.x2 - box.x1;
}

BOOL CDxfEntitiesSection::WrapText(const char* style, double pointSize, const char* text, double width)
{
    CDxfDocument* document = GetDocument();
    const char* face = document ? document->GetStyleFaceName(style) : "";
    // Measuring needs a DC. Without one in the document, a measuring DC is made for this call, and
    // screen frees it only after the RestoreDC below has run.
    CDC* dc = document ? document->GetDC() : nullptr;
    std::unique_ptr<CDC> screen;
    if (!dc) {
        screen = CreateMeasureDC();
        dc = screen.get();
    }
    // The font in whole tenths of a point, as the point-font creation takes it.
    const double tenths = pointSize * 10;
    // Rejects sizes under a tenth of a point, non-finite sizes (NaN fails both comparisons) and
    // sizes too large for the height. The height truncates: 10.55 points gives 105.
    if (!(tenths >= 1 && tenths < double(INT_MAX)))
        return FALSE;
    LOGFONT log;
    log.lfHeight = LONG(tenths);
    log.lfWeight = FW_NORMAL;
    log.lfCharSet = SHIFTJIS_CHARSET;
    // SafeTruncateLength cuts the face to at most LF_FACESIZE - 1 bytes so that the copy fits the
    // face-name array.
    const int faceLength = SafeTruncateLength(face, int(std::strlen(face)), LF_FACESIZE - 1);
    std::memcpy(log.lfFaceName, face, size_t(faceLength));
    CFont font;
    if (!CreatePointFontIndirect(&font, log, dc))
        return FALSE;
    // RestoreDC puts back the DC's own font after both fonts made here have been selected,
    // including the one from MeasureTrueWidths. It runs before font is destroyed at the end of the
    // method.
    const int saved = dc->SaveDC();
    if (saved == 0)
        return FALSE;
    dc->SelectObject(font);
    // The earlier text's paragraphs, wrapped lines and widths are cleared, so GetWrapper
    // afterwards holds only this text.
    m_paragraphs.RemoveAll();
    m_wrapper.RemoveAll();
    m_lineWidths.clear();
    BOOL ok = m_paragraphs.AddTextLines(text);
    // Every paragraph's wrapped lines are appended to the one wrapper in order. The first failure
    // ends the loop.
    for (int i = 0; ok && i < m_paragraphs.GetCount(); ++i)
        ok = m_wrapper.Wrap(dc, m_paragraphs.GetAt(i), width);
    if (ok)
        ok = MeasureTrueWidths(dc, log);
    dc->RestoreDC(saved);
    return ok;
}

BOOL CDxfEntitiesSection::MeasureTrueWidths(CDC* dc, const LOGFONT& log)
{
    // The wrap measured the lines with the font's height rounded to whole pixels of the
    // reference screen (10 points: 13 pixels for 13.3), so a line can be wider at true
    // size. A font ten times as large rounds a tenth as much; its widths, scaled back
    // by the true height over the height it got, are the true widths.
    constexpr int kScale = 10;
    const int dpiX = dc->GetDeviceCaps(LOGPIXELSX), dpiY = dc->GetDeviceCaps(LOGPIXELSY);
    // The scaled height must still fit in an int for the multiplication and for MulDiv.
    if (dpiX <= 0 || dpiY <= 0 || std::abs((long long)log.lfHeight) > INT_MAX / kScale)
        return FALSE;
    LOGFONT large = log;
    large.lfHeight = log.lfHeight * kScale;
    // The pixel height of the large font is tenths × dpi / 720, rounded. For example, 10 points
    // gives lfHeight 100 and large 1000, and at 96 dpi MulDiv gives 133 for 133.33.
    const int pixels = std::abs(MulDiv(dpiY, int(large.lfHeight), 720));
    CFont font;
    if (pixels <= 0 || !CreatePointFontIndirect(&font, large, dc))
        return FALSE;
    dc->SelectObject(font);
    // This is the exact pixel height over the rounded one: 133.33 / 133 ≈ 1.0025 in the example.
    const double toTrueSize = double(dpiY) * large.lfHeight / 720 / pixels;
    try {
        m_lineWidths.reserve(size_t(m_wrapper.GetCount()));
        for (int i = 0; i < m_wrapper.GetCount(); ++i) {
            const char* line = m_wrapper.GetAt(i);
            const SIZE size = dc->GetTextExtent(line, int(std::strlen(line)));
            // The ten-times extent is scaled to the true height, divided by 10, then turned from
            // pixels into millimetres. For example, 1330 px at 96 dpi gives 1330 × 1.0025 / 10 ×
            // 25.4 / 96 ≈ 35.3 mm.
            m_lineWidths.push_back(size.cx * toTrueSize / kScale * 25.4 / dpiX);
        }
    } catch (const std::bad_alloc&) {
        // A failed allocation leaves the widths short. AddText then fails through WrapText before
        // it adds any line.
        return FALSE;
    }
    return TRUE;
}

BOOL CDxfEntitiesSection::AddText(const char* style, double pointSize, int color, const char* text,
                                  const CDxfBox* box, int alignment, BOOL wrap)
{
    // An alignment outside 1-9 is not rejected; it places the text like 1, at the top with
    // attachment 1.
    if (!style || !text || !box || !IsFiniteBox(*box) || !std::isfinite(pointSize))
        return FALSE;
    SetTextBox(*box);
    // Without wrap the width is CTextWrapper::kWholeLine, so lines break only at line feeds.
    if (!WrapText(style, pointSize, text, wrap ? m_textWidth : CTextWrapper::kWholeLine))
        return FALSE;

    const int n = m_wrapper.GetCount();
    const double h = m_wrapper.GetLineHeight();
    const double total = m_wrapper.GetTotalHeight();
    const CDxfBox& b = m_textBox;
    // y is the top of the first line: y2 for alignments 1-3, the block centred for 4-6, and the
    // total height above y1 for 7-9. For example, with y1 10, y2 50 and total 15, alignments 4-6
    // start at 30 + 7.5 = 37.5 and 7-9 at 25.
    double y = b.y2;
    if (alignment >= 4 && alignment <= 6)
        y = b.y1 + (b.y2 - b.y1) / 2 + total / 2;
    else if (alignment >= 7 && alignment <= 9)
        y = b.y1 + total;
    // The alignment's column picks the MTEXT attachment: 1, 4 and 7 give 1; 2, 5 and 8 give 2; 3,
    // 6 and 9 give 3.
    int attachment = 1;
    if (alignment == 2 || alignment == 5 || alignment == 8)
        attachment = 2;
    else if (alignment == 3 || alignment == 6 || alignment == 9)
        attachment = 3;

    BOOL result = TRUE;
    for (int i = 0; i < n; ++i) {
        const char* line = m_wrapper.GetAt(i);
        // A blank line (an empty paragraph, or spaces and tabs alone) only moves the next
        // lines down.
        if (!IsBlankLine(line)) {
            // Each line box spans the full width of the text box and one line height below y.
            const CDxfBox lineBox = {b.x1, y - h, b.x2, y};
            // A line that cannot be written is left out and reported; the others stay.
            if (!AddMTextLine(style, pointSize, color, line, &lineBox, attachment, m_lineWidths[size_t(i)]))
                result = FALSE;
        }
        y -= h;
    }
    return result;
}

BOOL CDxfEntitiesSection::AddPageFrame()
{
    // The frame goes through AddEntity but not Finish, so it joins no group, and a failed SetBox
    // removes it here directly.
    double w = 0, h = 0;
    GetPageSizeMm(&w, &h);
    CDxfLwPolyline* frame = AddEntity<CDxfLwPolyline>(CDxfEntity::kLwPolyline);
    if (!frame)
        return FALSE;
    if (!frame->SetBox({0.0, 0.0, w, h})) {
        m_entities.RemoveLast(1);
        return FALSE;
    }
    return TRUE;
}

void CDxfEntitiesSection::SetEntityReactor(int entityHandle, int groupHandle)
{
    // The lookup uses the list's hint and binary search over handles.
    if (CDxfEntity* entity = m_entities.Find(entityHandle))
        entity->SetReactor(groupHandle);
}

// Entities are written in the order they were added, and the section stops at the first write that
// fails.
BOOL CDxfEntitiesSection::WriteBody(CDxfStream& file)
{
    if (!DxfWriteText(file, 2, "ENTITIES"))
        return FALSE;
    for (int i = 0; i < m_entities.GetCount(); ++i)
        if (!m_entities.GetAt(i)->Write(file))
            return FALSE;
    return TRUE;
}
