/*
 * Models the graph page: the direction index, the symbol size and the three class colours.
 * OnInitDialog attaches a colour combo to each colour control. OnSetActive pushes m_colors into
 * the combos, and OnKillActive checks the size before reading the colours back. A refused page
 * therefore keeps the colours it had.
 */
#include "depthgraphs/CDisperGraphPage.h"

#include "depthgraphs/CDisperGraph.h"
#include "platform/CDataExchange.h"
#include "platform/UiServices.h"

#include "DepthGraphResources.h"

namespace {

// Ids are indexed by dip class, in the same order as m_colorBoxes.
constexpr int kDisperGraphPageColorIds[CDisperGraphPage::kClassCount] = {IDC_DISPER_COLOR0, IDC_DISPER_COLOR1, IDC_DISPER_COLOR2};

} // namespace

CDisperGraphPage::CDisperGraphPage() : CPropertyPageModel(IDD_DISPER_GRAPH, kTitle)
{
    ControlState& direction = m_controls.Declare(IDC_DISPER_DIRECTION, ControlKind::DropList, "ｸﾞﾗﾌ方向");
    direction.items = {CString("横"), CString("縦")};
    m_controls.Declare(IDC_DISPER_COLOR0, ControlKind::DropList, " 0 ～ 30 ｼﾝﾎﾞﾙｶﾗｰ");
    m_controls.Declare(IDC_DISPER_COLOR1, ControlKind::DropList, "30 ～ 60 ｼﾝﾎﾞﾙｶﾗｰ");
    m_controls.Declare(IDC_DISPER_COLOR2, ControlKind::DropList, "60 ～ 90 ｼﾝﾎﾞﾙｶﾗｰ");
    m_controls.Declare(IDC_DISPER_SIZE, ControlKind::Edit, "ｼﾝﾎﾞﾙｻｲｽﾞ ");
}

int CDisperGraphPage::ColorId(int dipClass)
{
    // An out-of-range class gives class 0's id.
    return kDisperGraphPageColorIds[Clamp(dipClass)];
}

void CDisperGraphPage::DoDataExchange(CDataExchange* pDX)
{
    // m_direction holds the combo index, matching kHorizontal and kVertical.
    DDX_CBIndex(pDX, IDC_DISPER_DIRECTION, m_direction);
    DDX_Text(pDX, IDC_DISPER_SIZE, m_symbolSize);
}

BOOL CDisperGraphPage::OnInitDialog()
{
    CPropertyPageModel::OnInitDialog();
    for (int k = 0; k < kClassCount; ++k) {
        m_colorBoxes[k].SubclassDlgItem(kDisperGraphPageColorIds[k], this);
        m_colorBoxes[k].Init(0);
    }
    return TRUE;
}

BOOL CDisperGraphPage::OnSetActive()
{
    for (int k = 0; k < kClassCount; ++k)
        m_colorBoxes[k].SetColor(m_colors[k]);
    return CPropertyPageModel::OnSetActive();
}

BOOL CDisperGraphPage::CheckSymbolSize()
{
    if (!UpdateData(TRUE))
        return FALSE;
    // This uses the same rounding as the graph. For example, 0.004 mm gives 0.2, which rounds to 0
    // and is refused; 40 mm gives 2000, above 1600, and is also refused.
    const int radius = CDisperGraph::RadiusFromSize(m_symbolSize);
    // A NaN size fails m_symbolSize > 0 and is refused.
    if (m_symbolSize > 0 && radius > 0 && radius <= CDisperGraph::kMaxSymbolRadius)
        return TRUE;
    GetUiServices().MessageBox("ｼﾝﾎﾞﾙｻｲｽﾞが不正です。", kTitle, MB_OK | MB_ICONEXCLAMATION);
    GotoDlgCtrl(IDC_DISPER_SIZE);
    return FALSE;
}

BOOL CDisperGraphPage::OnKillActive()
{
    if (!CheckSymbolSize())
        return FALSE;
    for (int k = 0; k < kClassCount; ++k)
        m_colors[k] = m_colorBoxes[k].GetColor();
    return TRUE;
}
