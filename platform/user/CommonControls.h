// The common controls the platform provides beside the standard ones: their
// class names, styles and requests. The trackbar's messages are in
// ControlCodes.h with the other controls' messages.
#pragma once

#include "platform/base/DateTime.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/WindowTypes.h"

// The trackbar: a thumb moved along a channel between a minimum and a
// maximum, telling its parent WM_HSCROLL (WM_VSCROLL with TBS_VERT).
#define TRACKBAR_CLASS "msctls_trackbar32"

#define TBS_AUTOTICKS 0x0001u
#define TBS_VERT 0x0002u
#define TBS_HORZ 0x0000u
#define TBS_TOP 0x0004u
#define TBS_BOTTOM 0x0000u
#define TBS_LEFT 0x0004u
#define TBS_RIGHT 0x0000u
#define TBS_BOTH 0x0008u
#define TBS_NOTICKS 0x0010u

// The request in the low word of the trackbar's WM_HSCROLL/WM_VSCROLL; the
// high word carries the position for TB_THUMBTRACK and TB_THUMBPOSITION.
#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

// The tab control: a row of tabs over a raised frame; one tab is current.
// Choosing another asks the parent first (WM_NOTIFY TCN_SELCHANGING, a
// non-zero answer keeps the current tab), then tells it (TCN_SELCHANGE).
#define WC_TABCONTROL "SysTabControl32"

#define TCM_FIRST 0x1300u
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEM (TCM_FIRST + 5)
#define TCM_INSERTITEM (TCM_FIRST + 7)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_ADJUSTRECT (TCM_FIRST + 40)

#define TCN_FIRST (0u - 550u)
#define TCN_SELCHANGE (TCN_FIRST - 1u)
#define TCN_SELCHANGING (TCN_FIRST - 2u)

#define TCIF_TEXT 0x0001u

// An item of TCM_INSERTITEM and TCM_GETITEM: only the text is kept.
struct TCITEM {
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    LPTSTR pszText = nullptr;
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};

// The progress bar: a bar filled from its minimum to its position, in
// blocks (or smoothly with PBS_SMOOTH), left to right or, with
// PBS_VERTICAL, bottom to top. It tells its parent nothing.
#define PROGRESS_CLASS "msctls_progress32"

#define PBS_SMOOTH 0x01u
#define PBS_VERTICAL 0x04u

#define PBM_SETRANGE (WM_USER + 1)
#define PBM_SETPOS (WM_USER + 2)
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
#define PBM_STEPIT (WM_USER + 5)
#define PBM_SETRANGE32 (WM_USER + 6)
#define PBM_GETRANGE (WM_USER + 7)
#define PBM_GETPOS (WM_USER + 8)

struct PBRANGE {
    int iLow = 0;
    int iHigh = 0;
};

// The date-time picker: the day, month and year of a date in the short date
// format of the user's locale, one field current. Left and Right choose the
// field, Up and Down (and, with DTS_UPDOWN, the spin at the right) step it,
// digits type it; every change keeps the date valid and tells the parent
// WM_NOTIFY DTN_DATETIMECHANGE. It starts on today. Unlike Windows there is
// no month calendar to drop down, so only the spin form is drawn with a
// button.
#define DATETIMEPICK_CLASS "SysDateTimePick32"

#define DTS_UPDOWN 0x0001u
#define DTS_SHORTDATEFORMAT 0x0000u

#define DTM_FIRST 0x1000u
#define DTM_GETSYSTEMTIME (DTM_FIRST + 1)
#define DTM_SETSYSTEMTIME (DTM_FIRST + 2)

// DTM_GETSYSTEMTIME's answer and DTM_SETSYSTEMTIME's wParam.
#define GDT_ERROR -1
#define GDT_VALID 0
#define GDT_NONE 1

#define DTN_FIRST2 (0u - 753u)
#define DTN_DATETIMECHANGE (DTN_FIRST2 - 6u)

struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags = GDT_VALID;
    SYSTEMTIME st;
};
