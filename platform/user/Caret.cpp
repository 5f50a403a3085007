// The caret: its state, and inverting it into the top-level image. It is
// inverted once when it shows and once more when it goes, so the pixels under
// it come back exactly; painting and scrolling hold it off the image.
#include "platform/user/Caret.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/SurfaceDC.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/UserInternal.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

constexpr UINT kDefaultBlinkTime = 530;

struct CaretState {
    HWND hwnd = nullptr;
    HBITMAP hbm = nullptr;  // owned copy of the caller's bitmap; null: solid
    SIZE size{};
    POINT pos{};
    int nHidden = 1;
    UINT nBlinkTime = kDefaultBlinkTime;
    // While inverted: the top-level image it is in, the pixels inverted
    // (image coordinates) and where its top-left corner fell.
    bool bDrawn = false;
    HWND hwndTop = nullptr;
    HRGN hrgnDrawn = nullptr;  // owned
    POINT ptImage{};
    // What holds it off the image: windows between BeginPaint and EndPaint,
    // scrolls (null: whatever image it is in).
    std::vector<HWND> holders;
};

CaretState& Caret()
{
    static CaretState caret;
    return caret;
}

void Invert(HDC hdc, POINT pt)
{
    CaretState& caret = Caret();
    if (caret.hbm == nullptr) {
        PatBlt(hdc, pt.x, pt.y, caret.size.cx, caret.size.cy, DSTINVERT);
        return;
    }
    HDC hdcBits = CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = SelectObject(hdcBits, caret.hbm);
    BitBlt(hdc, pt.x, pt.y, caret.size.cx, caret.size.cy, hdcBits, 0, 0, SRCINVERT);
    SelectObject(hdcBits, hOld);
    DeleteDC(hdcBits);
}

HWND TopOf(HWND hwnd)
{
    Window* pWnd = FromHandle(hwnd);
    Window* pTop = pWnd != nullptr && !IsDesktop(pWnd) ? TopLevelOf(*pWnd) : nullptr;
    return pTop != nullptr ? pTop->hwnd : nullptr;
}

bool IsHeld()
{
    CaretState& caret = Caret();
    const HWND hwndTop = TopOf(caret.hwnd);
    return std::any_of(caret.holders.begin(), caret.holders.end(),
                       [&](HWND holder) { return holder == nullptr || TopOf(holder) == hwndTop; });
}

void Erase()
{
    CaretState& caret = Caret();
    if (!caret.bDrawn)
        return;
    caret.bDrawn = false;
    // The same pixels again, on the image itself: whether the window still
    // shows there no longer matters.
    if (Window* pTop = FromHandle(caret.hwndTop)) {
        if (HDC hdc = OpenImageDC(*pTop, caret.hrgnDrawn)) {
            Invert(hdc, caret.ptImage);
            ReleaseDC(caret.hwndTop, hdc);
        }
    }
    DeleteObject(caret.hrgnDrawn);
    caret.hrgnDrawn = nullptr;
}

void Draw()
{
    CaretState& caret = Caret();
    if (caret.bDrawn || caret.hwnd == nullptr || caret.nHidden > 0 || IsHeld())
        return;
    Window* pWnd = FromHandle(caret.hwnd);
    if (pWnd == nullptr || !IsVisible(*pWnd))
        return;
    const RECT rc{caret.pos.x, caret.pos.y, caret.pos.x + caret.size.cx, caret.pos.y + caret.size.cy};
    HRGN hrgnCaret = CreateRectRgnIndirect(&rc);
    HDC hdc = OpenWindowDC(*pWnd, true, hrgnCaret);
    DeleteObject(hrgnCaret);
    if (hdc == nullptr)
        return;
    // Kept in image coordinates, so erasing needs no window.
    caret.hrgnDrawn = CreateRectRgn(0, 0, 0, 0);
    POINT origin{};
    gdi::GetSurfacePlacement(hdc, &origin, caret.hrgnDrawn);
    caret.ptImage = caret.pos;
    LPtoDP(hdc, &caret.ptImage, 1);
    caret.ptImage.x += origin.x;
    caret.ptImage.y += origin.y;
    caret.hwndTop = TopLevelOf(*pWnd)->hwnd;
    caret.bDrawn = true;
    Invert(hdc, caret.pos);
    ReleaseDC(caret.hwnd, hdc);
}

void Destroy()
{
    Erase();
    CaretState& caret = Caret();
    if (caret.hbm != nullptr)
        DeleteObject(caret.hbm);
    caret.hbm = nullptr;
    caret.hwnd = nullptr;
    caret.nHidden = 1;
    caret.pos = POINT{};
}

// A copy of the caller's bitmap, so that the caret can still be taken off
// the image after the caller deleted it.
HBITMAP CopyBitmap(HBITMAP hbm, SIZE& size)
{
    BITMAP bm{};
    if (GetObject(hbm, sizeof bm, &bm) == 0)
        return nullptr;
    HBITMAP hbmCopy = CreateBitmap(bm.bmWidth, bm.bmHeight, 1, bm.bmBitsPixel, nullptr);
    HDC hdcSrc = CreateCompatibleDC(nullptr);
    HDC hdcDst = CreateCompatibleDC(nullptr);
    HGDIOBJ hOldSrc = SelectObject(hdcSrc, hbm);
    HGDIOBJ hOldDst = SelectObject(hdcDst, hbmCopy);
    BitBlt(hdcDst, 0, 0, bm.bmWidth, bm.bmHeight, hdcSrc, 0, 0, SRCCOPY);
    SelectObject(hdcSrc, hOldSrc);
    SelectObject(hdcDst, hOldDst);
    DeleteDC(hdcSrc);
    DeleteDC(hdcDst);
    size = SIZE{bm.bmWidth, bm.bmHeight};
    return hbmCopy;
}

bool Owns(HWND hWnd)
{
    const CaretState& caret = Caret();
    return caret.hwnd != nullptr && (hWnd == nullptr || hWnd == caret.hwnd);
}

}  // namespace

void HoldCaret(HWND hwndHolder)
{
    CaretState& caret = Caret();
    caret.holders.push_back(hwndHolder);
    if (caret.bDrawn && IsHeld())
        Erase();
}

void ReleaseCaret(HWND hwndHolder)
{
    CaretState& caret = Caret();
    auto it = std::find(caret.holders.begin(), caret.holders.end(), hwndHolder);
    if (it != caret.holders.end())
        caret.holders.erase(it);
    Draw();
}

size_t CaretHoldCount()
{
    return Caret().holders.size();
}

void ReleaseCaretHoldsAfter(size_t nHolds)
{
    CaretState& caret = Caret();
    if (caret.holders.size() <= nHolds)
        return;
    caret.holders.resize(nHolds);
    Draw();
}

void CaretWindowGone(Window& wnd)
{
    CaretState& caret = Caret();
    std::erase(caret.holders, wnd.hwnd);
    if (caret.hwnd == wnd.hwnd)
        Destroy();
}

void ScrollCaret(Window& wnd, const RECT* prcScroll, int dx, int dy)
{
    CaretState& caret = Caret();
    if (caret.hwnd != wnd.hwnd || (prcScroll != nullptr && !PtInRect(prcScroll, caret.pos)))
        return;
    const bool bDrawn = caret.bDrawn;
    Erase();
    caret.pos.x += dx;
    caret.pos.y += dy;
    if (bDrawn)
        Draw();
}

void ResetCaret()
{
    Destroy();
    CaretState& caret = Caret();
    caret.holders.clear();
    caret.nBlinkTime = kDefaultBlinkTime;
}

}  // namespace platform::wm

using namespace platform::wm;

BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || IsDesktop(pWnd))
        return FALSE;
    Destroy();
    CaretState& caret = Caret();
    // (HBITMAP)1 asks for a grey caret, drawn solid here.
    const bool bBitmap = hBitmap != nullptr && hBitmap != reinterpret_cast<HBITMAP>(1);
    SIZE size{nWidth > 0 ? nWidth : GetSystemMetrics(SM_CXBORDER),
              nHeight > 0 ? nHeight : GetSystemMetrics(SM_CYBORDER)};
    if (bBitmap) {
        caret.hbm = CopyBitmap(hBitmap, size);
        if (caret.hbm == nullptr)
            return FALSE;
    }
    caret.hwnd = hWnd;
    caret.size = size;
    return TRUE;
}

BOOL DestroyCaret()
{
    if (Caret().hwnd == nullptr)
        return FALSE;
    Destroy();
    return TRUE;
}

BOOL HideCaret(HWND hWnd)
{
    if (!Owns(hWnd))
        return FALSE;
    ++Caret().nHidden;
    Erase();
    return TRUE;
}

BOOL ShowCaret(HWND hWnd)
{
    CaretState& caret = Caret();
    if (!Owns(hWnd) || caret.nHidden == 0)
        return FALSE;
    --caret.nHidden;
    Draw();
    return TRUE;
}

BOOL SetCaretPos(int X, int Y)
{
    CaretState& caret = Caret();
    if (caret.hwnd == nullptr)
        return FALSE;
    Erase();
    caret.pos = POINT{X, Y};
    Draw();
    return TRUE;
}

BOOL GetCaretPos(LPPOINT lpPoint)
{
    const CaretState& caret = Caret();
    if (caret.hwnd == nullptr || lpPoint == nullptr)
        return FALSE;
    *lpPoint = caret.pos;
    return TRUE;
}

UINT GetCaretBlinkTime()
{
    return Caret().nBlinkTime;
}

BOOL SetCaretBlinkTime(UINT uMSeconds)
{
    Caret().nBlinkTime = uMSeconds;
    return TRUE;
}

platform::CaretInfo platform::GetCaretInfo()
{
    const CaretState& caret = Caret();
    CaretInfo info;
    if (caret.hwnd == nullptr)
        return info;
    info.hwnd = caret.hwnd;
    info.rc = RECT{caret.pos.x, caret.pos.y, caret.pos.x + caret.size.cx, caret.pos.y + caret.size.cy};
    info.bShown = caret.nHidden == 0;
    info.bDrawn = caret.bDrawn;
    return info;
}
