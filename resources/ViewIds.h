// Resource ids of the map view (resources/view.rc): the commands it
// handles, the controls whose notifications it hears and its strings. Read
// by both the resource compiler and the C++ code, so it holds #defines only.
#pragma once

// Zoom commands of the View menu and the zoom toolbar.
#define ID_ZOOM_IN 32799
#define ID_ZOOM_LAST 32802
#define ID_ZOOM_ACTUAL_SIZE 32803
#define ID_ZOOM_PAGE_WIDTH 32804
#define ID_ZOOM_WHOLE_PAGE 32805
#define ID_ZOOM_400 32806
#define ID_ZOOM_200 32807
#define ID_ZOOM_150 32808
#define ID_ZOOM_100 32809
#define ID_ZOOM_75 32810
#define ID_ZOOM_50 32811
#define ID_ZOOM_CUSTOM 32812
#define ID_ZOOM_OUT 32813
#define ID_ZOOM_BOX 32815
#define ID_ZOOM_125 33226
#define ID_ZOOM_WHOLE_MAP 33292

// The Edit menu's Delete and the keys Backspace, Ctrl+Delete and
// Ctrl+Backspace; Show Grid Lines, a command that changes nothing.
#define ID_EDIT_BACKSPACE 32773
#define ID_EDIT_DELETE 32775
#define ID_EDIT_CTRL_DELETE 33206
#define ID_EDIT_CTRL_BACKSPACE 33207
#define ID_SHOW_GRID_LINES 32781

// The boxes of the toolbars whose Enter gives the focus back to the map.
#define IDC_BAR_BOX_1 59392
#define IDC_BAR_BOX_2 59394
#define IDC_BAR_BOX_3 60162
#define IDC_BAR_BOX_4 60168

// The zoom combo's named entries ("Page" is the engine's page name, 33192).
#define IDS_ZOOM_LAST 33191
#define IDS_ZOOM_WIDTH 33193
#define IDS_ZOOM_MAP 33293
// Before printing: shapes outside the printable area.
#define IDS_OUTSIDE_PRINTABLE_AREA 33268
// Hyperlinks followed and removed from the view, and the search command.
#define ID_SEARCH_INTERNET 32847
#define ID_REMOVE_HYPERLINK 33029
#define IDS_LINK_MISSING 33107
#define IDS_CHECK_BROWSER 33108
#define IDS_LINK_REMOVED 33109
#define IDS_HYPERLINK 33110
// A start that failed: the target and the reason the opener gave.
#define IDS_LINK_START_FAILED 33640
#define IDS_LINK_REASON_NOT_FOUND 33641
#define IDS_LINK_REASON_DENIED 33642
#define IDS_LINK_REASON_NO_PROGRAM 33643
#define IDS_LINK_REASON_MEMORY 33644
#define IDS_LINK_REASON_OTHER 33645
#define IDS_LINK_SCRIPT_REFUSED 33646
// Deleting the selection: the caption, the central-theme question and the
// two refusals.
#define IDS_DELETE_LOCKED 32858
#define IDS_DELETE_ONLY_MEMBER 33185
#define IDS_DELETE_OBJECT 33186
#define IDS_DELETE_CENTRAL_THEMES 33314

// The map view's cursors (32 x 32, monochrome; tools/pictures draws them).
#define IDC_CUR_CONNECTOR 103
#define IDC_CUR_LINE 105
#define IDC_CUR_LINE_GLUE 107
#define IDC_CUR_RUBBER_BAND 130
#define IDC_CUR_CROSS_CONTROL 131
#define IDC_CUR_ROTATION_PIN 138
#define IDC_CUR_CONNECTOR_GLUE 142
#define IDC_CUR_CONNECTION_POINT 143
#define IDC_CUR_MOVE_POINT 144
#define IDC_CUR_SIZE_NESW 146
#define IDC_CUR_SIZE_NWSE 147
#define IDC_CUR_SIZE_NS 148
#define IDC_CUR_SIZE_WE 149
#define IDC_CUR_DRAW_RECTANGLE 190
#define IDC_CUR_DRAW_LINE 191
#define IDC_CUR_DRAW_SECTOR 192
#define IDC_CUR_DRAW_ARC 193
#define IDC_CUR_DRAW_SPLINE 194
#define IDC_CUR_DRAW_ELLIPSE 195
#define IDC_CUR_DRAW_TEXT 214
#define IDC_CUR_TEXT_BLOCK 215
#define IDC_CUR_INSERT_VERTEX 246
#define IDC_CUR_ARROW 253
#define IDC_CUR_LINK 254
#define IDC_CUR_SPLIT_VERTEX 255
#define IDC_CUR_COPY 264
#define IDC_CUR_TEXT 268
#define IDC_CUR_ZOOM_IN 314
#define IDC_CUR_ZOOM_OUT 315
#define IDC_CUR_ROTATE 335
#define IDC_CUR_MOVE_VERTEX 374
#define IDC_CUR_MOVE 379
#define IDC_CUR_HAND_OPEN 1195
#define IDC_CUR_HAND_CLOSED 1196

// The rulers' cursors while a guide can be dragged out of them.
#define IDC_CUR_RULER_HORZ 260
#define IDC_CUR_RULER_VERT 261

// The status bar's prompt and measurement texts.
#define IDS_READY 33141
#define IDS_MEASURE_WIDTH 33149
#define IDS_MEASURE_HEIGHT 33150
#define IDS_MEASURE_ANGLE 33151
#define IDS_MEASURE_X 33152
#define IDS_MEASURE_Y 33153
#define IDS_MEASURE_MOUSE 33154

// The object context menu (its first popup is shown) and the commands and
// texts it and the view's core commands use. The general items keep the
// class library's and the program's command numbers, written in view.rc.
#define IDR_OBJECT_MENU 220
#define ID_ADD_BRANCH 1237
#define ID_CHANGE_IMAGE 1241
#define ID_ADD_TEXT_NOTE 1243
#define ID_DELETE_TEXT_NOTE 1248
// Tab, Shift+Tab and the plain arrows of the main accelerator table.
#define ID_SELECT_NEXT_OBJECT 33169
#define ID_SELECT_PREVIOUS_OBJECT 33204
#define ID_ARROW_LEFT 1275
#define ID_ARROW_UP 1276
#define ID_ARROW_RIGHT 1277
#define ID_ARROW_DOWN 1278
#define ID_DETACH_BRANCH 1261
#define ID_REMOVE_SYMBOLS 1262
#define ID_REFRESH_LEGEND 34802
// Insert HyperLink of the menus (the toolbar's button has its own command).
#define ID_EDIT_HYPERLINK 32924
#define ID_LINE_PROPERTIES 32850
#define ID_FILL_PROPERTIES 33155
#define ID_DRAW_PAGE_BREAKS 32923
#define ID_CANCEL_IN_PLACE 32984
#define ID_COPY_OBJECT 32985
// The first of the Action1 to Action10 commands.
#define ID_ACTION_FIRST 33049
#define ID_ACTION_LAST 33058
// Grid... (Ctrl+Shift+G): the Grid Properties dialog on the view's grid.
#define ID_GRID_SETTINGS 32821

// The pan window: its symbols (three 26 x 26 side by side: both directions,
// horizontal only, vertical only) and its cursors by direction, and at rest
// by the directions allowed.
#define IDB_PAN 387
#define IDC_CUR_PAN_RIGHT 388
#define IDC_CUR_PAN_LEFT 389
#define IDC_CUR_PAN_UP 390
#define IDC_CUR_PAN_DOWN 391
#define IDC_CUR_PAN_UP_LEFT 392
#define IDC_CUR_PAN_DOWN_LEFT 393
#define IDC_CUR_PAN_DOWN_RIGHT 394
#define IDC_CUR_PAN_UP_RIGHT 395
#define IDC_CUR_PAN_HORZ 396
#define IDC_CUR_PAN_VERT 397
#define IDC_CUR_PAN_BOTH 398

// Group and Ungroup: the menu commands, the toolbar's commands without a
// final repaint, and Ungroup's question before central themes.
#define ID_GROUP 32779
#define ID_UNGROUP 32780
#define ID_GROUP_ITEMS 1170
#define ID_UNGROUP_ITEMS 32795
#define IDS_UNGROUP_CENTRAL_THEMES 35612

// Drawing order, Centre Page with its one-axis twins (33230 onto the
// vertical centre line, 33229 onto the horizontal one), and the scroll keys
// (Ctrl+Home, Ctrl+End, PageUp, PageDown).
#define ID_SEND_TO_BACK 32783
#define ID_BRING_TO_FRONT 32782
#define ID_SEND_STEP_BACK 33034
#define ID_BRING_STEP_FRONT 33035
#define ID_CENTRE_PAGE 32822
#define ID_CENTRE_PAGE_VERTICALLY 33229
#define ID_CENTRE_PAGE_HORIZONTALLY 33230
#define ID_SCROLL_HOME 1201
#define ID_SCROLL_END 1202
#define ID_SCROLL_PAGE_UP 1203
#define ID_SCROLL_PAGE_DOWN 1204

// The ids of style commands and the Line and Fill & Shadow dialogs.
// (STYLE)

// The ids of the Text format sheet.
// (TEXT)
#define ID_FORMAT_TEXT 32926
#define IDS_TEXT_PROPERTIES 1200

// The ids of hyperlink editing and the export preview.
// (LINK)

// The ids of pictures inserted from files.
// (PICTURE)
#define ID_INSERT_PICTURE 32794
#define ID_INSERT_NEW_OBJECT 32925
#define ID_INSERT_METAFILE 33043
#define ID_INSERT_PICTURE_ANY 33060

// The ids of Convert to metafile.
// (CONVERT)
#define ID_CONVERT_TO_METAFILE 33044
#define IDS_CONVERT_TOO_LARGE 35744

// The ids of library objects and Copy Library Item.
// (PLACE)
#define ID_GET_OBJECT_FROM_LIBRARY 32886
#define ID_COPY_LIBRARY_ITEM 32978

// The ids of in-place text editing.
// (EDIT)
#define IDC_TEXT_EDITOR 1172
#define ID_EDIT_TEXT 32851

// The ids of tracking the editor's changes.
// (TRACK)

// The ids of the text-format commands and bar.
// (FORMAT)

// The ids of the in-place editor's menu.
// (KEYS)
// The in-place text editor's right-button menu (its first popup is shown).
#define IDR_TEXT_EDIT_MENU 109
// (CLIP)
// The clipboard commands the class library leaves unnamed, and the message
// of clipboard data that cannot be read.
#define ID_EDIT_PASTE_IN_PLACE 32772
#define ID_EDIT_DUPLICATE 32820
#define ID_CONTEXT_PASTE 33166
#define IDS_CLIPBOARD_UNREADABLE 33247
// (CLIP end)
// (DROP)
// (DROP end)
// (SOURCE)
// Esc: the mouse operation under way is abandoned.
#define ID_CANCEL_OPERATION 33237
// (SOURCE end)
// (OLEDLG)
// Paste Special (the class library's command), the name of the map's own
// entries in its list ("name\nresult"), and what a failed Paste Special or
// Insert New Object says.
#define ID_EDIT_PASTE_SPECIAL 57639
#define IDS_PASTE_SPECIAL_OBJECT 115
#define IDS_FAILED_TO_CREATE_OBJECT 33047
// (OLEDLG end)
