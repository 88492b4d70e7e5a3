/*
 * Builds the chart's own page model: a two-item direction list and five check boxes, each declared
 * with its dialog control id and caption, then exchanged with the page's public fields in
 * DoDataExchange. The chart fills those fields before the sheet runs and reads them back after OK.
 */
#include "depthgraphs/CRockmassGraphPage.h"

#include "platform/CDataExchange.h"

#include "DepthGraphResources.h"

CRockmassGraphPage::CRockmassGraphPage() : CPropertyPageModel(IDD_ROCKMASS_GRAPH, "岩盤状態総合図")
{
    ControlState& direction = m_controls.Declare(IDC_ROCKMASS_DIRECTION, ControlKind::DropList, "ｸﾞﾗﾌ方向");
    direction.items = {CString("横"), CString("縦")};
    m_controls.Declare(IDC_ROCKMASS_GROUT, ControlKind::CheckBox, "ｸﾞﾗｳﾄ適用");
    m_controls.Declare(IDC_ROCKMASS_COUNT, ControlKind::CheckBox, "累積割れ目本数");
    m_controls.Declare(IDC_ROCKMASS_APERTURE, ControlKind::CheckBox, "累積開口量");
    m_controls.Declare(IDC_ROCKMASS_DENSITY, ControlKind::CheckBox, "割れ目密度");
    m_controls.Declare(IDC_ROCKMASS_FREQ, ControlKind::CheckBox, "割れ目頻度");
}

void CRockmassGraphPage::DoDataExchange(CDataExchange* pDX)
{
    // m_direction holds the list index (0 "横", 1 "縦"), not the chart's direction value 0 or 3.
    DDX_CBIndex(pDX, IDC_ROCKMASS_DIRECTION, m_direction);
    DDX_Check(pDX, IDC_ROCKMASS_GROUT, m_grout);
    DDX_Check(pDX, IDC_ROCKMASS_COUNT, m_countShown);
    DDX_Check(pDX, IDC_ROCKMASS_APERTURE, m_apertureShown);
    DDX_Check(pDX, IDC_ROCKMASS_DENSITY, m_densityShown);
    DDX_Check(pDX, IDC_ROCKMASS_FREQ, m_freqShown);
}
