// Resource ids of the program's module (resources/kestrav.rc): the
// progress dialog of long operations, the picture file dialogs' child
// template, the toolbars' picker menus with their commands, the FTP command,
// the toolbars' pictures, the frames' menus, the small dialogs and the
// application's and frames' commands. Read by both the resource compiler and
// the C++ code, so it holds #defines only.
#pragma once

#define IDD_PROGRESS 256
#define IDC_PROGRESS_BAR 1197
#define IDC_PROGRESS_TEXT 1198

// The toolbars' owner-drawn picker menus: one popup each, whose items are
// samples. "N" switches the line, arrowheads or pattern off, "M" opens the
// full dialog; the strings are the words those two items show.
#define IDR_LINEWIDTH_MENU 113
#define IDR_LINESTYLE_MENU 114
#define IDR_ARROWSTYLE_MENU 116
#define IDR_PATTERNSTYLE_MENU 120

#define IDS_NO_LINE 32908
#define IDS_NO_PATTERN 32909
#define IDS_MORE_LINE_WIDTH 32910
#define IDS_MORE_PATTERN 32911
#define IDS_MORE_LINE_STYLE 32912
#define IDS_NO_ARROWS 32914
#define IDS_MORE_ARROWS 32916

// Line width (menu 113): off, the widths 1 to 28, the full dialog.
#define ID_LINE_WIDTH_NONE 32938
#define ID_LINE_WIDTH_1 32932
#define ID_LINE_WIDTH_4 32934
#define ID_LINE_WIDTH_8 32935
#define ID_LINE_WIDTH_12 32933
#define ID_LINE_WIDTH_16 32936
#define ID_LINE_WIDTH_20 32970
#define ID_LINE_WIDTH_24 33157
#define ID_LINE_WIDTH_28 32982
#define ID_LINE_WIDTH_MORE 32937

// Line style (menu 114): off, the dash patterns 1 to 5, the full dialog.
#define ID_LINE_STYLE_NONE 32931
#define ID_LINE_STYLE_1 32939
#define ID_LINE_STYLE_2 32940
#define ID_LINE_STYLE_3 32941
#define ID_LINE_STYLE_4 32942
#define ID_LINE_STYLE_5 32943
#define ID_LINE_STYLE_MORE 32944

// Arrowheads (menu 116): off, the marks 1 to 12, the full dialog.
#define ID_ARROW_NONE 32945
#define ID_ARROW_1 32946
#define ID_ARROW_2 32947
#define ID_ARROW_3 32948
#define ID_ARROW_4 32949
#define ID_ARROW_5 32950
#define ID_ARROW_6 32951
#define ID_ARROW_7 32952
#define ID_ARROW_8 32953
#define ID_ARROW_9 32954
#define ID_ARROW_10 33031
#define ID_ARROW_11 33032
#define ID_ARROW_12 33033
#define ID_ARROW_MORE 32955

// Fill pattern (menu 120): off, the patterns 1 to 7, the full dialog.
#define ID_PATTERN_NONE 32956
#define ID_PATTERN_1 32957
#define ID_PATTERN_2 32958
#define ID_PATTERN_3 32959
#define ID_PATTERN_4 32960
#define ID_PATTERN_5 32961
#define ID_PATTERN_6 32962
#define ID_PATTERN_7 32963
#define ID_PATTERN_MORE 32964

// File menu: "Open &from FTP Server...", the FTP dialog receiving a file.
#define ID_FILE_OPEN_FROM_FTP 35166

// Toolbar popups. The buttons that open a popup rather than send their
// command: the picker menus (113-120 above), the colour popups and the
// branch levels menu.
#define ID_POPUP_LINE_COLOR 32899
#define ID_POPUP_LINE_WIDTH 32900
#define ID_POPUP_LINE_STYLE 32901
#define ID_POPUP_ARROW_STYLE 32896
#define ID_POPUP_FILL_PATTERN 32902
#define ID_POPUP_FILL_COLOR 32786
#define ID_POPUP_FILL_SHADOW 32854
#define ID_POPUP_TEXT_COLOR 1175
#define ID_POPUP_TEXT_BACKGROUND 1249
#define ID_POPUP_BRANCH_LEVELS 35145
// The colour popups' items: the grid posts its command with the palette
// index (0-15) in the high word of wParam; the others are plain commands.
#define ID_LINE_COLOR_NONE 32966
#define ID_LINE_COLOR_MORE 32967
#define ID_LINE_COLOR_GRID 32968
#define ID_FILL_COLOR_NONE 32971
#define ID_FILL_COLOR_MORE 32972
#define ID_FILL_COLOR_GRID 32973
#define ID_SHADOW_NONE 32974
#define ID_SHADOW_GRID 32975
#define ID_SHADOW_MORE 32976
#define ID_TEXT_COLOR_GRID 1199
#define ID_TEXT_COLOR_MORE 32992
#define ID_TEXT_BACKGROUND_TRANSPARENT 1251
#define ID_TEXT_BACKGROUND_GRID 1250
#define ID_TEXT_BACKGROUND_MORE 32993

// The toolbars' pictures. The button strips hold one 16 x 15 picture per
// button of each toolbar, in its button order (separators have none), on
// light grey 0xC0C0C0, the transparent colour; the arrange styles are the
// Arrange button's alternatives (radial, right, left, top, bottom). The
// owner-drawn toolbar copies its drop-down arrow (a 9 x 15 mask beside its
// 9 x 15 picture), its grip (6 x 19) and its rolled-up grip (25 x 6).
#define IDB_TOOLBAR_MAIN 431
#define IDB_TOOLBAR_DRAWING 432
#define IDB_TOOLBAR_ZOOM 433
#define IDB_TOOLBAR_LINE_FILL 435
#define IDB_TOOLBAR_TEXT 198
#define IDB_TOOLBAR_ADDITIONAL 439
#define IDB_TOOLBAR_ORBITA 487
#define IDB_ARRANGE_STYLES 412
#define IDB_TOOLBAR_DROP_ARROW 137
#define IDB_TOOLBAR_ROLLED_GRIP 226
#define IDB_TOOLBAR_GRIP 228

// The program's frames: the main frame's menu, accelerators, title and icon
// (110), the map document's menu and strings (111).
#define IDR_MAINFRAME 110
#define IDR_VELMTYPE 111
// A map embedded in another document: opened in a window, in place, and the
// container's menu groups while an object is active in place in a map.
#define IDR_VELMTYPE_SRVR_EMB 236
#define IDR_VELMTYPE_SRVR_IP 235
#define IDR_VELMTYPE_CNTR_IP 242
// The in-place frame's toolbar pictures and its bars' ids: free ids of the
// bar range, none shared with the main frame's bars (which may be in the
// same frame when a map is edited inside a map). The text bar has a strip
// of its own: it has no Text Background button, so the main frame's text
// strip would give its later buttons their neighbours' pictures.
#define IDB_INPLACE_STANDARD 125
#define IDB_INPLACE_DRAWING 133
#define IDB_INPLACE_TEXT 197
#define IDB_INPLACE_ALIGN 210
#define IDB_INPLACE_DISTRIBUTE 212
#define IDB_INPLACE_MAKE_SAME 243
// 141 is the font list's type glyphs: the connector's pictures take a free id.
#define IDB_INPLACE_CONNECTOR 241
#define IDB_INPLACE_EDIT_TEXT 199
#define ID_INPLACE_TOOLBAR_STANDARD 0xE80A
#define ID_INPLACE_TOOLBAR_DRAWING 0xE80B
#define ID_INPLACE_TOOLBAR_TEXT 0xE80C
#define IDC_LAYER_COMBO 1192
#define IDC_TOOLBAR_LABEL 32897
// The in-place frame's commands that the map's views answer.
#define ID_ALIGN_FIGURES 32862
#define ID_ALIGN_LEFT 32863
#define ID_ALIGN_CENTER 32864
#define ID_ALIGN_RIGHT 32865
#define ID_ALIGN_TOP 32866
#define ID_ALIGN_MIDDLE 32867
#define ID_ALIGN_BOTTOM 32868
#define ID_DISTRIBUTE_FIGURES 32869
#define ID_DISTRIBUTE_HORZ_SPACING 32870
#define ID_DISTRIBUTE_LEFT 32871
#define ID_DISTRIBUTE_CENTER 32872
#define ID_DISTRIBUTE_RIGHT 32873
#define ID_DISTRIBUTE_VERT_SPACING 32874
#define ID_DISTRIBUTE_TOP 32875
#define ID_DISTRIBUTE_MIDDLE 32876
#define ID_DISTRIBUTE_BOTTOM 32877
#define ID_MAKE_SAME 32991
#define ID_SAME_HEIGHT 33000
#define ID_SAME_SIZE 33001
#define ID_SAME_WIDTH 33002
#define ID_INSERT_VERTEX 33158
#define ID_GLUE_TOGGLE 33159
#define ID_TOOL_TEXT_BOX 1190
#define IDS_LABEL_LINE 33187
#define IDS_LABEL_FILL 33188
#define IDS_LABEL_TEXT 33189
// The About box (picture 230, four web links) and the splash picture.
#define IDD_ABOUTBOX 100
#define IDC_ABOUT_PICTURE 230
#define IDB_SPLASH 101
// The Toolbars dialog (one visibility box per toolbar) and the toolbars'
// context menu (its first popup: the seven toggles).
#define IDD_TOOLBARS 432
#define IDR_TOOLBAR_CONTEXT_MENU 432

// The toolbars' control ids (the class library's bar range) and the combo
// boxes on them.
#define ID_TOOLBAR_MAIN 0xE800
// Drawing Tools and Zoom take free ids of the range: 0xE801 is the status
// bar's and a frame keys its bars' state on their ids. The in-place
// frame's Drawing toolbar uses the same id.
#define ID_TOOLBAR_DRAWING 0xE805
#define ID_TOOLBAR_ZOOM 0xE806
#define ID_TOOLBAR_LINE_FILL 0xE803
#define ID_TOOLBAR_ADDITIONAL 0xE804
#define ID_TOOLBAR_TEXT 0xE808
#define ID_TOOLBAR_ORBITA 0xE809
#define IDC_ZOOM_COMBO 1171
#define IDC_FONT_NAME_COMBO 1187
#define IDC_FONT_SIZE_COMBO 1188
#define IDC_LIBRARY_BAR 182
#define IDC_SYMBOLS_BAR 183
#define IDC_TEXT_NOTE_BAR 1245

// Application commands.
#define ID_APP_ABOUT 0xE140
#define ID_HELP_CONTENTS 0xE146
#define ID_FILE_BROWSE_TEMPLATES 33167
#define ID_FILE_IMPORT_GRAPHIC 33064
#define ID_WINDOW_NEXT 33063
#define ID_WINDOW_CLOSE_ACTIVE 33062
#define ID_TOOLS_PREFERENCES 33160
#define ID_TOOLS_QUICK_SYMBOLS 34799
#define ID_EDIT_FIND_REPLACE 33400
#define ID_HELP_WHATS_NEW 33281
#define ID_HELP_CONTEXT_TOPIC 33703
#define ID_HELP_WEB_SITE 33208
#define ID_HELP_SUPPORT 33210
#define ID_HELP_UPDATE 33722
#define ID_TOOLS_BRAINSTORMING 33283
#define ID_TOOLS_ASSISTANT 1258
#define ID_TOOLS_SOLUTION_ASSISTANT 34828
#define ID_TOOLS_TASK_MAP 34750
#define ID_FILE_IMPORT_OUTLINE 1253
#define ID_FILE_IMPORT_XML 33405

// Main frame commands: the toolbar toggles (33800-33809), Customize, the
// bars, libraries, Close All and Close Window.
#define ID_VIEW_TOOLBAR_FIRST 33800
#define ID_VIEW_TOOLBAR_MAIN 33800
#define ID_VIEW_TOOLBAR_DRAWING 33801
#define ID_VIEW_TOOLBAR_ZOOM 33802
#define ID_VIEW_TOOLBAR_LINE_FILL 33803
#define ID_VIEW_TOOLBAR_ADDITIONAL 33804
#define ID_VIEW_TOOLBAR_TEXT 33808
#define ID_VIEW_TOOLBAR_ORBITA 33809
#define ID_VIEW_TOOLBAR_LAST 33809
#define ID_VIEW_CUSTOMIZE 33702
#define ID_VIEW_LIBRARIES 33195
#define ID_VIEW_TEXT_NOTE 1244
#define ID_VIEW_SYMBOLS_BAR 1259
#define ID_VIEW_STATUS_BAR_TOGGLE 1260
#define ID_LIBRARY_OPEN_DIALOG 32852
#define ID_LIBRARY_OPEN 32888
#define ID_LIBRARY_CLOSE 32890
#define ID_LIBRARY_CLOSE_ALL 33196
#define ID_LIBRARY_SHOW_TEXT 32894
#define ID_LIBRARY_SHOW_ICONS 32893
#define ID_LIBRARY_PROPERTIES 32981
#define ID_LIBRARY_COPY_ITEM 32977
#define ID_LIBRARY_ITEM_PROPERTIES 32929
#define ID_FILE_CLOSE_ALL 33205
#define ID_WINDOW_CLOSE 33370
#define ID_FORMAT_MAP 33294
#define ID_CHANGE_MAP_STYLE 34806
// Change Map Style's themes: at most 100, the next id is Branch Levels'
// "All".
#define ID_MAP_STYLE_FIRST 34830
#define ID_MAP_STYLE_LAST 34929
#define ID_VIEW_RULERS 32921

// The frames: the toolbars' titles, the status bar's "Mouse" pane, the
// commands of the toolbars and menus (the class library's standard ones,
// the drawing tools, text, arrange and mind-map commands), the zoom
// combo's "Page" (the engine's page name) and the Change Map Style menu's
// "Customize...".
#define IDS_TOOLBAR_MAIN 34727
#define IDS_TOOLBAR_DRAWING 34728
#define IDS_TOOLBAR_ZOOM 34729
#define IDS_TOOLBAR_LINE_FILL 34730
#define IDS_TOOLBAR_ADDITIONAL 34731
#define IDS_TOOLBAR_TEXT 34733
#define IDS_TOOLBAR_ORBITA 33810
#define IDS_LIBRARIES_TITLE 33190
#define IDS_MAP_STYLE_CUSTOMIZE 35175
#define IDS_LIBRARY_FILTER 33136
#define IDS_ZOOM_PAGE 33192
#define ID_INDICATOR_MOUSE 33045
#define ID_FILE_PRINT 0xE107
#define ID_FILE_PRINT_PREVIEW 0xE109
#define ID_EDIT_CLEAR 0xE120
#define ID_EDIT_COPY 0xE122
#define ID_EDIT_CUT 0xE123
#define ID_EDIT_PASTE 0xE125
#define ID_EDIT_SELECT_ALL 0xE12A
#define ID_EDIT_UNDO 0xE12B
#define ID_EDIT_REDO 0xE12C
#define ID_TOOL_SELECT 32774
#define ID_TOOL_LINE 32777
#define ID_TOOL_ROTATE 32778
#define ID_TOOL_SECTOR 32787
#define ID_TOOL_ARC 32788
#define ID_TOOL_SPLINE 32789
#define ID_TOOL_RECTANGLE 32790
#define ID_TOOL_ELLIPSE 32791
#define ID_TOOL_CONNECTOR 32823
#define ID_TOOL_CONNECTION_POINT 32824
#define ID_TOOL_HAND 33027
#define ID_TOOL_DIRECT_CONNECTOR 33214
#define ID_TOOL_EDIT_TEXT 1189
#define ID_TEXT_GROW 1173
#define ID_TEXT_SHRINK 1174
#define ID_TEXT_BOLD 1176
#define ID_TEXT_ITALIC 1177
#define ID_TEXT_UNDERLINE 1178
#define ID_TEXT_ALIGN_LEFT 1179
#define ID_TEXT_ALIGN_CENTER 1180
#define ID_TEXT_ALIGN_RIGHT 1181
#define ID_TEXT_ALIGN_TOP 1183
#define ID_TEXT_ALIGN_MIDDLE 1184
#define ID_TEXT_ALIGN_BOTTOM 1185
#define ID_CONNECT_FIGURES 32841
#define ID_DIRECT_CONNECT 33215
#define ID_FLIP_HORIZONTAL 32792
#define ID_FLIP_VERTICAL 32793
#define ID_ROTATE_RIGHT 32784
#define ID_ROTATE_LEFT 32785
#define ID_SNAP_TOGGLE 32843
#define ID_INSERT_HYPERLINK 32845
#define ID_OPEN_HYPERLINK 32927
// ID_SEARCH_INTERNET (32847) is the view's (ViewIds.h).
// Enter and Shift+Enter on the map: a sibling or a child branch (Add
// Branch itself is the view's, ViewIds.h).
#define ID_ADD_BRANCH_KEY 33422
#define ID_BRANCH_WIZARD 1239
#define ID_SORT_BRANCHES 34819
#define ID_ARRANGE_RADIAL 33295
#define ID_ARRANGE_LEFT 33296
#define ID_ARRANGE_RIGHT 33297
#define ID_ARRANGE_TOP 33298
#define ID_ARRANGE_BOTTOM 33299
// The Arrange Map submenu's items: the same styles, checked by the map's.
#define ID_ARRANGE_MAP_RADIAL 33387
#define ID_ARRANGE_MAP_LEFT 33388
#define ID_ARRANGE_MAP_RIGHT 33389
#define ID_ARRANGE_MAP_TOP 33390
#define ID_ARRANGE_MAP_BOTTOM 33391
// Branch Levels' "All" follows the map styles; the View menu's Branch
// Levels submenu is rebuilt by the view when the menu opens.
#define ID_BRANCH_LEVELS_ALL 34930

// The small windows and commands: the About box's links and their
// addresses, the Toolbars dialog's boxes, the help and web commands'
// strings and the messages of new documents and the command-line open.
#define IDB_ABOUT_PICTURE 230
#define IDC_TOOLBARS_LABEL 1321
#define IDC_TOOLBARS_MAIN 1323
#define IDC_TOOLBARS_DRAWING 1324
#define IDC_TOOLBARS_ADDITIONAL 1325
#define IDC_TOOLBARS_ZOOM 1326
#define IDC_TOOLBARS_LINE_FILL 1327
#define IDC_TOOLBARS_TEXT 1329
#define IDC_TOOLBARS_ORBITA 1332
#define IDS_ABOUT_MAKER_SITE 1141
#define IDS_ABOUT_MAKER_MAIL 1143
#define IDS_ABOUT_PRODUCT_SITE 33277
#define IDS_WEB_PRODUCT_SITE 33240
#define IDS_WEB_SUPPORT 33242
#define IDS_WEB_UPDATE 33723
#define IDS_WHATS_NEW_TOPIC 33282
#define IDS_PREFERENCES_CAPTION 32987
#define IDS_WARNING 33004
// IDS_CHECK_BROWSER (33108) and IDS_HYPERLINK (33110) are the view's
// (ViewIds.h): its hyperlinks show them too.
#define IDS_CHOOSE_BROWSER 33342
#define IDS_BROWSER_SETUP 33341
#define IDS_SET_TEMPLATE_PATH 33250

// The application's start-up: the message when OLE cannot start, and the
// names of the folders and the template file beside the program.
#define IDS_OLE_INIT_FAILED 33046
#define IDS_FOLDER_LIBRARIES 33258
#define IDS_FOLDER_HELP 33259
#define IDS_BLANK_TEMPLATE 33260
#define IDS_FOLDER_CENTRAL_THEMES 33319
#define IDS_SETTINGS_UNREADABLE 33990
// What the openers and printing of later parts say until they are there:
// the file (%1) cannot be opened, this kind (%2) is not read yet.
#define IDS_KIND_NOT_AVAILABLE 33991
#define IDS_KIND_OUTLINES 33992
#define IDS_KIND_PICTURES 33993
#define IDS_KIND_LIBRARIES 33994
#define IDS_PRINT_NOT_AVAILABLE 33996
// A later start whose running program did not answer runs on its own.
#define IDS_INSTANCE_NO_ANSWER 33997

// Opening and saving files (the open dispatcher, File/Open, templates and
// workspaces): captions, messages and the file dialogs' filters.
#define IDS_NOT_A_TAVOLEN_FILE 33123
#define IDS_FILTER_TVD 33125
#define IDS_FILTER_TVT 33126
#define IDS_FILTER_TVW 33127
// 33128-33133, 33136, 33140, 33161, 33216: their texts are in maps.rc, which
// the picture chooser and the brainstorm dialog below the program read too.
#define IDS_FILTER_ALL_FILES 33128
#define IDS_FILTER_ALL_SUPPORTED 33129
#define IDS_FILTER_BMP 33130
#define IDS_FILTER_JPG 33131
#define IDS_FILTER_WMF 33132
#define IDS_FILTER_EMF 33133
#define IDS_FILTER_TXT 33135
#define IDS_FILTER_TVL 33136
#define IDS_IS_MODIFIED 33138
#define IDS_OPEN_WORKSPACE 33139
#define IDS_CANNOT_OPEN_FILE 33140
#define IDS_OPEN 33142
#define IDS_NOT_A_TEMPLATE 33143
#define IDS_OPEN_TEMPLATE 33144
#define IDS_SAVE_AS_WORKSPACE 33145
#define IDS_FILTER_GIF 33161
#define IDS_FILTER_ALL_TAVOLEN 33172
#define IDS_SAVE_AS_TEMPLATE 33179
#define IDS_FILTER_PNG 33216
#define IDS_FILTER_PCT 33221
#define IDS_FIND_IT_YOURSELF 33239
#define IDS_REOPEN_LOSES_CHANGES 33256
#define IDS_FILTER_TVX 34743
#define IDS_CANNOT_SAVE_WORKSPACE 34940

// The desktop registration's messages (unregistration) and a later start's
// file that is no file.
#define IDS_SHELL_UNREGISTERED 34960
#define IDS_SHELL_UNREGISTER_FAILED 34961
#define IDS_SHELL_CANNOT_OPEN 34962

// The Branch Levels submenu's items below "All".
#define IDS_BRANCH_LEVELS_NONE 1361
#define IDS_BRANCH_LEVELS_LEVEL 1362

// Map editing: Turn Into Central Theme, Detach Object From Branch and
// Insert > Legend (Detach Branch, Remove Symbols and Refresh Legend are the
// view's, ViewIds.h). Insert Legend has no prompt, so no string may take
// its id: the frame would show that string as the command's prompt.
#define ID_TURN_INTO_CENTRAL_THEME 33419
#define ID_DETACH_OBJECT 34798
#define ID_INSERT_LEGEND 34800

// The map assistant's page pictures, one per step.
#define IDB_ASSISTANT_STEP1 288
#define IDB_ASSISTANT_STEP2 289
#define IDB_ASSISTANT_STEP3 414
// Export to Outline (the map view's command).
#define ID_EXPORT_OUTLINE 1252

// The library bar: its header and item menus, the default item icon, the
// header and item symbols, the cursors of its edge and items, and the
// message of a failed save.
#define IDR_LIBRARY_MENU 217
#define IDR_LIBRARY_ITEM_MENU 218
#define IDB_LIBRARY_ITEM 211
#define IDI_LIBRARY_HEADER 224
#define IDI_LIBRARY_ITEM 252
#define IDS_CANT_SAVE_LIBRARY 33203
// The map view's commands the library bar sends: place the selected item,
// copy it to the clipboard.
#define ID_GET_OBJECT_FROM_LIBRARY 32886
#define ID_COPY_LIBRARY_ITEM 32978

// The HyperLink dialog (library/HyperLinkDlg.h); its texts are the dialog
// library's (PellomarIds.h).
#define IDD_HYPERLINK 146
#define IDC_HYPERLINK_AUTOPARSE 1113
#define IDC_HYPERLINK_GROUP 1000
#define IDC_HYPERLINK_NONE 1067
#define IDC_HYPERLINK_DOCUMENT 1080
#define IDC_HYPERLINK_FILE 1081
#define IDC_HYPERLINK_INTERNET 1082
#define IDC_HYPERLINK_ADDRESS 1083
#define IDC_HYPERLINK_BROWSE 3
#define IDC_HYPERLINK_GOTO 1114

// The Find/Replace dialog (library/FindReplaceDlg.h).
#define IDD_FIND_REPLACE 427
#define IDC_FR_FIND 1343
#define IDC_FR_REPLACE 1344
#define IDC_FR_PATH 1345
#define IDC_FR_WHOLE_WORD 1346
#define IDC_FR_MATCH_CASE 1347
#define IDC_FR_SEARCH_LINKED 1348
#define IDC_FR_IN_FOLDER 1350
#define IDC_FR_SUBFOLDERS 1351
#define IDC_FR_BACKWARDS 1352
#define IDC_FR_TEXT_NOTES 1353
#define IDC_FR_FIND_NEXT 1354
#define IDC_FR_REPLACE_ONE 1355
#define IDC_FR_REPLACE_ALL 1356
#define IDC_FR_BROWSE 1357

// The search behind Find/Replace (library/FindReplaceSearch.h): its end
// messages, a folder it cannot find, the line before the files it skipped
// and the reasons a folder or file of a scan was skipped.
#define IDS_NO_MATCHES_FOUND 33385
#define IDS_ITEMS_REPLACED 33401
#define IDS_SEARCH_FOLDER_NOT_FOUND 33402
#define IDS_SEARCH_SKIPPED_FILES 33403
#define IDS_SEARCH_FOLDER_UNREADABLE 33404
#define IDS_SEARCH_NAME_UNUSABLE 33408
