/*
 * Writes a drawing as numbered ISO 10303-21 entity instances into m_out, one "#n=body;" line per
 * instance. Begin writes the header and the shared units, context, origin, font source and null
 * style. The table calls then keep the numbers of colour, curve font, width and font entities in
 * vectors that SXF codes index. Each feature writes its geometry and either an occurrence on the
 * open sheet or figure or a member of the open composite curve. Assemblies and layers reserve
 * their number first and are written with EntityAt once their items are known (at EndAssembly and
 * End), so earlier entities can refer to them. Curve, text and solid-fill styles are cached by
 * their codes.
 */
#include "sxflib/CSxfAp202Writer.h"

#include "sxflib/SxfGeometry.h"
#include "sxflib/SxfText.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Real, Ref and Str give the exchange-structure text of a real, of an instance reference "#id" and
// of a quoted, encoded string.
CString Real(double v) { return SxfFormatReal(v); }
CString Ref(int id) { return "#" + SxfFormatInt(id); }
CString Str(const CString& text) { return "'" + SxfEncodeString(text) + "'"; }

// Gives "(#1,#2)" for {1,2}; an empty vector gives "()".
CString RefList(const std::vector<int>& ids)
{
    CString s("(");
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0)
            s += ",";
        s += Ref(ids[i]);
    }
    return s + ")";
}

const char* AlignmentName(int basePoint)
{
    static const char* const names[] = {"bottom left", "bottom centre", "bottom right",
                                        "centre left", "centre centre", "centre right",
                                        "top left",    "top centre",    "top right"};
    // Codes 1-9 run row by row from the bottom left, so 5 is "centre centre"; any other code falls
    // back to "top left".
    return basePoint >= 1 && basePoint <= 9 ? names[basePoint - 1] : "top left";
}

// Codes 0-4 are A0-A4; any other code is written as "free".
const char* PaperName(int code)
{
    switch (code) {
    case 0: return "A0";
    case 1: return "A1";
    case 2: return "A2";
    case 3: return "A3";
    case 4: return "A4";
    default: return "free";
    }
}

} // namespace

// The number is taken and the body written at once, so entities referenced in the body must
// already be written or reserved.
int CSxfAp202Writer::Entity(const CString& body)
{
    const int n = Reserve();
    EntityAt(n, body);
    return n;
}

void CSxfAp202Writer::EntityAt(int number, const CString& body)
{
    m_out += Ref(number) + "=" + body + ";\r\n";
}

int CSxfAp202Writer::Point(double x, double y)
{
    return Entity("CARTESIAN_POINT('',(" + Real(x) + "," + Real(y) + "))");
}

// An angle of exactly 0 writes $ for the reference direction and no DIRECTION entity; any other
// angle, however small, writes the unit vector SxfUnitVector gives.
int CSxfAp202Writer::Placement(double x, double y, double angle)
{
    const int p = Point(x, y);
    if (angle == 0.0)
        return Entity("AXIS2_PLACEMENT_2D(''," + Ref(p) + ",$)");
    double c, s;
    SxfUnitVector(angle, &c, &s);
    const int d = Entity("DIRECTION('',(" + Real(c) + "," + Real(s) + "))");
    return Entity("AXIS2_PLACEMENT_2D(''," + Ref(p) + "," + Ref(d) + ")");
}

// Codes below SXF_FIRST_USER_CODE index the predefined colours from 1 (code 1 is the first
// declared); codes from SXF_FIRST_USER_CODE up index the user colours. The code must name a colour
// already declared, since it is a plain vector index.
int CSxfAp202Writer::ColourId(int code) const
{
    return code >= SXF_FIRST_USER_CODE ? m_userColours[size_t(code - SXF_FIRST_USER_CODE)]
                                       : m_predefinedColours[size_t(code - 1)];
}

// Same mapping as ColourId, over the declared predefined and user line types.
int CSxfAp202Writer::LineTypeId(int code) const
{
    return code >= SXF_FIRST_USER_CODE ? m_userLineTypes[size_t(code - SXF_FIRST_USER_CODE)]
                                       : m_predefinedLineTypes[size_t(code - 1)];
}

// first is the CURVE_STYLE, which hatching refers to; second is its assignment, which curve
// occurrences refer to. lineWidth is 1-based into m_widths.
std::pair<int, int> CSxfAp202Writer::CurveStyle(int colour, int lineType, int lineWidth)
{
    const auto key = std::make_tuple(colour, lineType, lineWidth);
    auto it = m_curveStyles.find(key);
    if (it != m_curveStyles.end())
        return it->second;
    // On a cache miss the curve style is written before its assignment, because the assignment
    // refers to it.
    const int style = Entity("CURVE_STYLE(''," + Ref(LineTypeId(lineType)) + "," +
                             Ref(m_widths[size_t(lineWidth - 1)]) + "," + Ref(ColourId(colour)) + ")");
    const int assignment = Entity("PRESENTATION_STYLE_ASSIGNMENT((" + Ref(style) + "))");
    m_curveStyles[key] = {style, assignment};
    return {style, assignment};
}

// Each colour gets its three text-style entities written once; later texts of that colour reuse
// the cached assignment.
int CSxfAp202Writer::TextStyle(int colour)
{
    auto it = m_textStyles.find(colour);
    if (it != m_textStyles.end())
        return it->second;
    const int appearance = Entity("TEXT_STYLE_FOR_DEFINED_FONT(" + Ref(ColourId(colour)) + ")");
    const int style = Entity("TEXT_STYLE(''," + Ref(appearance) + ")");
    const int assignment = Entity("PRESENTATION_STYLE_ASSIGNMENT((" + Ref(style) + "))");
    m_textStyles[colour] = assignment;
    return assignment;
}

// Not cached here: FillColour caches solid fills itself, and each FillHatching writes a new style.
int CSxfAp202Writer::FillStyle(const CString& styles)
{
    const int fill = Entity("FILL_AREA_STYLE(''," + styles + ")");
    return Entity("PRESENTATION_STYLE_ASSIGNMENT((" + Ref(fill) + "))");
}

// The occurrence always joins the open assembly's items. It also joins a layer only when layer is
// 1 to the number of declared layers, so 0 or an undeclared layer puts it on no layer.
int CSxfAp202Writer::AddItem(int occurrence, int layer)
{
    m_items.push_back(occurrence);
    if (layer >= 1 && size_t(layer) <= m_layers.size())
        m_layers[size_t(layer - 1)].items.push_back(occurrence);
    return occurrence;
}

int CSxfAp202Writer::PlaceCurve(int curve, Point2 start, Point2 end, int layer, int colour, int lineType,
                                int lineWidth)
{
    // Inside a composite curve the curve becomes a member with no style or occurrence. The layer
    // and pen given here are dropped, and the composite curve's own pen styles it at EndAssembly.
    if (m_kind == curveAssembly) {
        m_members.push_back(Member{curve, start, end});
        return curve;
    }
    const int style = CurveStyle(colour, lineType, lineWidth).second;
    return AddItem(Entity("ANNOTATION_CURVE_OCCURRENCE('',(" + Ref(style) + ")," + Ref(curve) + ")"), layer);
}

// Must precede every other call: later entities refer to the units, context, origin, font source
// and null style it writes.
void CSxfAp202Writer::Begin(const SxfHeaderInfo& header)
{
    WriteHeader("SCADEC level2 AP202_mode", header);
    // Millimetres and degrees in a two-dimensional context.
    const int exponents = Entity("DIMENSIONAL_EXPONENTS(0.,0.,0.,0.,0.,0.,0.)");
    m_lengthUnit = Entity("(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.))");
    const int radian = Entity("(NAMED_UNIT(*)PLANE_ANGLE_UNIT()SI_UNIT($,.RADIAN.))");
    const int factor =
        Entity("PLANE_ANGLE_MEASURE_WITH_UNIT(PLANE_ANGLE_MEASURE(" + Real(std::numbers::pi / 180.0) + ")," +
               Ref(radian) + ")");
    // The degree is a conversion-based unit of pi/180 radian, so angles in this file are read in
    // degrees against millimetre lengths.
    const int degree = Entity("(CONVERSION_BASED_UNIT('DEGREE'," + Ref(factor) + ")NAMED_UNIT(" + Ref(exponents) +
                              ")PLANE_ANGLE_UNIT())");
    m_context = Entity("(GEOMETRIC_REPRESENTATION_CONTEXT(2)GLOBAL_UNIT_ASSIGNED_CONTEXT((" + Ref(m_lengthUnit) +
                       "," + Ref(degree) + "))REPRESENTATION_CONTEXT('','2D'))");
    m_origin = Point(0.0, 0.0);
    m_originPlacement = Entity("AXIS2_PLACEMENT_2D(''," + Ref(m_origin) + ",$)");
    m_fontSource = Entity("EXTERNAL_SOURCE(IDENTIFIER('SXF'))");
    m_nullStyle = Entity("PRESENTATION_STYLE_ASSIGNMENT((NULL_STYLE(.NULL.)))");
}

void CSxfAp202Writer::Layer(const CString& name, int flag)
{
    LayerEntry layer;
    // Layers are numbered 1, 2, 3 ... in declaration order for AddItem, which collects their items
    // until End writes them.
    layer.id = Reserve(); // written at the end, when its items are known
    layer.name = name;
    layer.flag = flag;
    m_layers.push_back(std::move(layer));
}

void CSxfAp202Writer::PredefinedColour(const CString& name)
{
    m_predefinedColours.push_back(Entity("DRAUGHTING_PRE_DEFINED_COLOUR(" + Str(name) + ")"));
}

void CSxfAp202Writer::UserColour(const SxfUserColourRecord& r)
{
    // Components 0-255 become 0-1: 255 gives 1 and 128 about 0.502.
    m_userColours.push_back(Entity("COLOUR_RGB(''," + Real(r.red / 255.0) + "," + Real(r.green / 255.0) + "," +
                                   Real(r.blue / 255.0) + ")"));
}

void CSxfAp202Writer::PredefinedLineType(const CString& name)
{
    m_predefinedLineTypes.push_back(Entity("DRAUGHTING_PRE_DEFINED_CURVE_FONT(" + Str(name) + ")"));
}

void CSxfAp202Writer::UserLineType(const CString& name, const SxfUserLineTypeRecord& r)
{
    // Pitches alternate drawn and blank; an odd count ends with a blank of 0.
    std::vector<int> patterns;
    // With segmentCount 3 and pitches 5, 2, 1, this writes the patterns (5,2) and (1,0).
    for (int i = 0; i < r.segmentCount; i += 2) {
        const double blank = i + 1 < r.segmentCount ? r.pitch[i + 1] : 0.0;
        patterns.push_back(Entity("CURVE_STYLE_FONT_PATTERN(" + Real(r.pitch[i]) + "," + Real(blank) + ")"));
    }
    m_userLineTypes.push_back(Entity("CURVE_STYLE_FONT(" + Str(name) + "," + RefList(patterns) + ")"));
}

void CSxfAp202Writer::LineWidth(double width)
{
    // Widths are stored in declaration order, and a feature's lineWidth code 1 refers to the
    // first.
    m_widths.push_back(Entity("LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(" + Real(width) + ")," +
                              Ref(m_lengthUnit) + ")"));
}

void CSxfAp202Writer::TextFont(const CString& name)
{
    m_fonts.push_back(
        Entity("EXTERNALLY_DEFINED_TEXT_FONT(IDENTIFIER(" + Str(name) + ")," + Ref(m_fontSource) + ")"));
}

int CSxfAp202Writer::BeginSheet(const CString& name, const SxfSheetRecord& record)
{
    m_kind = sheetAssembly;
    // Only the number is reserved here; the DRAWING_SHEET_REVISION is written by EndAssembly.
    m_assemblyId = Reserve();
    m_assemblyName = name;
    m_sheet = record;
    m_items.clear();
    return m_assemblyId;
}

int CSxfAp202Writer::BeginFigure(const CString& name, int flag)
{
    m_kind = figureAssembly;
    m_assemblyId = Reserve();
    m_assemblyName = name;
    m_figureFlag = flag;
    m_items.clear();
    // The map is written now, pointing at the figure's reserved number, so that Locate can find it
    // by name. A second figure of the same name replaces the entry.
    m_figureMaps[name.str()] =
        Entity("SYMBOL_REPRESENTATION_MAP(" + Ref(m_originPlacement) + "," + Ref(m_assemblyId) + ")");
    return m_assemblyId;
}

int CSxfAp202Writer::BeginCompositeCurve(const SxfCompositeCurveRecord& record)
{
    m_kind = curveAssembly;
    m_assemblyId = Reserve();
    m_curve = record;
    m_items.clear();
    return m_assemblyId;
}

void CSxfAp202Writer::EndAssembly()
{
    switch (m_kind) {
    case sheetAssembly: {
        std::vector<int> items;
        // The sheet lists its box, paper and orientation first, then every drawn composite curve
        // ended so far, then its own items.
        items.push_back(Entity("PLANAR_BOX(''," + Real(m_sheet.width) + "," + Real(m_sheet.height) + "," +
                               Ref(m_originPlacement) + ")"));
        items.push_back(Entity("DESCRIPTIVE_REPRESENTATION_ITEM('paper','" + CString(PaperName(m_sheet.paperCode)) +
                               "')"));
        items.push_back(Entity(CString("DESCRIPTIVE_REPRESENTATION_ITEM('orientation','") +
                               (m_sheet.orientation == 1 ? "landscape" : "portrait") + "')"));
        items.insert(items.end(), m_visibleCurves.begin(), m_visibleCurves.end());
        items.insert(items.end(), m_items.begin(), m_items.end());
        EntityAt(m_assemblyId, "DRAWING_SHEET_REVISION(" + Str(m_assemblyName) + "," + RefList(items) + "," +
                                   Ref(m_context) + ",'1')");
        break;
    }
    case figureAssembly: {
        std::vector<int> items;
        items.push_back(Entity("DESCRIPTIVE_REPRESENTATION_ITEM('sfig_flag','" + SxfFormatInt(m_figureFlag) + "')"));
        items.insert(items.end(), m_items.begin(), m_items.end());
        EntityAt(m_assemblyId,
                 "SYMBOL_REPRESENTATION(" + Str(m_assemblyName) + "," + RefList(items) + "," + Ref(m_context) + ")");
        break;
    }
    case curveAssembly: {
        // Segments are written before the COMPOSITE_CURVE, which takes the number
        // BeginCompositeCurve reserved.
        const std::vector<int> segments = WriteSegments();
        EntityAt(m_assemblyId, "COMPOSITE_CURVE(''," + RefList(segments) + ",.U.)");
        // Only flag 1 draws the curve. Its occurrence goes to m_visibleCurves for the sheet, not
        // through AddItem, so it is on no layer.
        if (m_curve.flag == 1) {
            const int style = CurveStyle(m_curve.colour, m_curve.lineType, m_curve.lineWidth).second;
            m_visibleCurves.push_back(
                Entity("ANNOTATION_CURVE_OCCURRENCE('',(" + Ref(style) + ")," + Ref(m_assemblyId) + ")"));
        }
        break;
    }
    case noAssembly:
        break;
    }
    // The state is reset, so a second EndAssembly with nothing open does nothing.
    m_kind = noAssembly;
    m_assemblyId = 0;
    m_items.clear();
    m_members.clear();
}

std::vector<int> CSxfAp202Writer::WriteSegments()
{
    // Points are near when both coordinates agree within 1e-9 of the largest magnitude, that
    // magnitude being at least 1; around 1000 the tolerance is 1e-6.
    auto near = [](Point2 a, Point2 b) {
        const double scale = std::max({1.0, std::fabs(a.x), std::fabs(a.y), std::fabs(b.x), std::fabs(b.y)});
        return std::fabs(a.x - b.x) <= 1e-9 * scale && std::fabs(a.y - b.y) <= 1e-9 * scale;
    };
    // The sense of each member, and where it starts and ends when run in that sense.
    const size_t n = m_members.size();
    std::vector<bool> same(n, true);
    std::vector<Point2> from(n), to(n);
    for (size_t i = 0; i < n; ++i) {
        const Member& m = m_members[i];
        // A member is turned only when its end, and not its start, meets the previous member's
        // end. The first member keeps its sense, and a member touching neither way keeps its own.
        if (i > 0 && !near(to[i - 1], m.start) && near(to[i - 1], m.end))
            same[i] = false;
        from[i] = same[i] ? m.start : m.end;
        to[i] = same[i] ? m.end : m.start;
    }
    std::vector<int> segments;
    for (size_t i = 0; i < n; ++i) {
        // The modulo pairs the last segment with the first. For lines (0,0)-(1,0) and (1,1)-(1,0),
        // the second is turned; the first segment is continuous and the last discontinuous, since
        // (1,1) is not (0,0). With no members, nothing is written.
        const bool joined = near(to[i], from[(i + 1) % n]);
        segments.push_back(Entity(CString("COMPOSITE_CURVE_SEGMENT(") + (joined ? ".CONTINUOUS." : ".DISCONTINUOUS.") +
                                  "," + (same[i] ? ".T." : ".F.") + "," + Ref(m_members[i].curve) + ")"));
    }
    return segments;
}

int CSxfAp202Writer::Line(const SxfLineRecord& r)
{
    const int a = Point(r.startX, r.startY);
    const int b = Point(r.endX, r.endY);
    // A line is a POLYLINE through its two end points.
    const int curve = Entity("POLYLINE('',(" + Ref(a) + "," + Ref(b) + "))");
    return PlaceCurve(curve, {r.startX, r.startY}, {r.endX, r.endY}, r.layer, r.colour, r.lineType, r.lineWidth);
}

int CSxfAp202Writer::Circle(const SxfCircleRecord& r)
{
    const int placement = Placement(r.centreX, r.centreY, 0.0);
    const int curve = Entity("CIRCLE(''," + Ref(placement) + "," + Real(r.radius) + ")");
    const Point2 p{r.centreX + r.radius, r.centreY};
    // A full circle starts and ends at its angle-0 point, e.g. (2,0) for radius 2 about the
    // origin, so its member meets itself.
    return PlaceCurve(curve, p, p, r.layer, r.colour, r.lineType, r.lineWidth);
}

int CSxfAp202Writer::Arc(const SxfArcRecord& r)
{
    const int placement = Placement(r.centreX, r.centreY, 0.0);
    const int circle = Entity("CIRCLE(''," + Ref(placement) + "," + Real(r.radius) + ")");
    // Direction 0 runs counter-clockwise with the circle's parameter, 1 against it.
    const int curve = Entity("TRIMMED_CURVE(''," + Ref(circle) + ",(PARAMETER_VALUE(" + Real(r.startAngle) +
                             ")),(PARAMETER_VALUE(" + Real(r.endAngle) + "))," +
                             (r.direction == 0 ? ".T." : ".F.") + ",.PARAMETER.)");
    // The member's end points are computed from the same angles the trim uses, so WriteSegments
    // can join arcs to neighbouring curves.
    auto at = [&](double degrees) {
        double c, s;
        SxfUnitVector(degrees, &c, &s);
        return Point2{r.centreX + r.radius * c, r.centreY + r.radius * s};
    };
    return PlaceCurve(curve, at(r.startAngle), at(r.endAngle), r.layer, r.colour, r.lineType, r.lineWidth);
}

int CSxfAp202Writer::Polyline(const SxfPolylineRecord& r)
{
    std::vector<int> points;
    points.reserve(size_t(r.pointCount));
    for (int i = 0; i < r.pointCount; ++i)
        points.push_back(Point(r.x[size_t(i)], r.y[size_t(i)]));
    const int curve = Entity("POLYLINE(''," + RefList(points) + ")");
    // pointCount must be at least 1; the member runs from the first point to the last.
    const size_t last = size_t(r.pointCount - 1);
    return PlaceCurve(curve, {r.x[0], r.y[0]}, {r.x[last], r.y[last]}, r.layer, r.colour, r.lineType, r.lineWidth);
}

int CSxfAp202Writer::Text(const SxfTextRecord& r, const CString& text)
{
    const int placement = Placement(r.x, r.y, r.angle);
    const int extent = Entity("PLANAR_EXTENT(''," + Real(r.width) + "," + Real(r.height) + ")");
    // Direction 2 is written .DOWN. and any other value .RIGHT.; r.font is 1-based into the
    // declared fonts.
    const int literal = Entity("TEXT_LITERAL_WITH_EXTENT(''," + Str(text) + "," + Ref(placement) + ",'" +
                               AlignmentName(r.basePoint) + "'," + (r.direction == 2 ? ".DOWN." : ".RIGHT.") +
                               "," + Ref(m_fonts[size_t(r.font - 1)]) + "," + Ref(extent) + ")");
    const int style = TextStyle(r.colour);
    return AddItem(Entity("ANNOTATION_TEXT_OCCURRENCE('',(" + Ref(style) + ")," + Ref(literal) + ")"), r.layer);
}

int CSxfAp202Writer::Locate(const SxfLocateRecord& r, const CString& name)
{
    // map::at throws std::out_of_range when no figure of that name has begun, so figures must
    // precede their placements.
    const int map = m_figureMaps.at(name.str());
    const int placement = Placement(r.x, r.y, r.angle);
    const int target =
        Entity("SYMBOL_TARGET(''," + Ref(placement) + "," + Real(r.xScale) + "," + Real(r.yScale) + ")");
    const int symbol = Entity("ANNOTATION_SYMBOL(''," + Ref(map) + "," + Ref(target) + ")");
    return AddItem(Entity("ANNOTATION_SYMBOL_OCCURRENCE('',(" + Ref(m_nullStyle) + ")," + Ref(symbol) + ")"),
                   r.layer);
}

int CSxfAp202Writer::FillOccurrence(int layer, int boundaryId, int innerCount, const std::vector<int>& innerIds,
                                    int style)
{
    std::vector<int> boundaries{boundaryId};
    // The outer boundary comes first, then the first innerCount inner ids; innerCount must not
    // exceed innerIds.size().
    boundaries.insert(boundaries.end(), innerIds.begin(), innerIds.begin() + innerCount);
    const int area = Entity("ANNOTATION_FILL_AREA(''," + RefList(boundaries) + ")");
    return AddItem(Entity("ANNOTATION_FILL_AREA_OCCURRENCE('',(" + Ref(style) + ")," + Ref(area) + "," +
                          Ref(m_origin) + ")"),
                   layer);
}

int CSxfAp202Writer::FillColour(const SxfFillColourRecord& r)
{
    int style = 0;
    auto it = m_fillStyles.find(r.colour);
    // One solid fill style per colour code, written the first time that colour fills.
    if (it != m_fillStyles.end()) {
        style = it->second;
    } else {
        const int colour = Entity("FILL_AREA_STYLE_COLOUR(''," + Ref(ColourId(r.colour)) + ")");
        style = FillStyle("(" + Ref(colour) + ")");
        m_fillStyles[r.colour] = style;
    }
    return FillOccurrence(r.layer, r.boundaryId, r.innerCount, r.innerIds, style);
}

int CSxfAp202Writer::FillHatching(const SxfFillHatchingRecord& r)
{
    std::vector<int> hatchings;
    for (int i = 0; i < r.lineSetCount; ++i) {
        const int curveStyle = CurveStyle(r.colour[i], r.lineType[i], r.lineWidth[i]).first;
        // The next hatch line lies one spacing away, at right angles to the lines.
        double c, s;
        // The repeat vector is at angle+90 with length spacing: 0-degree hatch lines repeat
        // upward.
        SxfUnitVector(r.angle[i] + 90.0, &c, &s);
        const int direction = Entity("DIRECTION('',(" + Real(c) + "," + Real(s) + "))");
        const int vector = Entity("VECTOR(''," + Ref(direction) + "," + Real(r.spacing[i]) + ")");
        const int repeat = Entity("ONE_DIRECTION_REPEAT_FACTOR(''," + Ref(vector) + ")");
        const int reference = Point(r.startX[i], r.startY[i]);
        hatchings.push_back(Entity("FILL_AREA_STYLE_HATCHING(''," + Ref(curveStyle) + "," + Ref(repeat) + "," +
                                   Ref(reference) + "," + Ref(m_origin) + "," + Real(r.angle[i]) + ")"));
    }
    const int style = FillStyle(RefList(hatchings));
    return FillOccurrence(r.layer, r.boundaryId, r.innerCount, r.innerIds, style);
}

void CSxfAp202Writer::End()
{
    // Each layer's reserved number is filled with the items collected on it; a layer flagged 0 is
    // also made invisible.
    for (const LayerEntry& layer : m_layers) {
        EntityAt(layer.id, "PRESENTATION_LAYER_ASSIGNMENT(" + Str(layer.name) + ",''," + RefList(layer.items) + ")");
        if (layer.flag == 0)
            Entity("INVISIBILITY((" + Ref(layer.id) + "))");
    }
    m_out += "ENDSEC;\r\n";
    m_out += "END-ISO-10303-21;\r\n";
}
