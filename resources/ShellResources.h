// Command ids, string ids, menus, accelerators and the toolbar of the application shell.
// The menus are tables in the form of a resource script: a popup opens a submenu, the
// end entry closes it. Texts are CP932 (the source is compiled to CP932); a tab in a
// menu text separates the item from its accelerator hint.
#pragma once

#include "platform/types.h"

// Resources of the main frame and the two document kinds (menu, accelerators, strings)
#define IDR_MAINFRAME 128
// Menu 129 (kAnalysisMenu) and the analysis document's entry in kShellStrings both go by this
// value, which ties the two to one number.
#define IDR_TAVIXATYPE 129
// The same holds for 130: kDataMenu and the data document's descriptor string.
#define IDR_DISCODATTYPE 130
#define IDB_SPLASH 103
// Numbers repeat across resource kinds. 100 is this dialog and also IDP_OLE_INIT_FAILED, and 181
// is the line dialog, the grip cursor and IDR_POLYLINE_MENU. An id only has meaning together with
// the table it is looked up in.
#define IDD_ABOUTBOX 100
// The static control that CAboutDlg exchanges with m_version and that CAboutDlgView shows as a
// selectable label.
#define IDC_ABOUT_VERSION 1185

// Strings
#define IDP_OLE_INIT_FAILED 100
// 32812 lies among the shell command numbers below but matches none of them. Keys within
// kShellStrings must differ, because LoadShellString returns the first match.
#define IDS_INVALID_FILE 32812
#define AFX_IDS_APP_TITLE 57344

// Framework commands
#define ID_FILE_NEW 57600
// These keep the framework's standard command numbers, 0xE100 (57600) onward for the file
// commands, so they must not be renumbered.
#define ID_FILE_OPEN 57601
#define ID_FILE_CLOSE 57602
#define ID_FILE_SAVE 57603
#define ID_FILE_SAVE_AS 57604
#define ID_FILE_PRINT_SETUP 57606
#define ID_FILE_PRINT 57607
#define ID_FILE_PRINT_DIRECT 57608
#define ID_FILE_PRINT_PREVIEW 57609
// The recent-file list spans 57616 to 57631, which is 16 ids. Each menu holds only the first as a
// placeholder item. A handler added with AddCommandRange(57616, 57631, ...) is found by
// CCmdTarget::Find for every slot, for example 57620.
#define ID_FILE_MRU_FILE1 57616
#define ID_FILE_MRU_LAST 57631
// The three window commands appear only in SHELL_WINDOW_POPUP, where they are ordered cascade,
// tile, arrange rather than by number.
#define ID_WINDOW_ARRANGE 57649
#define ID_WINDOW_CASCADE 57650
#define ID_WINDOW_TILE_HORZ 57651
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665
#define ID_HELP_INDEX 57666
#define ID_HELP_FINDER 57667
// ID_HELP and ID_CONTEXT_HELP are in no menu; kMainFrameAccel reaches them through F1 and
// Shift+F1.
#define ID_CONTEXT_HELP 57669
#define ID_HELP 57670
#define ID_DEFAULT_HELP 57671
#define ID_OLE_INSERT_NEW 57856
// 59392 is 0xE800; both bar toggles reach every View popup through SHELL_VIEW_BARS.
#define ID_VIEW_TOOLBAR 59392
#define ID_VIEW_STATUS_BAR 59393

// Status-bar panes
#define ID_SEPARATOR 0
// Zero marks a separator in two places, as pane 0 of kStatusPanes and between button groups in
// kMainToolbar, so no command can take id 0.
#define ID_INDICATOR_ZOOM 108
// ID_INDICATOR_ZOOM and each of these indicators key their pane text in kShellStrings; for
// example, 59137 gives "CAP".
#define ID_INDICATOR_KANA 59397
#define ID_INDICATOR_CAPS 59137
#define ID_INDICATOR_NUM 59138
#define ID_INDICATOR_SCRL 59139

// Shell commands
#define ID_CANCEL_EDIT_CNTR 32768
// Shell commands start at 32768 (0x8000). The numbers are neither in menu order nor free of gaps,
// so any range over them has to be checked id by id.
#define ID_FILE_NEW_ANALYSIS 32771
#define ID_FILE_NEW_DATA 32772
#define ID_FILE_APPEND 32773
#define ID_DATA_PROPERTIES 32774
#define ID_EDIT_SORT 32775
#define ID_DOC_PROPERTIES 32780
#define ID_ITEM_FILTER 32781
#define ID_ITEM_PROPERTIES 32782
#define ID_VIEW_FIT_PAGE 32783
// 32784 to 32789 are exactly the six items of the 倍率 popup, so one range covers all fixed zoom
// steps. ID_VIEW_ACTUAL_SIZE at 32790 would be caught by a range that runs one id further.
#define ID_VIEW_ZOOM_50 32784
#define ID_VIEW_ZOOM_75 32785
#define ID_VIEW_ZOOM_100 32786
#define ID_VIEW_ZOOM_150 32787
#define ID_VIEW_ZOOM_200 32788
#define ID_VIEW_ZOOM_400 32789
#define ID_VIEW_ACTUAL_SIZE 32790
#define ID_PAGE_PREV 32792
#define ID_PAGE_NEXT 32793
#define ID_PAGE_JUMP 32794
#define ID_PAGE_ADD 32795
#define ID_PAGE_DELETE 32796
#define ID_PAGE_ORDER 32797
#define ID_VIEW_SNAP 32802
#define ID_COLUMN_WIDTH_CHANGED 32807
// Zoom in and out, like previous and next page, sit on kMainToolbar as well as in their popups.
#define ID_VIEW_ZOOM_IN 32813
#define ID_VIEW_ZOOM_OUT 32814
#define ID_ITEM_DATASET 32815
#define ID_VIEW_MARGINS 32834
#define ID_ITEM_LOCATION 32835
#define ID_DOC_PRINT_SETTINGS 32836
// 32837 to 32839 are the three items of kPolylineMenu.
#define ID_POLYLINE_DONE 32837
#define ID_POLYLINE_BACK 32838
#define ID_POLYLINE_CANCEL 32839
// Together with ID_EDIT_SORT and ID_ATTRIBUTE_EDIT, these make up kDataMenu's Edit popup.
#define ID_EDIT_DELETE_ROWS 32840
#define ID_EDIT_INSERT_ROW 32841
#define ID_DATA_PRINT_SETTINGS 32842
#define ID_ATTRIBUTE_EDIT 32843
#define ID_DEFAULT_TEMPLATE 32844
#define ID_PAGE_BITMAP 32845
#define ID_ITEM_REFRESH 32848
#define ID_NET_SIZE_ALIGN 32853
// The three CAD exports are consecutive, 32854 to 32856: DXF sits in the File popup and the two
// SXF files in its nested SXF popup.
#define ID_CAD_DXF 32854
#define ID_CAD_SXF_P21 32855
#define ID_CAD_SXF_SFC 32856

// Item placement and stacking
#define ID_PLACE_PAI 32776
// Only 32818 to 32830 run unbroken: 13 placement commands from ID_PLACE_LINE to ID_PLACE_APPARENT.
// ID_PLACE_PAI (32776), ID_PLACE_ACM_WIDTH (32777) and ID_PLACE_ROCKMASS (32846) lie outside it,
// so a range handler over 32818..32830 needs three single entries beside it.
#define ID_PLACE_ACM_WIDTH 32777
#define ID_PLACE_LINE 32818
#define ID_PLACE_BOX 32819
#define ID_PLACE_CIRCLE 32820
#define ID_PLACE_TEXT 32821
#define ID_PLACE_GC 32822
#define ID_PLACE_CNT 32823
#define ID_PLACE_ROSE 32824
#define ID_PLACE_ACM_COUNT 32825
#define ID_PLACE_CRK_FREQ 32826
#define ID_PLACE_CRK_DENSITY 32827
#define ID_PLACE_DISPER 32828
#define ID_PLACE_AVTD 32829
#define ID_PLACE_APPARENT 32830
// Forward, backward and delete follow at 32831 to 32833; they belong to the 操作 popup, not the 作図
// one.
#define ID_ITEM_FORWARD 32831
#define ID_ITEM_BACKWARD 32832
#define ID_ITEM_DELETE 32833
#define ID_PLACE_ROCKMASS 32846

// --- Tables -------------------------------------------------------------------------------

enum class MenuEntryKind { Popup, Item, Separator, End };

// One row of a menu table; the table is read in order, and its popups nest.
struct MenuEntry {
    // A Popup opens a submenu that lasts until its matching End. Items and Separators go into the
    // innermost open submenu.
    MenuEntryKind kind;
    // The command of an Item; 0 for the other kinds, as the MENU_ macros set it.
    UINT id;
    // The shown text of a Popup or an Item, with '&' marking the mnemonic letter. It is nullptr
    // for Separator and End, and a Popup's text may be "", as in kPolylineMenu.
    const char* text;
};

// Accelerator modifiers
enum : UINT { ACC_NONE = 0, ACC_SHIFT = 1, ACC_CONTROL = 2, ACC_ALT = 4 };
// Keys other than letters and digits (which are their ASCII codes)
enum : UINT { VKEY_BACK = 0x08, VKEY_ESCAPE = 0x1B, VKEY_DELETE = 0x2E, VKEY_F1 = 0x70 };

struct AccelEntry {
    UINT key;       // 'A'..'Z', '0'..'9' or a VKEY_ value
    UINT modifiers; // ACC_ flags
    UINT id;
};

struct StringEntry {
    // The key LoadShellString looks for; string ids, document-kind ids and status-pane ids share
    // this key space.
    UINT id;
    // CP932 text; a document kind's text holds several fields divided by '\n'.
    const char* text;
};

// A Popup always has id 0 and needs a MENU_END after its rows.
#define MENU_POPUP(text) {MenuEntryKind::Popup, 0, text}
#define MENU_ITEM(id, text) {MenuEntryKind::Item, id, text}
#define MENU_SEPARATOR {MenuEntryKind::Separator, 0, nullptr}
// Closes the innermost open popup. Submenu numbers count only top-level popups. In kAnalysisMenu,
// ﾌｧｲﾙ, 編集, 表示, 作図 and 操作 are 0 to 4, while the nested 新規作成, SXF and 倍率 popups are not counted.
// Adding a top-level popup before 操作 therefore shifts the page view's context menu index.
#define MENU_END {MenuEntryKind::End, 0, nullptr}

// The File New submenu, the recent files and exit appear in every menu.
#define SHELL_FILE_NEW_POPUP                                  \
    MENU_POPUP("新規作成(&N)"),                               \
        MENU_ITEM(ID_FILE_NEW_ANALYSIS, "解析ﾄﾞｷｭﾒﾝﾄ"),        \
        MENU_ITEM(ID_FILE_NEW_DATA, "不連続面ﾃﾞｰﾀ"),           \
    MENU_END
// Plain rows with no popup of their own, spliced into the caller's File popup. The last row has no
// trailing comma, so the caller writes it.
#define SHELL_FILE_TAIL                                             \
    MENU_ITEM(ID_DEFAULT_TEMPLATE, "標準ﾃﾝﾌﾟﾚｰﾄ選択(&T)..."),         \
    MENU_SEPARATOR,                                                 \
    MENU_ITEM(ID_FILE_MRU_FILE1, "最近使ったﾌｧｲﾙ"),                  \
    MENU_SEPARATOR,                                                 \
    MENU_ITEM(ID_APP_EXIT, "ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)")
// Two plain items for the caller's View popup, again without a trailing comma.
#define SHELL_VIEW_BARS                                  \
    MENU_ITEM(ID_VIEW_TOOLBAR, "ﾂｰﾙ ﾊﾞｰ(&T)"),            \
    MENU_ITEM(ID_VIEW_STATUS_BAR, "ｽﾃｰﾀｽ ﾊﾞｰ(&S)")
// A whole top-level popup that closes itself. The two document menus include it; the main frame's
// menu does not.
#define SHELL_WINDOW_POPUP                                    \
    MENU_POPUP("ｳｨﾝﾄﾞｳ(&W)"),                                 \
        MENU_ITEM(ID_WINDOW_CASCADE, "重ねて表示(&C)"),        \
        MENU_ITEM(ID_WINDOW_TILE_HORZ, "並べて表示(&T)"),      \
        MENU_ITEM(ID_WINDOW_ARRANGE, "ｱｲｺﾝの整列(&A)"),        \
    MENU_END
// Another self-closing top-level popup, the last one in each of the three menu bars.
#define SHELL_HELP_POPUP                                                  \
    MENU_POPUP("ﾍﾙﾌﾟ(&H)"),                                               \
        MENU_ITEM(ID_HELP_INDEX, "目次(&C)"),                              \
        MENU_SEPARATOR,                                                   \
        MENU_ITEM(ID_APP_ABOUT, "Varndel のﾊﾞｰｼﾞｮﾝ情報(&A)..."),           \
    MENU_END

// Menu 128: the main frame without a document.
inline constexpr MenuEntry kMainFrameMenu[] = {
    MENU_POPUP("ﾌｧｲﾙ(&F)"),
        SHELL_FILE_NEW_POPUP,
        MENU_ITEM(ID_FILE_OPEN, "開く(&O)...\tCtrl+O"),
        MENU_SEPARATOR,
        MENU_ITEM(ID_FILE_PRINT_SETUP, "ﾌﾟﾘﾝﾀの設定(&R)..."),
        MENU_SEPARATOR,
        SHELL_FILE_TAIL,
    MENU_END,
    MENU_POPUP("表示(&V)"),
        SHELL_VIEW_BARS,
    MENU_END,
    SHELL_HELP_POPUP,
};

// Menu 129: the analysis document. The item menu "操作(&C)" is submenu 4 (the page
// view shows it as its context menu).
inline constexpr MenuEntry kAnalysisMenu[] = {
    MENU_POPUP("ﾌｧｲﾙ(&F)"),
        SHELL_FILE_NEW_POPUP,
        MENU_ITEM(ID_FILE_OPEN, "開く(&O)...\tCtrl+O"),
        MENU_ITEM(ID_FILE_CLOSE, "閉じる(&C)"),
        MENU_ITEM(ID_FILE_SAVE, "上書き保存(&S)\tCtrl+S"),
        MENU_ITEM(ID_FILE_SAVE_AS, "名前を付けて保存(&A)..."),
        MENU_SEPARATOR,
        MENU_ITEM(ID_PAGE_BITMAP, "ﾋﾞｯﾄﾏｯﾌﾟ出力(&B)..."),
        MENU_ITEM(ID_CAD_DXF, "DXFﾌｧｲﾙ作成(&M)..."),
        MENU_POPUP("SXFﾌｧｲﾙ作成"),
            MENU_ITEM(ID_CAD_SXF_P21, "&1 STEPﾌｧｲﾙ(p21)..."),
            MENU_ITEM(ID_CAD_SXF_SFC, "&2 ﾌｨｰﾁｬｺﾒﾝﾄﾌｧｲﾙ(sfc)"),
        MENU_END,
        MENU_SEPARATOR,
        MENU_ITEM(ID_DOC_PROPERTIES, "ﾄﾞｷｭﾒﾝﾄﾌﾟﾛﾊﾟﾃｨ(&D)..."),
        MENU_ITEM(ID_DOC_PRINT_SETTINGS, "ﾄﾞｷｭﾒﾝﾄ印刷設定(&T)..."),
        MENU_ITEM(ID_FILE_PRINT, "印刷(&P)...\tCtrl+P"),
        MENU_ITEM(ID_FILE_PRINT_PREVIEW, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)"),
        MENU_ITEM(ID_FILE_PRINT_SETUP, "ﾌﾟﾘﾝﾀの設定(&R)..."),
        MENU_SEPARATOR,
        SHELL_FILE_TAIL,
    MENU_END,
    MENU_POPUP("編集(&E)"),
        MENU_ITEM(ID_OLE_INSERT_NEW, "新しいｵﾌﾞｼﾞｪｸﾄの挿入(&J)..."),
    MENU_END,
    MENU_POPUP("表示(&V)"),
        SHELL_VIEW_BARS,
        MENU_SEPARATOR,
        MENU_ITEM(ID_VIEW_ZOOM_IN, "拡大(&M)"),
        MENU_ITEM(ID_VIEW_ZOOM_OUT, "縮小(&R)"),
        MENU_ITEM(ID_VIEW_ACTUAL_SIZE, "等倍(&E)"),
        MENU_ITEM(ID_VIEW_FIT_PAGE, "ﾍﾟｰｼﾞ全体(&A)"),
        MENU_POPUP("倍率(&Z)"),
            MENU_ITEM(ID_VIEW_ZOOM_50, "50 %"),
            MENU_ITEM(ID_VIEW_ZOOM_75, "75 %"),
            MENU_ITEM(ID_VIEW_ZOOM_100, "100 %"),
            MENU_ITEM(ID_VIEW_ZOOM_150, "150 %"),
            MENU_ITEM(ID_VIEW_ZOOM_200, "200 %"),
            MENU_ITEM(ID_VIEW_ZOOM_400, "400 %"),
        MENU_END,
        MENU_SEPARATOR,
        MENU_ITEM(ID_VIEW_MARGINS, "余白(&B)"),
        MENU_ITEM(ID_VIEW_SNAP, "ｽﾅｯﾌﾟ(&N)"),
    MENU_END,
    MENU_POPUP("作図(&D)"),
        MENU_ITEM(ID_PLACE_TEXT, "ﾃｷｽﾄ(&T)"),
        MENU_ITEM(ID_PLACE_LINE, "ﾗｲﾝ(&L)"),
        MENU_ITEM(ID_PLACE_BOX, "四角形"),
        MENU_ITEM(ID_PLACE_CIRCLE, "円"),
        MENU_SEPARATOR,
        MENU_ITEM(ID_PLACE_PAI, "πﾀﾞｲﾔｸﾞﾗﾑ"),
        MENU_ITEM(ID_PLACE_GC, "大円"),
        MENU_ITEM(ID_PLACE_CNT, "ｶｳﾝﾄﾀﾞｲﾔｸﾞﾗﾑ"),
        MENU_ITEM(ID_PLACE_ROSE, "ﾛｰｽﾞﾀﾞｲﾔｸﾞﾗﾑ"),
        MENU_SEPARATOR,
        MENU_ITEM(ID_PLACE_ACM_WIDTH, "累積開口量ｸﾞﾗﾌ"),
        MENU_ITEM(ID_PLACE_ACM_COUNT, "累積割れ目本数ｸﾞﾗﾌ"),
        MENU_ITEM(ID_PLACE_CRK_FREQ, "割れ目頻度ｸﾞﾗﾌ"),
        MENU_ITEM(ID_PLACE_CRK_DENSITY, "割れ目密度ｸﾞﾗﾌ"),
        MENU_ITEM(ID_PLACE_DISPER, "分散図"),
        MENU_ITEM(ID_PLACE_AVTD, "AVTD図"),
        MENU_ITEM(ID_PLACE_APPARENT, "みかけ傾斜図"),
        MENU_ITEM(ID_PLACE_ROCKMASS, "岩盤状態総合図"),
    MENU_END,
    MENU_POPUP("操作(&C)"),
        MENU_ITEM(ID_ITEM_DATASET, "不連続面ﾃﾞｰﾀ(&S)..."),
        MENU_ITEM(ID_ITEM_FILTER, "ﾌｨﾙﾀｰ設定(&T)..."),
        MENU_ITEM(ID_ITEM_PROPERTIES, "ﾌﾟﾛﾊﾟﾃｨ(&P)..."),
        MENU_ITEM(ID_ITEM_LOCATION, "位置／ｻｲｽﾞ(&L)..."),
        MENU_SEPARATOR,
        MENU_ITEM(ID_ITEM_FORWARD, "前面に移動(&F)"),
        MENU_ITEM(ID_ITEM_BACKWARD, "背面に移動(&B)"),
        MENU_SEPARATOR,
        MENU_ITEM(ID_ITEM_DELETE, "削除(&D)"),
        MENU_ITEM(ID_ITEM_REFRESH, "最新の情報に更新(&R)"),
        MENU_SEPARATOR,
        MENU_ITEM(ID_NET_SIZE_ALIGN, "ﾈｯﾄ図ｻｲｽﾞ揃え(&U)..."),
    MENU_END,
    MENU_POPUP("ﾍﾟｰｼﾞ(&P)"),
        MENU_ITEM(ID_PAGE_ADD, "ﾍﾟｰｼﾞ追加(&A)"),
        MENU_ITEM(ID_PAGE_DELETE, "削除(&D)"),
        MENU_SEPARATOR,
        MENU_ITEM(ID_PAGE_PREV, "前ﾍﾟｰｼﾞ(&P)"),
        MENU_ITEM(ID_PAGE_NEXT, "次ﾍﾟｰｼﾞ(&N)"),
        MENU_ITEM(ID_PAGE_JUMP, "指定ﾍﾟｰｼﾞ(&F)..."),
        MENU_SEPARATOR,
        MENU_ITEM(ID_PAGE_ORDER, "並べ替え(&S)..."),
    MENU_END,
    SHELL_WINDOW_POPUP,
    SHELL_HELP_POPUP,
};

// Menu 130: the discontinuity data document. "編集(&E)" is submenu 1 (the grid shows it
// as its context menu).
inline constexpr MenuEntry kDataMenu[] = {
    MENU_POPUP("ﾌｧｲﾙ(&F)"),
        SHELL_FILE_NEW_POPUP,
        MENU_ITEM(ID_FILE_OPEN, "開く(&O)...\tCtrl+O"),
        MENU_ITEM(ID_FILE_CLOSE, "閉じる(&C)"),
        MENU_ITEM(ID_FILE_SAVE, "上書き保存(&S)\tCtrl+S"),
        MENU_ITEM(ID_FILE_SAVE_AS, "名前を付けて保存(&A)..."),
        MENU_SEPARATOR,
        MENU_ITEM(ID_FILE_APPEND, "追加(&I)..."),
        MENU_ITEM(ID_DATA_PROPERTIES, "ﾃﾞｰﾀﾌﾟﾛﾊﾟﾃｨ(&D)..."),
        MENU_SEPARATOR,
        MENU_ITEM(ID_DATA_PRINT_SETTINGS, "ﾃﾞｰﾀ印刷設定(&T)..."),
        MENU_ITEM(ID_FILE_PRINT, "印刷(&P)...\tCtrl+P"),
        MENU_ITEM(ID_FILE_PRINT_PREVIEW, "印刷ﾌﾟﾚﾋﾞｭｰ(&V)"),
        MENU_ITEM(ID_FILE_PRINT_SETUP, "ﾌﾟﾘﾝﾀの設定(&R)..."),
        MENU_SEPARATOR,
        SHELL_FILE_TAIL,
    MENU_END,
    MENU_POPUP("編集(&E)"),
        MENU_ITEM(ID_EDIT_DELETE_ROWS, "削除(&D)"),
        MENU_ITEM(ID_EDIT_INSERT_ROW, "挿入(&I)"),
        MENU_ITEM(ID_EDIT_SORT, "並べ替え(&S)"),
        MENU_SEPARATOR,
        MENU_ITEM(ID_ATTRIBUTE_EDIT, "属性ﾃﾞｰﾀ編集(&E)..."),
    MENU_END,
    MENU_POPUP("表示(&V)"),
        SHELL_VIEW_BARS,
    MENU_END,
    SHELL_WINDOW_POPUP,
    SHELL_HELP_POPUP,
};

// Menu 181: the page view's polyline menu (submenu 0).
#define IDR_POLYLINE_MENU 181
// One popup with an empty title, so its items form submenu 0: done, back and cancel, with
// separators between them.
inline constexpr MenuEntry kPolylineMenu[] = {
    MENU_POPUP(""),
        MENU_ITEM(ID_POLYLINE_DONE, "決定"),
        MENU_SEPARATOR,
        MENU_ITEM(ID_POLYLINE_BACK, "戻す"),
        MENU_SEPARATOR,
        MENU_ITEM(ID_POLYLINE_CANCEL, "ｷｬﾝｾﾙ"),
    MENU_END,
};

// Accelerators of menu 128, shared by both document kinds.
inline constexpr AccelEntry kMainFrameAccel[] = {
    {'N', ACC_CONTROL, ID_FILE_NEW},
    {'O', ACC_CONTROL, ID_FILE_OPEN},
    {'S', ACC_CONTROL, ID_FILE_SAVE},
    {'P', ACC_CONTROL, ID_FILE_PRINT},
    {VKEY_F1, ACC_NONE, ID_HELP},
    {VKEY_F1, ACC_SHIFT, ID_CONTEXT_HELP},
};

// Toolbar 128 (0 is a separator).
inline constexpr UINT kMainToolbar[] = {
    ID_APP_EXIT, 0, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_FILE_PRINT, 0,
    ID_PAGE_PREV, ID_PAGE_NEXT, 0, ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT,
};

// Status-bar panes in order; pane 0 carries every progress and position text.
inline constexpr UINT kStatusPanes[] = {
    ID_SEPARATOR, ID_INDICATOR_ZOOM, ID_INDICATOR_KANA, ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM, ID_INDICATOR_SCRL,
};

// Follows a failed save's message where a file was there before: a save replaces it only
// once the new file is whole.
inline constexpr const char kEarlierFileKept[] = "\n\n以前のﾌｧｲﾙはそのまま残っています。";

// Each id appears once. A document kind's string splits at '\n' into seven fields: two empty ones,
// the kind's name, the filter text, the extension and two further fields.
inline constexpr StringEntry kShellStrings[] = {
    {IDP_OLE_INIT_FAILED, "OLE の初期化に失敗しました。 OLE ﾗｲﾌﾞﾗﾘのﾊﾞｰｼﾞｮﾝが正しいことを確認してください。"},
    {IDS_INVALID_FILE, "無効なﾌｧｲﾙです。"},
    {AFX_IDS_APP_TITLE, "Tavixan"},
    {IDR_TAVIXATYPE, "\n\n解析ﾄﾞｷｭﾒﾝﾄ\n解析ﾄﾞｷｭﾒﾝﾄ (*.tvp)\n.tvp\nVrdlex.Document\nVrdlex Document"},
    {IDR_DISCODATTYPE, "\n\n不連続面ﾃﾞｰﾀ\n不連続面ﾃﾞｰﾀ (*.tvq)\n.tvq\nVrdlex.Basedata\nVrdlex Basedata"},
    {ID_INDICATOR_ZOOM, "Zoom "},
    {ID_INDICATOR_KANA, "ｶﾅ"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
};

// The string of the table, "" when it has none.
inline const char* LoadShellString(UINT id)
{
    // A linear scan of the ten entries; the first match wins.
    for (const StringEntry& entry : kShellStrings)
        if (entry.id == id)
            return entry.text;
    // An unknown id gives "", never nullptr, so callers can use the result directly. The key is
    // the number alone, so LoadShellString(100) returns the OLE failure text whatever kind 100
    // names elsewhere.
    return "";
}

#undef SHELL_FILE_NEW_POPUP
#undef SHELL_FILE_TAIL
#undef SHELL_VIEW_BARS
#undef SHELL_WINDOW_POPUP
#undef SHELL_HELP_POPUP
