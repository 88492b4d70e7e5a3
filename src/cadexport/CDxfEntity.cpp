/*
 * Writes the common head of each entity record: type name, handle, an optional ACAD_REACTORS
 * group, owner, paper-space flag and layer 0. Linetype and colour are written only when they
 * differ from the layer's. The head is followed by the subclass marker and the type's own body
 * from WriteBody. The constructor stores unknown types as kNone and starts every entity with the
 * model-space owner.
 */
#include "cadexport/CDxfEntity.h"

#include "cadexport/DxfGroups.h"

namespace {

const char* SubclassOf(int type)
{
    switch (type) {
    case CDxfEntity::kLine: return "AcDbLine";
    case CDxfEntity::kCircle: return "AcDbCircle";
    case CDxfEntity::kLwPolyline: return "AcDbPolyline";
    case CDxfEntity::kHatch: return "AcDbHatch";
    case CDxfEntity::kInsert: return "AcDbBlockReference";
    case CDxfEntity::kMText: return "AcDbMText";
    // An ARC writes the AcDbCircle marker here, and its own body follows it.
    case CDxfEntity::kArc: return "AcDbCircle";
    default: return "";
    }
}

}   // namespace

CDxfEntity::CDxfEntity(int type) : m_type(type >= kLine && type <= kArc ? type : kNone)
{
    SetOwner(kModelSpaceOwner);
}

const char* CDxfEntity::GetTypeName(int type)
{
    switch (type) {
    case kLine: return "LINE";
    case kCircle: return "CIRCLE";
    case kLwPolyline: return "LWPOLYLINE";
    case kHatch: return "HATCH";
    case kInsert: return "INSERT";
    case kMText: return "MTEXT";
    case kArc: return "ARC";
    default: return "";
    }
}

void CDxfEntity::SetColor(int color)
{
    // A colour outside 0-256 is ignored, so the entity keeps 256 (by layer), which Write then
    // leaves out.
    if (color >= 0 && color <= kColorByLayer)
        m_color = color;
}

void CDxfEntity::SetLinetype(const char* linetype)
{
    if (linetype)
        m_linetype = linetype;
}

BOOL CDxfEntity::Write(CDxfStream& file)
{
    if (m_type == kNone)
        return TRUE;
    BOOL ok = DxfWriteText(file, 0, GetTypeName(m_type)) && DxfWriteHandle(file, 5, GetHandle());
    // The reactor group is written between the handle and the owner code 330, as DXF places it.
    if (ok && m_reactor != 0)
        ok = DxfWriteText(file, 102, "{ACAD_REACTORS") && DxfWriteHandle(file, 330, m_reactor)
            && DxfWriteText(file, 102, "}");
    ok = ok && DxfWriteHandle(file, 330, GetOwner()) && DxfWriteText(file, 100, "AcDbEntity");
    if (ok && IsPaperSpace())
        ok = DxfWriteInt16(file, 67, 1);
    ok = ok && DxfWriteText(file, 8, "0");
    if (ok && !m_linetype.IsEmpty())
        ok = DxfWriteText(file, 6, m_linetype);
    if (ok && m_color != kColorByLayer)
        ok = DxfWriteInt16(file, 62, m_color);
    return ok && DxfWriteText(file, 100, SubclassOf(m_type)) && WriteBody(file);
}
