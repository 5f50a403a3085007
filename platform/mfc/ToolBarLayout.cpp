// CToolBar's layout: its size docked, along a side, and wrapped to a width
// or height while floating.
//
// The bar decides where rows end and tells the control by the buttons' wrap
// states (TBSTATE_WRAP); the control then places the buttons the way this
// file measures them: rows of m_sizeButton.cy from the top-left corner, a
// button as wide as the control makes it (a drop-down with its arrow), a
// separator as wide as its iBitmap (8 when that is 0); a separator that
// ends a row is not a width but a gap of two thirds of its width under the
// row.
#include <algorithm>
#include <vector>

#include "platform/mfc/ToolBar.h"

namespace {

constexpr int kDefaultSeparator = 8;

struct Item {
    bool bVisible = true;
    bool bSep = false;
    int cx = 0;     // the width along the row
    int cyGap = 0;  // a separator's gap when it ends a row
};

std::vector<Item> LayoutItems(const CToolBar& bar)
{
    const int nCount = bar.GetCount();
    std::vector<Item> items(static_cast<size_t>(std::max(nCount, 0)));
    for (int i = 0; i < nCount; ++i) {
        Item& item = items[static_cast<size_t>(i)];
        UINT nID = 0;
        UINT nStyle = 0;
        int iImage = 0;
        bar.GetButtonInfo(i, nID, nStyle, iImage);
        item.bVisible = (nStyle & TBBS_HIDDEN) == 0;
        item.bSep = (nStyle & TBBS_SEPARATOR) != 0;
        if (!item.bVisible)
            continue;
        if (item.bSep) {
            item.cx = iImage > 0 ? iImage : kDefaultSeparator;
            item.cyGap = item.cx * 2 / 3;
        } else {
            CRect rc;
            bar.GetItemRect(i, &rc);
            item.cx = std::max<int>(bar.m_sizeButton.cx, rc.Width());
        }
    }
    return items;
}

// Where rows end with the content at most cxMax wide: before a button that
// would cross it, at the last separator of the row when it has one, else
// after the button before. A row holds at least one button however narrow
// cxMax is.
std::vector<bool> FindWraps(const std::vector<Item>& items, int cxMax)
{
    std::vector<bool> wraps(items.size(), false);
    long long x = 0;
    int nLastSep = -1;
    int nPrev = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const Item& item = items[static_cast<size_t>(i)];
        if (!item.bVisible)
            continue;
        if (item.bSep) {
            nLastSep = i;
        } else {
            while (x > 0 && x + item.cx > cxMax) {
                if (nLastSep >= 0) {
                    // The row ends at its last separator; what followed it
                    // starts the next row.
                    wraps[static_cast<size_t>(nLastSep)] = true;
                    x = 0;
                    for (int j = nLastSep + 1; j < i; ++j) {
                        if (items[static_cast<size_t>(j)].bVisible)
                            x += items[static_cast<size_t>(j)].cx;
                    }
                    nLastSep = -1;
                } else {
                    wraps[static_cast<size_t>(nPrev)] = true;
                    x = 0;
                }
            }
        }
        x += item.cx;
        nPrev = i;
    }
    return wraps;
}

CSize Measure(const std::vector<Item>& items, const std::vector<bool>& wraps, int cyButton)
{
    int x = 0;
    int y = 0;
    CSize size(0, 0);
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (!item.bVisible)
            continue;
        if (item.bSep && wraps[i]) {
            size.cy = std::max<LONG>(size.cy, y + cyButton + item.cyGap);
        } else {
            size.cx = std::max<LONG>(size.cx, x + item.cx);
            if (!item.bSep)
                size.cy = std::max<LONG>(size.cy, y + cyButton);
        }
        x += item.cx;
        if (wraps[i]) {
            x = 0;
            y += cyButton + (item.bSep ? item.cyGap : 0);
        }
    }
    return size;
}

}  // namespace

BOOL CToolBar::IsFloatingBar() const
{
    return (m_dwStyle & CBRS_FLOATING) != 0 || IsFloating();
}

BOOL CToolBar::IsHorzLayout() const
{
    return (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (m_dwStyle & CBRS_ORIENT_VERT) == 0;
}

CSize CToolBar::FrameSize(BOOL bHorz) const
{
    CRect rc(0, 0, 0, 0);
    CalcInsideRect(rc, bHorz);
    return CSize(rc.left - rc.right, rc.top - rc.bottom);
}

CSize CToolBar::WrapLayout(int cxMax, BOOL bApply)
{
    const std::vector<Item> items = LayoutItems(*this);
    const std::vector<bool> wraps = FindWraps(items, cxMax);
    if (bApply) {
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            TBBUTTON button;
            if (!GetButton(i, &button))
                continue;
            const bool bWrap = wraps[static_cast<size_t>(i)];
            button.fsState = static_cast<BYTE>((button.fsState & ~TBSTATE_WRAP) | (bWrap ? TBSTATE_WRAP : 0));
            SetButton(i, button);
        }
    }
    return Measure(items, wraps, m_sizeButton.cy);
}

int CToolBar::FitWidthToHeight(int cyMax)
{
    const std::vector<Item> items = LayoutItems(*this);
    const CSize sizeRow = Measure(items, FindWraps(items, kOneRow), m_sizeButton.cy);
    // The content only narrows as the height grows: the first width that
    // fits is the narrowest.
    for (int cx = 0; cx < sizeRow.cx; ++cx) {
        if (Measure(items, FindWraps(items, cx), m_sizeButton.cy).cy <= cyMax)
            return cx;
    }
    return kOneRow;
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Only the layout the bar has now is written to the control: a dock
    // context asks for the other sides' sizes while it drags the bar. A
    // floating bar that does not wrap has this layout too.
    const BOOL bApply = bHorz == IsHorzLayout() && (!IsFloatingBar() || (m_dwStyle & CBRS_SIZE_DYNAMIC) == 0);
    CSize size = WrapLayout(bHorz ? kOneRow : 0, bApply) + FrameSize(bHorz);
    if (bStretch) {
        if (bHorz)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

CSize CToolBar::CalcDynamicLayout(int nLength, DWORD nMode)
{
    if (nMode & (LM_HORZDOCK | LM_VERTDOCK))
        return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZDOCK) != 0);

    // Floating: wrapped to a width, which only a dynamic bar changes.
    const CSize sizeFrame = FrameSize(TRUE);
    int cxMax = kOneRow;
    // A bar floating upright is a column, whatever width it last had.
    const BOOL bColumn = (m_dwStyle & CBRS_SIZE_DYNAMIC) && !(nMode & (LM_HORZ | LM_LENGTHY));
    if (bColumn) {
        cxMax = 0;
    } else if (m_dwStyle & CBRS_SIZE_DYNAMIC) {
        if (nMode & LM_LENGTHY)
            cxMax = FitWidthToHeight(nLength - sizeFrame.cy);
        else if ((nMode & LM_MRUWIDTH) || nLength < 0)
            cxMax = m_nMRUWidth >= 32767 ? kOneRow : m_nMRUWidth - sizeFrame.cx;
        else
            cxMax = nLength - sizeFrame.cx;
    }
    // The last width is the one a floating bar shows: its frame lays it out
    // at that width.
    const BOOL bCommit = (nMode & LM_COMMIT) != 0;
    const BOOL bApply = bCommit || ((nMode & LM_MRUWIDTH) && IsFloatingBar());
    const CSize size = WrapLayout(cxMax, bApply) + sizeFrame;
    if (bCommit && !bColumn)
        m_nMRUWidth = size.cx;
    return size;
}

void CToolBar::OnBarStyleChange(DWORD dwOldStyle, DWORD dwNewStyle)
{
    if (m_hWnd == nullptr)
        return;
    const DWORD dwChanged = dwOldStyle ^ dwNewStyle;
    // Borders and gripper live in the non-client area.
    if (dwChanged & (CBRS_BORDER_ANY | CBRS_BORDER_3D | CBRS_GRIPPER | CBRS_FLOATING | CBRS_ALIGN_ANY))
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Docked on another side: a row becomes a column or back. A floating
    // bar is wrapped by its mini-frame.
    if ((dwChanged & (CBRS_ALIGN_ANY | CBRS_FLOATING)) && !IsFloatingBar())
        WrapLayout(IsHorzLayout() ? kOneRow : 0, TRUE);
    if (dwChanged & CBRS_FLOATING)
        UpdateFloatingTitle();
    Invalidate();
}
