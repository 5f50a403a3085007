// What painting or uncovering one window leaves to repaint in the windows it
// overlaps: children that a parent without WS_CLIPCHILDREN painted over,
// higher siblings that a window without WS_CLIPSIBLINGS painted over, the
// siblings that a moved or hidden child uncovered, and what a child raised or
// lowered among its siblings now shows of itself or of them.
#include "platform/user/UserInternal.h"

#include <algorithm>

#include "platform/user/Window.h"

namespace platform::wm {
namespace {

bool Meets(HRGN hrgn, const RECT& rc)
{
    return RectInRegion(hrgn, &rc) != FALSE;
}

}  // namespace

void InvalidateUnlessCovered(Window& parent, Window& wnd, HRGN hrgnParent)
{
    if (!(wnd.style & WS_VISIBLE) || !Meets(hrgnParent, wnd.rcWindow))
        return;
    HRGN hrgn = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(hrgn, hrgnParent, nullptr, RGN_COPY);
    if (wnd.style & WS_CLIPSIBLINGS) {
        for (Window* pAbove : parent.children) {
            if (pAbove == &wnd)
                break;  // the rest are below
            if (!(pAbove->style & WS_VISIBLE))
                continue;
            HRGN hrgnAbove = CreateRectRgnIndirect(&pAbove->rcWindow);
            CombineRgn(hrgn, hrgn, hrgnAbove, RGN_DIFF);
            DeleteObject(hrgnAbove);
        }
    }
    RECT box;
    if (GetRgnBox(hrgn, &box) != NULLREGION)
        InvalidateWindowPart(wnd, hrgn);
    DeleteObject(hrgn);
}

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
        InvalidateUnlessCovered(wnd, *pChild, hrgnClient);
    DeleteObject(hrgnClient);
}

void InvalidateSiblingsUnder(Window& parent, const RECT& rcParent, const Window* pSkip)
{
    HRGN hrgn = CreateRectRgnIndirect(&rcParent);
    for (Window* pSibling : parent.children) {
        if (pSibling != pSkip)
            InvalidateUnlessCovered(parent, *pSibling, hrgn);
    }
    DeleteObject(hrgn);
}

void InvalidatePaintedOver(Window& wnd, HRGN hrgnClient)
{
    // A parent without WS_CLIPCHILDREN paints over its children: they paint
    // again on top.
    if (!(wnd.style & WS_CLIPCHILDREN)) {
        for (Window* pChild : wnd.children)
            InvalidateUnlessCovered(wnd, *pChild, hrgnClient);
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

void InvalidateRestacked(Window& wnd, const std::vector<Window*>& zOrderBefore)
{
    const std::vector<Window*>& zOrderNow = wnd.pParent->children;
    const auto oldAt = std::find(zOrderBefore.begin(), zOrderBefore.end(), &wnd) - zOrderBefore.begin();
    const auto newAt = std::find(zOrderNow.begin(), zOrderNow.end(), &wnd) - zOrderNow.begin();
    for (Window* pSibling : zOrderNow) {
        if (pSibling == &wnd || !(pSibling->style & WS_VISIBLE))
            continue;
        const auto siblingOld =
            std::find(zOrderBefore.begin(), zOrderBefore.end(), pSibling) - zOrderBefore.begin();
        const auto siblingNew = std::find(zOrderNow.begin(), zOrderNow.end(), pSibling) - zOrderNow.begin();
        const bool bWasAbove = oldAt < siblingOld;
        const bool bIsAbove = newAt < siblingNew;
        RECT overlap;
        if (bWasAbove == bIsAbove || !IntersectRect(&overlap, &wnd.rcWindow, &pSibling->rcWindow))
            continue;
        // The one now on top shows there what the other one had painted.
        HRGN hrgn = CreateRectRgnIndirect(&overlap);
        InvalidateUnlessCovered(*wnd.pParent, bIsAbove ? wnd : *pSibling, hrgn);
        DeleteObject(hrgn);
    }
}

}  // namespace platform::wm
