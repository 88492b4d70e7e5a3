/*
 * Two radio groups, hemisphere and projection; DDX stores the index of the selected button in
 * m_hemisphere and m_projection.
 */
#include "nets/CProjPage.h"

#include "NetsResources.h"

CProjPage::CProjPage() : CPropertyPageModel(IDD_PROJ, "投影法")
{
    m_controls.DeclareRadioGroup({IDC_PROJ_UPPER, IDC_PROJ_LOWER}, {"上半球", "下半球"});
    m_controls.DeclareRadioGroup({IDC_PROJ_WULFF, IDC_PROJ_SCHMIDT}, {"ウルフ", "シュミット"});
}

void CProjPage::DoDataExchange(CDataExchange* pDX)
{
    DDX_Radio(pDX, IDC_PROJ_UPPER, m_hemisphere);
    DDX_Radio(pDX, IDC_PROJ_WULFF, m_projection);
}
