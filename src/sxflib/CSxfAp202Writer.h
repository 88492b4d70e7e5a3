// The STEP AP202 form (.p21): an ISO 10303-21 exchange structure with entities of the
// associative draughting schema. Table entries become colours, curve fonts, widths
// and text fonts that the features' styles refer to; each feature becomes its
// geometry and an annotation occurrence carrying its style; composite figures become
// symbol representations placed through annotation symbols; composite curves the
// boundaries of annotation fill areas; the sheet a drawing sheet revision listing its
// items; each layer a presentation layer assignment listing the items on it.
// docs/sxf.md describes the entities in full.
#pragma once

#include "sxflib/CSxfFormWriter.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

class CSxfAp202Writer : public CSxfFormWriter {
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
    enum AssemblyKind { noAssembly, sheetAssembly, figureAssembly, curveAssembly };

    struct Point2 {
        double x = 0, y = 0;
    };
    // A curve of the open composite curve with the points it runs from and to.
    struct Member {
        int curve = 0;
        Point2 start, end;
    };

    struct LayerEntry {
        int id = 0;
        CString name;
        int flag = 1;
        std::vector<int> items;
    };

    // Writes "#n=body;" with a new number; the result is n.
    int Entity(const CString& body);
    void EntityAt(int number, const CString& body);
    int Reserve() { return m_next++; }

    int Point(double x, double y);
    int Placement(double x, double y, double angle);
    int ColourId(int code) const;
    int LineTypeId(int code) const;
    // CURVE_STYLE of a pen and its PRESENTATION_STYLE_ASSIGNMENT (cached).
    std::pair<int, int> CurveStyle(int colour, int lineType, int lineWidth);
    int TextStyle(int colour);
    // FILL_AREA_STYLE of the styles and its PRESENTATION_STYLE_ASSIGNMENT.
    int FillStyle(const CString& styles);
    // A curve of a feature: a member of the open composite curve, or an annotation
    // curve occurrence of the open sheet or figure.
    int PlaceCurve(int curve, Point2 start, Point2 end, int layer, int colour, int lineType, int lineWidth);
    // The segments of the open composite curve, each turned (same sense .F.) where
    // that joins it to the one before; the transition is continuous where the next
    // segment (the first, after the last) starts where this one ends.
    std::vector<int> WriteSegments();
    int AddItem(int occurrence, int layer);
    int FillOccurrence(int layer, int boundaryId, int innerCount, const std::vector<int>& innerIds, int style);

    int m_next = 1;
    int m_lengthUnit = 0;
    int m_context = 0;
    int m_origin = 0;
    int m_originPlacement = 0;
    int m_fontSource = 0;
    int m_nullStyle = 0;

    std::vector<LayerEntry> m_layers;
    std::vector<int> m_predefinedColours, m_userColours;
    std::vector<int> m_predefinedLineTypes, m_userLineTypes;
    std::vector<int> m_widths;
    std::vector<int> m_fonts;

    std::map<std::tuple<int, int, int>, std::pair<int, int>> m_curveStyles;
    std::map<int, int> m_textStyles;
    std::map<int, int> m_fillStyles; // colour code -> solid fill style
    std::map<std::string, int> m_figureMaps; // figure name -> its symbol representation map

    AssemblyKind m_kind = noAssembly;
    int m_assemblyId = 0;
    CString m_assemblyName;
    SxfSheetRecord m_sheet{};
    int m_figureFlag = 0;
    SxfCompositeCurveRecord m_curve{};
    std::vector<int> m_items;           // of the open assembly
    std::vector<Member> m_members;      // of the open composite curve
    std::vector<int> m_visibleCurves;   // occurrences of drawn composite curves, for the sheet
};
