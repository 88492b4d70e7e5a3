// Dialog, control and cursor ids of the analysis document subsystem.
#pragma once

// Pen and fill combos shared by the attribute dialogs and pages
#define IDC_PEN_STYLE 1002
#define IDC_PEN_WIDTH 1003
#define IDC_PEN_COLOR 1004
#define IDC_FILL_PATTERN 1005
#define IDC_FILL_COLOR 1006
#define IDC_FILL_BKCOLOR 1007

// Line dialog
#define IDD_LINE 181
// Cursor over a line item's grip
#define IDC_CURSOR_GRIP 181

// Text item sheet: text page and background page
#define IDD_DOCITEM_TEXT 157
#define IDD_DOCITEM_TEXT_BG 159
#define IDC_DOCITEM_TEXT 1110
#define IDC_DOCITEM_TEXT_FONT 1111
#define IDC_DOCITEM_TEXT_ALIGN 1112

// Location sheet of a page item: position and size page
#define IDD_DOCITEM_LOC 156
#define IDC_DOCITEM_LOC_X 1066
#define IDC_DOCITEM_LOC_Y 1067
#define IDC_DOCITEM_LOC_WIDTH 1068
#define IDC_DOCITEM_LOC_HEIGHT 1069
#define IDC_DOCITEM_LOC_ANCHOR 1070

// Page jump and page order dialogs
#define IDD_PAGE_JUMP 179
#define IDD_PAGE_SORT 180
#define IDC_PAGE_LIST 1147
#define IDC_PAGE_UP 1148
#define IDC_PAGE_DOWN 1149
