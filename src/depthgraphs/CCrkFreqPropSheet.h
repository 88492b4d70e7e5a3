// The property sheet of the crack frequency graph ("割れ目頻度ｸﾞﾗﾌ ﾌﾟﾛﾊﾟﾃｨ"): the graph page,
// the display page, the frequency axis page and the depth-axis page, in that order.
#pragma once

#include "depthgraphs/CAcmWidthDispPage.h"
#include "depthgraphs/CCrkFreqAxisPage.h"
#include "depthgraphs/CCrkFreqGraphPage.h"
#include "depthgraphs/CDepthGraphSheet.h"
#include "document/CDepthAxisPage.h"

class CCrkFreqPropSheet : public CDepthGraphSheet {
public:
    explicit CCrkFreqPropSheet(const char* caption = "割れ目頻度ｸﾞﾗﾌ ﾌﾟﾛﾊﾟﾃｨ", CDialogModel* parent = nullptr,
                               int selectPage = 0);

    CCrkFreqGraphPage m_graphPage;
    CAcmWidthDispPage m_dispPage;
    CCrkFreqAxisPage m_axisPage;
    CDepthAxisPage m_depthPage;

protected:
    void PassDepthColumnName(const char* name) override
    {
        m_graphPage.SetDepthColumnName(name);
        m_dispPage.SetDepthColumnName(name);
    }
};
