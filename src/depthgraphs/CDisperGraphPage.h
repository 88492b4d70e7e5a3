// The graph page ("ｸﾞﾗﾌ", dialog 171) of the dispersion diagram: the direction, the symbol
// colour of each dip class and the symbol size.
#pragma once

#include "document/CColorCombo.h"
#include "platform/CPropertyPageModel.h"

class CDisperGraphPage : public CPropertyPageModel {
public:
    // Combo 1017: 0 "横" (depth horizontal, graph direction 3), 1 "縦" (direction 0).
    enum { kHorizontal = 0, kVertical = 1 };
    enum { kClassCount = 3 };
    static constexpr const char* kTitle = "ｸﾞﾗﾌ";

    CDisperGraphPage();

    // The direction's index and the symbol size.
    void DoDataExchange(CDataExchange* pDX) override;
    // The three colour combos attached (black).
    BOOL OnInitDialog() override;
    // The combos show the three colours.
    BOOL OnSetActive() override;
    // CheckSymbolSize; then the colours taken from the combos.
    BOOL OnKillActive() override;
    // The controls read; "ｼﾝﾎﾞﾙｻｲｽﾞが不正です。" (titled "ｸﾞﾗﾌ") for a size not above 0 or
    // larger than the diagram holds.
    BOOL CheckSymbolSize();

    // The colour combo of a dip class (out of range: class 0's) and its control.
    CColorCombo& ColorCombo(int dipClass) { return m_colorBoxes[Clamp(dipClass)]; }
    static int ColorId(int dipClass);

    int m_direction = -1;
    double m_symbolSize = 1.6;   // mm: the symbol's full width
    COLORREF m_colors[kClassCount] = {};

private:
    static int Clamp(int dipClass) { return dipClass >= 0 && dipClass < kClassCount ? dipClass : 0; }

    CColorCombo m_colorBoxes[kClassCount];
};
