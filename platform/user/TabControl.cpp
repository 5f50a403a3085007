// The tab control ("SysTabControl32"): a row of text tabs over a raised
// frame that holds the current tab's contents (its owner places them there,
// TCM_ADJUSTRECT says where). A click or the arrow keys choose a tab after
// asking the parent with WM_NOTIFY.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/GdiText.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlInternal.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/FrameControl.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// Keeps a list of tab labels with one current index, and derives the whole layout from them and
// the font whenever it is needed. Painting, hit testing and TCM_GETITEMRECT share the same
// rectangles, so they agree without a cached layout. A mouse or keyboard choice passes through the
// parent's consent, while TCM_SETCURSEL sets the index directly. Calls that run foreign code, such
// as notifications and focus changes, may destroy the control, so the state is looked up again
// before it is used after them.
constexpr int kTextPadding = 6;  // each side of a tab's text
constexpr int kRaise = 2;        // the current tab stands out by this much
constexpr int kFrameMargin = 4;  // between the frame and the contents

// nCurrent is -1 exactly while there are no items and otherwise a valid index; the message
// handlers must keep it so, because painting and the arrow keys rely on it. The font is only a
// handle given by WM_SETFONT and is not deleted here.
struct TabState {
    std::vector<std::string> items;
    int nCurrent = -1;
    HFONT hFont = nullptr;
};

// The tabs' height: the font's line and room for the edges.
int TabHeight(HWND hwnd, const TabState& s)
{
    HDC hdc = GetDC(hwnd);
    HGDIOBJ hOld = SelectObject(hdc, ControlFont(s.hFont));
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    SelectObject(hdc, hOld);
    ReleaseDC(hwnd, hdc);
    // With a font line of 13 this is 13 + 4 + 2 = 19, counted from the top of the client area and
    // so including the gap above a tab that is not current.
    return tm.tmHeight + 2 * kRaise + 2;
}

// The tabs' rectangles as drawn when not current, left to right.
std::vector<RECT> TabRects(HWND hwnd, const TabState& s)
{
    std::vector<RECT> rects;
    const int nHeight = TabHeight(hwnd, s);
    HDC hdc = GetDC(hwnd);
    HGDIOBJ hOld = SelectObject(hdc, ControlFont(s.hFont));
    // The first tab starts kRaise in, so that it still fits inside the client area when it is
    // current and grows to the left.
    int x = kRaise;
    for (const std::string& text : s.items) {
        SIZE size{};
        GetTextExtentPoint32(hdc, text.c_str(), static_cast<int>(text.size()), &size);
        const int cx = size.cx + 2 * kTextPadding;
        // A first text 30 wide gives cx = 42 and a tab from 2 to 44; the next one starts at 44,
        // with no gap.
        rects.push_back({x, kRaise, x + cx, nHeight});
        x += cx;
    }
    SelectObject(hdc, hOld);
    ReleaseDC(hwnd, hdc);
    return rects;
}

// Grows a tab to its look as the current one: {2, 2, 44, 19} becomes {0, 0, 46, 20}. The extra row
// at the bottom lies over the frame's top line, which makes tab and frame look joined.
RECT Raised(RECT rc)
{
    return {rc.left - kRaise, rc.top - kRaise, rc.right + kRaise, rc.bottom + 1};
}

int HitTest(HWND hwnd, const TabState& s, POINT pt)
{
    const std::vector<RECT> rects = TabRects(hwnd, s);
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        const RECT rc = i == s.nCurrent ? Raised(rects[i]) : rects[i];
        if (PtInRect(&rc, pt))
            return i;
    }
    return -1;
}

// SendMessage returns only after the parent has handled the message, so the header can live on the
// stack. Without a parent the answer is 0, which Choose takes as consent.
LRESULT Notify(HWND hwnd, UINT code)
{
    const HWND hwndParent = GetParent(hwnd);
    if (hwndParent == nullptr)
        return 0;
    NMHDR hdr;
    hdr.hwndFrom = hwnd;
    hdr.idFrom = static_cast<UINT_PTR>(GetWindowLong(hwnd, GWL_ID));
    hdr.code = code;
    return SendMessage(hwndParent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

// Chooses a tab as the user does: the parent may refuse.
void Choose(HWND hwnd, TabState& s, int nItem)
{
    if (nItem < 0 || nItem >= static_cast<int>(s.items.size()) || nItem == s.nCurrent)
        return;
    // A result other than 0 refuses the change. The parent's handler may also have destroyed the
    // control, and then s no longer exists; the lookup must come before s is touched again.
    if (Notify(hwnd, TCN_SELCHANGING) != 0 || LiveControlState<TabState>(hwnd) != &s)
        return;
    // Set before TCN_SELCHANGE goes out, so that a parent asking TCM_GETCURSEL in its handler gets
    // the new tab. That notification comes last because s may be gone after it.
    s.nCurrent = nItem;
    InvalidateRect(hwnd, nullptr, TRUE);
    Notify(hwnd, TCN_SELCHANGE);
}

// Draws from back to front: background, frame, then tabs. The frame has to precede the tabs, since
// the current tab's fill wipes out the piece of the frame's top line below it.
void Paint(HWND hwnd, const TabState& s)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (hdc == nullptr)
        return;
    RECT rcClient{};
    GetClientRect(hwnd, &rcClient);
    FillRect(hdc, &rcClient, ControlColor(hwnd, hdc, WM_CTLCOLORSTATIC));
    const int nHeight = TabHeight(hwnd, s);
    RECT rcFrame{rcClient.left, nHeight, rcClient.right, rcClient.bottom};
    DrawEdge(hdc, &rcFrame, EDGE_RAISED, BF_RECT | BF_SOFT);
    HGDIOBJ hOld = SelectObject(hdc, ControlFont(s.hFont));
    const std::vector<RECT> rects = TabRects(hwnd, s);
    const bool bDisabled = !IsWindowEnabled(hwnd);
    for (int i = 0; i < static_cast<int>(rects.size()); ++i) {
        RECT rc = i == s.nCurrent ? Raised(rects[i]) : rects[i];
        FillRect(hdc, &rc, GetSysColorBrush(COLOR_3DFACE));
        RECT rcEdge = rc;
        // No bottom edge is drawn, so that a tab opens into the frame.
        DrawEdge(hdc, &rcEdge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT);
        // The text is placed in the plain rectangle even for the current tab, so a label does not
        // move when its tab is chosen.
        RECT rcText = rects[i];
        DrawControlText(hdc, s.items[i].c_str(), rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE, bDisabled);
        if (i == s.nCurrent && GetFocus() == hwnd) {
            InflateRect(&rcText, -2, -2);
            DrawFocusRect(hdc, &rcText);
        }
    }
    SelectObject(hdc, hOld);
    EndPaint(hwnd, &ps);
}

LRESULT TabMessage(HWND hwnd, TabState& s, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TCM_GETITEMCOUNT:
        return static_cast<LRESULT>(s.items.size());
    case TCM_INSERTITEM: {
        const auto* pItem = reinterpret_cast<const TCITEM*>(lParam);
        if (pItem == nullptr)
            return -1;
        // An index past the end appends: 9 with three tabs becomes 3, and the caller learns the
        // real place from the result.
        const int nAt = std::min(static_cast<int>(wParam), static_cast<int>(s.items.size()));
        const char* text = (pItem->mask & TCIF_TEXT) && pItem->pszText != nullptr ? pItem->pszText : "";
        s.items.insert(s.items.begin() + nAt, text);
        // The same tab stays current when one is inserted at or before it: current 1 and an
        // insertion at 0 give 2.
        if (s.nCurrent >= nAt)
            ++s.nCurrent;
        else if (s.nCurrent < 0)
            s.nCurrent = 0;  // the first item becomes current
        InvalidateRect(hwnd, nullptr, TRUE);
        return nAt;
    }
    case TCM_GETITEM: {
        auto* pItem = reinterpret_cast<TCITEM*>(lParam);
        const int nItem = static_cast<int>(wParam);
        if (pItem == nullptr || nItem < 0 || nItem >= static_cast<int>(s.items.size()))
            return FALSE;
        // cchTextMax counts the terminator, which copy does not write: a buffer of 5 receives
        // "Gene" from "General", then the zero.
        if ((pItem->mask & TCIF_TEXT) && pItem->pszText != nullptr && pItem->cchTextMax > 0) {
            const size_t nCopied =
                s.items[nItem].copy(pItem->pszText, static_cast<size_t>(pItem->cchTextMax) - 1);
            pItem->pszText[nCopied] = '\0';
        }
        return TRUE;
    }
    case TCM_DELETEALLITEMS:
        s.items.clear();
        s.nCurrent = -1;
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    case TCM_GETITEMRECT: {
        const int nItem = static_cast<int>(wParam);
        auto* prc = reinterpret_cast<RECT*>(lParam);
        // The current tab is reported without its raise, too.
        const std::vector<RECT> rects = TabRects(hwnd, s);
        if (prc == nullptr || nItem < 0 || nItem >= static_cast<int>(rects.size()))
            return FALSE;
        *prc = rects[nItem];
        return TRUE;
    }
    case TCM_GETCURSEL:
        return s.nCurrent;
    case TCM_SETCURSEL: {
        // Unlike Choose, this sends no notification. The result is the previous index, and -1 also
        // stands for an invalid request.
        const int nOld = s.nCurrent;
        const int nItem = static_cast<int>(wParam);
        if (nItem < 0 || nItem >= static_cast<int>(s.items.size()))
            return -1;
        s.nCurrent = nItem;
        InvalidateRect(hwnd, nullptr, TRUE);
        return nOld;
    }
    case TCM_ADJUSTRECT: {
        // Between the control's window rectangle (TRUE: from the contents)
        // and the contents inside its frame.
        auto* prc = reinterpret_cast<RECT*>(lParam);
        if (prc == nullptr)
            return 0;
        const int nTop = TabHeight(hwnd, s) + kFrameMargin;
        // One set of formulas serves both directions. With a tab height of 19, nTop is 23, and {0,
        // 0, 200, 100} shrinks to {4, 23, 196, 96}; the sign -1 turns that back into the first
        // rectangle.
        const int nSign = wParam != 0 ? -1 : 1;
        prc->left += nSign * kFrameMargin;
        prc->top += nSign * nTop;
        prc->right -= nSign * kFrameMargin;
        prc->bottom -= nSign * kFrameMargin;
        return 0;
    }
    default:
        return 0;
    }
}

// pState can be null, so each use is guarded; a TCM_ message without state answers 0.
LRESULT TabControlHandle(HWND hwnd, TabState* pState, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFONT:
        if (pState != nullptr) {
            pState->hFont = reinterpret_cast<HFONT>(wParam);
            if (LOWORD(lParam))
                InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_GETFONT:
        return pState != nullptr ? reinterpret_cast<LRESULT>(pState->hFont) : 0;
    case WM_GETDLGCODE:
        // Tells a dialog to leave the arrow keys to the control instead of moving the focus with
        // them.
        return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (pState != nullptr) {
            const int nItem = HitTest(
                hwnd, *pState, {static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))});
            if (nItem < 0)
                return 0;
            if (GetWindowLong(hwnd, GWL_STYLE) & WS_TABSTOP)
                SetFocus(hwnd);
            // SetFocus sends messages whose handlers may destroy the control, so the state must
            // still be the same one before a tab is chosen.
            if (LiveControlState<TabState>(hwnd) == pState)
                Choose(hwnd, *pState, nItem);
        }
        return 0;
    case WM_KEYDOWN:
        // Choose refuses an index outside the list, so the arrows stop at the first and last tab
        // and do nothing in an empty control.
        if (pState != nullptr && (wParam == VK_LEFT || wParam == VK_RIGHT))
            Choose(hwnd, *pState, pState->nCurrent + (wParam == VK_LEFT ? -1 : 1));
        return 0;
    default:
        if (message >= TCM_FIRST && message <= TCM_ADJUSTRECT)
            return pState != nullptr ? TabMessage(hwnd, *pState, message, wParam, lParam) : 0;
        break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The initialiser exists for its side effect: it declares the class when the module loads.
[[maybe_unused]] const bool s_bTabControlDeclared =
    DeclareControlClass(WC_TABCONTROL, StatefulControlProc<TabState, Paint, TabControlHandle>);

}  // namespace
}  // namespace platform::wm
