/*
 * Writes each SXF call as one comment block in m_out, with every argument as a quoted string.
 * Table entries and features take the next number, in steps of 10, as they are written. Begin
 * calls only store the assembly's record name and arguments, and EndAssembly writes that record
 * after its members, so it takes the number after theirs. The returned ids are not the written
 * numbers for assemblies: a sheet returns 1, and figures and composite curves return their own
 * running counts from 1.
 */
#include "sxflib/CSxfFeatureCommentWriter.h"

#include "sxflib/SxfText.h"

namespace {

// '12', '0.5'
CString Num(double v) { return "'" + SxfFormatDecimal(v) + "'"; }
// 12 is written '12'.
CString Int(int v) { return "'" + SxfFormatInt(v) + "'"; }
// \'text\'
CString Txt(const CString& text) { return "\\'" + SxfEncodeString(text, true) + "\\'"; }

// '(1,2,3)'
template <typename T>
CString List(const T* values, int count, bool real)
{
    // The first count values go in one quoted, bracketed list, as decimals or integers; a count of
    // 0 gives '()'.
    CString s("'(");
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            s += ",";
        s += real ? SxfFormatDecimal(double(values[i])) : SxfFormatInt((long long)values[i]);
    }
    return s + ")'";
}

// Parts are separated by commas with none before the first; an empty list gives an empty string.
CString Join(std::initializer_list<CString> parts)
{
    CString s;
    bool first = true;
    for (const CString& p : parts) {
        if (!first)
            s += ",";
        s += p;
        first = false;
    }
    return s;
}

template <typename R>
CString Pen(const R& r)
{
    // Layer, colour, line type and width, in the order the curve features start with.
    return Join({Int(r.layer), Int(r.colour), Int(r.lineType), Int(r.lineWidth)});
}

} // namespace

// Gives 10, 20, 30 ... in call order.
int CSxfFeatureCommentWriter::NextNumber()
{
    const int n = m_next;
    m_next += 10;
    return n;
}

int CSxfFeatureCommentWriter::Feature(int number, const char* name, const CString& arguments)
{
    m_out += "/*SXF\r\n#" + SxfFormatInt(number) + " = " + name + "(" + arguments + ")\r\nSXF*/\r\n";
    return number;
}

void CSxfFeatureCommentWriter::Begin(const SxfHeaderInfo& header)
{
    // Only the header is written; this form has no shared entities.
    WriteHeader("SCADEC level2 feature_mode", header);
}

void CSxfFeatureCommentWriter::Layer(const CString& name, int flag)
{
    Feature("layer_feature", Join({Txt(name), Int(flag)}));
}

void CSxfFeatureCommentWriter::PredefinedColour(const CString& name)
{
    Feature("pre_defined_colour_feature", Txt(name));
}

void CSxfFeatureCommentWriter::UserColour(const SxfUserColourRecord& r)
{
    Feature("user_defined_colour_feature", Join({Int(r.red), Int(r.green), Int(r.blue)}));
}

void CSxfFeatureCommentWriter::PredefinedLineType(const CString& name)
{
    Feature("pre_defined_font_feature", Txt(name));
}

void CSxfFeatureCommentWriter::UserLineType(const CString& name, const SxfUserLineTypeRecord& r)
{
    Feature("user_defined_font_feature",
            Join({Txt(name), Int(r.segmentCount), List(r.pitch, r.segmentCount, true)}));
}

void CSxfFeatureCommentWriter::LineWidth(double width)
{
    Feature("width_feature", Num(width));
}

void CSxfFeatureCommentWriter::TextFont(const CString& name)
{
    Feature("text_font_feature", Txt(name));
}

int CSxfFeatureCommentWriter::BeginSheet(const CString& name, const SxfSheetRecord& r)
{
    m_assemblyName = "drawing_sheet_feature";
    m_assemblyArguments = Join({Txt(name), Int(r.paperCode), Int(r.orientation), Int(r.width), Int(r.height)});
    // Always 1, whatever the number EndAssembly later writes.
    return 1; // a file holds one sheet
}

int CSxfFeatureCommentWriter::BeginFigure(const CString& name, int flag)
{
    m_assemblyName = "sfig_org_feature";
    m_assemblyArguments = Join({Txt(name), Int(flag)});
    return ++m_figures;
}

int CSxfFeatureCommentWriter::BeginCompositeCurve(const SxfCompositeCurveRecord& r)
{
    m_assemblyName = "composite_curve_org_feature";
    m_assemblyArguments = Join({Int(r.colour), Int(r.lineType), Int(r.lineWidth), Int(r.flag)});
    // Readers of this form count composite curves 1, 2, 3 ... in file order; fills name
    // their boundaries by that count.
    return ++m_curves;
}

void CSxfFeatureCommentWriter::EndAssembly()
{
    // The assembly's record follows its members and takes the next number.
    if (m_assemblyName)
        Feature(m_assemblyName, m_assemblyArguments);
    // Clearing the name makes a repeated EndAssembly write nothing.
    m_assemblyName = nullptr;
}

int CSxfFeatureCommentWriter::Line(const SxfLineRecord& r)
{
    return Feature("line_feature", Join({Pen(r), Num(r.startX), Num(r.startY), Num(r.endX), Num(r.endY)}));
}

int CSxfFeatureCommentWriter::Circle(const SxfCircleRecord& r)
{
    return Feature("circle_feature", Join({Pen(r), Num(r.centreX), Num(r.centreY), Num(r.radius)}));
}

int CSxfFeatureCommentWriter::Arc(const SxfArcRecord& r)
{
    return Feature("arc_feature", Join({Pen(r), Num(r.centreX), Num(r.centreY), Num(r.radius), Int(r.direction),
                                        Num(r.startAngle), Num(r.endAngle)}));
}

int CSxfFeatureCommentWriter::Polyline(const SxfPolylineRecord& r)
{
    return Feature("polyline_feature", Join({Pen(r), Int(r.pointCount), List(r.x.data(), r.pointCount, true),
                                             List(r.y.data(), r.pointCount, true)}));
}

int CSxfFeatureCommentWriter::Text(const SxfTextRecord& r, const CString& text)
{
    return Feature("text_string_feature",
                   Join({Int(r.layer), Int(r.colour), Int(r.font), Txt(text), Num(r.x), Num(r.y), Num(r.height),
                         Num(r.width), Num(r.spacing), Num(r.angle), Num(r.slant), Int(r.basePoint),
                         Int(r.direction)}));
}

int CSxfFeatureCommentWriter::Locate(const SxfLocateRecord& r, const CString& name)
{
    return Feature("sfig_locate_feature",
                   Join({Int(r.layer), Txt(name), Num(r.x), Num(r.y), Num(r.angle), Num(r.xScale), Num(r.yScale)}));
}

int CSxfFeatureCommentWriter::FillColour(const SxfFillColourRecord& r)
{
    return Feature("fill_area_style_colour_feature",
                   Join({Int(r.layer), Int(r.colour), Int(r.boundaryId), Int(r.innerCount),
                         List(r.innerIds.data(), r.innerCount, false)}));
}

int CSxfFeatureCommentWriter::FillHatching(const SxfFillHatchingRecord& r)
{
    // One list per hatch line set: '(colour,type,width,start x,start y,spacing,angle)'.
    CString args = Join({Int(r.layer), Int(r.lineSetCount)});
    // Each line set is appended as its own quoted list after the count.
    for (int i = 0; i < r.lineSetCount; ++i) {
        args += ",'(" + SxfFormatInt(r.colour[i]) + "," + SxfFormatInt(r.lineType[i]) + "," +
                SxfFormatInt(r.lineWidth[i]) + "," + SxfFormatDecimal(r.startX[i]) + "," +
                SxfFormatDecimal(r.startY[i]) + "," + SxfFormatDecimal(r.spacing[i]) + "," +
                SxfFormatDecimal(r.angle[i]) + ")'";
    }
    // Boundary and inner ids follow all the line sets.
    args += "," + Join({Int(r.boundaryId), Int(r.innerCount), List(r.innerIds.data(), r.innerCount, false)});
    return Feature("fill_area_style_hatching_feature", args);
}

void CSxfFeatureCommentWriter::End()
{
    // Only the terminators remain: every record was written as its call came.
    m_out += "ENDSEC;\r\n";
    m_out += "END-ISO-10303-21;\r\n";
}
