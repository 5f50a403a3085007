// The menu loop over a window's menu bar and system menu.
#include "platform/user/MenuLoop.h"

void TrackMenuBar(HWND hWnd, HMENU hMenu, int nItem, UINT flags)
{
    // FIXME: the loop over the bar's items.
    (void)hWnd;
    (void)hMenu;
    (void)nItem;
    (void)flags;
}
