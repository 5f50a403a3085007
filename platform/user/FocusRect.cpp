// DrawFocusRect: the dotted focus rectangle, inverted so that a second call
// takes it away again.
#include "platform/user/FrameControl.h"

BOOL DrawFocusRect(HDC hdc, const RECT* lprc)
{
    if (hdc == nullptr || lprc == nullptr)
        return FALSE;
    const RECT& rc = *lprc;
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    if (cx <= 0 || cy <= 0)
        return TRUE;
    // Every other pixel: a checkerboard whose set bits invert, drawn as four
    // strips that touch each border pixel once (corners included), so the
    // same call undoes it.
    static const WORD kBits[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    HBITMAP hbm = CreateBitmap(8, 8, 1, 1, kBits);
    HBRUSH hbr = CreatePatternBrush(hbm);
    const COLORREF crText = SetTextColor(hdc, RGB(0, 0, 0));
    const COLORREF crBack = SetBkColor(hdc, RGB(255, 255, 255));
    HGDIOBJ hOld = SelectObject(hdc, hbr);
    PatBlt(hdc, rc.left, rc.top, cx, 1, PATINVERT);
    if (cy > 1)
        PatBlt(hdc, rc.left, rc.bottom - 1, cx, 1, PATINVERT);
    if (cy > 2) {
        PatBlt(hdc, rc.left, rc.top + 1, 1, cy - 2, PATINVERT);
        if (cx > 1)
            PatBlt(hdc, rc.right - 1, rc.top + 1, 1, cy - 2, PATINVERT);
    }
    SelectObject(hdc, hOld);
    SetTextColor(hdc, crText);
    SetBkColor(hdc, crBack);
    DeleteObject(hbr);
    DeleteObject(hbm);
    return TRUE;
}
