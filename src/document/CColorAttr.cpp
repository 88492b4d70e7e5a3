/*
 * Writes the five fields as one fixed record and, on loading, applies them through the setters so
 * the stored values are normalised.
 */
#include "document/CColorAttr.h"

#include "platform/CArchive.h"

void CColorAttr::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << int32_t(kVersion) << int32_t(m_visible) << int32_t(m_bkMode) << uint32_t(m_color)
           << uint32_t(m_bkColor);
    } else {
        int32_t version = 0, visible = 0, bkMode = 0;
        uint32_t color = 0, bkColor = 0;
        ar >> version >> visible >> bkMode >> color >> bkColor;
        // Any nonzero stored value loads as TRUE.
        SetVisible(visible);
        // A stored mode other than 1 or 2 is dropped, and the current mode stays.
        SetBkMode(bkMode);
        SetColors(color, bkColor);
    }
}

BOOL CColorAttr::SetVisible(BOOL visible)
{
    m_visible = visible ? TRUE : FALSE;
    return m_visible;
}

void CColorAttr::SetBkMode(int mode)
{
    if (mode == 1 || mode == 2)
        m_bkMode = mode;
}

void CColorAttr::SetColors(COLORREF color, COLORREF bkColor)
{
    m_color = color;
    m_bkColor = bkColor;
}
