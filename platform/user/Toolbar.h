// The toolbar common control ("ToolbarWindow32"): a row (or rows) of buttons
// drawn from an image list, with separators, check and drop-down buttons,
// the flat and transparent looks with a hot button under the pointer, and
// the button states (checked, pressed, disabled, indeterminate, hidden,
// wrapped). A click sends the parent WM_COMMAND with the button's id; the
// arrow part of a drop-down button sends WM_NOTIFY TBN_DROPDOWN instead.
// Layout: buttons left to right from (indent, 0), each as wide as the
// button size (or its own TBIF_SIZE width), a separator as wide as its
// iBitmap (8 when 0), a drop-down button with TBSTYLE_EX_DRAWDDARROWS
// TB_DROPDOWNARROWWIDTH wider for its arrow part. A button with
// TBSTATE_WRAP ends its row (TBSTYLE_WRAPABLE also wraps at the client
// width); a wrapped separator adds two thirds of its width below its row and
// is drawn across that gap. Unlike Windows there is no divider line and no
// button text.
#pragma once

#include "platform/user/ControlMessages.h"
#include "platform/user/ImageList.h"
#include "platform/user/WindowTypes.h"

#define TOOLBARCLASSNAME "ToolbarWindow32"

// Button styles (TBBUTTON::fsStyle).
#define TBSTYLE_BUTTON 0x0000u
#define TBSTYLE_SEP 0x0001u
#define TBSTYLE_CHECK 0x0002u
#define TBSTYLE_GROUP 0x0004u
#define TBSTYLE_CHECKGROUP (TBSTYLE_GROUP | TBSTYLE_CHECK)
#define TBSTYLE_DROPDOWN 0x0008u
#define TBSTYLE_AUTOSIZE 0x0010u

// The common controls' placement styles (TB_AUTOSIZE); CCS_BOTTOM holds
// the CCS_NOMOVEY bit.
#ifndef CCS_TOP
#define CCS_TOP 0x0001u
#define CCS_NOMOVEY 0x0002u
#define CCS_BOTTOM 0x0003u
#define CCS_NORESIZE 0x0004u
#define CCS_NOPARENTALIGN 0x0008u
#define CCS_ADJUSTABLE 0x0020u
#define CCS_NODIVIDER 0x0040u
#endif

// Control styles (the window style's low word).
#define TBSTYLE_TOOLTIPS 0x0100u
#define TBSTYLE_WRAPABLE 0x0200u
#define TBSTYLE_ALTDRAG 0x0400u
#define TBSTYLE_FLAT 0x0800u
#define TBSTYLE_LIST 0x1000u
#define TBSTYLE_CUSTOMERASE 0x2000u
#define TBSTYLE_TRANSPARENT 0x8000u

// Extended styles (TB_SETEXTENDEDSTYLE).
#define TBSTYLE_EX_DRAWDDARROWS 0x00000001u

// Button states (TBBUTTON::fsState).
#define TBSTATE_CHECKED 0x01u
#define TBSTATE_PRESSED 0x02u
#define TBSTATE_ENABLED 0x04u
#define TBSTATE_HIDDEN 0x08u
#define TBSTATE_INDETERMINATE 0x10u
#define TBSTATE_WRAP 0x20u

struct TBBUTTON {
    int iBitmap = 0;  // image index; a separator's width
    int idCommand = 0;
    BYTE fsState = 0;
    BYTE fsStyle = 0;
    DWORD_PTR dwData = 0;
    INT_PTR iString = 0;
};
using LPTBBUTTON = TBBUTTON*;
using LPCTBBUTTON = const TBBUTTON*;

// What TB_GETBUTTONINFO and TB_SETBUTTONINFO read or write: the fields
// dwMask names. TBIF_SIZE is a button's width (0: the button size) or a
// separator's (its iBitmap). The text is not kept.
#define TBIF_IMAGE 0x00000001u
#define TBIF_TEXT 0x00000002u
#define TBIF_STATE 0x00000004u
#define TBIF_STYLE 0x00000008u
#define TBIF_LPARAM 0x00000010u
#define TBIF_COMMAND 0x00000020u
#define TBIF_SIZE 0x00000040u
#define TBIF_BYINDEX 0x80000000u  // wParam is an index, not a command

struct TBBUTTONINFO {
    UINT cbSize = sizeof(TBBUTTONINFO);
    DWORD dwMask = 0;
    int idCommand = 0;
    int iImage = 0;
    BYTE fsState = 0;
    BYTE fsStyle = 0;
    WORD cx = 0;
    DWORD_PTR lParam = 0;
    LPTSTR pszText = nullptr;
    int cchText = 0;
};
using LPTBBUTTONINFO = TBBUTTONINFO*;

// The arrow part of a drop-down button under TBSTYLE_EX_DRAWDDARROWS.
#define TB_DROPDOWNARROWWIDTH 14

// The defaults before TB_SETBUTTONSIZE and TB_SETBITMAPSIZE.
#define TB_DEFAULTBUTTONCX 24
#define TB_DEFAULTBUTTONCY 22
#define TB_DEFAULTBITMAPCX 16
#define TB_DEFAULTBITMAPCY 15

#define TB_ENABLEBUTTON (WM_USER + 1)
#define TB_CHECKBUTTON (WM_USER + 2)
#define TB_PRESSBUTTON (WM_USER + 3)
#define TB_HIDEBUTTON (WM_USER + 4)
#define TB_INDETERMINATE (WM_USER + 5)
#define TB_ISBUTTONENABLED (WM_USER + 9)
#define TB_ISBUTTONCHECKED (WM_USER + 10)
#define TB_ISBUTTONPRESSED (WM_USER + 11)
#define TB_ISBUTTONHIDDEN (WM_USER + 12)
#define TB_SETSTATE (WM_USER + 17)
#define TB_GETSTATE (WM_USER + 18)
#define TB_ADDBUTTONS (WM_USER + 20)
#define TB_INSERTBUTTON (WM_USER + 21)
#define TB_DELETEBUTTON (WM_USER + 22)
#define TB_GETBUTTON (WM_USER + 23)
#define TB_BUTTONCOUNT (WM_USER + 24)
#define TB_COMMANDTOINDEX (WM_USER + 25)
#define TB_GETITEMRECT (WM_USER + 29)
#define TB_BUTTONSTRUCTSIZE (WM_USER + 30)
#define TB_SETBUTTONSIZE (WM_USER + 31)
#define TB_SETBITMAPSIZE (WM_USER + 32)
#define TB_AUTOSIZE (WM_USER + 33)
#define TB_GETTOOLTIPS (WM_USER + 35)
#define TB_SETTOOLTIPS (WM_USER + 36)
#define TB_SETPARENT (WM_USER + 37)
#define TB_SETROWS (WM_USER + 39)
#define TB_GETROWS (WM_USER + 40)
#define TB_SETCMDID (WM_USER + 42)
#define TB_SETINDENT (WM_USER + 47)
#define TB_SETIMAGELIST (WM_USER + 48)
#define TB_GETIMAGELIST (WM_USER + 49)
#define TB_GETRECT (WM_USER + 51)
#define TB_SETSTYLE (WM_USER + 56)
#define TB_GETSTYLE (WM_USER + 57)
#define TB_GETBUTTONSIZE (WM_USER + 58)
#define TB_GETBUTTONINFO (WM_USER + 65)
#define TB_SETBUTTONINFO (WM_USER + 66)
// A button's index; -1 - index for a separator; -1 - count where there is
// no item (unlike Windows, whose answer for separator 0 is 0).
#define TB_HITTEST (WM_USER + 69)
#define TB_GETHOTITEM (WM_USER + 71)
#define TB_SETHOTITEM (WM_USER + 72)
#define TB_SETEXTENDEDSTYLE (WM_USER + 84)
#define TB_GETEXTENDEDSTYLE (WM_USER + 85)

#define TBN_FIRST (0u - 700u)
#define TBN_DROPDOWN (TBN_FIRST - 10u)
#define TBN_HOTITEMCHANGE (TBN_FIRST - 13u)

// What the parent answers to TBN_DROPDOWN.
#define TBDDRET_DEFAULT 0
#define TBDDRET_NODEFAULT 1
#define TBDDRET_TREATPRESSED 2

struct NMTOOLBAR {
    NMHDR hdr;
    int iItem = 0;  // the command of the button
    TBBUTTON tbButton;
    int cchText = 0;
    LPTSTR pszText = nullptr;
    RECT rcButton = {};  // client coordinates of the toolbar
};
using LPNMTOOLBAR = NMTOOLBAR*;
