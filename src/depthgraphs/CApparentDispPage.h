// The display page ("表示", dialog 176) of the apparent-dip diagram: which of the depth-axis
// titles, the settings box, the filter box, the legend and the section titles are shown,
// and the font of each. The diagram fills the fields before the sheet runs and reads them
// back after OK; the sheet hands the page the depth column's name.
#pragma once

#include "document/CFontAttr.h"
#include "platform/CPropertyPageModel.h"
#include "platform/CString.h"

class CApparentDispPage : public CPropertyPageModel {
public:
    CApparentDispPage();

    void DoDataExchange(CDataExchange* pDX) override;
    // The base, then 1032 reads "%1軸表示" with the depth column's name.
    BOOL OnInitDialog() override;
    // 1031, 1036, 1037, 1034, 1035: the font dialog on the depth-title, section-title,
    // settings-box, filter-box or legend font.
    BOOL OnCommand(int controlId) override;

    // Kept by the page; null or empty gives just "軸表示".
    void SetDepthColumnName(const char* name) { m_depthColumnName = name ? name : ""; }

    BOOL m_showDepthTitle = FALSE;
    BOOL m_showMonitor = FALSE;
    BOOL m_showFilter = FALSE;
    BOOL m_showLegend = FALSE;
    BOOL m_showSectionTitle = FALSE;
    CFontAttr m_depthTitleFont;
    CFontAttr m_sectionTitleFont;
    CFontAttr m_monitorFont;
    CFontAttr m_filterFont;
    CFontAttr m_legendFont;

private:
    CFontAttr* FontOf(int controlId);

    CString m_depthColumnName;
};
