// What the graph pages ("ｸﾞﾗﾌ") of the two cumulative graphs share: the graph direction,
// the grout curve, the data marks with their size and colour, and the style and colour
// of both curves. The cumulative aperture and crack-count pages derive from it.
#pragma once

#include "document/CColorCombo.h"
#include "document/CLineStyleCombo.h"
#include "document/CPenAttr.h"
#include "platform/CPropertyPageModel.h"

class CAcmGraphPage : public CPropertyPageModel {
public:
    // Combo 1017: 0 "横" (depth horizontal, graph direction 3), 1 "縦" (direction 0).
    enum { kHorizontal = 0, kVertical = 1 };
    // The mark diameter the page accepts, in mm.
    static constexpr double kMinMarkSize = 0.1;
    static constexpr double kMaxMarkSize = 16.0;

    // Direction, grout curve, marks and mark size; the size within 0.1 to 16 mm.
    void DoDataExchange(CDataExchange* pDX) override;
    // The five combos attached to their controls (styles solid, colours black).
    BOOL OnInitDialog() override;
    // The combos show the pens and the mark colour.
    BOOL OnSetActive() override;
    // The controls read (the page stays on a failure); the pens' styles and colours and
    // the mark colour taken from the combos.
    BOOL OnKillActive() override;

    CLineStyleCombo& MainStyleCombo() { return m_mainStyle; }
    CColorCombo& MainColorCombo() { return m_mainColor; }
    CLineStyleCombo& GroutStyleCombo() { return m_groutStyle; }
    CColorCombo& GroutColorCombo() { return m_groutColor; }
    CColorCombo& MarkColorCombo() { return m_markColorBox; }
    // FALSE for the rock-mass sheet's reduced pages (no direction, no grout curve).
    BOOL HasDirectionAndGrout() const { return m_directionAndGrout; }

    int m_direction = -1;
    BOOL m_groutCurve = FALSE;
    BOOL m_marks = FALSE;
    double m_markSize = 0.0;   // diameter, mm
    CPenAttr m_mainPen;
    CPenAttr m_groutPen;
    COLORREF m_markColor = 0;

protected:
    CAcmGraphPage(UINT idd, const char* curveLabel, const char* caption = "ｸﾞﾗﾌ", BOOL directionAndGrout = TRUE);

private:
    CLineStyleCombo m_mainStyle;
    CColorCombo m_mainColor;
    CLineStyleCombo m_groutStyle;
    CColorCombo m_groutColor;
    CColorCombo m_markColorBox;
    BOOL m_directionAndGrout;
};
