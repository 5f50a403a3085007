// The menu loop over a window's menu bar and system menu.
#include "platform/user/MenuLoopInternal.h"

namespace platform::menu {

bool BarOnKey(Loop& /*loop*/, UINT /*nKey*/)
{
    return false;
}

bool BarOnChar(Loop& /*loop*/, char /*ch*/)
{
    return false;
}

void BarOnMouse(Loop& loop, UINT message, POINT /*ptScreen*/)
{
    if (message != WM_MOUSEMOVE)
        loop.bEnded = true;
}

}  // namespace platform::menu

void TrackMenuBar(HWND hWnd, HMENU hMenu, int nItem, UINT flags)
{
    // FIXME: the loop over the bar's items.
    (void)hWnd;
    (void)hMenu;
    (void)nItem;
    (void)flags;
}
