// What the DXF benchmarks check a written file against: the entities of its ENTITIES
// section counted by kind, and the entities a page's items ask for, counted on a CAD
// writer that writes nothing.
#pragma once

#include "document/CCadWriter.h"

#include <map>
#include <string>

// Entity kind ("LINE", "INSERT", ...) to how many the section holds.
using DxfEntityCounts = std::map<std::string, int>;

// The entities of the file's ENTITIES section by kind; false when the file cannot be read
// or has no such section.
bool ReadDxfEntityCounts(const std::string& path, DxfEntityCounts& counts);

// A CAD writer that counts the entities each primitive gives a DXF file, under the
// writer's rules: outlines with the null pen and fills with the null brush give none, a
// symbol gives an INSERT, a fill a HATCH, a rectangle an LWPOLYLINE, a text at least one
// MTEXT (one per line it is wrapped into) unless it has no non-empty line.
class DxfEntityTally : public CCadWriter {
public:
    const DxfEntityCounts& Counts() const { return m_counts; }
    int Texts() const { return m_texts; }
    // "" when the file's counts are these: every kind equal, MTEXT at least the texts;
    // else the first difference. extraPolylines: the page frame the page writer adds.
    std::string Compare(const DxfEntityCounts& file, int extraPolylines) const;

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
    bool m_nullPen = false;
};
