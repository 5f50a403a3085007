// The tree view's geometry and drawing. A row is ItemHeight() tall; an item
// of level L has its label at column L + LevelOffset(), each column kIndent
// wide, and its button and the line to it in the column before. Only the
// rows inside the client area are drawn; a row's lines of its ancestors are
// found by walking up, never by recursion.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/GdiText.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlInternal.h"
#include "platform/user/FrameControl.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "platform/user/ScrollBar.h"
#include "platform/user/SystemValues.h"
#include "platform/user/TreeViewInternal.h"
#include "platform/user/Window.h"

namespace platform::wm {
namespace {

// Turns the item structure into rows on screen and back: where a label lies, which item is under a
// point, what a scroll request moves and what gets drawn. Changed marks the layout stale, and
// ScrollTo, EnsureVisible, HitTest, OnScroll and Paint call Layout first, which measures the rows,
// clamps the scroll position and sets the bars. They share m_nTop, counted in rows, and m_xScroll,
// counted in pixels; subtracting these turns a row and column into client coordinates. Scroll
// requests end in ScrollTo, which also carries an open label edit along.
constexpr int kLabelPad = 2;    // each side of a label's text
constexpr int kButtonHalf = 4;  // the button is 9 pixels square

// Dotted lines: every other pixel, counted from the client origin so that
// scrolling keeps the dots in step.
void DottedVertical(HDC hdc, int x, int y0, int y1, COLORREF color)
{
    // An odd start is rounded up to the next even pixel and y1 is excluded: 5 to 10 sets 6 and 8.
    // Segments of neighbouring rows therefore join without a break in the pattern.
    for (int y = y0 + ((y0 & 1) != 0 ? 1 : 0); y < y1; y += 2)
        SetPixel(hdc, x, y, color);
}

void DottedHorizontal(HDC hdc, int x0, int x1, int y, COLORREF color)
{
    for (int x = x0 + ((x0 & 1) != 0 ? 1 : 0); x < x1; x += 2)
        SetPixel(hdc, x, y, color);
}

void DrawButton(HDC hdc, int cx, int cy, bool bExpanded)
{
    // A RECT's right and bottom edges are excluded, hence the + 1: cx - 4 up to cx + 5 covers 9
    // pixels with cx in the middle.
    const RECT rcBox{cx - kButtonHalf, cy - kButtonHalf, cx + kButtonHalf + 1, cy + kButtonHalf + 1};
    FillRect(hdc, &rcBox, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(hdc, &rcBox, GetSysColorBrush(COLOR_GRAYTEXT));
    const RECT rcMinus{cx - 2, cy, cx + 3, cy + 1};
    FillRect(hdc, &rcMinus, GetSysColorBrush(COLOR_WINDOWTEXT));
    // The minus bar is drawn in both states; a collapsed item gets the upright bar across it,
    // which makes the plus.
    if (!bExpanded) {
        const RECT rcPlus{cx, cy - 2, cx + 1, cy + 3};
        FillRect(hdc, &rcPlus, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
}

}  // namespace

int CTreeView::ItemHeight()
{
    // Measured on first use and kept while m_cyItem is not 0. The result is at least 16, so the
    // divisions by it elsewhere never meet zero: a font 13 high gives 16, one 20 high gives 23.
    if (m_cyItem == 0) {
        HDC hdc = GetDC(m_hwnd);
        HGDIOBJ hOld = SelectObject(hdc, ControlFont(m_hFont));
        TEXTMETRIC tm{};
        GetTextMetrics(hdc, &tm);
        SelectObject(hdc, hOld);
        ReleaseDC(m_hwnd, hdc);
        m_cyItem = std::max<int>(tm.tmHeight + 3, 16);
    }
    return m_cyItem;
}

int CTreeView::RowsPerPage()
{
    RECT rc{};
    GetClientRect(m_hwnd, &rc);
    // Counts whole rows only: 100 pixels at 16 a row give 6. A client area lower than one row
    // gives 0, which is why callers that page by it raise it to 1.
    return std::max(0, static_cast<int>(rc.bottom) / ItemHeight());
}

int CTreeView::TextWidth(HDC hdc, HTREEITEM hItem)
{
    // A negative width means not measured yet. The result is cached in the item, so the caller
    // must have the control's font selected in hdc, or a wrong width would stay.
    if (hItem->nTextWidth < 0) {
        SIZE size{};
        GetTextExtentPoint32(hdc, hItem->text.c_str(), static_cast<int>(hItem->text.size()), &size);
        hItem->nTextWidth = size.cx;
    }
    return hItem->nTextWidth;
}

int CTreeView::LevelOffset() const
{
    const DWORD style = Style();
    // Without this extra column a level-0 item's button column is -1, and PaintRow and HitTest
    // then give it neither line nor button.
    return (style & TVS_LINESATROOT) && (style & (TVS_HASLINES | TVS_HASBUTTONS)) ? 1 : 0;
}

RECT CTreeView::LabelRect(HTREEITEM hItem)
{
    // An item without a row, such as one under a collapsed parent, gets an empty rectangle. A row
    // scrolled out of view still gets one, with coordinates outside the client area.
    const int nRow = m_items.RowOf(hItem);
    if (nRow < 0)
        return {};
    HDC hdc = GetDC(m_hwnd);
    HGDIOBJ hOld = SelectObject(hdc, ControlFont(m_hFont));
    const int cx = TextWidth(hdc, hItem);
    SelectObject(hdc, hOld);
    ReleaseDC(m_hwnd, hdc);
    const int cy = ItemHeight();
    // Level 2 with an offset of 1, scrolled by 10 pixels: 3 * 19 + 1 - 10 = 48. PaintRow computes
    // the same x, so hits and drawing agree.
    const int x = (hItem->nLevel + LevelOffset()) * kIndent + 1 - m_xScroll;
    const int y = (nRow - m_nTop) * cy;
    return {x, y, x + cx + 2 * kLabelPad, y + cy};
}

RECT CTreeView::EditRect(HTREEITEM hItem, HWND hwndEdit)
{
    RECT rc = LabelRect(hItem);
    // One byte more than the text length leaves room for the terminator; the resize then cuts the
    // string to what was really copied.
    std::string text(static_cast<size_t>(std::max(0, GetWindowTextLength(hwndEdit))) + 1, '\0');
    text.resize(static_cast<size_t>(
        std::max(0, GetWindowText(hwndEdit, text.data(), static_cast<int>(text.size())))));
    HDC hdc = GetDC(m_hwnd);
    HGDIOBJ hOld = SelectObject(hdc, ControlFont(m_hFont));
    SIZE size{};
    GetTextExtentPoint32(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    SIZE slack{};
    GetTextExtentPoint32(hdc, "WW", 2, &slack);
    SelectObject(hdc, hOld);
    ReleaseDC(m_hwnd, hdc);
    RECT rcClient{};
    GetClientRect(m_hwnd, &rcClient);
    const int cxWanted = std::max<int>(40, size.cx + slack.cx + 2 * kLabelPad);
    // The width stops at the client's right edge but does not go below 40. Text of 50 and slack of
    // 24 want 78; with the label at 150 in a client 200 wide, 50 remain, so the edit gets 50.
    rc.right = rc.left + std::min<int>(cxWanted, std::max<int>(40, rcClient.right - rc.left));
    // The one-pixel border around the label is matched by the - 1 offsets in ScrollTo, which moves
    // the edit without sizing it.
    InflateRect(&rc, 1, 1);
    return rc;
}

void CTreeView::Changed()
{
    // Nothing is measured here; the next Layout does it, so several changes in a row cost one
    // layout. The background is not erased because Paint fills it itself.
    m_items.RowsChanged();
    m_bLayoutValid = false;
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void CTreeView::Layout()
{
    // Setting a scroll bar can change the client area and so lead back here while the loop below
    // is running; m_bInLayout makes such a nested call return at once.
    if (m_bLayoutValid || m_bInLayout)
        return;
    m_bInLayout = true;
    const std::vector<HTREEITEM>& rows = m_items.Rows();
    HDC hdc = GetDC(m_hwnd);
    HGDIOBJ hOld = SelectObject(hdc, ControlFont(m_hFont));
    const int nOffset = LevelOffset();
    int cxAll = 0;
    for (HTREEITEM h : rows)
        cxAll = std::max(cxAll, (h->nLevel + nOffset) * kIndent + TextWidth(hdc, h) + 2 * kLabelPad + 2);
    SelectObject(hdc, hOld);
    ReleaseDC(m_hwnd, hdc);
    m_cxAll = cxAll;
    // Each bar, shown or hidden, changes the other's page: twice settles it.
    for (int nPass = 0; nPass < 2; ++nPass) {
        RECT rc{};
        GetClientRect(m_hwnd, &rc);
        const int nPage = std::max(1, static_cast<int>(rc.bottom) / ItemHeight());
        // Rows may have gone since the last layout, so the old position is pulled back: with 50
        // rows and a page of 10 the first row shown is at most 40.
        m_nTop = std::clamp(m_nTop, 0, std::max(0, static_cast<int>(rows.size()) - nPage));
        m_xScroll = std::clamp(m_xScroll, 0, std::max(0, cxAll - static_cast<int>(rc.right)));
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // The range includes its last value, so 50 rows run from 0 to 49. With a page of 10 the
        // bar then stops at 40, the same limit as the clamp above.
        si.nMax = std::max(0, static_cast<int>(rows.size()) - 1);
        si.nPage = static_cast<UINT>(nPage);
        si.nPos = m_nTop;
        SetScrollInfo(m_hwnd, SB_VERT, &si, TRUE);
        si.nMax = std::max(0, cxAll - 1);
        si.nPage = static_cast<UINT>(std::max(1, static_cast<int>(rc.right)));
        si.nPos = m_xScroll;
        SetScrollInfo(m_hwnd, SB_HORZ, &si, TRUE);
    }
    m_bInLayout = false;
    m_bLayoutValid = true;
}

void CTreeView::ScrollTo(int nTop, int xScroll)
{
    // The limits below need the current row list and m_cxAll, so the layout comes first. Callers
    // may pass positions out of range; they are clamped here.
    Layout();
    RECT rc{};
    GetClientRect(m_hwnd, &rc);
    const int nRows = static_cast<int>(m_items.Rows().size());
    nTop = std::clamp(nTop, 0, std::max(0, nRows - std::max(1, RowsPerPage())));
    xScroll = std::clamp(xScroll, 0, std::max(0, m_cxAll - static_cast<int>(rc.right)));
    if (nTop == m_nTop && xScroll == m_xScroll)
        return;
    m_nTop = nTop;
    m_xScroll = xScroll;
    SetScrollPos(m_hwnd, SB_VERT, m_nTop, TRUE);
    SetScrollPos(m_hwnd, SB_HORZ, m_xScroll, TRUE);
    // Must follow the assignments above, since LabelRect works from the new scroll position.
    if (m_hwndEdit != nullptr && m_hEditItem != nullptr) {
        const RECT rcLabel = LabelRect(m_hEditItem);
        SetWindowPos(m_hwndEdit, nullptr, rcLabel.left - 1, rcLabel.top - 1, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    InvalidateRect(m_hwnd, nullptr, FALSE);
}

void CTreeView::EnsureVisible(HTREEITEM hItem)
{
    Layout();
    const int nRow = m_items.RowOf(hItem);
    if (nRow < 0)
        return;
    // Scrolls by the least that shows the row: with top 5 and a page of 10, row 20 moves the top
    // to 11 and becomes the last full row.
    const int nPage = std::max(1, RowsPerPage());
    int nTop = m_nTop;
    if (nRow < nTop)
        nTop = nRow;
    else if (nRow >= nTop + nPage)
        nTop = nRow - nPage + 1;
    // The label's start in view, as much of it as fits.
    RECT rc{};
    GetClientRect(m_hwnd, &rc);
    const int xLabel = (hItem->nLevel + LevelOffset()) * kIndent;
    int xScroll = m_xScroll;
    // A label starting outside the view is placed one indent from the left edge, so its button
    // column shows too: a start at 95 gives a scroll of 76. ScrollTo may lower that to its limit.
    if (xLabel < xScroll || xLabel >= xScroll + rc.right)
        xScroll = std::max(0, xLabel - kIndent);
    ScrollTo(nTop, xScroll);
}

void CTreeView::InvalidateItem(HTREEITEM hItem)
{
    // The handle is checked before RowOf uses it, so null or an item no longer in the tree is
    // ignored. The whole width of the row is invalidated, lines and button included.
    if (hItem == nullptr || !m_items.IsItem(hItem))
        return;
    const int nRow = m_items.RowOf(hItem);
    if (nRow < 0)
        return;
    RECT rc{};
    GetClientRect(m_hwnd, &rc);
    rc.top = (nRow - m_nTop) * ItemHeight();
    rc.bottom = rc.top + ItemHeight();
    InvalidateRect(m_hwnd, &rc, FALSE);
}

TVHITTESTINFO CTreeView::HitTest(POINT pt)
{
    Layout();
    TVHITTESTINFO hit;
    hit.pt = pt;
    RECT rc{};
    GetClientRect(m_hwnd, &rc);
    if (pt.y < 0) {
        hit.flags = TVHT_ABOVE;
        return hit;
    }
    if (pt.y >= rc.bottom) {
        hit.flags = TVHT_BELOW;
        return hit;
    }
    const std::vector<HTREEITEM>& rows = m_items.Rows();
    // With top row 5 and rows 16 high, y = 40 falls in row 7. The checks above have ruled out a
    // negative y, which division would round towards zero, into the first row.
    const int nRow = m_nTop + pt.y / ItemHeight();
    if (nRow >= static_cast<int>(rows.size())) {
        hit.flags = TVHT_NOWHERE;
        return hit;
    }
    const HTREEITEM h = rows[nRow];
    const RECT rcLabel = LabelRect(h);
    hit.hItem = h;
    const int nButtonColumn = h->nLevel + LevelOffset() - 1;
    const int xButton = nButtonColumn * kIndent + kIndent / 2 - m_xScroll;
    if (pt.x >= rcLabel.right)
        hit.flags = TVHT_ONITEMRIGHT;
    else if (pt.x >= rcLabel.left)
        hit.flags = TVHT_ONITEMLABEL;
    else if ((Style() & TVS_HASBUTTONS) && h->pFirstChild != nullptr && nButtonColumn >= 0
             && pt.x >= xButton - kButtonHalf - 1 && pt.x <= xButton + kButtonHalf + 1)
        hit.flags = TVHT_ONITEMBUTTON;
    else
        hit.flags = TVHT_ONITEMINDENT;
    return hit;
}

void CTreeView::OnScroll(int nBar, int nRequest)
{
    Layout();
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(m_hwnd, nBar, &si);
    const bool bVert = nBar == SB_VERT;
    const int nLine = bVert ? 1 : kIndent;
    // A vertical page step is one row short of the page, so a row stays in view as a landmark: a
    // page of 10 moves by 9. Sideways it is the full width.
    const int nPage = std::max(1, static_cast<int>(si.nPage) - (bVert ? 1 : 0));
    int nPos = bVert ? m_nTop : m_xScroll;
    switch (nRequest) {
    case SB_LINEUP:
        nPos -= nLine;
        break;
    case SB_LINEDOWN:
        nPos += nLine;
        break;
    case SB_PAGEUP:
        nPos -= nPage;
        break;
    case SB_PAGEDOWN:
        nPos += nPage;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The position comes from GetScrollInfo, which holds 32 bits, whereas the scroll message
        // carries only 16.
        nPos = si.nTrackPos;
        break;
    case SB_TOP:
        nPos = 0;
        break;
    case SB_BOTTOM:
        // This lies past the last valid position; ScrollTo clamps it so that the last page is
        // filled.
        nPos = si.nMax;
        break;
    default:
        return;
    }
    if (bVert)
        ScrollTo(nPos, m_xScroll);
    else
        ScrollTo(m_nTop, nPos);
}

void CTreeView::PaintRow(HDC hdc, HTREEITEM h, int y, const RECT& rcClient)
{
    const DWORD style = Style();
    const int cy = ItemHeight();
    const int yMid = y + cy / 2;
    const int nOffset = LevelOffset();
    const COLORREF lineColor = GetSysColor(COLOR_GRAYTEXT);
    const int nColumn = h->nLevel + nOffset - 1;  // the button's column
    const auto columnX = [&](int nCol) { return nCol * kIndent + kIndent / 2 - m_xScroll; };
    if ((style & TVS_HASLINES) && nColumn >= 0) {
        const int x = columnX(nColumn);
        if (x >= rcClient.left - kIndent && x < rcClient.right) {
            const bool bFirstOfAll = h->pParent == nullptr && h->pPrev == nullptr;
            // The line starts at mid-row for the very first item, as nothing lies above it, and
            // ends there for a last sibling, which makes the corner. Otherwise it runs the full
            // height to meet the neighbouring rows.
            DottedVertical(hdc, x, bFirstOfAll ? yMid : y, h->pNext != nullptr ? y + cy : yMid + 1,
                           lineColor);
            DottedHorizontal(hdc, x, x + kIndent / 2 + 1, yMid, lineColor);
        }
        // The ancestors' lines to their next siblings pass through the row;
        // walked up only as far as a column can still be in view.
        const int nFirstColumn = std::max(0, m_xScroll / kIndent - 1);
        for (HTREEITEM p = h->pParent; p != nullptr; p = p->pParent) {
            const int nCol = p->nLevel + nOffset - 1;
            // Columns only decrease on the way up, so the first one too far left ends the walk. A
            // scroll of 100 gives 100 / 19 - 1 = 4 as the lowest column. The limit is never below
            // 0, so a level-0 ancestor without a column of its own is left out too.
            if (nCol < nFirstColumn)
                break;
            const int xp = columnX(nCol);
            // A line passes through this row only if the ancestor has a sibling further down for
            // it to reach.
            if (p->pNext != nullptr && xp < rcClient.right)
                DottedVertical(hdc, xp, y, y + cy, lineColor);
        }
    }
    // Comes after the lines, because the button's filled box has to cover the place where they
    // cross.
    if ((style & TVS_HASBUTTONS) && h->pFirstChild != nullptr && nColumn >= 0) {
        const int x = columnX(nColumn);
        if (x >= rcClient.left - kIndent && x < rcClient.right + kIndent)
            DrawButton(hdc, x, yMid, h->bExpanded);
    }
    const int xLabel = (h->nLevel + nOffset) * kIndent + 1 - m_xScroll;
    if (xLabel >= rcClient.right)
        return;
    RECT rcLabel{xLabel, y, xLabel + TextWidth(hdc, h) + 2 * kLabelPad, y + cy};
    const bool bFocus = GetFocus() == m_hwnd;
    // Without the focus the caret item is marked only under TVS_SHOWSELALWAYS, and then in the
    // face colour instead of the highlight.
    const bool bSelected = h == m_hCaret && (bFocus || (style & TVS_SHOWSELALWAYS));
    if (bSelected) {
        FillRect(hdc, &rcLabel, GetSysColorBrush(bFocus ? COLOR_HIGHLIGHT : COLOR_3DFACE));
        SetTextColor(hdc, GetSysColor(bFocus ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    } else {
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    }
    SetBkMode(hdc, TRANSPARENT);
    RECT rcText = rcLabel;
    rcText.left += kLabelPad;
    DrawText(hdc, h->text.c_str(), static_cast<int>(h->text.size()), &rcText,
             DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (h == m_hCaret && bFocus)
        DrawFocusRect(hdc, &rcLabel);
}

void CTreeView::Paint()
{
    // Runs before BeginPaint because setting the scroll bars can change the client area; the paint
    // rectangle is then taken from the settled window.
    Layout();
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_hwnd, &ps);
    if (hdc == nullptr)
        return;
    RECT rcClient{};
    GetClientRect(m_hwnd, &rcClient);
    FillRect(hdc, &ps.rcPaint, GetSysColorBrush(COLOR_WINDOW));
    // PaintRow and TextWidth rely on this font being selected; the old one goes back before
    // EndPaint releases the DC.
    HGDIOBJ hOld = SelectObject(hdc, ControlFont(m_hFont));
    const std::vector<HTREEITEM>& rows = m_items.Rows();
    const int cy = ItemHeight();
    const int nFirst = m_nTop + std::max(0, static_cast<int>(ps.rcPaint.top)) / cy;
    // The bottom is rounded up so that a partly uncovered row is drawn. With top row 3, rows 16
    // high and a paint rectangle from 20 to 50, rows 4 to 6 are drawn.
    const int nEnd =
        std::min(static_cast<int>(rows.size()), m_nTop + (static_cast<int>(ps.rcPaint.bottom) + cy - 1) / cy);
    for (int nRow = nFirst; nRow < nEnd; ++nRow)
        PaintRow(hdc, rows[nRow], (nRow - m_nTop) * cy, rcClient);
    SelectObject(hdc, hOld);
    EndPaint(m_hwnd, &ps);
}

}  // namespace platform::wm
