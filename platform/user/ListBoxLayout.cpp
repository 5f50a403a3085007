// The list box's geometry: item heights and rectangles from the top index,
// the items a page holds, scrolling (the top index kept in step with the
// vertical scroll bar), the font's item height and the height cut to whole
// items.
#include <algorithm>

#include "platform/gdi/GdiText.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/ListBoxInternal.h"
#include "platform/user/Paint.h"
#include "platform/user/ScrollBar.h"
#include "platform/user/Window.h"

namespace platform::listbox {

int ClientHeight(const ListBox& lb)
{
    RECT rc;
    ::GetClientRect(lb.hwnd, &rc);
    return rc.bottom - rc.top;
}

int ItemHeight(const ListBox& lb, int nIndex)
{
    if (IsVariable(lb) && IsValidIndex(lb, nIndex))
        return lb.items[static_cast<size_t>(nIndex)].nHeight;
    return lb.nItemHeight;
}

RECT ItemRect(const ListBox& lb, int nIndex)
{
    RECT rcClient;
    ::GetClientRect(lb.hwnd, &rcClient);
    int y = 0;
    if (!IsVariable(lb)) {
        y = (nIndex - lb.nTop) * lb.nItemHeight;
    } else if (nIndex >= lb.nTop) {
        for (int i = lb.nTop; i < nIndex; ++i)
            y += ItemHeight(lb, i);
    } else {
        for (int i = nIndex; i < lb.nTop; ++i)
            y -= ItemHeight(lb, i);
    }
    return RECT{0, y, rcClient.right, y + ItemHeight(lb, nIndex)};
}

int ItemFromPoint(const ListBox& lb, POINT pt, bool& bOutside)
{
    RECT rcClient;
    ::GetClientRect(lb.hwnd, &rcClient);
    bOutside = ::PtInRect(&rcClient, pt) == FALSE;
    if (lb.items.empty())
        return -1;
    if (pt.y < 0)
        return lb.nTop;
    // Below the last item is the last item, as the standard control takes it.
    int y = 0;
    for (int i = lb.nTop; i < Count(lb); ++i) {
        y += ItemHeight(lb, i);
        if (pt.y < y)
            return i;
    }
    return Count(lb) - 1;
}

int ItemsPerPage(const ListBox& lb)
{
    const int nHeight = ClientHeight(lb);
    if (!IsVariable(lb))
        return std::max(1, nHeight / std::max(1, lb.nItemHeight));
    int n = 0;
    int y = 0;
    for (int i = lb.nTop; i < Count(lb); ++i) {
        y += ItemHeight(lb, i);
        if (y > nHeight)
            break;
        ++n;
    }
    if (n == 0)
        return 1;
    // Past the last item a page holds as many as the last item's height allows.
    if (lb.nTop + n == Count(lb))
        n += std::max(0, (nHeight - y) / std::max(1, lb.nItemHeight));
    return n;
}

int ItemsPerPageEndingAt(const ListBox& lb, int nLast)
{
    if (!IsVariable(lb))
        return std::max(1, ClientHeight(lb) / std::max(1, lb.nItemHeight));
    const int nHeight = ClientHeight(lb);
    int n = 0;
    int y = 0;
    for (int i = nLast; i >= 0; --i) {
        y += ItemHeight(lb, i);
        if (y > nHeight)
            break;
        ++n;
    }
    return std::max(1, n);
}

int MaxTop(const ListBox& lb)
{
    const int n = Count(lb);
    if (n == 0)
        return 0;
    return std::max(0, n - ItemsPerPageEndingAt(lb, n - 1));
}

void SetTop(ListBox& lb, int nTop)
{
    nTop = std::clamp(nTop, 0, MaxTop(lb));
    if (nTop == lb.nTop)
        return;
    lb.nTop = nTop;
    if (lb.bRedraw)
        ::InvalidateRect(lb.hwnd, nullptr, TRUE);
    UpdateScrollBar(lb);
}

void MakeVisible(ListBox& lb, int nIndex)
{
    if (!IsValidIndex(lb, nIndex))
        return;
    if (nIndex < lb.nTop)
        SetTop(lb, nIndex);
    else if (ItemRect(lb, nIndex).bottom > ClientHeight(lb))
        SetTop(lb, nIndex - ItemsPerPageEndingAt(lb, nIndex) + 1);
}

void UpdateScrollBar(ListBox& lb)
{
    // Only a list made with WS_VSCROLL has a bar: the style itself comes and
    // goes as the bar shows and hides.
    if (!lb.bScrollBar || !lb.bRedraw || lb.bUpdatingScroll)
        return;
    SCROLLINFO si;
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if ((lb.dwStyle & LBS_DISABLENOSCROLL) != 0)
        si.fMask |= SIF_DISABLENOSCROLL;
    si.nMin = 0;
    si.nMax = std::max(0, Count(lb) - 1);
    si.nPage = static_cast<UINT>(lb.items.empty() ? 1 : ItemsPerPage(lb));
    si.nPos = lb.nTop;
    si.nTrackPos = 0;
    // Showing or hiding the bar resizes the client area, which comes back here.
    lb.bUpdatingScroll = true;
    ::SetScrollInfo(lb.hwnd, SB_VERT, &si, TRUE);
    lb.bUpdatingScroll = false;
}

void OnVScroll(ListBox& lb, int nRequest, int nPos)
{
    switch (nRequest) {
    case SB_LINEUP:
        SetTop(lb, lb.nTop - 1);
        break;
    case SB_LINEDOWN:
        SetTop(lb, lb.nTop + 1);
        break;
    case SB_PAGEUP:
        SetTop(lb, lb.nTop - ItemsPerPageEndingAt(lb, std::max(0, lb.nTop - 1)));
        break;
    case SB_PAGEDOWN:
        SetTop(lb, lb.nTop + ItemsPerPage(lb));
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The message carries 16 bits; past them the bar knows the dragged position.
        SCROLLINFO si;
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        if (Count(lb) > 0xFFFF && ::GetScrollInfo(lb.hwnd, SB_VERT, &si))
            nPos = si.nTrackPos;
        SetTop(lb, nPos);
        break;
    }
    case SB_TOP:
        SetTop(lb, 0);
        break;
    case SB_BOTTOM:
        SetTop(lb, MaxTop(lb));
        break;
    default:
        break;
    }
}

void FitIntegralHeight(ListBox& lb)
{
    if ((lb.dwStyle & LBS_NOINTEGRALHEIGHT) != 0 || IsVariable(lb) || lb.hwndCombo != nullptr || lb.bFitting)
        return;
    const int nHeight = ClientHeight(lb);
    const int nItem = std::max(1, lb.nItemHeight);
    if (nHeight <= nItem || nHeight % nItem == 0)
        return;
    RECT rcWindow;
    ::GetWindowRect(lb.hwnd, &rcWindow);
    const int nFrame = (rcWindow.bottom - rcWindow.top) - nHeight;
    lb.bFitting = true;
    ::SetWindowPos(lb.hwnd, nullptr, 0, 0, rcWindow.right - rcWindow.left, nFrame + nHeight / nItem * nItem,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    lb.bFitting = false;
}

int FontHeight(HWND hwnd, HFONT hFont)
{
    HDC hdc = ::GetDC(hwnd);
    if (hdc == nullptr)
        return 0;
    HGDIOBJ hOld = ::SelectObject(hdc, hFont);
    TEXTMETRIC tm;
    const int nHeight = ::GetTextMetrics(hdc, &tm) ? static_cast<int>(tm.tmHeight) : 0;
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(hwnd, hdc);
    return nHeight;
}

void MeasureFont(ListBox& lb)
{
    const int nHeight = FontHeight(lb.hwnd, FontOf(lb));
    if (nHeight > 0)
        lb.nItemHeight = std::clamp(nHeight, 1, 255);
}

void ItemsChanged(ListBox& lb, int nFirst)
{
    const int nTop = lb.nTop;
    SetTop(lb, lb.nTop);
    UpdateScrollBar(lb);
    if (!lb.bRedraw || nTop != lb.nTop)
        return;  // moving the top repainted everything
    RECT rc;
    ::GetClientRect(lb.hwnd, &rc);
    if (nFirst > lb.nTop)
        rc.top = std::max(0, static_cast<int>(ItemRect(lb, nFirst).top));
    ::InvalidateRect(lb.hwnd, &rc, TRUE);
}

}  // namespace platform::listbox
