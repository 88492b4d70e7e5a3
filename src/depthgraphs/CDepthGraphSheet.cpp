/*
 * Shared base for the depth graph sheets: DoModal stores the link's depth column name and passes
 * it to the pages before running, and OnInitDialog titles the depth-axis tab with that name.
 */
#include "depthgraphs/CDepthGraphSheet.h"

#include "data/CGraphDataSource.h"

CDepthGraphSheet::CDepthGraphSheet(const char* caption, CDialogModel* parent, int selectPage, int depthAxisTab)
    : CPropertySheetModel(caption, parent, selectPage), m_depthAxisTab(depthAxisTab)
{
    // The Apply button is turned off for every derived sheet.
    SetApplyButton(FALSE);
}

int CDepthGraphSheet::DoModal(const CGraphDataSource& link)
{
    m_depthColumnName = link.GetDepthColumnName();
    PassDepthColumnName(m_depthColumnName.c_str());
    return CPropertySheetModel::DoModal();
}

BOOL CDepthGraphSheet::OnInitDialog()
{
    const BOOL result = CPropertySheetModel::OnInitDialog();
    // The base runs first so the pages exist; a depthAxisTab with no page leaves every tab title
    // unchanged.
    if (CPropertyPageModel* page = GetPage(m_depthAxisTab)) {
        CString title;
        title.Format("%s軸", m_depthColumnName.c_str());
        page->SetWindowText(title.c_str());
    }
    return result;
}
