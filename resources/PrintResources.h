// Dialogs of printing: the document print settings (177) and the data list print
// settings (183).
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
