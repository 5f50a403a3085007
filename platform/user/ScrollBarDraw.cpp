// The geometry and look of a scroll bar: square arrows at both ends, the
// track between them in a halftone of the scroll-bar colour, and a raised
// thumb sized by the page; where a window's bars lie in its frame, the size
// box where they meet, and GetScrollBarInfo, which reports the same layout.
#include "platform/user/ScrollBarInternal.h"

#include <algorithm>
#include <cstdint>

#include "platform/user/ControlCodes.h"
#include "platform/user/FrameControl.h"
#include "platform/user/FrameMetrics.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// Turns a bar's state and rectangle into a ScrollLayout, from which hit testing, drawing and the
// reported info all read, so that they agree on where each part lies. LayoutScrollBar works in
// offsets along the bar's axis; Span turns these back into rectangles for either direction. For a
// window's own bars, WindowScrollBarRect first finds the place in the frame and FindBar the state.
// Nothing here changes a bar's state, and a layout is a snapshot: after a change of state or size
// a new one must be made.
void Fill(HDC hdc, const RECT& rc, COLORREF color)
{
    HBRUSH hbr = CreateSolidBrush(color);
    FillRect(hdc, &rc, hbr);
    DeleteObject(hbr);
}

// The classic track: every other pixel in the highlight colour over the
// scroll-bar colour, aligned to the DC's origin.
HBRUSH CreateTrackBrush()
{
    // A COLORREF holds red in its low byte, a 32-bit pixel holds blue there, so the two are
    // swapped: RGB(255, 128, 0) is 0x000080FF as a COLORREF and 0x00FF8000 as a pixel.
    auto pixel = [](COLORREF c) -> uint32_t {
        return (static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8)
            | GetBValue(c);
    };
    const uint32_t light = pixel(GetSysColor(COLOR_BTNHIGHLIGHT));
    const uint32_t face = pixel(GetSysColor(COLOR_SCROLLBAR));
    const uint32_t bits[4] = {light, face, face, light};
    HBITMAP hbm = CreateBitmap(2, 2, 1, 32, bits);
    HBRUSH hbr = CreatePatternBrush(hbm);
    DeleteObject(hbm);
    // The caller owns the brush and must delete it, as DrawScrollBar does.
    return hbr;
}

// Along the bar from a to b, across its whole thickness.
RECT Span(const ScrollLayout& layout, int a, int b)
{
    // A reversed or zero span gives an empty rectangle, which callers test with IsRectEmpty.
    // Otherwise, for a vertical bar at left 100, top 20 and 16 wide, the span 16 to 40 gives {100,
    // 36, 116, 60}.
    if (b <= a)
        return RECT{0, 0, 0, 0};
    const RECT& rc = layout.rcBar;
    return layout.bVert ? RECT{rc.left, rc.top + a, rc.right, rc.top + b}
                        : RECT{rc.left + a, rc.top, rc.left + b, rc.bottom};
}

// The enumerator's value is the index into rgstate, LineUp at 1 to LineDown at 5, with 0 left for
// the bar as a whole. Reordering ScrollPart would change what GetScrollBarInfo reports.
int WindowBarPart(ScrollPart part)
{
    return static_cast<int>(part);
}

}  // namespace

// For a vertical bar 16 wide and 200 long, range 0..100, no page, position 50: the arrows take 16
// each and the track runs from 16 to 184. The thumb is 16 long and can move 152, so its offset is
// (152 * 50 + 50) / 100 = 76 and it lies from 92 to 108.
ScrollLayout LayoutScrollBar(const RECT& rcBar, bool bVert, const ScrollBarData& bar)
{
    ScrollLayout layout;
    layout.rcBar = rcBar;
    layout.bVert = bVert;
    const int nLength = std::max(0, bVert ? rcBar.bottom - rcBar.top : rcBar.right - rcBar.left);
    const int nThickness = std::max(0, bVert ? rcBar.right - rcBar.left : rcBar.bottom - rcBar.top);
    layout.nLength = nLength;
    // Arrows are square; a bar too short for two shares its length between them.
    layout.nArrow = std::min(nThickness, nLength / 2);
    layout.nTrackStart = layout.nArrow;
    layout.nTrackEnd = nLength - layout.nArrow;
    const int nTrack = layout.nTrackEnd - layout.nTrackStart;
    // Returning here leaves both thumb offsets at 0, which HasThumb reads as no thumb. The test of
    // nTrack also keeps the clamp below valid, whose lower bound must not exceed its upper one.
    if (!IsBarNeeded(bar) || bar.nArrows == ESB_DISABLE_BOTH || nTrack < kMinThumbSize)
        return layout;
    // Without a page the thumb is square; with one, the page's share of the track.
    const int64_t nCount = static_cast<int64_t>(bar.nMax) - bar.nMin + 1;
    // In 64 bits, since the range 0..2147483647 has one position more than an int can hold. A page
    // of 25 in 0..100 on a track of 168 gives 168 * 25 / 101 = 41.
    int nThumb = bar.nPage == 0 ? nThickness
                                : static_cast<int>(nTrack * static_cast<int64_t>(bar.nPage) / nCount);
    nThumb = std::clamp(nThumb, kMinThumbSize, nTrack);
    const int nMovable = nTrack - nThumb;
    int nOffset = 0;
    // While dragged, the thumb stays under the pointer instead of jumping to the nearest position.
    // The clamp holds it in the track even if the bar has become shorter since the offset was
    // stored.
    if (bar.bTracking) {
        nOffset = std::clamp(bar.nThumbOffset, 0, nMovable);
    } else {
        // Measured to the highest reachable position, not to nMax, so that the thumb touches the
        // end of the track there. Adding half the span rounds to the nearest pixel.
        const int64_t nSpan = static_cast<int64_t>(MaxScrollPos(bar)) - bar.nMin;
        if (nSpan > 0)
            nOffset = static_cast<int>((nMovable * (static_cast<int64_t>(bar.nPos) - bar.nMin) + nSpan / 2)
                                       / nSpan);
    }
    layout.nThumbStart = layout.nTrackStart + nOffset;
    layout.nThumbEnd = layout.nThumbStart + nThumb;
    return layout;
}

// The inverse of the offset computed in LayoutScrollBar, again rounded to the nearest. With 152
// pixels to move in and a span of 100, offset 76 gives (7600 + 76) / 152 = 50. When the span
// exceeds the pixels, positions are skipped: with a span of 1000, offset 1 already gives 7.
int PosFromThumbOffset(const ScrollLayout& layout, const ScrollBarData& bar, int nOffset)
{
    const int nMovable = layout.Movable();
    // A thumb that fills the track has nowhere to go, and dividing by its movement would fail.
    if (nMovable <= 0)
        return bar.nMin;
    nOffset = std::clamp(nOffset, 0, nMovable);
    const int64_t nSpan = static_cast<int64_t>(MaxScrollPos(bar)) - bar.nMin;
    return static_cast<int>(bar.nMin + (nOffset * nSpan + nMovable / 2) / nMovable);
}

ScrollPart HitScrollBar(const ScrollLayout& layout, POINT pt)
{
    // The point must be in the same coordinates as rcBar. This also rejects points beside the bar,
    // which the offset along the axis would miss.
    if (!PtInRect(&layout.rcBar, pt))
        return ScrollPart::None;
    const int a = layout.bVert ? pt.y - layout.rcBar.top : pt.x - layout.rcBar.left;
    // The tests run from the start of the bar to its end, and a pixel on a boundary belongs to the
    // later part. With the thumb at 92 to 108 on a bar of 200, offset 15 is the first arrow, 16
    // the track before the thumb, 92 the thumb, 108 the track after it and 184 the last arrow.
    if (a < layout.nArrow)
        return ScrollPart::LineUp;
    if (a >= layout.nTrackEnd)
        return ScrollPart::LineDown;
    // Without a thumb the track is split in the middle, though ScrollPartRect gives no rectangle
    // for either half.
    if (!layout.HasThumb())
        return a < (layout.nTrackStart + layout.nTrackEnd) / 2 ? ScrollPart::PageUp : ScrollPart::PageDown;
    if (a < layout.nThumbStart)
        return ScrollPart::PageUp;
    if (a < layout.nThumbEnd)
        return ScrollPart::Thumb;
    return ScrollPart::PageDown;
}

RECT ScrollPartRect(const ScrollLayout& layout, ScrollPart part)
{
    // Needed because the thumb offsets are 0 when none shows: PageDown would then span from 0 and
    // take in the first arrow.
    const bool bThumb = layout.HasThumb();
    switch (part) {
    case ScrollPart::LineUp:
        return Span(layout, 0, layout.nArrow);
    case ScrollPart::PageUp:
        return bThumb ? Span(layout, layout.nTrackStart, layout.nThumbStart) : RECT{0, 0, 0, 0};
    case ScrollPart::Thumb:
        return bThumb ? Span(layout, layout.nThumbStart, layout.nThumbEnd) : RECT{0, 0, 0, 0};
    case ScrollPart::PageDown:
        return bThumb ? Span(layout, layout.nThumbEnd, layout.nTrackEnd) : RECT{0, 0, 0, 0};
    case ScrollPart::LineDown:
        return Span(layout, layout.nTrackEnd, layout.nLength);
    case ScrollPart::None:
        break;
    }
    return RECT{0, 0, 0, 0};
}

void DrawScrollBar(HDC hdc, const ScrollLayout& layout, const ScrollBarData& bar, HBRUSH hbrTrack)
{
    if (layout.nArrow > 0) {
        const UINT upState = ((bar.nArrows & ESB_DISABLE_UP) ? DFCS_INACTIVE : 0)
            | (bar.pressed == ScrollPart::LineUp ? DFCS_PUSHED | DFCS_FLAT : 0);
        const UINT downState = ((bar.nArrows & ESB_DISABLE_DOWN) ? DFCS_INACTIVE : 0)
            | (bar.pressed == ScrollPart::LineDown ? DFCS_PUSHED | DFCS_FLAT : 0);
        RECT rcUp = ScrollPartRect(layout, ScrollPart::LineUp);
        RECT rcDown = ScrollPartRect(layout, ScrollPart::LineDown);
        DrawFrameControl(hdc, &rcUp, DFC_SCROLL, (layout.bVert ? DFCS_SCROLLUP : DFCS_SCROLLLEFT) | upState);
        DrawFrameControl(hdc, &rcDown, DFC_SCROLL,
                         (layout.bVert ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT) | downState);
    }
    // The order matters from here on: the track, then the dark pressed side over it, then the
    // thumb. A brush passed in remains the caller's; only the one created here is deleted.
    const RECT rcTrack = Span(layout, layout.nTrackStart, layout.nTrackEnd);
    if (!IsRectEmpty(&rcTrack) && hbrTrack != nullptr) {
        FillRect(hdc, &rcTrack, hbrTrack);
    } else if (!IsRectEmpty(&rcTrack)) {
        HBRUSH hbr = CreateTrackBrush();
        FillRect(hdc, &rcTrack, hbr);
        DeleteObject(hbr);
    }
    if (bar.pressed == ScrollPart::PageUp || bar.pressed == ScrollPart::PageDown)
        Fill(hdc, ScrollPartRect(layout, bar.pressed), GetSysColor(COLOR_3DDKSHADOW));
    if (layout.HasThumb()) {
        RECT rcThumb = ScrollPartRect(layout, ScrollPart::Thumb);
        DrawEdge(hdc, &rcThumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}

// Takes the client rectangle as already computed for the current style and returns the strip
// beside it, relative to the window's corner. In a window 200 wide with a right inset of 4 and the
// client area ending at 180, a bar 16 wide lies from 180 to 196.
RECT WindowScrollBarRect(const Window& wnd, int nBar)
{
    const DWORD bit = nBar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    if (!(wnd.style & bit))
        return RECT{0, 0, 0, 0};
    const RECT rcWindow = ScreenWindowRect(wnd);
    RECT rcClient = ScreenClientRect(wnd);
    OffsetRect(&rcClient, -rcWindow.left, -rcWindow.top);
    const FrameInsets in = GetFrameInsets(wnd.style, wnd.exStyle);
    const RECT rcInner{in.nLeft, in.nTop, rcWindow.right - rcWindow.left - in.nRight,
                       rcWindow.bottom - rcWindow.top - in.nBottom};
    const RECT rcBar = nBar == SB_VERT
        ? RECT{rcClient.right, rcClient.top, rcClient.right + GetSystemMetrics(SM_CXVSCROLL), rcClient.bottom}
        : RECT{rcClient.left, rcClient.bottom, rcClient.right,
               rcClient.bottom + GetSystemMetrics(SM_CYHSCROLL)};
    RECT rc;
    // Cuts the bar to the frame's inside when the window is too small for it; if nothing is left,
    // the bar counts as hidden.
    if (!IntersectRect(&rc, &rcBar, &rcInner))
        return RECT{0, 0, 0, 0};
    return rc;
}

// Each bar ends at the client area's edge, so neither covers this corner and it must be filled
// separately.
RECT WindowSizeBoxRect(const Window& wnd)
{
    const RECT rcV = WindowScrollBarRect(wnd, SB_VERT);
    const RECT rcH = WindowScrollBarRect(wnd, SB_HORZ);
    if (IsRectEmpty(&rcV) || IsRectEmpty(&rcH))
        return RECT{0, 0, 0, 0};
    return RECT{rcV.left, rcH.top, rcV.right, rcH.bottom};
}

void DrawWindowScrollBars(Window& wnd, HDC hdc)
{
    for (int nBar : {SB_HORZ, SB_VERT}) {
        const RECT rc = WindowScrollBarRect(wnd, nBar);
        const ScrollBarData* pBar = FindBar(wnd, nBar);
        if (IsRectEmpty(&rc) || pBar == nullptr)
            continue;
        DrawScrollBar(hdc, LayoutScrollBar(rc, nBar == SB_VERT, *pBar), *pBar);
    }
    const RECT rcBox = WindowSizeBoxRect(wnd);
    if (!IsRectEmpty(&rcBox))
        Fill(hdc, rcBox, GetSysColor(COLOR_BTNFACE));
}

// Draws straight to the window without invalidating, so the change shows before the caller goes
// on. The size box is left alone, as it does not depend on a bar's state.
void RedrawWindowScrollBar(Window& wnd, int nBar)
{
    const RECT rc = WindowScrollBarRect(wnd, nBar);
    const ScrollBarData* pBar = FindBar(wnd, nBar);
    if (IsRectEmpty(&rc) || pBar == nullptr || !IsVisible(wnd))
        return;
    HDC hdc = OpenWindowDC(wnd, false, nullptr);
    if (hdc == nullptr)
        return;
    DrawScrollBar(hdc, LayoutScrollBar(rc, nBar == SB_VERT, *pBar), *pBar);
    ReleaseDC(wnd.hwnd, hdc);
}

void FillScrollBarInfo(const ScrollLayout& layout, const ScrollBarData& bar, bool bVisible, bool bEnabled,
                       SCROLLBARINFO& info)
{
    info.dxyLineButton = layout.nArrow;
    info.xyThumbTop = layout.HasThumb() ? layout.nThumbStart : 0;
    info.xyThumbBottom = layout.HasThumb() ? layout.nThumbEnd : 0;
    info.reserved = 0;
    // A bar disabled as a whole marks all six entries unavailable; a single disabled arrow marks
    // only its own.
    const bool bDisabled = !bEnabled || bar.nArrows == ESB_DISABLE_BOTH;
    info.rgstate[0] = (bVisible ? 0 : STATE_SYSTEM_INVISIBLE) | (bDisabled ? STATE_SYSTEM_UNAVAILABLE : 0);
    for (ScrollPart part : {ScrollPart::LineUp, ScrollPart::PageUp, ScrollPart::Thumb, ScrollPart::PageDown,
                            ScrollPart::LineDown}) {
        DWORD state = bar.pressed == part ? STATE_SYSTEM_PRESSED : 0;
        const RECT rc = ScrollPartRect(layout, part);
        // Without a thumb the two track parts and the thumb have empty rectangles, so entries 2, 3
        // and 4 read as invisible.
        if (IsRectEmpty(&rc))
            state |= STATE_SYSTEM_INVISIBLE;
        if (bDisabled || (part == ScrollPart::LineUp && (bar.nArrows & ESB_DISABLE_UP))
            || (part == ScrollPart::LineDown && (bar.nArrows & ESB_DISABLE_DOWN)))
            state |= STATE_SYSTEM_UNAVAILABLE;
        info.rgstate[WindowBarPart(part)] = state;
    }
}

}  // namespace platform::wm

using namespace platform::wm;

BOOL GetScrollBarInfo(HWND hwnd, LONG idObject, PSCROLLBARINFO psbi)
{
    if (psbi == nullptr || psbi->cbSize != sizeof(SCROLLBARINFO))
        return FALSE;
    // A control keeps its state itself, so it is asked by message and fills in the whole
    // structure, the rectangle included.
    if (idObject == OBJID_CLIENT)
        return static_cast<BOOL>(SendMessage(hwnd, SBM_GETSCROLLBARINFO, 0, reinterpret_cast<LPARAM>(psbi)));
    Window* pWnd = FromHandle(hwnd);
    const int nBar = idObject == OBJID_VSCROLL ? SB_VERT : idObject == OBJID_HSCROLL ? SB_HORZ : -1;
    if (pWnd == nullptr || nBar < 0)
        return FALSE;
    const ScrollBarData* pBar = FindBar(*pWnd, nBar);
    // Stands in for a bar the window never had, so the call still succeeds. A hidden bar's empty
    // rectangle yields no arrows and no thumb, and all its parts are reported invisible.
    const ScrollBarData none;
    RECT rc = WindowScrollBarRect(*pWnd, nBar);
    const ScrollLayout layout = LayoutScrollBar(rc, nBar == SB_VERT, pBar != nullptr ? *pBar : none);
    FillScrollBarInfo(layout, pBar != nullptr ? *pBar : none, !IsRectEmpty(&rc), true, *psbi);
    const RECT rcWindow = ScreenWindowRect(*pWnd);
    // The layout is done in window coordinates; only the reported rectangle moves to the screen.
    // For a hidden bar it becomes an empty one at the window's top-left corner.
    OffsetRect(&rc, rcWindow.left, rcWindow.top);
    psbi->rcScrollBar = rc;
    return TRUE;
}
