// The menu loop: TrackPopupMenu and EndMenu, the loop's run as a
// ModalKind::Menu modal loop under the mouse capture, the owner's
// notifications in their order (WM_ENTERMENULOOP, WM_INITMENU,
// WM_INITMENUPOPUP, WM_MENUSELECT, WM_ENTERIDLE, WM_EXITMENULOOP, then the
// command), selecting, opening and choosing items, and the queries hosts and
// the test driver make. The input is handled in MenuLoopInput.cpp.
#include "platform/user/MenuLoop.h"

#include "platform/user/MenuBar.h"
#include "platform/user/MenuInternal.h"
#include "platform/user/MenuLoopInternal.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Mouse.h"
#include "platform/user/SysCommand.h"
#include "platform/user/Window.h"

namespace platform::menu {
namespace {

// The running loop's state, which lives on the stack of the function that runs it. LoopScope sets
// and clears this pointer, and a null here is what lets a new loop start.
Loop* g_pLoop = nullptr;

}  // namespace

LoopScope::LoopScope(Loop& loop)
    : m_loop(loop)
{
    g_pLoop = &loop;
    wm::SetTrackedMenu(loop.hRoot);
}

// Cleans up however the scope is left, even if FinishLoop has already closed the popups. The
// capture is released only while the owner holds it, so a window that took it meanwhile keeps it.
LoopScope::~LoopScope()
{
    ClosePopupsFrom(m_loop, 0);
    if (m_loop.hwndOwner != nullptr && GetCapture() == m_loop.hwndOwner)
        ReleaseCapture();
    wm::SetTrackedMenu(nullptr);
    g_pLoop = nullptr;
}

Loop* CurrentLoop()
{
    return g_pLoop;
}

bool Notifies(const Loop& loop)
{
    // A bar loop's uFlags hold kMenuLoop bits, not TPM_ ones, so TPM_NONOTIFY is tested only for a
    // popup loop.
    return loop.bBar || !(loop.uFlags & TPM_NONOTIFY);
}

// A message sent to the owner may end in the window or the menu being destroyed, so callers ask
// this again after a send before they go on.
bool LoopBroken(const Loop& loop)
{
    return !IsWindow(loop.hwndOwner) || !IsMenu(loop.hRoot);
}

void SendMenuSelect(Loop& loop, HMENU hMenu, int nItem, bool bByMouse)
{
    if (!Notifies(loop) || LoopBroken(loop))
        return;
    const UINT state = wm::MenuItemFlags(hMenu, nItem);
    if (state == UINT(-1))
        return;
    const bool bPopup = GetSubMenu(hMenu, nItem) != nullptr;
    // A popup item is named by its position, a command item by its command.
    const UINT nId = bPopup ? UINT(nItem) : GetMenuItemID(hMenu, nItem);
    // The low byte and the two higher kind bits are kept, and MF_POPUP is worked out afresh from
    // the submenu. A checked popup at position 2, picked by mouse outside a system menu, sends 2
    // in the low word and MF_CHECKED | MF_HILITE | MF_POPUP | MF_MOUSESELECT in the high one.
    UINT flags = (state & 0xFFu & ~MF_POPUP) | (state & (MF_SEPARATOR | MF_OWNERDRAW)) | MF_HILITE;
    if (bPopup)
        flags |= MF_POPUP;
    if (bByMouse)
        flags |= MF_MOUSESELECT;
    if (loop.bSystem)
        flags |= MF_SYSMENU;
    SendMessage(loop.hwndOwner, WM_MENUSELECT, MAKELONG(nId & 0xFFFFu, flags & 0xFFFFu),
                reinterpret_cast<LPARAM>(hMenu));
}

void SelectItem(Loop& loop, size_t nPopup, int nItem, bool bByMouse)
{
    if (nPopup >= loop.popups.size())
        return;
    Popup& popup = *loop.popups[nPopup];
    if (nItem >= static_cast<int>(popup.boxes.size()))
        nItem = -1;
    // Keeps repeated mouse moves over one item from repainting it and sending WM_MENUSELECT again.
    if (popup.nSelected == nItem)
        return;
    const RECT rcOld = PopupItemRect(popup, popup.nSelected);
    popup.nSelected = nItem;
    InvalidateRect(popup.hwnd, &rcOld, FALSE);
    if (nItem < 0)
        return;
    ScrollIntoView(popup, nItem);
    // Measured after ScrollIntoView, which may have moved the items.
    const RECT rcNew = PopupItemRect(popup, nItem);
    InvalidateRect(popup.hwnd, &rcNew, FALSE);
    SendMenuSelect(loop, popup.hMenu, nItem, bByMouse);
}

bool IsSelectable(HMENU hMenu, int nItem)
{
    const UINT state = wm::MenuItemFlags(hMenu, nItem);
    return state != UINT(-1) && !(state & MF_SEPARATOR);
}

int NextSelectable(HMENU hMenu, int nFrom, int nStep)
{
    const int nCount = GetMenuItemCount(hMenu);
    if (nCount <= 0)
        return -1;
    int n = nFrom;
    for (int i = 0; i < nCount; ++i) {
        // Wraps at both ends: with 5 items, 4 and step 1 give (4 + 1 + 5) % 5 = 0, and 0 with step
        // -1 gives 4. From -1 it starts at the first or last item. With a step of one from a real
        // item, the last try is nFrom itself, so a lone selectable item finds itself.
        n = n < 0 ? (nStep > 0 ? 0 : nCount - 1) : (n + nStep + nCount) % nCount;
        if (IsSelectable(hMenu, n))
            return n;
    }
    return -1;
}

bool OpenSubmenu(Loop& loop, size_t nPopup, bool bSelectFirst)
{
    if (nPopup >= loop.popups.size())
        return false;
    // Deeper popups close first, so that the parent is the last one in the list when its submenu
    // opens.
    ClosePopupsFrom(loop, nPopup + 1);
    Popup& parent = *loop.popups[nPopup];
    const int nItem = parent.nSelected;
    HMENU hSub = GetSubMenu(parent.hMenu, nItem);
    if (hSub == nullptr || (wm::MenuItemFlags(parent.hMenu, nItem) & (MF_GRAYED | MF_DISABLED)))
        return false;
    RECT rcItem = PopupItemRect(parent, nItem);
    MapWindowPoints(parent.hwnd, nullptr, reinterpret_cast<POINT*>(&rcItem), 2);
    RECT rcParent;
    GetWindowRect(parent.hwnd, &rcParent);
    // The anchor has the item's height but the whole popup's width, so the submenu is placed from
    // the parent's right edge, level with the item.
    const RECT rcAnchor{rcParent.left, rcItem.top, rcParent.right, rcItem.bottom};
    if (!OpenPopup(loop, hSub, nItem, POINT{rcAnchor.right, rcAnchor.top}, rcAnchor, true))
        return false;
    if (bSelectFirst && !loop.popups.empty())
        SelectItem(loop, loop.popups.size() - 1, NextSelectable(hSub, -1, 1), false);
    return true;
}

void ActivateItem(Loop& loop, size_t nPopup, int nItem, bool bByMouse)
{
    if (nPopup >= loop.popups.size())
        return;
    HMENU hMenu = loop.popups[nPopup]->hMenu;
    const UINT state = wm::MenuItemFlags(hMenu, nItem);
    if (state == UINT(-1) || (state & MF_SEPARATOR))
        return;
    if (GetSubMenu(hMenu, nItem) != nullptr) {
        SelectItem(loop, nPopup, nItem, bByMouse);
        // A submenu already open for this item is left alone instead of being closed and opened
        // again. One opened by key gets its first selectable item selected.
        if (!LoopBroken(loop)
            && (nPopup + 1 >= loop.popups.size() || loop.popups[nPopup + 1]->nParentItem != nItem))
            OpenSubmenu(loop, nPopup, !bByMouse);
        return;
    }
    // Grey and disabled items cannot be chosen; the menu stays open.
    if (state & (MF_GRAYED | MF_DISABLED))
        return;
    // Only records the choice; FinishLoop delivers it once the popups are closed.
    loop.nCommand = GetMenuItemID(hMenu, nItem);
    loop.hChosenMenu = hMenu;
    loop.bChosen = true;
    loop.bEnded = true;
}

// Once per idle phase: the owner hears that the loop is about to wait.
void NoteIdle(Loop& loop)
{
    if (loop.bIdleSent || loop.bEnded)
        return;
    MSG msg;
    if (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
        return;
    // Set before the send, so a nested call during WM_ENTERIDLE sends nothing more; the next
    // message the loop handles clears it.
    loop.bIdleSent = true;
    if (Notifies(loop) && !LoopBroken(loop)) {
        HWND hwndPopup = loop.popups.empty() ? nullptr : loop.popups.back()->hwnd;
        SendMessage(loop.hwndOwner, WM_ENTERIDLE, MSGF_MENU, reinterpret_cast<LPARAM>(hwndPopup));
    }
}

bool RunLoop(Loop& loop)
{
    if (!loop.bEnded && !LoopBroken(loop))
        SetCapture(loop.hwndOwner);
    // Only a pointer that moves selects: the moves the window manager makes
    // up when windows appear under a still pointer do not.
    GetCursorPos(&loop.ptLastMove);
    auto done = [&loop] {
        // A popup loop is over when its last popup closes, while a bar loop goes on with just a
        // bar item selected. The second test is needed because the owner may call EndMenu or
        // destroy the menu while handling WM_ENTERIDLE.
        if (loop.bEnded || LoopBroken(loop) || (!loop.bBar && loop.popups.empty()))
            return true;
        NoteIdle(loop);
        return loop.bEnded || LoopBroken(loop);
    };
    auto preTranslate = [&loop](MSG& msg) {
        loop.bIdleSent = false;
        return HandleLoopMessage(loop, msg);
    };
    return RunModalLoop(ModalKind::Menu, loop.hwndOwner, done, preTranslate);
}

// Tells the owner the loop ended and hands it the command chosen.
UINT FinishLoop(Loop& loop, bool bReturnCommand)
{
    ClosePopupsFrom(loop, 0);
    if (GetCapture() == loop.hwndOwner)
        ReleaseCapture();
    if (!IsWindow(loop.hwndOwner))
        return 0;
    // Flags of 0xFFFF with a null menu tell the owner that the menu has closed.
    if (Notifies(loop))
        SendMessage(loop.hwndOwner, WM_MENUSELECT, MAKELONG(0, 0xFFFF), 0);
    if (IsWindow(loop.hwndOwner))
        SendMessage(loop.hwndOwner, WM_EXITMENULOOP, loop.bBar ? FALSE : TRUE, 0);
    if (!loop.bChosen || !IsWindow(loop.hwndOwner))
        return 0;
    // A returned command is not posted as well, or the owner could carry it out twice.
    if (bReturnCommand)
        return loop.nCommand;
    if (Notifies(loop)) {
        // A system menu's command goes to its window: the owner, or the
        // maximised MDI child whose system menu the frame's bar shows.
        HWND hwndSystem = loop.bSystem ? loop.hwndOwner : GetSystemMenuWindow(loop.hChosenMenu);
        if (hwndSystem != nullptr) {
            POINT pt;
            GetCursorPos(&pt);
            // Posted, not sent, so the command is handled after the loop has unwound and its
            // handler may open a menu of its own.
            PostMessage(hwndSystem, WM_SYSCOMMAND, loop.nCommand, MAKELONG(pt.x, pt.y));
        } else {
            PostMessage(loop.hwndOwner, WM_COMMAND, MAKELONG(loop.nCommand & 0xFFFFu, 0), 0);
        }
    }
    return loop.nCommand;
}

}  // namespace platform::menu

using namespace platform::menu;

BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, LPTPMPARAMS lptpm)
{
    // One menu loop at a time, as on Windows.
    if (CurrentLoop() != nullptr || !IsMenu(hMenu) || !IsWindow(hWnd))
        return FALSE;
    Loop loop;
    loop.hwndOwner = hWnd;
    loop.uFlags = uFlags;
    loop.hRoot = hMenu;
    if (lptpm != nullptr)
        loop.rcExclude = lptpm->rcExclude;
    bool bShown = false;
    UINT nResult = 0;
    {
        LoopScope scope(loop);
        SendMessage(hWnd, WM_ENTERMENULOOP, TRUE, 0);
        if (Notifies(loop) && !LoopBroken(loop))
            SendMessage(hWnd, WM_INITMENU, reinterpret_cast<WPARAM>(hMenu), 0);
        if (!LoopBroken(loop)) {
            RECT rcAnchor{};
            if (lptpm != nullptr && !IsRectEmpty(&lptpm->rcExclude))
                rcAnchor = lptpm->rcExclude;
            bShown = OpenPopup(loop, hMenu, -1, POINT{x, y}, rcAnchor, false);
        }
        if (bShown)
            RunLoop(loop);
        // Runs even when no popup opened, so WM_ENTERMENULOOP gets its WM_EXITMENULOOP as long as
        // the owner still exists.
        nResult = FinishLoop(loop, (uFlags & TPM_RETURNCMD) != 0);
    }
    // A 0 here can mean that nothing was chosen or that no popup opened.
    if (uFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(nResult);
    return bShown ? TRUE : FALSE;
}

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int /*nReserved*/, HWND hWnd,
                    const RECT* /*prcRect*/)
{
    return TrackPopupMenuEx(hMenu, uFlags, x, y, hWnd, nullptr);
}

BOOL EndMenu()
{
    Loop* loop = CurrentLoop();
    if (loop == nullptr)
        return FALSE;
    // Only marks the loop, which stops at its next check; bChosen is left alone, so ending a menu
    // this way chooses no command.
    loop->bEnded = true;
    return TRUE;
}

std::vector<platform::MenuLoopPopup> platform::GetMenuLoopPopups()
{
    std::vector<MenuLoopPopup> out;
    if (Loop* loop = CurrentLoop()) {
        for (const auto& popup : loop->popups)
            out.push_back({popup->hwnd, popup->hMenu, popup->nSelected});
    }
    return out;
}

HWND platform::GetMenuLoopOwner()
{
    Loop* loop = CurrentLoop();
    return loop != nullptr ? loop->hwndOwner : nullptr;
}

BOOL platform::GetMenuLoopItemRect(HMENU hMenu, int nItem, RECT* prcScreen)
{
    Loop* loop = CurrentLoop();
    if (loop == nullptr || prcScreen == nullptr)
        return FALSE;
    for (const auto& popup : loop->popups) {
        if (popup->hMenu != hMenu || nItem < 0 || size_t(nItem) >= popup->boxes.size())
            continue;
        RECT rc = PopupItemRect(*popup, nItem);
        const RECT view = PopupView(*popup);
        // An item cut off even in part by the scrolled view counts as out of view.
        if (rc.top < view.top || rc.bottom > view.bottom)
            return FALSE;
        MapWindowPoints(popup->hwnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        *prcScreen = rc;
        return TRUE;
    }
    return FALSE;
}
