// The property sheet of the AVTD diagram ("AVTD図 ﾌﾟﾛﾊﾟﾃｨ"): the graph page, the display
// page (without its legend-title check box), the dip-direction axis page and the
// depth-axis page, in that order.
#pragma once

#include "depthgraphs/CAcmWidthDispPage.h"
#include "depthgraphs/CAvtdGraphPage.h"
#include "depthgraphs/CDepthGraphSheet.h"
#include "depthgraphs/CDisperAxisPage.h"
#include "document/CDepthAxisPage.h"

class CAvtdPropSheet : public CDepthGraphSheet {
public:
    explicit CAvtdPropSheet(const char* caption = "AVTD図 ﾌﾟﾛﾊﾟﾃｨ", CDialogModel* parent = nullptr, int selectPage = 0);

    CAvtdGraphPage m_graphPage;
    CAcmWidthDispPage m_dispPage;
    CDisperAxisPage m_axisPage;
    CDepthAxisPage m_depthPage;

protected:
    void PassDepthColumnName(const char* name) override
    {
        m_graphPage.SetDepthColumnName(name);
        m_dispPage.SetDepthColumnName(name);
    }
};
