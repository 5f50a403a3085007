// The MDI client window class ("MDICLIENT"): creating and destroying its
// children, which child is active, maximising and restoring, the next child,
// the frame's caption while a child is maximised, and the menus it is given.
#include "platform/user/MdiClient.h"

#include <algorithm>
#include <memory>

#include "platform/user/FrameMetrics.h"
#include "platform/user/Keyboard.h"
#include "platform/user/MdiInternal.h"
#include "platform/user/Menu.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemClass.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::mdi {
namespace {

LRESULT CALLBACK MdiClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Initialising this constant declares the window class during static initialisation, before any
// code asks for an MDICLIENT window.
const bool s_bClientClassDeclared = [] {
    WNDCLASSEX wc;
    wc.style = 0;
    wc.lpfnWndProc = MdiClientProc;
    // Room for one pointer: WM_CREATE stores the ClientState there at offset 0 and StateOf reads
    // it back.
    wc.cbWndExtra = sizeof(LONG_PTR);
    // A class background may be a system colour index plus one instead of a real brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_APPWORKSPACE + 1));
    wc.lpszClassName = MDICLIENT_CLASS;
    return DeclareSystemClass(wc) != FALSE;
}();

// The slot of the next child placed by default: one caption and frame down
// and right of the one before, back to the corner once it would leave the
// client area.
POINT DefaultPlace(HWND hwndClient, int nIndex)
{
    RECT rc;
    GetClientRect(hwndClient, &rc);
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    // The slots cover a quarter of the client's height. With a height of 600 and a step of 24 that
    // is 150 / 24 = 6 slots, so the child with index 6 is back at the corner. The outer max keeps
    // the divisor of the remainder at 1 or more in a very small client.
    const int slots = std::max(1, (rc.bottom / 4) / std::max(step, 1));
    const int n = nIndex % slots;
    return {n * step, n * step};
}

// Works on the caller's structure in place: default positions and sizes are written back into cs,
// and cs is also the creation parameter the child receives. The result is null if creation fails
// or the child is destroyed while it is being shown or activated.
HWND CreateChild(HWND hwndClient, ClientState& state, MDICREATESTRUCT& cs)
{
    const HWND hwndWasActive = state.hwndActive;
    // Read before the new child exists, as creating and activating it can change which child is
    // active and whether it is maximised.
    const bool bMaximized = hwndWasActive != nullptr && IsZoomed(hwndWasActive);
    const std::vector<HWND> children = Children(hwndClient, false);
    DWORD style = cs.style | WS_CHILD | WS_CLIPSIBLINGS;
    // Unless the client was made with MDIS_ALLCHILDSTYLES, a child gets the full caption and
    // sizing frame whatever the caller asked for.
    if (!(GetWindowLong(hwndClient, GWL_STYLE) & MDIS_ALLCHILDSTYLES))
        style |= WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    const bool bVisible = (style & WS_VISIBLE) != 0;
    const bool bMaximize = bVisible && ((style & WS_MAXIMIZE) || bMaximized);
    // The child is created hidden and unmaximised; showing and maximising follow below as separate
    // steps, once it is on top. WS_POPUP must go because it contradicts WS_CHILD.
    style &= ~(WS_VISIBLE | WS_MAXIMIZE | WS_POPUP);
    RECT rcClient;
    GetClientRect(hwndClient, &rcClient);
    const POINT place = DefaultPlace(hwndClient, static_cast<int>(children.size()));
    // Only x is tested: CW_USEDEFAULT there replaces y as well, and the same goes for cx and cy
    // below. The default size is three quarters of the client, 600 by 450 in a client of 800 by
    // 600.
    if (cs.x == CW_USEDEFAULT) {
        cs.x = place.x;
        cs.y = place.y;
    }
    if (cs.cx == CW_USEDEFAULT) {
        cs.cx = rcClient.right * 3 / 4;
        cs.cy = rcClient.bottom * 3 / 4;
    }
    const UINT id = FreeChildId(hwndClient);
    const HWND hwnd = CreateWindowEx(WS_EX_MDICHILD, cs.szClass, cs.szTitle, style, cs.x, cs.y, cs.cx, cs.cy,
                                     hwndClient, reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)),
                                     static_cast<HINSTANCE>(cs.hOwner), &cs);
    // A child created without WS_VISIBLE is neither raised nor activated.
    if (hwnd == nullptr || !bVisible)
        return hwnd;
    // A new child shows above the others and becomes active; it is maximised
    // when the one it replaces as active was.
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(hwnd, SW_SHOWNA);
    // Showing a window sends it messages, and their handlers may have destroyed it.
    if (!IsWindow(hwnd))
        return nullptr;
    // Done while the old child is still recorded as active, so Maximize restores that one first
    // and Activate then finds nothing maximised to hand over.
    if (bMaximize)
        SendMessage(hwndClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hwnd), 0);
    Activate(hwndClient, hwnd);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

// Handles both a child that is not yet maximised and one that already is; the latter is just
// fitted to the client again. Handlers run during each ShowWindow, so the child is checked again
// before it is placed.
void Maximize(HWND hwndClient, HWND hwndChild)
{
    if (!IsWindow(hwndChild) || GetParent(hwndChild) != hwndClient)
        return;
    // Only one child is maximised: the active one gives way.
    ClientState* pState = StateOf(hwndClient);
    if (pState != nullptr && pState->hwndActive != nullptr && pState->hwndActive != hwndChild
        && IsZoomed(pState->hwndActive))
        ShowWindow(pState->hwndActive, SW_SHOWNOACTIVATE);
    if (!IsZoomed(hwndChild) && pState != nullptr) {
        // While this names the child, RoutesMaximize answers false for it, so the ShowWindow below
        // is not taken for a request to be sent to the client. The former value is kept and put
        // back, so nested calls do not clear each other's mark.
        const HWND hwndWas = pState->hwndMaximizing;
        pState->hwndMaximizing = hwndChild;
        ShowWindow(hwndChild, SW_SHOWMAXIMIZED);
        // If the client went away during the call, its state was deleted with it and must not be
        // written to.
        if (StateOf(hwndClient) != pState)
            return;
        pState->hwndMaximizing = hwndWas;
    }
    if (!IsWindow(hwndChild))
        return;
    const RECT rc = MaximizedChildRect(hwndClient, hwndChild);
    SetWindowPos(hwndChild, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Nor is any other child that was maximised while not active.
    for (HWND h : Children(hwndClient, true)) {
        if (h != hwndChild && IsZoomed(h) && IsWindow(hwndChild))
            ShowWindow(h, SW_SHOWNOACTIVATE);
    }
    UpdateFrameCaption(hwndClient);
}

// Brings back a minimised child as well as a maximised one. The caption is updated in either case,
// so the child's title leaves the frame once the active child is no longer maximised.
void Restore(HWND hwndClient, HWND hwndChild)
{
    if (!IsWindow(hwndChild) || GetParent(hwndChild) != hwndClient)
        return;
    if (IsZoomed(hwndChild) || IsIconic(hwndChild))
        ShowWindow(hwndChild, SW_RESTORE);
    UpdateFrameCaption(hwndClient);
}

// Needs a client that has its state, which WM_MDINEXT checks first. With visible children 1, 2, 3
// from the top, going forward gives 2, 3, 1 and then 3, 1, 2; going back gives 3, 1, 2 and then 2,
// 3, 1.
void Next(HWND hwndClient, HWND hwndFrom, bool bPrevious)
{
    std::vector<HWND> children = Children(hwndClient, true);
    if (children.size() < 2)
        return;
    // No starting child means the active one.
    if (hwndFrom == nullptr)
        hwndFrom = StateOf(hwndClient)->hwndActive;
    if (bPrevious) {
        // The bottom child comes up.
        Activate(hwndClient, children.back());
        return;
    }
    // The child below comes up and the one it replaces goes to the bottom,
    // so that repeated calls visit every child.
    auto it = std::find(children.begin(), children.end(), hwndFrom);
    // Wraps to the top child from the bottom one, and also when hwndFrom is not in the list, for
    // example because it is hidden.
    const HWND hwndNext = (it == children.end() || it + 1 == children.end()) ? children.front() : *(it + 1);
    if (hwndNext == hwndFrom)
        return;
    Activate(hwndClient, hwndNext);
    // Lowered only after the other is active and on top. The activation messages may have
    // destroyed it, hence the check.
    if (IsWindow(hwndFrom))
        SetWindowPos(hwndFrom, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

LRESULT CALLBACK MdiClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_CREATE has stored the state and again after WM_NCDESTROY, so the cases that
    // use it test it first.
    ClientState* pState = StateOf(hwnd);
    switch (msg) {
    case WM_CREATE: {
        const auto* pcs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        auto pNew = std::make_unique<ClientState>();
        if (pcs != nullptr && pcs->lpCreateParams != nullptr) {
            const auto* ccs = static_cast<const CLIENTCREATESTRUCT*>(pcs->lpCreateParams);
            pNew->hWindowMenu = ccs->hWindowMenu;
            pNew->idFirstChild = ccs->idFirstChild;
        }
        // The frame's title is copied once, here, and UpdateFrameCaption builds every later
        // caption from this copy. The buffer has one character more than the text for the
        // terminator.
        if (const HWND hwndFrame = GetParent(hwnd)) {
            const int n = GetWindowTextLength(hwndFrame);
            CString str;
            GetWindowText(hwndFrame, str.GetBuffer(n + 1), n + 1);
            str.ReleaseBuffer(n);
            pNew->strFrameTitle = str;
        }
        // From here on the window owns the state; WM_NCDESTROY deletes it.
        SetWindowLong(hwnd, 0, reinterpret_cast<LONG_PTR>(pNew.release()));
        return 0;
    }
    // The children are already gone when this message comes, so they could still find the state
    // while they were being destroyed. Clearing the slot makes StateOf return null from now on.
    case WM_NCDESTROY:
        delete pState;
        SetWindowLong(hwnd, 0, 0);
        return DefWindowProc(hwnd, msg, wParam, lParam);
    case WM_MDICREATE:
        if (pState == nullptr || lParam == 0)
            return 0;
        return reinterpret_cast<LRESULT>(
            CreateChild(hwnd, *pState, *reinterpret_cast<MDICREATESTRUCT*>(lParam)));
    case WM_MDIDESTROY: {
        const HWND hwndChild = reinterpret_cast<HWND>(wParam);
        if (pState == nullptr || !IsWindow(hwndChild) || GetParent(hwndChild) != hwnd)
            return 0;
        // Activation moves on while the child is still a window that can receive messages. The
        // window list is built again after it is destroyed.
        ChildGoing(hwnd, hwndChild);
        DestroyWindow(hwndChild);
        RefreshWindowList(hwnd);
        return 0;
    }
    // The client receives the child to activate in wParam. The children themselves receive the
    // same message from Activate, with the old child in wParam and the new one in lParam.
    case WM_MDIACTIVATE: {
        const HWND hwndChild = reinterpret_cast<HWND>(wParam);
        if (pState != nullptr && IsWindow(hwndChild) && GetParent(hwndChild) == hwnd)
            Activate(hwnd, hwndChild);
        return 0;
    }
    case WM_MDINEXT:
        if (pState != nullptr)
            Next(hwnd, reinterpret_cast<HWND>(wParam), lParam != 0);
        return 0;
    case WM_MDIMAXIMIZE:
        Maximize(hwnd, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_MDIRESTORE:
        Restore(hwnd, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_MDICASCADE:
        // With no rectangle and no list, the function picks the visible children and the client
        // area itself.
        return CascadeWindows(hwnd, static_cast<UINT>(wParam), nullptr, 0, nullptr);
    case WM_MDITILE:
        return TileWindows(hwnd, static_cast<UINT>(wParam), nullptr, 0, nullptr);
    case WM_MDIICONARRANGE:
        ArrangeIconicWindows(hwnd);
        return 0;
    case WM_MDIGETACTIVE: {
        const HWND hwndActive = pState != nullptr ? pState->hwndActive : nullptr;
        // The caller may pass a BOOL to learn whether the active child is maximised; with no
        // active child it is set to FALSE.
        if (lParam != 0)
            *reinterpret_cast<BOOL*>(lParam) = hwndActive != nullptr && IsZoomed(hwndActive);
        return reinterpret_cast<LRESULT>(hwndActive);
    }
    case WM_MDISETMENU: {
        if (pState == nullptr)
            return 0;
        // The frame shows the new bar, a maximised child's items moving
        // over to it; the window list moves to the new window menu.
        const HWND hwndFrame = GetParent(hwnd);
        // Read before SetFrameMenu puts the new bar in place, because the old menu is the result.
        // A zero wParam or lParam leaves that menu as it is.
        const HMENU hOld = hwndFrame != nullptr ? GetMenu(hwndFrame) : pState->hFrameMenu;
        if (wParam != 0)
            pState->hFrameMenu = reinterpret_cast<HMENU>(wParam);
        if (lParam != 0)
            pState->hWindowMenu = reinterpret_cast<HANDLE>(lParam);
        if (wParam != 0)
            SetFrameMenu(hwnd, reinterpret_cast<HMENU>(wParam));
        RefreshWindowList(hwnd);
        return reinterpret_cast<LRESULT>(hOld);
    }
    case WM_MDIREFRESHMENU:
        if (pState == nullptr)
            return 0;
        RefreshWindowList(hwnd);
        return reinterpret_cast<LRESULT>(pState->hFrameMenu);
    case WM_SIZE: {
        // A maximised child keeps filling the client.
        const HWND hwndActive = pState != nullptr ? pState->hwndActive : nullptr;
        // Only the active child is fitted, since Maximize lets no other visible child stay
        // maximised.
        if (hwndActive != nullptr && IsZoomed(hwndActive)) {
            const RECT rc = MaximizedChildRect(hwnd, hwndActive);
            SetWindowPos(hwndActive, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
    case WM_SETFOCUS:
        // The client does not keep the focus for itself when a visible child is active.
        if (pState != nullptr && pState->hwndActive != nullptr && IsWindowVisible(pState->hwndActive))
            SetFocus(pState->hwndActive);
        return 0;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace

// The class is checked before the extra bytes are read, as callers pass in windows of any kind and
// another class keeps something else there. A longer class name is cut to fit the buffer and still
// does not match.
ClientState* StateOf(HWND hwndClient)
{
    char name[16] = {};
    if (hwndClient == nullptr || GetClassName(hwndClient, name, sizeof name) == 0
        || CompareNoCaseAscii(name, MDICLIENT_CLASS) != 0)
        return nullptr;
    return reinterpret_cast<ClientState*>(GetWindowLong(hwndClient, 0));
}

HWND ClientOf(HWND hwndChild)
{
    // GetParent returns the owner for a popup window, so only a real child window is asked for its
    // parent.
    const HWND hwndParent = (GetWindowLong(hwndChild, GWL_STYLE) & WS_CHILD) ? GetParent(hwndChild) : nullptr;
    return StateOf(hwndParent) != nullptr ? hwndParent : nullptr;
}

// Returns a copy in z-order, top first, so callers can send messages that reorder or destroy
// children while they go through it. Visible means the child's own WS_VISIBLE bit: children of a
// hidden client still count.
std::vector<HWND> Children(HWND hwndClient, bool bVisibleOnly)
{
    std::vector<HWND> out;
    for (HWND h = GetWindow(hwndClient, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        if (!bVisibleOnly || (GetWindowLong(h, GWL_STYLE) & WS_VISIBLE))
            out.push_back(h);
    }
    return out;
}

// Records the new child, tells the old one, hands over the maximised state, raises and tells the
// new one, then moves the focus and updates caption and window list. A null hwndChild leaves no
// child active.
void Activate(HWND hwndClient, HWND hwndChild)
{
    ClientState* pState = StateOf(hwndClient);
    if (pState == nullptr)
        return;
    const HWND hwndOld = pState->hwndActive;
    // The child is already active, so no activation messages are sent; it is only raised if
    // another child is above it.
    if (hwndOld == hwndChild) {
        if (hwndChild != nullptr && GetWindow(hwndClient, GW_CHILD) != hwndChild)
            SetWindowPos(hwndChild, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return;
    }
    const bool bWasMaximized = hwndOld != nullptr && IsZoomed(hwndOld);
    // Set before any message goes out, so a handler that asks for the active child gets the new
    // one, and a nested Activate shows up in the check further down.
    pState->hwndActive = hwndChild;
    if (hwndOld != nullptr && IsWindow(hwndOld)) {
        SendMessage(hwndOld, WM_NCACTIVATE, FALSE, 0);
        SendMessage(hwndOld, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwndOld),
                    reinterpret_cast<LPARAM>(hwndChild));
    }
    if (hwndChild == nullptr || !IsWindow(hwndChild)) {
        UpdateFrameCaption(hwndClient);
        RefreshWindowList(hwndClient);
        return;
    }
    // A maximised child hands the maximised state to the one that follows:
    // that one is raised and maximised first, so the old one is restored
    // under it and nothing between them shows (or paints) on the way.
    if (bWasMaximized) {
        SetWindowPos(hwndChild, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // The new child is already recorded as active, so the first step of Maximize leaves the
        // old one alone. Its last loop restores the old one, by then covered by the new.
        Maximize(hwndClient, hwndChild);
        if (IsWindow(hwndOld) && IsWindowVisible(hwndOld) && IsZoomed(hwndOld))
            ShowWindow(hwndOld, SW_SHOWNOACTIVATE);
    }
    SetWindowPos(hwndChild, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The state pointer is compared first: if the client was destroyed, pState must no longer be
    // read.
    if (pState != StateOf(hwndClient) || pState->hwndActive != hwndChild)
        return;  // the messages above changed the active child again
    SendMessage(hwndChild, WM_NCACTIVATE, TRUE, 0);
    SendMessage(hwndChild, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwndOld),
                reinterpret_cast<LPARAM>(hwndChild));
    // The focus follows while the frame is active.
    const HWND hwndTop = GetAncestor(hwndClient, GA_ROOT);
    // With another top-level window active, the focus is left where it is. A focus already on a
    // control inside the child stays there.
    if (IsWindow(hwndChild) && GetActiveWindow() == hwndTop) {
        const HWND hwndFocus = GetFocus();
        if (hwndFocus != hwndChild && !IsChild(hwndChild, hwndFocus))
            SetFocus(hwndChild);
    }
    UpdateFrameCaption(hwndClient);
    RefreshWindowList(hwndClient);
}

// Builds the caption anew from the stored frame title, so repeated calls do not pile up child
// names: "Editor" with a maximised "a.txt" gives "Editor - [a.txt]", and plain "Editor" once it is
// restored. Call it after any change of the active or maximised child, as it also brings the menu
// bar up to date.
void UpdateFrameCaption(HWND hwndClient)
{
    ClientState* pState = StateOf(hwndClient);
    const HWND hwndFrame = GetParent(hwndClient);
    if (pState == nullptr || hwndFrame == nullptr)
        return;
    CString str = pState->strFrameTitle;
    const HWND hwndActive = pState->hwndActive;
    if (hwndActive != nullptr && IsZoomed(hwndActive)) {
        const int n = GetWindowTextLength(hwndActive);
        CString strChild;
        GetWindowText(hwndActive, strChild.GetBuffer(n + 1), n + 1);
        strChild.ReleaseBuffer(n);
        str += " - [";
        str += strChild;
        str += "]";
    }
    // Past the frame's procedure: its WM_SETTEXT sets its own title.
    DefWindowProc(hwndFrame, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(str)));
    // RDW_FRAME takes effect only together with RDW_INVALIDATE.
    RedrawWindow(hwndFrame, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    UpdateMaximizedChildMenu(hwndClient);
}

// True for an MDI child whose maximising belongs to its client, except while Maximize itself is
// showing that child. *phwndClient is written only when the result is true.
bool RoutesMaximize(HWND hwnd, HWND* phwndClient)
{
    if (!(GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_MDICHILD))
        return false;
    const HWND hwndClient = ClientOf(hwnd);
    const ClientState* pState = StateOf(hwndClient);
    if (pState == nullptr || pState->hwndMaximizing == hwnd)
        return false;
    *phwndClient = hwndClient;
    return true;
}

RECT MaximizedChildRect(HWND hwndClient, HWND hwndChild)
{
    RECT rc;
    GetClientRect(hwndClient, &rc);
    // Grows the client area by the child's frame, so the frame falls outside and the child's own
    // client area fills the whole. With borders of 4 and a caption of 20, a client of 800 by 600
    // gives -4, -24, 804, 604.
    AdjustWindowRectEx(&rc, static_cast<DWORD>(GetWindowLong(hwndChild, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLong(hwndChild, GWL_EXSTYLE)));
    return rc;
}

// To be called while the child still exists. If it is not the active one there is nothing to hand
// over.
void ChildGoing(HWND hwndClient, HWND hwndChild)
{
    ClientState* pState = StateOf(hwndClient);
    if (pState == nullptr || pState->hwndActive != hwndChild)
        return;
    const bool bMaximized = IsZoomed(hwndChild) != FALSE;
    HWND hwndNext = nullptr;
    // The list runs from the top down, so this picks the highest visible child other than the one
    // going.
    for (HWND h : Children(hwndClient, true)) {
        if (h != hwndChild) {
            hwndNext = h;
            break;
        }
    }
    // No visible child is left to take over: the one going is told that it is no longer active,
    // with no successor in lParam.
    if (hwndNext == nullptr) {
        pState->hwndActive = nullptr;
        SendMessage(hwndChild, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hwndChild), 0);
        UpdateFrameCaption(hwndClient);
        RefreshWindowList(hwndClient, hwndChild);
        return;
    }
    // The next child takes over activation, and the maximised state with it
    // (Activate restores the one going, which is hidden first so that it
    // never shows restored).
    if (bMaximized)
        ShowWindow(hwndChild, SW_HIDE);
    Activate(hwndClient, hwndNext);
    RefreshWindowList(hwndClient, hwndChild);
}

}  // namespace platform::mdi
