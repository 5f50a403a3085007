// The MDI client's window list: the children's titles at the end of the
// window menu (the commands the frame's default turns into activation), kept
// current as children come, go, change title and take their turn as the
// active one.
#include <algorithm>

#include "platform/user/MdiInternal.h"
#include "platform/user/Menu.h"
#include "platform/user/Window.h"

namespace platform::mdi {
namespace {

// The list shows at most this many children: their commands are
// idFirstChild to idFirstChild + 8 and their mnemonics &1 to &9.
constexpr UINT kMaxListed = 9;

void RemoveList(ClientState& state)
{
    const HMENU hMenu = state.hListMenu;
    state.hListMenu = nullptr;
    if (hMenu == nullptr || !IsMenu(hMenu))
        return;
    for (UINT n = 0; n < kMaxListed; ++n)
        while (DeleteMenu(hMenu, state.idFirstChild + n, MF_BYCOMMAND)) {}
    if (state.bListSeparator) {
        const int nLast = GetMenuItemCount(hMenu) - 1;
        if (nLast >= 0 && GetSubMenu(hMenu, nLast) == nullptr
            && (GetMenuState(hMenu, static_cast<UINT>(nLast), MF_BYPOSITION) & MF_SEPARATOR) != 0)
            DeleteMenu(hMenu, static_cast<UINT>(nLast), MF_BYPOSITION);
    }
    state.bListSeparator = false;
}

}  // namespace

UINT FreeChildId(HWND hwndClient)
{
    ClientState* pState = StateOf(hwndClient);
    if (pState == nullptr)
        return 0;
    std::vector<UINT> ids;
    for (HWND h : Children(hwndClient, false))
        ids.push_back(static_cast<UINT>(GetDlgCtrlID(h)));
    UINT id = pState->idFirstChild;
    while (std::find(ids.begin(), ids.end(), id) != ids.end())
        ++id;
    return id;
}

void RefreshWindowList(HWND hwndClient, HWND hwndSkip)
{
    ClientState* pState = StateOf(hwndClient);
    if (pState == nullptr)
        return;
    RemoveList(*pState);
    const HMENU hMenu = static_cast<HMENU>(pState->hWindowMenu);
    if (hMenu == nullptr || !IsMenu(hMenu) || pState->idFirstChild == 0)
        return;
    // In the order of the children's ids, which is the order they came in.
    std::vector<std::pair<UINT, HWND>> listed;
    for (HWND h : Children(hwndClient, true)) {
        const UINT id = static_cast<UINT>(GetDlgCtrlID(h));
        if (h != hwndSkip && id >= pState->idFirstChild && id < pState->idFirstChild + kMaxListed)
            listed.emplace_back(id, h);
    }
    if (listed.empty())
        return;
    std::sort(listed.begin(), listed.end());
    pState->hListMenu = hMenu;
    const int nCount = GetMenuItemCount(hMenu);
    if (nCount > 0) {
        AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
        pState->bListSeparator = true;
    }
    int nNumber = 0;
    for (const auto& [id, hwnd] : listed) {
        const int n = GetWindowTextLength(hwnd);
        CString strTitle;
        GetWindowText(hwnd, strTitle.GetBuffer(n + 1), n + 1);
        strTitle.ReleaseBuffer(n);
        // A '&' of the title is shown, not taken as a mnemonic.
        strTitle.Replace("&", "&&");
        CString strItem;
        strItem.Format("&%d %s", ++nNumber, static_cast<LPCTSTR>(strTitle));
        const UINT flags = MF_STRING | (hwnd == pState->hwndActive ? MF_CHECKED : MF_UNCHECKED);
        AppendMenu(hMenu, flags, id, strItem);
    }
}

}  // namespace platform::mdi
