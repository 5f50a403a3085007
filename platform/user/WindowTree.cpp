// The window tree: parents, owners, siblings in z-order, control ids, and
// walking and searching the windows.
#include "platform/user/UserInternal.h"

#include <algorithm>

#include "platform/user/Window.h"

using namespace platform::wm;

namespace {

// Appends handles depth first: each window goes in before its own descendants, and siblings in the
// order of children, topmost first. For children A and B where A holds A1, out receives A, A1, B.
// The window passed in is not added.
void CollectDescendants(const Window& wnd, std::vector<HWND>& out)
{
    for (const Window* pChild : wnd.children) {
        out.push_back(pChild->hwnd);
        CollectDescendants(*pChild, out);
    }
}

}  // namespace

// An owner counts only for a window with WS_POPUP; an overlapped window gets null here even when
// pOwner is set. GetAncestor with GA_PARENT reads the tree link instead.
HWND GetParent(HWND hWnd)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || IsDesktop(pWnd))
        return nullptr;
    if (pWnd->IsChild())
        return pWnd->pParent ? pWnd->pParent->hwnd : nullptr;
    // A popup's "parent" is its owner; an overlapped window has none.
    if ((pWnd->style & WS_POPUP) && pWnd->pOwner != nullptr)
        return pWnd->pOwner->hwnd;
    return nullptr;
}

// Returns the previous parent's handle, or null when the move is refused. Only the tree link
// changes here; the style and the owner stay as they were.
HWND SetParent(HWND hWndChild, HWND hWndNewParent)
{
    Window* pWnd = FromHandle(hWndChild);
    Window* pNew = hWndNewParent ? FromHandle(hWndNewParent) : &Desktop();
    if (pWnd == nullptr || pNew == nullptr || IsDesktop(pWnd))
        return nullptr;
    // A window cannot move below itself.
    for (Window* p = pNew; p != nullptr; p = p->pParent) {
        // The walk starts at pNew itself, so a window is also refused as its own parent. A loop in
        // the parent links would keep TopLevelOf from ending.
        if (p == pWnd)
            return nullptr;
    }
    Window* pOld = pWnd->pParent;
    const HWND old = pOld ? pOld->hwnd : nullptr;
    // Read before hiding, which clears the style bit that decides whether to show the window
    // again.
    const bool bVisible = (pWnd->style & WS_VISIBLE) != 0;
    if (bVisible)
        ShowWindow(hWndChild, SW_HIDE);
    // Hiding can run window procedures that destroy either window. Handles are never reused, so a
    // handle that still resolves means pWnd or pNew still points to the same window.
    if (FromHandle(hWndChild) == nullptr
        || FromHandle(hWndNewParent ? hWndNewParent : GetDesktopWindow()) == nullptr)
        return nullptr;
    // The window keeps its place relative to its new parent's client area.
    Unlink(*pWnd);
    // LinkAt verifies that the child has no parent, so Unlink must come first. HWND_TOP means the
    // top of the window's band: below two topmost siblings, an ordinary window lands at index 2.
    LinkAt(*pNew, *pWnd, HWND_TOP);
    if (bVisible)
        ShowWindow(hWndChild, SW_SHOWNA);
    return old;
}

HWND GetAncestor(HWND hWnd, UINT gaFlags)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || IsDesktop(pWnd))
        return nullptr;
    switch (gaFlags) {
    case GA_PARENT:
        return pWnd->pParent ? pWnd->pParent->hwnd : nullptr;
    case GA_ROOT:
        // TopLevelOf gives null only for the desktop, which was turned away above.
        return TopLevelOf(*pWnd)->hwnd;
    case GA_ROOTOWNER: {
        Window* pTop = TopLevelOf(*pWnd);
        while (pTop->pOwner != nullptr)
            pTop = pTop->pOwner;
        return pTop->hwnd;
    }
    default:
        return nullptr;
    }
}

HWND GetWindow(HWND hWnd, UINT uCmd)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr)
        return nullptr;
    // Children and owner are answered before the parent check, because the desktop has no parent
    // and GetTopWindow asks for its first child.
    if (uCmd == GW_CHILD)
        return pWnd->children.empty() ? nullptr : pWnd->children.front()->hwnd;
    if (uCmd == GW_OWNER)
        return pWnd->pOwner ? pWnd->pOwner->hwnd : nullptr;
    if (pWnd->pParent == nullptr)
        return nullptr;
    const auto& siblings = pWnd->pParent->children;
    auto it = std::find(siblings.begin(), siblings.end(), pWnd);
    switch (uCmd) {
    case GW_HWNDFIRST:
        return siblings.front()->hwnd;
    case GW_HWNDLAST:
        return siblings.back()->hwnd;
    case GW_HWNDNEXT:
        // Siblings run from top to bottom, so next means lower: in A, B, C the next of B is C, and
        // C has none.
        return it + 1 == siblings.end() ? nullptr : (*(it + 1))->hwnd;
    case GW_HWNDPREV:
        return it == siblings.begin() ? nullptr : (*(it - 1))->hwnd;
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hWnd)
{
    return GetWindow(hWnd ? hWnd : GetDesktopWindow(), GW_CHILD);
}

HWND GetNextWindow(HWND hWnd, UINT wCmd)
{
    return (wCmd == GW_HWNDNEXT || wCmd == GW_HWNDPREV) ? GetWindow(hWnd, wCmd) : nullptr;
}

HWND GetDesktopWindow()
{
    return Desktop().hwnd;
}

BOOL IsChild(HWND hWndParent, HWND hWnd)
{
    Window* pParent = FromHandle(hWndParent);
    Window* pWnd = FromHandle(hWnd);
    if (pParent == nullptr || pWnd == nullptr)
        return FALSE;
    // Only the chain of child windows counts, not ownership.
    for (Window* p = pWnd; p->IsChild() && p->pParent != nullptr; p = p->pParent) {
        // A direct or deeper parent matches, but a window is not its own child.
        if (p->pParent == pParent)
            return TRUE;
    }
    return FALSE;
}

HWND GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    Window* pWnd = FromHandle(hDlg);
    if (pWnd == nullptr)
        return nullptr;
    // Searches direct children only; if ids repeat, the one highest in z-order wins.
    for (Window* pChild : pWnd->children) {
        if (pChild->id == nIDDlgItem)
            return pChild->hwnd;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd)
{
    Window* pWnd = FromHandle(hWnd);
    // Zero can also be a child's real id, so it does not prove failure.
    return pWnd != nullptr && pWnd->IsChild() ? static_cast<int>(pWnd->id) : 0;
}

BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam)
{
    Window* pParent = hWndParent ? FromHandle(hWndParent) : &Desktop();
    if (pParent == nullptr || lpEnumFunc == nullptr)
        return FALSE;
    // The list is taken first: the callback may create and destroy windows.
    std::vector<HWND> all;
    CollectDescendants(*pParent, all);
    for (HWND hwnd : all) {
        // Windows destroyed since the list was taken are skipped, and new ones are not visited. A
        // callback that stops the walk still leaves the result TRUE, unlike in EnumWindows.
        if (FromHandle(hwnd) != nullptr && !lpEnumFunc(hwnd, lParam))
            break;
    }
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam)
{
    if (lpEnumFunc == nullptr)
        return FALSE;
    std::vector<HWND> tops;
    for (const Window* pTop : Desktop().children)
        tops.push_back(pTop->hwnd);
    for (HWND hwnd : tops) {
        if (FromHandle(hwnd) != nullptr && !lpEnumFunc(hwnd, lParam))
            return FALSE;
    }
    return TRUE;
}

HWND FindWindow(LPCTSTR lpClassName, LPCTSTR lpWindowName)
{
    // Goes from the top of the z-order down and returns the first match; a null argument matches
    // every window.
    for (const Window* pTop : Desktop().children) {
        if (lpClassName != nullptr
            && (!pTop->pClass || CompareNoCaseAscii(pTop->pClass->strName, lpClassName) != 0))
            continue;
        if (lpWindowName != nullptr && pTop->strText != lpWindowName)
            continue;
        return pTop->hwnd;
    }
    return nullptr;
}
