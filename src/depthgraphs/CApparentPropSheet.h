// The property sheet of the apparent-dip diagram ("見掛け傾斜図 ﾌﾟﾛﾊﾟﾃｨ"): the graph page,
// the display page and the depth-axis page (tab "%s軸"), in that order.
#pragma once

#include "depthgraphs/CApparentDispPage.h"
#include "depthgraphs/CApparentGraphPage.h"
#include "depthgraphs/CDepthGraphSheet.h"
#include "document/CDepthAxisPage.h"

class CApparentPropSheet : public CDepthGraphSheet {
public:
    explicit CApparentPropSheet(const char* caption = "見掛け傾斜図 ﾌﾟﾛﾊﾟﾃｨ", CDialogModel* parent = nullptr,
                                int selectPage = 0);

    CApparentGraphPage m_graphPage;
    CApparentDispPage m_dispPage;
    CDepthAxisPage m_depthPage;

protected:
    void PassDepthColumnName(const char* name) override { m_dispPage.SetDepthColumnName(name); }
};
