// Positioning: SetWindowPos with WM_WINDOWPOSCHANGING (which may change the
// request) and WM_WINDOWPOSCHANGED (whose default sends WM_MOVE and WM_SIZE),
// z-order, showing and hiding, what a change leaves to repaint, MoveWindow
// and BringWindowToTop.
#include "platform/user/UserInternal.h"

#include <algorithm>

#include "platform/user/Window.h"

namespace platform::wm {
namespace {

bool SameSize(const RECT& a, const RECT& b)
{
    return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

// The parent's area that a child uncovered, and what of its siblings.
void InvalidateInParent(Window& wnd, const RECT& rcOld)
{
    if (wnd.pParent == nullptr || IsDesktop(wnd.pParent))
        return;
    InvalidateClient(*wnd.pParent, &rcOld, true);
    InvalidateSiblingsUnder(*wnd.pParent, rcOld, &wnd);
}

// A top-level window's owned windows, directly or through others, in
// z-order, top first.
std::vector<Window*> OwnedBy(const Window& owner)
{
    std::vector<Window*> out;
    for (Window* pTop : Desktop().children) {
        for (const Window* p = pTop->pOwner; p != nullptr; p = p->pOwner) {
            if (p == &owner) {
                out.push_back(pTop);
                break;
            }
        }
    }
    return out;
}

// Owned windows stay above their owner: those the move left below it come
// back right above it, in their order.
void KeepOwnedAbove(Window& wnd)
{
    if (!wnd.IsTopLevel())
        return;
    Window& desktop = *wnd.pParent;
    for (Window* pOwned : OwnedBy(wnd)) {
        const auto& siblings = desktop.children;
        const auto itOwner = std::find(siblings.begin(), siblings.end(), &wnd);
        const auto itOwned = std::find(siblings.begin(), siblings.end(), pOwned);
        if (itOwned < itOwner)
            continue;
        Unlink(*pOwned);
        const auto it = std::find(siblings.begin(), siblings.end(), &wnd);
        LinkAt(desktop, *pOwned, it == siblings.begin() ? HWND_TOP : (*(it - 1))->hwnd);
    }
}

void InvalidateVisibleDescendants(Window& wnd)
{
    for (Window* pChild : wnd.children) {
        if (!(pChild->style & WS_VISIBLE))
            continue;
        InvalidateClient(*pChild, nullptr, true);
        InvalidateVisibleDescendants(*pChild);
    }
}

// Whether a higher sibling of the window, or of one of its ancestors, hides
// it whole: children share their top-level window's image, so a hidden one
// has nothing to show until it is uncovered, which repaints it then.
bool HiddenBySiblings(const Window& wnd)
{
    for (const Window* pWnd = &wnd; pWnd->IsChild() && pWnd->pParent != nullptr; pWnd = pWnd->pParent) {
        if (!(pWnd->style & WS_CLIPSIBLINGS))
            continue;
        for (const Window* pAbove : pWnd->pParent->children) {
            if (pAbove == pWnd)
                break;  // the rest are below
            RECT rcBoth;
            if ((pAbove->style & WS_VISIBLE) && IntersectRect(&rcBoth, &pAbove->rcWindow, &pWnd->rcWindow)
                && EqualRect(&rcBoth, &pWnd->rcWindow))
                return true;
        }
    }
    return false;
}

// What a size or show change leaves to repaint in the window itself.
void InvalidateAfterChange(Window& wnd, const RECT& rcOldClient, bool bShown)
{
    if (HiddenBySiblings(wnd))
        return;
    const int oldW = rcOldClient.right - rcOldClient.left;
    const int oldH = rcOldClient.bottom - rcOldClient.top;
    const int newW = wnd.rcClient.right - wnd.rcClient.left;
    const int newH = wnd.rcClient.bottom - wnd.rcClient.top;
    const UINT classStyle = wnd.pClass ? wnd.pClass->style : 0;
    const bool bRedrawAll = bShown || ((classStyle & CS_HREDRAW) && oldW != newW)
        || ((classStyle & CS_VREDRAW) && oldH != newH);
    if (bRedrawAll && bShown && wnd.IsChild() && wnd.pParent != nullptr) {
        // A child shown or moved paints whole, less what higher siblings
        // cover of it.
        HRGN hrgn = CreateRectRgnIndirect(&wnd.rcWindow);
        InvalidateUnlessCovered(*wnd.pParent, wnd, hrgn);
        DeleteObject(hrgn);
        return;
    }
    if (bRedrawAll) {
        InvalidateClient(wnd, nullptr, true);
        // A window shown again paints over its children: they paint again
        // too, as when they first showed.
        if (bShown)
            InvalidateVisibleDescendants(wnd);
        return;
    }
    // Otherwise only what the growth uncovered.
    const RECT right{oldW, 0, newW, newH};
    const RECT bottom{0, oldH, newW, newH};
    InvalidateClient(wnd, &right, true);
    InvalidateClient(wnd, &bottom, true);
}

// A window whose size or frame changed draws its frame again: the caption's
// buttons, the menu bar's rows and the edges follow the size. A frame with
// nothing of the client to paint takes a pixel of it along, so that a
// WM_PAINT comes to bring the WM_NCPAINT.
void InvalidateFrameAfterChange(Window& wnd)
{
    const RECT rcWindow = wnd.rcWindow;
    if (EqualRect(&rcWindow, &wnd.rcClient) || HiddenBySiblings(wnd))
        return;
    if (wnd.IsChild() && wnd.pParent != nullptr) {
        // A child's frame shows only where higher siblings leave it: one
        // restored under a maximised sibling has nothing to draw.
        HRGN hrgnFrame = CreateRectRgnIndirect(&rcWindow);
        HRGN hrgnClient = CreateRectRgnIndirect(&wnd.rcClient);
        CombineRgn(hrgnFrame, hrgnFrame, hrgnClient, RGN_DIFF);
        DeleteObject(hrgnClient);
        InvalidateUnlessCovered(*wnd.pParent, wnd, hrgnFrame);
        DeleteObject(hrgnFrame);
        return;
    }
    wnd.bFramePending = true;
    if (wnd.hrgnUpdate == nullptr) {
        const RECT one{0, 0, 1, 1};
        InvalidateRect(wnd.hwnd, &one, TRUE);
    }
}

}  // namespace
}  // namespace platform::wm

using namespace platform::wm;

BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || IsDesktop(pWnd))
        return FALSE;
    auto hold = Lock(pWnd);
    Window& wnd = *pWnd;

    WINDOWPOS pos;
    pos.hwnd = hWnd;
    pos.hwndInsertAfter = hWndInsertAfter;
    pos.x = (uFlags & SWP_NOMOVE) ? wnd.rcWindow.left : X;
    pos.y = (uFlags & SWP_NOMOVE) ? wnd.rcWindow.top : Y;
    pos.cx = (uFlags & SWP_NOSIZE) ? wnd.rcWindow.right - wnd.rcWindow.left : cx;
    pos.cy = (uFlags & SWP_NOSIZE) ? wnd.rcWindow.bottom - wnd.rcWindow.top : cy;
    pos.flags = uFlags & ~(SWP_NOCLIENTMOVE | SWP_NOCLIENTSIZE);
    if (!(uFlags & SWP_NOSENDCHANGING)) {
        SendMessage(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
        if (FromHandle(hWnd) == nullptr)
            return FALSE;
    }
    UINT flags = pos.flags;

    const RECT rcOldWindow = wnd.rcWindow;
    const RECT rcOldClient = wnd.rcClient;
    const bool bWasVisible = (wnd.style & WS_VISIBLE) != 0;
    const RECT rcOldOnScreen = IsVisible(wnd) ? ScreenWindowRect(wnd) : RECT{};
    RECT rcNew = wnd.rcWindow;
    if (!(flags & SWP_NOMOVE))
        OffsetRect(&rcNew, pos.x - rcNew.left, pos.y - rcNew.top);
    if (!(flags & SWP_NOSIZE)) {
        rcNew.right = rcNew.left + std::max(pos.cx, 0);
        rcNew.bottom = rcNew.top + std::max(pos.cy, 0);
    }
    if (!EqualRect(&rcNew, &rcOldWindow) || (flags & SWP_FRAMECHANGED)) {
        const RECT rcClient = CalcClientRect(wnd, rcNew);
        if (FromHandle(hWnd) == nullptr)
            return FALSE;
        wnd.rcWindow = rcNew;
        wnd.rcClient = rcClient;
        if (!(wnd.style & (WS_MINIMIZE | WS_MAXIMIZE)))
            wnd.rcNormal = rcNew;
    }

    if (!(flags & SWP_NOZORDER) && wnd.pParent != nullptr) {
        HWND after = pos.hwndInsertAfter;
        if (after == HWND_TOPMOST)
            wnd.exStyle |= WS_EX_TOPMOST;
        else if (after == HWND_NOTOPMOST)
            wnd.exStyle &= ~WS_EX_TOPMOST;
        if (after != hWnd) {
            Window& parent = *wnd.pParent;
            const std::vector<Window*> zOrderBefore = parent.children;
            Unlink(wnd);
            LinkAt(parent, wnd, after);
            KeepOwnedAbove(wnd);
            // Children share their top-level window's image: one that passes
            // its siblings shows where it now covers them, or they show where
            // it went under them.
            if (wnd.IsChild() && (wnd.style & WS_VISIBLE) && !(flags & SWP_NOREDRAW))
                InvalidateRestacked(wnd, zOrderBefore);
        }
    }
    if (flags & SWP_SHOWWINDOW)
        wnd.style |= WS_VISIBLE;
    else if (flags & SWP_HIDEWINDOW)
        wnd.style &= ~WS_VISIBLE;
    const bool bVisible = (wnd.style & WS_VISIBLE) != 0;
    // The window under a still pointer may be another one now.
    const RECT rcNewOnScreen = IsVisible(wnd) ? ScreenWindowRect(wnd) : RECT{};
    if (!EqualRect(&rcOldOnScreen, &rcNewOnScreen) || !(flags & SWP_NOZORDER))
        PointerMayHaveMoved(rcOldOnScreen, rcNewOnScreen);

    const bool bMoved = rcOldWindow.left != wnd.rcWindow.left || rcOldWindow.top != wnd.rcWindow.top;
    const bool bWasEmpty = rcOldClient.right <= rcOldClient.left || rcOldClient.bottom <= rcOldClient.top;
    if (!(flags & SWP_NOREDRAW)) {
        // A child that moves is painted whole at its new place: the pixels it
        // showed stay where they were in the parent's image.
        if (bVisible)
            InvalidateAfterChange(wnd, rcOldClient, !bWasVisible || (bMoved && wnd.IsChild()));
        if (bVisible && bWasVisible && (!SameSize(rcOldWindow, wnd.rcWindow) || (flags & SWP_FRAMECHANGED)))
            InvalidateFrameAfterChange(wnd);
        if (bWasVisible && (!bVisible || !EqualRect(&rcOldWindow, &wnd.rcWindow)))
            InvalidateInParent(wnd, rcOldWindow);
    } else if (bVisible && bWasEmpty) {
        // Nothing was drawn at a size of zero, so nothing can be kept: the
        // window paints whole even without redrawing.
        InvalidateAfterChange(wnd, rcOldClient, true);
    }

    if (rcOldClient.left == wnd.rcClient.left && rcOldClient.top == wnd.rcClient.top)
        flags |= SWP_NOCLIENTMOVE;
    if (SameSize(rcOldClient, wnd.rcClient))
        flags |= SWP_NOCLIENTSIZE;
    pos.flags = flags;
    pos.x = wnd.rcWindow.left;
    pos.y = wnd.rcWindow.top;
    pos.cx = wnd.rcWindow.right - wnd.rcWindow.left;
    pos.cy = wnd.rcWindow.bottom - wnd.rcWindow.top;

    if (!(flags & SWP_NOACTIVATE) && wnd.IsTopLevel() && bVisible && !(wnd.style & WS_DISABLED))
        SetActiveWindow(hWnd);
    else if (!(flags & SWP_NOACTIVATE) && wnd.IsChild() && bVisible)
        SendMessage(hWnd, WM_CHILDACTIVATE, 0, 0);  // an MDI child's default activates it
    if (FromHandle(hWnd) == nullptr)
        return FALSE;
    SendMessage(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    if (FromHandle(hWnd) == nullptr)
        return TRUE;
    if (!bVisible && bWasVisible) {
        FocusLeaves(wnd);
        if (Wm().hwndActive == hWnd)
            ActivateAnother(wnd);
    }
    return TRUE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint)
{
    return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight,
                        SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0u : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hWnd)
{
    return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL IsWindowVisible(HWND hWnd)
{
    Window* pWnd = FromHandle(hWnd);
    return pWnd != nullptr && IsVisible(*pWnd);
}

BOOL IsIconic(HWND hWnd)
{
    Window* pWnd = FromHandle(hWnd);
    return pWnd != nullptr && (pWnd->style & WS_MINIMIZE) != 0;
}

BOOL IsZoomed(HWND hWnd)
{
    Window* pWnd = FromHandle(hWnd);
    return pWnd != nullptr && (pWnd->style & WS_MAXIMIZE) != 0;
}

namespace platform::wm {

bool EndInputBeforeDisabling(HWND hWnd)
{
    // A disabled window takes no input: a mouse mode it (or a child) is in
    // ends first.
    const HWND capture = Wm().hwndCapture;
    if (capture == hWnd || IsChild(hWnd, capture)) {
        SendMessage(hWnd, WM_CANCELMODE, 0, 0);
        if (FromHandle(hWnd) == nullptr)
            return false;
    }
    return true;
}

void InputLeavesDisabled(Window& wnd)
{
    FocusLeaves(wnd);
    if (Wm().hwndCapture == wnd.hwnd || IsChild(wnd.hwnd, Wm().hwndCapture))
        ReleaseCapture();
}

}  // namespace platform::wm

BOOL EnableWindow(HWND hWnd, BOOL bEnable)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr)
        return FALSE;
    const bool bWasDisabled = (pWnd->style & WS_DISABLED) != 0;
    if (bWasDisabled == !bEnable)
        return bWasDisabled;
    if (bEnable) {
        pWnd->style &= ~WS_DISABLED;
    } else {
        if (!EndInputBeforeDisabling(hWnd))
            return FALSE;
        pWnd->style |= WS_DISABLED;
        InputLeavesDisabled(*pWnd);
    }
    SendMessage(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
    return bWasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd)
{
    Window* pWnd = FromHandle(hWnd);
    return pWnd != nullptr && !(pWnd->style & WS_DISABLED);
}
