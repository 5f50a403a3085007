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

// The symbols bar's pictures, drawn by tools/minddata and committed.
#define IDB_SYMBOLS 304
#define IDB_SYMBOLS_GREY 422

// The Branch Wizard: its template, controls and button icons (drawn by
// tools/pictures and committed).
#define IDD_BRANCH_WIZARD 291
#define IDC_BW_NEW_TOPIC 380
#define IDC_BW_ADD 1017
#define IDC_BW_REMOVE 1018
#define IDC_BW_DOWN 1019
#define IDC_BW_UP 1020
#define IDC_BW_LEVEL 1234
#define IDC_BW_TOPICS 1236
#define IDB_BRANCH_WIZARD 410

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

// "Format Map" and "Save Theme".
#define IDD_FORMAT_MAP 302
#define IDD_SAVE_THEME 604
#define IDC_FM_THEME 1279
#define IDC_FM_SAVE_AS 615
#define IDC_FM_DELETE 616
#define IDC_FM_SECTION 1240
#define IDC_FM_LINE_STYLE 1072
#define IDC_FM_LINE_WIDTH 1073
#define IDC_FM_LINE_COLOR 1019
#define IDC_FM_FILL_FORE 1023
#define IDC_FM_FILL_BACK 1131
#define IDC_FM_FILL_PATTERN 1117
#define IDC_FM_FONT 1032
#define IDC_FM_SIZE 1033
#define IDC_FM_ALIGNMENT 1034
#define IDC_FM_TEXT_FORE 1043
#define IDC_FM_TEXT_BACK 1044
#define IDC_FM_TRANSPARENT 1415
#define IDC_FM_BOLD 1411
#define IDC_FM_ITALIC 1412
#define IDC_FM_UNDERLINE 1413
#define IDC_FM_STRIKEOUT 1414
#define IDC_FM_FORM 1241
#define IDC_FM_SELECTED_ONLY 618
#define IDC_FM_APPLY 3
// The labels 0 to 10 are 1400 to 1410; 11 is the one beside the form list.
#define IDC_FM_LABEL_STYLE 1400
#define IDC_FM_LABEL_WIDTH 1401
#define IDC_FM_LABEL_COLOR 1402
#define IDC_FM_LABEL_FILL_FORE 1403
#define IDC_FM_LABEL_FILL_BACK 1404
#define IDC_FM_LABEL_PATTERN 1405
#define IDC_FM_LABEL_FONT 1406
#define IDC_FM_LABEL_SIZE 1407
#define IDC_FM_LABEL_ALIGNMENT 1408
#define IDC_FM_LABEL_TEXT_FORE 1409
#define IDC_FM_LABEL_TEXT_BACK 1410
#define IDC_FM_LABEL_FORM 1421
#define IDC_ST_NAME 605
#define IDS_FM_CUSTOM 35173
#define IDS_FM_MAIN_SECTION 1265
#define IDS_FM_SUB_SECTION 1266
#define IDS_FM_ALIGNMENTS 1270
#define IDS_SUB_BRANCH_FORMS 1272
#define IDS_SUB_BRANCH_FORMS_MORE 1360
#define IDS_FM_SIZE_NOT_POSITIVE 1134
#define IDS_FM_NUMBER_NOT_VALID 1137

// "Central Theme" (Change Image): the picture chooser's controls.
#define IDD_CENTRAL_IMAGE 290
#define IDC_CI_SETS 1279
#define IDC_CI_GRID 1230
#define IDC_CI_ADD_SET 1018
#define IDC_CI_REMOVE_SET 1019
#define IDC_CI_BROWSE 1017
#define IDC_CI_PREVIEW 1231
// The map assistant: its pages, caption, the previews of the main-branch
// forms (500 + form) and controls. The picture chooser's controls are the
// chooser's own ids; the pages' pictures are the program module's.
#define IDD_MINDWIZ_STEP1 423
#define IDD_MINDWIZ_STEP2 307
#define IDD_MINDWIZ_STEP3 424
#define IDS_MINDWIZ_CAPTION 1240
#define IDB_MINDWIZ_FORM_FIRST 500
#define IDC_MW_CENTRAL_TEXT 380
#define IDC_MW_TOPIC 1013
#define IDC_MW_TOPICS 1232
#define IDC_MW_ADD_TOPIC 1017
#define IDC_MW_REMOVE_TOPIC 1018
#define IDC_MW_FORM 1359
#define IDC_MW_FORM_PREVIEW 1169
#define IDC_MW_TOPICAL_SETS 1279
#define IDC_MW_PICTURE_GRID 1230
#define IDC_MW_PICTURE_PREVIEW 1231
#define IDC_MW_BROWSE_PICTURE 1017
#define IDC_MW_ADD_TOPICAL_SET 1018
#define IDC_MW_REMOVE_TOPICAL_SET 1019

// The central-theme picture chooser. The file filters and "Cannot open the
// file" are the program's too (KestravIds.h names them): their texts live
// here, below the program, so the chooser finds them in every build.
#define IDS_CHOOSER_ALL_SUPPORTED 33129
#define IDS_CHOOSER_FILTER_BMP 33130
#define IDS_CHOOSER_FILTER_JPG 33131
#define IDS_CHOOSER_FILTER_WMF 33132
#define IDS_CHOOSER_FILTER_EMF 33133
#define IDS_CHOOSER_LIBRARY_FILTER 33136
#define IDS_CHOOSER_CANNOT_OPEN 33140
#define IDS_CHOOSER_FILTER_GIF 33161
#define IDS_CHOOSER_FILTER_PNG 33216
#define IDS_CHOOSER_INSERT_FAILED 33171
#define IDS_CHOOSER_INSERT_PICTURE 33243

// The brainstorm count-down's alarm (tools/sounds writes it).
#define IDW_BRAINSTORM_ALARM 301
// The outline export and import.
#define IDS_OUTLINE_CANNOT_OPEN 33115
#define IDS_OUTLINE_NOTE 33300
#define IDS_OUTLINE_LINK 33301
#define IDS_OUTLINE_BACK_TO_TOP 33315
#define IDS_OUTLINE_NEW_MAP 33386
#define IDS_OUTLINE_NO_CENTRAL_THEME 33353
#define IDS_OUTLINE_FILTER_HTML 33392
#define IDS_OUTLINE_FILTER_RTF 33329
#define IDS_OUTLINE_WRITE_TABLE 33180
#define IDS_OUTLINE_EMPTY_FILE 35200
#define IDS_OUTLINE_NOT_TEXT 35201
#define IDS_OUTLINE_TOO_LARGE 35202
// The program names it IDS_FILTER_TXT (KestravIds.h); its text lives here.
#define IDS_FILTER_OUTLINE_TXT 33135

// The task map: the details of a task, the priority and status names, the
// central theme and the messages about the task list.
#define IDS_TASK_LOW 34751
#define IDS_TASK_NORMAL 34753
#define IDS_TASK_HIGH 34754
#define IDS_TASK_NOT_STARTED 34755
#define IDS_TASK_IN_PROGRESS 34766
#define IDS_TASK_COMPLETE 34777
#define IDS_TASK_WAITING 34778
#define IDS_TASK_DEFERRED 34779
#define IDS_TASK_SUBJECT_LINE 34780
#define IDS_TASK_BEGIN_LINE 34781
#define IDS_TASK_DUE_LINE 34782
#define IDS_TASK_PRIORITY_LINE 34783
#define IDS_TASK_STATUS_LINE 34784
#define IDS_TASK_COMPLETE_LINE 34785
#define IDS_TASK_ESTIMATED_LINE 34787
#define IDS_TASK_ACTUAL_LINE 34788
#define IDS_TASK_HOURS 34790
#define IDS_TASK_MINUTES 34791
#define IDS_TASK_NONE_MATCHED 34794
#define IDS_TASK_THEME 34796
#define IDS_TASK_LIST_EMPTY 34797
#define IDS_TASK_FURTHER_INFO 34810
#define IDS_TASK_NO_CALENDAR 34811
#define IDS_TASK_LIST_TOO_LARGE 34812
#define IDS_TASK_LIST_CANNOT_OPEN 34813

// The Solution Finding Assistant: its four pages (the first the map
// assistant's first page on a template of this size), the list entry's
// controls, the categories (blank-separated; their text lives here, below
// the program, so the sheet finds it in every build) and the analysis'
// theme. No command may share a string's id here: the frame would show the
// string as that command's prompt (the categories once sat on Quick
// Symbols' command, then on Insert Legend's).
#define IDD_SOLUTION_STEP1 600
#define IDD_SOLUTION_STEP2 601
#define IDD_SOLUTION_STEP3 602
#define IDD_SOLUTION_STEP4 603
#define IDC_SF_ADD 606
#define IDC_SF_REMOVE 607
#define IDC_SF_CATEGORY 608
#define IDC_SF_FACTOR 609
#define IDC_SF_FACTORS 610
#define IDC_SF_BARRIER 611
#define IDC_SF_BARRIERS 612
#define IDC_SF_SOLUTION 613
#define IDC_SF_SOLUTIONS 614
#define IDS_SF_SITUATIONAL_ANALYSIS 35131
#define IDS_SF_CATEGORIES 35132
