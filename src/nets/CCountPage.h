// The count page ("ｶｳﾝﾄﾀﾞｲｱｸﾞﾗﾑ") of the count diagram's sheet: whether the counts are
// shown, counted as numbers or as percent, and drawn as class symbols or as numbers.
// It works on the sheet's copy of the counting grid.
#pragma once

#include "platform/CPropertyPageModel.h"

class CCountSheet;

class CCountPage : public CPropertyPageModel {
public:
    enum { kByCount = 0, kPercent = 1 };
    enum { kSymbols = 0, kNumbers = 1 };

    CCountPage();

    void DoDataExchange(CDataExchange* pDX) override;
    // Both choices from the sheet's grid.
    BOOL OnSetActive() override;
    // A changed choice goes into the grid, which recomputes ten (or six) levels.
    BOOL OnKillActive() override;

    int m_countMethod = -1;
    int m_displayMethod = -1;
    BOOL m_showCounts = FALSE;
    CCountSheet* m_sheet = nullptr;   // not owned
};
