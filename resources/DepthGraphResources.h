// Dialog, control and string ids of the depth-profile graphs and of the depth-axis page
// that every depth-graph sheet contains. Control ids are per dialog: the same number
// names different controls in different pages.
#pragma once

#include "platform/types.h"

// Depth-axis page ("深度軸")
#define IDD_DEPTH_AXIS 163
#define IDC_DEPTH_AXIS_MIN 1021
#define IDC_DEPTH_AXIS_MAX 1022
#define IDC_DEPTH_AXIS_UNIT 1110
#define IDC_DEPTH_AXIS_RANGE 1111
#define IDC_DEPTH_AXIS_TICK 1023
#define IDC_DEPTH_AXIS_LABEL_PITCH 1025
#define IDC_DEPTH_AXIS_SUB_TICK 1024
#define IDC_DEPTH_AXIS_SCALING 1020
#define IDC_DEPTH_AXIS_NUMERATOR 1013
#define IDC_DEPTH_AXIS_DENOMINATOR 1014
#define IDC_DEPTH_AXIS_SIZE 1112
#define IDC_DEPTH_AXIS_RECALC 1117
#define IDC_DEPTH_AXIS_WATER 1015
#define IDC_DEPTH_AXIS_WATER_DEPTH 1012

// Depth-graph display page ("表示"), shared by every depth-graph sheet
#define IDD_DEPTH_DISP 161
#define IDC_DEPTH_DISP_DEPTH_AXIS 1032
#define IDC_DEPTH_DISP_VALUE_AXIS 1033
#define IDC_DEPTH_DISP_FILTER 1018
#define IDC_DEPTH_DISP_LEGEND 1019
#define IDC_DEPTH_DISP_LEGEND_TITLE 1020
#define IDC_DEPTH_DISP_TITLE_FONT 1031
#define IDC_DEPTH_DISP_FILTER_FONT 1034
#define IDC_DEPTH_DISP_LEGEND_FONT 1035

// Graph page of the cumulative aperture graph ("ｸﾞﾗﾌ")
#define IDD_ACM_WIDTH_GRAPH 160
// Graph page of the cumulative crack-count graph ("ｸﾞﾗﾌ")
#define IDD_ACM_COUNT_GRAPH 166
// Controls of both graph pages
#define IDC_ACM_GRAPH_DIRECTION 1017
#define IDC_ACM_GRAPH_GROUT 1011
#define IDC_ACM_GRAPH_MARKS 1009
#define IDC_ACM_GRAPH_MARK_SIZE 1010
#define IDC_ACM_GRAPH_MAIN_STYLE 1029
#define IDC_ACM_GRAPH_MAIN_COLOR 1030
#define IDC_ACM_GRAPH_GROUT_STYLE 1008
#define IDC_ACM_GRAPH_GROUT_COLOR 1028
#define IDC_ACM_GRAPH_MARK_COLOR 1031
// Only in the crack-count graph page
#define IDC_ACM_GRAPH_INTERVAL 1013
#define IDC_ACM_GRAPH_START 1014
#define IDC_ACM_GRAPH_RANGE 1111
#define IDC_ACM_GRAPH_START_LABEL 1171
#define IDC_ACM_GRAPH_RANGE_LABEL 1172

// Aperture axis page ("累積開口量軸")
#define IDD_ACM_WIDTH_AXIS 162
#define IDC_ACM_WIDTH_AXIS_MIN 1021
#define IDC_ACM_WIDTH_AXIS_MAX 1022
#define IDC_ACM_WIDTH_AXIS_SCALING 1020
#define IDC_ACM_WIDTH_AXIS_TICK 1023
#define IDC_ACM_WIDTH_AXIS_SUB_TICK 1024
#define IDC_ACM_WIDTH_AXIS_LABEL_PITCH 1025
#define IDC_ACM_WIDTH_AXIS_NUMERATOR 1013
#define IDC_ACM_WIDTH_AXIS_DENOMINATOR 1014
#define IDC_ACM_WIDTH_AXIS_RANGE 1111
#define IDC_ACM_WIDTH_AXIS_SIZE 1112
#define IDC_ACM_WIDTH_AXIS_RECALC 1117

// Count axis page ("累積割れ目本数軸")
#define IDD_ACM_COUNT_AXIS 165
#define IDC_ACM_COUNT_AXIS_LABEL_PITCH 1025
#define IDC_ACM_COUNT_AXIS_MIN 1021
#define IDC_ACM_COUNT_AXIS_MAX 1022
#define IDC_ACM_COUNT_AXIS_TICK 1023
#define IDC_ACM_COUNT_AXIS_SUB_TICK 1024
#define IDC_ACM_COUNT_AXIS_RANGE 1111

// Graph page of the crack frequency graph ("ｸﾞﾗﾌ") and its reduced form on the rock-mass
// sheet ("割れ目頻度ｸﾞﾗﾌ", without the direction and the grout check box)
#define IDD_CRK_FREQ_GRAPH 167
#define IDD_RM_CRK_FREQ_GRAPH 188
#define IDC_CRK_FREQ_DIRECTION 1017
#define IDC_CRK_FREQ_GROUT 1011
#define IDC_CRK_FREQ_INTERVAL 1013
#define IDC_CRK_FREQ_START 1014
#define IDC_CRK_FREQ_RANGE 1111
#define IDC_CRK_FREQ_FONT 1112
#define IDC_CRK_FREQ_START_LABEL 1171
#define IDC_CRK_FREQ_RANGE_LABEL 1172
#define IDC_CRK_FREQ_TOTAL_PATTERN 1118
#define IDC_CRK_FREQ_TOTAL_COLOR 1120
#define IDC_CRK_FREQ_TOTAL_BACK 1122
#define IDC_CRK_FREQ_OPEN_PATTERN 1124
#define IDC_CRK_FREQ_OPEN_COLOR 1125
#define IDC_CRK_FREQ_OPEN_BACK 1126
#define IDC_CRK_FREQ_GROUT_PATTERN 1119
#define IDC_CRK_FREQ_GROUT_COLOR 1121
#define IDC_CRK_FREQ_GROUT_BACK 1123

// Frequency axis page ("割れ目頻度軸"): the controls of the count axis page
#define IDD_CRK_FREQ_AXIS 168

// Graph page of the crack density graph ("ｸﾞﾗﾌ") and its reduced form on the rock-mass
// sheet ("割れ目密度ｸﾞﾗﾌ", without the direction and the grout check box)
#define IDD_CRK_DENSITY_GRAPH 170
#define IDD_RM_CRK_DENS_GRAPH 189
#define IDC_CRK_DENS_DIRECTION 1017
#define IDC_CRK_DENS_GROUT 1011
#define IDC_CRK_DENS_STYLE 1123
#define IDC_CRK_DENS_COLOR 1124
#define IDC_CRK_DENS_MARK_COLOR 1125
#define IDC_CRK_DENS_FONT 1122

// Aperture axis page of the crack density graph ("開口幅軸"): the controls of the
// cumulative aperture axis page
#define IDD_CRK_DENSITY_AXIS 169

// Strings; %1 is the linked depth column's name
#define IDS_DEPTH_AXIS_SHOWN 32849
#define IDS_COLLECT_START 32850
#define IDS_COLLECT_RANGE 32851
#define IDS_INVALID_START 32852

struct DepthGraphStringEntry {
    UINT id;
    const char* text;
};

inline constexpr DepthGraphStringEntry kDepthGraphStrings[] = {
    {IDS_DEPTH_AXIS_SHOWN, "%1軸表示"},
    {IDS_COLLECT_START, "収集起点%1"},
    {IDS_COLLECT_RANGE, "%1範囲"},
    {IDS_INVALID_START, "無効な起点%1です。"},
};

// The string of the table, "" when it has none.
inline const char* LoadDepthGraphString(UINT id)
{
    for (const DepthGraphStringEntry& entry : kDepthGraphStrings)
        if (entry.id == id)
            return entry.text;
    return "";
}
