// What every depth graph's property sheet shares: no Apply button, a DoModal that takes
// the graph's data link and hands the depth column's name to the pages that show it, and
// the depth-axis tab titled "%s軸" with that name. The pages are members of the derived
// sheets; the graph fills them before DoModal and takes them back only after OK.
#pragma once

#include "platform/CPropertySheetModel.h"
#include "platform/CString.h"

class CGraphDataSource;

class CDepthGraphSheet : public CPropertySheetModel {
public:
    using CPropertySheetModel::DoModal;

    // The depth column's name (empty without one) to the sheet and its pages, then the
    // sheet runs: IDOK or IDCANCEL.
    int DoModal(const CGraphDataSource& link);
    // The base, then the depth-axis tab's title.
    BOOL OnInitDialog() override;

    const CString& GetDepthColumnName() const { return m_depthColumnName; }

protected:
    // depthAxisTab: the index of the depth-axis page.
    CDepthGraphSheet(const char* caption, CDialogModel* parent, int selectPage, int depthAxisTab);
    // Hands the name (kept by the sheet) to the pages that show it.
    virtual void PassDepthColumnName(const char* name) {}

private:
    CString m_depthColumnName;
    int m_depthAxisTab;
};
