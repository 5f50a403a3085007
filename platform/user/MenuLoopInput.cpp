// The input of the menu loop: the pointer moving over the popups (selecting,
// opening submenus at once, scrolling on the arrow areas), presses and
// releases (a release on an item chooses it, a press outside every popup
// closes the menu), the wheel, the keys (arrows, Home, End, Enter, Esc, Alt
// and F10) and mnemonics, with WM_MENUCHAR for a character no item takes.
#include <algorithm>

#include "platform/user/Keyboard.h"
#include "platform/user/MenuInternal.h"
#include "platform/user/MenuLoopInternal.h"
#include "platform/user/Mnemonic.h"
#include "platform/user/Paint.h"
#include "platform/user/Window.h"

namespace platform::menu {
namespace {

// The deepest open popup under a screen point; -1 for none.
int PopupAt(const Loop& loop, POINT pt)
{
    for (size_t i = loop.popups.size(); i-- > 0;) {
        RECT rc;
        if (GetWindowRect(loop.popups[i]->hwnd, &rc) && PtInRect(&rc, pt))
            return static_cast<int>(i);
    }
    return -1;
}

void StopScrolling(Loop& loop)
{
    for (auto& popup : loop.popups)
        StartScrolling(*popup, 0);
}

// The item opening the submenu shown next to it keeps its highlight.
bool HasOpenChild(const Loop& loop, size_t nPopup)
{
    return nPopup + 1 < loop.popups.size()
        && loop.popups[nPopup + 1]->nParentItem == loop.popups[nPopup]->nSelected;
}

void OnMouseMove(Loop& loop, POINT pt)
{
    if (pt.x == loop.ptLastMove.x && pt.y == loop.ptLastMove.y)
        return;
    loop.ptLastMove = pt;
    const int k = PopupAt(loop, pt);
    if (k < 0) {
        StopScrolling(loop);
        if (!loop.popups.empty() && !HasOpenChild(loop, loop.popups.size() - 1))
            SelectItem(loop, loop.popups.size() - 1, -1, true);
        if (loop.bBar)
            BarOnMouse(loop, WM_MOUSEMOVE, pt);
        return;
    }
    Popup& popup = *loop.popups[size_t(k)];
    const int nItem = PopupItemAt(popup, pt);
    if (nItem == -2 || nItem == -3) {
        StartScrolling(popup, nItem == -2 ? -1 : 1);
        return;
    }
    StopScrolling(loop);
    if (nItem < 0)
        return;
    // Pointing into a popup closes the submenus opened from another item.
    if (size_t(k) + 1 < loop.popups.size() && loop.popups[size_t(k) + 1]->nParentItem != nItem)
        ClosePopupsFrom(loop, size_t(k) + 1);
    SelectItem(loop, size_t(k), IsSelectable(popup.hMenu, nItem) ? nItem : -1, true);
    if (LoopBroken(loop) || loop.bEnded || size_t(k) >= loop.popups.size())
        return;
    if (GetSubMenu(loop.popups[size_t(k)]->hMenu, nItem) != nullptr && size_t(k) + 1 == loop.popups.size()
        && loop.popups[size_t(k)]->nSelected == nItem)
        OpenSubmenu(loop, size_t(k), false);
}

bool ButtonChooses(const Loop& loop, UINT message)
{
    if (message == WM_LBUTTONUP || message == WM_NCLBUTTONUP)
        return true;
    const bool bRight = message == WM_RBUTTONUP || message == WM_NCRBUTTONUP;
    return bRight && !loop.bBar && (loop.uFlags & TPM_RIGHTBUTTON);
}

void OnButtonDown(Loop& loop, UINT message, POINT pt)
{
    loop.ptLastMove = pt;
    const int k = PopupAt(loop, pt);
    if (k < 0) {
        if (loop.bBar)
            BarOnMouse(loop, message, pt);
        else
            loop.bEnded = true;  // a press outside closes the menu; the press goes nowhere
        return;
    }
    Popup& popup = *loop.popups[size_t(k)];
    const int nItem = PopupItemAt(popup, pt);
    if (nItem == -2 || nItem == -3) {
        HDC hdc = GetDC(popup.hwnd);
        ScrollBy(popup, (nItem == -2 ? -1 : 1) * ItemHeight(hdc));
        ReleaseDC(popup.hwnd, hdc);
        return;
    }
    if (nItem < 0 || !IsSelectable(popup.hMenu, nItem))
        return;
    if (size_t(k) + 1 < loop.popups.size() && loop.popups[size_t(k) + 1]->nParentItem != nItem)
        ClosePopupsFrom(loop, size_t(k) + 1);
    SelectItem(loop, size_t(k), nItem, true);
    if (!LoopBroken(loop) && !loop.bEnded && GetSubMenu(popup.hMenu, nItem) != nullptr
        && size_t(k) + 1 == loop.popups.size())
        OpenSubmenu(loop, size_t(k), false);
}

void OnButtonUp(Loop& loop, UINT message, POINT pt)
{
    const int k = PopupAt(loop, pt);
    if (k < 0) {
        if (loop.bBar)
            BarOnMouse(loop, message, pt);
        return;
    }
    if (!ButtonChooses(loop, message))
        return;
    Popup& popup = *loop.popups[size_t(k)];
    const int nItem = PopupItemAt(popup, pt);
    if (nItem >= 0 && GetSubMenu(popup.hMenu, nItem) == nullptr)
        ActivateItem(loop, size_t(k), nItem, true);
}

void OnWheel(Loop& loop, POINT pt, int nDelta)
{
    int k = PopupAt(loop, pt);
    if (k < 0)
        k = static_cast<int>(loop.popups.size()) - 1;
    if (k < 0)
        return;
    Popup& popup = *loop.popups[size_t(k)];
    HDC hdc = GetDC(popup.hwnd);
    const int nLine = ItemHeight(hdc);
    ReleaseDC(popup.hwnd, hdc);
    ScrollBy(popup, -nDelta / WHEEL_DELTA * 3 * nLine);
}

}  // namespace

// The items of a menu whose mnemonic is ch, in order.
std::vector<int> ItemsWithMnemonic(HMENU hMenu, char ch)
{
    std::vector<int> out;
    const char key = FoldAscii(ch);
    wm::Menu* menu = wm::MenuFromHandle(hMenu);
    if (menu == nullptr || key == 0)
        return out;
    for (size_t i = 0; i < menu->items.size(); ++i) {
        const wm::MenuItem& item = menu->items[i];
        if (!item.IsSeparator() && !(item.flags & MF_OWNERDRAW) && MnemonicOf(item.text) == key)
            out.push_back(static_cast<int>(i));
    }
    return out;
}

namespace {

void OnChar(Loop& loop, char ch)
{
    if (static_cast<unsigned char>(ch) < 0x20)
        return;
    if (loop.popups.empty()) {
        if (loop.bBar)
            BarOnChar(loop, ch);
        return;
    }
    const size_t k = loop.popups.size() - 1;
    HMENU hMenu = loop.popups[k]->hMenu;
    const std::vector<int> items = ItemsWithMnemonic(hMenu, ch);
    if (items.size() == 1) {
        ActivateItem(loop, k, items.front(), false);
        return;
    }
    if (items.size() > 1) {
        // Several share the key: each press moves to the next of them.
        const int nSel = loop.popups[k]->nSelected;
        auto it = std::upper_bound(items.begin(), items.end(), nSel);
        SelectItem(loop, k, it != items.end() ? *it : items.front(), false);
        return;
    }
    if (!Notifies(loop))
        return;
    const UINT flags = MF_POPUP | (loop.bSystem ? MF_SYSMENU : 0u);
    const LRESULT answer = SendMessage(loop.hwndOwner, WM_MENUCHAR,
                                       MAKELONG(static_cast<unsigned char>(ch), flags),
                                       reinterpret_cast<LPARAM>(hMenu));
    if (LoopBroken(loop) || loop.bEnded || k >= loop.popups.size() || loop.popups[k]->hMenu != hMenu)
        return;
    const int nItem = LOWORD(answer);
    switch (HIWORD(answer)) {
    case MNC_EXECUTE:
        ActivateItem(loop, k, nItem, false);
        break;
    case MNC_SELECT:
        if (IsSelectable(hMenu, nItem))
            SelectItem(loop, k, nItem, false);
        break;
    case MNC_CLOSE:
        loop.bEnded = true;
        break;
    default:
        break;
    }
}

void OnKeyDown(Loop& loop, MSG& msg)
{
    const UINT nKey = static_cast<UINT>(msg.wParam);
    if (nKey == VK_MENU || nKey == VK_F10) {
        // Alt or F10 leaves the menu, as Esc leaves every popup at once.
        loop.bEnded = true;
        return;
    }
    if (loop.popups.empty()) {
        if (!(loop.bBar && BarOnKey(loop, nKey)))
            TranslateMessage(&msg);
        return;
    }
    const size_t k = loop.popups.size() - 1;
    Popup& popup = *loop.popups[k];
    switch (nKey) {
    case VK_UP:
    case VK_DOWN:
        SelectItem(loop, k, NextSelectable(popup.hMenu, popup.nSelected, nKey == VK_UP ? -1 : 1), false);
        break;
    case VK_HOME:
        SelectItem(loop, k, NextSelectable(popup.hMenu, -1, 1), false);
        break;
    case VK_END:
        SelectItem(loop, k, NextSelectable(popup.hMenu, -1, -1), false);
        break;
    case VK_RIGHT:
        if (popup.nSelected >= 0 && GetSubMenu(popup.hMenu, popup.nSelected) != nullptr)
            OpenSubmenu(loop, k, true);
        else if (loop.bBar)
            BarOnKey(loop, nKey);
        break;
    case VK_LEFT:
        if (k > 0)
            ClosePopupsFrom(loop, k);
        else if (loop.bBar)
            BarOnKey(loop, nKey);
        break;
    case VK_RETURN:
        if (popup.nSelected >= 0)
            ActivateItem(loop, k, popup.nSelected, false);
        break;
    case VK_ESCAPE:
        // Esc closes the innermost popup; the last one ends the loop. On a
        // bar entered from the keyboard the bar item stays selected for the
        // next key; a menu opened by a press ends, so the window's own keys
        // work again at once.
        if (k > 0 || (loop.bBar && !(loop.uFlags & kMenuLoopByMouse)))
            ClosePopupsFrom(loop, k);
        else
            loop.bEnded = true;
        break;
    default:
        // A character key becomes WM_CHAR for the mnemonics.
        TranslateMessage(&msg);
        break;
    }
}

}  // namespace

bool HandleLoopMessage(Loop& loop, MSG& msg)
{
    switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        OnMouseMove(loop, msg.pt);
        return true;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDBLCLK:
        OnButtonDown(loop, msg.message, msg.pt);
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONUP:
        OnButtonUp(loop, msg.message, msg.pt);
        return true;
    case WM_MOUSEWHEEL:
        OnWheel(loop, msg.pt, static_cast<short>(HIWORD(msg.wParam)));
        return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKeyDown(loop, msg);
        return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_DEADCHAR:
        return true;
    case WM_CHAR:
    case WM_SYSCHAR:
        OnChar(loop, static_cast<char>(msg.wParam));
        return true;
    default:
        return false;
    }
}

}  // namespace platform::menu
