// The tooltip common control ("tooltips_class32"): a small popup that shows
// a tool's text after the pointer has rested on the tool for a while and
// hides again after a few seconds, on a press, a key or when the pointer
// leaves. Tools are windows or rectangles of a window; their text is given
// when the tool is added or asked of its owner (TTN_NEEDTEXT) each time the
// tip is to show. The tip window never takes the activation and is
// transparent to the mouse.
#pragma once

#include "platform/user/ControlMessages.h"
#include "platform/user/WindowTypes.h"

#define TOOLTIPS_CLASS "tooltips_class32"

// Control styles.
#define TTS_ALWAYSTIP 0x01u  // shows also while the owner is inactive
#define TTS_NOPREFIX 0x02u

// Tool flags (TOOLINFO::uFlags).
#define TTF_IDISHWND 0x0001u  // uId is the tool's window
#define TTF_CENTERTIP 0x0002u
#define TTF_SUBCLASS 0x0010u  // the control watches the tool's mouse messages itself
#define TTF_TRANSPARENT 0x0100u
#define TTF_NOTBUTTON 0x80000000u  // the class library's: not a button (no status prompt)
#define TTF_ALWAYSTIP 0x40000000u  // the class library's: TTS_ALWAYSTIP for this tool

// The text of a tool asked of its window (TTN_NEEDTEXT) each time.
#define LPSTR_TEXTCALLBACK (reinterpret_cast<LPTSTR>(static_cast<INT_PTR>(-1)))

struct TOOLINFO {
    UINT cbSize = sizeof(TOOLINFO);
    UINT uFlags = 0;
    HWND hwnd = nullptr;  // the window the tool belongs to (its notifications go there)
    UINT_PTR uId = 0;     // the tool's id, or its window with TTF_IDISHWND
    RECT rect = {};       // client coordinates of hwnd, unless TTF_IDISHWND
    HINSTANCE hinst = nullptr;
    LPTSTR lpszText = nullptr;  // a text, a string id (with hinst), or LPSTR_TEXTCALLBACK
    LPARAM lParam = 0;
};
using LPTOOLINFO = TOOLINFO*;

// Delay kinds of TTM_SETDELAYTIME.
#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_ADDTOOL (WM_USER + 4)
#define TTM_DELTOOL (WM_USER + 5)
#define TTM_NEWTOOLRECT (WM_USER + 6)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_GETTOOLINFO (WM_USER + 8)
#define TTM_SETTOOLINFO (WM_USER + 9)
#define TTM_HITTEST (WM_USER + 10)
#define TTM_GETTEXT (WM_USER + 11)
#define TTM_UPDATETIPTEXT (WM_USER + 12)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_ENUMTOOLS (WM_USER + 14)
#define TTM_GETCURRENTTOOL (WM_USER + 15)
#define TTM_WINDOWFROMPOINT (WM_USER + 16)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_POP (WM_USER + 28)
#define TTM_UPDATE (WM_USER + 29)

#define TTN_FIRST (0u - 520u)
#define TTN_NEEDTEXTA (TTN_FIRST - 0u)
#define TTN_SHOW (TTN_FIRST - 1u)
#define TTN_POP (TTN_FIRST - 2u)
#define TTN_NEEDTEXTW (TTN_FIRST - 10u)
#define TTN_NEEDTEXT TTN_NEEDTEXTA

// TTN_NEEDTEXT: the owner answers with a text pointer, a string id (lpszText
// MAKEINTRESOURCE and hinst), or by filling szText (80 characters with the
// terminating zero). hdr.idFrom is the tool's id; hdr.hwndFrom the tip
// window, whose control id is 0.
struct NMTTDISPINFOA {
    NMHDR hdr;
    LPSTR lpszText = nullptr;
    char szText[80] = {};
    HINSTANCE hinst = nullptr;
    UINT uFlags = 0;
    LPARAM lParam = 0;
};
struct NMTTDISPINFOW {
    NMHDR hdr;
    WCHAR* lpszText = nullptr;
    WCHAR szText[80] = {};
    HINSTANCE hinst = nullptr;
    UINT uFlags = 0;
    LPARAM lParam = 0;
};
using NMTTDISPINFO = NMTTDISPINFOA;
using TOOLTIPTEXTA = NMTTDISPINFOA;
using TOOLTIPTEXTW = NMTTDISPINFOW;
using TOOLTIPTEXT = NMTTDISPINFOA;

// TTM_HITTEST's question and answer.
struct TTHITTESTINFO {
    HWND hwnd = nullptr;
    POINT pt = {};
    TOOLINFO ti;
};
