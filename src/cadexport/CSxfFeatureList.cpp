/*
 * An owning list of features that is itself a feature. Write emits the list's assembly record,
 * then each feature through CSxfApiBinding::WriteChecked. Prepare runs each feature's Prepare in
 * order. CreateFeature picks the concrete class and appends it. The Add helpers then set geometry
 * and pen on the feature after it is already in the list. A static counter can make appends fail
 * on purpose for tests.
 */
#include "cadexport/CSxfFeatureList.h"

#include "cadexport/CSxfApiBinding.h"
#include "cadexport/CSxfArc.h"
#include "cadexport/CSxfCircle.h"
#include "cadexport/CSxfCircleFill.h"
#include "cadexport/CSxfLine.h"
#include "cadexport/CSxfRectFill.h"
#include "cadexport/CSxfRectPolyline.h"
#include "cadexport/CSxfSectorFill.h"
#include "cadexport/CSxfSymbolPlacement.h"
#include "cadexport/CSxfText.h"
#include "cadexport/CSxfTriangleFill.h"

#include <new>

int CSxfFeatureList::Write()
{
    // The assembly record goes first so the features written after it belong to it; the base
    // version writes nothing and returns 0.
    const int assembly = WriteAssembly();
    if (assembly < 0)
        return Written(assembly);
    for (const auto& feature : m_features) {
        if (CSxfApiBinding::WriteChecked(feature.get()) < 0)
            return Written(-1);
    }
    // On success, the list reports the assembly's result, not any feature's.
    return Written(assembly);
}

int CSxfFeatureList::Prepare()
{
    // Features after the first failing one are not prepared.
    for (const auto& feature : m_features) {
        if (feature->Prepare() == 0)
            return 0;
    }
    return 1;
}

int CSxfFeatureList::WriteAssembly()
{
    return 0;
}

CSxfFeature* CSxfFeatureList::GetAt(int index) const
{
    return (index >= 0 && index < GetCount()) ? m_features[size_t(index)].get() : nullptr;
}

// -1 leaves the fault injection off; 0 makes every append fail.
int CSxfFeatureList::s_appendsLeft = -1;

BOOL CSxfFeatureList::Append(CSxfFeature* feature)
{
    // Ownership is taken before any check, so the feature is deleted on every FALSE path: null,
    // injected fault or bad_alloc.
    std::unique_ptr<CSxfFeature> owned(feature);
    if (!owned || s_appendsLeft == 0)
        return FALSE;
    // Only non-null appends count down. For example, after SetAppendFaults(2), two appends
    // succeed, the counter reaches 0, and the third fails.
    if (s_appendsLeft > 0)
        --s_appendsLeft;
    try {
        m_features.push_back(std::move(owned));
    } catch (const std::bad_alloc&) {
        return FALSE;
    }
    return TRUE;
}

CSxfFeature* CSxfFeatureList::CreateFeature(int type, int fillKind)
{
    CSxfFeature* feature = nullptr;
    switch (type) {
    case typeLine: feature = new (std::nothrow) CSxfLine; break;
    case typeRectPolyline: feature = new (std::nothrow) CSxfRectPolyline; break;
    case typeCircle: feature = new (std::nothrow) CSxfCircle; break;
    case typeArc: feature = new (std::nothrow) CSxfArc; break;
    case typeText: feature = new (std::nothrow) CSxfText; break;
    case typeSymbolPlacement: feature = new (std::nothrow) CSxfSymbolPlacement; break;
    case typeFill:
        switch (fillKind) {
        // Fill kinds 2, 3 and 4 pick the circle, triangle and sector classes; 1, 0 and any other
        // value make a rectangle fill.
        case 2: feature = new (std::nothrow) CSxfCircleFill; break;
        case 3: feature = new (std::nothrow) CSxfTriangleFill; break;
        case 4: feature = new (std::nothrow) CSxfSectorFill; break;
        default: feature = new (std::nothrow) CSxfRectFill; break;
        }
        break;
    default:
        // An unknown type returns null without allocating anything.
        return nullptr;
    }
    // A failed nothrow new gives null, which Append rejects, so the result is also null.
    return Append(feature) ? feature : nullptr;
}

namespace {

// Any code of 0 or less leaves the feature's existing code, because the setters ignore it.
void SetPen(CSxfFeature* feature, int lineType, int colour, int lineWidth)
{
    feature->SetColor(colour);
    feature->SetLineType(lineType);
    feature->SetLineWidth(lineWidth);
}

} // namespace

BOOL CSxfFeatureList::AddLine(CSxfPoint start, CSxfPoint end, int lineType, int colour, int lineWidth)
{
    // The static_cast holds because CreateFeature makes a CSxfLine for typeLine; the other Add
    // helpers rely on the same mapping.
    auto* line = static_cast<CSxfLine*>(CreateFeature(typeLine));
    if (!line)
        return FALSE;
    line->Set(start, end);
    SetPen(line, lineType, colour, lineWidth);
    return TRUE;
}

BOOL CSxfFeatureList::AddCircle(CSxfPoint centre, double radius, int lineType, int colour, int lineWidth)
{
    auto* circle = static_cast<CSxfCircle*>(CreateFeature(typeCircle));
    if (!circle)
        return FALSE;
    circle->Set(centre, radius);
    SetPen(circle, lineType, colour, lineWidth);
    return TRUE;
}

BOOL CSxfFeatureList::AddRectPolyline(const CSxfBox& box, int lineType, int colour, int lineWidth)
{
    auto* rect = static_cast<CSxfRectPolyline*>(CreateFeature(typeRectPolyline));
    if (!rect)
        return FALSE;
    rect->SetBox(box);
    SetPen(rect, lineType, colour, lineWidth);
    return TRUE;
}

BOOL CSxfFeatureList::AddArc(CSxfPoint centre, double radius, double start, double end, int lineType,
                             int colour, int lineWidth)
{
    auto* arc = static_cast<CSxfArc*>(CreateFeature(typeArc));
    if (!arc)
        return FALSE;
    arc->Set(centre, radius, start, end);
    SetPen(arc, lineType, colour, lineWidth);
    return TRUE;
}

BOOL CSxfFeatureList::AddCircleFill(CSxfPoint centre, double radius, int hatchKind, int colour)
{
    auto* fill = static_cast<CSxfCircleFill*>(CreateFeature(typeFill, 2));
    if (!fill)
        return FALSE;
    fill->Set(centre, radius);
    fill->SetHatchKind(hatchKind);
    // Fills take only the colour; their line type and width stay as the constructor set them.
    fill->SetColor(colour);
    return TRUE;
}

BOOL CSxfFeatureList::AddRectFill(const CSxfBox& box, int hatchKind, int colour)
{
    // Kind 1 reaches CreateFeature's default branch, which makes a CSxfRectFill.
    auto* fill = static_cast<CSxfRectFill*>(CreateFeature(typeFill, 1));
    if (!fill)
        return FALSE;
    fill->SetBox(box);
    fill->SetHatchKind(hatchKind);
    fill->SetColor(colour);
    return TRUE;
}

BOOL CSxfFeatureList::AddSectorFill(CSxfPoint centre, double radius, double start, double end, int hatchKind,
                                    int colour)
{
    auto* fill = static_cast<CSxfSectorFill*>(CreateFeature(typeFill, 4));
    if (!fill)
        return FALSE;
    fill->Set(centre, radius, start, end);
    fill->SetHatchKind(hatchKind);
    fill->SetColor(colour);
    return TRUE;
}

BOOL CSxfFeatureList::AddText(int font, double height, int colour, const char* text, const CSxfBox& box,
                              int alignment, BOOL wrap)
{
    auto* feature = static_cast<CSxfText*>(CreateFeature(typeText));
    if (!feature)
        return FALSE;
    feature->Set(font, height, colour, text, box, alignment, wrap);
    return TRUE;
}

BOOL CSxfFeatureList::AddSymbolPlacement(const char* name, CSxfPoint at, double size, double rotation)
{
    auto* placement = static_cast<CSxfSymbolPlacement*>(CreateFeature(typeSymbolPlacement));
    if (!placement)
        return FALSE;
    // For example, a size of 20 gives scales of 2 in both directions.
    placement->Set(name, at, size / 10.0, size / 10.0, rotation);
    return TRUE;
}

BOOL CSxfFeatureList::AddGroupPlacement(const char* name)
{
    auto* placement = static_cast<CSxfSymbolPlacement*>(CreateFeature(typeSymbolPlacement));
    if (!placement)
        return FALSE;
    placement->Set(name, CSxfPoint{0.0, 0.0}, 1.0, 1.0, 0.0);
    return TRUE;
}
