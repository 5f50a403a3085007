// The scroll bars' private pieces, shared by the state calls, the drawing,
// the mouse tracking and the control: a bar's state, the clamping rules, the
// layout of its parts along a rectangle, and the window bars' places.
// Private to platform/user.
#pragma once

#include "platform/user/ScrollBar.h"
#include "platform/user/UserInternal.h"

namespace platform::wm {

// The parts of a bar, in the order they lie along it.
enum class ScrollPart { None, LineUp, PageUp, Thumb, PageDown, LineDown };

struct ScrollBarData {
    int nMin = 0;
    int nMax = 100;
    UINT nPage = 0;
    int nPos = 0;
    UINT nArrows = ESB_ENABLE_BOTH;         // the ESB_DISABLE_ bits in force
    bool bNoScrollDisabled = false;         // disabled by SIF_DISABLENOSCROLL, not by EnableScrollBar
    bool bTracking = false;                 // the thumb is being dragged
    int nTrackPos = 0;                      // its position meanwhile
    int nThumbOffset = 0;                   // and where it is drawn, from the track's start
    ScrollPart pressed = ScrollPart::None;  // drawn pushed while the pointer holds it
};

// A window's two bars: created on first use, with the window's defaults.
struct ScrollBars {
    ScrollBarData bars[2];
    bool bTouched[2] = {false, false};  // set, shown or enabled once by a call
};
ScrollBarData* FindBar(Window& wnd, int nBar);  // null when the window never had it
ScrollBarData& TouchBar(Window& wnd, int nBar);

// The rules: clamps what a SCROLLINFO sets into the bar (SIF_RANGE, SIF_PAGE,
// SIF_POS), then the page and position to the range.
void ApplyScrollInfo(ScrollBarData& bar, const SCROLLINFO& si);
bool IsBarNeeded(const ScrollBarData& bar);
// The highest position the thumb can take (nMax less the page).
int MaxScrollPos(const ScrollBarData& bar);

// The shortest thumb drawn: a track shorter than this shows none.
constexpr int kMinThumbSize = 8;

// A bar laid out along rcBar (any coordinates): arrow lengths, the track and
// the thumb (nThumbStart == nThumbEnd when none shows), as offsets from the
// bar's start along its axis.
struct ScrollLayout {
    RECT rcBar{};
    bool bVert = true;
    int nLength = 0;  // along the axis
    int nArrow = 0;
    int nTrackStart = 0;
    int nTrackEnd = 0;
    int nThumbStart = 0;
    int nThumbEnd = 0;
    int Movable() const { return nTrackEnd - nTrackStart - (nThumbEnd - nThumbStart); }
    bool HasThumb() const { return nThumbEnd > nThumbStart; }
};
// The thumb is drawn at nThumbOffset while tracking, else at the position.
ScrollLayout LayoutScrollBar(const RECT& rcBar, bool bVert, const ScrollBarData& bar);
ScrollPart HitScrollBar(const ScrollLayout& layout, POINT pt);
// The position of a thumb drawn at an offset from the track's start.
int PosFromThumbOffset(const ScrollLayout& layout, const ScrollBarData& bar, int nOffset);
// The rectangle of one part (empty for a part that does not show).
RECT ScrollPartRect(const ScrollLayout& layout, ScrollPart part);

// Draws a whole bar: arrows (pushed, disabled), the track's halftone (the
// pressed side dark) and the raised thumb. A disabled control lays out and
// draws a copy of its state with both arrows disabled.
void DrawScrollBar(HDC hdc, const ScrollLayout& layout, const ScrollBarData& bar);

// GetScrollBarInfo's answer for a bar laid out so (all but rcScrollBar).
void FillScrollBarInfo(const ScrollLayout& layout, const ScrollBarData& bar, bool bVisible, bool bEnabled,
                       SCROLLBARINFO& info);

// A window's bar in window coordinates: beside the client area (right of it
// for SB_VERT, below it for SB_HORZ), within the frame; empty when hidden.
// The size box is the corner where both meet.
RECT WindowScrollBarRect(const Window& wnd, int nBar);
RECT WindowSizeBoxRect(const Window& wnd);
// The non-client drawing of both bars and the size box into a window DC.
void DrawWindowScrollBars(Window& wnd, HDC hdc);
// Draws one of a window's bars now, when it shows.
void RedrawWindowScrollBar(Window& wnd, int nBar);

// The default of WM_SYSCOMMAND's SC_HSCROLL and SC_VSCROLL: the captured
// loop that a press on a window's bar runs (ScrollBarTrack.cpp).
void TrackWindowScrollBar(HWND hwnd, int nBar, POINT ptScreen);

}  // namespace platform::wm
