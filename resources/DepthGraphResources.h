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

// Rock-mass sheet: the reduced cumulative graph pages (the controls of the graph pages
// above, without the direction and the grout check box), the chart's graph page and its
// display page (the controls of the depth-graph display page without 1033)
#define IDD_RM_ACM_WIDTH_GRAPH 185
#define IDD_RM_ACM_COUNT_GRAPH 187
#define IDD_ROCKMASS_GRAPH 186
#define IDC_ROCKMASS_DIRECTION 1017
#define IDC_ROCKMASS_GROUT 1011
#define IDC_ROCKMASS_APERTURE 1168
#define IDC_ROCKMASS_COUNT 1169
#define IDC_ROCKMASS_FREQ 1170
#define IDC_ROCKMASS_DENSITY 1171
#define IDD_ROCKMASS_DISP 190

// Graph page of the dispersion diagram ("ｸﾞﾗﾌ")
#define IDD_DISPER_GRAPH 171
#define IDC_DISPER_DIRECTION 1017
#define IDC_DISPER_COLOR0 1127
#define IDC_DISPER_COLOR1 1128
#define IDC_DISPER_COLOR2 1029
#define IDC_DISPER_SIZE 1126

// Dip-direction axis page ("傾斜方位軸") of the AVTD and dispersion sheets
#define IDD_DISPER_AXIS 172
#define IDC_DISPER_AXIS_MIN 1021
#define IDC_DISPER_AXIS_MAX 1022
#define IDC_DISPER_AXIS_RANGE 1111
#define IDC_DISPER_AXIS_TICK 1023
#define IDC_DISPER_AXIS_LABEL_PITCH 1025
#define IDC_DISPER_AXIS_SUB_TICK 1024

// Graph page of the AVTD diagram ("ｸﾞﾗﾌ")
#define IDD_AVTD_GRAPH 173
#define IDC_AVTD_DIRECTION 1017
#define IDC_AVTD_AZIMUTH 1131
#define IDC_AVTD_INTERVAL_LABEL 1173
#define IDC_AVTD_INTERVAL 1129
#define IDC_AVTD_START_LABEL 1171
#define IDC_AVTD_START 1130
#define IDC_AVTD_RANGE_LABEL 1172
#define IDC_AVTD_RANGE 1111
#define IDC_AVTD_BASIS 1018
#define IDC_AVTD_METHOD 1019
#define IDC_AVTD_CIRCLE 1013
#define IDC_AVTD_FONT 1132

// Graph page of the apparent-dip diagram ("ｸﾞﾗﾌ")
#define IDD_APPARENT_GRAPH 175
#define IDC_APPARENT_WIDTH 1013
#define IDC_APPARENT_AZIMUTH 1014
#define IDC_APPARENT_INCLINATION 1016
#define IDC_APPARENT_DIRECTION 1017
#define IDC_APPARENT_SPACING 1018
#define IDC_APPARENT_SECOND 1019
#define IDC_APPARENT_ORTHOGONAL 1194
#define IDC_APPARENT_MIRROR 1195
#define IDC_APPARENT_NOTATION_DOWN 1196
#define IDC_APPARENT_NOTATION_ZERO 1197
#define IDC_APPARENT_RANGE 1203
// Display page of the apparent-dip diagram ("表示")
#define IDD_APPARENT_DISP 176
#define IDC_APPARENT_DISP_FILTER 1018
#define IDC_APPARENT_DISP_LEGEND 1019
#define IDC_APPARENT_DISP_TITLE_FONT 1031
#define IDC_APPARENT_DISP_DEPTH_TITLE 1032
#define IDC_APPARENT_DISP_SECTION_TITLE 1033
#define IDC_APPARENT_DISP_FILTER_FONT 1034
#define IDC_APPARENT_DISP_LEGEND_FONT 1035
#define IDC_APPARENT_DISP_SECTION_FONT 1036
#define IDC_APPARENT_DISP_MONITOR_FONT 1037
#define IDC_APPARENT_DISP_MONITOR 1135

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
