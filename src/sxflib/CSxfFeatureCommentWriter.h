// The feature-comment form (.sfc): an ISO 10303-21 exchange structure whose data
// section holds one comment per SXF feature,
//     /*SXF
//     #10 = line_feature('1','1','1','1','0','0','10','10')
//     SXF*/
// numbered in steps of 10 in file order. Numbers are written as '...' strings, texts as
// \'...\' with their contents in the exchange-structure string form (SxfEncodeString,
// with '*' escaped so that no text can end the comment). An assembly's record follows
// its features: composite figures, composite curves and, last, the drawing sheet. As
// the readers of this form do, composite curves are counted 1, 2, 3 ... in file order,
// and a fill names its boundary by that count (the id BeginCompositeCurve returns).
#pragma once

#include "sxflib/CSxfFormWriter.h"

class CSxfFeatureCommentWriter : public CSxfFormWriter {
public:
    void Begin(const SxfHeaderInfo& header) override;

    void Layer(const CString& name, int flag) override;
    void PredefinedColour(const CString& name) override;
    void UserColour(const SxfUserColourRecord& record) override;
    void PredefinedLineType(const CString& name) override;
    void UserLineType(const CString& name, const SxfUserLineTypeRecord& record) override;
    void LineWidth(double width) override;
    void TextFont(const CString& name) override;

    int BeginSheet(const CString& name, const SxfSheetRecord& record) override;
    int BeginFigure(const CString& name, int flag) override;
    int BeginCompositeCurve(const SxfCompositeCurveRecord& record) override;
    void EndAssembly() override;

    int Line(const SxfLineRecord& record) override;
    int Circle(const SxfCircleRecord& record) override;
    int Arc(const SxfArcRecord& record) override;
    int Polyline(const SxfPolylineRecord& record) override;
    int Text(const SxfTextRecord& record, const CString& text) override;
    int Locate(const SxfLocateRecord& record, const CString& name) override;
    int FillColour(const SxfFillColourRecord& record) override;
    int FillHatching(const SxfFillHatchingRecord& record) override;

    void End() override;

private:
    int NextNumber();
    // Writes one feature comment; the result is its number.
    int Feature(int number, const char* name, const CString& arguments);
    int Feature(const char* name, const CString& arguments) { return Feature(NextNumber(), name, arguments); }

    int m_next = 10;
    int m_curves = 0;  // composite curves begun
    int m_figures = 0; // composite figures begun
    // The open assembly's record, written at its end (null name: none open).
    const char* m_assemblyName = nullptr;
    CString m_assemblyArguments;
};
