// Dialogs of printing: the document print settings (177), the data list print settings
// (183) and the printer setup (1539).
#pragma once

// "ﾄﾞｷｭﾒﾝﾄ印刷設定"
#define IDD_DOC_PRINT_SET 177
#define IDC_DOCPRINT_PAGE_NUMBER 1136
#define IDC_DOCPRINT_FORMAT 1139
#define IDC_DOCPRINT_POSITION 1140
#define IDC_DOCPRINT_OFFSET 1141
#define IDC_DOCPRINT_MONO 1144
#define IDC_DOCPRINT_COLOR 1145
#define IDC_DOCPRINT_FONT 1146

// "ﾃﾞｰﾀﾘｽﾄ印刷設定"
#define IDD_DATA_PRINT_SET 183
#define IDC_DATAPRINT_FILE_NAME 1153
#define IDC_DATAPRINT_TITLE 1154
#define IDC_DATAPRINT_COMMENT 1155
#define IDC_DATAPRINT_PAGE_SETUP 1156
#define IDC_DATAPRINT_PAPER 1157

// "ﾌﾟﾘﾝﾀの設定": the printer, its paper and the orientation (the system's printer setup
// dialog and its control ids)
#define IDD_PRINTER_SETUP 1539
#define IDC_PRINTSETUP_PRINTER 1139
#define IDC_PRINTSETUP_PAPER 1137
#define IDC_PRINTSETUP_PAPER_SIZE 1093
#define IDC_PRINTSETUP_PORTRAIT 1056
#define IDC_PRINTSETUP_LANDSCAPE 1057
