// The state calls of scroll bars: range, page and position with their
// clamping rules, showing and hiding a window's bars as the range needs them,
// enabling arrows. A window's own bars are kept with the window; SB_CTL goes
// to the control through its SBM_ messages, so a subclass sees them.
#include "platform/user/ScrollBar.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/user/ControlCodes.h"
#include "platform/user/ScrollBarInternal.h"
#include "platform/user/Window.h"

namespace platform::wm {

// Keeps the numbers behind a window's two own scroll bars and answers the public calls that read
// and change them. Writes funnel through SetScrollInfo, which stores the request, clamps it and
// lets FollowRange show, hide or disable the bar; SetScrollPos and SetScrollRange only build a
// SCROLLINFO for it. Reads go through GetScrollInfo and FindBar, which never mark a bar as used.
// For SB_CTL the same calls turn into messages or window calls on the control. The size check here
// accepts a SCROLLINFO with or without its last field, nTrackPos.
bool IsValidScrollInfoSize(UINT cbSize)
{
    return cbSize == sizeof(SCROLLINFO) || cbSize == offsetof(SCROLLINFO, nTrackPos);
}

namespace {

DWORD StyleBit(int nBar)
{
    return nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

// Must pass before nBar is used as an index into the window's bars; SB_CTL and SB_BOTH fail here.
bool IsOwnBar(int nBar)
{
    return nBar == SB_HORZ || nBar == SB_VERT;
}

// Puts the three values in order, each step relying on the one before: nMax is at least nMin, the
// page is at most the count of positions, and the position lies between nMin and MaxScrollPos.
// With 0..100 and a page of 10, a position of 95 becomes 91.
void Normalize(ScrollBarData& bar)
{
    bar.nMax = std::max(bar.nMax, bar.nMin);
    // Counted in 64 bits, since a range across all of int holds more positions than an int can
    // count.
    const int64_t count = static_cast<int64_t>(bar.nMax) - bar.nMin + 1;
    if (static_cast<int64_t>(bar.nPage) > count)
        bar.nPage = static_cast<UINT>(std::min<int64_t>(count, UINT_MAX));
    bar.nPos = std::clamp(bar.nPos, bar.nMin, MaxScrollPos(bar));
}

// Adds or removes the window's bars and recomputes its frame: the client area
// changes through WM_NCCALCSIZE, then WM_SIZE, and the frame is drawn again.
void SetBarsShown(Window& wnd, DWORD bits, bool bShow)
{
    const DWORD style = bShow ? (wnd.style | bits) : (wnd.style & ~bits);
    if (style == wnd.style)
        return;
    auto pLock = Lock(&wnd);
    // The data has to exist before the style bit goes on, because the frame is recomputed and
    // drawn from it. The touched mark also keeps the bar readable after it is hidden again.
    if (bShow) {
        if (bits & WS_HSCROLL)
            TouchBar(wnd, SB_HORZ);
        if (bits & WS_VSCROLL)
            TouchBar(wnd, SB_VERT);
    }
    wnd.style = style;
    const HWND hwnd = wnd.hwnd;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The messages sent by SetWindowPos may have destroyed the window, so the handle is looked up
    // again before painting.
    if (FromHandle(hwnd) != nullptr && IsVisible(wnd))
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
}

// After a change of range or page: shows a needed bar, hides one that is not
// (or disables it, with SIF_DISABLENOSCROLL), and draws it when asked.
void FollowRange(Window& wnd, int nBar, bool bKeepShown, bool bRedraw)
{
    ScrollBarData& bar = TouchBar(wnd, nBar);
    const DWORD bit = StyleBit(nBar);
    if (IsBarNeeded(bar)) {
        FollowNeedWithArrows(bar, bKeepShown);
        if (!(wnd.style & bit)) {
            // SetBarsShown draws the whole frame, so these paths return without a redraw of the
            // single bar.
            SetBarsShown(wnd, bit, true);
            return;
        }
    } else if (bKeepShown) {
        FollowNeedWithArrows(bar, bKeepShown);
    } else if (wnd.style & bit) {
        SetBarsShown(wnd, bit, false);
        return;
    }
    if (bRedraw)
        RedrawWindowScrollBar(wnd, nBar);
}

}  // namespace

// Finds a bar for reading. A bar exists if its style bit is set or if TouchBar has marked it;
// otherwise the result is null and GetScrollInfo fails. Data for a styled bar is made on demand
// but not marked as touched.
ScrollBarData* FindBar(Window& wnd, int nBar)
{
    if (!IsOwnBar(nBar))
        return nullptr;
    const bool bStyle = (wnd.style & StyleBit(nBar)) != 0;
    if (!bStyle && (wnd.pScrollBars == nullptr || !wnd.pScrollBars->bTouched[nBar]))
        return nullptr;
    if (wnd.pScrollBars == nullptr)
        wnd.pScrollBars = std::make_shared<ScrollBars>();
    return &wnd.pScrollBars->bars[nBar];
}

// Gives a bar for writing, creating both bars' data at first use. The mark makes later reads
// succeed even while the window has no such style bit.
ScrollBarData& TouchBar(Window& wnd, int nBar)
{
    if (wnd.pScrollBars == nullptr)
        wnd.pScrollBars = std::make_shared<ScrollBars>();
    wnd.pScrollBars->bTouched[nBar] = true;
    return wnd.pScrollBars->bars[nBar];
}

// The last position at which a full page still fits: 0..100 with a page of 10 gives 100 - 9 = 91.
// Pages of 0 and 1 both give nMax, and the result never falls below nMin.
int MaxScrollPos(const ScrollBarData& bar)
{
    const int64_t page = std::max<int64_t>(static_cast<int64_t>(bar.nPage) - 1, 0);
    return static_cast<int>(std::max<int64_t>(bar.nMin, static_cast<int64_t>(bar.nMax) - page));
}

// True exactly when MaxScrollPos lies above nMin, so there is somewhere to scroll. For 0..100 a
// page of 100 still needs the bar and a page of 101 does not; 0..0 never does.
bool IsBarNeeded(const ScrollBarData& bar)
{
    return static_cast<int64_t>(bar.nMax) - bar.nMin >= std::max<int64_t>(bar.nPage, 1);
}

// Disables both arrows when nothing can scroll and bKeep is set, and enables them again once
// scrolling is possible. bNoScrollDisabled records that the arrows were disabled here, so arrows
// disabled through EnableScrollBar stay as they are. Returns whether the arrows changed.
bool FollowNeedWithArrows(ScrollBarData& bar, bool bKeep)
{
    if (IsBarNeeded(bar)) {
        if (!bar.bNoScrollDisabled)
            return false;
        bar.nArrows = ESB_ENABLE_BOTH;
        bar.bNoScrollDisabled = false;
        return true;
    }
    if (!bKeep || bar.nArrows == ESB_DISABLE_BOTH)
        return false;
    bar.nArrows = ESB_DISABLE_BOTH;
    bar.bNoScrollDisabled = true;
    return true;
}

BOOL ReadScrollInfo(const ScrollBarData& bar, SCROLLINFO& si)
{
    if (!(si.fMask & SIF_ALL))
        return FALSE;
    if (si.fMask & SIF_RANGE) {
        si.nMin = bar.nMin;
        si.nMax = bar.nMax;
    }
    if (si.fMask & SIF_PAGE)
        si.nPage = bar.nPage;
    if (si.fMask & SIF_POS)
        si.nPos = bar.nPos;
    // The short structure ends before nTrackPos, so writing it there would run past the caller's
    // memory. Outside a drag the track position equals the normal one.
    if ((si.fMask & SIF_TRACKPOS) && si.cbSize == sizeof(SCROLLINFO))
        si.nTrackPos = bar.bTracking ? bar.nTrackPos : bar.nPos;
    return TRUE;
}

// Copies just the fields named in the mask, then normalizes everything, because a new range or
// page can also push the old position out of bounds.
void ApplyScrollInfo(ScrollBarData& bar, const SCROLLINFO& si)
{
    if (si.fMask & SIF_RANGE) {
        bar.nMin = si.nMin;
        bar.nMax = si.nMax;
    }
    if (si.fMask & SIF_PAGE)
        bar.nPage = si.nPage;
    if (si.fMask & SIF_POS)
        bar.nPos = si.nPos;
    Normalize(bar);
}

}  // namespace platform::wm

using namespace platform::wm;

int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL bRedraw)
{
    if (lpsi == nullptr || !IsValidScrollInfoSize(lpsi->cbSize))
        return 0;
    if (nBar == SB_CTL)
        return static_cast<int>(
            SendMessage(hwnd, SBM_SETSCROLLINFO, bRedraw, reinterpret_cast<LPARAM>(lpsi)));
    Window* pWnd = FromHandle(hwnd);
    if (pWnd == nullptr || !IsOwnBar(nBar))
        return 0;
    auto pLock = Lock(pWnd);
    ScrollBarData& bar = TouchBar(*pWnd, nBar);
    ApplyScrollInfo(bar, *lpsi);
    // Taken before FollowRange, whose frame change sends messages that could run code setting
    // another position. The caller gets the clamped value, not the one asked for.
    const int nPos = bar.nPos;
    if (lpsi->fMask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL))
        FollowRange(*pWnd, nBar, (lpsi->fMask & SIF_DISABLENOSCROLL) != 0, bRedraw != FALSE);
    else if (bRedraw)
        RedrawWindowScrollBar(*pWnd, nBar);
    return nPos;
}

BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi)
{
    if (lpsi == nullptr || !IsValidScrollInfoSize(lpsi->cbSize))
        return FALSE;
    if (nBar == SB_CTL)
        return static_cast<BOOL>(SendMessage(hwnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(lpsi)));
    Window* pWnd = FromHandle(hwnd);
    const ScrollBarData* pBar = pWnd != nullptr ? FindBar(*pWnd, nBar) : nullptr;
    return pBar != nullptr && ReadScrollInfo(*pBar, *lpsi);
}

int SetScrollPos(HWND hwnd, int nBar, int nPos, BOOL bRedraw)
{
    if (nBar == SB_CTL)
        return static_cast<int>(SendMessage(hwnd, SBM_SETPOS, static_cast<WPARAM>(nPos), bRedraw));
    Window* pWnd = FromHandle(hwnd);
    if (pWnd == nullptr || !IsOwnBar(nBar))
        return 0;
    ScrollBarData& bar = TouchBar(*pWnd, nBar);
    // bar refers to the live data, so the old position has to be copied before SetScrollInfo
    // overwrites it.
    const int nOld = bar.nPos;
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, nPos, 0};
    SetScrollInfo(hwnd, nBar, &si, bRedraw);
    return nOld;
}

// Returns 0 for a bar that cannot be found as well as for a real position of 0. During a thumb
// drag this is still the position before the drag.
int GetScrollPos(HWND hwnd, int nBar)
{
    if (nBar == SB_CTL)
        return static_cast<int>(SendMessage(hwnd, SBM_GETPOS, 0, 0));
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    return GetScrollInfo(hwnd, nBar, &si) ? si.nPos : 0;
}

BOOL SetScrollRange(HWND hwnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    // Refuses a span that does not fit in an int, such as -1..INT_MAX. A maximum below the minimum
    // passes and is raised to the minimum by Normalize.
    if (static_cast<int64_t>(nMaxPos) - nMinPos > INT_MAX)
        return FALSE;
    if (nBar == SB_CTL) {
        SendMessage(hwnd, bRedraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, static_cast<WPARAM>(nMinPos),
                    static_cast<LPARAM>(nMaxPos));
        return IsWindow(hwnd);
    }
    if (FromHandle(hwnd) == nullptr || !IsOwnBar(nBar))
        return FALSE;
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    SetScrollInfo(hwnd, nBar, &si, bRedraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int nBar, int* lpMinPos, int* lpMaxPos)
{
    if (lpMinPos == nullptr || lpMaxPos == nullptr)
        return FALSE;
    *lpMinPos = *lpMaxPos = 0;
    if (nBar == SB_CTL) {
        SendMessage(hwnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(lpMinPos),
                    reinterpret_cast<LPARAM>(lpMaxPos));
        return IsWindow(hwnd);
    }
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    if (!GetScrollInfo(hwnd, nBar, &si))
        return FALSE;
    *lpMinPos = si.nMin;
    *lpMaxPos = si.nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hwnd, int wBar, BOOL bShow)
{
    // ShowWindow returns the earlier visibility, so the comma operator replaces it with TRUE for
    // success.
    if (wBar == SB_CTL)
        return IsWindow(hwnd) && (ShowWindow(hwnd, bShow ? SW_SHOW : SW_HIDE), TRUE);
    Window* pWnd = FromHandle(hwnd);
    if (pWnd == nullptr || (wBar != SB_BOTH && !IsOwnBar(wBar)))
        return FALSE;
    const DWORD bits = wBar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : StyleBit(wBar);
    SetBarsShown(*pWnd, bits, bShow != FALSE);
    return TRUE;
}

BOOL EnableScrollBar(HWND hwnd, UINT wSBflags, UINT wArrows)
{
    wArrows &= ESB_DISABLE_BOTH;
    if (wSBflags == SB_CTL) {
        if (!IsWindow(hwnd))
            return FALSE;
        // Only an all-or-nothing request changes the control's enabled state; disabling a single
        // arrow leaves the window as it is.
        if (wArrows == ESB_ENABLE_BOTH || wArrows == ESB_DISABLE_BOTH)
            EnableWindow(hwnd, wArrows == ESB_ENABLE_BOTH);
        return static_cast<BOOL>(SendMessage(hwnd, SBM_ENABLE_ARROWS, wArrows, 0));
    }
    Window* pWnd = FromHandle(hwnd);
    if (pWnd == nullptr || (wSBflags != SB_BOTH && !IsOwnBar(static_cast<int>(wSBflags))))
        return FALSE;
    auto pLock = Lock(pWnd);
    bool bChanged = false;
    for (int nBar : {SB_HORZ, SB_VERT}) {
        if (wSBflags != SB_BOTH && static_cast<int>(wSBflags) != nBar)
            continue;
        ScrollBarData& bar = TouchBar(*pWnd, nBar);
        // An explicit call takes over the arrows: clearing the mark stops a later range change
        // from enabling them by itself.
        bar.bNoScrollDisabled = false;
        if (bar.nArrows == wArrows)
            continue;
        bar.nArrows = wArrows;
        bChanged = true;
        RedrawWindowScrollBar(*pWnd, nBar);
    }
    return bChanged;
}
