// What painting or uncovering one window leaves to repaint in the windows it
// overlaps: children that a parent without WS_CLIPCHILDREN painted over,
// higher siblings that a window without WS_CLIPSIBLINGS painted over, and the
// siblings that a moved or hidden child uncovered.
#include "platform/user/UserInternal.h"

#include "platform/user/Window.h"

namespace platform::wm {
namespace {

bool Meets(HRGN hrgn, const RECT& rc)
{
    return RectInRegion(hrgn, &rc) != FALSE;
}

}  // namespace

void InvalidateWindowPart(Window& wnd, HRGN hrgnParent)
{
    if (!(wnd.style & WS_VISIBLE) || !Meets(hrgnParent, wnd.rcWindow))
        return;
    // The frame is drawn again whole when the region reaches it.
    HRGN hrgnClient = CreateRectRgnIndirect(&wnd.rcClient);
    HRGN hrgnFrame = CreateRectRgnIndirect(&wnd.rcWindow);
    CombineRgn(hrgnFrame, hrgnFrame, hrgnClient, RGN_DIFF);
    CombineRgn(hrgnFrame, hrgnFrame, hrgnParent, RGN_AND);
    RECT box;
    if (GetRgnBox(hrgnFrame, &box) != NULLREGION)
        wnd.bFramePending = true;
    DeleteObject(hrgnFrame);
    // The rest in client coordinates, and on through the children.
    CombineRgn(hrgnClient, hrgnParent, nullptr, RGN_COPY);
    OffsetRgn(hrgnClient, -wnd.rcClient.left, -wnd.rcClient.top);
    InvalidateRgn(wnd.hwnd, hrgnClient, TRUE);
    if (wnd.bFramePending && wnd.hrgnUpdate == nullptr) {
        // A frame with nothing of the client to paint still needs a WM_PAINT
        // to bring its WM_NCPAINT: a pixel of the client is taken along.
        const RECT one{0, 0, 1, 1};
        InvalidateRect(wnd.hwnd, &one, TRUE);
    }
    for (Window* pChild : wnd.children)
        InvalidateWindowPart(*pChild, hrgnClient);
    DeleteObject(hrgnClient);
}

void InvalidateSiblingsUnder(Window& parent, const RECT& rcParent, const Window* pSkip)
{
    HRGN hrgn = CreateRectRgnIndirect(&rcParent);
    for (Window* pSibling : parent.children) {
        if (pSibling != pSkip)
            InvalidateWindowPart(*pSibling, hrgn);
    }
    DeleteObject(hrgn);
}

void InvalidatePaintedOver(Window& wnd, HRGN hrgnClient)
{
    // A parent without WS_CLIPCHILDREN paints over its children: they paint
    // again on top.
    if (!(wnd.style & WS_CLIPCHILDREN)) {
        for (Window* pChild : wnd.children)
            InvalidateWindowPart(*pChild, hrgnClient);
    }
    // A window without WS_CLIPSIBLINGS (or inside one) paints over the
    // siblings above it: they paint again, so the higher one ends on top.
    HRGN hrgn = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(hrgn, hrgnClient, nullptr, RGN_COPY);
    OffsetRgn(hrgn, wnd.rcClient.left, wnd.rcClient.top);  // now in the parent's client coordinates
    for (Window* p = &wnd; p->IsChild() && p->pParent != nullptr; p = p->pParent) {
        HRGN hrgnWindow = CreateRectRgnIndirect(&p->rcWindow);
        CombineRgn(hrgn, hrgn, hrgnWindow, RGN_AND);
        DeleteObject(hrgnWindow);
        if (!(p->style & WS_CLIPSIBLINGS)) {
            for (Window* pSibling : p->pParent->children) {
                if (pSibling == p)
                    break;  // the rest are below
                InvalidateWindowPart(*pSibling, hrgn);
            }
        }
        OffsetRgn(hrgn, p->pParent->rcClient.left, p->pParent->rcClient.top);
    }
    DeleteObject(hrgn);
}

}  // namespace platform::wm
