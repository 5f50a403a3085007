// DrawEdge: the classic 3-D rings in the system colours. Each ring is one
// pixel wide; the top and left lines stop one pixel short of the far corner,
// where the bottom and right lines run through.
#include "platform/user/FrameControl.h"

#include "platform/user/SystemValues.h"

namespace {

struct RingColors {
    int nTopLeft = -1;  // a COLOR_* index; -1: the ring is not drawn
    int nBottomRight = -1;
};

RingColors OuterColors(UINT edge, UINT flags)
{
    if (!(edge & BDR_OUTER))
        return {};
    if (flags & BF_MONO)
        return {COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
    if (flags & BF_FLAT)
        return {COLOR_BTNSHADOW, COLOR_BTNSHADOW};
    const bool bSoft = (flags & BF_SOFT) != 0;
    if (edge & BDR_RAISEDOUTER)
        return {bSoft ? COLOR_BTNHIGHLIGHT : COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    return {bSoft ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT};
}

RingColors InnerColors(UINT edge, UINT flags)
{
    if (!(edge & BDR_INNER))
        return {};
    if (flags & BF_MONO)
        return {COLOR_WINDOW, COLOR_WINDOW};
    if (flags & BF_FLAT)
        return {COLOR_BTNFACE, COLOR_BTNFACE};
    const bool bSoft = (flags & BF_SOFT) != 0;
    if (edge & BDR_RAISEDINNER)
        return {bSoft ? COLOR_3DLIGHT : COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW};
    return {bSoft ? COLOR_BTNSHADOW : COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

void Line(HDC hdc, int left, int top, int right, int bottom, int nColor)
{
    const RECT rc{left, top, right, bottom};
    if (rc.right > rc.left && rc.bottom > rc.top)
        FillRect(hdc, &rc, GetSysColorBrush(nColor));
}

// Draws one ring on the sides asked and moves those sides in by a pixel.
void Ring(HDC hdc, RECT& rc, RingColors colors, UINT flags)
{
    if (colors.nTopLeft < 0)
        return;
    if (flags & BF_TOP)
        Line(hdc, rc.left, rc.top, rc.right - 1, rc.top + 1, colors.nTopLeft);
    if (flags & BF_LEFT)
        Line(hdc, rc.left, rc.top, rc.left + 1, rc.bottom - 1, colors.nTopLeft);
    if (flags & BF_BOTTOM)
        Line(hdc, rc.left, rc.bottom - 1, rc.right, rc.bottom, colors.nBottomRight);
    if (flags & BF_RIGHT)
        Line(hdc, rc.right - 1, rc.top, rc.right, rc.bottom, colors.nBottomRight);
    rc.left += (flags & BF_LEFT) ? 1 : 0;
    rc.top += (flags & BF_TOP) ? 1 : 0;
    rc.right -= (flags & BF_RIGHT) ? 1 : 0;
    rc.bottom -= (flags & BF_BOTTOM) ? 1 : 0;
}

}  // namespace

BOOL DrawEdge(HDC hdc, LPRECT qrc, UINT edge, UINT grfFlags)
{
    // Diagonal edges (BF_DIAGONAL) are not drawn: no control or program
    // code asks for them.
    if (qrc == nullptr || (grfFlags & BF_DIAGONAL))
        return FALSE;
    RECT rc = *qrc;
    Ring(hdc, rc, OuterColors(edge, grfFlags), grfFlags);
    Ring(hdc, rc, InnerColors(edge, grfFlags), grfFlags);
    if ((grfFlags & BF_MIDDLE) && rc.right > rc.left && rc.bottom > rc.top)
        FillRect(hdc, &rc, GetSysColorBrush((grfFlags & BF_MONO) ? COLOR_WINDOW : COLOR_BTNFACE));
    if (grfFlags & BF_ADJUST)
        *qrc = rc;
    return TRUE;
}
