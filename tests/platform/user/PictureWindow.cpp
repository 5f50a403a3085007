// The picture-painted test window: its class, its picture's life and its
// scroll, written as a map view does them.
#include "tests/platform/user/PictureWindow.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/GdiDib.h"
#include "platform/user/Paint.h"
#include "platform/user/Scroll.h"

namespace wmtest {
namespace {

// Runs a window that paints through an off-screen bitmap. The constructor creates the window,
// attaches the object and Proc to it, then makes the memory DC and the first bitmap. WM_SIZE
// replaces the bitmap, WM_PAINT composes the damaged rectangle in it and blits that out, and
// ScrollBy shifts the window's and the bitmap's pixels and composes the strip laid open. Painting
// and scrolling both take the pattern from m_origin, so they give a client point the same colour.
constexpr const char* kPictureClass = "PictureTestWindow";

void RegisterOnce()
{
    WNDCLASS wc{};
    if (GetClassInfo(nullptr, kPictureClass, &wc))
        return;
    // The redraw styles invalidate the whole client area when its size changes; the bitmap made at
    // WM_SIZE is new and holds nothing of the pattern yet.
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DefWindowProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kPictureClass;
    RegisterClass(&wc);
}

}  // namespace

CPictureWindow::CPictureWindow(HWND hwndParent, const RECT& rc, DWORD style)
{
    RegisterOnce();
    m_hwnd = CreateWindowEx(0, kPictureClass, "", style, rc.left, rc.top, rc.right - rc.left,
                            rc.bottom - rc.top, hwndParent, nullptr, nullptr, nullptr);
    if (m_hwnd == nullptr)
        return;
    // The pointer goes in before the procedure, since Proc reads it at every message and falls
    // back to DefWindowProc while it is null.
    SetWindowLongPtr(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtr(m_hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CPictureWindow::Proc));
    // As the view's WM_CREATE does: a screen-compatible DC and picture.
    HDC hdcScreen = GetDC(nullptr);
    m_hdc = CreateCompatibleDC(hdcScreen);
    ReleaseDC(nullptr, hdcScreen);
    // A WM_SIZE sent during creation went to DefWindowProc, so the first bitmap has to be made
    // here.
    RECT rcClient{};
    GetClientRect(m_hwnd, &rcClient);
    MakePicture(rcClient.right, rcClient.bottom);
}

CPictureWindow::~CPictureWindow()
{
    // This comes first because DestroyWindow sends messages to Proc, which still uses the object.
    // If the window went earlier, WM_NCDESTROY has already cleared m_hwnd.
    if (m_hwnd != nullptr && IsWindow(m_hwnd))
        DestroyWindow(m_hwnd);
    FreePicture();
    if (m_hdc != nullptr)
        DeleteDC(m_hdc);
}

SIZE CPictureWindow::PictureSize() const
{
    BITMAP bm{};
    if (m_hbm == nullptr || GetObject(m_hbm, sizeof bm, &bm) == 0)
        return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

void CPictureWindow::FreePicture()
{
    if (m_hbm == nullptr)
        return;
    // GDI does not delete a bitmap that is selected into a DC, so the former one goes back first;
    // m_hdc must still exist here.
    SelectObject(m_hdc, m_hOld);
    DeleteObject(m_hbm);
    m_hbm = nullptr;
}

void CPictureWindow::MakePicture(int cx, int cy)
{
    FreePicture();
    HDC hdcScreen = GetDC(nullptr);
    m_hbm = CreateCompatibleBitmap(hdcScreen, cx <= 10 ? 10 : cx, cy <= 10 ? 10 : cy);
    ReleaseDC(nullptr, hdcScreen);
    if (m_hbm != nullptr)
        m_hOld = SelectObject(m_hdc, m_hbm);
}

COLORREF CPictureWindow::PatternAt(int x, int y)
{
    // Neighbours differ in every channel, so a pixel one off shows.
    const auto h = static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u * 97u;
    // The unsigned arithmetic wraps, so negative coordinates are fine too. The mask leaves the top
    // byte of the COLORREF zero.
    return (h ^ (h >> 13)) & 0xFFFFFF;
}

void CPictureWindow::Compose(HDC hdc, const RECT& rc, POINT origin)
{
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    if (cx <= 0 || cy <= 0)
        return;
    std::vector<uint32_t> bits(static_cast<size_t>(cx) * static_cast<size_t>(cy));
    for (int y = 0; y < cy; ++y) {
        for (int x = 0; x < cx; ++x) {
            const COLORREF c = PatternAt(rc.left + x - origin.x, rc.top + y - origin.y);
            // 32-bit DIB rows hold blue, green, red.
            bits[static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x)] =
                (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    // A negative height makes the rows run top down, so row 0 of bits is the one at rc.top.
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(hdc, rc.left, rc.top, static_cast<DWORD>(cx), static_cast<DWORD>(cy), 0, 0, 0,
                      static_cast<UINT>(cy), bits.data(), &info, DIB_RGB_COLORS);
}

void CPictureWindow::ScrollBy(int dx, int dy, HRGN hrgnWindowUncovered, HRGN hrgnPictureUncovered)
{
    m_origin.x += dx;
    m_origin.y += dy;
    HDC hdc = GetDC(m_hwnd);
    HRGN hrgn = CreateRectRgn(0, 0, 0, 0);
    RECT rcExposed{};
    ScrollDC(hdc, dx, dy, nullptr, nullptr, hrgn, &rcExposed);
    // Copied now, because the second ScrollDC overwrites hrgn with the picture's region.
    if (hrgnWindowUncovered != nullptr)
        CombineRgn(hrgnWindowUncovered, hrgn, nullptr, RGN_COPY);
    // In a client of 100 by 80, a scroll by (5, 0) that exposes {0, 0, 5, 80} grows to {-8, -8,
    // 13, 88}, which the intersection below cuts to {0, 0, 13, 80}.
    InflateRect(&rcExposed, 8, 8);
    SelectClipRgn(m_hdc, nullptr);
    ScrollDC(m_hdc, dx, dy, nullptr, nullptr, hrgn, nullptr);
    if (hrgnPictureUncovered != nullptr)
        CombineRgn(hrgnPictureUncovered, hrgn, nullptr, RGN_COPY);
    DeleteObject(hrgn);
    RECT rcClient{};
    GetClientRect(m_hwnd, &rcClient);
    IntersectRect(&rcExposed, &rcExposed, &rcClient);
    HRGN hrgnClip = CreateRectRgnIndirect(&rcExposed);
    SelectClipRgn(m_hdc, hrgnClip);
    DeleteObject(hrgnClip);
    Compose(m_hdc, rcExposed, m_origin);
    BitBlt(hdc, rcExposed.left, rcExposed.top, rcExposed.right - rcExposed.left,
           rcExposed.bottom - rcExposed.top, m_hdc, rcExposed.left, rcExposed.top, SRCCOPY);
    SelectClipRgn(m_hdc, nullptr);
    ReleaseDC(m_hwnd, hdc);
}

LRESULT CALLBACK CPictureWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<CPictureWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // every pixel is painted from the picture
    case WM_SIZE:
        self->MakePicture(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        if (self->m_hbm != nullptr) {
            Compose(self->m_hdc, ps.rcPaint, self->m_origin);
            BitBlt(hdc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right - ps.rcPaint.left,
                   ps.rcPaint.bottom - ps.rcPaint.top, self->m_hdc, ps.rcPaint.left, ps.rcPaint.top, SRCCOPY);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    // The last message a window gets: clearing m_hwnd keeps the destructor from destroying it
    // again. The bitmap and DC stay until then.
    case WM_NCDESTROY:
        self->m_hwnd = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace wmtest
