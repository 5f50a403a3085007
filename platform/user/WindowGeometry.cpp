// Window coordinates: window and client rectangles on the screen, mapping
// points between windows, and finding the window under a point. A window's
// rectangles are kept in its parent's client coordinates, so moving a parent
// moves its children with it.
#include "platform/user/UserInternal.h"

#include <algorithm>

#include "platform/user/Window.h"

namespace platform::wm {

// Turns the parent-relative rectangles of windows into screen positions and back, and searches the
// window tree by point. ClientOrigin adds up client corners along the parent chain; the screen
// rectangles, the point conversions and MapWindowPoints all rest on it. WindowBeneath walks the
// top-level windows and hands each candidate to DeepestAt, which descends through the children.
// CalcClientRect asks the window procedure how much of a window rectangle is client area.
POINT ClientOrigin(const Window& wnd)
{
    // Ends the recursion. With a top-level client corner at (100, 80) and a child's at (10, 20),
    // the child's origin is (110, 100).
    if (IsDesktop(&wnd) || wnd.pParent == nullptr)
        return {wnd.rcClient.left, wnd.rcClient.top};
    const POINT parent = ClientOrigin(*wnd.pParent);
    return {parent.x + wnd.rcClient.left, parent.y + wnd.rcClient.top};
}

namespace {

RECT ToScreen(const Window& wnd, RECT rc)
{
    // The offset is the parent's client origin, not the window's own, because rc is in the
    // parent's coordinates.
    if (wnd.pParent != nullptr) {
        const POINT origin = ClientOrigin(*wnd.pParent);
        OffsetRect(&rc, origin.x, origin.y);
    }
    return rc;
}

bool IsSkipped(const Window& wnd, const std::vector<HWND>& skip)
{
    return std::find(skip.begin(), skip.end(), wnd.hwnd) != skip.end();
}

// The deepest visible, enabled descendant of wnd under a screen point (wnd
// itself when none is), passing over the windows in skip and whatever lies
// below them: null when that leaves nothing of wnd.
Window* DeepestAt(Window& wnd, POINT pt, const std::vector<HWND>& skip)
{
    if (IsSkipped(wnd, skip))
        return nullptr;
    const RECT rcClient = ScreenClientRect(wnd);
    // On the frame, outside the client area, no child can be hit, so the window itself is the
    // answer.
    if (!PtInRect(&rcClient, pt))
        return &wnd;
    // Children are listed topmost first, so the first hit is the one in front.
    for (Window* pChild : wnd.children) {
        if (!(pChild->style & WS_VISIBLE))
            continue;
        const RECT rc = ScreenWindowRect(*pChild);
        if (!PtInRect(&rc, pt) || !InWindowShape(*pChild, pt))
            continue;
        // A disabled child hides nothing: the point belongs to its parent.
        if (pChild->style & WS_DISABLED)
            return &wnd;
        // Null means the child is in skip; the search goes on with the siblings behind it.
        if (Window* pFound = DeepestAt(*pChild, pt, skip))
            return pFound;
    }
    return &wnd;
}

}  // namespace

RECT ScreenWindowRect(const Window& wnd)
{
    return ToScreen(wnd, wnd.rcWindow);
}

RECT ScreenClientRect(const Window& wnd)
{
    return ToScreen(wnd, wnd.rcClient);
}

HWND WindowBeneath(POINT pt, const std::vector<HWND>& skip)
{
    // Disabled top-level windows are not passed over here, unlike disabled children in DeepestAt.
    for (Window* pTop : Desktop().children) {
        if (!(pTop->style & WS_VISIBLE))
            continue;
        const RECT rc = ScreenWindowRect(*pTop);
        if (!PtInRect(&rc, pt) || !InWindowShape(*pTop, pt))
            continue;
        if (Window* pFound = DeepestAt(*pTop, pt, skip))
            return pFound->hwnd;
    }
    return nullptr;
}

bool IsVisible(const Window& wnd)
{
    // The window's own visible bit is not enough: one hidden ancestor hides it. The desktop's
    // style is not consulted.
    for (const Window* pWnd = &wnd; pWnd != nullptr && !IsDesktop(pWnd); pWnd = pWnd->pParent) {
        if (!(pWnd->style & WS_VISIBLE))
            return false;
    }
    return true;
}

RECT CalcClientRect(Window& wnd, const RECT& rcWindow)
{
    NCCALCSIZE_PARAMS params;
    // The first rectangle goes in as the proposed window rectangle and comes back as the client
    // one, still in the parent's coordinates. The other two give the window and client rectangles
    // held so far.
    params.rgrc[0] = rcWindow;
    params.rgrc[1] = wnd.rcWindow;
    params.rgrc[2] = wnd.rcClient;
    SendMessage(wnd.hwnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    return params.rgrc[0];
}

}  // namespace platform::wm

using namespace platform::wm;

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || lpRect == nullptr)
        return FALSE;
    *lpRect = ScreenWindowRect(*pWnd);
    return TRUE;
}

BOOL GetClientRect(HWND hWnd, LPRECT lpRect)
{
    // The client area's corner is its own origin, so only the size varies: {13, 40, 107, 67} gives
    // {0, 0, 94, 27}.
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || lpRect == nullptr)
        return FALSE;
    *lpRect = {0, 0, pWnd->rcClient.right - pWnd->rcClient.left, pWnd->rcClient.bottom - pWnd->rcClient.top};
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || lpPoint == nullptr)
        return FALSE;
    const POINT origin = ClientOrigin(*pWnd);
    lpPoint->x += origin.x;
    lpPoint->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || lpPoint == nullptr)
        return FALSE;
    const POINT origin = ClientOrigin(*pWnd);
    lpPoint->x -= origin.x;
    lpPoint->y -= origin.y;
    return TRUE;
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints)
{
    // A null window is the screen.
    Window* pFrom = FromHandle(hWndFrom);
    Window* pTo = FromHandle(hWndTo);
    // A handle that is given but unknown fails, instead of passing for the screen.
    if ((hWndFrom != nullptr && pFrom == nullptr) || (hWndTo != nullptr && pTo == nullptr))
        return 0;
    const POINT from = pFrom ? ClientOrigin(*pFrom) : POINT{};
    const POINT to = pTo ? ClientOrigin(*pTo) : POINT{};
    // With origins (110, 100) and (100, 80) the shift is (10, 20), so point (5, 5) becomes (15,
    // 25).
    const LONG dx = from.x - to.x;
    const LONG dy = from.y - to.y;
    for (UINT i = 0; lpPoints != nullptr && i < cPoints; ++i) {
        lpPoints[i].x += dx;
        lpPoints[i].y += dy;
    }
    // The shift is packed as x in the low word and y in the high word, 16 bits each. A result of 0
    // can mean failure or that both origins coincide.
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

HWND WindowFromPoint(POINT Point)
{
    return platform::wm::WindowBeneath(Point, {});
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT Point)
{
    Window* pParent = FromHandle(hWndParent);
    if (pParent == nullptr)
        return nullptr;
    RECT rcClient;
    GetClientRect(hWndParent, &rcClient);
    if (!PtInRect(&rcClient, Point))
        return nullptr;
    // Looks at direct children only, and hidden or disabled ones count too. Their window
    // rectangles are already in the parent's client coordinates, like Point.
    for (Window* pChild : pParent->children) {
        RECT rc = pChild->rcWindow;
        if (!PtInRect(&rc, {Point.x, Point.y}))
            continue;
        // The shape test takes a screen point, so a copy is converted and Point stays usable for
        // the next child.
        POINT ptScreen = Point;
        ClientToScreen(hWndParent, &ptScreen);
        if (InWindowShape(*pChild, ptScreen))
            return pChild->hwnd;
    }
    return hWndParent;
}
