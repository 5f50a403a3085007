// The MDI client's state, kept in its window's extra bytes, and the helpers
// that the client's procedure, the frame's and children's defaults and the
// arranging calls share. Private to platform/user.
#pragma once

#include <vector>

#include "platform/base/String.h"
#include "platform/user/MdiClient.h"

namespace platform::mdi {

struct ClientState {
    HWND hwndActive = nullptr;
    HANDLE hWindowMenu = nullptr;  // not owned
    HMENU hFrameMenu = nullptr;    // not owned
    UINT idFirstChild = 0;
    CString strFrameTitle;           // the frame's own title, without the maximised child's
    HMENU hMenuWithChild = nullptr;  // not owned; the frame's bar holding a maximised child's items
    HWND hwndChildInBar = nullptr;   // that child
    // Where the window list was last put (not owned), and whether a
    // separator was added before it.
    HMENU hListMenu = nullptr;
    bool bListSeparator = false;
    HWND hwndMaximizing = nullptr;  // the child the client is maximising itself
};

// The state of an MDI client window; null for any other window.
ClientState* StateOf(HWND hwndClient);
// The client that holds an MDI child (its parent when that is a client).
HWND ClientOf(HWND hwndChild);
// The client's children in z-order, top first; bVisibleOnly skips hidden ones.
std::vector<HWND> Children(HWND hwndClient, bool bVisibleOnly);
// Makes hwndChild the active child (null: none), raising it.
void Activate(HWND hwndClient, HWND hwndChild);
// The frame's caption: its own title, with " - [child]" while the active
// child is maximised.
void UpdateFrameCaption(HWND hwndClient);
// The rectangle of a maximised child: its client area fills the MDI client's,
// its frame lies outside.
RECT MaximizedChildRect(HWND hwndClient, HWND hwndChild);
// A child leaves (destroyed or hidden): activation passes to the next one.
void ChildGoing(HWND hwndClient, HWND hwndChild);
// The frame's bar shows the active child's system menu at position 0 and its
// buttons at the end while that child is maximised, and not otherwise.
void UpdateMaximizedChildMenu(HWND hwndClient);
// WM_MDISETMENU: the frame's bar becomes hMenu, the child's items moving over.
void SetFrameMenu(HWND hwndClient, HMENU hMenu);
// Puts the window list (the visible children, "&1 Title"..., the active one
// checked) at the end of the client's window menu, after a separator,
// taking it out of the menu that held it before. hwndSkip (a child going)
// is left out.
void RefreshWindowList(HWND hwndClient, HWND hwndSkip = nullptr);
// Whether ShowWindow should hand a maximise of hwnd to its MDI client (so
// that the client's maximised state, the frame's caption and the other
// children follow): true for an MDI child that the client is not already
// maximising; hwndClient receives the client.
bool RoutesMaximize(HWND hwnd, HWND* phwndClient);
// The lowest child id from idFirstChild on that no child has.
UINT FreeChildId(HWND hwndClient);

}  // namespace platform::mdi
