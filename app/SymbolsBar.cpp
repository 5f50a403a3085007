// The symbols bar: its window, cell layout, command update and painting.
#include "app/SymbolsBar.h"

#include <algorithm>

#include "app/SymbolsBarSource.h"
#include "engine/shapes/QuickSymbolCodes.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Cursor.h"
#include "platform/user/Mouse.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "resources/KestravIds.h"
#include "resources/MapsIds.h"

// Shows a bar of symbol cells that follows the selected map objects. A source supplies the number
// of cells, their names and how often each symbol is used; OnUpdateCmdUI fetches the counts,
// compares them with the stored ones and invalidates what differs, and DrawCell paints from the
// stored state alone. The layout methods record the column count in m_nColumns, and CheckColumns
// repaints the bar once that count differs from the one last painted. Painting and hit testing
// both place cells through GetCellRect, so they agree.
IMPLEMENT_DYNAMIC(CSymbolsBar, CControlBar)

// clang-format off
BEGIN_MESSAGE_MAP(CSymbolsBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()
// clang-format on

namespace {

// The mask colour of the icon bitmaps.
constexpr COLORREF kIconMask = RGB(0xC0, 0xC0, 0xC0);

// Rounds up, so a partly filled row still counts: 46 cells in 5 columns give (46 + 4) / 5 = 10
// rows. A divisor of 0 or less gives 0 instead of a division by zero.
int CeilDiv(int n, int d)
{
    return d > 0 ? (n + d - 1) / d : 0;
}

// The height of a dock bar of the frame (0 when it has none).
CSize DockBarSize(CFrameWnd* pFrame, UINT nID)
{
    CControlBar* pDockBar = pFrame != nullptr ? pFrame->GetControlBar(nID) : nullptr;
    if (pDockBar == nullptr || pDockBar->m_hWnd == nullptr)
        return CSize(0, 0);
    CRect rect;
    pDockBar->GetWindowRect(&rect);
    return rect.Size();
}

}  // namespace

CSymbolsBar::CSymbolsBar()
    : m_crShadow(::GetSysColor(COLOR_BTNSHADOW))
    , m_crFace(::GetSysColor(COLOR_BTNFACE))
    , m_crHighlight(::GetSysColor(COLOR_BTNHIGHLIGHT))
    , m_pViewSource(std::make_unique<CViewSymbolsBarSource>())
{
    // The source must be set before UpdateCellCount, which asks it for the number of symbols.
    m_pSource = m_pViewSource.get();
    UpdateCellCount();
}

CSymbolsBar::~CSymbolsBar() = default;

int CSymbolsBar::CellCode(int nIndex)
{
    if (nIndex < 0 || nIndex >= kQuickSymbolCount)
        return -1;
    return SymbolCodes[static_cast<size_t>(nIndex)] + 50;
}

CSymbolsBarSource& CSymbolsBar::Source()
{
    return *m_pSource;
}

CFrameWnd* CSymbolsBar::GetMainFrame() const
{
    if (auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        return pMain;
    return m_pDockSite;
}

// Null goes back to the bar's own source. Another source is kept as a plain pointer and not freed
// here, so it must stay alive until it is replaced.
void CSymbolsBar::SetSource(CSymbolsBarSource* pSource)
{
    m_pSource = pSource != nullptr ? pSource : m_pViewSource.get();
    UpdateCellCount();
    if (m_hWnd != nullptr)
        Invalidate();
}

void CSymbolsBar::UpdateCellCount()
{
    // A longer library shows the 46 cells the code table has.
    m_nCells = std::clamp(Source().GetSymbolCount(), 0, kQuickSymbolCount);
    // m_counts has one entry per cell, which DrawCell relies on when it indexes it. The hot and
    // pressed cells are dropped because their indexes may lie beyond the new count.
    m_counts.assign(static_cast<size_t>(m_nCells), 0);
    m_nHot = -1;
    m_nPressed = -1;
}

CControlBar* CreateSymbolsBar(CFrameWnd& frame)
{
    auto* pBar = new CSymbolsBar;
    if (!pBar->Create("", &frame, IDC_SYMBOLS_BAR,
                      WS_CHILD | WS_VISIBLE | CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)) {
        delete pBar;
        return nullptr;
    }
    // Set only after Create has succeeded, so that on failure the delete above is the one that
    // frees the bar.
    pBar->m_bAutoDelete = TRUE;
    return pBar;
}

BOOL CSymbolsBar::Create(LPCTSTR /*lpszTitle*/, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    // The CBRS bits are kept for the control bar's layout and held back from the window, which
    // gets just the child and visible styles. Its rectangle is empty because the frame's layout
    // gives it its size.
    m_dwStyle = dwStyle & CBRS_ALL;
    LPCTSTR lpszClass =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE));
    if (!CWnd::Create(lpszClass, nullptr, dwStyle & (WS_CHILD | WS_VISIBLE), CRect(0, 0, 0, 0), pParentWnd,
                      nID))
        return FALSE;
    EnableToolTips(TRUE);
    // Without the bitmaps the cells show their states and no icons.
    m_normalIcons.Create(kIconSize, kIconSize, ILC_COLOR8 | ILC_MASK, 0, 1);
    m_greyIcons.Create(kIconSize, kIconSize, ILC_COLOR8 | ILC_MASK, 0, 1);
    CBitmap normal;
    if (normal.LoadBitmap(IDB_SYMBOLS))
        m_normalIcons.Add(&normal, kIconMask);
    CBitmap grey;
    if (grey.LoadBitmap(IDB_SYMBOLS_GREY))
        m_greyIcons.Add(&grey, kIconMask);
    return TRUE;
}

// Cells fill row by row: with 3 columns, cell 7 is in column 7 % 3 = 1 and row 7 / 3 = 2.
// LayoutColumns must not give 0, as both steps divide by it.
CRect CSymbolsBar::GetCellRect(int nIndex) const
{
    const int nColumns = LayoutColumns();
    const int x = (nIndex % nColumns) * kCellSize + kMargin;
    const int y = (nIndex / nColumns) * kCellSize + kMargin;
    return CRect(x, y, x + kCellSize, y + kCellSize);
}

int CSymbolsBar::HitTest(CPoint point) const
{
    // Neighbouring cells share an edge, but PtInRect leaves out the right and bottom ones, so a
    // point belongs to one cell at most. The margin and the places after the last cell give -1.
    for (int i = 0; i < m_nCells; ++i) {
        if (GetCellRect(i).PtInRect(point))
            return i;
    }
    return -1;
}

BOOL CSymbolsBar::GetToolTipText(int nIndex, CString& rText) const
{
    if (nIndex < 0 || nIndex >= m_nCells)
        return FALSE;
    rText = m_pSource->GetDisplayName(nIndex);
    // A single ampersand would be taken as a prefix mark and not shown, so "A&B" is passed on as
    // "A&&B".
    rText.Replace("&", "&&");
    return TRUE;
}

// --- Layout ---------------------------------------------------------------------

CSize CSymbolsBar::FloatingSize(int cx, int nColumns) const
{
    return CSize(cx, CeilDiv(m_nCells, nColumns) * kCellSize + 2 * kMargin);
}

CSize CSymbolsBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    CFrameWnd* pFrame = GetDockingFrame();
    if (bHorz) {
        const int cxDock = DockBarSize(pFrame, AFX_IDW_DOCKBAR_TOP).cx;
        int nColumns = (cxDock - 2 * kMargin) / kCellSize;
        // A floating bar keeps its own column count; being asked for a docked size must not
        // reshape it.
        if (!IsFloating())
            m_nColumns = nColumns;
        if (nColumns <= 0)
            nColumns = 2;
        return CSize(bStretch ? 32767 : cxDock, CeilDiv(m_nCells, nColumns) * kCellSize + 2 * kMargin);
    }
    int cyDock = DockBarSize(pFrame, AFX_IDW_DOCKBAR_RIGHT).cy;
    // A dock bar without height, such as one not laid out yet, is counted as 24 high so that there
    // is something to divide by.
    if (cyDock == 0)
        cyDock += 24;
    int nColumns = CeilDiv(m_nCells * kCellSize + 2 * kMargin, cyDock);
    if (!IsFloating())
        m_nColumns = nColumns;
    if (nColumns <= 0)
        nColumns = 2;
    return CSize(nColumns * kCellSize + 2 * kMargin, bStretch ? 32767 : cyDock);
}

CSize CSymbolsBar::CalcDynamicLayout(int nLength, DWORD nMode)
{
    // Docked sizes are asked (with length -1) by the frame's layout itself,
    // so the dock bars' sizes are those of that layout; laying the frame out
    // again from here would start it over without end.
    if ((nMode & (LM_HORZDOCK | LM_VERTDOCK)) != 0)
        return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
    // The modes are tested in a fixed order: docked sizes first, then the last used width, then a
    // committed width, then a height. What is left is a width still being tried out.
    if ((nMode & LM_MRUWIDTH) != 0) {
        const int nColumns = LayoutColumns();
        return FloatingSize(nColumns * kCellSize + 2 * kMargin, nColumns);
    }
    if ((nMode & LM_COMMIT) != 0) {
        // A width under one cell still shows one column.
        const int nColumns = std::max(1, (nLength - 2 * kMargin) / kCellSize);
        if (nLength > 0)
            m_nColumns = nColumns;
        return FloatingSize(nLength, nColumns);
    }
    // Here nLength is a height, not a width: the columns are those needed to fit the cells into
    // it, and the width follows from them.
    if ((nMode & LM_LENGTHY) != 0) {
        const int cy = std::max(nLength, 24);
        const int nColumns = std::max(1, CeilDiv(m_nCells * kCellSize + 2 * kMargin, cy));
        if (nLength > 0)
            m_nColumns = nColumns;
        return CSize(nColumns * kCellSize + 2 * kMargin, cy);
    }
    const int nColumns = nLength < 24 ? 1 : (nLength - 2 * kMargin) / kCellSize;
    if (nLength > 0)
        m_nColumns = nColumns;
    return FloatingSize(nLength, nColumns);
}

// The layout methods change m_nColumns without repainting, so the change is caught here.
// Remembering the painted count keeps repeated calls from invalidating the bar each time.
void CSymbolsBar::CheckColumns()
{
    if (m_nColumns == m_nColumnsPainted)
        return;
    m_nColumnsPainted = m_nColumns;
    Invalidate(TRUE);
}

LRESULT CSymbolsBar::OnSizeParent(WPARAM wParam, LPARAM lParam)
{
    // The base goes first, because the layout it asks for may change the column count that is
    // checked next.
    const LRESULT lResult = CControlBar::OnSizeParent(wParam, lParam);
    CheckColumns();
    return lResult;
}

// --- Update -----------------------------------------------------------------------

void CSymbolsBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL /*bDisableIfNoHndler*/)
{
    BOOL bNoMapObject = TRUE;
    int nSelected = 0;
    std::vector<int> counts;
    if (Source().GetSymbolCounts(pTarget, bNoMapObject, nSelected, counts)) {
        // Positions the library does not have stay uncounted.
        counts.resize(static_cast<size_t>(m_nCells), 0);
        // With the selection unchanged, just the cells whose count differs are repainted, which
        // keeps frequent updates from flickering. Otherwise the look of any cell may change, so
        // the whole bar is redrawn.
        if (nSelected == m_nSelected && bNoMapObject == m_bNoMapObject) {
            for (int i = 0; i < m_nCells; ++i) {
                if (counts[static_cast<size_t>(i)] != m_counts[static_cast<size_t>(i)]) {
                    m_counts[static_cast<size_t>(i)] = counts[static_cast<size_t>(i)];
                    InvalidateRect(GetCellRect(i), FALSE);
                }
            }
        } else {
            m_nSelected = nSelected;
            m_bNoMapObject = bNoMapObject;
            m_counts = std::move(counts);
            if (!IsMapObjectSelected())
                m_nHot = -1;
            Invalidate(FALSE);
        }
    } else if (m_nSelected != 0) {
        m_nSelected = 0;
        m_nHot = -1;
        Invalidate(FALSE);
    }

    const BOOL bFloating = IsFloating();
    if (bFloating != m_bFloating) {
        // Stored before RecalcLayout, so that an update arriving during the new layout does not
        // see the same change again.
        m_bFloating = bFloating;
        if (CFrameWnd* pMain = GetMainFrame())
            pMain->RecalcLayout();
    }
    CheckColumns();
}

// --- Painting -----------------------------------------------------------------------

void CSymbolsBar::OnPaint()
{
    PAINTSTRUCT ps;
    const HDC hdc = ::BeginPaint(m_hWnd, &ps);
    if (hdc == nullptr)
        return;
    CDC dc;
    dc.Attach(hdc);
    DoPaint(&dc);
    for (int i = 0; i < m_nCells; ++i)
        DrawCell(&dc, i);
    // EndPaint must release this DC, so it is detached before the wrapper's destructor could
    // delete it.
    dc.Detach();
    ::EndPaint(m_hWnd, &ps);
}

void CSymbolsBar::DrawCell(CDC* pDC, int nIndex)
{
    if (nIndex < 0 || nIndex >= m_nCells)
        return;
    const CRect rect = GetCellRect(nIndex);
    const BOOL bSelected = IsMapObjectSelected();
    // A cell is sunken when every selected object has its symbol: with 3 objects selected, a count
    // of 3 sinks it and a count of 2 does not.
    const bool bCarried = bSelected && m_counts[static_cast<size_t>(nIndex)] == m_nSelected;
    const bool bHot = nIndex == m_nHot;
    // A pressed cell sinks only while the pointer is over it. No cell is raised during a press, so
    // dragging across the bar does not light up others.
    const bool bSunken = bCarried || (nIndex == m_nPressed && bHot);
    const bool bRaised = !bSunken && bSelected && bHot && m_nPressed == -1;
    if (bSunken)
        pDC->Draw3dRect(rect, m_crShadow, m_crHighlight);
    else if (bRaised)
        pDC->Draw3dRect(rect, m_crHighlight, m_crShadow);
    else
        pDC->Draw3dRect(rect, m_crFace, m_crFace);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    // Filling the inside removes the previous icon, which matters because the bar is often
    // invalidated without erasing and the icons are drawn transparent.
    pDC->FillSolidRect(inner, m_crFace);
    CImageList& icons = m_bNoMapObject ? m_greyIcons : m_normalIcons;
    // A cell beyond the images in the list, as when its bitmap did not load, keeps its edges and
    // has no icon.
    if (nIndex < icons.GetImageCount())
        icons.Draw(pDC, nIndex, inner.TopLeft(), ILD_TRANSPARENT);
}
