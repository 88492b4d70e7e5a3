// Dialogs of the CAD export: the export dialog (199) and the file-exists prompt (200).
// The commands themselves (ID_CAD_DXF, ID_CAD_SXF_P21, ID_CAD_SXF_SFC) are in
// ShellResources.h with the menus.
#pragma once

// "DXFﾌｧｲﾙ作成" / "SXFﾌｧｲﾙ作成"
#define IDD_CAD_EXPORT 199
#define IDC_CAD_FILE_REF 1108
#define IDC_CAD_FILE_NAME 1153
// The range radio group: all, current page, pages, selected graph (1188 is the frame
// check box between the first two).
#define IDC_CAD_RANGE_ALL 1187
#define IDC_CAD_PAPER_FRAME 1188
#define IDC_CAD_RANGE_CURRENT 1189
#define IDC_CAD_RANGE_PAGES 1190
#define IDC_CAD_RANGE_GRAPH 1191
#define IDC_CAD_PAGE_FROM 1192
#define IDC_CAD_PAGE_TO 1193
#define IDC_CAD_AUTHOR 1205
#define IDC_CAD_ORGANIZATION 1206
#define IDC_CAD_SXF_GROUP 1207

// The file-exists prompt; its title is the export dialog's.
#define IDD_CAD_FILE_EXISTS 200
#define IDC_FILE_EXISTS_NAME 1153
#define IDC_FILE_EXISTS_OVERWRITE 1193
#define IDC_FILE_EXISTS_RENAME 1194
#define IDC_FILE_EXISTS_SKIP 1195
#define IDC_FILE_EXISTS_ABORT 1196
