// The ENTITIES section: every primitive of the page in the order drawn. Each adder
// creates one entity (text one MTEXT per wrapped line), registers it with the current
// group and returns TRUE; FALSE when the entity cannot be made or its data cannot be
// written (a coordinate that is not finite), and then nothing of it stays in the
// drawing.
#pragma once

#include "cadexport/CDxfEntityList.h"
#include "cadexport/CDxfSection.h"
#include "cadexport/DxfTypes.h"
#include "document/CTextLineList.h"
#include "document/CTextWrapper.h"
#include "platform/gdi.h"

#include <vector>

class CDC;
class CDxfEntity;

class CDxfEntitiesSection : public CDxfSection {
public:
    BOOL WriteBody(CDxfStream& file) override;

    // Linetype: a name from CDxfTablesSection::GetLinetypeName or "" (null counts as "");
    // colour: a DXF colour index (outside 0-256 the entity keeps 256, by layer).
    BOOL AddLine(const CDxfPoint* from, const CDxfPoint* to, const char* linetype, int color);
    BOOL AddCircle(const CDxfPoint* centre, double radius, const char* linetype, int color);
    // Angles in degrees counter-clockwise from the x axis.
    BOOL AddArc(const CDxfPoint* centre, double radius, double startAngle, double endAngle,
                const char* linetype, int color);
    // A closed LWPOLYLINE over the box.
    BOOL AddRectangle(const CDxfBox* box, const char* linetype, int color);
    // HATCHes; pattern 0 is a solid fill, 1-6 the line patterns (with linetype
    // "CONTINUOUS").
    BOOL AddFilledCircle(const CDxfPoint* centre, double radius, int pattern, int color);
    BOOL AddFilledSector(const CDxfPoint* centre, double radius, double startAngle, double endAngle,
                         int pattern, int color);
    BOOL AddFilledRect(const CDxfBox* box, int pattern, int color);
    // An INSERT of the block scaled to size / 10 (the blocks are 10 units across).
    BOOL AddInsert(const char* blockName, const CDxfPoint* at, double sizeMm, double rotation);
    // The text split at line feeds and, with wrap, each line wrapped to the box width
    // with the style's face measured on the page model's device context; one MTEXT per
    // non-empty line, the block of lines placed in the box by the alignment (1-9).
    // FALSE when the font or the wrap fails (nothing added) or when a line cannot be
    // added (the lines that could stay).
    BOOL AddText(const char* style, double pointSize, int color, const char* text, const CDxfBox* box,
                 int alignment, BOOL wrap = TRUE);
    // One MTEXT of one line in its line box. Its reference width is the box width, or,
    // when the line is wider at the font's true size (lineWidth, mm) than that leaves
    // room for, that width and one text height more, so that a CAD program never wraps
    // the line.
    BOOL AddMTextLine(const char* style, double pointSize, int color, const char* line, const CDxfBox* box,
                      int attachment, double lineWidth = 0);
    // The page frame: a closed LWPOLYLINE over the whole page, in no group.
    BOOL AddPageFrame();

    // The entity with that handle names the group as reactor; nothing when not found.
    void SetEntityReactor(int entityHandle, int groupHandle);

    const CDxfEntityList& GetEntityList() const { return m_entities; }
    // The wrapped lines of the last AddText.
    const CTextWrapper& GetWrapper() const { return m_wrapper; }

private:
    // Registers the last entity with the current group and returns TRUE; or, when ok
    // is FALSE, removes it again and returns FALSE.
    BOOL Finish(BOOL ok);
    template <class T>
    T* AddEntity(int type, int hatchKind = 1);
    void SetTextBox(const CDxfBox& box);
    BOOL WrapText(const char* style, double pointSize, const char* text, double width);
    // m_lineWidths for the wrapped lines; the font of log (in tenths of a point) is
    // selected into dc, which the caller restores.
    BOOL MeasureTrueWidths(CDC* dc, const LOGFONT& log);

    CDxfEntityList m_entities;
    CTextLineList m_paragraphs;
    CTextWrapper m_wrapper;
    std::vector<double> m_lineWidths; // of the wrapped lines at the font's true size, mm
    CDxfBox m_textBox;
    double m_textWidth = 0;
};
