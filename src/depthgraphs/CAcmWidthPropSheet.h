// The property sheet of the cumulative aperture graph ("累積開口量ｸﾞﾗﾌﾌﾟﾛﾊﾟﾃｨ"): the graph
// page, the display page, the aperture axis page and the depth-axis page, in that order.
#pragma once

#include "depthgraphs/CAcmWidthAxisPage.h"
#include "depthgraphs/CAcmWidthDispPage.h"
#include "depthgraphs/CAcmWidthGraphPage.h"
#include "depthgraphs/CDepthGraphSheet.h"
#include "document/CDepthAxisPage.h"

class CAcmWidthPropSheet : public CDepthGraphSheet {
public:
    explicit CAcmWidthPropSheet(const char* caption = "累積開口量ｸﾞﾗﾌﾌﾟﾛﾊﾟﾃｨ", CDialogModel* parent = nullptr,
                                int selectPage = 0);

    CAcmWidthGraphPage m_graphPage;
    CAcmWidthDispPage m_dispPage;
    CAcmWidthAxisPage m_axisPage;
    CDepthAxisPage m_depthPage;

protected:
    void PassDepthColumnName(const char* name) override { m_dispPage.SetDepthColumnName(name); }
};
