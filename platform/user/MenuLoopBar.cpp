// The menu loop over a window's menu bar and system menu: the bar item
// selected and its popup opened under it (MenuBar.h gives the rectangles and
// shows the highlight), Left and Right moving between bar items, the pointer
// moving to another bar item while a popup is open, a press on the open item
// or outside closing the menu, and mnemonics of the bar's items.
#include "platform/user/Keyboard.h"
#include "platform/user/MenuBar.h"
#include "platform/user/MenuInternal.h"
#include "platform/user/MenuLoopInternal.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::menu {
namespace {

bool IsBarItem(const Loop& loop, int nItem)
{
    RECT rc;
    if (loop.bSystem)
        return nItem == 0;
    // The buttons a maximised MDI child adds at the bar's end track
    // themselves; its system menu at position 0 is a popup like the others.
    const UINT state = wm::MenuItemFlags(loop.hRoot, nItem);
    if (state == UINT(-1) || ((state & MF_BITMAP) && GetSubMenu(loop.hRoot, nItem) == nullptr))
        return false;
    return IsSelectable(loop.hRoot, nItem) && GetMenuBarItemRect(loop.hwndOwner, nItem, &rc);
}

// Where the popup of the bar item opens below (or above).
bool BarItemRect(const Loop& loop, int nItem, RECT& rc)
{
    if (loop.bSystem) {
        if (GetSystemMenuButtonRect(loop.hwndOwner, &rc))
            return true;
        // A window without the button: the menu hangs from the caption's
        // left end.
        RECT rcWindow;
        if (!GetWindowRect(loop.hwndOwner, &rcWindow))
            return false;
        const int nFrame = GetSystemMetrics(SM_CXFRAME);
        rc = RECT{rcWindow.left + nFrame, rcWindow.top + nFrame, rcWindow.left + nFrame + 1,
                  rcWindow.top + nFrame + GetSystemMetrics(SM_CYCAPTION)};
        return true;
    }
    return GetMenuBarItemRect(loop.hwndOwner, nItem, &rc) != FALSE;
}

HMENU BarItemMenu(const Loop& loop, int nItem)
{
    return loop.bSystem ? loop.hRoot : GetSubMenu(loop.hRoot, nItem);
}

void Hilite(const Loop& loop, int nItem, bool bOpen)
{
    if (!loop.bSystem && IsWindow(loop.hwndOwner))
        HiliteMenuBarItem(loop.hwndOwner, nItem, bOpen ? TRUE : FALSE);
}

// Selects the bar item and, when bOpen, opens its popup (its first item
// selected when opened by a key).
void SelectBarItem(Loop& loop, int nItem, bool bOpen, bool bByMouse)
{
    ClosePopupsFrom(loop, 0);
    loop.nBarItem = nItem;
    HMENU hPopup = BarItemMenu(loop, nItem);
    const bool bGrey = !loop.bSystem && (wm::MenuItemFlags(loop.hRoot, nItem) & (MF_GRAYED | MF_DISABLED));
    const bool bOpens = bOpen && hPopup != nullptr && !bGrey;
    Hilite(loop, nItem, bOpens);
    if (!loop.bSystem)
        SendMenuSelect(loop, loop.hRoot, nItem, bByMouse);
    if (!bOpens || LoopBroken(loop) || loop.bEnded)
        return;
    RECT rc;
    if (!BarItemRect(loop, nItem, rc))
        return;
    if (!OpenPopup(loop, hPopup, nItem, POINT{rc.left, rc.bottom}, rc, false)) {
        Hilite(loop, nItem, false);
        return;
    }
    if (!bByMouse && !loop.popups.empty())
        SelectItem(loop, 0, NextSelectable(hPopup, -1, 1), false);
}

int NextBarItem(const Loop& loop, int nFrom, int nStep)
{
    const int nCount = GetMenuItemCount(loop.hRoot);
    if (loop.bSystem || nCount <= 0)
        return nFrom;
    int n = nFrom;
    for (int i = 0; i < nCount; ++i) {
        n = n < 0 ? (nStep > 0 ? 0 : nCount - 1) : (n + nStep + nCount) % nCount;
        if (IsBarItem(loop, n))
            return n;
    }
    return nFrom;
}

// Enter or a mnemonic on a bar item: its popup opens, or its command is
// chosen.
void ActivateBarItem(Loop& loop, int nItem)
{
    if (BarItemMenu(loop, nItem) != nullptr) {
        SelectBarItem(loop, nItem, true, false);
        return;
    }
    const UINT state = wm::MenuItemFlags(loop.hRoot, nItem);
    if (state == UINT(-1) || (state & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)))
        return;
    loop.nCommand = GetMenuItemID(loop.hRoot, nItem);
    loop.hChosenMenu = loop.hRoot;
    loop.bChosen = true;
    loop.bEnded = true;
}

}  // namespace

bool BarOnKey(Loop& loop, UINT nKey)
{
    switch (nKey) {
    case VK_LEFT:
    case VK_RIGHT: {
        const int n = NextBarItem(loop, loop.nBarItem, nKey == VK_LEFT ? -1 : 1);
        SelectBarItem(loop, n, !loop.popups.empty(), false);
        return true;
    }
    case VK_DOWN:
    case VK_UP:
    case VK_RETURN:
        if (loop.popups.empty() && loop.nBarItem >= 0)
            ActivateBarItem(loop, loop.nBarItem);
        return true;
    case VK_ESCAPE:
        loop.bEnded = true;
        return true;
    default:
        return false;
    }
}

bool BarOnChar(Loop& loop, char ch)
{
    if (loop.bSystem)
        return false;
    const std::vector<int> items = ItemsWithMnemonic(loop.hRoot, ch);
    if (items.empty())
        return false;
    ActivateBarItem(loop, items.front());
    return true;
}

void BarOnMouse(Loop& loop, UINT message, POINT ptScreen)
{
    int nItem = -1;
    if (loop.bSystem) {
        RECT rc;
        if (GetSystemMenuButtonRect(loop.hwndOwner, &rc) && PtInRect(&rc, ptScreen))
            nItem = 0;
    } else {
        nItem = MenuBarItemFromPoint(loop.hwndOwner, ptScreen);
        if (nItem >= 0 && !IsBarItem(loop, nItem))
            nItem = -1;
    }
    switch (message) {
    case WM_MOUSEMOVE:
        // While a popup is open, pointing at another bar item opens its own.
        if (nItem >= 0 && nItem != loop.nBarItem && !loop.popups.empty())
            SelectBarItem(loop, nItem, true, true);
        break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
        // A command item of the bar itself is chosen where it is released.
        if (nItem >= 0 && nItem == loop.nBarItem && BarItemMenu(loop, nItem) == nullptr)
            ActivateBarItem(loop, nItem);
        break;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDBLCLK:
        if (nItem < 0 || (nItem == loop.nBarItem && !loop.popups.empty()))
            loop.bEnded = true;  // outside, or the open item again: the menu closes
        else
            SelectBarItem(loop, nItem, true, true);
        break;
    default:
        // Other buttons pressed outside close the menu.
        if (message != WM_MOUSEMOVE && nItem < 0 && message != WM_RBUTTONUP && message != WM_NCRBUTTONUP
            && message != WM_MBUTTONUP && message != WM_NCMBUTTONUP)
            loop.bEnded = true;
        break;
    }
}

}  // namespace platform::menu

using namespace platform::menu;

void TrackMenuBar(HWND hWnd, HMENU hMenu, int nItem, UINT flags)
{
    if (CurrentLoop() != nullptr || !IsWindow(hWnd))
        return;
    Loop loop;
    loop.hwndOwner = hWnd;
    loop.uFlags = flags;
    loop.bBar = true;
    loop.bSystem = (flags & kMenuLoopSystem) != 0;
    loop.hRoot = loop.bSystem ? (hMenu != nullptr ? hMenu : GetSystemMenu(hWnd, FALSE)) : hMenu;
    if (!IsMenu(loop.hRoot))
        return;
    const bool bByMouse = (flags & kMenuLoopByMouse) != 0;
    {
        LoopScope scope(loop);
        SendMessage(hWnd, WM_ENTERMENULOOP, FALSE, 0);
        if (!LoopBroken(loop))
            SendMessage(hWnd, WM_INITMENU, reinterpret_cast<WPARAM>(loop.hRoot), 0);
        if (!LoopBroken(loop)) {
            if (loop.bSystem)
                SelectBarItem(loop, 0, true, bByMouse);
            else if (nItem >= 0 && IsBarItem(loop, nItem))
                SelectBarItem(loop, nItem, true, bByMouse);
            else
                SelectBarItem(loop, NextBarItem(loop, -1, 1), false, false);
        }
        if (!LoopBroken(loop) && loop.nBarItem >= 0)
            RunLoop(loop);
        Hilite(loop, -1, false);
        FinishLoop(loop, false);
    }
}
