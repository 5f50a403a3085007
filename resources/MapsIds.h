// Resource ids of the mind-map operations (module "maps"). Read by both the
// resource compiler and the C++ code, so it holds #defines only.
#pragma once

// Dialog templates.
#define IDD_QUICK_SYMBOLS 200
#define IDD_SORT_BRANCHES 298

// The quick-symbols dialog's controls.
#define IDC_QS_GRID 1322
#define IDC_QS_TEXT 381
#define IDC_QS_DEFAULT_TEXT 1013
#define IDC_QS_APPLY 3106
#define IDC_QS_RESTORE 3107
#define IDC_QS_RESTORE_ALL 3108

// The sort dialog's controls.
#define IDC_SORT_BY_NAME_AZ 34823
#define IDC_SORT_BY_NAME_ZA 34824
#define IDC_SORT_BY_PRIORITY 34822
#define IDC_SORT_BY_NUMBER 34821
#define IDC_SORT_MAIN_ONLY 34827

// The symbols bar's pictures and cursor, drawn by tools/minddata and committed.
#define IDB_SYMBOLS 304
#define IDB_SYMBOLS_GREY 422
#define IDC_SYMBOL_CURSOR 253

// Strings.
#define IDS_CANT_LOAD_LIBRARY 33201

// Branches and central themes.
#define IDS_MAIN_IDEA 1246
#define IDS_GENERATE_MAP 33302
#define IDS_MISSING_MASTER 33202

// The branch forms: the forms' popup menus (main branches, sub-branches), the
// fifteen form commands in order and the transaction's name.
#define IDR_MAIN_BRANCH_FORMS 511
#define IDR_SUB_BRANCH_FORMS 512
#define ID_FORM_SUB_CURVED 35147
#define ID_FORM_MAIN_CURVED 35148
#define ID_FORM_SUB_ANGLED 35149
#define ID_FORM_SUB_RECTANGULAR 35150
#define ID_FORM_MAIN_CURVED_NARROW 35151
#define ID_FORM_MAIN_CURVED_WIDE 35152
#define ID_FORM_MAIN_STRAIGHT 35153
#define ID_FORM_MAIN_STRAIGHT_NARROW 35154
#define ID_FORM_MAIN_STRAIGHT_WIDE 35155
#define ID_FORM_MAIN_ARROW 35156
#define ID_FORM_MAIN_CLOUDY 35157
#define ID_FORM_MAIN_RECTANGULAR 35158
#define ID_FORM_MAIN_ROUND 35159
#define ID_FORM_MAIN_STAR 35160
#define ID_FORM_SUB_ARROW 35161
#define IDS_CHANGE_BRANCH_FORM 35162
// Sorting: the name of its undo step.
#define IDS_ACTION_SORT_BRANCHES 34820
