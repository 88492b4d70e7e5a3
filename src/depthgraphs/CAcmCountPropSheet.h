// The property sheet of the cumulative crack-count graph ("累積割れ目本数ｸﾞﾗﾌ ﾌﾟﾛﾊﾟﾃｨ"): the
// graph page, the display page, the count axis page and the depth-axis page.
#pragma once

#include "depthgraphs/CAcmCountAxisPage.h"
#include "depthgraphs/CAcmCountGraphPage.h"
#include "depthgraphs/CAcmWidthDispPage.h"
#include "depthgraphs/CDepthGraphSheet.h"
#include "document/CDepthAxisPage.h"

class CAcmCountPropSheet : public CDepthGraphSheet {
public:
    explicit CAcmCountPropSheet(const char* caption = "累積割れ目本数ｸﾞﾗﾌ ﾌﾟﾛﾊﾟﾃｨ", CDialogModel* parent = nullptr,
                                int selectPage = 0);

    CAcmCountGraphPage m_graphPage;
    CAcmWidthDispPage m_dispPage;
    CAcmCountAxisPage m_axisPage;
    CDepthAxisPage m_depthPage;

protected:
    void PassDepthColumnName(const char* name) override
    {
        m_graphPage.SetDepthColumnName(name);
        m_dispPage.SetDepthColumnName(name);
    }
};
