// The trackbar ("msctls_trackbar32"): a thumb on a sunken channel between a
// minimum and a maximum, with tick marks. The arrow keys, Page Up/Down,
// Home and End and the mouse (the thumb dragged, the channel pressed to
// page towards the pointer) move it and tell the parent WM_HSCROLL, or
// WM_VSCROLL with TBS_VERT, with the control in lParam.
#include <algorithm>
#include <memory>

#include "platform/user/CommonControls.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlInternal.h"
#include "platform/user/FrameControl.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// Pixels along the channel: the thumb's centre travels from kEndMargin to
// the length less kEndMargin; the thumb is kThumbBreadth wide along it and
// at most kThumbLength across.
constexpr int kEndMargin = 8;
// Odd, so a thumb centred on pixel c covers c - 5 to c + 5, the same on both sides.
constexpr int kThumbBreadth = 11;
constexpr int kThumbLength = 20;
constexpr int kTickLength = 3;
// The tick and one empty pixel on each side of it, which is what DrawTicks leaves between tick and
// thumb.
constexpr int kTickSpace = kTickLength + 2;
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 100;

// The gesture under way. A page direction is fixed at the press and does not turn when the pointer
// crosses the thumb; paging then just stops.
enum class Drag { None, Thumb, PageUp, PageDown };

// Positions are plain ints. nMax can fall below nMin when the limits are set one at a time; the
// code then treats the range as empty and keeps nPos at nMin.
struct TrackbarState {
    int nMin = 0;
    int nMax = 100;
    int nPos = 0;
    int nLine = 1;
    int nPage = 20;
    bool bPageSet = false;  // TBM_SETPAGESIZE fixed it; else a fifth of the range
    int nTicFreq = 1;
    Drag drag = Drag::None;
    int nGrab = 0;          // the pointer's offset from the thumb's centre while dragged
    int nPointerAlong = 0;  // where the pointer is along the channel while paging
};

// A rectangle in channel terms: along the channel and across it.
struct Span {
    // Half-open like a RECT: the second value of each pair is the first pixel outside.
    int nAlong0 = 0, nAlong1 = 0, nAcross0 = 0, nAcross1 = 0;
};

bool IsVertical(HWND hwnd)
{
    return (StyleOf(hwnd) & TBS_VERT) != 0;
}

// Swaps the axes for a vertical bar, so all other geometry is worked out once, in channel terms.
RECT ToRect(HWND hwnd, const Span& s)
{
    if (IsVertical(hwnd))
        return {s.nAcross0, s.nAlong0, s.nAcross1, s.nAlong1};
    return {s.nAlong0, s.nAcross0, s.nAlong1, s.nAcross1};
}

int AlongOf(HWND hwnd, POINT pt)
{
    return IsVertical(hwnd) ? pt.y : pt.x;
}

// The client's length along the channel and its extent across.
SIZE Extent(HWND hwnd)
{
    RECT rc{};
    GetClientRect(hwnd, &rc);
    if (IsVertical(hwnd))
        return {rc.bottom, rc.right};
    return {rc.right, rc.bottom};
}

// Ticks before the thumb are those above it, or to its left with TBS_VERT. With neither TBS_TOP
// nor TBS_BOTH the ticks stand only after it, and TBS_NOTICKS overrules both.
bool TicksBefore(DWORD style)
{
    return (style & TBS_NOTICKS) == 0 && (style & (TBS_TOP | TBS_BOTH)) != 0;
}

bool TicksAfter(DWORD style)
{
    return (style & TBS_NOTICKS) == 0 && ((style & TBS_TOP) == 0 || (style & TBS_BOTH) != 0);
}

// The distance between the first and the last centre. A client 200 long gives 200 - 16 - 1 = 183,
// so centres run from 8 to 191. It is at least 1 because PosAt divides by it.
int TravelOf(HWND hwnd)
{
    return std::max(1, static_cast<int>(Extent(hwnd).cx) - 2 * kEndMargin - 1);
}

// Maps a position to its pixel, rounding down. With 0 to 100 on a client 200 long, position 50
// lies at 8 + 50 * 183 / 100 = 99. The arithmetic is done in long long, as the range and the
// product can exceed an int.
int CentreOf(HWND hwnd, const TrackbarState& s, int nPos)
{
    const long long range = static_cast<long long>(s.nMax) - s.nMin;
    if (range <= 0)
        return kEndMargin;
    return kEndMargin + static_cast<int>((static_cast<long long>(nPos) - s.nMin) * TravelOf(hwnd) / range);
}

// The position whose centre lies nearest to a point along the channel.
int PosAt(HWND hwnd, const TrackbarState& s, int nAlong)
{
    const long long range = static_cast<long long>(s.nMax) - s.nMin;
    const int nTravel = TravelOf(hwnd);
    // A pointer beyond either end counts as that end, so a drag past the channel stays at the
    // limit.
    const long long offset = std::clamp(nAlong - kEndMargin, 0, nTravel);
    // Half the travel is added to round to the nearest position. With 0 to 100 on a travel of 183,
    // pixel 99 gives (91 * 100 + 91) / 183 = 50, the inverse of CentreOf.
    return s.nMin + static_cast<int>((offset * range + nTravel / 2) / nTravel);
}

Span ThumbSpan(HWND hwnd, const TrackbarState& s)
{
    const DWORD style = StyleOf(hwnd);
    const int nCentre = CentreOf(hwnd, s, s.nPos);
    Span span;
    span.nAlong0 = nCentre - kThumbBreadth / 2;
    span.nAlong1 = span.nAlong0 + kThumbBreadth;
    span.nAcross0 = 2 + (TicksBefore(style) ? kTickSpace : 0);
    // What is left across after a margin of 2 on each side and the tick space. A height of 30 with
    // ticks after the thumb leaves 30 - 2 - 2 - 5 = 21, cut to 20, so the thumb spans 2 to 22. In
    // a client that is too small it keeps one pixel.
    const int nRoom = Extent(hwnd).cy - span.nAcross0 - 2 - (TicksAfter(style) ? kTickSpace : 0);
    span.nAcross1 = span.nAcross0 + std::clamp(nRoom, 1, kThumbLength);
    return span;
}

// Four pixels thick and centred on the thumb, so it follows the thumb when tick space shifts it: a
// thumb across 2 to 22 puts the channel at 10 to 14. It reaches two pixels past the outermost
// centres.
Span ChannelSpan(HWND hwnd, const TrackbarState& s)
{
    const Span thumb = ThumbSpan(hwnd, s);
    const int nMiddle = (thumb.nAcross0 + thumb.nAcross1) / 2;
    return {kEndMargin - 2, Extent(hwnd).cx - kEndMargin + 2, nMiddle - 2, nMiddle + 2};
}

void Redraw(HWND hwnd)
{
    // No erase is asked for, since Paint fills the whole client itself.
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Sent, not posted: the parent's handler has run by the time this returns and may have destroyed
// the control. The position travels in 16 bits; TBM_GETPOS answers the full value.
void Notify(HWND hwnd, int nCode, int nPos = 0)
{
    if (const HWND hwndParent = GetParent(hwnd))
        SendMessage(hwndParent, IsVertical(hwnd) ? WM_VSCROLL : WM_HSCROLL,
                    MAKEWPARAM(static_cast<WORD>(nCode), static_cast<WORD>(nPos)),
                    reinterpret_cast<LPARAM>(hwnd));
}

void ClampPosition(TrackbarState& s)
{
    // std::clamp needs its lower bound not above its upper one, hence the inner max for a range
    // whose nMax is below nMin.
    s.nPos = std::clamp(s.nPos, s.nMin, std::max(s.nMin, s.nMax));
}

void RangeChanged(TrackbarState& s)
{
    // The page follows the range until TBM_SETPAGESIZE fixes it: 0 to 100 gives 20, and 0 to 3
    // gives 1, because a page of 0 would never move the thumb.
    if (!s.bPageSet)
        s.nPage = std::max(1, static_cast<int>((static_cast<long long>(s.nMax) - s.nMin) / 5));
    ClampPosition(s);
}

// Moves the thumb and tells the parent; false when it was already there,
// which tells nothing.
bool MoveTo(HWND hwnd, TrackbarState& s, long long nTarget, int nCode)
{
    // The target is a long long so that a page or line added near the limits of an int is clamped
    // instead of wrapping.
    const int nNew = static_cast<int>(std::clamp<long long>(nTarget, s.nMin, std::max(s.nMin, s.nMax)));
    if (nNew == s.nPos)
        return false;
    // Stored before the parent is told, so a TBM_GETPOS from its handler reads the new position.
    // The state is not touched after Notify, which may have ended the control.
    s.nPos = nNew;
    Redraw(hwnd);
    Notify(hwnd, nCode, nCode == TB_THUMBTRACK || nCode == TB_THUMBPOSITION ? nNew : 0);
    return true;
}

// One page towards the pointer, unless the thumb has reached it.
void PageTowardsPointer(HWND hwnd, TrackbarState& s)
{
    // Measured anew on each call, because the page before has moved the thumb.
    const Span thumb = ThumbSpan(hwnd, s);
    // With 0 to 100 on a client 200 long, a page of 20 and the pointer held at 150, the thumb goes
    // from 0 to 20, 40, 60 and 80. There it covers 149 to 160, the pointer is no longer past its
    // far edge, and paging stops.
    if (s.drag == Drag::PageUp && s.nPointerAlong < thumb.nAlong0)
        MoveTo(hwnd, s, static_cast<long long>(s.nPos) - s.nPage, TB_PAGEUP);
    else if (s.drag == Drag::PageDown && s.nPointerAlong >= thumb.nAlong1)
        MoveTo(hwnd, s, static_cast<long long>(s.nPos) + s.nPage, TB_PAGEDOWN);
}

// The same keys serve both orientations. -1 means the key does not move the thumb; callers test
// for >= 0 and not for nonzero, as TB_LINEUP is 0.
int KeyRequest(WPARAM vk)
{
    switch (vk) {
    case VK_LEFT:
    case VK_UP:
        return TB_LINEUP;
    case VK_RIGHT:
    case VK_DOWN:
        return TB_LINEDOWN;
    case VK_PRIOR:
        return TB_PAGEUP;
    case VK_NEXT:
        return TB_PAGEDOWN;
    case VK_HOME:
        return TB_TOP;
    case VK_END:
        return TB_BOTTOM;
    default:
        return -1;
    }
}

void OnKey(HWND hwnd, TrackbarState& s, int nCode)
{
    // Widened before a line or page is added or taken away, so the sum cannot overflow; MoveTo
    // clamps it and stays silent at the ends.
    const long long pos = s.nPos;
    switch (nCode) {
    case TB_LINEUP:
        MoveTo(hwnd, s, pos - s.nLine, nCode);
        break;
    case TB_LINEDOWN:
        MoveTo(hwnd, s, pos + s.nLine, nCode);
        break;
    case TB_PAGEUP:
        MoveTo(hwnd, s, pos - s.nPage, nCode);
        break;
    case TB_PAGEDOWN:
        MoveTo(hwnd, s, pos + s.nPage, nCode);
        break;
    case TB_TOP:
        MoveTo(hwnd, s, s.nMin, nCode);
        break;
    case TB_BOTTOM:
        MoveTo(hwnd, s, s.nMax, nCode);
        break;
    default:
        break;
    }
}

void OnPress(HWND hwnd, TrackbarState& s, POINT pt)
{
    // The focus change sends messages at once, and their handlers can run the parent's code before
    // this returns.
    SetFocus(hwnd);
    if (LiveControlState<TrackbarState>(hwnd) != &s)
        return;  // the focus change destroyed the control
    const RECT rcThumb = ToRect(hwnd, ThumbSpan(hwnd, s));
    const int nAlong = AlongOf(hwnd, pt);
    // With the capture, moves and the release keep arriving when the pointer leaves the control.
    SetCapture(hwnd);
    if (PtInRect(&rcThumb, pt)) {
        s.drag = Drag::Thumb;
        // Kept so that the thumb does not jump to the pointer. Taken at 102 with its centre at 99,
        // the offset is 3, and a move to 112 asks PosAt for 109.
        s.nGrab = nAlong - CentreOf(hwnd, s, s.nPos);
        return;
    }
    // A press level with the thumb but beside it across the channel also sets a direction, yet
    // pages only once the pointer passes the thumb's edge on that side.
    s.drag = nAlong < CentreOf(hwnd, s, s.nPos) ? Drag::PageUp : Drag::PageDown;
    s.nPointerAlong = nAlong;
    // Started before the first page is made, because that page notifies the parent and nothing
    // here may touch the control afterwards.
    SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
    PageTowardsPointer(hwnd, s);
}

// Ends a drag or paging: the thumb's last position for a drag, then
// TB_ENDTRACK either way.
void EndDrag(HWND hwnd, TrackbarState& s)
{
    const Drag drag = s.drag;
    if (drag == Drag::None)
        return;
    // Cleared first: ReleaseCapture brings WM_CAPTURECHANGED, which calls this method again and
    // must find nothing left to end.
    s.drag = Drag::None;
    KillTimer(hwnd, kRepeatTimer);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (drag == Drag::Thumb)
        Notify(hwnd, TB_THUMBPOSITION, s.nPos);
    // The handler of TB_THUMBPOSITION may have destroyed the control, so from here on only the
    // handle is used, not the state.
    if (IsWindow(hwnd))
        Notify(hwnd, TB_ENDTRACK);
}

void FillSpan(HDC hdc, HWND hwnd, const Span& span, int nColor)
{
    const RECT rc = ToRect(hwnd, span);
    FillRect(hdc, &rc, GetSysColorBrush(nColor));
}

void DrawTicks(HDC hdc, HWND hwnd, const TrackbarState& s, const Span& thumb)
{
    const DWORD style = StyleOf(hwnd);
    const int nColor = IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT;
    // Draws one mark on each side that the style asks for, one pixel from the thumb's edge.
    auto tick = [&](int nPos) {
        const int nAlong = CentreOf(hwnd, s, nPos);
        if (TicksBefore(style))
            FillSpan(hdc, hwnd, {nAlong, nAlong + 1, thumb.nAcross0 - kTickSpace + 1, thumb.nAcross0 - 1},
                     nColor);
        if (TicksAfter(style))
            FillSpan(hdc, hwnd, {nAlong, nAlong + 1, thumb.nAcross1 + 1, thumb.nAcross1 + 1 + kTickLength},
                     nColor);
    };
    tick(s.nMin);
    if ((style & TBS_AUTOTICKS) && s.nTicFreq > 0) {
        // The marks between the ends, stopping short of nMax, which gets its own below. The
        // counter is a long long so that its last step past nMax cannot overflow.
        for (long long nPos = static_cast<long long>(s.nMin) + s.nTicFreq; nPos < s.nMax; nPos += s.nTicFreq)
            tick(static_cast<int>(nPos));
    }
    if (s.nMax > s.nMin)
        tick(s.nMax);
}

void Paint(HWND hwnd, const TrackbarState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == nullptr)
        return;
    RECT rcClient{};
    GetClientRect(hwnd, &rcClient);
    FillRect(hdc, &rcClient, ControlColor(hwnd, hdc, WM_CTLCOLORSTATIC));
    RECT rcChannel = ToRect(hwnd, ChannelSpan(hwnd, s));
    DrawEdge(hdc, &rcChannel, EDGE_SUNKEN, BF_RECT);
    // Measured once for ticks and thumb. The thumb is drawn after the channel and the ticks, so it
    // covers the channel beneath it.
    const Span thumb = ThumbSpan(hwnd, s);
    DrawTicks(hdc, hwnd, s, thumb);
    RECT rcThumb = ToRect(hwnd, thumb);
    // BF_ADJUST shrinks rcThumb to the inside of the edge, so the fill that follows leaves the
    // edge standing.
    DrawEdge(hdc, &rcThumb, EDGE_RAISED, BF_RECT | BF_ADJUST);
    // A disabled thumb shows an empty face.
    FillRect(hdc, &rcThumb, GetSysColorBrush(IsWindowEnabled(hwnd) ? COLOR_3DFACE : COLOR_3DLIGHT));
    if (GetFocus() == hwnd)
        DrawFocusRect(hdc, &rcClient);
    EndPaint(hwnd, &ps);
}

// Must agree with what DrawTicks draws: no marks with TBS_NOTICKS, otherwise the one at nMin, the
// one at nMax when the range is not empty, and the automatic ones between.
int CountTicks(HWND hwnd, const TrackbarState& s)
{
    const DWORD style = StyleOf(hwnd);
    if (style & TBS_NOTICKS)
        return 0;
    if (!(style & TBS_AUTOTICKS) || s.nTicFreq <= 0 || s.nMax <= s.nMin)
        return s.nMax > s.nMin ? 2 : 1;
    const long long range = static_cast<long long>(s.nMax) - s.nMin;
    // 0 to 10 with a frequency of 3 gives 9 / 3 + 2 = 5: 0, 3, 6, 9 and 10. Taking 1 off the range
    // keeps a mark that falls on nMax from counting twice.
    return static_cast<int>((range - 1) / s.nTicFreq + 2);
}

LRESULT TrackbarMessage(HWND hwnd, TrackbarState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Means a redraw flag only for the messages that break out of the switch; the others use
    // wParam otherwise or not at all, and return before it is read.
    const bool bRedraw = wParam != 0;
    LRESULT answer = 0;
    switch (message) {
    case TBM_GETPOS:
        return s.nPos;
    case TBM_GETRANGEMIN:
        return s.nMin;
    case TBM_GETRANGEMAX:
        return s.nMax;
    // A position set by the program is clamped and not reported to the parent.
    case TBM_SETPOS:
        s.nPos = static_cast<int>(lParam);
        ClampPosition(s);
        break;
    case TBM_SETRANGE:
        // The SHORT cast keeps the sign: a low word of 0xFFF6 is -10, not 65526.
        s.nMin = static_cast<SHORT>(LOWORD(lParam));
        s.nMax = static_cast<SHORT>(HIWORD(lParam));
        RangeChanged(s);
        break;
    case TBM_SETRANGEMIN:
        s.nMin = static_cast<int>(lParam);
        RangeChanged(s);
        break;
    case TBM_SETRANGEMAX:
        s.nMax = static_cast<int>(lParam);
        RangeChanged(s);
        break;
    // wParam carries the frequency here, so there is no redraw flag and the bar is always redrawn.
    case TBM_SETTICFREQ:
        s.nTicFreq = static_cast<int>(wParam);
        Redraw(hwnd);
        return 0;
    case TBM_GETNUMTICS:
        return CountTicks(hwnd, s);
    case TBM_SETPAGESIZE:
        answer = s.nPage;
        s.nPage = static_cast<int>(lParam);
        // From now on a change of range leaves the page size alone.
        s.bPageSet = true;
        return answer;
    case TBM_GETPAGESIZE:
        return s.nPage;
    case TBM_SETLINESIZE:
        answer = s.nLine;
        s.nLine = static_cast<int>(lParam);
        return answer;
    case TBM_GETLINESIZE:
        return s.nLine;
    case TBM_GETTHUMBRECT:
    case TBM_GETCHANNELRECT:
        if (auto* prc = reinterpret_cast<RECT*>(lParam))
            *prc = ToRect(hwnd, message == TBM_GETTHUMBRECT ? ThumbSpan(hwnd, s) : ChannelSpan(hwnd, s));
        return 0;
    default:
        return 0;
    }
    if (bRedraw)
        Redraw(hwnd);
    return 0;
}

LRESULT TrackbarHandle(HWND hwnd, TrackbarState* pState, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SIZE:
        Redraw(hwnd);
        return 0;
    case WM_KEYDOWN:
        // The state may be null here, so each case that needs it checks first.
        if (pState != nullptr && KeyRequest(wParam) >= 0)
            OnKey(hwnd, *pState, KeyRequest(wParam));
        return 0;
    // Ends what the key began; sent for every key that KeyRequest knows, whether or not the thumb
    // moved.
    case WM_KEYUP:
        if (KeyRequest(wParam) >= 0)
            Notify(hwnd, TB_ENDTRACK);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // A press during a drag or paging is ignored, so it cannot replace the gesture that holds
        // the capture.
        if (pState != nullptr && pState->drag == Drag::None)
            OnPress(hwnd, *pState, {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
        return 0;
    case WM_MOUSEMOVE:
        if (pState != nullptr && pState->drag != Drag::None) {
            // Signed, because under the capture the pointer can be left of or above the client, at
            // negative coordinates.
            const int nAlong = IsVertical(hwnd) ? static_cast<SHORT>(HIWORD(lParam))
                                                : static_cast<SHORT>(LOWORD(lParam));
            if (pState->drag == Drag::Thumb)
                MoveTo(hwnd, *pState, PosAt(hwnd, *pState, nAlong - pState->nGrab), TB_THUMBTRACK);
            else
                pState->nPointerAlong = nAlong;
        }
        return 0;
    case WM_TIMER:
        if (pState != nullptr && wParam == kRepeatTimer && pState->drag != Drag::None) {
            // Setting the same timer id again replaces the timer, which turns the first wait of
            // 400 ms into repeats every 100 ms. It comes before the page, whose notification may
            // destroy the control.
            SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
            PageTowardsPointer(hwnd, *pState);
        }
        return 0;
    // Losing the capture ends the gesture as a release does, with the thumb left where it is.
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (pState != nullptr)
            EndDrag(hwnd, *pState);
        return 0;
    default:
        // Messages of this range without a case in TrackbarMessage answer 0 and do not reach
        // DefWindowProc.
        if (message >= TBM_GETPOS && message <= TBM_GETCHANNELRECT)
            return pState != nullptr ? TrackbarMessage(hwnd, *pState, message, wParam, lParam) : 0;
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Declared when the platform's library loads; registered on first use.
[[maybe_unused]] const bool s_bTrackbarDeclared =
    DeclareControlClass(TRACKBAR_CLASS, StatefulControlProc<TrackbarState, Paint, TrackbarHandle>);

}  // namespace
}  // namespace platform::wm
