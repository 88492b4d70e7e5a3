// The display page ("表示", dialog 161) shared by every depth graph's sheet: shows or hides
// the depth axis, the value axis, the filter box, the legend and the legend's title, and
// edits the fonts of the axis titles, the filter box and the legend. The page knows
// nothing of the graph: the graph fills the fields before the sheet runs and reads them
// back after OK (FillDisplayPage / ApplyDisplayPage do the part every depth graph
// shares); the sheet hands it the depth column's name.
#pragma once

#include "document/CFontAttr.h"
#include "platform/CPropertyPageModel.h"
#include "platform/CString.h"

class CAcmWidthDispPage : public CPropertyPageModel {
public:
    CAcmWidthDispPage();

    void DoDataExchange(CDataExchange* pDX) override;
    // The captions: "%1軸表示" with the depth column's name on 1032, the value-axis
    // caption on 1033; 1020 shown only with the legend-title option.
    BOOL OnInitDialog() override;
    // 1031, 1034, 1035: the font dialog on the axis-title, filter-box or legend font.
    BOOL OnCommand(int controlId) override;

    // The AVTD and dispersion sheets hide the legend-title check box.
    void ShowLegendTitleOption(BOOL show) { m_legendTitleOption = show ? TRUE : FALSE; }
    BOOL HasLegendTitleOption() const { return m_legendTitleOption; }
    // Not owned; null or empty gives just "軸表示".
    void SetDepthColumnName(const char* name) { m_depthColumnName = name; }

    BOOL m_showDepthAxis = FALSE;
    BOOL m_showValueAxis = FALSE;
    BOOL m_showFilter = FALSE;
    BOOL m_showLegend = FALSE;
    BOOL m_showLegendTitle = FALSE;
    CFontAttr m_axisTitleFont;
    CFontAttr m_filterFont;
    CFontAttr m_legendFont;
    CString m_valueAxisCaption;

private:
    BOOL m_legendTitleOption = TRUE;
    const char* m_depthColumnName = nullptr;   // not owned
};

// The display pages' font buttons (1031, 1034, 1035: axis-title, filter-box, legend font):
// the font dialog on the page's font and TRUE; FALSE for any other control.
BOOL ChooseDisplayFont(CPropertyPageModel* page, int controlId, CFontAttr& axisTitleFont, CFontAttr& filterFont,
                       CFontAttr& legendFont);
