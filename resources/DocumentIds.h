// Resource ids of the document's module (resources/document.rc): the Edit
// menu's Undo and Redo texts, the document's messages and commands and the
// action names of undo transactions. Read by both the resource compiler and
// the C++ code, so it holds #defines only.
// Ids whose text is empty have no entry in the script and load as "".
#pragma once

#define IDS_DOCUMENT_PROPERTIES 32988
#define IDS_UNDO_PREFIX 33067
#define IDS_REDO_PREFIX 33068
#define IDS_UNDO_SHORTCUT 33069
#define IDS_REDO_SHORTCUT 33070
#define IDS_CANT_UNDO 33071
#define IDS_CANT_REDO 33072

// The document's messages.
#define IDS_OPEN_DOCUMENT 33177
#define IDS_NOT_ENOUGH_MEMORY 33197

// Opening and saving: the parts of the Save As messages, joined with single
// spaces ("The File" path "is already open."), and the messages that name a
// file the program cannot read or a format it cannot write yet (%s: the
// file's path).
#define IDS_THE_FILE 33137
#define IDS_SAVE_AS 33173
#define IDS_IS_ALREADY_OPEN 33174
#define IDS_ACCESS_TO 33175
#define IDS_WAS_DENIED 33176
#define IDS_IS_READ_ONLY 33178
#define IDS_FILE_NEWER_VERSION 33181
#define IDS_FILE_NOT_A_MAP 33182
#define IDS_FILE_DAMAGED 33183
#define IDS_FILE_UNREADABLE_OBJECTS 33184
#define IDS_SAVE_FORMAT_NOT_AVAILABLE 33198
#define IDS_SAVE_AS_FILTER 33199
#define IDS_SAVE_COPY_FILTER 33200

// Commands the document handles (the program's menus name them).
#define ID_VIEW_GRID 32922
#define ID_DOCUMENT_PROPERTIES 32965
#define ID_FILE_SAVE_WORKSPACE 33030
#define ID_FILE_SAVE_AS_TEMPLATE 33036
#define ID_VIEW_GUIDES 33037
#define ID_VIEW_CONNECTION_POINTS 33038
#define ID_FILE_SEND 33228
#define ID_EXPORT_PICTURE 33059
#define ID_EXPORT_PICTURE_FILTER8 33361
#define ID_EXPORT_HTML 1257
#define ID_EXPORT_XML 33406
#define ID_FILE_SAVE_COPY_AS 33234
#define ID_CONNECTION_POINT_MODE 33231
#define ID_DESELECT_ALL 35164

#define IDS_ACTION_DELETE_PAGE 33073
#define IDS_ACTION_ADD_PAGE 33074
#define IDS_ACTION_ADD_OBJECT 33075
#define IDS_ACTION_DELETE_OBJECT 33076
#define IDS_ACTION_SIZE_OBJECT 33077
#define IDS_ACTION_EDIT_FIGURES 33078
#define IDS_ACTION_ADD_CONNECT 33079
#define IDS_ACTION_ADD_CONTROL 33080
#define IDS_ACTION_ADD_VARIABLE 33081
#define IDS_ACTION_MODIFY_CONNECT 33082
#define IDS_ACTION_FLIP_HORIZONTAL 33083
#define IDS_ACTION_FLIP_VERTICAL 33084
#define IDS_ACTION_SET_PIN 33085
#define IDS_ACTION_LINE_STYLE 33086
#define IDS_ACTION_LINE_PROPERTIES 33087
#define IDS_ACTION_FILL_STYLE 33088
#define IDS_ACTION_FILL_PROPERTIES 33089
#define IDS_ACTION_PROTECTION 33090
#define IDS_ACTION_BEHAVIOUR 33091
#define IDS_ACTION_DOUBLE_CLICK 33092
#define IDS_ACTION_MOVE_OBJECT 33093
#define IDS_ACTION_ROTATE_OBJECT 33094
#define IDS_ACTION_MODIFY_TEXT_BLOCK 33095
#define IDS_ACTION_TEXT_PROPERTIES 33096
#define IDS_ACTION_SET_TEXT 33097
#define IDS_ACTION_SET_FORMULA 33098
#define IDS_ACTION_MODIFY_CONTROL 33099
#define IDS_ACTION_GROUP 33100
#define IDS_ACTION_ADD_ACTION 33101
// The names the drawing-order commands give their steps.
#define IDS_ACTION_SEND_TO_FRONT 33116
#define IDS_ACTION_SEND_TO_BACK 33117
#define IDS_ACTION_SEND_STEP_FRONT 33118
#define IDS_ACTION_SEND_STEP_BACK 33119
#define IDS_ACTION_SET_LAYER 33124
#define IDS_ACTION_ACTION 33156
#define IDS_ACTION_REMOVE_HYPERLINK 33249
#define IDS_ACTION_EDIT_HYPERLINK 33251
#define IDS_ACTION_REVERSE_ENDS 33262
#define IDS_ACTION_MARKER_124 33272
#define IDS_ACTION_EDIT_INFORMATION 33273
#define IDS_ACTION_REMOVE_CONTROL 33274
#define IDS_ACTION_REMOVE_VARIABLE 33275
#define IDS_ACTION_REMOVE_ACTION 33276
#define IDS_ACTION_MARKER_126 33278
#define IDS_ACTION_MARKER_127 33279
#define IDS_ACTION_MARKER_128 33280
#define IDS_ACTION_FORMAT_MAP 33303
#define IDS_ACTION_ARRANGE_MAP 33304
#define IDS_ACTION_ADD_BRANCH 33305
#define IDS_ACTION_CHANGE_IMAGE 33306
#define IDS_ACTION_ADD_SYMBOL 33307
#define IDS_ACTION_REMOVE_SYMBOL 33308
#define IDS_ACTION_ADD_TEXT_NOTE 33309
#define IDS_ACTION_EDIT_TEXT_NOTE 33310
#define IDS_ACTION_REMOVE_TEXT_NOTE 33311
#define IDS_ACTION_DETACH_BRANCH 33312
#define IDS_ACTION_REMOVE_SYMBOLS 33313
#define IDS_ACTION_UNGROUP 33320
#define IDS_ACTION_REPOSITION_TEXT 33328
#define IDS_ACTION_CENTRAL_THEME 33419
#define IDS_ACTION_ATTACH_TO_BRANCH 34792
#define IDS_ACTION_DETACH_FROM_BRANCH 34793

// Document windows, linked documents and FTP saving.
// File > Save to FTP Server: the command, the caption of its save prompt and
// the prompt's text before the document's title.
#define ID_FILE_SAVE_TO_FTP_SERVER 35167
#define IDS_SAVE_TO_FTP_SERVER 5031
#define IDS_SAVE_CHANGES_TO 33120
// The map view's Branch Wizard command, which the document sends to the
// view once a generator has made a new map.
#define ID_BRANCH_WIZARD 1239

// The Back and Next buttons of exported web pages.
#define IDB_HTML_BACK 258
#define IDB_HTML_NEXT 259

// Export to picture, the XML export, inserting a picture file and Send.
#define IDS_SEND 33148
#define IDS_EXPORT_TO_GIF 33217
#define IDS_XML_FILTER 34745
#define IDS_EXPORT_PICTURE_FILTER 33560
#define IDS_EXPORT_UNKNOWN_TYPE 33561
#define IDS_EXPORT_NO_PAGES 33562
#define IDS_XML_PROBLEM 33564
#define IDS_INSERT_PICTURE_NOT_AVAILABLE 33565
// The map view's Whole Map command, which shows a placed picture whole.
#define ID_ZOOM_WHOLE_MAP 33292
// Web pages: the save dialog's filter, the progress text, the pages'
// generator line (a map without pages says IDS_EXPORT_NO_PAGES).
#define IDS_HTML_FILTER 33134
#define IDS_CONVERTING_WAIT 33065
#define IDS_HTML_GENERATOR 33219
// Every export: a region with nothing to export, a picture too large to
// make, and a file that could not be written (the cause follows).
#define IDS_EXPORT_NOTHING_TO_EXPORT 33500
#define IDS_EXPORT_PICTURE_TOO_LARGE 33501
#define IDS_EXPORT_NOT_WRITTEN 33502
#define IDS_EXPORT_NOT_ENCODED 33503
// The built-in themes' names: the main-branch forms, one a line (the two
// strings joined by a line break), and the first theme's.
#define IDS_MAIN_BRANCH_FORMS 1271
#define IDS_MAIN_BRANCH_FORMS_MORE 1358
#define IDS_THEME_DEFAULT 34801
