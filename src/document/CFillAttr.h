// An area's drawing attribute: the colour part plus the GDI brush style and hatch.
// The colour defaults to white.
#pragma once

#include "document/CColorAttr.h"
#include "platform/gdi.h"

class CBrush;
class CDrawContext;

class CFillAttr : public CColorAttr {
public:
    CFillAttr();
    explicit CFillAttr(const LOGBRUSH& brush);
    CFillAttr(const CFillAttr&) = default;
    CFillAttr& operator=(const CFillAttr&) = default;

    // The colour record, then int version 100, int brush style, int hatch: 32 bytes.
    void Serialize(CArchive& ar) override;

    // BS_SOLID (0), BS_NULL (1) or BS_HATCHED (2); others are ignored.
    void SetStyle(int style);
    // HS_HORIZONTAL (0) to HS_DIAGCROSS (5); others are ignored.
    void SetHatch(int hatch);
    void Set(int style, COLORREF color, int hatch);
    void SetLogBrush(const LOGBRUSH& brush);
    int GetStyle() const { return m_style; }
    int GetHatch() const { return m_hatch; }
    LOGBRUSH GetLogBrush() const;

    // The colour; in monochrome white stays white (also the palette's white, given as
    // 0xFFFFFF) and every other colour is black.
    COLORREF GetDrawColor(BOOL colorOutput) const;
    COLORREF GetDrawBkColor(BOOL colorOutput) const;

    // FALSE for a null brush or when the brush cannot be made.
    BOOL CreateBrush(CBrush* brush, BOOL colorOutput) const;
    BOOL CreateBrush(CBrush* brush, const CDrawContext& context) const;

private:
    int m_style = BS_SOLID;
    int m_hatch = HS_DIAGCROSS;
};
