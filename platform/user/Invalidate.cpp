// Update regions: what a window has yet to paint, in client coordinates.
// The queue synthesises WM_PAINT from them; painting validates them.
#include "platform/user/UserInternal.h"

#include "platform/user/Paint.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

RECT ClientArea(const Window& wnd)
{
    return {0, 0, wnd.rcClient.right - wnd.rcClient.left, wnd.rcClient.bottom - wnd.rcClient.top};
}

// Adds a region (client coordinates, clipped to the client area) to the update region.
void AddRegion(Window& wnd, HRGN hrgn, bool bErase)
{
    const RECT area = ClientArea(wnd);
    HRGN clip = CreateRectRgnIndirect(&area);
    CombineRgn(clip, clip, hrgn, RGN_AND);
    RECT box;
    if (GetRgnBox(clip, &box) != NULLREGION) {
        if (wnd.hrgnUpdate == nullptr)
            wnd.hrgnUpdate = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(wnd.hrgnUpdate, wnd.hrgnUpdate, clip, RGN_OR);
        wnd.bErase = wnd.bErase || bErase;
    }
    DeleteObject(clip);
}

void SubtractRegion(Window& wnd, HRGN hrgn)
{
    if (wnd.hrgnUpdate == nullptr)
        return;
    RECT box;
    if (CombineRgn(wnd.hrgnUpdate, wnd.hrgnUpdate, hrgn, RGN_DIFF) == NULLREGION
        || GetRgnBox(wnd.hrgnUpdate, &box) == NULLREGION)
        FreeUpdateRegion(wnd);
}

Window* FindIn(Window& wnd, HWND filter)
{
    if (!(wnd.style & WS_VISIBLE))
        return nullptr;
    if (wnd.hrgnUpdate != nullptr && PassesWindowFilter(wnd.hwnd, filter))
        return &wnd;
    for (Window* pChild : wnd.children) {
        if (Window* pFound = FindIn(*pChild, filter))
            return pFound;
    }
    return nullptr;
}

// A window DC on the update region, released however the erasing ends.
class UpdateRegionDC {
public:
    explicit UpdateRegionDC(Window& wnd)
        : m_hwnd(wnd.hwnd)
        , m_hdc(OpenWindowDC(wnd, true, wnd.hrgnUpdate))
    {
    }
    ~UpdateRegionDC()
    {
        if (m_hdc != nullptr)
            ReleaseDC(m_hwnd, m_hdc);
    }
    UpdateRegionDC(const UpdateRegionDC&) = delete;
    UpdateRegionDC& operator=(const UpdateRegionDC&) = delete;
    HDC Get() const { return m_hdc; }

private:
    HWND m_hwnd = nullptr;
    HDC m_hdc = nullptr;
};

// GetUpdateRect and GetUpdateRgn asked to erase: a background still to be
// erased is erased now, once. BeginPaint then sends no WM_ERASEBKGND for it,
// and its fErase says whether the answer left the background unerased.
void EraseNow(Window& wnd)
{
    if (wnd.hrgnUpdate == nullptr || !wnd.bErase || !IsVisible(wnd))
        return;
    wnd.bErase = false;
    auto pLock = Lock(&wnd);
    LRESULT erased = 0;
    {
        UpdateRegionDC dc(wnd);
        if (dc.Get() == nullptr)
            return;
        erased = SendMessage(wnd.hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.Get()), 0);
    }
    if (!erased && wnd.hrgnUpdate != nullptr)
        wnd.bLeftUnerased = true;
}

}  // namespace

void InvalidateClient(Window& wnd, const RECT* rc, bool bErase)
{
    const RECT area = ClientArea(wnd);
    HRGN hrgn = CreateRectRgnIndirect(rc != nullptr ? rc : &area);
    AddRegion(wnd, hrgn, bErase);
    // The whole window is new (shown, resized): its frame is drawn again too.
    if (rc == nullptr)
        wnd.bFramePending = true;
    DeleteObject(hrgn);
}

void FreeUpdateRegion(Window& wnd)
{
    if (wnd.hrgnUpdate != nullptr)
        DeleteObject(wnd.hrgnUpdate);
    wnd.hrgnUpdate = nullptr;
    wnd.bErase = false;
    wnd.bLeftUnerased = false;
}

Window* FindWindowToPaint(HWND filter)
{
    for (Window* pTop : Desktop().children) {
        if (Window* pFound = FindIn(*pTop, filter))
            return pFound;
    }
    return nullptr;
}

}  // namespace platform::wm

using namespace platform::wm;

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase)
{
    if (hWnd == nullptr) {
        // Every top-level window, as a whole.
        for (Window* pTop : Desktop().children)
            InvalidateClient(*pTop, nullptr, bErase);
        return TRUE;
    }
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || IsDesktop(pWnd))
        return FALSE;
    InvalidateClient(*pWnd, lpRect, bErase);
    return TRUE;
}

BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase)
{
    if (hRgn == nullptr)
        return InvalidateRect(hWnd, nullptr, bErase);
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || IsDesktop(pWnd))
        return FALSE;
    AddRegion(*pWnd, hRgn, bErase);
    return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT* lpRect)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr)
        return FALSE;
    if (lpRect == nullptr) {
        FreeUpdateRegion(*pWnd);
        return TRUE;
    }
    HRGN hrgn = CreateRectRgnIndirect(lpRect);
    SubtractRegion(*pWnd, hrgn);
    DeleteObject(hrgn);
    return TRUE;
}

BOOL ValidateRgn(HWND hWnd, HRGN hRgn)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr)
        return FALSE;
    if (hRgn == nullptr)
        FreeUpdateRegion(*pWnd);
    else
        SubtractRegion(*pWnd, hRgn);
    return TRUE;
}

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd != nullptr && bErase) {
        EraseNow(*pWnd);
        pWnd = FromHandle(hWnd);  // the answer may have destroyed it
    }
    RECT box{};
    const bool bHas = pWnd != nullptr && pWnd->hrgnUpdate != nullptr;
    if (bHas)
        GetRgnBox(pWnd->hrgnUpdate, &box);
    if (lpRect != nullptr)
        *lpRect = box;
    return bHas;
}

int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || hRgn == nullptr)
        return 0;  // ERROR
    if (bErase) {
        EraseNow(*pWnd);
        if ((pWnd = FromHandle(hWnd)) == nullptr)
            return 0;
    }
    if (pWnd->hrgnUpdate == nullptr) {
        SetRectRgn(hRgn, 0, 0, 0, 0);
        return NULLREGION;
    }
    return CombineRgn(hRgn, pWnd->hrgnUpdate, nullptr, RGN_COPY);
}

BOOL UpdateWindow(HWND hWnd)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr)
        return FALSE;
    if (pWnd->hrgnUpdate != nullptr && IsVisible(*pWnd))
        SendMessage(hWnd, WM_PAINT, 0, 0);
    return TRUE;
}
