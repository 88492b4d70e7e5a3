// The property sheet of the dispersion diagram ("分散図 ﾌﾟﾛﾊﾟﾃｨ"): the graph page, the
// display page (without its legend-title check box), the dip-direction axis page and the
// depth-axis page, in that order.
#pragma once

#include "depthgraphs/CAcmWidthDispPage.h"
#include "depthgraphs/CDepthGraphSheet.h"
#include "depthgraphs/CDisperAxisPage.h"
#include "depthgraphs/CDisperGraphPage.h"
#include "document/CDepthAxisPage.h"

class CDisperPropSheet : public CDepthGraphSheet {
public:
    explicit CDisperPropSheet(const char* caption = "分散図 ﾌﾟﾛﾊﾟﾃｨ", CDialogModel* parent = nullptr, int selectPage = 0);

    CDisperGraphPage m_graphPage;
    CAcmWidthDispPage m_dispPage;
    CDisperAxisPage m_axisPage;
    CDepthAxisPage m_depthPage;

protected:
    void PassDepthColumnName(const char* name) override { m_dispPage.SetDepthColumnName(name); }
};
