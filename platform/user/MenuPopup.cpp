// The popup windows of the menu loop: their class (never activated: the
// loop holds the capture and takes the keys), opening one (WM_INITMENUPOPUP,
// the items measured into columns, placed on the screen beside what opened
// it), closing, hit testing, and scrolling a popup taller than the screen.
#include <algorithm>

#include "platform/gdi/GdiText.h"
#include "platform/user/Cursor.h"
#include "platform/user/MenuBar.h"
#include "platform/user/MenuInternal.h"
#include "platform/user/MenuLoopInternal.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemClass.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::menu {

// Popups live in loop.popups, outermost first, and the windows hold no pointer back: the window
// procedure finds its Popup through CurrentLoop and PopupOfWindow. OpenPopup notifies the owner,
// adds the popup to the list, lets LayOut fill its boxes in content coordinates, then sizes,
// places and shows the window. PopupView and PopupItemRect turn those boxes into client
// coordinates using nScroll, and both painting and hit testing build on them. Scroll changes made
// here go through ScrollBy, which keeps nScroll in range. ClosePopupsFrom undoes it all, innermost
// popup first.
const char kPopupClass[] = "#32768";

namespace {

constexpr UINT_PTR kScrollTimer = 1;
constexpr UINT kScrollInterval = 50;  // ms between steps while the pointer rests on an arrow area

LRESULT CALLBACK PopupWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        // PaintPopup fills the whole interior itself, so a separate erase would only flicker.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even when no popup is found, since an update region left
        // invalid would bring WM_PAINT again and again.
        HDC hdc = BeginPaint(hwnd, &ps);
        Loop* loop = CurrentLoop();
        if (Popup* popup = loop != nullptr ? PopupOfWindow(*loop, hwnd) : nullptr)
            PaintPopup(*loop, *popup, hdc, ps.rcPaint);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_TIMER:
        if (wParam == kScrollTimer) {
            Loop* loop = CurrentLoop();
            Popup* popup = loop != nullptr ? PopupOfWindow(*loop, hwnd) : nullptr;
            // A tick already queued can arrive after StartScrolling has cleared the direction, so
            // the state is checked again here.
            if (popup == nullptr || popup->nScrollDir == 0) {
                KillTimer(hwnd, kScrollTimer);
                return 0;
            }
            const int nBefore = popup->nScroll;
            HDC hdc = GetDC(hwnd);
            ScrollBy(*popup, popup->nScrollDir * ItemHeight(hdc));
            ReleaseDC(hwnd, hdc);
            // ScrollBy clamps, so an unchanged nScroll means the end is reached. nScrollDir stays
            // set, so further moves on the same arrow area don't restart the timer.
            if (popup->nScroll == nBefore)
                KillTimer(hwnd, kScrollTimer);
        }
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

bool DeclarePopupClass()
{
    WNDCLASSEX wc;
    wc.style = CS_SAVEBITS | CS_GLOBALCLASS;
    wc.lpfnWndProc = PopupWndProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kPopupClass;
    return DeclareSystemClass(wc) != FALSE;
}

// The variable exists for its initializer, which declares the class during static initialization;
// kPopupClass is constant data and already set by then.
const bool g_bDeclared = DeclarePopupClass();

// One edge of a popup along an axis: after the anchor (or at the point),
// else before it, else pushed inside the screen.
int PlaceAlong(int nSize, int nAfter, int nBefore, int nScreen)
{
    if (nAfter + nSize <= nScreen)
        return std::max(0, nAfter);
    // With size 200, after 900, before 800 and screen 1024, 900 + 200 is too far, so the result is
    // 800 - 200 = 600.
    if (nBefore - nSize >= 0)
        return nBefore - nSize;
    return std::max(0, nScreen - nSize);
}

// Lays the items out in columns (a new one at each MF_MENUBREAK or
// MF_MENUBARBREAK); false when a WM_MEASUREITEM destroyed the menu, the
// owner or the loop's root.
bool LayOut(Loop& loop, Popup& popup)
{
    HDC hdc = GetDC(popup.hwnd);
    HGDIOBJ hOld = SelectObject(hdc, popup.hFont);
    // GetMenuItemCount gives -1 for a bad handle, which would become a huge vector size.
    const int nCount = std::max(0, GetMenuItemCount(popup.hMenu));
    std::vector<SIZE> sizes(size_t(nCount), SIZE{});
    std::vector<int> rights(size_t(nCount), 0);
    bool bOk = true;
    for (int i = 0; i < nCount; ++i) {
        sizes[size_t(i)] = MeasureItem(loop, popup, hdc, i, rights[size_t(i)]);
        // An owner-drawn item sends WM_MEASUREITEM, and its handler may change the menu. Sizes are
        // kept by index, so a different count makes them useless. The break, not a return, lets
        // the font and DC be restored below.
        if (LoopBroken(loop) || !IsMenu(popup.hMenu) || GetMenuItemCount(popup.hMenu) != nCount) {
            bOk = false;
            break;
        }
    }
    SelectObject(hdc, hOld);
    ReleaseDC(popup.hwnd, hdc);
    if (!bOk)
        return false;
    const int nGap = 2 * kArrowColumn;  // between an item's text and its "\t" text
    popup.boxes.assign(size_t(nCount), ItemBox{});
    int x = 0;
    int cyMax = 0;
    for (int first = 0; first < nCount;) {
        // The column runs to the next break.
        int last = first + 1;
        // The search starts after first, so a break flag on the column's own first item can't end
        // it at once and each column holds at least one item.
        while (last < nCount
               && !(GetMenuState(popup.hMenu, UINT(last), MF_BYPOSITION) & (MF_MENUBREAK | MF_MENUBARBREAK)))
            ++last;
        const bool bBar = first > 0
            && (GetMenuState(popup.hMenu, UINT(first), MF_BYPOSITION) & MF_MENUBARBREAK);
        // PaintPopup draws the line from 3 to 1 pixels left of the column, inside this gap.
        if (bBar)
            x += 4;  // room for the line between the columns
        int cx = 0;
        int nRight = 0;
        for (int i = first; i < last; ++i) {
            cx = std::max(cx, static_cast<int>(sizes[size_t(i)].cx));
            nRight = std::max(nRight, rights[size_t(i)]);
        }
        // The widest left part and the widest right part may come from different items. Widths 120
        // and 100 with right texts 30 and 50 give 120 + 32 + 50 = 202.
        if (nRight > 0)
            cx += nGap + nRight;
        int y = 0;
        for (int i = first; i < last; ++i) {
            ItemBox& box = popup.boxes[size_t(i)];
            box.rc = RECT{x, y, x + cx, y + static_cast<int>(sizes[size_t(i)].cy)};
            box.bColumnBar = i == first && bBar;
            y = box.rc.bottom;
        }
        cyMax = std::max(cyMax, y);
        x += cx;
        first = last;
    }
    // An empty menu still gets a content of 1 by 1, so the window has a real size.
    popup.content = SIZE{std::max(x, 1), std::max(cyMax, 1)};
    popup.nTextRight = kArrowColumn;
    return true;
}

}  // namespace

int CheckColumn()
{
    return GetSystemMetrics(SM_CXMENUCHECK) + 6;
}

int ItemHeight(HDC hdc)
{
    // The result depends on the font selected into hdc; LayOut selects the menu font before
    // measuring. A 13 pixel font with a 15 pixel check mark gives max(17, 19) = 19.
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    return std::max(static_cast<int>(tm.tmHeight + tm.tmExternalLeading) + 4,
                    GetSystemMetrics(SM_CYMENUCHECK) + 4);
}

// Only the first tab splits and it belongs to neither part: "A\tB\tC" gives "A" here and "B\tC"
// from ItemRightText.
CString ItemLeftText(const CString& text)
{
    const int tab = text.Find('\t');
    return tab < 0 ? text : text.Left(tab);
}

CString ItemRightText(const CString& text)
{
    const int tab = text.Find('\t');
    return tab < 0 ? CString() : text.Mid(tab + 1);
}

bool OpenPopup(Loop& loop, HMENU hMenu, int nParentItem, POINT ptAt, const RECT& rcAnchor, bool bSubmenu)
{
    if (Notifies(loop)) {
        // The owner may fill the menu now, so nothing is measured or created before this returns.
        // A popup without a parent item (-1) is reported as position 0.
        SendMessage(loop.hwndOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu),
                    MAKELONG(std::max(nParentItem, 0),
                             loop.bSystem || GetSystemMenuWindow(hMenu) != nullptr ? 1 : 0));
        if (LoopBroken(loop) || !IsMenu(hMenu) || loop.bEnded)
            return false;
    }
    auto popup = std::make_unique<Popup>();
    popup->hMenu = hMenu;
    popup->nParentItem = nParentItem;
    NONCLIENTMETRICS ncm;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    popup->hFont = CreateFontIndirect(&ncm.lfMenuFont);
    // Created hidden at 1 by 1, because LayOut needs its DC before the real size is known;
    // SetWindowPos below sizes and shows it.
    popup->hwnd = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kPopupClass, "", WS_POPUP, 0, 0, 1, 1,
                                 loop.hwndOwner, nullptr, nullptr, nullptr);
    // The list takes ownership, but the Popup stays at its heap address even when the vector
    // grows.
    Popup* p = popup.get();
    loop.popups.push_back(std::move(popup));
    if (p->hwnd == nullptr || !LayOut(loop, *p)) {
        // Messages sent during LayOut may have changed the list, so the popup is closed only if it
        // is still the last one; the test compares p without dereferencing it.
        if (CurrentLoop() == &loop && !loop.popups.empty() && loop.popups.back().get() == p)
            ClosePopupsFrom(loop, loop.popups.size() - 1);
        return false;
    }
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    const int cx = std::min(static_cast<int>(p->content.cx) + 2 * kFrame, cxScreen);
    int cy = static_cast<int>(p->content.cy) + 2 * kFrame;
    if (cy > cyScreen) {
        // Taller than the screen: the view scrolls between two arrow areas.
        p->bScrolls = true;
        cy = cyScreen;
    }
    int x = 0;
    int y = 0;
    if (bSubmenu) {
        // Beside the item that opened it, overlapping the parent's frame.
        x = PlaceAlong(cx, rcAnchor.right - kFrame, rcAnchor.left + kFrame, cxScreen);
        // Moving up by the frame lines the first item up with the anchor's top. With top 700,
        // height 400 and screen 1000, min(697, 600) puts it at 600.
        y = std::max(0, std::min(static_cast<int>(rcAnchor.top) - kFrame, cyScreen - cy));
    } else if (!IsRectEmpty(&rcAnchor)) {
        // Under a bar item (or an excluded rectangle), else above it.
        x = std::max(0, std::min(static_cast<int>(rcAnchor.left), cxScreen - cx));
        y = PlaceAlong(cy, rcAnchor.bottom, rcAnchor.top, cyScreen);
    } else {
        int left = ptAt.x;
        if (loop.uFlags & TPM_CENTERALIGN)
            left -= cx / 2;
        else if (loop.uFlags & TPM_RIGHTALIGN)
            left -= cx;
        int top = ptAt.y;
        if (loop.uFlags & TPM_VCENTERALIGN)
            top -= cy / 2;
        else if (loop.uFlags & TPM_BOTTOMALIGN)
            top -= cy;
        // Off the screen's side, it opens the other way from the point.
        x = left + cx > cxScreen ? PlaceAlong(cx, cxScreen, ptAt.x, cxScreen) : std::max(0, left);
        // Passing the screen size as the position after makes PlaceAlong's first test fail, so it
        // tries before the point: point 900, height 300 and screen 1000 give 600.
        y = top + cy > cyScreen ? PlaceAlong(cy, cyScreen, ptAt.y, cyScreen) : std::max(0, top);
    }
    // Whatever the point, the popup is on the screen.
    x = std::clamp(x, 0, std::max(0, cxScreen - cx));
    y = std::clamp(y, 0, std::max(0, cyScreen - cy));
    SetWindowPos(p->hwnd, HWND_TOPMOST, x, y, cx, cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return IsWindow(p->hwnd) != FALSE;
}

// Each popup leaves the list before its window is destroyed, so messages sent during the
// destruction no longer find it. The window may already have gone with its owner; the font is
// deleted either way.
void ClosePopupsFrom(Loop& loop, size_t nFirst)
{
    while (loop.popups.size() > nFirst) {
        std::unique_ptr<Popup> popup = std::move(loop.popups.back());
        loop.popups.pop_back();
        if (IsWindow(popup->hwnd))
            DestroyWindow(popup->hwnd);
        if (popup->hFont != nullptr)
            DeleteObject(popup->hFont);
    }
}

Popup* PopupOfWindow(Loop& loop, HWND hwnd)
{
    for (auto& popup : loop.popups) {
        if (popup->hwnd == hwnd)
            return popup.get();
    }
    return nullptr;
}

RECT PopupView(const Popup& popup)
{
    RECT rc;
    GetClientRect(popup.hwnd, &rc);
    // The frame is drawn inside the client area, so it is taken off here, as are the arrow areas
    // of a scrolling popup.
    InflateRect(&rc, -kFrame, -kFrame);
    if (popup.bScrolls) {
        rc.top += kScrollArea;
        rc.bottom -= kScrollArea;
    }
    return rc;
}

RECT PopupItemRect(const Popup& popup, int nItem)
{
    // Items added after the popup opened have no box; the empty rectangle returned for them
    // contains no point.
    if (nItem < 0 || size_t(nItem) >= popup.boxes.size())
        return RECT{};
    RECT rc = popup.boxes[size_t(nItem)].rc;
    const RECT view = PopupView(popup);
    // With view.top 17 and nScroll 150, a box at 200 appears at 17 + 200 - 150 = 67.
    OffsetRect(&rc, view.left, view.top - popup.nScroll);
    return rc;
}

int PopupItemAt(const Popup& popup, POINT ptScreen)
{
    RECT rcWindow;
    if (!GetWindowRect(popup.hwnd, &rcWindow) || !PtInRect(&rcWindow, ptScreen))
        return -1;
    POINT pt = ptScreen;
    ScreenToClient(popup.hwnd, &pt);
    const RECT view = PopupView(popup);
    // The arrow areas are tested before the boxes, because items scrolled out of view still have
    // rectangles lying under them. The frame beyond an arrow area counts as part of it.
    if (popup.bScrolls && pt.y < view.top)
        return -2;
    if (popup.bScrolls && pt.y >= view.bottom)
        return -3;
    for (size_t i = 0; i < popup.boxes.size(); ++i) {
        const RECT rc = PopupItemRect(popup, static_cast<int>(i));
        if (PtInRect(&rc, pt))
            return static_cast<int>(i);
    }
    return -1;
}

void ScrollBy(Popup& popup, int nDelta)
{
    if (!popup.bScrolls)
        return;
    const RECT view = PopupView(popup);
    // The furthest scroll puts the last row at the view's bottom: content 1200 in a view of 1046
    // gives 154.
    const int nMax =
        std::max(0, static_cast<int>(popup.content.cy) - static_cast<int>(view.bottom - view.top));
    const int nScroll = std::clamp(popup.nScroll + nDelta, 0, nMax);
    if (nScroll == popup.nScroll)
        return;
    popup.nScroll = nScroll;
    InvalidateRect(popup.hwnd, nullptr, FALSE);
}

void ScrollIntoView(Popup& popup, int nItem)
{
    if (!popup.bScrolls || nItem < 0 || size_t(nItem) >= popup.boxes.size())
        return;
    const RECT view = PopupView(popup);
    const int cyView = view.bottom - view.top;
    const RECT& rc = popup.boxes[size_t(nItem)].rc;
    // Scrolls by the least that shows the item: in a view of 300 at scroll 0, a bottom of 340
    // scrolls by 40. An item above the view is brought to its top.
    if (rc.top < popup.nScroll)
        ScrollBy(popup, rc.top - popup.nScroll);
    else if (rc.bottom > popup.nScroll + cyView)
        ScrollBy(popup, rc.bottom - popup.nScroll - cyView);
}

void StartScrolling(Popup& popup, int nDir)
{
    // Mouse moves call this repeatedly; setting the timer again each time would restart its
    // interval and hold back the scrolling.
    if (popup.nScrollDir == nDir)
        return;
    popup.nScrollDir = nDir;
    if (nDir != 0)
        SetTimer(popup.hwnd, kScrollTimer, kScrollInterval, nullptr);
    else
        KillTimer(popup.hwnd, kScrollTimer);
}

}  // namespace platform::menu
