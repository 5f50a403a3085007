// Creating and destroying windows: the handle and object, the creation
// messages (a window whose WM_NCCREATE answers FALSE or whose WM_CREATE
// answers -1 is not created), and the destruction order: owned windows
// first, WM_DESTROY parent first, WM_NCDESTROY children first.
#include "platform/user/UserInternal.h"

#include <algorithm>

#include "platform/base/Verify.h"
#include "platform/host/Host.h"
#include "platform/ole/Clipboard.h"
#include "platform/user/CreationHook.h"
#include "platform/user/FrameMetrics.h"
#include "platform/user/MenuInternal.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// Builds windows and takes them apart again, sending the messages that go with each stage.
// CreateWindowEx enters the new window in the table and the window tree first, then runs the
// creation hook, WM_NCCREATE, WM_CREATE and the size, move and show steps. DestroyWindow hides the
// window, settles its owned windows, clipboard and focus, marks the whole subtree Destroying,
// sends the two rounds of destroy messages and ends in Remove. Each message may run code that
// destroys the window, so the handle is looked up again between steps. The window's state field
// keeps nested calls from doing the work twice.
WindowCreationHook s_creationHook = nullptr;

void SendDestroy(Window& wnd)
{
    auto hold = Lock(&wnd);
    SendMessage(wnd.hwnd, WM_DESTROY, 0, 0);
    // Handlers may change the child list, so a copy is walked. The state test passes over children
    // added after MarkDestroying ran.
    const std::vector<Window*> children = wnd.children;
    for (Window* pChild : children) {
        if (pChild->state == WindowState::Destroying)
            SendDestroy(*pChild);
    }
}

void SendNcDestroy(Window& wnd)
{
    auto hold = Lock(&wnd);
    const std::vector<Window*> children = wnd.children;
    for (Window* pChild : children) {
        if (pChild->state == WindowState::Destroying)
            SendNcDestroy(*pChild);
    }
    // Sent after the loop, so a window still has its handle and object while its children get
    // their last message.
    SendMessage(wnd.hwnd, WM_NCDESTROY, 0, 0);
}

void MarkDestroying(Window& wnd)
{
    // The whole subtree is marked before any destroy message goes out. DestroyWindow refuses a
    // window in this state, so a handler cannot start a second destruction of it or of a
    // descendant.
    wnd.state = WindowState::Destroying;
    for (Window* pChild : wnd.children)
        MarkDestroying(*pChild);
}

// Takes the window and its descendants out of the table and the queue: their
// handles are invalid from here on. Objects still in a call live on through
// the caller's Lock.
void Remove(Window& wnd)
{
    State& wm = Wm();
    // A copy, because each nested Remove unlinks a child from this window while the loop runs.
    const std::vector<Window*> children = wnd.children;
    for (Window* pChild : children)
        Remove(*pChild);
    wnd.children.clear();
    CaretWindowGone(wnd);
    KillWindowTimers(wnd.hwnd);
    ForgetWindowMessages(wnd.hwnd);
    FreeUpdateRegion(wnd);
    if (wnd.hrgnWindow != nullptr) {
        DeleteObject(wnd.hrgnWindow);
        wnd.hrgnWindow = nullptr;
    }
    DestroyWindowMenus(wnd);
    // The shared state must not go on naming a handle that is about to leave the table; for the
    // capture the host is told as well.
    if (wm.hwndCapture == wnd.hwnd) {
        wm.hwndCapture = nullptr;
        platform::GetHost().CaptureChanged();
    }
    if (wm.hwndActive == wnd.hwnd)
        wm.hwndActive = nullptr;
    if (wm.hwndFocus == wnd.hwnd)
        wm.hwndFocus = nullptr;
    if (wm.hwndLastPress == wnd.hwnd)
        wm.hwndLastPress = nullptr;
    // A window that still has this one as owner, for example when creation failed and nothing
    // destroyed the owned windows, would otherwise keep a dangling pointer.
    for (auto& [handle, pOther] : wm.windows) {
        if (pOther->pOwner == &wnd)
            pOther->pOwner = nullptr;
    }
    // A modal loop running for this window is flagged as ended, as its window will not come back
    // to end it.
    for (ModalLoopState* pLoop : wm.modalLoops) {
        if (pLoop->hwnd == wnd.hwnd)
            pLoop->bEnded = true;
    }
    Unlink(wnd);
    // Pairs with the increment in CreateWindowEx; at 0 UnregisterClass accepts the class again.
    if (wnd.pClass)
        --wnd.pClass->nWindows;
    // Set before the erase, which may drop the last reference to the object. DestroyWindow reads
    // this state afterwards through its own hold.
    wnd.state = WindowState::Dead;
    wm.windows.erase(reinterpret_cast<uintptr_t>(wnd.hwnd));
}

}  // namespace
}  // namespace platform::wm

using namespace platform::wm;

platform::WindowCreationHook platform::SetWindowCreationHook(WindowCreationHook hook)
{
    // Returns the hook it replaces, so a caller can put it back later. There is one slot, and null
    // turns the hook off.
    WindowCreationHook previous = s_creationHook;
    s_creationHook = hook;
    return previous;
}

HWND CreateWindowEx(DWORD dwExStyle, LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, int X, int Y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                    LPVOID lpParam)
{
    auto cls = FindClass(lpClassName);
    if (!cls)
        return nullptr;
    Window* pParent = nullptr;
    Window* pOwner = nullptr;
    // A child must name a live parent. Any other window hangs under the desktop, and hWndParent
    // only gives its owner: a child passed there stands for its top-level window, and the desktop
    // means no owner.
    if (dwStyle & WS_CHILD) {
        pParent = FromHandle(hWndParent);
        if (pParent == nullptr)
            return nullptr;
    } else {
        pParent = &Desktop();
        if (hWndParent != nullptr) {
            Window* pGiven = FromHandle(hWndParent);
            if (pGiven == nullptr)
                return nullptr;
            pOwner = IsDesktop(pGiven) ? nullptr : TopLevelOf(*pGiven);
        }
        // Top-level windows clip their siblings always; overlapped ones have a caption.
        dwStyle |= WS_CLIPSIBLINGS;
        if (!(dwStyle & WS_POPUP))
            dwStyle |= WS_CAPTION;
    }

    State& wm = Wm();
    // This local reference keeps the object alive to the end of the function, even when a handler
    // destroys the window; only the handle lookup tells whether it still exists.
    auto wnd = std::make_shared<Window>();
    wnd->hwnd = reinterpret_cast<HWND>(wm.nNextHandle);
    wm.nNextHandle += 2;
    wnd->pClass = cls;
    wnd->proc = cls->proc;
    // The window stays hidden while the creation messages run. The visible bit survives in dwStyle
    // and is acted on at the end.
    wnd->style = dwStyle & ~WS_VISIBLE;
    wnd->exStyle = dwExStyle;
    // For a child, hMenu carries its identifier: a value of 5 cast to HMENU gives id 5.
    wnd->id = (dwStyle & WS_CHILD) ? reinterpret_cast<LONG_PTR>(hMenu) : 0;
    // A top-level window's hMenu is its menu bar, which it then owns.
    if (!(dwStyle & WS_CHILD) && IsMenu(hMenu))
        wnd->hMenuBar = hMenu;
    wnd->hInstance = hInstance;
    wnd->pOwner = pOwner;
    wnd->extra.assign(static_cast<size_t>(cls->cbWndExtra), 0);
    // From here on a failed creation has to pass through Remove, or the class would count a window
    // that does not exist.
    ++cls->nWindows;

    // CW_USEDEFAULT places and sizes top-level windows; children get 0.
    const bool bTop = !(dwStyle & WS_CHILD);
    // X alone decides for both coordinates, and nWidth for both sizes: a child with X =
    // CW_USEDEFAULT and Y = 30 lands at 0, 0.
    if (X == CW_USEDEFAULT) {
        X = bTop ? platform::kDefaultLeft : 0;
        Y = bTop ? platform::kDefaultTop : 0;
    }
    if (nWidth == CW_USEDEFAULT) {
        nWidth = bTop ? platform::kDefaultWidth : 0;
        nHeight = bTop ? platform::kDefaultHeight : 0;
    }
    // Negative sizes become 0, so that right and bottom do not fall before left and top. X = 10, Y
    // = 20 and 100 by 50 give {10, 20, 110, 70}.
    nWidth = std::max(nWidth, 0);
    nHeight = std::max(nHeight, 0);
    wnd->rcWindow = {X, Y, X + nWidth, Y + nHeight};
    // A placeholder until WM_NCCREATE has been accepted and CalcClientRect works out the real
    // client area.
    wnd->rcClient = wnd->rcWindow;
    wnd->rcNormal = wnd->rcWindow;
    wm.windows.emplace(reinterpret_cast<uintptr_t>(wnd->hwnd), wnd);
    // A new child goes below its siblings; a new top-level window above.
    LinkAt(*pParent, *wnd, bTop ? HWND_TOP : HWND_BOTTOM);
    const HWND hwnd = wnd->hwnd;

    // Holds the adjusted position, size and style, not the raw arguments. The hook and both
    // creation messages see the same structure, but changes made to it do not move or restyle the
    // window, whose fields are already set.
    CREATESTRUCT cs;
    cs.lpCreateParams = lpParam;
    cs.hInstance = hInstance;
    cs.hMenu = hMenu;
    cs.hwndParent = hWndParent;
    cs.cy = nHeight;
    cs.cx = nWidth;
    cs.y = Y;
    cs.x = X;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpWindowName;
    cs.lpszClass = lpClassName;
    cs.dwExStyle = dwExStyle;

    // A procedure that throws during creation leaves no half-made window.
    try {
        if (s_creationHook != nullptr) {
            s_creationHook(hwnd, &cs);
            if (FromHandle(hwnd) == nullptr)
                return nullptr;
        }
        if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
            if (FromHandle(hwnd) != nullptr) {
                // A window refused here never got WM_CREATE, so it gets WM_NCDESTROY without
                // WM_DESTROY. The state keeps a DestroyWindow call from that handler from running
                // the full sequence.
                wnd->state = WindowState::Destroying;
                SendMessage(hwnd, WM_NCDESTROY, 0, 0);
                Remove(*wnd);
            }
            return nullptr;
        }
        if (FromHandle(hwnd) == nullptr)
            return nullptr;
        wnd->rcClient = CalcClientRect(*wnd, wnd->rcWindow);
        wnd->state = WindowState::Alive;
        // By now the window is Alive, so a refusal takes the whole DestroyWindow path, WM_DESTROY
        // included.
        if (SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
            DestroyWindow(hwnd);
            return nullptr;
        }
        if (FromHandle(hwnd) == nullptr)
            return nullptr;
        // The rectangle is read now, so a resize done during WM_CREATE counts. The message carries
        // the client size: {13, 40, 107, 67} is sent as 94 by 27.
        SendMessage(
            hwnd, WM_SIZE, SIZE_RESTORED,
            MAKELONG(wnd->rcClient.right - wnd->rcClient.left, wnd->rcClient.bottom - wnd->rcClient.top));
        SendMessage(hwnd, WM_MOVE, 0, MAKELONG(wnd->rcClient.left, wnd->rcClient.top));
        if ((dwStyle & WS_CHILD) && !(dwExStyle & WS_EX_NOPARENTNOTIFY) && FromHandle(hwnd) != nullptr)
            SendMessage(pParent->hwnd, WM_PARENTNOTIFY, MAKELONG(WM_CREATE, wnd->id),
                        reinterpret_cast<LPARAM>(hwnd));
        if (FromHandle(hwnd) == nullptr)
            return nullptr;
        // Tests dwStyle because the window's own style had the bit removed. If both are set,
        // maximised wins over minimised.
        if (dwStyle & WS_VISIBLE) {
            if (dwStyle & WS_MAXIMIZE)
                ShowWindow(hwnd, SW_SHOWMAXIMIZED);
            else if (dwStyle & WS_MINIMIZE)
                ShowWindow(hwnd, SW_SHOWMINIMIZED);
            else
                ShowWindow(hwnd, SW_SHOW);
        }
    } catch (...) {
        // No destroy messages are sent on this path. The lookup skips a window that a nested
        // DestroyWindow has already removed.
        if (FromHandle(hwnd) != nullptr) {
            MarkDestroying(*wnd);
            Remove(*wnd);
        }
        throw;
    }
    return FromHandle(hwnd) != nullptr ? hwnd : nullptr;
}

HWND CreateWindow(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth,
                  int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
    return CreateWindowEx(0, lpClassName, lpWindowName, dwStyle, X, Y, nWidth, nHeight, hWndParent, hMenu,
                          hInstance, lpParam);
}

BOOL DestroyWindow(HWND hWnd)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || IsDesktop(pWnd) || pWnd->state == WindowState::Destroying)
        return FALSE;
    // Keeps the object readable after Remove has erased it from the table, for the state tests
    // below.
    auto hold = Lock(pWnd);
    Window& wnd = *pWnd;

    // Whatever a procedure throws on the way, the window and its
    // descendants leave the table: no half-destroyed window stays behind.
    try {
        if (wnd.style & WS_VISIBLE)
            SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        // Hiding runs window procedures, which may have destroyed the window or begun to. That
        // nested call then does the rest and this one answers FALSE; the same test follows each
        // later step up to the marking.
        if (FromHandle(hWnd) == nullptr || wnd.state == WindowState::Destroying)
            return FALSE;
        // Owned windows go first, each as a whole.
        if (wnd.IsTopLevel()) {
            // Handles are collected rather than pointers, because destroying one owned window may
            // take others with it; DestroyWindow just returns FALSE for a handle already gone.
            std::vector<HWND> owned;
            for (const auto& [handle, pOther] : Wm().windows) {
                if (pOther->pOwner == &wnd && pOther->state != WindowState::Dead)
                    owned.push_back(pOther->hwnd);
            }
            // Handles grow with each creation, so sorting destroys the oldest owned window first,
            // whatever the order of the table.
            std::sort(owned.begin(), owned.end());
            for (HWND h : owned)
                DestroyWindow(h);
        }
        if (FromHandle(hWnd) == nullptr || wnd.state == WindowState::Destroying)
            return FALSE;
        if (wnd.IsChild() && !(wnd.exStyle & WS_EX_NOPARENTNOTIFY) && wnd.pParent != nullptr)
            SendMessage(wnd.pParent->hwnd, WM_PARENTNOTIFY, MAKELONG(WM_DESTROY, wnd.id),
                        reinterpret_cast<LPARAM>(hWnd));
        if (FromHandle(hWnd) == nullptr || wnd.state == WindowState::Destroying)
            return FALSE;
        // A clipboard owner renders what it still owes while it can.
        platform::ClipboardWindowDestroying(hWnd);
        if (FromHandle(hWnd) == nullptr || wnd.state == WindowState::Destroying)
            return FALSE;
        // WM_KILLFOCUS may end the window itself.
        FocusLeaves(wnd);
        if (FromHandle(hWnd) == nullptr || wnd.state == WindowState::Destroying)
            return FALSE;
        MarkDestroying(wnd);
        if (Wm().hwndActive == hWnd)
            ActivateAnother(wnd);
        // Capture held by a descendant is given up too, since the whole subtree is going.
        if (Wm().hwndCapture == hWnd || IsChild(hWnd, Wm().hwndCapture))
            ReleaseCapture();
        // For a parent P with child C the order is WM_DESTROY to P, then C, and WM_NCDESTROY to C,
        // then P. Both rounds finish before any handle leaves the table.
        SendDestroy(wnd);
        SendNcDestroy(wnd);
    } catch (...) {
        if (wnd.state != WindowState::Dead) {
            MarkDestroying(wnd);
            Remove(wnd);
        }
        throw;
    }
    // Remove must not run twice for one window, or the class's window count would drop too far.
    if (wnd.state != WindowState::Dead)
        Remove(wnd);
    return TRUE;
}

BOOL IsWindow(HWND hWnd)
{
    return FromHandle(hWnd) != nullptr;
}
