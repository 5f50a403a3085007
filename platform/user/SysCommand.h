// The system commands of WM_SYSCOMMAND (closing, minimising, maximising,
// restoring, moving and sizing a window by its frame) and the WMSZ_ edges that
// WM_SIZING and SC_SIZE name. DefWindowProc carries them out: presses on the
// frame and Alt+F4 become these commands.
#pragma once

// WM_SYSCOMMAND: the command is wParam & 0xFFF0; the low four bits carry the
// hit-test code of a caption drag (SC_MOVE + HTCAPTION) or the WMSZ_ edge of
// a size (SC_SIZE + WMSZ_LEFT...).
#define SC_SIZE 0xF000u
#define SC_MOVE 0xF010u
#define SC_MINIMIZE 0xF020u
#define SC_MAXIMIZE 0xF030u
#define SC_NEXTWINDOW 0xF040u
#define SC_PREVWINDOW 0xF050u
#define SC_CLOSE 0xF060u
#define SC_VSCROLL 0xF070u
#define SC_HSCROLL 0xF080u
#define SC_MOUSEMENU 0xF090u
#define SC_KEYMENU 0xF100u
#define SC_RESTORE 0xF120u
#define SC_TASKLIST 0xF130u
#define SC_ICON SC_MINIMIZE
#define SC_ZOOM SC_MAXIMIZE

// The edge or corner being dragged: WM_SIZING's wParam.
#define WMSZ_LEFT 1
#define WMSZ_RIGHT 2
#define WMSZ_TOP 3
#define WMSZ_TOPLEFT 4
#define WMSZ_TOPRIGHT 5
#define WMSZ_BOTTOM 6
#define WMSZ_BOTTOMLEFT 7
#define WMSZ_BOTTOMRIGHT 8
