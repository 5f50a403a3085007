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
// sizeof(SCROLLINFO), or the size without nTrackPos.
bool IsValidScrollInfoSize(UINT cbSize);
// What GetScrollInfo answers: the fields fMask asks for. FALSE when it asks
// for none.
BOOL ReadScrollInfo(const ScrollBarData& bar, SCROLLINFO& si);
// After a change of range or page: SIF_DISABLENOSCROLL (bKeep) disables the
// arrows of a bar that is not needed; a needed one gets back the arrows this
// rule took. True when the arrows changed.
bool FollowNeedWithArrows(ScrollBarData& bar, bool bKeep);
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

// Draws a whole bar: arrows (pushed, disabled), the track (hbrTrack, else a
// halftone of the scroll-bar colour; the pressed side dark) and the raised
// thumb. A disabled control lays out and draws a copy of its state with both
// arrows disabled.
void DrawScrollBar(HDC hdc, const ScrollLayout& layout, const ScrollBarData& bar, HBRUSH hbrTrack = nullptr);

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

// How long an arrow or the track must be held before the request repeats,
// and the pace of the repeats (on the host's clock).
constexpr UINT kScrollFirstDelay = 200;
constexpr UINT kScrollRepeatDelay = 50;

// What a press on a bar runs (ScrollBarTrack.cpp): a captured loop on the
// window manager's one nested loop. An arrow or the track sends its request
// at once and again while held, only while the pointer stays on the part
// (the track's part ends where the thumb has come to); the thumb follows the
// pointer with SB_THUMBTRACK at each new position and SB_THUMBPOSITION at the
// release; SB_ENDSCROLL ends every run, also one whose capture was taken.
// A window that held the capture before the press (a dropped list) keeps it.
// A subclass says where the bar is, what its state is and how to draw it.
class CScrollTracker {
public:
    virtual ~CScrollTracker() = default;
    void Run(POINT ptScreen);

protected:
    CScrollTracker(HWND hwndCapture, HWND hwndNotify, UINT message, LPARAM lParamNotify)
        : m_hwndCapture(hwndCapture)
        , m_hwndNotify(hwndNotify)
        , m_message(message)
        , m_lParamNotify(lParamNotify)
    {
    }
    virtual ScrollBarData* Data() = 0;  // null once the bar is gone
    virtual RECT ScreenBarRect() = 0;
    virtual bool IsVertical() = 0;
    virtual void Redraw() = 0;

private:
    static void CALLBACK OnRepeat(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
    bool OnMessage(const MSG& msg);
    void Track(POINT pt);
    void Repeat();
    void SetPressed(bool bPressed);
    void Notify(int nCode, int nPos = 0);
    ScrollLayout Layout(const ScrollBarData& bar);
    int Along(POINT pt);  // from the bar's start, along it

    HWND m_hwndCapture = nullptr;
    HWND m_hwndNotify = nullptr;
    UINT m_message = 0;
    LPARAM m_lParamNotify = 0;
    ScrollPart m_part = ScrollPart::None;
    POINT m_ptLast{0, 0};
    int m_nGrab = 0;       // the pointer's distance from the thumb's start
    bool m_bOver = false;  // the pointer is on the pressed part
    bool m_bDone = false;
    bool m_bReleased = false;
    UINT_PTR m_nTimer = 0;
    CScrollTracker* m_pOuter = nullptr;  // a tracker running when this one began
};

// The default of WM_SYSCOMMAND's SC_HSCROLL and SC_VSCROLL: the tracking of a
// press on a window's own bar, which tells the window itself (lParam 0).
void TrackWindowScrollBar(HWND hwnd, int nBar, POINT ptScreen);

}  // namespace platform::wm
