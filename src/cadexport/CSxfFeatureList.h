// An owned list of features: the sheet, a group, or a user symbol's shape. Write
// writes the list's own assembly record (WriteAssembly) and then every feature; the Add
// operations create, fill and append one feature each.
#pragma once

#include "platform/CString.h"

#include "cadexport/CSxfFeature.h"

#include <memory>
#include <vector>

class CSxfFeatureList : public CSxfFeature {
public:
    CSxfFeatureList() = default;

    // The assembly record, then each feature through CSxfApiBinding::WriteChecked: -1 at
    // the first failed feature, else the assembly's result (a negative one ends it).
    int Write() override;
    // Every feature's Prepare in order: 0 at the first 0, else 1.
    int Prepare() override;
    virtual int WriteAssembly();

    // Makes the feature of a type (a fill's class by the fill kind: 2 circle, 3 triangle,
    // 4 sector, any other rectangle) and appends it; null for another type or when
    // memory runs out.
    CSxfFeature* CreateFeature(int type, int fillKind = 0);

    // Each returns FALSE when the feature cannot be made. Pens are the codes given;
    // fills take the colour given.
    BOOL AddLine(CSxfPoint start, CSxfPoint end, int lineType, int colour, int lineWidth);
    BOOL AddCircle(CSxfPoint centre, double radius, int lineType, int colour, int lineWidth);
    BOOL AddRectPolyline(const CSxfBox& box, int lineType, int colour, int lineWidth);
    BOOL AddArc(CSxfPoint centre, double radius, double start, double end, int lineType, int colour,
                int lineWidth);
    BOOL AddCircleFill(CSxfPoint centre, double radius, int hatchKind, int colour);
    BOOL AddRectFill(const CSxfBox& box, int hatchKind, int colour);
    BOOL AddSectorFill(CSxfPoint centre, double radius, double start, double end, int hatchKind, int colour);
    // Split at line feeds and, with wrap, wrapped to the box width when written.
    BOOL AddText(int font, double height, int colour, const char* text, const CSxfBox& box, int alignment,
                 BOOL wrap = TRUE);
    // Both scales are size / 10 (the user symbols are 10 mm wide).
    BOOL AddSymbolPlacement(const char* name, CSxfPoint at, double size, double rotation);
    // The group's name at (0, 0), scale 1, angle 0.
    BOOL AddGroupPlacement(const char* name);

    int GetCount() const { return int(m_features.size()); }
    CSxfFeature* GetAt(int index) const;
    // Takes ownership; FALSE (and the feature deleted) when memory runs out.
    BOOL Append(CSxfFeature* feature);
    // For tests: the next `count` appends of any list succeed and every one after them
    // fails as when memory runs out; a negative count turns the fault off.
    static void SetAppendFaults(int count) { s_appendsLeft = count; }

private:
    std::vector<std::unique_ptr<CSxfFeature>> m_features;
    static int s_appendsLeft;
};
