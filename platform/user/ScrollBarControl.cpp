// The "ScrollBar" control: a bar filling its client area (SBS_VERT, else
// horizontal) whose state the SBM_ messages keep, which tells its parent
// WM_HSCROLL/WM_VSCROLL with itself in lParam, when pressed or, with the
// focus, on the arrow keys, Page Up/Down, Home and End. The focus shows as
// the thumb's face inverted. SBS_SIZEBOX and SBS_SIZEGRIP make a size box
// that sizes the parent from its bottom-right corner.
#include "platform/user/ScrollBarInternal.h"

#include "platform/user/ControlCodes.h"
#include "platform/user/ControlInternal.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/FrameControl.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "platform/user/SysCommand.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// Keeps a scroll bar's state in a ScrollBarData per control and turns messages into changes of it,
// drawing, or requests to the parent. Window messages reach ScrollBarHandle, which passes the SBM_
// codes on to ScrollMessage; changes of range, page and position go through SetInfo there, which
// applies the shared rules and redraws on request. Paint lays out and draws the bar from the same
// state. Keys only send requests: the bar does not move until the parent answers with a new
// position. A mouse press runs CControlTracker, which looks the state up by handle.
ScrollBarData* ControlData(HWND hwnd)
{
    return IsWindow(hwnd) ? ControlState<ScrollBarData>(hwnd) : nullptr;
}

// A control starts with an empty range.
ScrollBarData* MakeData()
{
    // ScrollBarData defaults to a window bar's 0..100. With 0..0 the bar is not needed (0 - 0 is
    // less than 1), so a new control shows no thumb until a range is set.
    auto* pData = new ScrollBarData;
    pData->nMax = 0;
    return pData;
}

bool IsSizeBox(HWND hwnd)
{
    return (StyleOf(hwnd) & (SBS_SIZEBOX | SBS_SIZEGRIP)) != 0;
}

bool IsVerticalControl(HWND hwnd)
{
    return (StyleOf(hwnd) & SBS_VERT) != 0;
}

RECT ClientOf(HWND hwnd)
{
    RECT rc{0, 0, 0, 0};
    GetClientRect(hwnd, &rc);
    return rc;
}

// Paints before returning, because UpdateWindow does not wait for the message queue. The
// background is not erased, as the bar's parts cover the client area and erasing would only
// flicker.
void Redraw(HWND hwnd)
{
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
}

// The request is sent, not posted, so the parent may already have set a new position when this
// returns. The high word of wParam stays 0: key requests carry no position.
void Notify(HWND hwnd, int nCode)
{
    const HWND hwndParent = GetParent(hwnd);
    if (hwndParent != nullptr)
        SendMessage(hwndParent, IsVerticalControl(hwnd) ? WM_VSCROLL : WM_HSCROLL, static_cast<WPARAM>(nCode),
                    reinterpret_cast<LPARAM>(hwnd));
}

// Captures the mouse for the control but notifies its parent, with the control's handle in lParam
// so that the parent can tell it from its own standard bars.
class CControlTracker final : public CScrollTracker {
public:
    explicit CControlTracker(HWND hwnd)
        : CScrollTracker(hwnd, GetParent(hwnd), IsVerticalControl(hwnd) ? WM_VSCROLL : WM_HSCROLL,
                         reinterpret_cast<LPARAM>(hwnd))
        , m_hwnd(hwnd)
    {
    }

protected:
    // Looked up on every call instead of being kept, since the parent may destroy the control
    // while it handles a request; the answer is then null.
    ScrollBarData* Data() override { return ControlData(m_hwnd); }
    RECT ScreenBarRect() override
    {
        RECT rc = ClientOf(m_hwnd);
        POINT origin{0, 0};
        ClientToScreen(m_hwnd, &origin);
        OffsetRect(&rc, origin.x, origin.y);
        return rc;
    }
    bool IsVertical() override { return IsVerticalControl(m_hwnd); }
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the namespace's function.
    void Redraw() override { platform::wm::Redraw(m_hwnd); }

private:
    HWND m_hwnd = nullptr;
};

void Paint(HWND hwnd, const ScrollBarData& data)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == nullptr)
        return;
    const RECT rc = ClientOf(hwnd);
    // This branch returns early, so it needs its own EndPaint to match BeginPaint.
    if (IsSizeBox(hwnd)) {
        HBRUSH hbr = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
        FillRect(hdc, &rc, hbr);
        DeleteObject(hbr);
        if (StyleOf(hwnd) & SBS_SIZEGRIP) {
            RECT rcGrip = rc;
            DrawFrameControl(hdc, &rcGrip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
        }
        EndPaint(hwnd, &ps);
        return;
    }
    // The parent may give the track its own brush.
    HBRUSH hbrTrack = nullptr;
    if (const HWND hwndParent = GetParent(hwnd))
        hbrTrack = reinterpret_cast<HBRUSH>(SendMessage(
            hwndParent, WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
    // Works on a copy, so the arrows set by SBM_ENABLE_ARROWS are back when the window is enabled
    // again. With both arrows disabled the layout also has no thumb.
    ScrollBarData shown = data;
    if (!IsWindowEnabled(hwnd))
        shown.nArrows = ESB_DISABLE_BOTH;
    const ScrollLayout layout = LayoutScrollBar(rc, IsVerticalControl(hwnd), shown);
    DrawScrollBar(hdc, layout, shown, hbrTrack);
    // The inset of 2 spares the raised edge: a 16 by 16 thumb gets a 12 by 12 inverted face.
    // Inverting must follow DrawScrollBar, which has just drawn the thumb afresh; a second
    // inversion over the same pixels would cancel the first.
    if (GetFocus() == hwnd && layout.HasThumb()) {
        RECT rcFace = ScrollPartRect(layout, ScrollPart::Thumb);
        InflateRect(&rcFace, -2, -2);
        InvertRect(hdc, &rcFace);
    }
    EndPaint(hwnd, &ps);
}

// Accepts the arrow keys of both axes whatever the bar's direction. No request is -1, because
// SB_LINEUP is 0.
int KeyRequest(WPARAM vk)
{
    switch (vk) {
    case VK_UP:
    case VK_LEFT:
        return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT:
        return SB_LINEDOWN;
    case VK_PRIOR:
        return SB_PAGEUP;
    case VK_NEXT:
        return SB_PAGEDOWN;
    case VK_HOME:
        return SB_TOP;
    case VK_END:
        return SB_BOTTOM;
    default:
        return -1;
    }
}

// The answer is read before the redraw, since painting sends the parent WM_CTLCOLORSCROLLBAR and
// its handler could change the bar. A change of position alone cannot alter whether the bar is
// needed, so the arrows are left as they are.
LRESULT SetInfo(HWND hwnd, ScrollBarData& data, const SCROLLINFO& si, bool bRedraw)
{
    ApplyScrollInfo(data, si);
    const int nPos = data.nPos;
    if (si.fMask & (SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL))
        FollowNeedWithArrows(data, (si.fMask & SIF_DISABLENOSCROLL) != 0);
    if (bRedraw)
        Redraw(hwnd);
    return nPos;
}

LRESULT ScrollMessage(HWND hwnd, ScrollBarData& data, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case SBM_SETPOS: {
        // Saved first, as the message answers with the old position. The new one is clamped: with
        // range 0..100 and page 10, asking for 95 stores 91.
        const int nOld = data.nPos;
        SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        SetInfo(hwnd, data, si, lParam != 0);
        return nOld;
    }
    case SBM_GETPOS:
        return data.nPos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        // A new range can move the position too: at 80 without a page, the range 0..50 leaves it
        // at 50 while 80 is returned.
        const int nOld = data.nPos;
        SCROLLINFO si{sizeof si, SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
        SetInfo(hwnd, data, si, message == SBM_SETRANGEREDRAW);
        return nOld;
    }
    case SBM_GETRANGE:
        if (wParam != 0)
            *reinterpret_cast<int*>(wParam) = data.nMin;
        if (lParam != 0)
            *reinterpret_cast<int*>(lParam) = data.nMax;
        return 0;
    case SBM_ENABLE_ARROWS: {
        const UINT arrows = static_cast<UINT>(wParam) & ESB_DISABLE_BOTH;
        // Cleared even when the arrows already match: from here on the disabling counts as the
        // caller's own, and a later needed range does not undo it.
        data.bNoScrollDisabled = false;
        if (data.nArrows == arrows)
            return FALSE;
        data.nArrows = arrows;
        Redraw(hwnd);
        return TRUE;
    }
    case SBM_SETSCROLLINFO: {
        const auto* psi = reinterpret_cast<const SCROLLINFO*>(lParam);
        // A rejected structure answers 0, which the sender cannot tell from position 0.
        if (psi == nullptr || !IsValidScrollInfoSize(psi->cbSize))
            return 0;
        return SetInfo(hwnd, data, *psi, wParam != 0);
    }
    case SBM_GETSCROLLINFO: {
        auto* psi = reinterpret_cast<SCROLLINFO*>(lParam);
        return psi != nullptr && IsValidScrollInfoSize(psi->cbSize) && ReadScrollInfo(data, *psi);
    }
    case SBM_GETSCROLLBARINFO: {
        auto* psbi = reinterpret_cast<SCROLLBARINFO*>(lParam);
        if (psbi == nullptr || psbi->cbSize != sizeof(SCROLLBARINFO))
            return FALSE;
        RECT rc = ClientOf(hwnd);
        const ScrollLayout layout = LayoutScrollBar(rc, IsVerticalControl(hwnd), data);
        FillScrollBarInfo(layout, data, IsWindowVisible(hwnd) != FALSE, IsWindowEnabled(hwnd) != FALSE,
                          *psbi);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        OffsetRect(&rc, origin.x, origin.y);
        psbi->rcScrollBar = rc;
        return TRUE;
    }
    default:
        return 0;
    }
}

LRESULT ScrollBarHandle(HWND hwnd, ScrollBarData* pData, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    // The class has CS_DBLCLKS, so the second of two quick clicks arrives as a double click;
    // treating it as a press lets every click scroll.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (StyleOf(hwnd) & WS_TABSTOP)
            SetFocus(hwnd);
        // The SHORT casts keep the sign, so 0xFFFF reads as -1 and not 65535. Both the tracker and
        // WM_SYSCOMMAND take screen coordinates.
        POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
        ClientToScreen(hwnd, &pt);
        if (IsSizeBox(hwnd)) {
            // Sizes the parent from its corner, as the frame's size box does.
            if (const HWND hwndParent = GetParent(hwnd))
                SendMessage(hwndParent, WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT, MAKELONG(pt.x, pt.y));
            return 0;
        }
        // Returns only when the press is over. The parent has run its own code meanwhile, so pData
        // must not be used after this.
        CControlTracker(hwnd).Run(pt);
        return 0;
    }
    case WM_KEYDOWN: {
        const int nCode = KeyRequest(wParam);
        if (nCode >= 0 && !IsSizeBox(hwnd))
            Notify(hwnd, nCode);
        return 0;
    }
    case WM_KEYUP:
        if (KeyRequest(wParam) >= 0 && !IsSizeBox(hwnd))
            Notify(hwnd, SB_ENDSCROLL);
        return 0;
    default:
        // ScrollMessage answers 0 for codes in this span that it does not handle, so they never
        // reach DefWindowProc.
        if (message >= SBM_SETPOS && message <= SBM_GETSCROLLBARINFO)
            return pData != nullptr ? ScrollMessage(hwnd, *pData, message, wParam, lParam) : 0;
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Declared when the platform's library loads; registered on first use.
[[maybe_unused]] const bool s_bScrollBarDeclared = DeclareControlClass(
    "ScrollBar", StatefulControlProc<ScrollBarData, Paint, ScrollBarHandle, MakeData>, CS_DBLCLKS, nullptr);

}  // namespace
}  // namespace platform::wm
