// The status-bar common control ("msctls_statusbar32"): a strip of parts
// along the bottom of a window, each with a text drawn in a sunken border
// (or none, or raised) or drawn by the parent (WM_DRAWITEM), or one simple
// part over the whole width; with SBARS_SIZEGRIP a grip in the corner that
// sizes the top-level window while it is not maximised. Clicks and
// double-clicks on the parts reach the parent as WM_NOTIFY NM_CLICK and
// NM_DBLCLK. Unlike Windows the control never places itself: whoever owns
// it (the class library's status bar) sizes it.
#pragma once

#include "platform/user/ControlMessages.h"
#include "platform/user/WindowTypes.h"

#define STATUSCLASSNAME "msctls_statusbar32"

// Control style.
#define SBARS_SIZEGRIP 0x0100u

// Requests. SB_SETTEXT: wParam the part (low byte) and its drawing type
// (SBT_*), lParam the text, or with SBT_OWNERDRAW a value given back in
// DRAWITEMSTRUCT::itemData. SB_GETTEXT: the text into lParam's buffer,
// which SB_GETTEXTLENGTH's low word (plus one) sizes; answers its length in
// the low word and the type in the high word (an owner-drawn part: its
// value).
// SB_SETPARTS: wParam parts, lParam an array of their right edges (client
// coordinates; -1 runs to the right end). SB_GETRECT: the part's rectangle
// into lParam. SB_SIMPLE: wParam TRUE shows the one simple part (its text
// set with part 255), FALSE the parts again.
#define SB_SETTEXT (WM_USER + 1)
#define SB_GETTEXT (WM_USER + 2)
#define SB_GETTEXTLENGTH (WM_USER + 3)
#define SB_SETPARTS (WM_USER + 4)
#define SB_GETPARTS (WM_USER + 6)
#define SB_GETBORDERS (WM_USER + 7)
#define SB_SIMPLE (WM_USER + 9)
#define SB_GETRECT (WM_USER + 10)
#define SB_ISSIMPLE (WM_USER + 14)

// The part index that names the simple part.
#define SB_SIMPLEID 0x00FFu

// Drawing types of a part's text.
#define SBT_NOBORDERS 0x0100u
#define SBT_POPOUT 0x0200u
#define SBT_OWNERDRAW 0x1000u

// At most this many parts.
#define SB_MAXPARTS 256

namespace platform {
// What a part takes around its text on each side: its border and the
// text's margin (an owner-drawn part gets the rectangle inside the border).
constexpr int kStatusPartBorder = 1;
constexpr int kStatusTextMargin = 2;
}  // namespace platform

// The mouse over a part: NM_CLICK, NM_DBLCLK and NM_RCLICK carry it.
// dwItemSpec is the part (SB_SIMPLEID over the simple part; -1 between
// parts), pt the point in client coordinates.
struct NMMOUSE {
    NMHDR hdr;
    DWORD_PTR dwItemSpec = 0;
    DWORD_PTR dwItemData = 0;
    POINT pt;
    LPARAM dwHitInfo = 0;
};
using LPNMMOUSE = NMMOUSE*;
