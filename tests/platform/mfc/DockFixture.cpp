// The docking tests' fixture.
#include "tests/platform/mfc/DockFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/user/SystemValues.h"
#include "tests/platform/mfc/WndFixture.h"

namespace mfctest {

// Builds a frame with bars of known size and turns the resulting layout into short strings for
// tests to compare. DockSite creates the frame and pane, and Bar adds bars that the site owns; a
// test docks them and recalculates the layout before reading it through Where or Rows. CFixedBar
// answers layout requests from the sizes given to Make.
std::string RectText(const RECT& rc)
{
    return "{" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + ","
        + std::to_string(rc.bottom) + "}";
}

BOOL CFixedBar::Make(CWnd* pParent, UINT nID, int nLength, int nThickness, DWORD dwAlign)
{
    m_nLength = nLength;
    m_nThickness = nThickness;
    // Windows takes a system colour index plus one in place of a brush handle.
    LPCTSTR lpszClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    return CWnd::Create(lpszClass, nullptr, WS_CHILD | WS_VISIBLE | dwAlign, CRect(0, 0, 0, 0), pParent, nID);
}

CSize CFixedBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    const int nLength = bStretch ? 32767 : m_nLength;
    // A 100 by 20 bar gives (100,20) when horizontal and (20,100) when upright; stretching
    // replaces only the length.
    return bHorz ? CSize(nLength, m_nThickness) : CSize(m_nThickness, nLength);
}

CSize CFixedBar::CalcDynamicLayout(int nLength, DWORD dwMode)
{
    m_modes.push_back(dwMode);
    return CControlBar::CalcDynamicLayout(nLength, dwMode);
}

BEGIN_MESSAGE_MAP(CDockFrame, CFrameWnd)
ON_COMMAND(77, OnCommand77)
END_MESSAGE_MAP()

BOOL CDockFrame::Make(int cx, int cy)
{
    return Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, cx, cy));
}

void CDockFrame::OnCommand77()
{
    Log().push_back("frame cmd 77");
}

DockSite::DockSite(int cx, int cy, BOOL bEnableDocking)
{
    EXPECT_TRUE(frame.Make(cx, cy));
    if (bEnableDocking)
        frame.EnableDocking(CBRS_ALIGN_ANY);
    // A child window's id travels in the menu parameter. The 10 by 10 size lasts until the frame's
    // layout gives the pane the remaining space.
    hPane = ::CreateWindowEx(0, kPlainClass, "pane", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame.m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)), nullptr,
                             nullptr);
}

DockSite::~DockSite()
{
    // Destroys the window while the bar objects still exist, since members are destroyed after
    // this body. A test may have destroyed it already.
    if (frame.m_hWnd != nullptr)
        frame.DestroyWindow();
}

CFixedBar& DockSite::Bar(UINT nID, int nLength, int nThickness, DWORD dwDockStyle)
{
    // Held by pointer so that references returned earlier stay valid when the vector grows.
    m_bars.push_back(std::make_unique<CFixedBar>());
    CFixedBar& bar = *m_bars.back();
    EXPECT_TRUE(bar.Make(&frame, nID, nLength, nThickness));
    bar.EnableDocking(dwDockStyle);
    return bar;
}

std::string DockSite::Where(HWND hWnd) const
{
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    frame.ScreenToClient(&rc);
    return RectText(rc);
}

CRect DockSite::ScreenRect(const CWnd& wnd) const
{
    CRect rc;
    wnd.GetWindowRect(&rc);
    return rc;
}

CDockBar* DockSite::Side(UINT nID)
{
    // Null when the id is unknown or belongs to a bar that is not a dock bar; Rows then answers
    // "no side".
    return dynamic_cast<CDockBar*>(frame.GetControlBar(nID));
}

std::string DockSite::Rows(UINT nID)
{
    CDockBar* pDockBar = Side(nID);
    if (pDockBar == nullptr)
        return "no side";
    std::string str;
    // Entry 0 is skipped. Entries bar 1, bar 2, null, bar 3, null from there on give "1 2 |3 |".
    for (int nPos = 1; nPos < pDockBar->m_arrBars.GetSize(); ++nPos) {
        // A placeholder stores a bar's id in the pointer itself, so it is printed as a number and
        // must not be dereferenced.
        void* p = pDockBar->m_arrBars[nPos];
        if (p == nullptr)
            str += "|";
        else if (CControlBar* pBar = pDockBar->GetDockedControlBar(nPos))
            str += std::to_string(pBar->GetDlgCtrlID()) + " ";
        else
            str += "p" + std::to_string(reinterpret_cast<uintptr_t>(p)) + " ";
    }
    return str;
}

}  // namespace mfctest
