// Arranging the children of an MDI client: the cascade, the tile (side by side
// or stacked, in a grid once there are four or more) and the row of minimised
// children along the bottom.
#include "platform/user/MdiClient.h"

#include <algorithm>
#include <cmath>

#include "platform/user/FrameMetrics.h"
#include "platform/user/MdiInternal.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

using namespace platform::mdi;

namespace {

// The windows an arrangement places, in z-order, top first: those given, or
// the visible children that are neither minimised nor (with
// MDITILE_SKIPDISABLED) disabled. A maximised child is restored first.
std::vector<HWND> Arranged(HWND hwndParent, UINT wHow, UINT cKids, const HWND* lpKids)
{
    std::vector<HWND> out;
    if (lpKids != nullptr) {
        for (UINT i = 0; i < cKids; ++i) {
            if (IsWindow(lpKids[i]) && GetParent(lpKids[i]) == hwndParent)
                out.push_back(lpKids[i]);
        }
        return out;
    }
    for (HWND h = GetWindow(hwndParent, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        if (IsZoomed(h))
            ShowWindow(h, SW_SHOWNOACTIVATE);
    }
    if (StateOf(hwndParent) != nullptr)
        UpdateFrameCaption(hwndParent);
    for (HWND h = GetWindow(hwndParent, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        if (!IsWindowVisible(h) || IsIconic(h))
            continue;
        if ((wHow & MDITILE_SKIPDISABLED) && !IsWindowEnabled(h))
            continue;
        out.push_back(h);
    }
    return out;
}

RECT AreaOf(HWND hwndParent, const RECT* lpRect)
{
    RECT rc;
    if (lpRect != nullptr)
        return *lpRect;
    GetClientRect(hwndParent, &rc);
    // Room is left for a row of minimised children when there are any.
    for (HWND h = GetWindow(hwndParent, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        if (IsWindowVisible(h) && IsIconic(h)) {
            rc.bottom = std::max(rc.top, rc.bottom - platform::kMinimizedHeight);
            break;
        }
    }
    return rc;
}

void Place(HWND hwnd, int x, int y, int cx, int cy)
{
    SetWindowPos(hwnd, nullptr, x, y, std::max(cx, 0), std::max(cy, 0), SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

WORD CascadeWindows(HWND hwndParent, UINT wHow, const RECT* lpRect, UINT cKids, const HWND* lpKids)
{
    if (!IsWindow(hwndParent))
        return 0;
    const std::vector<HWND> kids = Arranged(hwndParent, wHow, cKids, lpKids);
    const RECT rc = AreaOf(hwndParent, lpRect);
    const int width = rc.right - rc.left;
    const int height = rc.bottom - rc.top;
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    const int n = static_cast<int>(kids.size());
    // Every window has the same size: the area less the steps of the others,
    // but at least half the area, the steps starting over when they run out
    // of room. The bottom window is at the corner, the top one furthest in.
    const int cx = std::max(width - step * (n - 1), width / 2);
    const int cy = std::max(height - step * (n - 1), height / 2);
    const int slots =
        std::max(1, std::min((width - cx) / std::max(step, 1), (height - cy) / std::max(step, 1)) + 1);
    for (int i = 0; i < n; ++i) {
        const int slot = i % slots;
        Place(kids[static_cast<size_t>(n - 1 - i)], rc.left + slot * step, rc.top + slot * step, cx, cy);
    }
    return static_cast<WORD>(n);
}

WORD TileWindows(HWND hwndParent, UINT wHow, const RECT* lpRect, UINT cKids, const HWND* lpKids)
{
    if (!IsWindow(hwndParent))
        return 0;
    const std::vector<HWND> kids = Arranged(hwndParent, wHow, cKids, lpKids);
    const RECT rc = AreaOf(hwndParent, lpRect);
    const int n = static_cast<int>(kids.size());
    if (n == 0)
        return 0;
    // MDITILE_HORIZONTAL stacks the windows in rows, MDITILE_VERTICAL puts
    // them side by side in columns; from four windows on there are
    // ceil(sqrt(n)) rows (columns), the last ones taking one window more
    // when the count does not divide.
    const bool bRows = (wHow & MDITILE_HORIZONTAL) != 0;
    const int lines = n < 4 ? n : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const int major = bRows ? rc.bottom - rc.top : rc.right - rc.left;
    const int minor = bRows ? rc.right - rc.left : rc.bottom - rc.top;
    int k = 0;
    for (int line = 0; line < lines; ++line) {
        const int inLine = n / lines + (line >= lines - n % lines ? 1 : 0);
        const int a0 = major * line / lines;
        const int a1 = major * (line + 1) / lines;
        for (int j = 0; j < inLine; ++j, ++k) {
            const int b0 = minor * j / inLine;
            const int b1 = minor * (j + 1) / inLine;
            if (bRows)
                Place(kids[static_cast<size_t>(k)], rc.left + b0, rc.top + a0, b1 - b0, a1 - a0);
            else
                Place(kids[static_cast<size_t>(k)], rc.left + a0, rc.top + b0, a1 - a0, b1 - b0);
        }
    }
    return static_cast<WORD>(n);
}

UINT ArrangeIconicWindows(HWND hWnd)
{
    if (!IsWindow(hWnd))
        return 0;
    RECT rc;
    GetClientRect(hWnd, &rc);
    const int cx = platform::kMinimizedWidth;
    const int cy = platform::kMinimizedHeight;
    const int perRow = std::max(1, static_cast<int>(rc.right / cx));
    int i = 0;
    for (HWND h = GetWindow(hWnd, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
        if (!IsWindowVisible(h) || !IsIconic(h))
            continue;
        const int x = (i % perRow) * cx;
        const int y = rc.bottom - (i / perRow + 1) * cy;
        SetWindowPos(h, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        ++i;
    }
    return static_cast<UINT>(cy);
}
