// The rock-mass chart's display page ("表示", dialog 190): the density graph's depth title
// (the chart's shared depth axis), the chart's filter box, legend and legend title, and
// the fonts of the axis titles, the filter box and the legends. The chart fills it before
// the sheet runs and reads it back after OK; the sheet hands it the depth column's name.
#pragma once

#include "document/CFontAttr.h"
#include "platform/CPropertyPageModel.h"
#include "platform/CString.h"

class CRockmassDispPage : public CPropertyPageModel {
public:
    CRockmassDispPage();

    void DoDataExchange(CDataExchange* pDX) override;
    // 1032 becomes "%1軸表示" with the depth column's name.
    BOOL OnInitDialog() override;
    // 1031, 1034, 1035: the font dialog on the axis-title, filter or legend font.
    BOOL OnCommand(int controlId) override;

    void SetDepthColumnName(const char* name) { m_depthColumnName = name ? name : ""; }
    const CString& GetDepthColumnName() const { return m_depthColumnName; }

    BOOL m_showDepthAxis = FALSE;
    BOOL m_showFilter = FALSE;
    BOOL m_showLegend = FALSE;
    BOOL m_showLegendTitle = FALSE;
    CFontAttr m_axisTitleFont;
    CFontAttr m_filterFont;
    CFontAttr m_legendFont;

private:
    CString m_depthColumnName;
};
