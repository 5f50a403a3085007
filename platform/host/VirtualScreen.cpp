// The headless host's screen: presented copies of the top-level windows'
// images, composited in z-order over the desktop colour when asked for.
#include "platform/host/VirtualScreen.h"

#include <algorithm>
#include <vector>

#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform {
namespace {

// A memory DC with a bitmap selected, for the length of a scope.
class BitmapDC {
public:
    // The members are initialised in declaration order, so m_hdc must stay declared before m_hOld:
    // SelectObject already needs the DC.
    explicit BitmapDC(HBITMAP hbm)
        : m_hdc(CreateCompatibleDC(nullptr))
        , m_hOld(SelectObject(m_hdc, hbm))
    {
    }
    ~BitmapDC()
    {
        // The bitmap has to leave the DC before the DC goes, so that after the scope it can be
        // deleted or selected into another DC.
        SelectObject(m_hdc, m_hOld);
        DeleteDC(m_hdc);
    }
    BitmapDC(const BitmapDC&) = delete;
    BitmapDC& operator=(const BitmapDC&) = delete;
    operator HDC() const { return m_hdc; }

private:
    HDC m_hdc = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

// EnumWindows callback: lParam carries the address of the caller's vector, and TRUE keeps the
// enumeration going.
BOOL CollectTopLevel(HWND hwnd, LPARAM lParam)
{
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hwnd);
    return TRUE;
}

HBITMAP NewBitmap(int cx, int cy, COLORREF color)
{
    HBITMAP hbm = CreateBitmap(std::max(cx, 1), std::max(cy, 1), 1, 32, nullptr);
    BitmapDC dc(hbm);
    HBRUSH hbr = CreateSolidBrush(color);
    const RECT rc{0, 0, cx, cy};
    FillRect(dc, &rc, hbr);
    DeleteObject(hbr);
    return hbm;
}

}  // namespace

CVirtualScreen::~CVirtualScreen()
{
    Clear();
}

void CVirtualScreen::Clear()
{
    for (auto& [hwnd, copy] : m_copies)
        DeleteObject(copy.hbm);
    m_copies.clear();
}

void CVirtualScreen::ForgetDeadWindows()
{
    // Erasing moves the iterator on by itself, so only the branch that keeps an entry increments
    // it. Copy has no destructor that frees its bitmap, hence the DeleteObject before the erase.
    for (auto it = m_copies.begin(); it != m_copies.end();) {
        if (IsWindow(it->first)) {
            ++it;
            continue;
        }
        DeleteObject(it->second.hbm);
        it = m_copies.erase(it);
    }
}

CVirtualScreen::Copy* CVirtualScreen::CopyFor(HWND hwndTop)
{
    RECT rc;
    // Checked before m_copies is indexed, because indexing would add an entry for an invalid
    // window.
    if (!GetWindowRect(hwndTop, &rc))
        return nullptr;
    const int cx = std::max<int>(1, rc.right - rc.left);
    const int cy = std::max<int>(1, rc.bottom - rc.top);
    // A window seen for the first time gets an empty entry here, whose null hbm leads on to a new
    // bitmap. The pointer returned stays good until the entry is erased, as map entries do not
    // move.
    Copy& copy = m_copies[hwndTop];
    if (copy.hbm != nullptr && copy.cx == cx && copy.cy == cy)
        return &copy;
    // As the window's image does: white, with what it held at the top left.
    HBITMAP hbm = NewBitmap(cx, cy, RGB(255, 255, 255));
    if (copy.hbm != nullptr) {
        {
            BitmapDC dcNew(hbm);
            BitmapDC dcOld(copy.hbm);
            // A 300x200 copy grown to 400x250 keeps its 300x200 pixels and gains a white strip 100
            // wide and 50 high; when the window shrinks, the new bitmap's edges cut the rest off.
            BitBlt(dcNew, 0, 0, copy.cx, copy.cy, dcOld, 0, 0, SRCCOPY);
        }
        // Only once no DC holds it: a selected bitmap cannot be deleted.
        DeleteObject(copy.hbm);
    }
    copy = Copy{hbm, cx, cy};
    return &copy;
}

void CVirtualScreen::Present(HWND hwndTop, const RECT& rcScreen)
{
    ForgetDeadWindows();
    Copy* pCopy = CopyFor(hwndTop);
    if (pCopy == nullptr)
        return;
    RECT rcWindow;
    GetWindowRect(hwndTop, &rcWindow);
    RECT rc = rcScreen;
    // From screen to window coordinates: with the window at (100, 50), a rectangle from (120, 80)
    // to (160, 100) becomes (20, 30) to (60, 50). The copy has the same origin, so the corner also
    // serves as the destination.
    OffsetRect(&rc, -rcWindow.left, -rcWindow.top);
    BitmapDC dc(pCopy->hbm);
    CopyTopLevelImage(hwndTop, rc, dc, rc.left, rc.top);
}

BOOL CVirtualScreen::CopyScreen(HDC hdcDest, int x, int y)
{
    ForgetDeadWindows();
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    const int nSaved = SaveDC(hdcDest);
    if (nSaved == 0)
        return FALSE;
    // Within the screen only: what lies beyond its edges does not show.
    IntersectClipRect(hdcDest, x, y, x + cx, y + cy);
    HBRUSH hbr = CreateSolidBrush(GetSysColor(COLOR_BACKGROUND));
    const RECT rcScreen{x, y, x + cx, y + cy};
    FillRect(hdcDest, &rcScreen, hbr);
    DeleteObject(hbr);
    std::vector<HWND> tops;  // top first
    EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&tops));
    // EnumWindows gives the topmost window first; going backwards lets each higher window paint
    // over those below it.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        const auto found = m_copies.find(*it);
        if (found == m_copies.end() || !IsWindowVisible(*it) || IsIconic(*it))
            continue;
        RECT rc;
        GetWindowRect(*it, &rc);
        const Copy& copy = found->second;
        // Outside the window's shape the windows below show.
        const int nShaped = SaveDC(hdcDest);
        HRGN hrgnShape = CreateRectRgn(0, 0, 0, 0);
        // ERROR means the window has no region, and it then shows as its whole rectangle. A region
        // is relative to the window's corner, so it moves by that corner plus (x, y). RGN_AND
        // keeps the clip to the screen in force.
        if (GetWindowRgn(*it, hrgnShape) != ERROR) {
            OffsetRgn(hrgnShape, x + rc.left, y + rc.top);
            ExtSelectClipRgn(hdcDest, hrgnShape, RGN_AND);
        }
        DeleteObject(hrgnShape);
        BitmapDC dc(copy.hbm);
        // The copy keeps its last presented size while the window may have been resized since. The
        // smaller size wins: a 300 wide copy of a window now 200 wide gives 200 columns.
        BitBlt(hdcDest, x + rc.left, y + rc.top, std::min<int>(copy.cx, rc.right - rc.left),
               std::min<int>(copy.cy, rc.bottom - rc.top), dc, 0, 0, SRCCOPY);
        // Drops this window's shape from the clip, which would otherwise cut the windows above it
        // too.
        RestoreDC(hdcDest, nShaped);
    }
    RestoreDC(hdcDest, nSaved);
    return TRUE;
}

BOOL CVirtualScreen::CopyWindow(HWND hwnd, HDC hdcDest, int x, int y)
{
    ForgetDeadWindows();
    const HWND hwndTop = GetAncestor(hwnd, GA_ROOT);
    const auto found = m_copies.find(hwndTop);
    RECT rcTop;
    RECT rc;
    if (found == m_copies.end() || !GetWindowRect(hwndTop, &rcTop) || !GetWindowRect(hwnd, &rc))
        return FALSE;
    BitmapDC dc(found->second.hbm);
    // A child at (130, 90) in a top-level window at (100, 50) is read from (30, 40) of the copy.
    return BitBlt(hdcDest, x, y, rc.right - rc.left, rc.bottom - rc.top, dc, rc.left - rcTop.left,
                  rc.top - rcTop.top, SRCCOPY);
}

HBITMAP CVirtualScreen::ScreenBitmap()
{
    HBITMAP hbm = NewBitmap(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0);
    BitmapDC dc(hbm);
    CopyScreen(dc, 0, 0);
    return hbm;
}

HBITMAP CVirtualScreen::WindowBitmap(HWND hwnd)
{
    RECT rc;
    if (!GetWindowRect(hwnd, &rc))
        return nullptr;
    HBITMAP hbm = NewBitmap(rc.right - rc.left, rc.bottom - rc.top, 0);
    bool bOk = false;
    {
        BitmapDC dc(hbm);
        // The inner scope ends the DC's hold on the bitmap before the failure path deletes it.
        bOk = CopyWindow(hwnd, dc, 0, 0) != FALSE;
    }
    if (!bOk) {
        DeleteObject(hbm);
        return nullptr;
    }
    return hbm;
}

}  // namespace platform
