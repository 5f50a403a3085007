// Resource ids of the dialog library's module (resources/pellomar.rc). Read
// by both the resource compiler and the C++ code, so it holds #defines only.
// The library's dialogs take 110-115, 130, 132, 134, 143, 147-150, 152, 156,
// 169, 170, 174, 179, 201 and 386, its strings 1017-1214 and 3021-3090: the
// program's ids stay clear of these, since its module is searched first.
#pragma once

// The frame and the control wrapper.
#define IDS_DLG_NOT_ENOUGH_MEMORY 1091

// The folder picker's button and title.
#define IDS_FOLDER_SELECT 3021
#define IDS_FOLDER_TITLE 3022

// The grid properties dialog.
#define IDD_GRID_PROPERTIES 156
#define IDS_GRID_VALUE_INVALID 1092
#define IDC_GRID_VERT_DENSITY 1021
#define IDC_GRID_HORZ_DENSITY 1022
#define IDC_GRID_VERT_SPACING 1027
#define IDC_GRID_HORZ_SPACING 1028
#define IDC_GRID_FIXED 1077
#define IDC_GRID_NONFIXED 1080

// The start dialog: its background and, per button, the normal, pressed
// and focused pictures. Bitmap 156 is not the grid dialog: kinds keep
// their own ids.
#define IDD_START 152
#define IDC_START_BLANK 1116
#define IDC_START_TEMPLATES 1117
#define IDC_START_OPEN_FILE 1118
#define IDC_START_SHOW_CHECK 1119
#define IDC_START_BACKGROUND 1120
#define IDC_START_ASSISTANT 1218
#define IDC_START_BRAINSTORM 1219
#define IDB_START_BACKGROUND 154
#define IDB_START_BLANK 163
#define IDB_START_BLANK_DOWN 164
#define IDB_START_BLANK_FOCUS 155
#define IDB_START_BRAINSTORM 1222
#define IDB_START_BRAINSTORM_DOWN 1220
#define IDB_START_BRAINSTORM_FOCUS 1221
#define IDB_START_ASSISTANT 1217
#define IDB_START_ASSISTANT_DOWN 1215
#define IDB_START_ASSISTANT_FOCUS 1216
#define IDB_START_TEMPLATES 166
#define IDB_START_TEMPLATES_DOWN 156
#define IDB_START_TEMPLATES_FOCUS 165
#define IDB_START_OPEN_FILE 168
#define IDB_START_OPEN_FILE_DOWN 167
#define IDB_START_OPEN_FILE_FOCUS 157

// The colour dialog (the palette fills it) and the painters' texts.
#define IDD_COLOR_PALETTE 130
#define IDS_PATTERN_NONE 1214

// The font list: its type glyphs (device, TrueType, not installed) and the
// tip's notice for a face the system lacks.
#define IDB_FONT_TYPES 141
#define IDS_FONT_NOT_INSTALLED 1086

// The line properties dialog.
#define IDD_LINE_PROPERTIES 179
#define IDC_LINE_COLOR 1016
#define IDC_LINE_STYLE 1072
#define IDC_LINE_WIDTH 1073
#define IDC_ARROW_BEGIN 1074
#define IDC_ARROW_END 1075
#define IDC_ARROW_SIZE 1076
#define IDC_LINE_STYLE_LABEL 1085
#define IDC_LINE_COLOR_LABEL 1086
#define IDC_LINE_WIDTH_LABEL 1087
#define IDC_ARROW_BEGIN_LABEL 1088
#define IDC_ARROW_END_LABEL 1089
#define IDC_ARROW_SIZE_LABEL 1090

// The fill and shadow dialog.
#define IDD_FILL_SHADOW 201
#define IDC_SHADOW_FORE 1017
#define IDC_FILL_FORE 1018
#define IDC_FILL_PATTERN 1073
#define IDC_SHADOW_BACK 1082
#define IDC_FILL_BACK 1083
#define IDC_SHADOW_PATTERN 1084
#define IDC_SHADOW_FORE_LABEL 1101
#define IDC_SHADOW_BACK_LABEL 1102
#define IDC_SHADOW_PATTERN_LABEL 1103
#define IDC_FILL_FORE_LABEL 1104
#define IDC_FILL_BACK_LABEL 1105
#define IDC_FILL_PATTERN_LABEL 1106

// The document properties sheet: its four pages, their messages and the
// two placement pictures (enhanced metafiles of the custom type below).
#define IDD_DOC_PAGE 110
#define IDD_DOC_GENERAL 112
#define IDD_DOC_SETTINGS 114
#define IDD_DOC_PRINTING 115
#define IDS_UNDO_DEPTH_RANGE 1090
#define IDS_INTEGER_NOT_POSITIVE 1093
#define IDS_MARGIN_RANGE 1094
#define IDS_VALUE_NOT_POSITIVE 1095
#define IDR_PLACEMENT_DOWN 3013
#define IDR_PLACEMENT_ACROSS 3014
#define RT_PELLOMAR_EMF "ENHMETAFILE"
// General page.
#define IDC_DOC_AUTHOR 1024
#define IDC_DOC_COMPANY 1025
#define IDC_DOC_DESCRIPTION 1026
#define IDC_DOC_TITLE 1041
#define IDC_DOC_SUBJECT 1042
// Page page.
#define IDC_PAGE_STANDARD_LIST 1013
#define IDC_PAGE_METRIC 1015
#define IDC_PAGE_CUSTOM 1016
#define IDC_PAGE_METRIC_LIST 1017
#define IDC_PAGE_PORTRAIT 1018
#define IDC_PAGE_WIDTH 1019
#define IDC_PAGE_HEIGHT 1020
#define IDC_PAGE_TIMES 1021
#define IDC_PAGE_LANDSCAPE 1022
#define IDC_PAGE_STANDARD 1031
// Settings page.
#define IDC_SET_SHADOW_RIGHT 1023
#define IDC_SET_SHADOW_DOWN 1024
#define IDC_SET_UNDO_DEPTH 1031
#define IDC_SET_SNAP 1032
#define IDC_SET_UNITS 1064
// Printing page.
#define IDC_PRINT_FIT_TO 2278
#define IDC_PRINT_FIT_PAGES 2279
#define IDC_PRINT_ACROSS 3000
#define IDC_PRINT_DOWN 3002
#define IDC_PRINT_LEFT_TOP 3004
#define IDC_PRINT_CENTRE 3006
#define IDC_PRINT_RIGHT_BOTTOM 3008
#define IDC_PRINT_PORTRAIT 3010
#define IDC_PRINT_LANDSCAPE 3011
#define IDC_PRINT_PAGE_SETUP 3012
#define IDC_PRINT_DOWN_PICTURE 3024
#define IDC_PRINT_ACROSS_PICTURE 3025
#define IDC_PRINT_ACTUAL_SIZE 3042
#define IDC_PRINT_ZOOM 3043
#define IDC_PRINT_MARGIN 3106
#define IDC_PRINT_CUTTING_MARKS 3109
// The text format sheet: its pages and the font size's messages.
#define IDD_FONT_PAGE 132
#define IDD_PARAGRAPH_PAGE 134
#define IDD_TEXT_BLOCK_PAGE 143
#define IDS_NUMBER_NOT_VALID 1085
#define IDS_FONT_SIZE_NOT_POSITIVE 1089
// The font page.
#define IDC_FONT_BOLD 1020
#define IDC_FONT_ITALIC 1021
#define IDC_FONT_UNDERLINE 1022
#define IDC_FONT_LIST 1023
#define IDC_FONT_SIZE 1024
#define IDC_FONT_LIST_LABEL 1025
#define IDC_FONT_SIZE_LABEL 1026
#define IDC_FONT_COLOR_LABEL 1027
#define IDC_FONT_STRIKEOUT 1028
#define IDC_FONT_COLOR 1029
// The paragraph page.
#define IDC_PARA_LEFT 1030
#define IDC_PARA_CENTER 1031
#define IDC_PARA_RIGHT 1069
#define IDC_PARA_ALIGN_GROUP 1036
#define IDC_PARA_FIRST_LINE 383
#define IDC_PARA_FROM_LEFT 1035
#define IDC_PARA_FROM_RIGHT 382
#define IDC_PARA_FIRST_LINE_LABEL 1034
#define IDC_PARA_FROM_LEFT_LABEL 1032
#define IDC_PARA_FROM_RIGHT_LABEL 1033
// The text block page.
#define IDC_BLOCK_ALIGN_GROUP 1052
#define IDC_BLOCK_TOP 1053
#define IDC_BLOCK_MIDDLE 1054
#define IDC_BLOCK_BOTTOM 1055
#define IDC_BLOCK_LEFT_LABEL 1056
#define IDC_BLOCK_RIGHT_LABEL 1057
#define IDC_BLOCK_TOP_LABEL 1058
#define IDC_BLOCK_BOTTOM_LABEL 1036
#define IDC_BLOCK_MARGIN_LEFT 1061
#define IDC_BLOCK_MARGIN_RIGHT 1060
#define IDC_BLOCK_MARGIN_TOP 1059
#define IDC_BLOCK_MARGIN_BOTTOM 384
#define IDC_BLOCK_BACK_COLOR 1062
#define IDC_BLOCK_TRANSPARENT 1063
#define IDC_BLOCK_BACK_GROUP 1064

// The HTML export options dialog.
#define IDD_HTML_PROPERTIES 169
#define IDC_HTML_GIF 1067
#define IDC_HTML_JPEG 1068
#define IDC_HTML_PNG 2277
#define IDC_HTML_QUALITY 1128
#define IDC_HTML_QUALITY_GROUP 1129
#define IDC_HTML_QUALITY_VALUE 1130
#define IDC_HTML_SELECTED 1132
#define IDC_HTML_ALL 1133
#define IDC_HTML_WHOLE_PAGE 1134
#define IDC_HTML_ORIGINAL_SIZE 1069
#define IDC_HTML_FIT_TO_SIZE 1070
#define IDC_HTML_USE_ZOOM 1138
#define IDC_HTML_WIDTH 1139
#define IDC_HTML_HEIGHT 1140
#define IDC_HTML_BACKGROUND 1141
#define IDC_HTML_BACKGROUND_LABEL 1142
#define IDC_HTML_HYPERLINKS 1137
#define IDC_HTML_LINKED_DOCS 3120
#define IDC_HTML_NEW_FOLDER 3121
// The task-map dialog ("Map from Tasks"): one radio group of its modes, a
// date-time picker or the priority list on each mode's row. Its template
// id, 199, joins the library's dialog ids above.
#define IDD_TASK_MAP 199
#define IDC_TASKS_BY_DATE 1067
#define IDC_TASKS_BY_PRIORITY 1068
#define IDC_TASKS_ALL 1069
#define IDC_TASKS_BY_DUE_DATE 1070
#define IDC_TASKS_PRIORITY 1181
#define IDC_TASKS_DATE 3102
#define IDC_TASKS_DUE_DATE 3103
#define IDC_TASKS_COMPLETED 3114
#define IDC_TASKS_FILE 3115
#define IDC_TASKS_BROWSE 3116
#define IDC_TASKS_FILE_LABEL 3117
#define IDS_TASKS_FILTER 3118
// The picture preview control.
#define IDS_PREVIEW_NOT_AVAILABLE 1111

// The HTML export's result dialog. Command 35167 (upload the files) has no
// button: uploads are not available.
#define IDD_HTML_RESULT 170
#define IDC_HTML_RESULT_FILES 381
#define IDC_HTML_RESULT_PREVIEW 1149
#define IDC_HTML_RESULT_OK 1150
#define ID_HTML_RESULT_UPLOAD 35167

// The picture export options dialog: its size, format and objects groups
// and the preview; string 1112 captions the format group for JPEG.
#define IDD_IMAGE_EXPORT 147
#define IDS_IMAGE_QUALITY 1112
#define IDC_IMAGE_ORIGINAL_SIZE 1067
#define IDC_IMAGE_FIT_TO_SIZE 1068
#define IDC_IMAGE_BILEVEL 1069
#define IDC_IMAGE_16_COLOR 1084
#define IDC_IMAGE_256_COLOR 1085
#define IDC_IMAGE_24_BIT 1086
#define IDC_IMAGE_WIDTH 1091
#define IDC_IMAGE_HEIGHT 1092
#define IDC_IMAGE_SELECTED 1104
#define IDC_IMAGE_ALL 1105
#define IDC_IMAGE_WHOLE_PAGE 1106
#define IDC_IMAGE_USE_ZOOM 1107
#define IDC_IMAGE_FORMAT_GROUP 1109
#define IDC_IMAGE_QUALITY 1110
#define IDC_IMAGE_QUALITY_VALUE 1112
#define IDC_IMAGE_PREVIEW 1113
#define IDC_IMAGE_SHOW_PREVIEW 1114

// The EPS export options dialog.
#define IDD_EPS_PROPERTIES 174
#define IDC_EPS_SELECTED 1132
#define IDC_EPS_ALL 1133
#define IDC_EPS_WHOLE_PAGE 1134
#define IDC_EPS_AI_PATTERNS 1225
#define IDC_EPS_EMBED_FONTS 1227

// The outline export options dialog: the check box 3034 is the title of the
// group box around the indent character.
#define IDD_OUTLINE_EXPORT 386
#define IDC_OUTLINE_USE_INDENTS 3034
#define IDC_OUTLINE_TABS 3035
#define IDC_OUTLINE_SPACES 3036
#define IDC_OUTLINE_HYPERLINKS 3037
#define IDC_OUTLINE_NOTES 3038
#define IDC_OUTLINE_NUMBERING 3039
#define IDC_OUTLINE_FORMATTING 3040
// The preferences sheet: its four pages and their messages.
#define IDD_PREF_FILES 111
#define IDD_PREF_DEFAULT 113
#define IDD_PREF_INTERNET 148
#define IDD_PREF_MISC 150
#define IDS_TEMPLATE_NOT_OPENED 1103
#define IDS_TEMPLATE_FILTER 1115
#define IDS_DLG_NOT_A_TEMPLATE 1119
#define IDS_PROGRAM_FILTER 1120
#define IDS_ALL_FILES_FILTER 1212
// Default page.
#define IDC_PREF_TEMPLATE_FILE 381
#define IDC_PREF_STANDARD_LIST 1013
#define IDC_PREF_STANDARD 1014
#define IDC_PREF_METRIC 1015
#define IDC_PREF_CUSTOM 1016
#define IDC_PREF_METRIC_LIST 1017
#define IDC_PREF_WIDTH 1019
#define IDC_PREF_HEIGHT 1020
#define IDC_PREF_TIMES 1021
#define IDC_PREF_SNAP 1032
#define IDC_PREF_UNITS 1064
#define IDC_PREF_START_TEMPLATE 1067
#define IDC_PREF_START_DEFAULT 1068
#define IDC_PREF_TEMPLATE_BROWSE 1121
#define IDC_PREF_SHOW_START 1122
#define IDC_PREF_TEMPLATE_GROUP 1123
#define IDC_PREF_DEFAULTS_GROUP 1124
#define IDC_PREF_UNITS_LABEL 1125
#define IDC_PREF_SNAP_LABEL 1126
#define IDC_PREF_SIZE_LABEL 1127
// File Paths page.
#define IDC_PREF_DOCUMENTS 1010
#define IDC_PREF_LIBRARIES 1012
#define IDC_PREF_HELP 1021
#define IDC_PREF_TEMPLATES 1022
#define IDC_PREF_BROWSE_DOCUMENTS 1131
#define IDC_PREF_BROWSE_TEMPLATES 1132
#define IDC_PREF_BROWSE_LIBRARIES 1133
#define IDC_PREF_BROWSE_HELP 1134
// Internet page.
#define IDC_PREF_BROWSE_BROWSER 1099
#define IDC_PREF_BROWSER 1100
#define IDC_PREF_SEARCHER 3091
// Miscellaneous page.
#define IDC_PREF_SYMBOL_TIPS 3030
#define IDC_PREF_NOTE_TIPS 3031
#define IDC_PREF_BRANCH_DISTANCE 3032
#define IDC_PREF_NICK_NAME 3033

// The HyperLink dialog's texts (its template is the program's): the empty
// address, the browser hint, the programs' filter name and the search page
// Browse opens for an internet link when the caller gives none.
#define IDS_HYPERLINK_NO_ADDRESS 1102
#define IDS_HYPERLINK_CHECK_BROWSER 1104
#define IDS_HYPERLINK_PROGRAMS 1113
#define IDS_HYPERLINK_SEARCH_ADDRESS 3090

// The child template of the file dialogs that preview pictures: the
// placeholder of the standard part (stc32, 1119), the "Show preview" box and
// the preview area.
#define IDD_PREVIEW_FILE_DIALOG 306
#define IDC_PREVIEW_PLACEHOLDER 1119
#define IDC_PREVIEW_AREA 1111
#define IDC_PREVIEW_SHOW 1211
