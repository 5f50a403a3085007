// The backing image of each top-level window and the DCs that draw into it:
// a window's DC has its origin at the window's client (or window) corner and
// is clipped to the part of the window that shows, as the clip styles ask.
// What the DCs change goes to the presenting code (Present.cpp).
#include "platform/user/Paint.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/gdi/SurfaceDC.h"
#include "platform/user/UserInternal.h"
#include "platform/user/Window.h"

namespace platform::wm {

struct WindowImage {
    HBITMAP hbm = nullptr;
    int cx = 0;
    int cy = 0;

    WindowImage(int width, int height)
        : hbm(CreateBitmap(width, height, 1, 32, nullptr))
        , cx(width)
        , cy(height)
    {
    }
    ~WindowImage() { DeleteObject(hbm); }
    WindowImage(const WindowImage&) = delete;
    WindowImage& operator=(const WindowImage&) = delete;
};

namespace {

// A DC handed out by GetDC, GetWindowDC or BeginPaint, until it is released.
struct OpenDC {
    HWND hwndTop = nullptr;               // null: a screen DC
    HWND hwnd = nullptr;                  // the window it draws for
    std::shared_ptr<WindowImage> pImage;  // kept alive while the DC draws into it
    unsigned nSerial = 0;
};

unsigned& LastSerial()
{
    static unsigned s_nSerial = 0;
    return s_nSerial;
}

std::unordered_map<HDC, OpenDC>& OpenDCs()
{
    static std::unordered_map<HDC, OpenDC> dcs;
    return dcs;
}

// The image of a top-level window at the window's current size; a resized
// window keeps what its old image showed at the top left.
std::shared_ptr<WindowImage> ImageOf(Window& top)
{
    const RECT rc = ScreenWindowRect(top);
    const int cx = std::max<int>(1, rc.right - rc.left);
    const int cy = std::max<int>(1, rc.bottom - rc.top);
    if (top.pImage != nullptr && top.pImage->cx == cx && top.pImage->cy == cy)
        return top.pImage;
    auto pImage = std::make_shared<WindowImage>(cx, cy);
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hdc, pImage->hbm);
    PatBlt(hdc, 0, 0, cx, cy, WHITENESS);
    if (top.pImage != nullptr) {
        HDC hdcOld = CreateCompatibleDC(nullptr);
        HGDIOBJ hOldSrc = SelectObject(hdcOld, top.pImage->hbm);
        BitBlt(hdc, 0, 0, top.pImage->cx, top.pImage->cy, hdcOld, 0, 0, SRCCOPY);
        SelectObject(hdcOld, hOldSrc);
        DeleteDC(hdcOld);
    }
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
    top.pImage = pImage;
    return pImage;
}

// A screen rectangle in the coordinates of a top-level window's image.
RECT InImage(const Window& top, RECT rc)
{
    const RECT rcTop = ScreenWindowRect(top);
    OffsetRect(&rc, -rcTop.left, -rcTop.top);
    return rc;
}

void Subtract(HRGN hrgn, const RECT& rc)
{
    HRGN hrgnOut = CreateRectRgnIndirect(&rc);
    CombineRgn(hrgn, hrgn, hrgnOut, RGN_DIFF);
    DeleteObject(hrgnOut);
}

void Intersect(HRGN hrgn, const RECT& rc)
{
    HRGN hrgnIn = CreateRectRgnIndirect(&rc);
    CombineRgn(hrgn, hrgn, hrgnIn, RGN_AND);
    DeleteObject(hrgnIn);
}

// Takes out what another window covers of rc: its shape within rc, or all of
// rc when it has none.
void SubtractShape(HRGN hrgn, const Window& other, const Window& top, const RECT& rc)
{
    if (other.hrgnWindow == nullptr) {
        Subtract(hrgn, rc);
        return;
    }
    HRGN hrgnOut = ShapeInImage(other, top);
    Intersect(hrgnOut, rc);
    CombineRgn(hrgn, hrgn, hrgnOut, RGN_DIFF);
    DeleteObject(hrgnOut);
}

// What of the window (client area or whole) shows, in image coordinates: within
// every ancestor's client area and the shapes of the window and its
// ancestors, less the visible children with
// WS_CLIPCHILDREN, and less the visible siblings above the window or an
// ancestor that has WS_CLIPSIBLINGS. Top-level windows have images of their
// own and do not clip each other.
HRGN VisibleRegion(Window& wnd, Window& top, bool bClient)
{
    if (!IsVisible(wnd))
        return CreateRectRgn(0, 0, 0, 0);
    const RECT rcWnd = InImage(top, bClient ? ScreenClientRect(wnd) : ScreenWindowRect(wnd));
    HRGN hrgn = CreateRectRgnIndirect(&rcWnd);
    if (wnd.style & WS_CLIPCHILDREN) {
        // A child shows only within the client area: a maximised MDI child's
        // frame reaches past it, over the parent's own edge, which stays.
        const RECT rcClient = ScreenClientRect(wnd);
        for (Window* pChild : wnd.children) {
            const RECT rcWindow = ScreenWindowRect(*pChild);
            RECT rcChild{};
            if ((pChild->style & WS_VISIBLE) && IntersectRect(&rcChild, &rcClient, &rcWindow))
                SubtractShape(hrgn, *pChild, top, InImage(top, rcChild));
        }
    }
    // The window's own shape and every ancestor's, its top-level's too.
    for (Window* p = &wnd; p != nullptr && !IsDesktop(p); p = p->pParent) {
        if (p->hrgnWindow == nullptr)
            continue;
        HRGN hrgnShape = ShapeInImage(*p, top);
        CombineRgn(hrgn, hrgn, hrgnShape, RGN_AND);
        DeleteObject(hrgnShape);
    }
    for (Window* p = &wnd; p != &top && p->pParent != nullptr; p = p->pParent) {
        Window& parent = *p->pParent;
        Intersect(hrgn, InImage(top, ScreenClientRect(parent)));
        if (!(p->style & WS_CLIPSIBLINGS))
            continue;
        for (Window* pSibling : parent.children) {
            if (pSibling == p)
                break;
            if (pSibling->style & WS_VISIBLE)
                SubtractShape(hrgn, *pSibling, top, InImage(top, ScreenWindowRect(*pSibling)));
        }
    }
    return hrgn;
}

// Records a DC drawing into top's image for wnd, with the next serial.
HDC KeepOpen(HDC hdc, Window& top, Window& wnd, std::shared_ptr<WindowImage> pImage)
{
    SetDCAntialias(hdc, FALSE);  // window DCs draw crisp pixels, as the platform's do
    OpenDC open;
    open.hwndTop = top.hwnd;
    open.hwnd = wnd.hwnd;
    open.pImage = std::move(pImage);
    open.nSerial = ++LastSerial();
    OpenDCs()[hdc] = std::move(open);
    return hdc;
}

}  // namespace

HDC OpenWindowDC(Window& wnd, bool bClient, HRGN hrgnClip)
{
    Window& top = *TopLevelOf(wnd);
    std::shared_ptr<WindowImage> pImage = ImageOf(top);
    // The visible part (with BeginPaint's update region) is the DC's own
    // limit, not a clip region: no clip region selected later can widen it.
    const RECT rcOrigin = InImage(top, bClient ? ScreenClientRect(wnd) : ScreenWindowRect(wnd));
    HRGN hrgnVisible = VisibleRegion(wnd, top, bClient);
    if (hrgnClip != nullptr) {
        HRGN hrgnExtra = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(hrgnExtra, hrgnClip, nullptr, RGN_COPY);
        OffsetRgn(hrgnExtra, rcOrigin.left, rcOrigin.top);
        CombineRgn(hrgnVisible, hrgnVisible, hrgnExtra, RGN_AND);
        DeleteObject(hrgnExtra);
    }
    // Not a memory DC: the image stays free for every other DC of the window.
    HDC hdc = gdi::CreateBitmapSurfaceDC(pImage->hbm, POINT{rcOrigin.left, rcOrigin.top}, hrgnVisible);
    DeleteObject(hrgnVisible);
    if (hdc == nullptr)
        return nullptr;
    return KeepOpen(hdc, top, wnd, std::move(pImage));
}

unsigned LastOpenDCSerial()
{
    return LastSerial();
}

void ReleaseDCsOpenedAfter(unsigned nSerial)
{
    std::vector<HDC> left;
    for (const auto& [hdc, open] : OpenDCs()) {
        if (open.nSerial > nSerial)
            left.push_back(hdc);
    }
    for (HDC hdc : left)
        ReleaseDC(nullptr, hdc);
}

HDC OpenImageDC(Window& top, HRGN hrgnClip)
{
    std::shared_ptr<WindowImage> pImage = ImageOf(top);
    HRGN hrgn = CreateRectRgn(0, 0, pImage->cx, pImage->cy);
    CombineRgn(hrgn, hrgn, hrgnClip, RGN_AND);
    HDC hdc = gdi::CreateBitmapSurfaceDC(pImage->hbm, POINT{0, 0}, hrgn);
    DeleteObject(hrgn);
    if (hdc == nullptr)
        return nullptr;
    return KeepOpen(hdc, top, top, std::move(pImage));
}

void CollectOpenDCChanges()
{
    for (const auto& [hdc, open] : OpenDCs()) {
        if (open.hwndTop != nullptr)
            CollectChanges(hdc, open.hwndTop, open.hwnd);
    }
}

}  // namespace platform::wm

using namespace platform::wm;

HDC GetDC(HWND hWnd)
{
    if (hWnd == nullptr) {
        HDC hdc = GetScreenDC();
        OpenDC open;
        open.nSerial = ++LastSerial();
        OpenDCs()[hdc] = open;
        return hdc;
    }
    Window* pWnd = FromHandle(hWnd);
    return pWnd != nullptr && !IsDesktop(pWnd) ? OpenWindowDC(*pWnd, true, nullptr) : nullptr;
}

HDC GetWindowDC(HWND hWnd)
{
    if (hWnd == nullptr)
        return GetDC(nullptr);
    Window* pWnd = FromHandle(hWnd);
    return pWnd != nullptr && !IsDesktop(pWnd) ? OpenWindowDC(*pWnd, false, nullptr) : nullptr;
}

int ReleaseDC(HWND /*hWnd*/, HDC hDC)
{
    auto it = OpenDCs().find(hDC);
    if (it == OpenDCs().end())
        return 0;
    const OpenDC open = std::move(it->second);
    OpenDCs().erase(it);
    // What the DC's drawing changed is presented before the loop next waits.
    if (open.hwndTop != nullptr)
        CollectChanges(hDC, open.hwndTop, open.hwnd);
    DeleteDC(hDC);
    return 1;
}

BOOL CopyWindowImage(HWND hWnd, HDC hdcDest, int x, int y)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || IsDesktop(pWnd))
        return FALSE;
    Window& top = *TopLevelOf(*pWnd);
    return platform::CopyTopLevelImage(top.hwnd, InImage(top, ScreenWindowRect(*pWnd)), hdcDest, x, y);
}

BOOL platform::CopyTopLevelImage(HWND hwndTop, const RECT& rc, HDC hdcDest, int x, int y)
{
    Window* pTop = FromHandle(hwndTop);
    if (pTop == nullptr || IsDesktop(pTop) || !pTop->IsTopLevel())
        return FALSE;
    std::shared_ptr<WindowImage> pImage = ImageOf(*pTop);
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hdc, pImage->hbm);
    const BOOL bOk =
        BitBlt(hdcDest, x, y, rc.right - rc.left, rc.bottom - rc.top, hdc, rc.left, rc.top, SRCCOPY);
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
    return bOk;
}

HBITMAP platform::TopLevelImageBitmap(HWND hwndTop)
{
    Window* pTop = FromHandle(hwndTop);
    if (pTop == nullptr || IsDesktop(pTop) || !pTop->IsTopLevel())
        return nullptr;
    return ImageOf(*pTop)->hbm;
}
