// The caret's place for the input method: its client rectangle moved to
// the screen, then to its top-level window's corner.
#include "platform/host/gtk/CaretSpot.h"

#include "platform/user/Caret.h"
#include "platform/user/Window.h"

namespace platform::gtkhost {

bool CaretSpot(HWND& hwndTop, RECT& rc)
{
    const CaretInfo caret = GetCaretInfo();
    if (caret.hwnd == nullptr)
        return false;
    hwndTop = GetAncestor(caret.hwnd, GA_ROOT);
    POINT pt{caret.rc.left, caret.rc.top};
    RECT rcTop{};
    if (hwndTop == nullptr || !ClientToScreen(caret.hwnd, &pt) || !GetWindowRect(hwndTop, &rcTop))
        return false;
    rc = RECT{pt.x - rcTop.left, pt.y - rcTop.top, pt.x - rcTop.left + (caret.rc.right - caret.rc.left),
              pt.y - rcTop.top + (caret.rc.bottom - caret.rc.top)};
    return true;
}

}  // namespace platform::gtkhost
