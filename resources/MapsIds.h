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

// Sorting: the name of its undo step.
#define IDS_ACTION_SORT_BRANCHES 34820
