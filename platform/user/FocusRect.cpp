// DrawFocusRect: the dotted focus rectangle, inverted so that a second call
// takes it away again.
#include "platform/user/FrameControl.h"

namespace {

// Inverts one pixel.
void InvertDot(HDC hdc, int x, int y)
{
    const RECT rc{x, y, x + 1, y + 1};
    InvertRect(hdc, &rc);
}

}  // namespace

BOOL DrawFocusRect(HDC hdc, const RECT* lprc)
{
    if (hdc == nullptr || lprc == nullptr)
        return FALSE;
    const RECT& rc = *lprc;
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return TRUE;
    // Each border pixel once, even at the corners, so the pattern undoes itself.
    for (int x = rc.left; x < rc.right; ++x) {
        if (((x + rc.top) & 1) == 0)
            InvertDot(hdc, x, rc.top);
        if (rc.bottom - 1 > rc.top && ((x + rc.bottom - 1) & 1) == 0)
            InvertDot(hdc, x, rc.bottom - 1);
    }
    for (int y = rc.top + 1; y < rc.bottom - 1; ++y) {
        if (((rc.left + y) & 1) == 0)
            InvertDot(hdc, rc.left, y);
        if (rc.right - 1 > rc.left && ((rc.right - 1 + y) & 1) == 0)
            InvertDot(hdc, rc.right - 1, y);
    }
    return TRUE;
}
