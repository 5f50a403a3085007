// The library bar's window, layout, scrolling, painting, docking sizes and
// selection. Its input is in LibraryBarInput.cpp, its library commands in
// LibraryBarCommands.cpp and its drags in LibraryBarDrag.cpp.
#include "library/LibraryBar.h"

#include <algorithm>
#include <cstring>

#include "engine/shapes/Paint.h"
#include "library/Library.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Cursor.h"
#include "platform/user/Paint.h"
#include "platform/user/ResourcePictures.h"
#include "platform/user/SystemValues.h"

// Shows the loaded libraries as a stack of header rows with the selected library's items in a
// scrolling grid below, in a bar that docks or floats. Layout turns the client size, the library
// count and the view into rectangles, columns, rows and a scroll range. Painting, item hit tests
// and scrolling read those results, so Layout has to run after one of its inputs changes.
// Scrolling goes by whole rows, which keeps m_nFirstVisible a multiple of the column count. The
// selection is a library index and an item index, -1 meaning no item.
IMPLEMENT_DYNAMIC(CLibraryBar, CSizableBar)

CString CLibraryBar::s_strLastFolder;

CLibraryBar::CLibraryBar()
{
    // The height below works out as 768 + 36 = 804, and 804 / 72 truncates to 11: the 36 is half
    // the divisor and rounds 10.67 to the nearest pixel. The minus sign asks for that character
    // height rather than a cell height.
    LOGFONT lf = {};
    // 8 points on the 96-dpi screen.
    lf.lfHeight = -(8 * 96 + 36) / 72;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // Copying at most LF_FACESIZE - 1 characters into the zeroed structure leaves the name
    // terminated.
    std::strncpy(lf.lfFaceName, "Ms Sans Serif", LF_FACESIZE - 1);
    m_font.CreateFontIndirect(&lf);
    m_nHeaderHeight = ::GetSystemMetrics(SM_CYCAPTION);
    // The text row: the bar font's character height on the screen, plus 4.
    if (HDC hdc = ::GetDC(nullptr)) {
        // The metrics are those of the font selected in the DC, so the bar's font goes in for the
        // measurement and the old one goes back before the DC is released.
        HGDIOBJ hOld = ::SelectObject(hdc, m_font.GetSafeHandle());
        TEXTMETRIC tm = {};
        if (::GetTextMetrics(hdc, &tm))
            m_nTextHeight = tm.tmHeight + 4;
        ::SelectObject(hdc, hOld);
        ::ReleaseDC(nullptr, hdc);
    }
    GetLibraryFormat();
}

CLibraryBar::~CLibraryBar()
{
    while (!m_libraries.empty()) {
        m_libraries.back()->CanClose();
        m_libraries.pop_back();
    }
    // Both pointers are cleared only while they name this bar: a destroyed bar must not stay
    // reachable through them, and another bar set there meanwhile keeps its place.
    if (GetLibraryBarSelection() == this)
        SetLibraryBarSelection(nullptr);
    if (GetLibraryItemSource() == this)
        SetLibraryItemSource(nullptr);
}

BOOL CLibraryBar::Create(LPCTSTR lpszTitle, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    const CString strClass =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    // The style is split: the CBRS bits are kept for the control bar's own use, and of the rest
    // only the visible and child bits reach the window.
    m_dwStyle = dwStyle & CBRS_ALL;
    const DWORD dwWindowStyle = dwStyle & (WS_VISIBLE | WS_CHILD);
    if (!CWnd::Create(strClass, lpszTitle, dwWindowStyle | WS_CHILD, CRect(0, 0, 0, 0), pParentWnd, nID))
        return FALSE;
    // Created empty and without WS_VISIBLE; Layout places and shows it once there is a library.
    // Its result does not decide Create's, and Layout and SetScrollPosition test its handle before
    // using it.
    m_wndScrollBar.Create(SBS_VERT | WS_CHILD, CRect(0, 0, 0, 0), this, kScrollBarID);
    return TRUE;
}

CLibrary* CLibraryBar::GetLibrary(int n) const
{
    if (n < 0 || n >= GetLibraryCount())
        return nullptr;
    return m_libraries[static_cast<size_t>(n)].get();
}

CString CLibraryBar::GetLibraryPath(int n) const
{
    const CLibrary* pLibrary = GetLibrary(n);
    return pLibrary != nullptr ? pLibrary->GetPathName() : CString();
}

std::vector<CString> CLibraryBar::GetLibraryPaths() const
{
    std::vector<CString> paths;
    for (const auto& pLibrary : m_libraries)
        paths.push_back(pLibrary->GetPathName());
    return paths;
}

// --- Selection -----------------------------------------------------------------------

BOOL CLibraryBar::HasSelection(BOOL wantItem) const
{
    // A hidden bar reports no selection even though its indexes are kept, so the same selection
    // counts again when the bar is shown.
    if (m_hWnd == nullptr || !IsWindowVisible() || GetLibrary(m_nSelectedLibrary) == nullptr)
        return FALSE;
    return !wantItem || IsValidItemIndex(m_nSelectedItem);
}

BOOL CLibraryBar::HasSelectedItem() const
{
    // Tests the stored index alone, whereas HasSelectedMaster also needs the library, the item and
    // its shape to exist.
    return m_nSelectedItem >= 0;
}

BOOL CLibraryBar::HasSelectedMaster() const
{
    return GetSelectedItem() != nullptr;
}

BOOL CLibraryBar::IsSelectedMaster2D() const
{
    const CPaint* pMaster = GetSelectedItem();
    return pMaster != nullptr && pMaster->Is2D();
}

BOOL CLibraryBar::GetSelectedMasterLockAspect() const
{
    const CPaint* pMaster = GetSelectedItem();
    return pMaster != nullptr && pMaster->GetLockAspect();
}

CPaint* CLibraryBar::GetSelectedItem() const
{
    const CLibrary* pLibrary = GetLibrary(m_nSelectedLibrary);
    return pLibrary != nullptr ? pLibrary->GetItemShape(m_nSelectedItem) : nullptr;
}

CFontTable* CLibraryBar::GetSelectedLibraryFontTable() const
{
    CLibrary* pLibrary = GetLibrary(m_nSelectedLibrary);
    return pLibrary != nullptr ? &pLibrary->GetFontTable() : nullptr;
}

BOOL CLibraryBar::GetItemName(int nIndex, CString& rName) const
{
    const CLibrary* pLibrary = GetLibrary(m_nSelectedLibrary);
    if (pLibrary == nullptr || pLibrary->GetItem(nIndex) == nullptr)
        return FALSE;
    rName = pLibrary->GetItemName(nIndex);
    // Text shown in menus and controls takes a single & as the mark of a shortcut letter, so it is
    // doubled: "R&D" becomes "R&&D" and displays as written.
    rName.Replace("&", "&&");
    return TRUE;
}

BOOL CLibraryBar::IsValidItemIndex(int nIndex) const
{
    const CLibrary* pLibrary = GetLibrary(m_nSelectedLibrary);
    return pLibrary != nullptr && nIndex >= 0 && nIndex < pLibrary->GetItemCount();
}

void CLibraryBar::SelectItem(int nIndex)
{
    // An index the selected library lacks becomes -1, so SelectItem(-1) clears the selection.
    // Nothing is repainted here; InvalidateItem does that for one cell.
    m_nSelectedItem = IsValidItemIndex(nIndex) ? nIndex : -1;
}

void CLibraryBar::SelectLibrary(int nIndex)
{
    if (nIndex == m_nSelectedLibrary || GetLibrary(nIndex) == nullptr)
        return;
    m_nSelectedLibrary = nIndex;
    // The item index belongs to the library being left, so it is dropped before Layout works out
    // the scroll range for the new item count.
    m_nSelectedItem = -1;
    Layout();
}

// --- Layout --------------------------------------------------------------------------

CSize CLibraryBar::GetCellSize() const
{
    // The 8 is the 4-pixel margin on both sides that GetItemRect leaves for the frame. The width
    // comes from m_rectItems, so that rectangle has to be current before this is called in text
    // view.
    if (m_nView == CLibrary::kTextView)
        return CSize(m_rectItems.Width() - 8, m_nTextHeight);
    return CSize(kIconCell, kIconCell);
}

void CLibraryBar::Layout(BOOL bReset)
{
    // The old range and position are saved before they are overwritten, since the new position is
    // scaled from them further down.
    const int nOldMax = m_nScrollMax;
    const int nOldPos = m_nScrollPos;
    if (m_hWnd != nullptr)
        GetClientRect(&m_rectClient);
    // Empty rectangles and zero columns make item hit tests and item painting find nothing, so
    // they need no separate test for a bar without libraries.
    if (m_libraries.empty() || m_hWnd == nullptr) {
        m_rectHeaders.SetRectEmpty();
        m_rectItems.SetRectEmpty();
        m_nColumns = m_nRows = 0;
        if (m_wndScrollBar.m_hWnd != nullptr)
            m_wndScrollBar.ShowWindow(SW_HIDE);
    } else {
        CRect inner = m_rectClient;
        inner.DeflateRect(4, 4);
        m_rectHeaders =
            CRect(inner.left, inner.top, inner.right, inner.top + GetLibraryCount() * m_nHeaderHeight);
        m_rectItems = CRect(m_rectHeaders.left + 2, m_rectHeaders.bottom + 4,
                            m_rectHeaders.right - (::GetSystemMetrics(SM_CYHSCROLL) + 1), inner.bottom - 2);
        // Asked for only now, because in text view the cell's width depends on the m_rectItems
        // just set.
        const CSize cell = GetCellSize();
        m_nColumns = m_nView == CLibrary::kTextView ? 1 : (m_rectItems.Width() - 8) / kIconCell;
        m_nRows = cell.cy > 0 ? (m_rectItems.Height() - 8) / cell.cy : 0;
        // A bar smaller than its margins gives negative widths and heights; zero stands for "no
        // room" in the tests that follow and in the hit test.
        m_nColumns = std::max(m_nColumns, 0);
        m_nRows = std::max(m_nRows, 0);
        if (m_wndScrollBar.m_hWnd != nullptr) {
            m_wndScrollBar.ShowWindow(SW_SHOW);
            m_wndScrollBar.MoveWindow(m_rectItems.right, m_rectItems.top, ::GetSystemMetrics(SM_CYHSCROLL),
                                      std::max(0L, static_cast<long>(m_rectItems.Height())));
        }
    }
    m_nFirstVisible = 0;
    // The rows below the visible ones.
    int nHidden = 0;
    const CLibrary* pLibrary = GetLibrary(m_nSelectedLibrary);
    if (pLibrary != nullptr && m_nRows > 0 && m_nColumns > 0) {
        const int nCount = pLibrary->GetItemCount();
        // Total rows, rounded up, less the visible ones. With 10 items in 3 columns and 2 visible
        // rows, 10 / 3 - 2 gives 1; those 3 rows hold only 9 items, so one more is added and 2
        // rows are hidden. When everything fits the result can be negative and is raised to 0.
        nHidden = nCount / m_nColumns - m_nRows;
        if ((nHidden + m_nRows) * m_nColumns < nCount)
            ++nHidden;
        nHidden = std::max(nHidden, 0);
    }
    m_nScrollMax = nHidden;
    int nPos = 0;
    // Keeps the relative position when the range changes: 5 of 10 becomes 3 of 6. The result is
    // held to one below the new maximum, so 10 of 10 becomes 5 of 6, and to 0 when the maximum is
    // below 2. The test of nOldMax also prevents a division by zero.
    if (!bReset && nOldPos != 0 && nOldMax != 0) {
        nPos = nOldPos * m_nScrollMax / nOldMax;
        const int nLimit = m_nScrollMax < 2 ? 0 : m_nScrollMax - 1;
        if (nPos > nLimit)
            nPos = nLimit;
    }
    m_nScrollPos = nPos;
    m_nFirstVisible = m_nScrollPos * m_nColumns;
    if (m_wndScrollBar.m_hWnd != nullptr) {
        // With nothing to scroll the bar stays in its place, both arrows
        // disabled and no thumb.
        SCROLLINFO si = {};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
        si.nMin = 0;
        si.nMax = m_nScrollMax;
        // The control's highest position is nMax - nPage + 1, so a page of 1 lets the thumb reach
        // m_nScrollMax itself and makes thumb positions equal to row numbers.
        si.nPage = 1;
        si.nPos = m_nScrollPos;
        m_wndScrollBar.SetScrollInfo(&si, TRUE);
    }
    if (m_hWnd != nullptr)
        Invalidate();
}

CRect CLibraryBar::GetItemRect(int nIndex) const
{
    const CSize cell = GetCellSize();
    if (m_nColumns <= 0)
        return CRect();
    const int nRel = nIndex - m_nFirstVisible;
    // Rounds down for items scrolled off above as well, where plain division would round towards
    // zero. With 3 columns and first visible item 6, item 5 is at -1: (-1 - 3 + 1) / 3 gives row
    // -1, and the column is -1 + 3 = 2, the last cell of the row above.
    const int nRow = nRel >= 0 ? nRel / m_nColumns : (nRel - m_nColumns + 1) / m_nColumns;
    const int nColumn = nRel - nRow * m_nColumns;
    const CPoint topLeft(m_rectItems.left + 4 + nColumn * cell.cx, m_rectItems.top + 4 + nRow * cell.cy);
    return CRect(topLeft, cell);
}

CRect CLibraryBar::GetHeaderRect(int nIndex) const
{
    return CRect(2, 2 + nIndex * m_nHeaderHeight, m_rectClient.right - 3, 2 + (nIndex + 1) * m_nHeaderHeight);
}

int CLibraryBar::HitTestHeader(CPoint point) const
{
    for (int i = 0; i < GetLibraryCount(); ++i) {
        if (GetHeaderRect(i).PtInRect(point))
            return i;
    }
    return -1;
}

int CLibraryBar::HitTestItem(CPoint point) const
{
    const CLibrary* pLibrary = GetLibrary(m_nSelectedLibrary);
    if (pLibrary == nullptr || m_nColumns <= 0 || !m_rectItems.PtInRect(point))
        return -1;
    const CSize cell = GetCellSize();
    if (cell.cx <= 0 || cell.cy <= 0)
        return -1;
    const int x = point.x - (m_rectItems.left + 4);
    const int y = point.y - (m_rectItems.top + 4);
    // Negative offsets are refused before the division, which would turn a point in the margin
    // into column or row 0. The last test refuses the strip right of the last full column, which
    // would otherwise count as the next row's first item.
    if (x < 0 || y < 0 || x / cell.cx >= m_nColumns)
        return -1;
    // With first visible item 6 and 3 columns, the third cell of the second row is 6 + 1 * 3 + 2 =
    // 11. The row is not limited to m_nRows, so the partly visible row at the bottom can be hit
    // too.
    const int nIndex = m_nFirstVisible + (y / cell.cy) * m_nColumns + x / cell.cx;
    return nIndex < pLibrary->GetItemCount() ? nIndex : -1;
}

// --- Scrolling -----------------------------------------------------------------------

void CLibraryBar::SetScrollPosition(int nPos)
{
    // Callers may pass a position outside the range, as OnVScroll does when paging. The clamp
    // needs m_nScrollMax to be at least 0, which Layout ensures.
    nPos = std::clamp(nPos, 0, m_nScrollMax);
    if (nPos == m_nScrollPos)
        return;
    m_nScrollPos = nPos;
    m_nFirstVisible = nPos * m_nColumns;
    if (m_wndScrollBar.m_hWnd != nullptr)
        m_wndScrollBar.SetScrollPos(nPos, TRUE);
    // Only the item area changes with the position, so the headers are not marked for repainting.
    if (m_hWnd != nullptr)
        InvalidateRect(&m_rectItems, FALSE);
}

void CLibraryBar::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    int nNew = m_nScrollPos;
    switch (nSBCode) {
    case SB_LINEUP:
        --nNew;
        break;
    case SB_LINEDOWN:
        ++nNew;
        break;
    case SB_PAGEUP:
        nNew -= m_nRows;
        break;
    case SB_PAGEDOWN:
        nNew += m_nRows;
        break;
    // The thumb is followed while it is dragged, so the code sent on its release falls to the
    // default case and changes nothing.
    case SB_THUMBTRACK:
        nNew = static_cast<int>(nPos);
        break;
    case SB_TOP:
        nNew = 0;
        break;
    case SB_BOTTOM:
        nNew = m_nScrollMax;
        break;
    default:
        return;
    }
    SetScrollPosition(nNew);
}

BOOL CLibraryBar::ScrollByWheel(int nDelta)
{
    // Only the sign of nDelta counts: 240 moves one row just as 120 does, and a positive value
    // moves up.
    const int nNew = m_nScrollPos + (nDelta < 0 ? 1 : -1);
    // FALSE at either end tells the caller that this turn of the wheel moved nothing.
    if (nNew < 0 || nNew > m_nScrollMax)
        return FALSE;
    SetScrollPosition(nNew);
    return TRUE;
}

void CLibraryBar::ScrollBy(int nAmount)
{
    // The sign runs opposite to ScrollByWheel: a positive amount moves down. The amount's size is
    // ignored, one row per call.
    if (nAmount != 0)
        SetScrollPosition(m_nScrollPos + (nAmount > 0 ? 1 : -1));
}

BOOL CLibraryBar::PanScroll(int /*dx*/, int dy)
{
    // ScrollBy stops silently at the ends, so comparing the positions is how a pan that moved
    // nothing is noticed.
    const int nOld = m_nScrollPos;
    ScrollBy(dy);
    return m_nScrollPos != nOld;
}

BOOL CLibraryBar::ContainsScreenPoint(int x, int y) const
{
    if (m_hWnd == nullptr || !IsWindowVisible())
        return FALSE;
    CRect rect;
    GetWindowRect(&rect);
    return rect.PtInRect(CPoint(x, y));
}

// --- Painting ------------------------------------------------------------------------

BOOL CLibraryBar::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Reports the background as done, because Paint fills the whole client area itself; erasing
    // first would only add flicker.
    return TRUE;
}

void CLibraryBar::OnPaint()
{
    PAINTSTRUCT ps;
    const HDC hdc = ::BeginPaint(m_hWnd, &ps);
    if (hdc == nullptr)
        return;
    CDC dc;
    dc.Attach(hdc);
    Paint(&dc);
    // The handle belongs to BeginPaint and EndPaint, so it is detached before the CDC goes out of
    // scope and would delete it.
    dc.Detach();
    ::EndPaint(m_hWnd, &ps);
}

void CLibraryBar::Paint(CDC* pDC)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // The order of drawing matters: backgrounds first, then headers and items, then the strip that
    // covers what the last row drew too low, and the frame last, over the edges of the item area.
    pDC->FillSolidRect(&m_rectClient, face);
    pDC->FillSolidRect(&m_rectHeaders, face);
    pDC->FillSolidRect(&m_rectItems, CLibrary::kBackground);
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(&m_font);
    for (int j = 0; j < GetLibraryCount(); ++j) {
        const int top = m_rectHeaders.top + j * m_nHeaderHeight;
        m_libraries[static_cast<size_t>(j)]->DrawHeader(pDC, m_rectHeaders.left, top, m_rectHeaders.right,
                                                        top + m_nHeaderHeight, j == m_nSelectedLibrary);
    }
    if (CLibrary* pLibrary = GetLibrary(m_nSelectedLibrary); pLibrary != nullptr && m_nColumns > 0) {
        // The fully visible rows and the one partly visible below them.
        const int nEnd = std::min(pLibrary->GetItemCount(), m_nFirstVisible + (m_nRows + 1) * m_nColumns);
        for (int i = m_nFirstVisible; i < nEnd; ++i) {
            const CRect cell = GetItemRect(i);
            pLibrary->DrawItem(pDC, i, cell.left, cell.top, cell.right, cell.bottom, i == m_nSelectedItem,
                               m_nView);
        }
        // What the partly visible row drew below the item area.
        pDC->FillSolidRect(m_rectClient.left, m_rectItems.bottom, m_rectClient.Width(),
                           m_rectClient.bottom - m_rectItems.bottom, face);
    }
    if (!IsFloating()) {
        // A docked bar gets a two-pixel groove near its right edge, one shadow column beside one
        // highlight column.
        const int x = m_rectClient.right - 4;
        pDC->Draw3dRect(x, m_rectClient.top, 2, m_rectClient.Height(), ::GetSysColor(COLOR_BTNSHADOW),
                        ::GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    if (!m_rectItems.IsRectEmpty()) {
        // Four one-pixel rings, each drawn inside the last, fill the 4-pixel margin around the
        // cells. The outer two are light at the top left and look raised; the inner two reverse
        // the colours and look sunken.
        CRect frame = m_rectItems;
        const COLORREF pairs[4][2] = {{RGB(255, 255, 255), RGB(0, 0, 0)},
                                      {RGB(223, 223, 223), RGB(128, 128, 128)},
                                      {RGB(128, 128, 128), RGB(223, 223, 223)},
                                      {RGB(0, 0, 0), RGB(255, 255, 255)}};
        for (const auto& pair : pairs) {
            pDC->Draw3dRect(&frame, pair[0], pair[1]);
            frame.DeflateRect(1, 1);
        }
    }
    // The old font goes back so that m_font is not left selected in a DC that is about to end.
    pDC->SelectObject(pOldFont);
}

void CLibraryBar::InvalidateItem(int nIndex)
{
    // An index of -1 is ignored, so a caller can pass a selected item without testing whether
    // there is one.
    if (m_hWnd != nullptr && nIndex >= 0) {
        const CRect rect = GetItemRect(nIndex);
        InvalidateRect(&rect, FALSE);
    }
}

void CLibraryBar::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CControlBar::OnWindowPosChanged(lpwndpos);
    // While this flag is set, a size change leaves the edge rectangle and the layout as they were.
    if (m_bInRecalc)
        return;
    m_rectEdge = GetEdgeRect();
    // TRUE sends the list back to its first row, so a scroll position does not survive a move or
    // resize that arrives here.
    Layout(TRUE);
}

// --- Docking sizes -------------------------------------------------------------------

UINT CLibraryBar::GetDockSide() const
{
    // A dock bar's control ID tells its side, which is why it can be compared with kDockTop and
    // the others.
    return m_pDockBar != nullptr && m_pDockBar->m_hWnd != nullptr
        ? static_cast<UINT>(m_pDockBar->GetDlgCtrlID())
        : 0;
}

CRect CLibraryBar::GetEdgeRect() const
{
    if (m_hWnd == nullptr || IsFloating())
        return CRect();
    CRect client;
    GetClientRect(&client);
    // The strip lies on the side away from the frame's border: a bar docked on the left has it
    // along its right edge. A floating bar has none and gets an empty rectangle.
    switch (GetDockSide()) {
    case kDockTop:
        return CRect(client.left, client.bottom - kEdgeWidth, client.right, client.bottom);
    case kDockLeft:
        return CRect(client.right - kEdgeWidth, client.top, client.right, client.bottom);
    case kDockRight:
        return CRect(client.left, client.top, client.left + kEdgeWidth, client.bottom);
    case kDockBottom:
        return CRect(client.left, client.top, client.right, client.top + kEdgeWidth);
    default:
        return CRect();
    }
}

CSize CLibraryBar::SnapToCells(CSize size) const
{
    // These margins are Layout's, run backwards. Across, 19 is 8 for the border, 2 and 1 beside
    // the item area and 8 for its frame, plus the scroll bar. Down, 22 is 8, 4, 2 and 8, plus the
    // header rows. A change to either place has to be made in both.
    const int nMarginX = ::GetSystemMetrics(SM_CYHSCROLL) + 19;
    if (m_nView == CLibrary::kTextView) {
        // At least half a text cell measured with a 100-pixel item area.
        const int nMin = (100 - 8) / 2 + nMarginX;
        size.cx = std::max(size.cx, static_cast<LONG>(nMin));
    } else {
        // Rounds down to whole cells, so room for 2.7 cells becomes 2, but keeps at least one cell
        // even when the size is smaller than the margins.
        const int nCells = std::max(1, static_cast<int>((size.cx - nMarginX) / kIconCell));
        size.cx = nCells * kIconCell + nMarginX;
    }
    const int nMarginY = GetLibraryCount() * m_nHeaderHeight + 22;
    const int nCellY = GetCellSize().cy > 0 ? GetCellSize().cy : kIconCell;
    const int nRows = std::max(1, static_cast<int>((size.cy - nMarginY) / nCellY));
    size.cy = nRows * nCellY + nMarginY;
    return size;
}

CSize CLibraryBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CFrameWnd* pFrame = GetDockingFrame();
    if (bHorz) {
        // A stretched bar asks for a length greater than any frame; otherwise the length comes
        // from the dock bar's window, plus 4.
        int cx = 32767;
        if (!bStretch && pFrame != nullptr) {
            CControlBar* pTop = pFrame->GetControlBar(kDockTop);
            CRect rect;
            if (pTop != nullptr && pTop->m_hWnd != nullptr)
                pTop->GetWindowRect(&rect);
            cx = rect.Width() + 4;
        }
        int cy = m_sizeHorz.cy;
        if (m_hWnd != nullptr) {
            CRect window;
            GetWindowRect(&window);
            // A window still at the zero height Create gave it is passed over, or the bar would be
            // laid out with no height.
            if (window.Height() > 0)
                cy = std::min(cy, static_cast<int>(window.Height()));
        }
        return CSize(cx, cy);
    }
    int cy = 32767;
    if (!bStretch && pFrame != nullptr) {
        CControlBar* pLeft = pFrame->GetControlBar(kDockLeft);
        CRect rect;
        if (pLeft != nullptr && pLeft->m_hWnd != nullptr)
            pLeft->GetWindowRect(&rect);
        cy = rect.Height() + 4;
    }
    return CSize(m_sizeVert.cx, cy);
}

CSize CLibraryBar::CalcDynamicLayout(int nLength, DWORD nMode)
{
    if (nMode & (LM_HORZDOCK | LM_VERTDOCK)) {
        const BOOL bHorz = (nMode & LM_HORZDOCK) != 0;
        CSize size = CalcFixedLayout((nMode & LM_STRETCH) != 0, bHorz);
        // Docked, the thickness is the remembered one. This replaces the height that
        // CalcFixedLayout may have cut to the present window's.
        if (bHorz)
            size.cy = m_sizeHorz.cy;
        else
            size.cx = m_sizeVert.cx;
        return size;
    }
    if (nMode & LM_MRUWIDTH)
        return SnapToCells(m_sizeFloat);
    if (nMode & LM_COMMIT) {
        // The width is stored as given and snapped only in the returned size, so a later change of
        // view or library count snaps from the unrounded value.
        m_sizeFloat.cx = nLength;
        return SnapToCells(m_sizeFloat);
    }
    if (nMode & LM_LENGTHY) {
        // A height is stored at once, whereas the width tried in the last return is stored only
        // when LM_COMMIT comes. Both are held to the minimum size before snapping.
        m_sizeFloat.cy = std::max(nLength, static_cast<int>(m_sizeMin.cy));
        return SnapToCells(m_sizeFloat);
    }
    return SnapToCells(CSize(std::max(nLength, static_cast<int>(m_sizeMin.cx)), m_sizeFloat.cy));
}

void CLibraryBar::OnUpdateCmdUI(CFrameWnd* /*pTarget*/, BOOL /*bDisableIfNoHndler*/)
{
}
