// What the DXF benchmarks check a written file against: the entities of its ENTITIES
// section counted by kind, each with the groups its kind must have (an INSERT its block's
// name and its point), the characters of its texts, and the entities and texts a page's
// items ask for, counted on a CAD writer that writes nothing.
#pragma once

#include "document/CCadWriter.h"

#include <map>
#include <string>
#include <vector>

// Entity kind ("LINE", "INSERT", ...) to how many the section holds.
using DxfEntityCounts = std::map<std::string, int>;

// What a file's ENTITIES section holds.
struct DxfContents {
    DxfEntityCounts counts;
    // The characters of every MTEXT's text, its format codes undone, white space left
    // out, sorted: the texts of a page as the file shows them, however wrapped.
    std::string textChars;
    // The first entity that lacks a group its kind must have: an INSERT the name of a
    // block of the BLOCKS section and its point, a LINE its two points, a CIRCLE or ARC
    // its centre and radius, an LWPOLYLINE as many vertices as it says and at least two,
    // an MTEXT its point, height and text. "" when there is none.
    std::string fault;
    // Every INSERT's point in hundredths of a drawing unit (the writer's millimetres),
    // rounded, in the file's order.
    std::vector<POINT> insertPoints;
};

// Reads the file's ENTITIES section; false when the file cannot be read or has no such
// section.
bool ReadDxfContents(const std::string& path, DxfContents& contents);

// "" when the file's INSERTs stand at the page points, each as many times as it is given:
// points in hundredths of a millimetre, y down from the top of a page of the height, which
// the writer turns into millimetres, y up from the bottom. Else how many stand elsewhere
// and how many distinct points each side holds, the points named by `what`. The file's
// distinct points go to *distinct.
std::string CompareInsertPoints(const DxfContents& file, const std::vector<POINT>& page, int pageHeight,
                                const char* what, int* distinct = nullptr);

// A CAD writer that counts the entities each primitive gives a DXF file, under the
// writer's rules: outlines with the null pen and fills with the null brush give none, a
// symbol gives an INSERT, a fill a HATCH, a rectangle an LWPOLYLINE, a text at least one
// MTEXT (one per line it is wrapped into) unless it has no non-empty line.
class DxfEntityTally : public CCadWriter {
public:
    const DxfEntityCounts& Counts() const { return m_counts; }
    int Texts() const { return m_texts; }
    // "" when the file's entities are these: every kind equal, MTEXT at least the texts,
    // every entity whole (DxfContents::fault), the texts' characters those drawn; else
    // the first difference. extraPolylines: the page frame the page writer adds.
    std::string Compare(const DxfContents& file, int extraPolylines) const;

    void SetPen(int penStyle, COLORREF) override { m_nullPen = penStyle == kNullPen; }
    void ResetPen() override { m_nullPen = false; }
    void SetFontFace(const char*) override {}
    void SetFont(const char*, int, COLORREF) override {}
    void ResetFont() override {}

    int Line(const POINT*, const POINT*) override { return Outline("LINE"); }
    int Rectangle(const RECT*) override { return Outline("LWPOLYLINE"); }
    int FillRect(const RECT*, int brushStyle, int, COLORREF) override { return Fill(brushStyle); }
    int FillRectSolid(const RECT*, COLORREF) override { return Fill(0); }
    int FillRectHatched(const RECT*, int, COLORREF) override { return Fill(0); }
    int Circle(const POINT*, int) override { return Outline("CIRCLE"); }
    int FillCircle(const POINT*, int, int brushStyle, int, COLORREF) override { return Fill(brushStyle); }
    int FillCircleSolid(const POINT*, int, COLORREF) override { return Fill(0); }
    int FillCircleHatched(const POINT*, int, int, COLORREF) override { return Fill(0); }
    int Arc(const POINT*, int, double, double) override { return Outline("ARC"); }
    int FillSectorSolid(const POINT*, int, double, double, COLORREF) override { return Fill(0); }
    int FillSectorHatched(const POINT*, int, double, double, int, COLORREF) override { return Fill(0); }
    int Text(const char* text, const RECT*, int) override { return AddText(text); }
    int TextInRect(const char* text, int, COLORREF, const RECT*, int) override { return AddText(text); }
    int Symbol(const POINT*, int, int kind, COLORREF, int, double) override;

    int BeginGroup() override { return 1; }
    void EndGroup() override {}
    int PushGroup() override { return 1; }
    void PopGroup() override {}
    void EnableGrouping(BOOL) override {}

private:
    static constexpr int kNullPen = 5;    // PS_NULL
    static constexpr int kNullBrush = 1;  // BS_NULL

    int Outline(const char* kind);
    int Fill(int brushStyle);
    int AddText(const char* text);

    DxfEntityCounts m_counts;
    int m_texts = 0;
    std::string m_textChars;   // as DxfContents::textChars, unsorted
    bool m_nullPen = false;
};
