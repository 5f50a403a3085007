// The defaults of an MDI frame (DefFrameProc) and of its children
// (DefMDIChildProc), CreateMDIWindow and the children's keys (Ctrl+F4 closes,
// Ctrl+F6 goes to the next child).
#include "platform/user/MdiClient.h"

#include "platform/user/Keyboard.h"
#include "platform/user/MdiInternal.h"
#include "platform/user/Window.h"

using namespace platform::mdi;

// Turns messages reaching an MDI frame or its children into WM_MDI* requests to the client window
// between them. Both default procedures look the client up first and act as plain DefWindowProc
// when there is none. Ctrl keys and the buttons in the frame's bar go to the active child as
// WM_SYSCOMMAND, which the child's default passes on to the client. Nothing here sets hwndActive
// directly; it is only read to choose a target.
LRESULT DefFrameProc(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    ClientState* pState = StateOf(hWndMDIClient);
    if (pState == nullptr)
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    switch (uMsg) {
    case WM_SIZE: {
        // The client fills the frame's client area.
        RECT rc;
        GetClientRect(hWnd, &rc);
        // A client rectangle starts at 0,0, so right and bottom are its width and height.
        MoveWindow(hWndMDIClient, 0, 0, rc.right, rc.bottom, TRUE);
        return 0;
    }
    case WM_SETTEXT:
        // The frame's own title; the caption adds the maximised child's.
        pState->strFrameTitle = lParam != 0 ? reinterpret_cast<LPCTSTR>(lParam) : "";
        // The stored title is the bare one, so with "Frame" stored and a maximised child "Doc" the
        // caption becomes "Frame - [Doc]". The default is not called with the bare text, which
        // would drop the child's part.
        UpdateFrameCaption(hWndMDIClient);
        return TRUE;
    case WM_SETFOCUS:
        SetFocus(hWndMDIClient);
        return 0;
    case WM_COMMAND: {
        // The window list: the nth child created has command idFirstChild + n.
        const UINT id = LOWORD(wParam);
        // An idFirstChild of 0 means there is no window list. With idFirstChild 100, command 102
        // activates the child whose id is 102; an id no child has falls through to the checks
        // below.
        if (pState->idFirstChild != 0 && id >= pState->idFirstChild) {
            for (HWND h : Children(hWndMDIClient, false)) {
                if (static_cast<UINT>(GetDlgCtrlID(h)) == id) {
                    if (IsIconic(h) || !IsWindowVisible(h))
                        ShowWindow(h, SW_RESTORE);
                    SendMessage(hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(h), 0);
                    return 0;
                }
            }
        }
        // A maximised child's system menu or buttons in the frame's bar,
        // chosen as menu commands, are the child's system commands.
        if (id >= 0xF000u && pState->hwndActive != nullptr && IsZoomed(pState->hwndActive)) {
            // For example, the bar's restore button arrives as WM_COMMAND with SC_RESTORE, and
            // DefMDIChildProc turns it into WM_MDIRESTORE.
            SendMessage(pState->hwndActive, WM_SYSCOMMAND, id, 0);
            return 0;
        }
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    }
    default:
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    }
}

LRESULT DefMDIChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const HWND hwndClient = ClientOf(hWnd);
    if (hwndClient == nullptr)
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    ClientState* pState = StateOf(hwndClient);
    switch (uMsg) {
    case WM_CHILDACTIVATE:
        // Raised or shown by SetWindowPos without SWP_NOACTIVATE.
        if (IsWindowVisible(hWnd))
            SendMessage(hwndClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
        return 0;
    case WM_MOUSEACTIVATE:
    case WM_SETFOCUS:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
        // A press in an inactive child activates it, also while the frame is active.
        if (pState->hwndActive != hWnd && IsWindowVisible(hWnd))
            SendMessage(hwndClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hWnd), 0);
        // Activation sends messages that can run program code, and that code may destroy this
        // child; the default must not then get a dead handle.
        if (!IsWindow(hWnd))
            return 0;
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    case WM_CLOSE:
        SendMessage(hwndClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hWnd), 0);
        return 0;
    case WM_DESTROY:
        // Destroyed without WM_MDIDESTROY: activation still passes on.
        ChildGoing(hwndClient, hWnd);
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    case WM_SETTEXT: {
        // The default stores the new title first, because the caption and the window list are
        // rebuilt from the window's text.
        const LRESULT result = DefWindowProc(hWnd, uMsg, wParam, lParam);
        if (pState->hwndActive == hWnd && IsZoomed(hWnd))
            UpdateFrameCaption(hwndClient);
        RefreshWindowList(hwndClient);
        return result;
    }
    case WM_SYSCOMMAND:
        // The system uses the low four bits of the command itself, so they are masked off: 0xF032
        // from a caption double-click becomes 0xF030, SC_MAXIMIZE.
        switch (wParam & 0xFFF0u) {
        case SC_MAXIMIZE:
            SendMessage(hwndClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hWnd), 0);
            return 0;
        case SC_RESTORE:
            SendMessage(hwndClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hWnd), 0);
            return 0;
        case SC_NEXTWINDOW:
            SendMessage(hwndClient, WM_MDINEXT, reinterpret_cast<WPARAM>(hWnd), 0);
            return 0;
        case SC_PREVWINDOW:
            // A nonzero lParam asks WM_MDINEXT for the previous child, zero for the next.
            SendMessage(hwndClient, WM_MDINEXT, reinterpret_cast<WPARAM>(hWnd), 1);
            return 0;
        default:
            return DefWindowProc(hWnd, uMsg, wParam, lParam);
        }
    default:
        return DefWindowProc(hWnd, uMsg, wParam, lParam);
    }
}

HWND CreateMDIWindow(LPCTSTR lpClassName, LPCTSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth,
                     int nHeight, HWND hWndParent, HINSTANCE hInstance, LPARAM lParam)
{
    MDICREATESTRUCT cs;
    cs.szClass = lpClassName;
    cs.szTitle = lpWindowName;
    cs.hOwner = hInstance;
    cs.x = X;
    cs.y = Y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.style = dwStyle;
    cs.lParam = lParam;
    // SendMessage returns only after the client has handled the request, so the local structure
    // outlives its use there.
    return reinterpret_cast<HWND>(SendMessage(hWndParent, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&cs)));
}

BOOL TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg)
{
    ClientState* pState = StateOf(hWndClient);
    if (pState == nullptr || lpMsg == nullptr || pState->hwndActive == nullptr)
        return FALSE;
    if (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)
        return FALSE;
    // The high bit of GetKeyState means the key is down: Ctrl must be held and Alt must not, so
    // Alt+F4 is left to the frame.
    if (!(GetKeyState(VK_CONTROL) & 0x8000) || (GetKeyState(VK_MENU) & 0x8000))
        return FALSE;
    WPARAM command = 0;
    if (lpMsg->wParam == VK_F4)
        command = SC_CLOSE;
    else if (lpMsg->wParam == VK_F6)
        command = (GetKeyState(VK_SHIFT) & 0x8000) ? SC_PREVWINDOW : SC_NEXTWINDOW;
    else
        return FALSE;
    // SC_CLOSE reaches the child's WM_CLOSE through DefWindowProc, so the child can still refuse
    // to close; the key counts as taken either way.
    SendMessage(pState->hwndActive, WM_SYSCOMMAND, command, 0);
    return TRUE;
}
