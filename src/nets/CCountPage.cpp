/*
 * Keeps the count page's two radio choices in step with the sheet's counting grid. OnSetActive
 * reads counting method and display method from the grid into the page, DoDataExchange moves them
 * to and from the controls, and OnKillActive writes a changed choice back into the grid and
 * recomputes its levels. The show-counts check box is exchanged only with its control, never with
 * the grid.
 */
#include "nets/CCountPage.h"

#include "NetsResources.h"
#include "nets/CCountSheet.h"

CCountPage::CCountPage() : CPropertyPageModel(IDD_COUNT, "ｶｳﾝﾄﾀﾞｲｱｸﾞﾗﾑ")
{
    m_controls.DeclareRadioGroup({IDC_COUNT_BY_COUNT, IDC_COUNT_PERCENT}, {"個数", "％"});
    m_controls.DeclareRadioGroup({IDC_COUNT_SYMBOL, IDC_COUNT_NUMBER}, {"ｼﾝﾎﾞﾙ", "数字"});
    m_controls.Declare(IDC_COUNT_SHOWN, ControlKind::CheckBox, "ｶｳﾝﾄﾀﾞｲｱｸﾞﾗﾑを表示");
}

void CCountPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_COUNT_BY_COUNT, m_countMethod);
    DDX_Radio(pDX, IDC_COUNT_SYMBOL, m_displayMethod);
    DDX_Check(pDX, IDC_COUNT_SHOWN, m_showCounts);
}

BOOL CCountPage::OnSetActive()
{
    CPropertyPageModel::OnSetActive();
    if (m_sheet) {
        m_displayMethod = m_sheet->m_grid.IsSymbolMode() ? kSymbols : kNumbers;
        m_countMethod = m_sheet->m_grid.IsByCount() ? kByCount : kPercent;
    }
    UpdateData(FALSE);
    return TRUE;
}

BOOL CCountPage::OnKillActive()
{
    UpdateData(TRUE);
    if (!m_sheet)
        return TRUE;
    CCountGrid& grid = m_sheet->m_grid;
    // Any radio value other than kByCount, including -1 when no button is chosen, is taken as
    // percent.
    const BOOL byCount = m_countMethod == kByCount ? TRUE : FALSE;
    const BOOL symbols = m_displayMethod == kSymbols ? TRUE : FALSE;
    if (byCount != grid.IsByCount() || symbols != grid.IsSymbolMode()) {
        grid.SetByCount(byCount);
        grid.SetSymbolMode(symbols);
        // The level count returns to ten before recomputing; without counted poles ComputeLevels
        // leaves the levels unchanged.
        grid.SetLevelCount(CCountGrid::kMaxLevels);
        grid.ComputeLevels();
    }
    return TRUE;
}
