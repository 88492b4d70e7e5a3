/*
 * Writes filled areas in two passes. In the preparation pass, Prepare writes a composite curve
 * with the fill's pen and asks WriteBoundary for its curves. In the write pass, Write emits a
 * solid or hatched fill naming that curve's id, through the shared reusable records. A failed
 * boundary leaves the id at -1, so the later Write fails too.
 */
#include "cadexport/CSxfFill.h"

#include "cadexport/CSxfApiBinding.h"

namespace {

// The index is the hatch kind. Each entry holds its line-set count and up to two sets of spacing
// in mm and angle in degrees; unused sets are zero.
const CSxfFill::HatchKind kHatchKinds[7] = {
    {0, {{0, 0}, {0, 0}}},           // solid
    {1, {{0.67, 0}, {0, 0}}},        // horizontal
    {1, {{0.67, 90}, {0, 0}}},       // vertical
    {1, {{1.04, 135}, {0, 0}}},      // forward diagonal
    {1, {{1.04, 45}, {0, 0}}},       // backward diagonal
    {2, {{0.67, 0}, {0.67, 90}}},    // cross
    {2, {{1.04, 45}, {1.04, 135}}},  // diagonal cross
};

} // namespace

CSxfFill::CSxfFill() : CSxfFeature(typeFill)
{
}

void CSxfFill::SetHatchKind(int kind)
{
    // Any kind outside 1 to 6 becomes 0, the solid fill.
    m_hatchKind = (kind >= 1 && kind <= 6) ? kind : 0;
}

int CSxfFill::HatchKindFromStyle(int hatchStyle)
{
    // For example, style 0 gives kind 1 (horizontal) and style 5 gives kind 6 (diagonal cross).
    return (hatchStyle >= 0 && hatchStyle <= 5) ? hatchStyle + 1 : 0;
}

const CSxfFill::HatchKind& CSxfFill::GetHatchTable(int kind)
{
    // An out-of-range kind reads the solid entry instead of reading past the table.
    return kHatchKinds[(kind >= 1 && kind <= 6) ? kind : 0];
}

int CSxfFill::Prepare()
{
    SxfCompositeCurveRecord curve{GetColor(), GetLineType(), GetLineWidth(), 0};
    // The library's id for the curve must exist before WriteBoundary runs, so the boundary arcs
    // follow its record.
    m_boundaryId = CSxfApiBinding::WriteAssembly(SXF_ASSEMBLY_COMPOSITE_CURVE, &curve);
    if (m_boundaryId < 0 || WriteBoundary() < 0) {
        // Either failure leaves -1, which makes Write return -1 without writing anything.
        m_boundaryId = -1;
        return 0;
    }
    return 1;
}

int CSxfFill::Write()
{
    // A fill whose boundary failed writes nothing and fails again.
    if (m_boundaryId < 0)
        return Written(m_boundaryId);
    if (m_hatchKind == 0) {
        SxfFillColourRecord& record = SolidFillRecord();
        record.layer = GetLayer();
        record.colour = GetColor();
        record.boundaryId = m_boundaryId;
        record.innerCount = 0;
        // The record is shared, so inner boundaries left by an earlier fill are cleared.
        record.innerIds.clear();
        return Written(CSxfApiBinding::WriteFeature(SXF_FEATURE_FILL_COLOUR, &record));
    }
    const HatchKind& table = GetHatchTable(m_hatchKind);
    SxfFillHatchingRecord& record = HatchFillRecord();
    record.layer = GetLayer();
    record.lineSetCount = table.sets;
    // Both slots are filled even for a single set; the second slot then takes the table's zero
    // spacing and angle.
    for (int i = 0; i < 2; ++i) {
        record.colour[i] = GetColor();
        record.lineType[i] = GetLineType();
        record.lineWidth[i] = GetLineWidth();
        record.startX[i] = m_start.x;
        record.startY[i] = m_start.y;
        record.spacing[i] = table.set[i].spacing;
        record.angle[i] = table.set[i].angle;
    }
    record.boundaryId = m_boundaryId;
    record.innerCount = 0;
    record.innerIds.clear();
    return Written(CSxfApiBinding::WriteFeature(SXF_FEATURE_FILL_HATCHING, &record));
}
