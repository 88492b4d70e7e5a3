// The property sheet of the rock-mass condition summary chart ("岩盤状態総合図 ﾌﾟﾛﾊﾟﾃｨ"):
// eleven tabs, the chart's own page and display page, the shared depth axis ("%s軸"),
// then for each member graph its reduced graph page and its value-axis page. No Help and
// no Apply button; the pages work on copies the chart fills and takes back after OK.
#pragma once

#include "depthgraphs/CAcmCountAxisPage.h"
#include "depthgraphs/CAcmWidthAxisPage.h"
#include "depthgraphs/CCrkDensityAxisPage.h"
#include "depthgraphs/CCrkFreqAxisPage.h"
#include "depthgraphs/CDepthGraphSheet.h"
#include "depthgraphs/CRmAcmCountGraphPage.h"
#include "depthgraphs/CRmAcmWidthGraphPage.h"
#include "depthgraphs/CRmCrkDensGraphPage.h"
#include "depthgraphs/CRmCrkFreqGraphPage.h"
#include "depthgraphs/CRockmassDispPage.h"
#include "depthgraphs/CRockmassGraphPage.h"
#include "document/CDepthAxisPage.h"

class CRockmassPropSheet : public CDepthGraphSheet {
public:
    enum {
        kTabGraph = 0, kTabDisplay, kTabDepthAxis, kTabAcmWidth, kTabAcmWidthAxis, kTabAcmCount,
        kTabAcmCountAxis, kTabCrkFreq, kTabCrkFreqAxis, kTabCrkDens, kTabCrkDensAxis, kTabCount
    };

    explicit CRockmassPropSheet(const char* caption = "岩盤状態総合図 ﾌﾟﾛﾊﾟﾃｨ", CDialogModel* parent = nullptr,
                                int selectPage = 0);

    CRockmassGraphPage m_graphPage;
    CRockmassDispPage m_dispPage;
    CDepthAxisPage m_depthPage;
    CRmAcmWidthGraphPage m_acmWidthPage;
    CAcmWidthAxisPage m_acmWidthAxisPage;
    CRmAcmCountGraphPage m_acmCountPage;
    CAcmCountAxisPage m_acmCountAxisPage;
    CRmCrkFreqGraphPage m_crkFreqPage;
    CCrkFreqAxisPage m_crkFreqAxisPage;
    CRmCrkDensGraphPage m_crkDensPage;
    CCrkDensityAxisPage m_crkDensAxisPage;

protected:
    void PassDepthColumnName(const char* name) override;

private:
    void AddPages();
};
