// The scrolling tests' frame and fixture.
#include "tests/view/ViewScrollHarness.h"

#include "engine/render/ViewContext.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Messages.h"

namespace scrolltest {

// Builds a frame, a view and two bar controls for a scrolling test and takes them down again.
// MakeView has to run before SetBar, BarInfo and Origin, which go straight through m_pFrame and
// m_pView. A scroll message that reaches the frame is sent on to the view, and the frame offers
// its bars through GetScrollBarCtrl. SetUp and TearDown both reset the class library and the map
// view services, so a test neither inherits nor leaves behind that state.
IMPLEMENT_DYNAMIC(CInPlaceFrame, CFrameWnd)

CScrollBar* CScrollTestFrame::GetScrollBarCtrl(int nBar) const
{
    // A bar whose window has been destroyed counts as missing, so a test can take a bar away by
    // calling DestroyWindow on it.
    if (nBar < 0 || nBar > 1 || m_bars[nBar].GetSafeHwnd() == nullptr)
        return nullptr;
    return const_cast<CScrollBar*>(&m_bars[nBar]);
}

LRESULT CScrollTestFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == WM_HSCROLL || message == WM_VSCROLL) && m_pScrollTarget != nullptr
        && m_pScrollTarget->GetSafeHwnd() != nullptr)
        return m_pScrollTarget->SendMessage(message, wParam, lParam);
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

void ScrollViewTest::SetUp()
{
    platform::ResetClassLibrary();
    SetMapViewServices(nullptr);
    SetCachedMouseScrollLines(3);
}

void ScrollViewTest::TearDown()
{
    // The frame's window is gone already, or was never made, when a test did not call MakeView.
    // Destroying it also frees the frame and the view, so the pointers are only cleared
    // afterwards.
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
        m_pFrame->DestroyWindow();
    m_pFrame = nullptr;
    m_pView = nullptr;
    SetMapViewServices(nullptr);
    GetMouseScrollLines(TRUE);
    platform::ResetClassLibrary();
}

void ScrollViewTest::MakeView(bool bInPlace)
{
    m_pFrame = bInPlace ? new CInPlaceFrame : new CScrollTestFrame;
    ASSERT_TRUE(m_pFrame->Create(nullptr, "Scroll test", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 CRect(0, 0, kClientWidth + 100, kClientHeight + 100)));
    ASSERT_TRUE(m_pFrame->m_bars[0].Create(
        WS_CHILD | WS_VISIBLE | SBS_HORZ,
        CRect(0, kClientHeight, kClientWidth, kClientHeight + kBarThickness), m_pFrame, 201));
    ASSERT_TRUE(m_pFrame->m_bars[1].Create(
        WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(kClientWidth, 0, kClientWidth + kBarThickness, kClientHeight),
        m_pFrame, 202));
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(m_pFrame->m_rulers[i].CreateEx(0, nullptr, "ruler", WS_CHILD, CRect(0, 0, 10, 10),
                                                   m_pFrame, 203 + i));
    m_pView = new CVelmoraView;
    ASSERT_TRUE(m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE,
                                CRect(0, 0, kClientWidth, kClientHeight), m_pFrame, 1));
    // Set only once the view has its window; until then WindowProc leaves scroll messages to
    // CFrameWnd.
    m_pFrame->m_pScrollTarget = m_pView;
    m_driver.RunUntilIdle();
    CRect rc;
    m_pView->GetClientRect(&rc);
    // The tests' step constants are worked out for exactly this client size, so any other size
    // stops here.
    ASSERT_EQ(rc.Width(), kClientWidth);
    ASSERT_EQ(rc.Height(), kClientHeight);
    m_pView->UpdateScrollSteps();
}

void ScrollViewTest::SetBar(int nBar, int nMin, int nMax, int nPage, int nPos)
{
    SCROLLINFO si{};
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = nMin;
    si.nMax = nMax;
    si.nPage = static_cast<UINT>(nPage);
    si.nPos = nPos;
    m_pFrame->m_bars[nBar].SetScrollInfo(&si, FALSE);
}

SCROLLINFO ScrollViewTest::BarInfo(int nBar)
{
    SCROLLINFO si{};
    m_pFrame->m_bars[nBar].GetScrollInfo(&si, SIF_ALL);
    return si;
}

CDPoint ScrollViewTest::Origin()
{
    return *m_pView->GetContext()->GetOrigin();
}

}  // namespace scrolltest
