// The graph page ("ｸﾞﾗﾌ", dialog 170) of the crack density graph: the direction, the
// style and colour of the open-crack bars, the colour of their markers, the font of their
// aperture numbers and the grout option. The rock-mass sheet uses the same page without
// the direction and the grout check box (CRmCrkDensGraphPage).
#pragma once

#include "document/CColorCombo.h"
#include "document/CFontAttr.h"
#include "document/CLineStyleCombo.h"
#include "document/CPenAttr.h"
#include "platform/CPropertyPageModel.h"

class CCrkDensityGraphPage : public CPropertyPageModel {
public:
    // Combo 1017: 0 "横" (depth horizontal, graph direction 3), 1 "縦" (direction 0).
    enum { kHorizontal = 0, kVertical = 1 };

    CCrkDensityGraphPage();

    // Direction and grout, where the page has them.
    void DoDataExchange(CDataExchange* pDX) override;
    // The three combos attached (solid, black).
    BOOL OnInitDialog() override;
    // The combos show the pen and the marker colour.
    BOOL OnSetActive() override;
    // The controls read (the page stays on a failure); the pen's style and colour and
    // the marker colour taken from the combos.
    BOOL OnKillActive() override;
    // 1122: the font dialog on the number font.
    BOOL OnCommand(int controlId) override;

    BOOL HasDirectionAndGrout() const { return m_directionAndGrout; }
    CLineStyleCombo& StyleCombo() { return m_style; }
    CColorCombo& ColorCombo() { return m_color; }
    CColorCombo& MarkColorCombo() { return m_markColorBox; }

    int m_direction = -1;
    BOOL m_grout = FALSE;
    CPenAttr m_openPen;
    COLORREF m_markColor = 0;
    CFontAttr m_numberFont;

protected:
    CCrkDensityGraphPage(UINT idd, const char* caption, BOOL directionAndGrout);

private:
    CLineStyleCombo m_style;
    CColorCombo m_color;
    CColorCombo m_markColorBox;
    BOOL m_directionAndGrout;
};
