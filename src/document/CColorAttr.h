// How an element is drawn, the part every drawing attribute shares: whether it is drawn
// at all, its colour, and its background colour and mode. Stored inside the owner's
// record in the document archive.
#pragma once

#include "platform/types.h"

class CArchive;

class CColorAttr {
public:
    CColorAttr() = default;
    CColorAttr(const CColorAttr&) = default;
    CColorAttr& operator=(const CColorAttr&) = default;
    virtual ~CColorAttr() = default;

    // int version 100, int visible, int background mode, colour, background colour:
    // 20 bytes. The version is not checked on loading.
    virtual void Serialize(CArchive& ar);

    // Stores 0 or 1 and returns it.
    BOOL SetVisible(BOOL visible);
    BOOL IsVisible() const { return m_visible; }
    // TRANSPARENT (1) or OPAQUE (2); anything else is ignored.
    void SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    void SetColor(COLORREF color) { m_color = color; }
    COLORREF GetColor() const { return m_color; }
    void SetBkColor(COLORREF color) { m_bkColor = color; }
    COLORREF GetBkColor() const { return m_bkColor; }
    void SetColors(COLORREF color, COLORREF bkColor);

protected:
    static constexpr int kVersion = 100;

private:
    BOOL m_visible = TRUE;
    int m_bkMode = 1;
    COLORREF m_color = 0x000000;
    COLORREF m_bkColor = 0xFFFFFF;
};
