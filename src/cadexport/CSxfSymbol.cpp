/*
 * Builds a plot symbol's shape once as a feature list around the origin, names it by kind, fill
 * and colour, and writes it as a composite figure record followed by those features. Build must
 * come before Write: it fills the shape, puts every feature on layer 1 with the symbol's colour
 * and line type and width 1, and sets the name the record carries. Prepare is handed on to the
 * shape list.
 */
#include "cadexport/CSxfSymbol.h"

#include "cadexport/CSxfApiBinding.h"
#include "cadexport/CSxfPolyline.h"
#include "cadexport/CSxfRectFill.h"
#include "cadexport/CSxfRectPolyline.h"
#include "cadexport/CSxfTriangleFill.h"

#include "sxflib/SxfText.h"

#include <new>

namespace {

// Indexed by kind 0-8, so the order here fixes each kind's name.
const char* const kKindNames[] = {"SYM_CIRCLE", "SYM_HISHI", "SYM_RECTANGLE", "SYM_TRIANGLE", "SYM_INVTRIANGLE",
                                  "SYM_CROSS",  "SYM_PLUS",  "SYM_DOT",       "SYM_WATERLEVEL"};

} // namespace

CSxfSymbol::CSxfSymbol(int kind) : m_kind(kind)
{
}

const char* CSxfSymbol::GetKindName(int kind)
{
    return (kind >= 0 && kind < int(std::size(kKindNames))) ? kKindNames[kind] : nullptr;
}

int CSxfSymbol::Write()
{
    SxfCompositeFigureRecord record{};
    SxfSetRecordText(record.name, m_name);
    record.flag = SXF_FIGURE_SYMBOL;
    const int result = CSxfApiBinding::WriteAssembly(SXF_ASSEMBLY_COMPOSITE_FIGURE, &record);
    if (result < 0)
        return Written(result);
    // The figure's result is kept when the shape writes without error; any shape failure turns it
    // into -1.
    return Written(WriteShape() < 0 ? -1 : result);
}

int CSxfSymbol::WriteShape()
{
    // Stops at the first failing feature; the ones before it are already written.
    for (int i = 0; i < m_shape.GetCount(); ++i) {
        if (CSxfApiBinding::WriteChecked(m_shape.GetAt(i)) < 0)
            return -1;
    }
    return 0;
}

int CSxfSymbol::Prepare()
{
    return m_shape.Prepare();
}

BOOL CSxfSymbol::BuildShape(BOOL filled)
{
    CSxfFeatureList& s = m_shape;
    // Filled, a triangle fill feature; hollow, a four-point polyline back to the first vertex,
    // deleted here when allocation or any point fails.
    auto triangle = [&](CSxfPoint a, CSxfPoint b, CSxfPoint c) {
        if (filled) {
            auto* fill = static_cast<CSxfTriangleFill*>(s.CreateFeature(typeFill, 3));
            if (fill)
                fill->Set(a, b, c);
            return fill != nullptr;
        }
        auto* line = new (std::nothrow) CSxfPolyline;
        if (!line || !line->AddPoint(a) || !line->AddPoint(b) || !line->AddPoint(c) || !line->AddPoint(a)) {
            delete line;
            return false;
        }
        return s.Append(line) != FALSE;
    };
    // Ends come in pairs, one line per pair, made with type, width and colour 1 until Build
    // recolours them.
    auto lines = [&](std::initializer_list<CSxfPoint> ends) {
        for (auto it = ends.begin(); it != ends.end(); it += 2) {
            if (!s.AddLine(it[0], it[1], 1, 1, 1))
                return false;
        }
        return true;
    };
    switch (m_kind) {
    case 0:
        return filled ? s.AddCircleFill({0, 0}, 5.0, 0, 1) : s.AddCircle({0, 0}, 5.0, 1, 1, 1);
    case 1:
    case 2: {
        // Kind 1 (diamond) uses half-size 5 and kind 2 (square) 4, so the diamond's points reach
        // the 10 mm frame.
        const double h = m_kind == 1 ? 5.0 : 4.0;
        const CSxfBox box{-h, -h, h, h};
        if (filled) {
            auto* fill = static_cast<CSxfRectFill*>(s.CreateFeature(typeFill, 1));
            if (fill)
                fill->SetBox(box, m_kind == 1);
            return fill != nullptr;
        }
        auto* outline = static_cast<CSxfRectPolyline*>(s.CreateFeature(typeRectPolyline));
        if (!outline)
            return FALSE;
        outline->SetBox(box);
        outline->SetDiamond(m_kind == 1);
        return TRUE;
    }
    case 3:
        // The vertices lie on a radius of 5: 4.33 and 2.5 are 5 times cos 30 and sin 30 degrees.
        return triangle({0, 5}, {-4.33, -2.5}, {4.33, -2.5});
    case 4:
        return triangle({0, -5}, {4.33, 2.5}, {-4.33, 2.5});
    case 5:
        return lines({{4, -4}, {-4, 4}, {-4, -4}, {4, 4}});
    case 6:
        return lines({{-4, 0}, {4, 0}, {0, -4}, {0, 4}});
    case 7:
        return filled ? s.AddCircleFill({0, 0}, 0.25, 0, 1) : s.AddCircle({0, 0}, 0.25, 1, 1, 1);
    case 8:
        // Three joined lines make the triangle (0,0), (-3,4), (3,4); the rest are a line at y 0, a
        // shorter one at y -2 and a stem from y -6 to -2.
        return lines({{0, 0}, {-3, 4}, {-3, 4}, {3, 4}, {3, 4}, {0, 0}, {-5, 0}, {5, 0}, {-3, -2}, {3, -2},
                      {0, -6}, {0, -2}});
    default:
        return FALSE;
    }
}

BOOL CSxfSymbol::Build(int colour, BOOL filled)
{
    // A built symbol keeps its first colour and fill; later arguments are ignored.
    if (m_built)
        return TRUE;
    const char* kind = GetKindName(m_kind);
    if (!kind || !BuildShape(filled))
        return FALSE;
    // The symbol's own colour; line type and width 1.
    for (int i = 0; i < m_shape.GetCount(); ++i) {
        CSxfFeature* f = m_shape.GetAt(i);
        f->SetLayer(1);
        f->SetColor(colour);
        f->SetLineType(1);
        f->SetLineWidth(1);
    }
    // Example: kind 0, colour 2, filled gives SYM_CIRCLE_S002.
    m_name.Format(filled ? "%s_S%03d" : "%s_H%03d", kind, colour);
    m_colour = colour;
    m_filled = filled;
    m_built = TRUE;
    return TRUE;
}
