// CDockBar: its rows of bars and placeholders, and docking a bar in them.
#include "platform/mfc/DockBar.h"

#include <algorithm>
#include <cstdint>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/DockContext.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/user/SystemValues.h"

IMPLEMENT_DYNAMIC(CDockBar, CControlBar)

BEGIN_MESSAGE_MAP(CDockBar, CControlBar)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
ON_WM_WINDOWPOSCHANGING()
ON_WM_LBUTTONDOWN()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// A placeholder is a bar's control id kept in place of the bar; ids live
// below 0x10000, where no object's address does.
constexpr uintptr_t kPlaceHolderLimit = 0x10000;

bool IsPlaceHolder(const void* p)
{
    const auto n = reinterpret_cast<uintptr_t>(p);
    return n != 0 && n < kPlaceHolderLimit;
}

// pBar's placeholder; null for a bar whose id cannot be one.
void* PlaceHolderOf(const CControlBar* pBar)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return nullptr;
    const auto nID = static_cast<uintptr_t>(static_cast<UINT>(pBar->GetDlgCtrlID()));
    if (nID == 0 || nID >= kPlaceHolderLimit)
        return nullptr;
    return reinterpret_cast<void*>(nID);
}

}  // namespace

CDockBar::CDockBar(BOOL bFloating)
    : m_bFloating(bFloating)
{
    m_arrBars.Add(nullptr);
}

CDockBar::~CDockBar()
{
    // Bars still listed outlive this dock bar only as objects.
    for (int nPos = 0; nPos < m_arrBars.GetSize(); ++nPos) {
        if (CControlBar* pBar = GetDockedControlBar(nPos); pBar != nullptr && pBar->m_pDockBar == this)
            pBar->m_pDockBar = nullptr;
    }
}

BOOL CDockBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (pParentWnd == nullptr || pParentWnd->m_hWnd == nullptr)
        return FALSE;
    m_dwStyle = dwStyle & CBRS_ALL;
    const DWORD dwWindowStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    LPCTSTR lpszClass = AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CWnd::Create(lpszClass, nullptr, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    Dock(pBar, lpRect, false);
}

void CDockBar::ReDockControlBar(CControlBar* pBar, LPCRECT lpRect)
{
    Dock(pBar, lpRect, true);
}

void CDockBar::Dock(CControlBar* pBar, LPCRECT lpRect, bool bToPlaceHolder)
{
    if (pBar == nullptr || pBar->m_hWnd == nullptr || m_hWnd == nullptr || pBar == this)
        return;
    CRect rectBar;
    pBar->GetWindowRect(&rectBar);
    if (pBar->m_pDockBar == this && (lpRect == nullptr || rectBar == *lpRect))
        return;  // already there
    // The rectangle in this dock bar's coordinates as they are now: a bar
    // leaving the frame's own strips moves the dock bars when it goes.
    CRect rect(0, 0, 0, 0);
    if (lpRect != nullptr) {
        rect = *lpRect;
        ScreenToClient(&rect);
    }

    if (m_bFloating) {
        // The mini-frame sizes like its bar and shows its title.
        if (pBar->m_dwDockStyle & CBRS_FLOAT_MULTI)
            m_dwStyle |= CBRS_FLOAT_MULTI;
        m_dwStyle = (m_dwStyle & ~(CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC))
            | (pBar->GetBarStyle() & (CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC));
        if ((m_dwStyle & CBRS_FLOAT_MULTI) == 0) {
            CString strTitle;
            pBar->GetWindowText(strTitle);
            SetWindowText(strTitle);
        }
    }
    // The bar takes this side's alignment and every border.
    DWORD dwStyle = pBar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING);
    dwStyle |= (m_dwStyle & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY;
    if (m_bFloating)
        dwStyle |= CBRS_FLOATING;
    pBar->SetBarStyle(dwStyle);

    // Made this dock bar's child before it leaves the old one: a floating
    // dock bar left empty takes its mini-frame (and its children) away.
    if (pBar->GetParent() != this)
        pBar->SetParent(this);

    int nPos = bToPlaceHolder ? FindPlaceHolder(pBar) : -1;
    if (nPos > 0) {
        m_arrBars[nPos] = pBar;
        if (lpRect != nullptr) {
            pBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
        }
    } else if (lpRect != nullptr) {
        nPos = Insert(pBar, rect);
        pBar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        // A row of its own after the others, at the row's start.
        nPos = m_arrBars.Add(pBar);
        m_arrBars.Add(nullptr);
        pBar->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    CDockBar* pOldDockBar = pBar->m_pDockBar;
    pBar->m_pDockBar = this;
    if (pOldDockBar == this) {
        RemoveEntry(FindBar(pBar, nPos));
    } else if (pOldDockBar != nullptr) {
        // Leaving a side for a mini-frame keeps the side's place for it.
        const int nAddPlaceHolder = m_bFloating && !pOldDockBar->m_bFloating ? 1 : 0;
        pOldDockBar->RemoveControlBar(pBar, -1, nAddPlaceHolder);  // may destroy a mini-frame
    }
    // Docked on a side, the bar has no other place to go back to.
    if (!m_bFloating) {
        if (CFrameWnd* pFrame = GetDockingFrame()) {
            for (UINT nID = AFX_IDW_DOCKBAR_TOP; nID <= AFX_IDW_DOCKBAR_BOTTOM; ++nID) {
                if (auto* pDockBar = dynamic_cast<CDockBar*>(pFrame->GetControlBar(nID)))
                    pDockBar->RemovePlaceHolder(pBar);
            }
        }
    }
    RemovePlaceHolder(pBar);
    RecalcParentLayout();
}

int CDockBar::Insert(CControlBar* pBar, const CRect& rect)
{
    const BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    const CPoint ptMid = rect.CenterPoint();
    const int nMidCross = bHorz ? ptMid.y : ptMid.x;
    const int nLead = bHorz ? rect.left : rect.top;
    if (nMidCross < 0 || m_arrBars.GetSize() <= 1) {
        // Before the first row (or no row yet): a new row.
        const int nPos = nMidCross < 0 ? 1 : m_arrBars.GetSize();
        m_arrBars.InsertAt(nPos, static_cast<void*>(nullptr));
        m_arrBars.InsertAt(nPos, pBar);
        return nPos;
    }
    // Rows lie one after the other as thick as their thickest visible bar.
    int nRowStart = 0;  // the cross coordinate where the row starts
    int nThickness = 0;
    int nInsertAfter = 0;  // the row's end before it, or the last bar that starts before rect
    for (int nPos = 1; nPos < m_arrBars.GetSize(); ++nPos) {
        CControlBar* pDocked = GetDockedControlBar(nPos);
        if (m_arrBars[nPos] != nullptr) {
            if (pDocked != nullptr && pDocked->IsVisible()) {
                CRect rectDocked;
                pDocked->GetWindowRect(&rectDocked);
                ScreenToClient(&rectDocked);
                nThickness = std::max<int>(nThickness, bHorz ? rectDocked.Height() : rectDocked.Width());
                if ((bHorz ? rectDocked.left : rectDocked.top) < nLead)
                    nInsertAfter = nPos;
            }
            continue;
        }
        // The row ends here.
        if (nThickness > 0 && nMidCross < nRowStart + nThickness) {
            m_arrBars.InsertAt(nInsertAfter + 1, pBar);
            return nInsertAfter + 1;
        }
        nRowStart += nThickness;
        nThickness = 0;
        nInsertAfter = nPos;
    }
    // Past the last row: a new row at the end.
    const int nPos = m_arrBars.GetSize();
    m_arrBars.Add(pBar);
    m_arrBars.Add(nullptr);
    return nPos;
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar, int nPosExclude, int nAddPlaceHolder)
{
    const int nPos = FindBar(pBar, nPosExclude);
    if (nPos <= 0)
        return FALSE;
    void* pPlaceHolder = PlaceHolderOf(pBar);
    if (nAddPlaceHolder == 1 && pPlaceHolder != nullptr) {
        // One placeholder per bar: the newest place wins.
        m_arrBars[nPos] = pPlaceHolder;
        if (const int nOld = FindPlaceHolder(pBar, nPos); nOld > 0)
            RemoveEntry(nOld);
    } else {
        RemoveEntry(nPos);
        if (nAddPlaceHolder == -1)
            RemovePlaceHolder(pBar);
    }
    if (pBar->m_pDockBar == this)
        pBar->m_pDockBar = nullptr;
    if (m_hWnd == nullptr)
        return TRUE;
    if (m_bFloating && GetDockedCount() == 0) {
        // An empty mini-frame goes, and this dock bar with it.
        if (CFrameWnd* pMiniFrame = AfxGetParentFrame(this);
            pMiniFrame != nullptr && pMiniFrame->IsWindow()) {
            pMiniFrame->DestroyWindow();
            return TRUE;
        }
    }
    RecalcParentLayout();
    return TRUE;
}

void CDockBar::RemoveEntry(int nPos)
{
    if (nPos <= 0 || nPos >= m_arrBars.GetSize() || m_arrBars[nPos] == nullptr)
        return;
    m_arrBars.RemoveAt(nPos);
    // Two row ends in a row: the row is empty.
    if (nPos < m_arrBars.GetSize() && m_arrBars[nPos - 1] == nullptr && m_arrBars[nPos] == nullptr)
        m_arrBars.RemoveAt(nPos);
}

void CDockBar::RemovePlaceHolder(CControlBar* pBar)
{
    for (int nPos = FindPlaceHolder(pBar); nPos > 0; nPos = FindPlaceHolder(pBar))
        RemoveEntry(nPos);
}

int CDockBar::FindBar(CControlBar* pBar, int nPosExclude) const
{
    if (pBar == nullptr)
        return -1;
    for (int nPos = 1; nPos < m_arrBars.GetSize(); ++nPos) {
        if (nPos != nPosExclude && m_arrBars[nPos] == pBar)
            return nPos;
    }
    return -1;
}

int CDockBar::FindPlaceHolder(CControlBar* pBar, int nPosExclude) const
{
    void* pPlaceHolder = PlaceHolderOf(pBar);
    if (pPlaceHolder == nullptr)
        return -1;
    for (int nPos = 1; nPos < m_arrBars.GetSize(); ++nPos) {
        if (nPos != nPosExclude && m_arrBars[nPos] == pPlaceHolder)
            return nPos;
    }
    return -1;
}

CControlBar* CDockBar::GetDockedControlBar(int nPos) const
{
    if (nPos < 0 || nPos >= m_arrBars.GetSize())
        return nullptr;
    void* p = m_arrBars[nPos];
    if (p == nullptr || IsPlaceHolder(p))
        return nullptr;
    return static_cast<CControlBar*>(p);
}

int CDockBar::GetDockedCount() const
{
    int nCount = 0;
    for (int nPos = 0; nPos < m_arrBars.GetSize(); ++nPos) {
        if (GetDockedControlBar(nPos) != nullptr)
            ++nCount;
    }
    return nCount;
}

int CDockBar::GetDockedVisibleCount() const
{
    int nCount = 0;
    for (int nPos = 0; nPos < m_arrBars.GetSize(); ++nPos) {
        if (CControlBar* pBar = GetDockedControlBar(nPos); pBar != nullptr && pBar->IsVisible())
            ++nCount;
    }
    return nCount;
}

int CDockBar::GetRowCount() const
{
    int nRows = 0;
    for (int nPos = 1; nPos < m_arrBars.GetSize(); ++nPos) {
        if (m_arrBars[nPos] == nullptr)
            ++nRows;
    }
    return nRows;
}

void CDockBar::ShowAll(BOOL bShow)
{
    for (int nPos = 0; nPos < m_arrBars.GetSize(); ++nPos) {
        if (CControlBar* pBar = GetDockedControlBar(nPos)) {
            if (CFrameWnd* pFrame = pBar->GetDockingFrame())
                pFrame->ShowControlBar(pBar, bShow, TRUE);
        }
    }
}

void CDockBar::RecalcParentLayout()
{
    if (CFrameWnd* pFrame = AfxGetParentFrame(this); pFrame != nullptr && pFrame->IsWindow())
        pFrame->DelayRecalcLayout();
}

void CDockBar::OnDestroy()
{
    // The bars go with this window; none points back at it after.
    for (int nPos = 0; nPos < m_arrBars.GetSize(); ++nPos) {
        if (CControlBar* pBar = GetDockedControlBar(nPos); pBar != nullptr && pBar->m_pDockBar == this)
            pBar->m_pDockBar = nullptr;
    }
    m_arrBars.RemoveAll();
    m_arrBars.Add(nullptr);
    CControlBar::OnDestroy();
}
