// The toolbar control's layout: rows of buttons from the indent, broken
// after TBSTATE_WRAP (and at the client width with TBSTYLE_WRAPABLE), a
// wrapped separator's gap under its row, and the sizes TB_AUTOSIZE and
// TB_SETROWS work with.
#include <algorithm>

#include "platform/user/ToolbarInternal.h"
#include "platform/user/Window.h"

namespace platform::wm::toolbar {
namespace {

constexpr int kSeparatorWidth = 8;

bool IsSeparator(const Button& b)
{
    return (b.tb.fsStyle & TBSTYLE_SEP) != 0;
}

int SeparatorWidth(const Button& b)
{
    return b.tb.iBitmap > 0 ? b.tb.iBitmap : kSeparatorWidth;
}

int ItemWidth(HWND hwnd, const State& s, const Button& b)
{
    if (IsSeparator(b))
        return SeparatorWidth(b);
    const int cx = b.cx > 0 ? b.cx : s.sizeButton.cx;
    return cx + (HasArrowPart(hwnd, s, b) ? TB_DROPDOWNARROWWIDTH : 0);
}

// A wrapped separator's gap: two thirds of its width.
int WrapGap(const Button& b)
{
    return IsSeparator(b) ? SeparatorWidth(b) * 2 / 3 : 0;
}

struct Placed {
    std::vector<RECT> rects;
    SIZE size{0, 0};
    int nRows = 0;
};

Placed Place(HWND hwnd, const State& s)
{
    Placed out;
    out.rects.assign(s.buttons.size(), RECT{0, 0, 0, 0});
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    RECT rcClient{};
    GetClientRect(hwnd, &rcClient);
    const bool bWrapable = (style & TBSTYLE_WRAPABLE) != 0 && rcClient.right > 0;
    int x = s.nIndent;
    int y = 0;
    bool bRowEmpty = true;
    std::vector<size_t> gaps;  // wrapped separators, widened once the width is known
    for (size_t i = 0; i < s.buttons.size(); ++i) {
        const Button& b = s.buttons[i];
        if (b.tb.fsState & TBSTATE_HIDDEN)
            continue;
        const int cx = ItemWidth(hwnd, s, b);
        if (bWrapable && !bRowEmpty && x + cx > rcClient.right) {
            x = s.nIndent;
            y += s.sizeButton.cy;
            bRowEmpty = true;
        }
        if (bRowEmpty)
            ++out.nRows;
        bRowEmpty = false;
        const bool bWrap = (b.tb.fsState & TBSTATE_WRAP) != 0;
        if (bWrap && IsSeparator(b)) {
            const int nGap = WrapGap(b);
            out.rects[i] = RECT{s.nIndent, y + s.sizeButton.cy, s.nIndent, y + s.sizeButton.cy + nGap};
            gaps.push_back(i);
            out.size.cy = std::max(out.size.cy, static_cast<LONG>(y + s.sizeButton.cy + nGap));
        } else {
            out.rects[i] = RECT{x, y, x + cx, y + s.sizeButton.cy};
            out.size.cx = std::max(out.size.cx, static_cast<LONG>(x + cx));
            out.size.cy = std::max(out.size.cy, static_cast<LONG>(y + s.sizeButton.cy));
            x += cx;
        }
        if (bWrap) {
            x = s.nIndent;
            y += s.sizeButton.cy + WrapGap(b);
            bRowEmpty = true;
        }
    }
    for (size_t i : gaps)
        out.rects[i].right = std::max(out.size.cx, static_cast<LONG>(s.nIndent));
    return out;
}

}  // namespace

bool HasArrowPart(HWND /*hwnd*/, const State& s, const Button& b)
{
    return (b.tb.fsStyle & TBSTYLE_DROPDOWN) != 0 && !IsSeparator(b)
        && (s.dwExStyle & TBSTYLE_EX_DRAWDDARROWS) != 0;
}

std::vector<RECT> ButtonRects(HWND hwnd, const State& s)
{
    return Place(hwnd, s).rects;
}

SIZE LayoutSize(HWND hwnd, const State& s)
{
    return Place(hwnd, s).size;
}

int RowCount(HWND hwnd, const State& s)
{
    return std::max(1, Place(hwnd, s).nRows);
}

int ItemAt(HWND hwnd, const State& s, POINT pt)
{
    const std::vector<RECT> rects = ButtonRects(hwnd, s);
    for (size_t i = 0; i < rects.size(); ++i) {
        if (PtInRect(&rects[i], pt))
            return static_cast<int>(i);
    }
    return -1;
}

void WrapIntoRows(HWND hwnd, State& s, int nRows, bool bLarger, RECT* prc)
{
    std::vector<size_t> shown;
    std::vector<int> widths;
    int nTotal = 0;
    for (size_t i = 0; i < s.buttons.size(); ++i) {
        Button& b = s.buttons[i];
        b.tb.fsState &= static_cast<BYTE>(~TBSTATE_WRAP);
        if (b.tb.fsState & TBSTATE_HIDDEN)
            continue;
        shown.push_back(i);
        widths.push_back(ItemWidth(hwnd, s, b));
        nTotal += widths.back();
    }
    // Rows filled up to a width: the items after which a row ends. A
    // separator where a row is full ends it, taking its gap under the row
    // rather than a place at the start of the next.
    auto breaks = [&](int nWidth) {
        std::vector<size_t> out;
        int x = 0;
        for (size_t k = 0; k < shown.size(); ++k) {
            const bool bSeparator = (s.buttons[shown[k]].tb.fsStyle & TBSTYLE_SEP) != 0;
            if (x > 0 && x + widths[k] > nWidth) {
                out.push_back(bSeparator ? shown[k] : shown[k - 1]);
                x = 0;
                if (bSeparator)
                    continue;
            }
            x += widths[k];
        }
        return out;
    };
    nRows = std::max(1, nRows);
    // The narrowest rows that make no more than nRows; when they make
    // fewer, bLarger takes a pixel less, for more rows than asked.
    auto rowsAt = [&](int nWidth) { return static_cast<int>(breaks(nWidth).size()) + 1; };
    int nWidth = 1;
    while (nWidth < nTotal && rowsAt(nWidth) > nRows)
        ++nWidth;
    if (bLarger && nWidth > 1 && rowsAt(nWidth) < nRows)
        --nWidth;
    for (size_t i : breaks(nWidth))
        s.buttons[i].tb.fsState |= TBSTATE_WRAP;
    if (prc != nullptr) {
        const SIZE size = LayoutSize(hwnd, s);
        *prc = RECT{0, 0, size.cx, size.cy};
    }
}

void AutoSize(HWND hwnd, const State& s)
{
    const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    if (style & CCS_NORESIZE)
        return;
    const SIZE size = LayoutSize(hwnd, s);
    const int cy = std::max(static_cast<int>(size.cy), static_cast<int>(s.sizeButton.cy));
    RECT rcWindow{};
    GetWindowRect(hwnd, &rcWindow);
    const HWND hwndParent = GetParent(hwnd);
    RECT rcParent{0, 0, rcWindow.right - rcWindow.left, 0};
    if (hwndParent != nullptr)
        GetClientRect(hwndParent, &rcParent);
    POINT pt{rcWindow.left, rcWindow.top};
    if (hwndParent != nullptr)
        ScreenToClient(hwndParent, &pt);
    // The non-client part (borders) stays as it is.
    RECT rcClient{};
    GetClientRect(hwnd, &rcClient);
    const int cyFrame = (rcWindow.bottom - rcWindow.top) - rcClient.bottom;
    int x = pt.x;
    int y = pt.y;
    int cx = rcWindow.right - rcWindow.left;
    if (!(style & CCS_NOPARENTALIGN)) {
        x = 0;
        cx = rcParent.right;
        // CCS_BOTTOM holds the CCS_NOMOVEY bit: the two bits together.
        const DWORD align = style & CCS_BOTTOM;
        if (align == CCS_BOTTOM)
            y = rcParent.bottom - (cy + cyFrame);
        else if (align != CCS_NOMOVEY)
            y = 0;
    }
    SetWindowPos(hwnd, nullptr, x, y, cx, cy + cyFrame, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform::wm::toolbar
