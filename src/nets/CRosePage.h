// The rose page ("ﾛｰｽﾞﾀﾞｲｱｸﾞﾗﾑ") of the rose diagram's sheet: filled petals, dip bands,
// the grouping angle, the display scale and the petal and dip-band colours. Leaving the
// page checks the display scale against the smallest one the grouping angle allows,
// counted with the page's own drawer on the diagram's data.
#pragma once

#include "document/CColorCombo.h"
#include "nets/CRoseDrawer.h"
#include "platform/CPropertyPageModel.h"

class CGraphDataSource;

class CRosePage : public CPropertyPageModel {
public:
    CRosePage();

    void DoDataExchange(CDataExchange* pDX) override;
    // Attaches and fills the colour choosers; a half rose shows one dip colour only.
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    // Grouping angle, display scale, then the colours from the choosers.
    BOOL OnKillActive() override;

    // The smallest display scale for the page's grouping angle (0 without records).
    double ComputeMinScale();

    CColorCombo& FillColorCombo() { return m_fillCombo; }
    CColorCombo& DipColorCombo(int i) { return m_dipCombos[(i >= 0 && i < 3) ? i : 0]; }

    int m_groupingAngle = 0;
    BOOL m_dipClasses = FALSE;
    double m_displayScale = 0.0;
    BOOL m_filled = FALSE;
    BOOL m_halfRose = TRUE;
    CRoseDrawer m_drawer;
    const CGraphDataSource* m_link = nullptr;   // the diagram's, not owned
    COLORREF m_fillColor = 0;
    COLORREF m_dipColors[CRoseDrawer::kDipBands] = {};

private:
    CColorCombo m_fillCombo;
    CColorCombo m_dipCombos[CRoseDrawer::kDipBands];
};
