// ScrollWindowEx, ScrollWindow and ScrollDC: one pixel move on a DC's
// surface, and what a window's scroll does around it (the update region,
// the children, the caret, invalidation).
#include "platform/user/Scroll.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/SurfaceDC.h"
#include "platform/user/Paint.h"
#include "platform/user/UserInternal.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// Owns a region for a scope.
class Rgn {
public:
    Rgn()
        : m_h(CreateRectRgn(0, 0, 0, 0))
    {
    }
    explicit Rgn(const RECT& rc)
        : m_h(CreateRectRgnIndirect(&rc))
    {
    }
    ~Rgn() { DeleteObject(m_h); }
    Rgn(const Rgn&) = delete;
    Rgn& operator=(const Rgn&) = delete;
    operator HRGN() const { return m_h; }
    bool IsEmpty() const
    {
        RECT box;
        return GetRgnBox(m_h, &box) == NULLREGION;
    }

private:
    HRGN m_h = nullptr;
};

void And(HRGN hrgn, const RECT& rc)
{
    Rgn r(rc);
    CombineRgn(hrgn, hrgn, r, RGN_AND);
}

// Keeps the caret off the image for a scope.
class CaretHold {
public:
    explicit CaretHold(HWND hwnd)
        : m_hwnd(hwnd)
    {
        HoldCaret(hwnd);
    }
    ~CaretHold() { ReleaseCaret(m_hwnd); }
    CaretHold(const CaretHold&) = delete;
    CaretHold& operator=(const CaretHold&) = delete;

private:
    HWND m_hwnd = nullptr;
};

RECT NormalRect(POINT a, POINT b)
{
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

RECT ToDevice(HDC hdc, const RECT& rc)
{
    POINT pts[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
    LPtoDP(hdc, pts, 2);
    return NormalRect(pts[0], pts[1]);
}

// Converts a device region to hdc's logical coordinates, rectangle by rectangle.
void ToLogical(HDC hdc, HRGN hrgn)
{
    const DWORD nBytes = GetRegionData(hrgn, 0, nullptr);
    std::vector<BYTE> bytes(std::max<DWORD>(nBytes, sizeof(RGNDATA)));
    auto* pData = reinterpret_cast<RGNDATA*>(bytes.data());
    if (nBytes == 0 || GetRegionData(hrgn, nBytes, pData) == 0)
        return;
    const auto* pRects = reinterpret_cast<const RECT*>(pData->Buffer);
    SetRectRgn(hrgn, 0, 0, 0, 0);
    for (DWORD i = 0; i < pData->rdh.nCount; ++i) {
        POINT pts[2] = {{pRects[i].left, pRects[i].top}, {pRects[i].right, pRects[i].bottom}};
        DPtoLP(hdc, pts, 2);
        Rgn part(NormalRect(pts[0], pts[1]));
        CombineRgn(hrgn, hrgn, part, RGN_OR);
    }
}

// The device region a DC may draw in: what its surface lets it draw (a
// window DC's visible part), within its clip region when it has one.
void DrawableRegion(HDC hdc, HRGN hrgn)
{
    POINT origin{};
    gdi::GetSurfacePlacement(hdc, &origin, hrgn);
    OffsetRgn(hrgn, -origin.x, -origin.y);
    Rgn clip;
    if (GetClipRgn(hdc, clip) == 1)
        CombineRgn(hrgn, hrgn, clip, RGN_AND);
}

// Resets hdc's mapping so that logical units are device units, for a scope.
class DeviceUnits {
public:
    explicit DeviceUnits(HDC hdc)
        : m_hdc(hdc)
        , m_nSaved(SaveDC(hdc))
    {
        SetMapMode(hdc, MM_TEXT);
        SetViewportOrgEx(hdc, 0, 0, nullptr);
        SetWindowOrgEx(hdc, 0, 0, nullptr);
    }
    ~DeviceUnits() { RestoreDC(m_hdc, m_nSaved); }
    DeviceUnits(const DeviceUnits&) = delete;
    DeviceUnits& operator=(const DeviceUnits&) = delete;

private:
    HDC m_hdc = nullptr;
    int m_nSaved = 0;
};

// The move itself, in device coordinates. The pixels of rcScroll that lie in
// hrgnVisible move by (dx, dy) to where they land inside rcClip and
// hrgnVisible (hrgnMoved). Uncovered (hrgnUncovered) is what of the scrolled
// and destination rectangles, within rcClip and hrgnVisible, received no
// moved pixel.
void MovePixels(HDC hdc, int dx, int dy, const RECT& rcScroll, const RECT& rcClip, HRGN hrgnVisible,
                HRGN hrgnUncovered, HRGN hrgnMoved)
{
    RECT rcDest = rcScroll;
    OffsetRect(&rcDest, dx, dy);
    SetRectRgn(hrgnMoved, rcScroll.left, rcScroll.top, rcScroll.right, rcScroll.bottom);
    CombineRgn(hrgnMoved, hrgnMoved, hrgnVisible, RGN_AND);
    OffsetRgn(hrgnMoved, dx, dy);
    And(hrgnMoved, rcClip);
    CombineRgn(hrgnMoved, hrgnMoved, hrgnVisible, RGN_AND);

    SetRectRgn(hrgnUncovered, rcScroll.left, rcScroll.top, rcScroll.right, rcScroll.bottom);
    Rgn dest(rcDest);
    CombineRgn(hrgnUncovered, hrgnUncovered, dest, RGN_OR);
    And(hrgnUncovered, rcClip);
    CombineRgn(hrgnUncovered, hrgnUncovered, hrgnVisible, RGN_AND);
    CombineRgn(hrgnUncovered, hrgnUncovered, hrgnMoved, RGN_DIFF);

    RECT box;
    if (GetRgnBox(hrgnMoved, &box) == NULLREGION)
        return;
    // The surface clips the copy to where pixels land; the blit reads the
    // source before writing, so overlapping moves are safe.
    DeviceUnits device(hdc);
    SelectClipRgn(hdc, hrgnMoved);
    BitBlt(hdc, rcDest.left, rcDest.top, rcDest.right - rcDest.left, rcDest.bottom - rcDest.top, hdc,
           rcScroll.left, rcScroll.top, SRCCOPY);
}

// A region in the client coordinates of parent, in those of its child.
void ToChildClient(const Window& parent, const Window& child, HRGN hrgn)
{
    const POINT from = ClientOrigin(parent);
    const POINT to = ClientOrigin(child);
    OffsetRgn(hrgn, from.x - to.x, from.y - to.y);
}

// Invalidates in a child (with its frame and descendants) what of its window
// rectangle lies in hrgnStale (the parent's client coordinates).
void InvalidateChild(const Window& parent, Window& child, HRGN hrgnStale)
{
    Rgn stale(child.rcWindow);
    CombineRgn(stale, stale, hrgnStale, RGN_AND);
    if (stale.IsEmpty())
        return;
    Rgn frame;
    CombineRgn(frame, stale, Rgn(child.rcClient), RGN_DIFF);
    ToChildClient(parent, child, stale);
    RedrawWindow(child.hwnd, nullptr, stale,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | (frame.IsEmpty() ? 0u : RDW_FRAME));
}

// The pending update region follows the pixels: what was pending inside the
// scrolled rectangle is pending where it landed within the clip instead.
void MoveUpdateRegion(Window& wnd, int dx, int dy, const RECT& rcScroll, const RECT& rcClip)
{
    if (wnd.hrgnUpdate == nullptr)
        return;
    const bool bErase = wnd.bErase;
    Rgn moved(rcScroll);
    CombineRgn(moved, moved, wnd.hrgnUpdate, RGN_AND);
    OffsetRgn(moved, dx, dy);
    And(moved, rcClip);
    RECT rcLeft;
    IntersectRect(&rcLeft, &rcScroll, &rcClip);
    ValidateRect(wnd.hwnd, &rcLeft);
    InvalidateRgn(wnd.hwnd, moved, bErase);
}

}  // namespace
}  // namespace platform::wm

using namespace platform::wm;

BOOL ScrollDC(HDC hDC, int dx, int dy, const RECT* lprcScroll, const RECT* lprcClip, HRGN hrgnUpdate,
              LPRECT lprcUpdate)
{
    RECT rcBox;
    if (GetClipBox(hDC, &rcBox) == ERROR)
        return FALSE;
    // The caret may be in this surface: it stays off while pixels move.
    CaretHold hold(nullptr);
    const RECT rcScroll = lprcScroll ? ToDevice(hDC, *lprcScroll) : ToDevice(hDC, rcBox);
    const RECT rcClip = lprcClip ? ToDevice(hDC, *lprcClip) : ToDevice(hDC, rcBox);
    Rgn uncovered;
    {
        DeviceUnits device(hDC);
        Rgn visible;
        Rgn moved;
        DrawableRegion(hDC, visible);
        MovePixels(hDC, dx, dy, rcScroll, rcClip, visible, uncovered, moved);
    }
    ToLogical(hDC, uncovered);
    if (hrgnUpdate != nullptr)
        CombineRgn(hrgnUpdate, uncovered, nullptr, RGN_COPY);
    if (lprcUpdate != nullptr)
        GetRgnBox(uncovered, lprcUpdate);
    return TRUE;
}

int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || IsDesktop(pWnd))
        return ERROR;
    auto pLock = Lock(pWnd);
    Window& wnd = *pWnd;
    const RECT rcClient{0, 0, wnd.rcClient.right - wnd.rcClient.left, wnd.rcClient.bottom - wnd.rcClient.top};
    RECT rcScroll = rcClient;
    if (prcScroll != nullptr)
        IntersectRect(&rcScroll, prcScroll, &rcClient);
    RECT rcClip = rcClient;
    if (prcClip != nullptr)
        IntersectRect(&rcClip, prcClip, &rcClient);

    CaretHold hold(hWnd);
    std::vector<HWND> movers;
    if (flags & SW_SCROLLCHILDREN) {
        for (Window* pChild : wnd.children) {
            RECT rcMeet;
            if (prcScroll == nullptr || IntersectRect(&rcMeet, &pChild->rcWindow, &rcScroll))
                movers.push_back(pChild->hwnd);
        }
    }
    auto isMover = [&](HWND hwnd) { return std::find(movers.begin(), movers.end(), hwnd) != movers.end(); };

    // Only the window's own pixels move, with those of the children that move
    // along: a child that stays keeps its pixels, and what lay under it is
    // uncovered, whatever WS_CLIPCHILDREN says.
    const DWORD style = wnd.style;
    wnd.style &= ~WS_CLIPCHILDREN;
    HDC hdc = OpenWindowDC(wnd, true, nullptr);
    wnd.style = style;
    if (hdc == nullptr)
        return ERROR;
    Rgn uncovered;
    Rgn moved;
    {
        Rgn visible;
        DrawableRegion(hdc, visible);  // what the window shows
        for (Window* pChild : wnd.children) {
            if ((pChild->style & WS_VISIBLE) && !isMover(pChild->hwnd)) {
                Rgn child(ToDevice(hdc, pChild->rcWindow));
                CombineRgn(visible, visible, child, RGN_DIFF);
            }
        }
        MovePixels(hdc, dx, dy, ToDevice(hdc, rcScroll), ToDevice(hdc, rcClip), visible, uncovered, moved);
    }
    ToLogical(hdc, uncovered);
    ToLogical(hdc, moved);
    ReleaseDC(hWnd, hdc);

    MoveUpdateRegion(wnd, dx, dy, rcScroll, rcClip);
    ScrollCaret(wnd, &rcScroll, dx, dy);

    // A child that moved is stale where its own pixels did not arrive.
    for (HWND hwndChild : movers) {
        if (Window* pChild = FromHandle(hwndChild))
            SetWindowPos(hwndChild, nullptr, pChild->rcWindow.left + dx, pChild->rcWindow.top + dy, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
    if (FromHandle(hWnd) == nullptr)
        return ERROR;
    for (HWND hwndChild : movers) {
        Window* pChild = FromHandle(hwndChild);
        if (pChild == nullptr || !(pChild->style & WS_VISIBLE) || pChild->pParent != &wnd)
            continue;
        Rgn stale(pChild->rcWindow);
        CombineRgn(stale, stale, moved, RGN_DIFF);
        InvalidateChild(wnd, *pChild, stale);
    }
    if (flags & SW_INVALIDATE)
        InvalidateRgn(hWnd, uncovered, (flags & SW_ERASE) != 0);

    if (hrgnUpdate != nullptr)
        CombineRgn(hrgnUpdate, uncovered, nullptr, RGN_COPY);
    RECT box;
    const int nType = GetRgnBox(uncovered, &box);
    if (prcUpdate != nullptr)
        *prcUpdate = box;
    return nType;
}

BOOL ScrollWindow(HWND hWnd, int dx, int dy, const RECT* lpRect, const RECT* lpClipRect)
{
    const UINT flags = SW_INVALIDATE | SW_ERASE | (lpRect == nullptr ? SW_SCROLLCHILDREN : 0u);
    return ScrollWindowEx(hWnd, dx, dy, lpRect, lpClipRect, nullptr, nullptr, flags) != ERROR;
}
