// The property sheet of the crack density graph ("割れ目密度ｸﾞﾗﾌ ﾌﾟﾛﾊﾟﾃｨ"): the graph page,
// the display page, the aperture axis page and the depth-axis page, in that order.
#pragma once

#include "depthgraphs/CAcmWidthDispPage.h"
#include "depthgraphs/CCrkDensityAxisPage.h"
#include "depthgraphs/CCrkDensityGraphPage.h"
#include "depthgraphs/CDepthGraphSheet.h"
#include "document/CDepthAxisPage.h"

class CCrkDensityPropSheet : public CDepthGraphSheet {
public:
    explicit CCrkDensityPropSheet(const char* caption = "割れ目密度ｸﾞﾗﾌ ﾌﾟﾛﾊﾟﾃｨ", CDialogModel* parent = nullptr,
                                  int selectPage = 0);

    CCrkDensityGraphPage m_graphPage;
    CAcmWidthDispPage m_dispPage;
    CCrkDensityAxisPage m_axisPage;
    CDepthAxisPage m_depthPage;

protected:
    void PassDepthColumnName(const char* name) override { m_dispPage.SetDepthColumnName(name); }
};
