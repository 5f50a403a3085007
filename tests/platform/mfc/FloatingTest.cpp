// Floating control bars and dragging them: a bar floated into a mini-frame
// (tool caption, the bar's title, its size, owned by the frame), the close
// box hiding rather than destroying, sizing by the border wrapping a dynamic
// bar, a double-click on the caption docking it back, drags from the
// caption and from a docked bar's empty part (docking on a side, Ctrl
// keeping it floating, Esc, a right press and a lost capture cancelling, a
// click that never moves doing nothing), the MRU places kept for the
// workspace file, and a right click reaching the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/DockContext.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MiniFrameWnd.h"
#include "platform/mfc/ToolBar.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

namespace {

// The side of one cell in pixels. The expected sizes are multiples of it, so a row of six cells is
// 120 by 20.
constexpr int kCell = 20;

// Rectangles are compared through this text so that a failing check prints readable edges, such as
// {100,120,220,140}.
std::string Text(const RECT& rc)
{
    return "{" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + ","
        + std::to_string(rc.bottom) + "}";
}

// A bar of square cells that wraps like a toolbar: one row docked along the
// top or bottom, one column along a side, and floating as many columns as
// its last committed width allows.
class CCellBar : public CControlBar {
public:
    // Must be at least 1, because Cells clamps its column count between 1 and this value.
    int m_nCells = 6;
    // May exceed m_nCells without harm, since Cells clamps it when it is read: a bar cut down to
    // three cells that still holds 6 here comes out three columns wide.
    int m_nColumns = 6;  // the floating columns kept by LM_COMMIT

    // Creates the window with an empty rectangle, so its size comes from the layout methods below
    // once the bar is docked or floated.
    BOOL Make(CWnd* pParent, UINT nID, LPCTSTR lpszTitle, DWORD dwSizeStyle = CBRS_SIZE_DYNAMIC)
    {
        // CS_DBLCLKS is needed for the double-click tests: without it Windows sends a second plain
        // press instead of a double-click message. The brush argument is a system colour index
        // plus one, the form a window class accepts in place of a real brush.
        LPCTSTR lpszClass =
            AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        return CWnd::Create(lpszClass, lpszTitle, WS_CHILD | WS_VISIBLE | CBRS_TOP | dwSizeStyle,
                            CRect(0, 0, 0, 0), pParent, nID);
    }
    // Size of the bar at a given number of columns, with the rows rounded up so that no cell is
    // lost. Six cells in four columns need (6 + 4 - 1) / 4 = 2 rows, giving 80 by 40. The clamp
    // also keeps the divisor from being zero.
    CSize Cells(int nColumns) const
    {
        nColumns = std::clamp(nColumns, 1, m_nCells);
        return CSize(nColumns * kCell, (m_nCells + nColumns - 1) / nColumns * kCell);
    }
    // One unbroken row or column, whatever the stretch argument says. With six cells that is 120
    // by 20 across or 20 by 120 upright.
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override
    {
        return bHorz ? CSize(m_nCells * kCell, kCell) : CSize(kCell, m_nCells * kCell);
    }
    // The order of the tests decides which meaning nLength has. The docked modes and the kept
    // width ignore it, a commit reads it as a width, and only what is left distinguishes height
    // from width. The commit is the one branch that changes the bar, so the other modes can be
    // asked for repeatedly while a border is being dragged.
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override
    {
        if (nMode & (LM_HORZDOCK | LM_VERTDOCK))
            return CalcFixedLayout(FALSE, (nMode & LM_HORZDOCK) != 0);
        if (nMode & LM_MRUWIDTH)
            return Cells(m_nColumns);
        // Turns the final width into whole columns and keeps them for later LM_MRUWIDTH requests.
        // A width of 75 gives 75 / 20 = 3 columns.
        if (nMode & LM_COMMIT) {
            m_nColumns = std::clamp(nLength / kCell, 1, m_nCells);
            return Cells(m_nColumns);
        }
        // Here nLength is a height. A height of 64 holds 3 whole rows, and six cells over 3 rows
        // need (6 + 3 - 1) / 3 = 2 columns, so the answer is 40 by 60. The lower bound of one row
        // avoids a division by zero for heights under one cell.
        if (nMode & LM_LENGTHY) {
            const int nRows = std::max(nLength / kCell, 1);
            return Cells((m_nCells + nRows - 1) / nRows);
        }
        // Otherwise nLength is a width. One below a full cell divides to 0, which Cells raises to
        // one column.
        return Cells(nLength / kCell);
    }
    // Records which bar was updated against which frame, each named by its window text, so a test
    // can look for a line such as "update Alpha for frame".
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL) override
    {
        CString strTitle;
        GetWindowText(strTitle);
        CString strTarget;
        pTarget->GetWindowText(strTarget);
        Log().push_back("update " + std::string(strTitle) + " for " + std::string(strTarget));
    }
};

// The main frame of most tests. Its bars are members, so their windows have to be destroyed while
// this object is still alive; the fixture sees to that in TearDown.
class CDockFrame : public CFrameWnd {
public:
    CCellBar m_alpha;  // docked at the top, then floated
    CCellBar m_beta;   // docked at the top, stays there
    CCellBar m_gamma;  // fixed size, top and bottom only

    // Builds the frame in steps that depend on each other: the frame window first, then the bars
    // as its children, then docking enabled on the bars and on the frame, and only then the bars
    // docked by side. A FALSE return can leave some of the windows created, so the caller still
    // has to destroy the frame.
    BOOL Make()
    {
        if (!Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 700, 500)))
            return FALSE;
        if (!m_alpha.Make(this, 0xE800, "Alpha") || !m_beta.Make(this, 0xE801, "Beta")
            || !m_gamma.Make(this, 0xE802, "Gamma", CBRS_SIZE_FIXED))
            return FALSE;
        // Set before the first layout, so that Gamma is measured as 60 by 20 from the start.
        m_gamma.m_nCells = 3;
        m_alpha.EnableDocking(CBRS_ALIGN_ANY);
        m_beta.EnableDocking(CBRS_ALIGN_ANY);
        m_gamma.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        EnableDocking(CBRS_ALIGN_ANY);
        // No rectangle is passed, so the placement is left to the frame. A test that wants two
        // bars side by side on one row passes a rectangle itself.
        DockControlBar(&m_beta, AFX_IDW_DOCKBAR_TOP);
        DockControlBar(&m_alpha, AFX_IDW_DOCKBAR_TOP);
        DockControlBar(&m_gamma, AFX_IDW_DOCKBAR_BOTTOM);
        RecalcLayout();
        return TRUE;
    }
    // Logs the control ID of the window that was clicked, or 0 when there is none, and then the
    // point in screen coordinates. The ID shows which bar the request came from, although the
    // frame is the one handling it.
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point)
    {
        Log().push_back("frame menu " + std::to_string(pWnd != nullptr ? pWnd->GetDlgCtrlID() : 0) + " "
                        + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    // Frames delete themselves with their windows; this one lives on the stack.
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDockFrame, CFrameWnd)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

CMiniDockFrameWnd* MiniFrameOf(const CControlBar& bar)
{
    // The cast gives null when the bar's parent frame is not a mini-frame. That is the case for a
    // docked bar, whose parent frame is the main frame, so callers check the result before using
    // it.
    return dynamic_cast<CMiniDockFrameWnd*>(AfxGetParentFrame(&bar));
}

// Gives 0 for a bar with no dock bar, a value that differs from the side IDs the tests compare
// with.
UINT DockBarIdOf(const CControlBar& bar)
{
    return bar.m_pDockBar != nullptr ? static_cast<UINT>(bar.m_pDockBar->GetDlgCtrlID()) : 0;
}

CRect ScreenRect(HWND hwnd)
{
    CRect rc;
    ::GetWindowRect(hwnd, &rc);
    return rc;
}

// The client area in screen coordinates, both corners converted separately. Set against ScreenRect
// it shows how much room the caption and borders take, which is how the tests find the caption.
CRect ClientScreenRect(HWND hwnd)
{
    CRect rc;
    ::GetClientRect(hwnd, &rc);
    ::ClientToScreen(hwnd, reinterpret_cast<POINT*>(&rc.left));
    ::ClientToScreen(hwnd, reinterpret_cast<POINT*>(&rc.right));
    return rc;
}

// A screen point as a client point of hwnd (negative in its caption).
POINT ClientPoint(HWND hwnd, POINT ptScreen)
{
    ::ScreenToClient(hwnd, &ptScreen);
    // ptScreen is passed by value, so the conversion leaves the caller's point unchanged.
    return ptScreen;
}

// Gives each test a fresh frame with Alpha and Beta at the top and Gamma at the bottom. The tests
// work in screen coordinates and convert to client points just before calling the driver.
class Floating : public WndTest {
protected:
    void SetUp() override
    {
        WndTest::SetUp();
        ASSERT_TRUE(m_frame.Make());
        // Handles the messages left over from creation, so that a test starts from a settled
        // layout.
        m_driver.RunUntilIdle();
    }
    void TearDown() override
    {
        // TearDown also runs when the assertion in SetUp failed, so there may be no window to
        // destroy. The frame has to go before the base class takes its own part down.
        if (m_frame.m_hWnd != nullptr)
            m_frame.DestroyWindow();
        WndTest::TearDown();
    }

    // Floats Alpha with its mini-frame's top-left corner at pt.
    CMiniDockFrameWnd* FloatAlpha(CPoint pt = CPoint(300, 300))
    {
        // Also works on a bar that is already floating, which the looping tests use to return to a
        // known corner. The pointer returned should not be used once the bar has docked, as its
        // mini-frame then goes away; tests that need to check this keep the window handle instead.
        m_frame.FloatControlBar(&m_frame.m_alpha, pt);
        m_driver.RunUntilIdle();
        return MiniFrameOf(m_frame.m_alpha);
    }
    // The middle of the mini-frame's caption, left of the close box.
    static POINT CaptionPoint(const CMiniDockFrameWnd& mini)
    {
        // The caption lies between the window's top and the client area's top, so the mean of the
        // two falls inside it. With tops at 300 and 320 the point is at y 310.
        const CRect rc = ScreenRect(mini.m_hWnd);
        const CRect rcClient = ClientScreenRect(mini.m_hWnd);
        return POINT{rc.left + 12, (rc.top + rcClient.top) / 2};
    }
    // A point of the frame's client area (screen).
    POINT FramePoint(int x, int y) const
    {
        POINT pt{x, y};
        ::ClientToScreen(m_frame.m_hWnd, &pt);
        return pt;
    }
    // Presses at ptFrom and moves to ptTo (screen) as a person drags in
    // hwnd; the release is left to the caller.
    void PressAndMove(HWND hwnd, POINT ptFrom, POINT ptTo)
    {
        // Each point is converted only when it is used, because a client point depends on where
        // hwnd stands at that moment. hwnd stays the target even when ptTo lies far outside it, as
        // happens while a drag holds the capture.
        m_driver.MoveMouse(hwnd, ClientPoint(hwnd, ptFrom));
        m_driver.ButtonDown(hwnd, ClientPoint(hwnd, ptFrom));
        m_driver.MoveMouse(hwnd, ClientPoint(hwnd, ptTo));
    }
    // Ends the drag with a plain release at ptTo and then runs the queue dry, so the caller sees
    // the bar in its final place.
    void DragOnScreen(HWND hwnd, POINT ptFrom, POINT ptTo)
    {
        PressAndMove(hwnd, ptFrom, ptTo);
        m_driver.ButtonUp(hwnd, ClientPoint(hwnd, ptTo));
        m_driver.RunUntilIdle();
    }

    CDockFrame m_frame;
};

TEST_F(Floating, AFloatedBarLivesInAToolCaptionFrameOwnedByTheFrameWithItsTitleAndSize)
{
    // Has to be read before floating, as the docked place can no longer be measured afterwards.
    const CRect rcDocked = ScreenRect(m_frame.m_alpha.m_hWnd);
    CMiniDockFrameWnd* pMini = FloatAlpha(CPoint(300, 320));
    ASSERT_NE(pMini, nullptr);
    EXPECT_TRUE(m_frame.m_alpha.IsFloating());
    EXPECT_TRUE(m_frame.m_alpha.GetBarStyle() & CBRS_FLOATING);
    EXPECT_TRUE(pMini->IsWindowVisible());
    EXPECT_TRUE(pMini->GetExStyle() & WS_EX_TOOLWINDOW);
    // A popup has an owner rather than a parent, hence GW_OWNER here.
    EXPECT_EQ(::GetWindow(pMini->m_hWnd, GW_OWNER), m_frame.m_hWnd);
    EXPECT_TRUE(pMini->GetStyle() & WS_POPUP);
    EXPECT_FALSE(pMini->GetStyle() & WS_CHILD) << "a top-level window, not a child";
    CString strCaption;
    pMini->GetWindowText(strCaption);
    EXPECT_STREQ(strCaption, "Alpha");
    // The client area is the bar at its floating width, the corner where asked.
    EXPECT_EQ(ScreenRect(pMini->m_hWnd).TopLeft(), CPoint(300, 320));
    // Alpha starts with six floating columns, so it comes out as a single row of 120 by 20.
    EXPECT_EQ(ClientScreenRect(pMini->m_hWnd).Size(), CSize(6 * kCell, kCell));
    EXPECT_EQ(ScreenRect(m_frame.m_alpha.m_hWnd), ClientScreenRect(pMini->m_hWnd));
    // The frame's side closes up: Beta alone is left on top.
    EXPECT_EQ(DockBarIdOf(m_frame.m_beta), AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(ScreenRect(m_frame.m_beta.m_hWnd).top, ClientScreenRect(m_frame.m_hWnd).top);
    // The MRU places: where it was docked, where it floats.
    const CDockContext& context = *m_frame.m_alpha.m_pDockContext;
    EXPECT_EQ(context.m_uMRUDockID, AFX_IDW_DOCKBAR_TOP);
    CWnd* pTop = m_frame.GetControlBar(AFX_IDW_DOCKBAR_TOP);
    ASSERT_NE(pTop, nullptr);
    // The remembered docked place is kept in the client coordinates of the dock bar, so the screen
    // rectangle is converted before the two are compared.
    CRect rcExpected = rcDocked;
    pTop->ScreenToClient(&rcExpected);
    EXPECT_EQ(Text(context.m_rectMRUDockPos), Text(rcExpected));
    EXPECT_EQ(context.m_ptMRUFloatPos, CPoint(300, 320));
    // Only the alignment bits matter here. CBRS_ALIGN_TOP in a floating style means that the bar
    // lies horizontally, not that it is docked.
    EXPECT_EQ(context.m_dwMRUFloatStyle & CBRS_ALIGN_ANY, CBRS_ALIGN_TOP);
}

// The colour of a caption pixel of a top-level window, as its image holds it.
COLORREF CaptionPixel(HWND hwnd)
{
    // Copies the window into a bitmap and reads one pixel, 30 pixels from the right edge and just
    // below the middle of the caption. The window must be wider than that for the sample to fall
    // on the caption.
    const CRect rc = ScreenRect(hwnd);
    const CRect rcClient = ClientScreenRect(hwnd);
    HDC hdcScreen = ::GetDC(nullptr);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    // Made from the screen's context, not from the new memory one: a fresh memory context holds a
    // monochrome bitmap, and a bitmap compatible with that would lose the colours.
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, rc.Width(), rc.Height());
    ::ReleaseDC(nullptr, hdcScreen);
    // The previous object is kept so that it can be selected again before the bitmap is deleted; a
    // bitmap still selected into a context cannot be deleted properly.
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    ::CopyWindowImage(hwnd, hdc, 0, 0);
    // Right of the title, left of the close box.
    const COLORREF color = ::GetPixel(hdc, rc.Width() - 30, (rcClient.top - rc.top) / 2 + 1);
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);
    return color;
}

TEST_F(Floating, TheCaptionIsActiveWhileTheFrameItFloatsForIs)
{
    CMiniDockFrameWnd* pMini = FloatAlpha();
    ASSERT_NE(pMini, nullptr);
    const HWND hwndMini = pMini->m_hWnd;
    // The colour checks below mean something only if the main frame, and not the mini-frame, is
    // active at this point.
    ASSERT_EQ(::GetActiveWindow(), m_frame.m_hWnd);
    EXPECT_EQ(CaptionPixel(hwndMini), ::GetSysColor(COLOR_ACTIVECAPTION)) << "shown under an active frame";
    // Repainted, it stays so.
    ::RedrawWindow(hwndMini, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    m_driver.RunUntilIdle();
    EXPECT_EQ(CaptionPixel(hwndMini), ::GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(::GetActiveWindow(), m_frame.m_hWnd) << "the mini-frame did not take the activation";
    // Another window active: at idle time the caption goes inactive too.
    CWinApp app("Float App");
    app.m_pMainWnd = &m_frame;
    const HWND hwndOther = MakePlain();
    ::ShowWindow(hwndOther, SW_SHOW);
    ::SetActiveWindow(hwndOther);
    // The change of activation is handled first, and the idle pass after it brings the caption
    // into line.
    m_driver.RunUntilIdle();
    app.OnIdle(0);
    EXPECT_EQ(CaptionPixel(hwndMini), ::GetSysColor(COLOR_INACTIVECAPTION));
    ::DestroyWindow(hwndOther);
    // The application object ends with this test body, whereas the frame lives on until TearDown,
    // so the link between them is cut first.
    app.m_pMainWnd = nullptr;
}

TEST_F(Floating, TheCloseBoxHidesTheBarAndShowingTheBarBringsItsFrameBack)
{
    CMiniDockFrameWnd* pMini = FloatAlpha();
    ASSERT_NE(pMini, nullptr);
    const HWND hwndMini = pMini->m_hWnd;
    const CRect rc = ScreenRect(hwndMini);
    const CRect rcClient = ClientScreenRect(hwndMini);
    // The close box sits at the caption's right end.
    const POINT ptClose{rc.right - ::GetSystemMetrics(SM_CXFRAME) - 6, (rc.top + rcClient.top) / 2};
    // Checks the computed point before clicking it, so that a wrong guess at the caption's
    // geometry fails here and not as a bar that would not hide. The hit test takes screen
    // coordinates, whereas the click below takes client ones.
    ASSERT_EQ(::SendMessage(hwndMini, WM_NCHITTEST, 0, MAKELONG(ptClose.x, ptClose.y)), HTCLOSE);
    m_driver.Click(hwndMini, ClientPoint(hwndMini, ptClose));
    m_driver.RunUntilIdle();
    ASSERT_TRUE(::IsWindow(hwndMini)) << "the close box destroyed the frame";
    EXPECT_TRUE(::IsWindow(m_frame.m_alpha.m_hWnd));
    EXPECT_FALSE(m_frame.m_alpha.IsWindowVisible());
    EXPECT_FALSE(::IsWindowVisible(hwndMini));
    // A hidden bar still counts as floating, which is why showing it again needs no new place.
    EXPECT_TRUE(m_frame.m_alpha.IsFloating());

    // The last argument asks for the change at once instead of at the next idle pass.
    m_frame.ShowControlBar(&m_frame.m_alpha, TRUE, FALSE);
    m_driver.RunUntilIdle();
    EXPECT_TRUE(::IsWindowVisible(hwndMini));
    EXPECT_EQ(ScreenRect(hwndMini).TopLeft(), rc.TopLeft());
}

TEST_F(Floating, SizingTheFrameWrapsADynamicBarToTheWidthOrHeight)
{
    struct Case {
        const char* id;
        int nEdge;   // 0 right border, 1 bottom border
        int nDelta;  // pixels the border moves
        CSize sizeClient;
        int nColumns;
    };
    // All cases start at 120 by 20. Moving the right border by -45 leaves 75, which is 3 columns
    // and 2 rows. Moving it by -120 leaves nothing, which is raised to one column of six cells.
    // Moving the bottom border by 44 gives 64, which is 3 rows and so 2 columns. The odd 5 and 4
    // pixels show that the frame snaps to whole cells.
    const Case cases[] = {
        {"the right border to three columns", 0, -2 * kCell - 5, CSize(3 * kCell, 2 * kCell), 3},
        {"the right border to one column", 0, -6 * kCell, CSize(kCell, 6 * kCell), 1},
        {"the bottom border to three rows", 1, 2 * kCell + 4, CSize(2 * kCell, 3 * kCell), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Moves the clock on so that this press and the one of the previous case do not make a
        // double-click.
        m_driver.Advance(1000);
        // Undoes the width committed by the previous case. The field is set behind the
        // mini-frame's back, so RecalcLayout below is needed before the window is measured.
        m_frame.m_alpha.m_nColumns = 6;
        CMiniDockFrameWnd* pMini = FloatAlpha();
        ASSERT_NE(pMini, nullptr);
        pMini->RecalcLayout();
        const HWND hwndMini = pMini->m_hWnd;
        const CRect rc = ScreenRect(hwndMini);
        // Starts two pixels inside the outer edge, which is on the sizing border and not in the
        // client area, and near the middle of that edge to keep clear of the corners.
        const CPoint ptFrom = c.nEdge == 0 ? CPoint(rc.right - 2, (rc.top + rc.bottom) / 2 + 2)
                                           : CPoint((rc.left + rc.right) / 2, rc.bottom - 2);
        const CPoint ptTo = c.nEdge == 0 ? CPoint(ptFrom.x + c.nDelta, ptFrom.y)
                                         : CPoint(ptFrom.x, ptFrom.y + c.nDelta);
        DragOnScreen(hwndMini, ptFrom, ptTo);
        EXPECT_EQ(ClientScreenRect(hwndMini).Size(), c.sizeClient);
        EXPECT_EQ(ScreenRect(hwndMini).TopLeft(), rc.TopLeft()) << "the held corner stays";
        EXPECT_EQ(m_frame.m_alpha.m_nColumns, c.nColumns) << "the width is kept as the floating one";
        EXPECT_EQ(ScreenRect(m_frame.m_alpha.m_hWnd).Size(), c.sizeClient);
    }
}

TEST_F(Floating, ADoubleClickOnTheCaptionDocksTheBarBackWhereItWas)
{
    const CRect rcDocked = ScreenRect(m_frame.m_alpha.m_hWnd);
    CMiniDockFrameWnd* pMini = FloatAlpha(CPoint(320, 330));
    ASSERT_NE(pMini, nullptr);
    const HWND hwndMini = pMini->m_hWnd;
    m_driver.DoubleClick(hwndMini, ClientPoint(hwndMini, CaptionPoint(*pMini)));
    m_driver.RunUntilIdle();
    EXPECT_FALSE(m_frame.m_alpha.IsFloating());
    EXPECT_EQ(DockBarIdOf(m_frame.m_alpha), AFX_IDW_DOCKBAR_TOP);
    EXPECT_FALSE(m_frame.m_alpha.GetBarStyle() & CBRS_FLOATING);
    EXPECT_EQ(Text(ScreenRect(m_frame.m_alpha.m_hWnd)), Text(rcDocked));
    EXPECT_FALSE(::IsWindow(hwndMini)) << "the empty mini-frame goes";
    // Its floating place is kept: a double-click on its empty part floats it there again.
    EXPECT_EQ(m_frame.m_alpha.m_pDockContext->m_ptMRUFloatPos, CPoint(320, 330));
    const HWND hwndAlpha = m_frame.m_alpha.m_hWnd;
    // At x 117 and y 10 the press falls in the last cell. The bar has no controls, so any point of
    // it counts as its empty part.
    m_driver.DoubleClick(hwndAlpha, POINT{kCell * 6 - 3, kCell / 2});
    m_driver.RunUntilIdle();
    ASSERT_TRUE(m_frame.m_alpha.IsFloating());
    EXPECT_EQ(ScreenRect(MiniFrameOf(m_frame.m_alpha)->m_hWnd).TopLeft(), CPoint(320, 330));
}

TEST_F(Floating, ABarThatNeverFloatedFloatsOverItsDockedPlaceOnADoubleClick)
{
    const CRect rcDocked = ScreenRect(m_frame.m_beta.m_hWnd);
    m_driver.DoubleClick(m_frame.m_beta.m_hWnd, POINT{3, 3});
    m_driver.RunUntilIdle();
    ASSERT_TRUE(m_frame.m_beta.IsFloating());
    EXPECT_EQ(ScreenRect(MiniFrameOf(m_frame.m_beta)->m_hWnd).TopLeft(), rcDocked.TopLeft());
}

TEST_F(Floating, ADragFromTheCaptionOntoTheTopSideDocksTheBarThere)
{
    CMiniDockFrameWnd* pMini = FloatAlpha(CPoint(300, 300));
    ASSERT_NE(pMini, nullptr);
    const HWND hwndMini = pMini->m_hWnd;
    const POINT ptFrom = CaptionPoint(*pMini);
    // Beside Beta, on the top row.
    const POINT ptTo = FramePoint(6 * kCell + 40, 1);
    // The target is 160 pixels into the frame, 40 more than Beta's width of 120, and one pixel
    // below the top of the client area, so the drop lands on Beta's row and not on Beta itself.
    DragOnScreen(hwndMini, ptFrom, ptTo);
    EXPECT_FALSE(m_frame.m_alpha.IsFloating());
    EXPECT_EQ(DockBarIdOf(m_frame.m_alpha), AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(ScreenRect(m_frame.m_alpha.m_hWnd).top, ScreenRect(m_frame.m_beta.m_hWnd).top)
        << "beside Beta on its row";
    EXPECT_EQ(ScreenRect(m_frame.m_alpha.m_hWnd).Size(), CSize(6 * kCell, kCell));
    EXPECT_FALSE(::IsWindow(hwndMini));
    EXPECT_EQ(m_driver.Capture(), nullptr);
    const CDockContext& context = *m_frame.m_alpha.m_pDockContext;
    EXPECT_FALSE(context.m_outline.IsShown());
    EXPECT_EQ(context.m_uMRUDockID, AFX_IDW_DOCKBAR_TOP);
    // The remembered floating place is the corner the drag started from, not the point where the
    // bar was dropped.
    EXPECT_EQ(context.m_ptMRUFloatPos, CPoint(300, 300));
}

TEST_F(Floating, ADragEndsAsTheKeysAndTheCaptureSay)
{
    // Each drag starts on the floating Alpha's caption and goes over the
    // top side, where a plain release would dock it.
    struct Case {
        const char* id;
        // Takes over with the left button still down over the top side, and has to release it
        // itself. The point is in client coordinates of the window passed.
        std::function<void(platform::CTestDriver&, HWND, POINT)> run;
        bool bFloating;    // floats after the drag
        bool bMovedFrame;  // its mini-frame moved with the pointer
    };
    const Case cases[] = {
        {"a plain release docks", [](platform::CTestDriver& d, HWND h, POINT pt) { d.ButtonUp(h, pt); },
         false, false},
        {"Ctrl keeps it floating where it was let go",
         [](platform::CTestDriver& d, HWND h, POINT pt) {
             // Ctrl goes down after the pointer has reached the side, so it has to override a
             // docking already on offer. The further move of one pixel is counted in the expected
             // corner below.
             d.KeyDown(VK_CONTROL);
             d.MoveMouse(h, POINT{pt.x + 1, pt.y});
             d.ButtonUp(h, POINT{pt.x + 1, pt.y});
             d.KeyUp(VK_CONTROL);
         },
         true, true},
        {"Esc cancels",
         [](platform::CTestDriver& d, HWND h, POINT pt) {
             // The button is still down after Esc, so its release follows and must no longer dock
             // the bar.
             d.PressKey(VK_ESCAPE);
             d.ButtonUp(h, pt);
         },
         true, false},
        {"a right press cancels",
         [](platform::CTestDriver& d, HWND h, POINT pt) {
             // Both buttons are released afterwards, so that none stays down for the next case.
             d.ButtonDown(h, pt, platform::MouseButton::Right);
             d.ButtonUp(h, pt, platform::MouseButton::Right);
             d.ButtonUp(h, pt);
         },
         true, false},
        {"a lost capture cancels",
         [](platform::CTestDriver& d, HWND h, POINT pt) {
             // Hands the driver a callback to run while the capture is held. The capture is thus
             // lost during the drag, and the late release that follows must have no effect.
             d.AnswerModal(platform::ModalKind::Capture, [](HWND) { ::ReleaseCapture(); });
             d.RunUntilIdle();
             d.ButtonUp(h, pt);
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Presses of one case and the next are no double-click.
        m_driver.Advance(1000);
        CMiniDockFrameWnd* pMini = FloatAlpha(CPoint(300, 300));
        ASSERT_NE(pMini, nullptr);
        const HWND hwndMini = pMini->m_hWnd;
        const POINT ptFrom = CaptionPoint(*pMini);
        const POINT ptTo = FramePoint(6 * kCell + 40, 1);
        PressAndMove(hwndMini, ptFrom, ptTo);
        c.run(m_driver, hwndMini, ClientPoint(hwndMini, ptTo));
        m_driver.RunUntilIdle();
        // IsFloating returns a BOOL, so it is turned into a bool before it is compared with the
        // table's value.
        EXPECT_EQ(m_frame.m_alpha.IsFloating() != FALSE, c.bFloating);
        EXPECT_EQ(m_driver.Capture(), nullptr);
        EXPECT_FALSE(m_frame.m_alpha.m_pDockContext->m_outline.IsShown());
        if (c.bFloating) {
            // Looked up again because the drag may have left the bar in another mini-frame than
            // the one it started in.
            CMiniDockFrameWnd* pNow = MiniFrameOf(m_frame.m_alpha);
            ASSERT_NE(pNow, nullptr);
            const CPoint ptCorner = ScreenRect(pNow->m_hWnd).TopLeft();
            // The frame moves by as much as the pointer did, keeping the grabbed spot under it. A
            // pointer that ends 50 to the right and 100 up, the extra pixel included, takes the
            // corner from 300,300 to 350,200.
            if (c.bMovedFrame)
                EXPECT_EQ(ptCorner, CPoint(300 + ptTo.x + 1 - ptFrom.x, 300 + ptTo.y - ptFrom.y));
            else
                EXPECT_EQ(ptCorner, CPoint(300, 300));
        } else {
            EXPECT_EQ(DockBarIdOf(m_frame.m_alpha), AFX_IDW_DOCKBAR_TOP);
        }
        // Back on its own row for the next case.
        if (!m_frame.m_alpha.IsFloating())
            FloatAlpha(CPoint(300, 300));
    }
}

TEST_F(Floating, TheOutlineFollowsThePointerDockedOverASideAndFloatingElsewhere)
{
    CMiniDockFrameWnd* pMini = FloatAlpha(CPoint(300, 300));
    ASSERT_NE(pMini, nullptr);
    const HWND hwndMini = pMini->m_hWnd;
    const POINT ptFrom = CaptionPoint(*pMini);
    const CDockContext& context = *m_frame.m_alpha.m_pDockContext;
    struct Step {
        const char* id;
        POINT pt;  // screen
        // The side the outline would dock on, or 0 where it would float.
        DWORD dwOver;
        bool bThick;
    };
    const CRect rcMini = ScreenRect(hwndMini);
    const Step steps[] = {
        {"in the middle of the frame: floating, the mini-frame's shape", FramePoint(250, 150), 0, true},
        {"over the top side: docked, the docked shape", FramePoint(6 * kCell + 40, 1), CBRS_ALIGN_TOP, false},
        {"over the left side: docked upright", FramePoint(2, 150), CBRS_ALIGN_LEFT, false},
    };
    std::vector<std::string> seen;
    // Registered before the press, because the drag runs its own loop and the outline can be
    // examined only from inside it. The callback makes every move of the drag and ends it with
    // Esc. A fatal assertion in it leaves the callback alone, not the whole test.
    m_driver.AnswerModal(platform::ModalKind::Capture, [&](HWND) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.id);
            m_driver.MoveMouse(hwndMini, ClientPoint(hwndMini, step.pt));
            m_driver.RunUntilIdle();
            EXPECT_TRUE(context.m_bDragging);
            EXPECT_EQ(context.m_dwOverDockStyle, step.dwOver);
            ASSERT_TRUE(context.m_outline.IsShown());
            const CRect rc(context.m_outline.Rect());
            EXPECT_TRUE(rc.PtInRect(step.pt)) << Text(rc);
            // A floating outline is drawn thick and a docked one thin, with 2 as the dividing
            // line.
            EXPECT_EQ(context.m_outline.Thickness() > 2, step.bThick);
            if (step.dwOver == 0)
                EXPECT_EQ(rc.Size(), rcMini.Size());
            else if (step.dwOver == CBRS_ALIGN_TOP)
                EXPECT_EQ(rc.Size(), CSize(6 * kCell, kCell));
            else
                EXPECT_EQ(rc.Size(), CSize(kCell, 6 * kCell));
        }
        m_driver.PressKey(VK_ESCAPE);
    });
    m_driver.MoveMouse(hwndMini, ClientPoint(hwndMini, ptFrom));
    m_driver.ButtonDown(hwndMini, ClientPoint(hwndMini, ptFrom));
    m_driver.RunUntilIdle();
    // The drag was already ended by Esc, so this release only lets the button go and must not dock
    // or move the bar.
    m_driver.ButtonUp(hwndMini, ClientPoint(hwndMini, ptFrom));
    m_driver.RunUntilIdle();
    EXPECT_FALSE(context.m_bDragging);
    EXPECT_TRUE(m_frame.m_alpha.IsFloating());
}

TEST_F(Floating, ADockedBarDraggedByItsEmptyPartFloatsAndRemembersItsSide)
{
    const HWND hwndAlpha = m_frame.m_alpha.m_hWnd;
    const CRect rcDocked = ScreenRect(hwndAlpha);
    const POINT ptFrom{rcDocked.left + 5, rcDocked.top + 5};
    const POINT ptTo = FramePoint(250, 180);
    DragOnScreen(hwndAlpha, ptFrom, ptTo);
    ASSERT_TRUE(m_frame.m_alpha.IsFloating());
    CMiniDockFrameWnd* pMini = MiniFrameOf(m_frame.m_alpha);
    ASSERT_NE(pMini, nullptr);
    // The pointer holds the same spot of the bar's client area.
    const CRect rcClient = ClientScreenRect(pMini->m_hWnd);
    // The client corner, not the window corner, follows the pointer, because the bar has gained a
    // caption and borders. If the bar is docked at 110,150, grabbed at 115,155 and let go at
    // 360,330, its client area starts at 355,325.
    EXPECT_EQ(rcClient.TopLeft(),
              CPoint(rcDocked.left + ptTo.x - ptFrom.x, rcDocked.top + ptTo.y - ptFrom.y));
    const CDockContext& context = *m_frame.m_alpha.m_pDockContext;
    EXPECT_EQ(context.m_uMRUDockID, AFX_IDW_DOCKBAR_TOP);
    CRect rcExpected = rcDocked;
    m_frame.GetControlBar(AFX_IDW_DOCKBAR_TOP)->ScreenToClient(&rcExpected);
    EXPECT_EQ(Text(context.m_rectMRUDockPos), Text(rcExpected));
    // The remembered place, by contrast, is the corner of the whole mini-frame, caption included.
    EXPECT_EQ(context.m_ptMRUFloatPos, ScreenRect(pMini->m_hWnd).TopLeft());
    EXPECT_EQ(context.m_dwMRUFloatStyle & CBRS_ALIGN_ANY, CBRS_ALIGN_TOP);
}

TEST_F(Floating, AClickWithoutAMoveLeavesTheBarWhereItIs)
{
    const HWND hwndAlpha = m_frame.m_alpha.m_hWnd;
    const CRect rcDocked = ScreenRect(hwndAlpha);
    m_driver.Click(hwndAlpha, POINT{5, 5});
    m_driver.RunUntilIdle();
    EXPECT_FALSE(m_frame.m_alpha.IsFloating());
    EXPECT_EQ(Text(ScreenRect(hwndAlpha)), Text(rcDocked));
    CMiniDockFrameWnd* pMini = FloatAlpha(CPoint(300, 300));
    ASSERT_NE(pMini, nullptr);
    const HWND hwndMini = pMini->m_hWnd;
    m_driver.Click(hwndMini, ClientPoint(hwndMini, CaptionPoint(*pMini)));
    m_driver.RunUntilIdle();
    // The same object must still hold the bar: docking it and floating it again would show up as a
    // different mini-frame.
    EXPECT_EQ(MiniFrameOf(m_frame.m_alpha), pMini);
    EXPECT_EQ(ScreenRect(hwndMini).TopLeft(), CPoint(300, 300));
}

TEST_F(Floating, ABarDocksOnlyOnTheSidesItAllowsAndShiftTurnsAFixedOne)
{
    // Gamma (fixed, top and bottom only) dragged to the left side floats;
    // with Shift held it floats upright.
    const HWND hwndGamma = m_frame.m_gamma.m_hWnd;
    const CRect rcDocked = ScreenRect(hwndGamma);
    const POINT ptFrom{rcDocked.left + 3, rcDocked.top + 3};
    // Lets go over the left side, where a bar that allows it would dock. Gamma allows only the top
    // and the bottom, so it floats there, still lying horizontally at 60 by 20.
    DragOnScreen(hwndGamma, ptFrom, FramePoint(2, 150));
    ASSERT_TRUE(m_frame.m_gamma.IsFloating());
    CMiniDockFrameWnd* pMini = MiniFrameOf(m_frame.m_gamma);
    ASSERT_NE(pMini, nullptr);
    EXPECT_EQ(ClientScreenRect(pMini->m_hWnd).Size(), CSize(3 * kCell, kCell));
    EXPECT_FALSE(pMini->GetStyle() & WS_THICKFRAME) << "a fixed bar's frame does not size";

    // Fixed bars float upright with Shift only when they may dock both ways.
    m_frame.m_gamma.EnableDocking(CBRS_ALIGN_ANY);
    const POINT ptCaption = CaptionPoint(*pMini);
    const HWND hwndMini = pMini->m_hWnd;
    // Shift is held from before the press until after the release, so the whole drag runs with it
    // down.
    m_driver.KeyDown(VK_SHIFT);
    PressAndMove(hwndMini, ptCaption, FramePoint(250, 150));
    m_driver.ButtonUp(hwndMini, ClientPoint(hwndMini, FramePoint(250, 150)));
    m_driver.KeyUp(VK_SHIFT);
    m_driver.RunUntilIdle();
    ASSERT_TRUE(m_frame.m_gamma.IsFloating());
    // The earlier pointer may no longer be the bar's frame after the drag, so it is fetched again.
    pMini = MiniFrameOf(m_frame.m_gamma);
    ASSERT_NE(pMini, nullptr);
    EXPECT_EQ(ClientScreenRect(pMini->m_hWnd).Size(), CSize(kCell, 3 * kCell));
    // In a floating style CBRS_ALIGN_LEFT stands for an upright bar, the counterpart of
    // CBRS_ALIGN_TOP for a horizontal one.
    EXPECT_EQ(m_frame.m_gamma.m_pDockContext->m_dwMRUFloatStyle & CBRS_ALIGN_ANY, CBRS_ALIGN_LEFT);
}

TEST_F(Floating, ARightClickOnADockedOrFloatingBarAsksTheFrameForItsMenu)
{
    m_driver.Click(m_frame.m_beta.m_hWnd, POINT{4, 4}, platform::MouseButton::Right);
    m_driver.RunUntilIdle();
    CMiniDockFrameWnd* pMini = FloatAlpha(CPoint(300, 300));
    ASSERT_NE(pMini, nullptr);
    m_driver.Click(m_frame.m_alpha.m_hWnd, POINT{4, 4}, platform::MouseButton::Right);
    m_driver.RunUntilIdle();
    // Both rectangles are read after Alpha has floated, so the first entry matches only if that
    // left Beta in its place.
    const CRect rcBeta = ScreenRect(m_frame.m_beta.m_hWnd);
    const CRect rcAlpha = ScreenRect(m_frame.m_alpha.m_hWnd);
    const std::vector<std::string> expected{
        "frame menu " + std::to_string(0xE801) + " " + std::to_string(rcBeta.left + 4) + ","
            + std::to_string(rcBeta.top + 4),
        "frame menu " + std::to_string(0xE800) + " " + std::to_string(rcAlpha.left + 4) + ","
            + std::to_string(rcAlpha.top + 4),
    };
    // Compares the whole log, so a menu request that arrives twice fails as well.
    EXPECT_EQ(Log(), expected);
}

}  // namespace

namespace {

TEST_F(Floating, TheBarsLeftOnARowStayWhereTheyWereWhenOneFloatsAway)
{
    // Alpha beside Beta on the top row, then floated by a call and by a drag.
    for (int nWay = 0; nWay < 2; ++nWay) {
        SCOPED_TRACE(nWay == 0 ? "FloatControlBar" : "a drag");
        m_driver.Advance(1000);
        // Asks for a place 30 pixels to the right of Beta. With Beta 120 wide the rectangle moves
        // by 150, which leaves a visible gap on the row.
        CRect rc = ScreenRect(m_frame.m_beta.m_hWnd);
        rc.OffsetRect(rc.Width() + 30, 0);
        m_frame.DockControlBar(&m_frame.m_alpha, AFX_IDW_DOCKBAR_TOP, &rc);
        const CRect rcBetaNow = ScreenRect(m_frame.m_beta.m_hWnd);
        // Docks Beta again on its own rectangle, so that both bars hold places given explicitly
        // and not ones the frame picked.
        m_frame.DockControlBar(&m_frame.m_beta, AFX_IDW_DOCKBAR_TOP, &rcBetaNow);
        m_frame.RecalcLayout();
        m_driver.RunUntilIdle();
        const CRect rcAlpha = ScreenRect(m_frame.m_alpha.m_hWnd);
        const CRect rcBeta = ScreenRect(m_frame.m_beta.m_hWnd);
        // Without a shared row the rest of the test would prove nothing.
        ASSERT_EQ(rcAlpha.top, rcBeta.top);
        // Beta floats away; Alpha stays.
        if (nWay == 0) {
            m_frame.FloatControlBar(&m_frame.m_beta, CPoint(350, 350));
        } else {
            DragOnScreen(m_frame.m_beta.m_hWnd, POINT{rcBeta.left + 3, rcBeta.top + 3}, FramePoint(250, 250));
        }
        m_driver.RunUntilIdle();
        ASSERT_TRUE(m_frame.m_beta.IsFloating());
        // Alpha must not slide left into the space Beta leaves.
        EXPECT_EQ(Text(ScreenRect(m_frame.m_alpha.m_hWnd)), Text(rcAlpha));
        // Returns Beta to the top side, so the second pass can build the shared row again from
        // wherever Beta now stands.
        m_frame.DockControlBar(&m_frame.m_beta, AFX_IDW_DOCKBAR_TOP);
        m_driver.RunUntilIdle();
    }
}

}  // namespace

namespace {

class CIdleApp : public CWinApp {
public:
    CIdleApp()
        : CWinApp("Float App")
    {
    }
};

TEST_F(Floating, IdleTimeUpdatesAFloatingBarForItsFrameAndItsCaptionFollowsTheTitle)
{
    CIdleApp app;
    app.m_pMainWnd = &m_frame;
    CMiniDockFrameWnd* pMini = FloatAlpha();
    ASSERT_NE(pMini, nullptr);
    // Drops everything logged up to here, so the lines found below come from this idle pass.
    Log().clear();
    app.OnIdle(0);
    const auto& log = Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "update Alpha for frame"), log.end())
        << "the floating bar is updated against the frame it floats for";
    EXPECT_NE(std::find(log.begin(), log.end(), "update Beta for frame"), log.end());
    m_frame.m_alpha.SetWindowText("Renamed");
    // Changing the bar's text alone is not expected to reach the caption; the idle pass carries it
    // over.
    app.OnIdle(0);
    CString strCaption;
    pMini->GetWindowText(strCaption);
    EXPECT_STREQ(strCaption, "Renamed");
    // Hidden and shown at idle time, its frame follows.
    m_frame.ShowControlBar(&m_frame.m_alpha, FALSE, TRUE);
    // The TRUE passed last to ShowControlBar puts the change off, so the bar is checked only after
    // an idle pass.
    app.OnIdle(0);
    EXPECT_FALSE(pMini->IsWindowVisible());
    m_frame.ShowControlBar(&m_frame.m_alpha, TRUE, TRUE);
    app.OnIdle(0);
    // The hidden mini-frame still gets idle time: the bar shows there.
    EXPECT_TRUE(m_frame.m_alpha.IsWindowVisible());
    EXPECT_TRUE(pMini->IsWindowVisible());
    app.m_pMainWnd = nullptr;
}

}  // namespace

namespace {

// A frame with a toolbar of three buttons (commands 1 to 3) and a gripper.
class CToolFrame : public CFrameWnd {
public:
    CToolBar m_wndToolBar;

    BOOL Make()
    {
        if (!Create(nullptr, "tools", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 600, 400)))
            return FALSE;
        static const UINT kButtons[] = {1, 2, 3};
        // Room for three images of 16 by 15 side by side, one for each button. No pixel data is
        // given, as the tests do not look at the pictures.
        const HBITMAP hbm = ::CreateBitmap(16 * 3, 15, 1, 32, nullptr);
        // The chain stops at the first step that fails, so the images and buttons are set only on
        // a bar that exists.
        if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                                   WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_SIZE_DYNAMIC,
                                   CRect(1, 1, 1, 1))
            || !m_wndToolBar.SetBitmap(hbm) || !m_wndToolBar.SetButtons(kButtons, 3))
            return FALSE;
        // The window text becomes the caption of the mini-frame once the bar floats.
        m_wndToolBar.SetWindowText("Tools");
        m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_wndToolBar, AFX_IDW_DOCKBAR_TOP);
        RecalcLayout();
        return TRUE;
    }
    // Logs the command number, which tells the buttons apart: the button at index 1 sends command
    // 2.
    afx_msg void OnCommandRange(UINT nID) { Log().push_back("cmd " + std::to_string(nID)); }
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CToolFrame, CFrameWnd)
ON_COMMAND_RANGE(1, 3, OnCommandRange)
END_MESSAGE_MAP()

class FloatingToolBar : public WndTest {};

TEST_F(FloatingToolBar, TheGripperDragsAToolbarAndItsButtonsStillSendTheirCommands)
{
    CToolFrame frame;
    // The window goes before the object, whatever assertion ends the test.
    struct Closer {
        CFrameWnd& frame;
        // Declared after the frame, the closer is destroyed before it, so the window closes while
        // the frame object and its toolbar are still whole. A failed assertion that returns early
        // takes the same path.
        ~Closer()
        {
            if (frame.m_hWnd != nullptr)
                frame.DestroyWindow();
        }
    } closer{frame};
    ASSERT_TRUE(frame.Make());
    CToolBar& bar = frame.m_wndToolBar;
    m_driver.RunUntilIdle();
    CRect rcButton;
    bar.GetItemRect(1, &rcButton);
    // A press on a button is the button's: no drag.
    m_driver.Click(bar.m_hWnd, rcButton.CenterPoint());
    m_driver.RunUntilIdle();
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(Log(), std::vector<std::string>{"cmd 2"});

    // The gripper (left of the client area, where the bar takes presses as
    // its own) drags it off the side.
    const CRect rcWindow = ScreenRect(bar.m_hWnd);
    const CRect rcClient = ClientScreenRect(bar.m_hWnd);
    // The press below goes 4 pixels in from the window's left edge, which is on the gripper only
    // if the client area starts further right than that.
    ASSERT_GT(rcClient.left - rcWindow.left, 4) << "room for the gripper";
    // The gripper lies outside the client area, so the x of this point is negative.
    const POINT ptGrip = ClientPoint(bar.m_hWnd, POINT{rcWindow.left + 4, rcClient.CenterPoint().y});
    POINT ptTo{250, 200};
    ::ClientToScreen(frame.m_hWnd, &ptTo);
    ::ScreenToClient(bar.m_hWnd, &ptTo);
    m_driver.Advance(1000);
    // Both points are in client coordinates of the bar where it stands docked, and were worked out
    // before the drag moves it.
    m_driver.Drag(bar.m_hWnd, ptGrip, ptTo);
    m_driver.RunUntilIdle();
    ASSERT_TRUE(bar.IsFloating());
    CMiniDockFrameWnd* pMini = MiniFrameOf(bar);
    ASSERT_NE(pMini, nullptr);
    CString strCaption;
    pMini->GetWindowText(strCaption);
    EXPECT_STREQ(strCaption, "Tools");
    // Floating, its buttons send their commands to the frame.
    Log().clear();
    // The rectangle is read again because floating may have laid the buttons out differently.
    // Index 2 is the third button, which sends command 3.
    bar.GetItemRect(2, &rcButton);
    m_driver.Advance(1000);
    m_driver.Click(bar.m_hWnd, rcButton.CenterPoint());
    m_driver.RunUntilIdle();
    EXPECT_EQ(Log(), std::vector<std::string>{"cmd 3"});
}

}  // namespace

namespace {

// A dock context that drags as a sizable bar does: its own rectangles, the
// floating one centred on the pointer, then the class library's loop.
class CCentredContext : public CDockContext {
public:
    using CDockContext::CDockContext;
    // InitLoop has to come first and Track last: Track runs the drag to its end using the
    // rectangles set in between, so anything set after it would come too late.
    void StartDrag(CPoint pt) override
    {
        InitLoop(pt);
        const CSize size(100, 50);
        m_rectDragHorz = CRect(CPoint(pt.x - 10, pt.y - 10), CSize(200, 30));
        m_rectDragVert = CRect(CPoint(pt.x - 10, pt.y - 10), CSize(30, 200));
        // Centres a 100 by 50 outline on the pointer. A press at 350,300 gives a corner of
        // 300,275, and that offset of 50 and 25 is what the test expects at the drop.
        m_rectFrameDragHorz = CRect(CPoint(pt.x - size.cx / 2, pt.y - size.cy / 2), size);
        m_rectFrameDragVert = m_rectFrameDragHorz;
        ++m_nStarts;
        Track();
    }
    int m_nStarts = 0;
};

TEST_F(Floating, ABarsOwnStartDragSetsTheOutlinesAndRunsTheSameLoop)
{
    CCellBar& bar = m_frame.m_beta;
    // The old context is deleted here because the pointer to it is about to be overwritten. The
    // new one is handed to the bar, and the test does not delete it.
    delete bar.m_pDockContext;
    auto* pContext = new CCentredContext(&bar);
    bar.m_pDockContext = pContext;
    const CRect rcDocked = ScreenRect(bar.m_hWnd);
    const POINT ptFrom{rcDocked.left + 3, rcDocked.top + 3};
    const POINT ptTo = FramePoint(250, 200);
    DragOnScreen(bar.m_hWnd, ptFrom, ptTo);
    // One press must start exactly one drag, and through the override rather than the library's
    // own version.
    EXPECT_EQ(pContext->m_nStarts, 1);
    ASSERT_TRUE(bar.IsFloating());
    // Floated at the centred outline's corner.
    EXPECT_EQ(ScreenRect(MiniFrameOf(bar)->m_hWnd).TopLeft(), CPoint(ptTo.x - 50, ptTo.y - 25));
    EXPECT_EQ(m_driver.Capture(), nullptr);
}

}  // namespace
