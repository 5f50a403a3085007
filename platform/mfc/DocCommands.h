// The class library's command and window ids of documents, views and frames:
// the File and Window menu commands that documents, templates and frames
// handle, the id of a frame's first pane, and the verb item of the Edit
// menu. Plain defines, so that resource scripts may include them.
#pragma once

// File menu.
#define ID_FILE_NEW 0xE100u
#define ID_FILE_OPEN 0xE101u
#define ID_FILE_CLOSE 0xE102u
#define ID_FILE_SAVE 0xE103u
#define ID_FILE_SAVE_AS 0xE104u
#define ID_FILE_SAVE_ALL 0xE11Fu

// Window menu (handled by the MDI frame).
#define ID_WINDOW_NEW 0xE130u
#define ID_WINDOW_ARRANGE 0xE131u
#define ID_WINDOW_CASCADE 0xE132u
#define ID_WINDOW_TILE_HORZ 0xE133u
#define ID_WINDOW_TILE_VERT 0xE134u

// The application's exit.
#define ID_APP_EXIT 0xE141u

// The item the object verbs of the selected embedded item replace.
#define ID_OLE_VERB_FIRST 0xE210u

// The first pane of a frame: the view that OnCreateClient makes.
#define AFX_IDW_PANE_FIRST 0xE900u

// Control bars: the range of their child ids, the tool bar and the status
// bar (whose first pane is the frame's message bar).
#define AFX_IDW_CONTROLBAR_FIRST 0xE800u
#define AFX_IDW_CONTROLBAR_LAST 0xE8FFu
#define AFX_IDW_TOOLBAR 0xE800u
#define AFX_IDW_STATUS_BAR 0xE801u
// The dock bars of the four sides and of a mini-frame.
#define AFX_IDW_DOCKBAR_TOP 0xE81Bu
#define AFX_IDW_DOCKBAR_LEFT 0xE81Cu
#define AFX_IDW_DOCKBAR_RIGHT 0xE81Du
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81Eu
#define AFX_IDW_DOCKBAR_FLOAT 0xE81Fu

// The status bar's key indicators: their strings are the pane texts.
#define ID_INDICATOR_EXT 0xE700u
#define ID_INDICATOR_CAPS 0xE701u
#define ID_INDICATOR_NUM 0xE702u
#define ID_INDICATOR_SCRL 0xE703u
#define ID_INDICATOR_OVR 0xE704u
#define ID_INDICATOR_REC 0xE705u

// The Window menu's list of MDI children starts at this command.
#define AFX_IDM_FIRST_MDICHILD 0xFF00u
