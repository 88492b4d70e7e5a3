// The borehole water-level mark: a triangle with its tip on the level, the level line, a
// shorter line below it and a stroke, drawn at a page point. Upright (direction 0) or
// turned a quarter either way (1, 2) so the level line runs vertically.
#pragma once

#include "document/CPenAttr.h"
#include "platform/types.h"

class CArchive;
class CDC;
class CDrawContext;

class CWaterLevelMark {
public:
    static constexpr int kPointCount = 9;
    // The outline is defined for this size and scaled by size / kBaseSize.
    static constexpr int kBaseSize = 500;

    CWaterLevelMark();
    CWaterLevelMark(const CWaterLevelMark&) = default;
    CWaterLevelMark& operator=(const CWaterLevelMark&) = default;
    virtual ~CWaterLevelMark() = default;

    // int version 100, int size, the pen. Direction and outline are not stored; the owner
    // rebuilds them with SetDirection after loading. A size that is not above 0 throws
    // CArchiveException and leaves the mark as it was.
    virtual void Serialize(CArchive& ar);

    // 0 and 1 as given, anything else 2; rebuilds the outline.
    void SetDirection(int direction);
    int GetDirection() const { return m_direction; }
    // Only above 0 and different from the current size; rebuilds the outline.
    void SetSize(int size);
    int GetSize() const { return m_size; }
    void SetVisible(BOOL visible) { m_pen.SetVisible(visible); }
    BOOL IsVisible() const { return m_pen.IsVisible(); }
    void SetColor(COLORREF color) { m_pen.SetColor(color); }
    void SetPenWidth(int width) { m_pen.SetWidth(width); }
    CPenAttr* GetPenAttr() { return &m_pen; }
    const CPenAttr* GetPenAttr() const { return &m_pen; }
    // Outline point 0..8 relative to the placement point; (0, 0) out of range.
    POINT GetOutlinePoint(int index) const;

    void Draw(CDC* dc, CDrawContext* context, const POINT* page) const;

private:
    void RebuildOutline();

    int m_size = kBaseSize;
    CPenAttr m_pen;
    int m_direction = 0;
    POINT m_outline[kPointCount];
};
