// What the mouse does beyond routing: click activation (WM_MOUSEACTIVATE) and
// WM_SETCURSOR as a mouse message leaves the queue, leave tracking, the
// pointer's position (kept in the clip rectangle, moved by SetCursorPos), the
// move synthesised when a window changes under a still pointer, and the
// capture cancelled when a modal loop starts.
#include "platform/user/Mouse.h"

#include <algorithm>
#include <vector>

#include "platform/host/Host.h"
#include "platform/user/Cursor.h"
#include "platform/user/Keyboard.h"
#include "platform/user/SystemValues.h"
#include "platform/user/UserInternal.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

struct Pointer {
    POINT pt;                  // where the last queued mouse event put it
    bool bKnown = false;       // the host has reported it since the reset
    POINT ptSeen;              // the last mouse event taken from the queue (or dropped)
    bool bSeen = false;        // ... since the reset
    HWND hwndTrack = nullptr;  // the window that asked for WM_MOUSELEAVE
};

Pointer& ThePointer()
{
    static Pointer s_pointer;
    return s_pointer;
}

bool IsPointerEvent(InputKind kind)
{
    return kind == InputKind::MouseMove || kind == InputKind::ButtonDown || kind == InputKind::ButtonUp;
}

POINT ClampToClip(POINT pt)
{
    RECT rc;
    GetClipCursor(&rc);
    // A free pointer is wherever the host says (a host's pointer is on its
    // screen anyway; a test may drag beyond it).
    const RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (EqualRect(&rc, &screen))
        return pt;
    // The rectangle excludes its right and bottom edges, as every RECT does.
    pt.x = std::clamp(pt.x, rc.left, std::max(rc.left, rc.right - 1));
    pt.y = std::clamp(pt.y, rc.top, std::max(rc.top, rc.bottom - 1));
    return pt;
}

// The MK_* flags of the buttons and keys held, as the queued input leaves them.
UINT HeldModifiers()
{
    const BYTE(&keys)[256] = Wm().asyncKeys;
    UINT flags = 0;
    const struct {
        UINT vk;
        UINT flag;
    } map[] = {{VK_LBUTTON, MK_LBUTTON},
               {VK_RBUTTON, MK_RBUTTON},
               {VK_MBUTTON, MK_MBUTTON},
               {VK_SHIFT, MK_SHIFT},
               {VK_CONTROL, MK_CONTROL}};
    for (const auto& entry : map) {
        if (keys[entry.vk] & 0x80)
            flags |= entry.flag;
    }
    return flags;
}

// In the client area of the window that the pointer is over at pt (the
// deepest visible, enabled one that does not let the mouse through, as
// routing finds it): a tip under the pointer or a transparent static on the
// tracked window is no leaving.
bool InClientOf(HWND hwnd, POINT pt)
{
    Window* pWnd = FromHandle(hwnd);
    if (pWnd == nullptr || WindowHitTestFinds(pt) != hwnd)
        return false;
    const RECT rc = ScreenClientRect(*pWnd);
    return PtInRect(&rc, pt) != FALSE;
}

// Every mouse event taken or dropped is where the pointer was seen; leaving
// the tracked window's client area ends the tracking with WM_MOUSELEAVE.
void SeePointer(POINT pt)
{
    Pointer& pointer = ThePointer();
    pointer.ptSeen = pt;
    pointer.bSeen = true;
    if (pointer.hwndTrack != nullptr && !InClientOf(pointer.hwndTrack, pt)) {
        const HWND hwnd = pointer.hwndTrack;
        pointer.hwndTrack = nullptr;
        PostMessage(hwnd, WM_MOUSELEAVE, 0, 0);
    }
}

}  // namespace

HWND WindowHitTestFinds(POINT pt)
{
    std::vector<HWND> transparent;
    HWND hwnd = WindowBeneath(pt, transparent);
    while (hwnd != nullptr
           && SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(pt.x, pt.y))
               == static_cast<LRESULT>(HTTRANSPARENT)) {
        transparent.push_back(hwnd);
        hwnd = WindowBeneath(pt, transparent);
    }
    return hwnd;
}

bool TakeMouseInput(const InputEvent& event, const MSG& msg)
{
    if (!IsPointerEvent(event.kind))
        return true;
    State& wm = Wm();
    const HWND hwnd = msg.hwnd;
    Window* pWnd = FromHandle(hwnd);
    if (pWnd == nullptr)
        return false;
    const bool bCaptured = wm.hwndCapture != nullptr;
    // Client messages sit above the non-client ones, which carry their hit code.
    const LRESULT hit = msg.message >= WM_MOUSEFIRST ? HTCLIENT : static_cast<SHORT>(msg.wParam);
    const LPARAM where = MAKELONG(hit, ClientMouseMessage(event));
    bool bEat = false;
    // A press in an inactive top-level window (or a child of one) asks
    // whether to activate it and whether to keep the press.
    if (event.kind == InputKind::ButtonDown && !bCaptured) {
        const HWND top = TopLevelOf(*pWnd)->hwnd;
        if (top != wm.hwndActive) {
            const LRESULT answer = SendMessage(hwnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), where);
            if ((answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) && FromHandle(top) != nullptr)
                SetActiveWindow(top);
            bEat = answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
        }
    }
    // The capture window chooses its own cursor while it holds the mouse.
    if (!bCaptured && FromHandle(hwnd) != nullptr)
        SendMessage(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd), where);
    SeePointer(event.pt);
    return !bEat && FromHandle(hwnd) != nullptr;
}

void DropInput(const InputEvent& event)
{
    if (!IsPointerEvent(event.kind))
        return;
    if (Wm().hwndCapture == nullptr) {
        // The outermost disabled window under the pointer hears of it with
        // HTERROR (and shows the arrow); it gets no mouse message.
        HWND hwndRefusing = nullptr;
        for (Window* pWnd = FromHandle(WindowFromPoint(event.pt)); pWnd != nullptr && !IsDesktop(pWnd);
             pWnd = pWnd->pParent) {
            if (pWnd->style & WS_DISABLED)
                hwndRefusing = pWnd->hwnd;
        }
        if (hwndRefusing != nullptr)
            SendMessage(hwndRefusing, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwndRefusing),
                        MAKELONG(HTERROR, ClientMouseMessage(event)));
    }
    SeePointer(event.pt);
}

void NotePointer(InputEvent& event)
{
    if (!IsPointerEvent(event.kind) && event.kind != InputKind::Wheel)
        return;
    event.pt = ClampToClip(event.pt);
    ThePointer().pt = event.pt;
    ThePointer().bKnown = true;
}

void KeepPointerInClip()
{
    const Pointer& pointer = ThePointer();
    const POINT pt = ClampToClip(pointer.pt);
    if (pointer.bKnown && (pt.x != pointer.pt.x || pt.y != pointer.pt.y))
        SetCursorPos(pt.x, pt.y);
}

void PointerMayHaveMoved(const RECT& rcBefore, const RECT& rcAfter)
{
    const Pointer& pointer = ThePointer();
    if (!pointer.bKnown || (!PtInRect(&rcBefore, pointer.pt) && !PtInRect(&rcAfter, pointer.pt)))
        return;
    // Queued like the host's own moves (and merged with them), so the window
    // now under the pointer gets WM_SETCURSOR and WM_MOUSEMOVE in turn.
    InputEvent event;
    event.kind = InputKind::MouseMove;
    event.pt = pointer.pt;
    event.nModifiers = HeldModifiers();
    QueueInputEvent(event);
}

void CancelCapture()
{
    const HWND hwndHolder = Wm().hwndCapture;
    if (hwndHolder == nullptr)
        return;
    SendMessage(hwndHolder, WM_CANCELMODE, 0, 0);
    if (Wm().hwndCapture != nullptr)
        ReleaseCapture();
}

void ResetMouseState()
{
    ThePointer() = Pointer();
}

}  // namespace platform::wm

using namespace platform::wm;

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack)
{
    if (lpEventTrack == nullptr || lpEventTrack->cbSize != sizeof(TRACKMOUSEEVENT))
        return FALSE;
    Pointer& pointer = ThePointer();
    if (!IsWindow(pointer.hwndTrack))
        pointer.hwndTrack = nullptr;
    const DWORD flags = lpEventTrack->dwFlags;
    if (flags & TME_QUERY) {
        lpEventTrack->dwFlags = pointer.hwndTrack != nullptr ? TME_LEAVE : 0;
        lpEventTrack->hwndTrack = pointer.hwndTrack;
        lpEventTrack->dwHoverTime = 0;
        return TRUE;
    }
    // FIXME: hover and non-client tracking; nothing asks for them (the
    // tooltip control times its own delays).
    if ((flags & ~(TME_LEAVE | TME_CANCEL)) != 0 || !(flags & TME_LEAVE))
        return FALSE;
    const HWND hwnd = lpEventTrack->hwndTrack;
    if (!IsWindow(hwnd))
        return FALSE;
    if (flags & TME_CANCEL) {
        if (pointer.hwndTrack == hwnd)
            pointer.hwndTrack = nullptr;
        return TRUE;
    }
    if (!pointer.bSeen || !InClientOf(hwnd, pointer.ptSeen)) {
        // Already outside: the leave is due at once.
        if (pointer.hwndTrack == hwnd)
            pointer.hwndTrack = nullptr;
        PostMessage(hwnd, WM_MOUSELEAVE, 0, 0);
        return TRUE;
    }
    pointer.hwndTrack = hwnd;
    return TRUE;
}

BOOL GetCursorPos(LPPOINT lpPoint)
{
    if (lpPoint == nullptr)
        return FALSE;
    *lpPoint = ThePointer().pt;
    return TRUE;
}

BOOL SetCursorPos(int X, int Y)
{
    const POINT pt = ClampToClip({X, Y});
    // Where the display did not move it, the pointer stays where it was.
    if (!platform::GetHost().MovePointer(pt))
        return FALSE;
    platform::InputEvent event;
    event.kind = platform::InputKind::MouseMove;
    event.pt = pt;
    event.nModifiers = HeldModifiers();
    platform::QueueInputEvent(event);
    return TRUE;
}
