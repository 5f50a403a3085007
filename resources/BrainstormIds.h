// Resource ids of the brainstorm dialog (module "maps", beside MapsIds.h):
// its template, the idea tree, the buttons (their icons are bitmap 411,
// drawn by tools/pictures and committed), the count-down's boxes and
// separators, and its texts. The program's "All Files (*.*)"
// (IDS_FILTER_ALL_FILES, KestravIds.h) lives here, below it. Read by both
// the resource compiler and the C++ code, so it holds #defines only.
#pragma once

#define IDD_BRAINSTORM 295
#define IDB_BRAINSTORM 411
#define IDC_BS_TREE 1236
#define IDC_BS_OPEN 1020
#define IDC_BS_SAVE 1021
#define IDC_BS_ADD_TOPIC 1017
#define IDC_BS_ADD_SUBTOPIC 1019
#define IDC_BS_REMOVE_TOPIC 1018
#define IDC_BS_MOVE_LEFT 1045
#define IDC_BS_MOVE_RIGHT 1113
#define IDC_BS_MOVE_UP 1240
#define IDC_BS_MOVE_DOWN 1242
#define IDC_BS_TIMER 1238
#define IDC_BS_HOURS 380
#define IDC_BS_MINUTES 381
#define IDC_BS_SECONDS 382
#define IDC_BS_COLON1 1237
#define IDC_BS_COLON2 1239
#define IDS_BS_TIME_IS_UP 1254
#define IDS_BS_START_TIMER 1255
#define IDS_BS_STOP_TIMER 1256
#define IDS_BS_UNNAMED 1273
#define IDS_BS_NOT_SAVED 1274
#define IDS_BS_FILTER_ALL_FILES 33128
#define IDS_BS_SAVE_FAILED 35203
#define IDS_BS_OPEN_FAILED 35204
