// BeginPaint and EndPaint, RedrawWindow, and the default painting of
// DefWindowProc: the class background for WM_ERASEBKGND and a classic frame
// (border, caption, close button, scroll bars) for WM_NCPAINT and WM_NCACTIVATE.
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"

#include "platform/gdi/GdiText.h"
#include "platform/user/FrameControl.h"
#include "platform/user/FrameMetrics.h"
#include "platform/user/MenuBarInternal.h"
#include "platform/user/MenuInternal.h"
#include "platform/user/ScrollBarInternal.h"
#include "platform/user/UserInternal.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// Marks windows as needing paint, delivers that painting, and supplies the default frame and
// background. RedrawWindow marks regions and bFramePending through Redraw and, when asked, has
// UpdateNow paint at once; BeginPaint takes up the same marks when a window paints. Both clear
// bFramePending before sending WM_NCPAINT, so a nested paint does not send it again. The messages
// sent may destroy windows, so windows are locked, and looked at again, around them.
// MarkPaintState and UnwindPaintState bracket work that may leave DCs or caret holds behind.
void Fill(HDC hdc, const RECT& rc, int nColor)
{
    HBRUSH hbr = CreateSolidBrush(GetSysColor(nColor));
    FillRect(hdc, &rc, hbr);
    DeleteObject(hbr);
}

// Invalidates (or validates) a region given in the client coordinates of wnd
// and, with bChildren, the parts of it over each descendant.
void Redraw(Window& wnd, HRGN hrgn, UINT flags, bool bChildren)
{
    // RDW_INVALIDATE wins when RDW_VALIDATE is given as well.
    if (flags & RDW_INVALIDATE) {
        // The earlier value is put back over whatever InvalidateRgn makes of the flag, so the
        // frame becomes due only through RDW_FRAME, or stays due if it was.
        const bool bFramePending = wnd.bFramePending;
        InvalidateRgn(wnd.hwnd, hrgn, (flags & RDW_ERASE) != 0);
        wnd.bFramePending = bFramePending || (flags & RDW_FRAME) != 0;
    } else if (flags & RDW_VALIDATE) {
        ValidateRgn(wnd.hwnd, hrgn);
        if (flags & RDW_NOFRAME)
            wnd.bFramePending = false;
    }
    if (!bChildren)
        return;
    // The region moves by the difference of the two client origins. With the parent at (100, 100)
    // and a child at (130, 150) the offset is (-30, -50), so the parent's point (40, 60) becomes
    // the child's (10, 10).
    const POINT origin = ClientOrigin(wnd);
    for (Window* pChild : wnd.children) {
        const POINT child = ClientOrigin(*pChild);
        HRGN hrgnChild = CreateRectRgn(0, 0, 0, 0);
        // Each child needs its own copy because siblings have different offsets. A null region
        // means the whole client area and goes down as null.
        if (hrgn != nullptr) {
            CombineRgn(hrgnChild, hrgn, nullptr, RGN_COPY);
            OffsetRgn(hrgnChild, origin.x - child.x, origin.y - child.y);
        } else {
            DeleteObject(hrgnChild);
            hrgnChild = nullptr;
        }
        Redraw(*pChild, hrgnChild, flags, true);
        if (hrgnChild != nullptr)
            DeleteObject(hrgnChild);
    }
}

void UpdateNow(Window& wnd, bool bChildren)
{
    // Keeps wnd usable below, where its state is read after messages that may have destroyed the
    // window.
    auto pLock = Lock(&wnd);
    if (wnd.bFramePending && IsVisible(wnd)) {
        wnd.bFramePending = false;
        SendMessage(wnd.hwnd, WM_NCPAINT, 1, 0);
    }
    UpdateWindow(wnd.hwnd);
    if (!bChildren || wnd.state != WindowState::Alive)
        return;
    // Painting a child may create or destroy windows and so change wnd.children. The handles are
    // copied first and looked up again one by one, which skips a child that has gone.
    std::vector<HWND> children;
    for (Window* pChild : wnd.children)
        children.push_back(pChild->hwnd);
    for (HWND hwndChild : children) {
        if (Window* pChild = FromHandle(hwndChild))
            UpdateNow(*pChild, true);
    }
}

}  // namespace

// Returns 0 when the class has no background brush, which BeginPaint reports to the painter as
// fErase TRUE.
LRESULT DefEraseBackground(Window& wnd, HDC hdc)
{
    const HBRUSH hbrClass = wnd.pClass->hbrBackground;
    if (hbrClass == nullptr)
        return 0;
    // Values up to the last colour index are COLOR_x + 1, not brushes.
    const auto value = reinterpret_cast<uintptr_t>(hbrClass);
    // A class background of COLOR_WINDOW + 1 arrives as the value 6, within the limit, and selects
    // system colour 5. Larger values are real brush handles.
    const bool bSysColor = value <= COLOR_INFOBK + 1;
    HBRUSH hbr = bSysColor ? CreateSolidBrush(GetSysColor(static_cast<int>(value) - 1)) : hbrClass;
    RECT rc;
    GetClipBox(hdc, &rc);
    FillRect(hdc, &rc, hbr);
    // Only the brush made here is deleted; the class keeps its own for the next erase.
    if (bSysColor)
        DeleteObject(hbr);
    return 1;
}

// Paints from back to front in window coordinates, so the order of the steps matters: the face
// covers everything, and the edge, scroll bars, menu bar and caption go over it.
void DefNcPaint(Window& wnd, bool bActive)
{
    const FrameInsets in = GetFrameInsets(wnd.style, wnd.exStyle);
    const bool bScroll = (wnd.style & (WS_VSCROLL | WS_HSCROLL)) != 0;
    if (in.nLeft == 0 && in.nTop == 0 && !bScroll && WindowMenuBar(wnd) == nullptr)
        return;
    HDC hdc = OpenWindowDC(wnd, false, nullptr);
    if (hdc == nullptr)
        return;
    const RECT rcWindow = ScreenWindowRect(wnd);
    const RECT rcScreenClient = ScreenClientRect(wnd);
    const RECT rcAll{0, 0, rcWindow.right - rcWindow.left, rcWindow.bottom - rcWindow.top};
    RECT rcClient = rcScreenClient;
    // From screen to window coordinates: a client area starting at (104, 73) in a window at (100,
    // 50) starts at (4, 23). Clipping it out lets the fills below cover whole rectangles without
    // wiping the client's content.
    OffsetRect(&rcClient, -rcWindow.left, -rcWindow.top);
    ExcludeClipRect(hdc, rcClient.left, rcClient.top, rcClient.right, rcClient.bottom);

    // The frame's face, then its outer line; the client edge is a shadow.
    Fill(hdc, rcAll, bScroll && in.nLeft == 0 ? COLOR_SCROLLBAR : COLOR_BTNFACE);
    if (in.nFrame > 0) {
        HBRUSH hbr = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
        FrameRect(hdc, &rcAll, hbr);
        DeleteObject(hbr);
    }
    // Insets wider than the frame line leave room for a client edge. With nFrame 1, nLeft 3 and
    // nTop 22 the rectangle starts at (1, 20), and only a ring two pixels wide shows, as the
    // client area is clipped out.
    if (in.nLeft > in.nFrame) {
        const RECT rcEdge{in.nFrame, in.nTop - (in.nLeft - in.nFrame), rcAll.right - in.nFrame,
                          rcAll.bottom - in.nFrame};
        Fill(hdc, rcEdge, COLOR_BTNSHADOW);
    }
    if (bScroll)
        DrawWindowScrollBars(wnd, hdc);
    DrawWindowMenuBar(wnd, hdc);
    // With nFrame 1 and nCaption 19 the bar fills rows 1 to 18.
    if (in.nCaption > 0) {
        // The caption's last row is the frame's face.
        const RECT rcCaption{in.nFrame, in.nFrame, rcAll.right - in.nFrame, in.nFrame + in.nCaption - 1};
        Fill(hdc, rcCaption, bActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        // The title gets what the buttons leave: it starts 4 pixels in, or 2 past the system menu
        // button, and ends 2 before the close button.
        RECT rcText = rcCaption;
        rcText.left += 4;
        DrawSystemMenuButton(wnd, hdc);
        if (const RECT rcIcon = SystemMenuButtonRect(wnd); !IsRectEmpty(&rcIcon))
            rcText.left = rcIcon.right + 2;
        if (wnd.style & WS_SYSMENU) {
            RECT rcClose = GetCloseButtonRect(wnd.style, wnd.exStyle, rcAll.right);
            rcText.right = rcClose.left - 2;
            // A held button is drawn pushed: sunken, its cross a pixel down and right.
            DrawFrameControl(hdc, &rcClose, DFC_CAPTION,
                             DFCS_CAPTIONCLOSE | (wnd.bClosePushed ? DFCS_PUSHED : 0));
        }
        if (!wnd.strText.IsEmpty()) {
            SetBkMode(hdc, TRANSPARENT);
            SetTextColor(hdc, GetSysColor(bActive ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
            // A caption has no mnemonics: an ampersand is a letter.
            DrawText(hdc, wnd.strText, -1, &rcText,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
    }
    ReleaseDC(wnd.hwnd, hdc);
}

}  // namespace platform::wm

namespace platform::wm {

PaintMark MarkPaintState()
{
    return PaintMark{LastOpenDCSerial(), CaretHoldCount()};
}

// Releases only what came after the mark, so DCs and caret holds that were already open when it
// was taken stay as they were.
void UnwindPaintState(const PaintMark& mark)
{
    ReleaseDCsOpenedAfter(mark.nLastDC);
    ReleaseCaretHoldsAfter(mark.nCaretHolds);
}

}  // namespace platform::wm

using namespace platform::wm;

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || lpPaint == nullptr || IsDesktop(pWnd))
        return nullptr;
    auto pLock = Lock(pWnd);
    if (pWnd->bFramePending) {
        pWnd->bFramePending = false;
        SendMessage(hWnd, WM_NCPAINT, 1, 0);
        // The WM_NCPAINT handler may have destroyed the window; lpPaint has not been written to by
        // then.
        if (pWnd->state != WindowState::Alive)
            return nullptr;
    }
    // Region and erase flags are read out before FreeUpdateRegion, so nothing it resets is lost.
    // Without an update region the copy stays empty, and so does rcPaint.
    HRGN hrgn = CreateRectRgn(0, 0, 0, 0);
    if (pWnd->hrgnUpdate != nullptr)
        CombineRgn(hrgn, pWnd->hrgnUpdate, nullptr, RGN_COPY);
    const bool bErase = pWnd->bErase;
    const bool bLeftUnerased = pWnd->bLeftUnerased;
    FreeUpdateRegion(*pWnd);

    InvalidatePaintedOver(*pWnd, hrgn);
    *lpPaint = PAINTSTRUCT{};
    GetRgnBox(hrgn, &lpPaint->rcPaint);
    lpPaint->hdc = OpenWindowDC(*pWnd, true, hrgn);
    DeleteObject(hrgn);
    // The caret stays off the image until EndPaint, so painting leaves no trace of it.
    if (lpPaint->hdc != nullptr)
        HoldCaret(hWnd);
    // An erase asked for now is settled by the handler's answer, nonzero giving FALSE. A
    // background left unerased earlier is only reported, with no new message.
    lpPaint->fErase = bErase || bLeftUnerased;
    if (bErase && lpPaint->hdc != nullptr)
        lpPaint->fErase = !SendMessage(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(lpPaint->hdc), 0);
    return lpPaint->hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint)
{
    // BeginPaint holds the caret only when it got a DC, so the same test here keeps holds and
    // releases paired.
    if (lpPaint == nullptr || lpPaint->hdc == nullptr)
        return FALSE;
    ReleaseDC(hWnd, lpPaint->hdc);
    ReleaseCaret(hWnd);
    return TRUE;
}

BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags)
{
    Window* pWnd = FromHandle(hWnd);
    if (pWnd == nullptr || IsDesktop(pWnd))
        return FALSE;
    const bool bChildren = (flags & RDW_ALLCHILDREN) != 0;
    HRGN hrgn = nullptr;
    // A region takes precedence over the rectangle. It is copied, so the caller's own region stays
    // the caller's to delete.
    if (hrgnUpdate != nullptr) {
        hrgn = CreateRectRgn(0, 0, 0, 0);
        CombineRgn(hrgn, hrgnUpdate, nullptr, RGN_COPY);
    } else if (lprcUpdate != nullptr) {
        hrgn = CreateRectRgnIndirect(lprcUpdate);
    }
    Redraw(*pWnd, hrgn, flags, bChildren);
    if (hrgn != nullptr)
        DeleteObject(hrgn);
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW))
        UpdateNow(*pWnd, bChildren);
    return TRUE;
}
