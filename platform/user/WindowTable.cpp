// The window table: the process's one window-manager state, handle lookup
// (handles are serial numbers that are never reused), the desktop window at
// the root of the tree, and linking windows into their parent's z-order.
#include "platform/user/UserInternal.h"

#include <algorithm>

#include "platform/base/Verify.h"
#include "platform/gdi/Gdi.h"
#include "platform/host/Host.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::wm {

State& Wm()
{
    static State s_state;
    return s_state;
}

bool Window::IsTopLevel() const
{
    return pParent != nullptr && IsDesktop(pParent);
}

Window* FromHandle(HWND hwnd)
{
    if (hwnd == nullptr)
        return nullptr;
    State& wm = Wm();
    if (wm.pDesktop && hwnd == wm.pDesktop->hwnd)
        return wm.pDesktop.get();
    auto it = wm.windows.find(reinterpret_cast<uintptr_t>(hwnd));
    if (it == wm.windows.end() || it->second->state == WindowState::Dead)
        return nullptr;
    return it->second.get();
}

std::shared_ptr<Window> Lock(Window* pWnd)
{
    if (pWnd == nullptr)
        return nullptr;
    State& wm = Wm();
    if (IsDesktop(pWnd))
        return wm.pDesktop;
    auto it = wm.windows.find(reinterpret_cast<uintptr_t>(pWnd->hwnd));
    return it == wm.windows.end() ? nullptr : it->second;
}

Window& Desktop()
{
    State& wm = Wm();
    if (!wm.pDesktop) {
        auto desktop = std::make_shared<Window>();
        desktop->hwnd = reinterpret_cast<HWND>(wm.nNextHandle);
        wm.nNextHandle += 2;
        desktop->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
        desktop->proc = DefWindowProc;
        desktop->state = WindowState::Alive;
        // The host's screen, as of the reset that made the desktop window.
        desktop->rcWindow = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        desktop->rcClient = desktop->rcWindow;
        desktop->rcNormal = desktop->rcWindow;
        wm.pDesktop = std::move(desktop);
    }
    return *wm.pDesktop;
}

bool IsDesktop(const Window* pWnd)
{
    return pWnd != nullptr && pWnd == Wm().pDesktop.get();
}

Window* TopLevelOf(Window& wnd)
{
    Window* pWnd = &wnd;
    while (pWnd->pParent != nullptr && !IsDesktop(pWnd->pParent))
        pWnd = pWnd->pParent;
    return IsDesktop(pWnd) ? nullptr : pWnd;
}

void Unlink(Window& wnd)
{
    if (wnd.pParent == nullptr)
        return;
    auto& siblings = wnd.pParent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &wnd), siblings.end());
    wnd.pParent = nullptr;
}

void LinkAt(Window& parent, Window& child, HWND hwndInsertAfter)
{
    VERIFY(child.pParent == nullptr);
    child.pParent = &parent;
    auto& siblings = parent.children;
    const bool bTopmost = (child.exStyle & WS_EX_TOPMOST) != 0;
    auto isTopmost = [](const Window* w) { return (w->exStyle & WS_EX_TOPMOST) != 0; };
    // Topmost windows stay above the others: a window goes no higher than
    // its band allows and no lower than the top of it.
    auto bandBegin = bTopmost ? siblings.begin()
                              : std::find_if_not(siblings.begin(), siblings.end(), isTopmost);
    auto bandEnd = bTopmost ? std::find_if_not(siblings.begin(), siblings.end(), isTopmost) : siblings.end();
    auto at = bandBegin;
    if (hwndInsertAfter == HWND_BOTTOM) {
        at = bandEnd;
    } else if (hwndInsertAfter != HWND_TOP && hwndInsertAfter != HWND_TOPMOST
               && hwndInsertAfter != HWND_NOTOPMOST) {
        auto after = std::find_if(siblings.begin(), siblings.end(),
                                  [&](const Window* w) { return w->hwnd == hwndInsertAfter; });
        if (after != siblings.end())
            at = std::clamp(after + 1, bandBegin, bandEnd);
    }
    siblings.insert(at, &child);
}

DWORD Now()
{
    return GetHost().GetTime();
}

}  // namespace platform::wm
