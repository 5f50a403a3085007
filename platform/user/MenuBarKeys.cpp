// What opens the menu bar and the system menu: Alt pressed and released
// alone and F10 (the bar, first item selected), Alt with a bar item's
// mnemonic (that item opened; no match beeps), Alt+Space (the system menu),
// Alt+minus in an MDI child (the child's system menu), a press on the bar or
// the caption's icon. Each becomes WM_SYSCOMMAND (SC_KEYMENU, SC_MOUSEMENU),
// whose default runs the menu loop. The system menu's states follow the
// window's; a maximised child's buttons in its frame's bar are tracked here.
#include "platform/user/MenuBarInternal.h"

#include "platform/user/Keyboard.h"
#include "platform/user/MenuInternal.h"
#include "platform/user/MenuLoop.h"
#include "platform/user/MessageBox.h"
#include "platform/user/Mnemonic.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/SysCommand.h"
#include "platform/user/UserInternal.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// The first bar item whose mnemonic is ch (A-Z folded); -1 for none.
int FindMnemonic(HMENU hMenu, char ch)
{
    const Menu* menu = MenuFromHandle(hMenu);
    if (menu == nullptr || ch == 0)
        return -1;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const MenuItem& item = menu->items[i];
        if (item.IsSeparator() || (item.flags & (MF_BITMAP | MF_OWNERDRAW)))
            continue;
        const char mnemonic = MnemonicOf(item.text);
        if (mnemonic != 0 && mnemonic == FoldAscii(ch))
            return static_cast<int>(i);
    }
    return -1;
}

bool IsMdiChild(const Window& wnd)
{
    return wnd.IsChild() && (wnd.exStyle & WS_EX_MDICHILD) != 0;
}

// The frame whose bar shows a maximised MDI child's system menu at
// position 0; null when no bar does.
HWND FrameShowingSystemMenuOf(HWND hwndChild)
{
    Window* pWnd = FromHandle(hwndChild);
    if (pWnd == nullptr || pWnd->hSysMenu == nullptr)
        return nullptr;
    const HWND hwndRoot = GetAncestor(hwndChild, GA_ROOT);
    const HMENU hBar = GetMenu(hwndRoot);
    return hBar != nullptr && GetSubMenu(hBar, 0) == pWnd->hSysMenu ? hwndRoot : nullptr;
}

void OpenSystemMenu(HWND hwnd, UINT flags)
{
    Window* pWnd = FromHandle(hwnd);
    if (pWnd == nullptr || !(pWnd->style & WS_SYSMENU))
        return;
    // A maximised child's menu opens from its place in the frame's bar.
    if (const HWND hwndFrame = IsMdiChild(*pWnd) ? FrameShowingSystemMenuOf(hwnd) : nullptr) {
        UpdateSystemMenuStates(hwnd);
        TrackMenuBar(hwndFrame, GetMenu(hwndFrame), 0, flags);
        return;
    }
    UpdateSystemMenuStates(hwnd);
    TrackMenuBar(hwnd, GetSystemMenu(hwnd, FALSE), -1, flags | kMenuLoopSystem);
}

// Holds the capture while a bar button is down: it looks pushed while the
// pointer is over it, and releasing it there sends its command to the
// maximised child. Losing the capture cancels.
void TrackBarButton(HWND hwnd, int nItem, UINT command)
{
    const HMENU hBar = GetMenu(hwnd);
    const HWND hwndChild = GetSystemMenuWindow(GetSubMenu(hBar, 0));
    auto showPushed = [&](bool bPushed) {
        Window* pWnd = FromHandle(hwnd);
        const UINT nPushed = bPushed ? command : 0;
        if (pWnd == nullptr || pWnd->nBarButtonPushed == nPushed)
            return;
        pWnd->nBarButtonPushed = nPushed;
        if (IsVisible(*pWnd))
            SendMessage(hwnd, WM_NCPAINT, 1, 0);
    };
    bool bOver = true;
    bool bReleased = false;
    SetCapture(hwnd);
    showPushed(true);
    RunModalLoop(
        ModalKind::Capture, hwnd, [&] { return bReleased || GetCapture() != hwnd || !IsWindow(hwnd); },
        [&](MSG& msg) {
            if (msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP)
                return msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST;
            bOver = MenuBarItemFromPoint(hwnd, msg.pt) == nItem;
            showPushed(bOver);
            bReleased = msg.message == WM_LBUTTONUP;
            return true;
        });
    if (GetCapture() == hwnd)
        ReleaseCapture();
    showPushed(false);
    if (bReleased && bOver && IsWindow(hwndChild) && GetMenu(hwnd) == hBar)
        SendMessage(hwndChild, WM_SYSCOMMAND, command, 0);
}

}  // namespace

void UpdateSystemMenuStates(HWND hwnd)
{
    Window* pWnd = FromHandle(hwnd);
    if (pWnd == nullptr)
        return;
    const HMENU hMenu = GetSystemMenu(hwnd, FALSE);
    const DWORD style = pWnd->style;
    const bool bMin = (style & WS_MINIMIZE) != 0;
    const bool bMax = (style & WS_MAXIMIZE) != 0;
    const bool bNoClose = (GetClassLong(hwnd, GCL_STYLE) & CS_NOCLOSE) != 0;
    auto enable = [&](UINT command, bool bEnabled) {
        EnableMenuItem(hMenu, command, MF_BYCOMMAND | (bEnabled ? MF_ENABLED : MF_GRAYED));
    };
    enable(SC_RESTORE, bMin || bMax);
    enable(SC_MOVE, !bMax);
    enable(SC_SIZE, (style & WS_THICKFRAME) && !bMin && !bMax);
    enable(SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !bMin);
    enable(SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !bMax);
    enable(SC_CLOSE, !bNoClose);
    // Close is the default item, shown bold.
    Menu* owner = nullptr;
    if (MenuItem* item = FindMenuItem(hMenu, SC_CLOSE, MF_BYCOMMAND, &owner);
        item != nullptr && owner != nullptr && owner->hMenu == hMenu)
        item->flags |= MF_DEFAULT;
}

bool TakeMenuKeyUp(HWND hwnd, WPARAM vk)
{
    State& wm = Wm();
    if ((vk != VK_MENU && vk != VK_F10) || wm.nMenuKeyAlone != vk)
        return false;
    wm.nMenuKeyAlone = 0;
    // Shift+F10 asks for a context menu, Ctrl+F10 belongs to the program.
    if (vk == VK_F10 && (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0))
        return false;
    const HWND hwndRoot = GetAncestor(hwnd, GA_ROOT);
    SendMessage(hwndRoot != nullptr ? hwndRoot : hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
    return true;
}

void DefSysChar(HWND hwnd, WPARAM ch)
{
    Window* pWnd = FromHandle(hwnd);
    if (pWnd == nullptr)
        return;
    // Alt+minus opens the system menu of the MDI child holding the focus.
    if (ch == '-') {
        for (Window* p = pWnd; p != nullptr && !IsDesktop(p); p = p->pParent) {
            if (IsMdiChild(*p)) {
                SendMessage(p->hwnd, WM_SYSCOMMAND, SC_KEYMENU, '-');
                return;
            }
        }
    }
    const HWND hwndRoot = GetAncestor(hwnd, GA_ROOT);
    SendMessage(hwndRoot != nullptr ? hwndRoot : hwnd, WM_SYSCOMMAND, SC_KEYMENU,
                static_cast<LPARAM>(ch & 0xFF));
}

void DefKeyMenu(HWND hwnd, LPARAM lParam)
{
    Window* pWnd = FromHandle(hwnd);
    if (pWnd == nullptr)
        return;
    const char ch = static_cast<char>(lParam & 0xFF);
    if (ch == ' ' && !pWnd->IsChild()) {
        OpenSystemMenu(hwnd, kMenuLoopByKey);
        return;
    }
    if (ch == '-' && IsMdiChild(*pWnd) && (pWnd->style & WS_SYSMENU)) {
        OpenSystemMenu(hwnd, kMenuLoopByKey);
        return;
    }
    const HMENU hBar = WindowMenuBar(*pWnd);
    if (ch == 0) {
        // Alt alone or F10: the bar's loop with its first item selected.
        if (hBar != nullptr)
            TrackMenuBar(hwnd, hBar, -1, kMenuLoopByKey);
        return;
    }
    const int nItem = FindMnemonic(hBar, ch);
    if (nItem < 0) {
        MessageBeep(0);
        return;
    }
    TrackMenuBar(hwnd, hBar, nItem, kMenuLoopByKey);
}

void DefMouseMenu(HWND hwnd, WPARAM wParam, LPARAM lParam)
{
    Window* pWnd = FromHandle(hwnd);
    if (pWnd == nullptr)
        return;
    if ((wParam & 0x000F) == HTSYSMENU) {
        OpenSystemMenu(hwnd, kMenuLoopByMouse);
        return;
    }
    const HMENU hBar = WindowMenuBar(*pWnd);
    const POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
    const int nItem = MenuBarItemFromPoint(hwnd, pt);
    if (hBar == nullptr || nItem < 0)
        return;
    if (const UINT command = MenuBarButtonCommand(hBar, nItem)) {
        if (!(GetMenuState(hBar, static_cast<UINT>(nItem), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)))
            TrackBarButton(hwnd, nItem, command);
        return;
    }
    TrackMenuBar(hwnd, hBar, nItem, kMenuLoopByMouse);
}

}  // namespace platform::wm
