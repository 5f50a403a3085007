// CDragOutline: an inverted frame on the screen DC, or four windows of ours
// above every other where the host asks for them (CHost::WantsOutlineWindows).
#include "platform/user/DragOutline.h"

#include <algorithm>

#include "platform/host/Host.h"
#include "platform/user/Cursor.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemClass.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform {
namespace {

constexpr const char* kOutlineClass = "DragOutline";

LRESULT CALLBACK OutlineProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCHITTEST:
        // The pointer goes through to what lies below.
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

bool DeclareClass()
{
    WNDCLASSEX wc;
    wc.style = 0;
    wc.lpfnWndProc = OutlineProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    // Dark, so the frame shows over the button face of bars and frames.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DDKSHADOW + 1);
    wc.lpszClassName = kOutlineClass;
    return DeclareSystemClass(wc) != FALSE;
}

[[maybe_unused]] const bool s_bDragOutlineDeclared = DeclareClass();

// The four strips of a frame, top, bottom, left, right; the side strips run
// between the others, so no pixel is in two.
void Strips(const RECT& rc, int t, RECT strips[4])
{
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    const int ty = std::min(t, cy / 2 + cy % 2);
    const int tx = std::min(t, cx / 2 + cx % 2);
    strips[0] = RECT{rc.left, rc.top, rc.right, rc.top + ty};
    strips[1] = RECT{rc.left, std::max(rc.bottom - ty, rc.top + ty), rc.right, rc.bottom};
    strips[2] = RECT{rc.left, rc.top + ty, rc.left + tx, strips[1].top};
    strips[3] = RECT{std::max(rc.right - tx, rc.left + tx), rc.top + ty, rc.right, strips[1].top};
}

}  // namespace

CDragOutline::~CDragOutline()
{
    Hide();
}

void CDragOutline::Show(const RECT& rc, int nThickness)
{
    const bool bEmpty = rc.right <= rc.left || rc.bottom <= rc.top || nThickness <= 0;
    if (m_bShown && !bEmpty && EqualRect(&rc, &m_rc) && nThickness == m_nThickness)
        return;
    if (bEmpty) {
        Hide();
        return;
    }
    if (m_bShown && m_bWindows) {
        // The windows move to the new place.
        m_rc = rc;
        m_nThickness = nThickness;
        PlaceWindows();
        return;
    }
    Hide();
    m_rc = rc;
    m_nThickness = nThickness;
    m_bShown = true;
    m_bWindows = GetHost().WantsOutlineWindows();
    if (m_bWindows)
        PlaceWindows();
    else
        Invert();
}

void CDragOutline::Hide()
{
    if (!m_bShown)
        return;
    m_bShown = false;
    if (m_bWindows) {
        // Made again for the next outline: no handle is kept past it.
        for (HWND& hwnd : m_hwndEdges) {
            if (hwnd != nullptr && IsWindow(hwnd))
                DestroyWindow(hwnd);
            hwnd = nullptr;
        }
    } else {
        Invert();  // inverting again takes it away
    }
    m_rc = RECT{};
    m_nThickness = 0;
}

void CDragOutline::Invert() const
{
    RECT strips[4];
    Strips(m_rc, m_nThickness, strips);
    HDC hdc = GetDC(nullptr);
    if (hdc == nullptr)
        return;
    for (const RECT& strip : strips) {
        if (strip.right > strip.left && strip.bottom > strip.top)
            PatBlt(hdc, strip.left, strip.top, strip.right - strip.left, strip.bottom - strip.top, DSTINVERT);
    }
    ReleaseDC(nullptr, hdc);
}

void CDragOutline::PlaceWindows()
{
    RECT strips[4];
    Strips(m_rc, m_nThickness, strips);
    for (int i = 0; i < 4; ++i) {
        HWND& hwnd = m_hwndEdges[i];
        if (hwnd == nullptr || !IsWindow(hwnd))
            hwnd = CreateWindowEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT, kOutlineClass, "",
                                  WS_POPUP | WS_DISABLED, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        if (hwnd == nullptr)
            continue;
        const RECT& s = strips[i];
        if (s.right <= s.left || s.bottom <= s.top) {
            ShowWindow(hwnd, SW_HIDE);
            continue;
        }
        SetWindowPos(hwnd, HWND_TOPMOST, s.left, s.top, s.right - s.left, s.bottom - s.top,
                     SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
}

}  // namespace platform
