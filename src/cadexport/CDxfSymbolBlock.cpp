/*
 * Builds a symbol block's entities once, names the block by kind, fill and colour, and passes
 * owner and paper-space flag on to every entity. Build calls the subclass's CreateEntities, whose
 * Add helpers hand each new entity to Adopt; the block owns and deletes them.
 */
#include "cadexport/CDxfSymbolBlock.h"

#include "cadexport/CDxfCircle.h"
#include "cadexport/CDxfCircleHatch.h"
#include "cadexport/CDxfLine.h"
#include "cadexport/CDxfLwPolyline.h"
#include "cadexport/CDxfPolygonHatch.h"
#include "cadexport/CDxfTriangleHatch.h"
#include "cadexport/DxfGroups.h"

#include <new>
#include <string>

CDxfSymbolBlock::~CDxfSymbolBlock()
{
    for (CDxfEntity* entity : m_entities)
        delete entity;
}

const char* CDxfSymbolBlock::GetNamePart(int kind)
{
    // Indexed by kind; an unknown kind gives an empty name part.
    static const char* const names[kKindCount] = {
        "SYM_CIRCLE", "SYM_HISHI", "SYM_RECTANGLE", "SYM_TRIANGLE", "SYM_INVTRIANGLE",
        "SYM_CROSS", "SYM_PLUS", "SYM_DOT", "SYM_WATERLEVEL",
    };
    return kind >= 0 && kind < kKindCount ? names[kind] : "";
}

void CDxfSymbolBlock::SetOwner(int handle)
{
    CDxfBlock::SetOwner(handle);
    for (CDxfEntity* entity : m_entities)
        entity->SetOwner(handle);
}

void CDxfSymbolBlock::SetPaperSpace(int flag)
{
    CDxfBlock::SetPaperSpace(flag);
    for (CDxfEntity* entity : m_entities)
        entity->SetPaperSpace(flag);
}

BOOL CDxfSymbolBlock::WriteGeometry(CDxfStream& file)
{
    for (CDxfEntity* entity : m_entities)
        if (!entity->Write(file))
            return FALSE;
    return TRUE;
}

BOOL CDxfSymbolBlock::Build(int color, BOOL filled)
{
    // A block already built is left as it is, so its first colour and fill stay.
    if (!m_entities.empty())
        return TRUE;
    // A failed helper may leave some entities already made, so all are deleted to let a later
    // Build start clean.
    if (!CreateEntities(filled)) {
        for (CDxfEntity* entity : m_entities)
            delete entity;
        m_entities.clear();
        return FALSE;
    }
    for (CDxfEntity* entity : m_entities) {
        entity->SetColor(color);
        // Entities are made after any earlier SetOwner call, so they take the block's owner here.
        entity->SetOwner(GetOwner());
    }
    SetName(color, filled);
    return TRUE;
}

BOOL CDxfSymbolBlock::Matches(int kind, int color, BOOL filled) const
{
    // Fill is compared as 0 or 1, so any nonzero filled value matches TRUE.
    return m_kind == kind && m_color == color && (m_filled ? 1 : 0) == (filled ? 1 : 0);
}

CDxfEntity* CDxfSymbolBlock::GetEntity(int index) const
{
    return index >= 0 && index < GetEntityCount() ? m_entities[size_t(index)] : nullptr;
}

void CDxfSymbolBlock::SetName(int color, BOOL filled)
{
    m_color = color;
    m_filled = filled ? TRUE : FALSE;
    std::string digits = DxfIntText(color, 0);
    // Colour 7 gives digits 007, so a filled block's name ends in _S007; a negative colour is not
    // padded.
    if (digits.size() < 3 && color >= 0)
        digits.insert(0, 3 - digits.size(), '0');
    const std::string name = std::string(GetNamePart(m_kind)) + (filled ? "_S" : "_H") + digits;
    CDxfBlock::SetName(name.c_str());
}

BOOL CDxfSymbolBlock::Adopt(CDxfEntity* entity)
{
    if (!entity)
        return FALSE;
    // Failing to store the entity frees it here, so on FALSE the caller never owns it.
    try {
        m_entities.push_back(entity);
    } catch (const std::bad_alloc&) {
        delete entity;
        return FALSE;
    }
    return TRUE;
}

BOOL CDxfSymbolBlock::AddLine(double x1, double y1, double x2, double y2)
{
    CDxfLine* line = new (std::nothrow) CDxfLine;
    if (!Adopt(line))
        return FALSE;
    // The entity is adopted before Set, so a failed Set still leaves it in the list for Build to
    // delete.
    return line->Set({x1, y1}, {x2, y2});
}

BOOL CDxfSymbolBlock::AddCircle(double radius, BOOL filled)
{
    if (filled) {
        CDxfCircleHatch* hatch = new (std::nothrow) CDxfCircleHatch;
        // Solid hatch colour 256 is replaced by Build's SetColor afterwards.
        return Adopt(hatch) && hatch->Set({0, 0}, radius, CDxfHatch::kSolid, 256);
    }
    CDxfCircle* circle = new (std::nothrow) CDxfCircle;
    return Adopt(circle) && circle->Set({0, 0}, radius);
}

BOOL CDxfSymbolBlock::AddBox(const CDxfBox& box, BOOL diamond, BOOL filled)
{
    if (filled) {
        CDxfPolygonHatch* hatch = new (std::nothrow) CDxfPolygonHatch;
        if (!Adopt(hatch))
            return FALSE;
        hatch->SetDiamond(diamond);
        return hatch->Set(box, CDxfHatch::kSolid, 256);
    }
    CDxfLwPolyline* polyline = new (std::nothrow) CDxfLwPolyline;
    if (!Adopt(polyline))
        return FALSE;
    polyline->SetDiamond(diamond);
    return polyline->SetBox(box);
}

BOOL CDxfSymbolBlock::AddTriangle(const CDxfPoint& p1, const CDxfPoint& p2, const CDxfPoint& p3, BOOL filled)
{
    if (filled) {
        CDxfTriangleHatch* hatch = new (std::nothrow) CDxfTriangleHatch;
        return Adopt(hatch) && hatch->Set(p1, p2, p3, CDxfHatch::kSolid, 256);
    }
    // Hollow triangles are three separate lines rather than one closed outline.
    return AddLine(p1.x, p1.y, p2.x, p2.y) && AddLine(p2.x, p2.y, p3.x, p3.y) && AddLine(p3.x, p3.y, p1.x, p1.y);
}
