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
