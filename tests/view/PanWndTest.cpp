// The pan window through the headless driver on the virtual clock: the
// step and cursor rules as tables, the window round the press with the
// pointer moved up-left, the ticks scrolling the owner, every ending (the
// ending press or key never reaching the owner) with the pointer moved
// back, an owner that goes while panning, and a window panned over its own
// scroll bars.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/Cursor.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/Mouse.h"
#include "platform/user/Scroll.h"
#include "platform/user/Window.h"
#include "platform/user/WindowTypes.h"
#include "resources/ViewIds.h"
#include "view/OwnBarsPan.h"
#include "view/PanOwner.h"
#include "view/PanWnd.h"
#include "view/PrView.h"

namespace {

using platform::CTestDriver;
using platform::MouseButton;

// The expected step is the offset divided by 8 and cut toward zero, each axis by itself: 23 gives
// 2, -15 gives -1 rather than -2, and -400 gives -50. An axis whose flag is FALSE gives 0 however
// far off the pointer is.
TEST(PanWndRules, StepsByOffsetAndDirectionsAllowed)
{
    const struct {
        const char* id;
        CSize offset;
        BOOL bVert, bHorz;
        CSize step;
    } cases[] = {
        {"at-rest", {0, 0}, TRUE, TRUE, {0, 0}},
        {"inside-the-dead-zone", {4, -4}, TRUE, TRUE, {0, 0}},
        {"dead-zone-edge-still-below-a-pixel", {5, -7}, TRUE, TRUE, {0, 0}},
        {"eight-moves-one", {8, -8}, TRUE, TRUE, {1, -1}},
        {"fifteen-moves-one", {15, -15}, TRUE, TRUE, {1, -1}},
        {"sixteen-moves-two", {16, 23}, TRUE, TRUE, {2, 2}},
        {"far-off", {-400, 1000}, TRUE, TRUE, {-50, 125}},
        {"horizontal-only", {40, 40}, FALSE, TRUE, {5, 0}},
        {"vertical-only", {40, -40}, TRUE, FALSE, {0, -5}},
        {"each-axis-on-its-own", {3, 40}, TRUE, TRUE, {0, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CPanWnd::StepFor(c.offset, c.bVert, c.bHorz), c.step);
    }
}

// The signs of dx and dy pick one of eight moving cursors; at 0, 0 the two flags pick one of three
// resting ones. The ids are plain numbers here, while the tests below use the resource names, so
// these rows pin the values themselves.
TEST(PanWndRules, CursorsBySignsAndAtRestByDirections)
{
    const struct {
        int dx, dy;
        BOOL bVert, bHorz;
        UINT nCursor;
    } cases[] = {
        {1, 0, TRUE, TRUE, 388},  {-3, 0, TRUE, TRUE, 389},  {0, -1, TRUE, TRUE, 390},
        {0, 9, TRUE, TRUE, 391},  {-1, -1, TRUE, TRUE, 392}, {-2, 5, TRUE, TRUE, 393},
        {4, 4, TRUE, TRUE, 394},  {1, -7, TRUE, TRUE, 395},  {0, 0, FALSE, TRUE, 396},
        {0, 0, TRUE, FALSE, 397}, {0, 0, TRUE, TRUE, 398},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nCursor);
        EXPECT_EQ(CPanWnd::CursorFor(c.dx, c.dy, c.bVert, c.bHorz), c.nCursor);
    }
}

// An owner that records what the pan window asks of it and every press and
// key that reaches it.
class CPanTarget : public CWnd, public CPanOwner {
public:
    // Zero steps are recorded like the others, so the size of m_steps is the number of calls.
    BOOL PanScroll(int dx, int dy) override
    {
        m_steps.emplace_back(dx, dy);
        return TRUE;
    }
    // Counted rather than flagged, so that a second call for the same ending would show.
    void OnPanEnded() override { ++m_nEnded; }

    std::vector<CSize> m_steps;
    int m_nEnded = 0;
    int m_nInput = 0;
    int m_nPaints = 0;

protected:
    // Counts the message and still hands it to CWnd: a WM_PAINT that nobody handled would leave
    // the update region in place, and paints would keep coming.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_KEYDOWN:
            ++m_nInput;
            break;
        case WM_PAINT:
            ++m_nPaints;
            break;
        default:
            break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// A visible frame with the recording owner as its child. A test calls Start, moves the pointer and
// the clock with Tick or the driver, then looks at Pan() and at what m_target recorded.
class PanWnd : public testing::Test {
protected:
    static constexpr POINT kPress = {150, 100};

    void SetUp() override
    {
        ASSERT_TRUE(m_frame.CreateEx(0, nullptr, "Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 500, 400,
                                     nullptr, nullptr));
        ASSERT_TRUE(m_target.CreateEx(0, nullptr, "target", WS_CHILD | WS_VISIBLE, CRect(10, 10, 410, 310),
                                      &m_frame, 1));
        // The owner has the focus before a pan begins, which is what the endings by mouse or key
        // are expected to give back.
        m_target.SetFocus();
        m_driver.RunUntilIdle();
    }
    void TearDown() override
    {
        // A test may have destroyed the owner already, by itself or along with the frame.
        if (m_target.GetSafeHwnd() != nullptr)
            m_target.DestroyWindow();
        m_frame.DestroyWindow();
    }

    // Points the pointer at the press point and starts panning as a plain
    // middle press would.
    BOOL Start(BOOL bVert, BOOL bHorz)
    {
        // PanWnd_Start takes no point, so the pointer has to stand at the press, with the move
        // processed, before the call.
        m_driver.MoveMouse(m_target.m_hWnd, kPress);
        m_driver.RunUntilIdle();
        const BOOL bStarted = PanWnd_Start(&m_target, bVert, bHorz);
        m_driver.RunUntilIdle();
        return bStarted;
    }
    HWND PanHwnd() const { return m_driver.Find({.className = CString(CPanWnd::ClassName())}); }
    // The permanent map leads to the C++ object attached to the window; a temporary wrapper would
    // fail the cast.
    CPanWnd* Pan() const { return dynamic_cast<CPanWnd*>(CWnd::FromHandlePermanent(PanHwnd())); }
    POINT Screen(POINT ptClient) const
    {
        CPoint pt = ptClient;
        m_target.ClientToScreen(&pt);
        return pt;
    }
    // Moves the pointer to an offset from the start and lets one tick run.
    void Tick(int dx, int dy)
    {
        // The start is where the pointer was moved to, not the press: for kPress it is 135, 85, so
        // Tick(0, 40) goes to 135, 125. The move is processed before the clock advances, so the
        // tick sees the new offset.
        const CPoint start = Pan()->GetStart();
        m_driver.MoveMouse(m_target.m_hWnd, CPoint(start.x + dx, start.y + dy));
        m_driver.RunUntilIdle();
        m_driver.Advance(CPanWnd::kTimerPeriod);
    }

    // Declared before the windows, so it is built first and destroyed after them.
    CTestDriver m_driver;
    CWnd m_frame;
    CPanTarget m_target;
};

TEST_F(PanWnd, ShowsRoundWindowAroundThePressWithThePointerUpLeft)
{
    ASSERT_TRUE(Start(TRUE, TRUE));
    const HWND hwndPan = PanHwnd();
    ASSERT_NE(hwndPan, nullptr);
    CRect rc;
    ::GetWindowRect(hwndPan, &rc);
    const POINT press = Screen(kPress);
    // A 30 by 30 window centred on the press; the pointer goes to its upper left corner, 15 left
    // and 15 up.
    EXPECT_EQ(rc, CRect(press.x - 15, press.y - 15, press.x + 15, press.y + 15));
    EXPECT_TRUE(::IsWindowVisible(hwndPan));
    EXPECT_EQ(m_driver.Focus(), hwndPan);
    EXPECT_EQ(m_driver.Capture(), hwndPan);
    EXPECT_EQ(m_driver.CursorPos().x, press.x - 15);
    EXPECT_EQ(m_driver.CursorPos().y, press.y - 15);
    EXPECT_EQ(Pan()->GetStart(), CPoint(kPress.x - 15, kPress.y - 15));
    EXPECT_TRUE(Pan()->IsWarped());
    EXPECT_EQ(::GetWindowLong(hwndPan, GWL_STYLE) & (WS_POPUP | WS_CLIPSIBLINGS), WS_POPUP | WS_CLIPSIBLINGS);
    EXPECT_NE(::GetWindowLong(hwndPan, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);

    // GetWindowRgn copies into a region that must already exist, hence the empty one. ERROR would
    // mean that the window has no region set.
    HRGN hrgn = ::CreateRectRgn(0, 0, 0, 0);
    HRGN hrgnRound = ::CreateEllipticRgn(2, 2, 29, 29);
    EXPECT_NE(::GetWindowRgn(hwndPan, hrgn), ERROR);
    EXPECT_TRUE(::EqualRgn(hrgn, hrgnRound));
    ::DeleteObject(hrgn);
    ::DeleteObject(hrgnRound);
    // Nothing scrolls while the pointer stays where the warp put it.
    m_driver.Advance(50);
    // A tick at rest may still call PanScroll with 0, 0, so the entries are checked for zero and
    // the list is not expected to be empty.
    for (const CSize& step : m_target.m_steps)
        EXPECT_EQ(step, CSize(0, 0));
    // LoadCursor gives the same handle again for a cursor already loaded, so handles can be
    // compared.
    EXPECT_EQ(m_driver.Cursor(), ::LoadCursor(nullptr, MAKEINTRESOURCE(IDC_CUR_PAN_BOTH)));
}

TEST_F(PanWnd, ImageAndRestingCursorFollowTheDirectionsAllowed)
{
    const struct {
        BOOL bVert, bHorz;
        int nImage;
        UINT nCursor;
    } cases[] = {
        {TRUE, TRUE, CPanWnd::kImageBoth, IDC_CUR_PAN_BOTH},
        {FALSE, TRUE, CPanWnd::kImageHorz, IDC_CUR_PAN_HORZ},
        {TRUE, FALSE, CPanWnd::kImageVert, IDC_CUR_PAN_VERT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nImage);
        ASSERT_TRUE(Start(c.bVert, c.bHorz));
        ASSERT_NE(Pan(), nullptr);
        EXPECT_EQ(Pan()->GetImageOffset(), c.nImage);
        // One tick with the pointer still at the start: the offset is 0, 0, so the directions
        // alone decide the cursor.
        m_driver.Advance(CPanWnd::kTimerPeriod);
        EXPECT_EQ(Pan()->GetCursorId(), c.nCursor);
        m_driver.PressKey(VK_ESCAPE);
        m_driver.RunUntilIdle();
        EXPECT_EQ(PanHwnd(), nullptr);
    }
}

TEST_F(PanWnd, EachTickScrollsTheOwnerByTheOffsetWithItsCursor)
{
    ASSERT_TRUE(Start(TRUE, FALSE));
    const struct {
        int dx, dy;
        CSize step;
        UINT nCursor;
    } ticks[] = {
        {0, 40, {0, 5}, IDC_CUR_PAN_DOWN},
        {0, -17, {0, -2}, IDC_CUR_PAN_UP},
        // The horizontal offset is not the owner's: at rest.
        {60, 3, {0, 0}, IDC_CUR_PAN_VERT},
        {-60, 24, {0, 3}, IDC_CUR_PAN_DOWN},
    };
    // The cursor follows the step, not the raw offset: 60, 3 is cut to 0, 0 and shows the resting
    // cursor though 3 points down, and -60, 24 becomes 0, 3 and shows plain down rather than a
    // diagonal.
    for (const auto& t : ticks) {
        SCOPED_TRACE(t.dy);
        // With the list emptied first, a size of 1 shows that one timer period makes exactly one
        // call.
        m_target.m_steps.clear();
        Tick(t.dx, t.dy);
        ASSERT_EQ(m_target.m_steps.size(), 1u);
        EXPECT_EQ(m_target.m_steps[0], t.step);
        EXPECT_EQ(Pan()->GetCursorId(), t.nCursor);
        EXPECT_EQ(m_driver.Cursor(), ::LoadCursor(nullptr, MAKEINTRESOURCE(t.nCursor)));
    }
}

TEST_F(PanWnd, EveryEndingDestroysItAndMovesThePointerBack)
{
    enum class Ending { Middle, Left, Right, Key, Focus, Capture };
    for (Ending ending :
         {Ending::Middle, Ending::Left, Ending::Right, Ending::Key, Ending::Focus, Ending::Capture}) {
        SCOPED_TRACE(static_cast<int>(ending));
        m_target.m_nInput = 0;
        m_target.m_nEnded = 0;
        ASSERT_TRUE(Start(TRUE, TRUE));
        const HWND hwndPan = PanHwnd();
        ASSERT_NE(hwndPan, nullptr);
        // Neither the start nor the press, so the check below can tell a pointer moved by 15 from
        // where it is, to 195, 135, from one returned to the press point.
        const CPoint ptEnd(kPress.x + 30, kPress.y + 20);
        m_driver.MoveMouse(m_target.m_hWnd, ptEnd);
        m_driver.RunUntilIdle();
        // Reset once the pan window is up and the pointer has moved, so the paints counted come
        // from the ending.
        m_target.m_nPaints = 0;
        switch (ending) {
        case Ending::Middle:
            // A full click, so nothing is left held. Left, right and the key go down here and come
            // up after the checks.
            m_driver.Click(m_target.m_hWnd, ptEnd, MouseButton::Middle);
            break;
        case Ending::Left:
            m_driver.ButtonDown(m_target.m_hWnd, ptEnd, MouseButton::Left);
            break;
        case Ending::Right:
            m_driver.ButtonDown(m_target.m_hWnd, ptEnd, MouseButton::Right);
            break;
        case Ending::Key:
            m_driver.KeyDown('A');
            break;
        case Ending::Focus:
            m_frame.SetFocus();
            break;
        case Ending::Capture:
            m_frame.SetCapture();
            break;
        }
        m_driver.RunUntilIdle();
        EXPECT_FALSE(::IsWindow(hwndPan));
        EXPECT_EQ(m_target.m_nInput, 0) << "the ending press or key reached the owner";
        EXPECT_EQ(m_target.m_nEnded, 1);
        EXPECT_GT(m_target.m_nPaints, 0) << "the owner is repainted";
        const POINT back = Screen(CPoint(ptEnd.x + 15, ptEnd.y + 15));
        EXPECT_EQ(m_driver.CursorPos().x, back.x);
        EXPECT_EQ(m_driver.CursorPos().y, back.y);
        // In the capture round the frame holds the capture now, so the check is just that the pan
        // window does not.
        EXPECT_NE(m_driver.Capture(), hwndPan);
        // Ended by the mouse or a key, the focus is back where it was.
        if (ending != Ending::Focus && ending != Ending::Capture) {
            EXPECT_EQ(m_driver.Focus(), m_target.m_hWnd);
        }
        // The buttons and keys held come up, and the owner hears from
        // the next press on.
        if (ending == Ending::Left)
            m_driver.ButtonUp(m_target.m_hWnd, CPoint(ptEnd.x + 15, ptEnd.y + 15), MouseButton::Left);
        if (ending == Ending::Right)
            m_driver.ButtonUp(m_target.m_hWnd, CPoint(ptEnd.x + 15, ptEnd.y + 15), MouseButton::Right);
        if (ending == Ending::Key)
            m_driver.KeyUp('A');
        if (ending == Ending::Capture)
            ::ReleaseCapture();
        m_driver.RunUntilIdle();
        // The focus ending leaves the focus on the frame, and the next round has to start with it
        // on the owner.
        m_target.SetFocus();
        m_driver.Advance(1000);
    }
}

// With no direction allowed the start is refused and leaves the pointer and the focus as they
// were. A null owner is refused too.
TEST_F(PanWnd, NeitherDirectionShowsNothing)
{
    m_driver.MoveMouse(m_target.m_hWnd, kPress);
    m_driver.RunUntilIdle();
    const POINT before = m_driver.CursorPos();
    EXPECT_FALSE(PanWnd_Start(&m_target, FALSE, FALSE));
    m_driver.RunUntilIdle();
    EXPECT_EQ(PanHwnd(), nullptr);
    EXPECT_EQ(m_driver.CursorPos().x, before.x);
    EXPECT_EQ(m_driver.CursorPos().y, before.y);
    EXPECT_EQ(m_driver.Focus(), m_target.m_hWnd);
    EXPECT_FALSE(PanWnd_Start(nullptr, TRUE, TRUE));
}

// Just the window goes; the m_target object lives on, so a late call would be recorded in m_steps
// or m_nEnded instead of touching freed memory.
TEST_F(PanWnd, AnOwnerThatGoesWhilePanningIsNotCalledAgain)
{
    ASSERT_TRUE(Start(TRUE, TRUE));
    const HWND hwndPan = PanHwnd();
    Tick(40, 0);
    m_target.DestroyWindow();
    // Emptied after the destruction, so that steps from the ticks before it do not count.
    m_target.m_steps.clear();
    m_driver.Advance(50);
    EXPECT_FALSE(::IsWindow(hwndPan));
    EXPECT_TRUE(m_target.m_steps.empty());
    EXPECT_EQ(m_target.m_nEnded, 0);
}

TEST_F(PanWnd, TheOwnersFrameClosedWhilePanning)
{
    ASSERT_TRUE(Start(TRUE, TRUE));
    const HWND hwndPan = PanHwnd();
    Tick(40, 40);
    // Destroying the frame destroys its child, the owner, in the same call.
    m_frame.DestroyWindow();
    m_driver.Advance(50);
    EXPECT_FALSE(::IsWindow(hwndPan));
}

// A window that scrolls with its own bars, as the print preview does.
class COwnBarsTarget : public CWnd, public CPanOwner {
public:
    BOOL PanScroll(int dx, int dy) override { return PanOwnBars(this, dx, dy); }
};

TEST_F(PanWnd, AWindowPannedOverItsOwnBarsStaysInTheirRanges)
{
    COwnBarsTarget wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "bars", WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(10, 10, 310, 210),
                             &m_frame, 2));
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    si.nMax = 99;
    // The highest position is nMax - nPage + 1, here 99 - 50 + 1 = 50.
    si.nPage = 50;
    si.nPos = 45;
    wnd.SetScrollInfo(SB_VERT, &si);
    EXPECT_TRUE(CanPanOwnBar(&wnd, SB_VERT));
    EXPECT_FALSE(CanPanOwnBar(&wnd, SB_HORZ));
    // The limit is 50: one step there, then nothing more.
    EXPECT_TRUE(PanOwnBars(&wnd, 0, 3));
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 48);
    // There is no horizontal bar, so the 7 is passed over; 48 + 9 = 57 is held at 50. The bar
    // still moved, hence TRUE, while the same step again finds it at the limit and gives FALSE.
    EXPECT_TRUE(PanOwnBars(&wnd, 7, 9));
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 50);
    EXPECT_FALSE(PanOwnBars(&wnd, 0, 9));
    // The low end holds too, and leaves the bar at 0, from where the timed part below counts.
    EXPECT_TRUE(PanOwnBars(&wnd, 0, -1000));
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 0);

    // A plain middle press pans it vertically; Ctrl with it does not.
    m_driver.MoveMouse(wnd.m_hWnd, kPress);
    m_driver.RunUntilIdle();
    EXPECT_FALSE(StartOwnBarsPan(&wnd, MK_MBUTTON | MK_CONTROL));
    EXPECT_EQ(PanHwnd(), nullptr);
    EXPECT_TRUE(StartOwnBarsPan(&wnd, MK_MBUTTON));
    ASSERT_NE(Pan(), nullptr);
    EXPECT_EQ(Pan()->GetImageOffset(), CPanWnd::kImageVert);
    const CPoint start = Pan()->GetStart();
    // 16 down is a step of 16 / 8 = 2, so three ticks from 0 make 6.
    m_driver.MoveMouse(wnd.m_hWnd, CPoint(start.x, start.y + 16));
    m_driver.RunUntilIdle();
    m_driver.Advance(3 * CPanWnd::kTimerPeriod);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 6);
    m_driver.PressKey(VK_ESCAPE);
    m_driver.RunUntilIdle();
    EXPECT_EQ(PanHwnd(), nullptr);
    wnd.DestroyWindow();
}

// The print preview pans over its own bars, in the directions it has.
TEST_F(PanWnd, ThePreviewPansOverItsBars)
{
    // The owner lies at the same corner and is larger; hidden, it leaves the clicks to the
    // preview.
    m_target.ShowWindow(SW_HIDE);
    auto* pPreview = new CPrView;
    ASSERT_TRUE(pPreview->Create(nullptr, "preview", WS_CHILD | WS_VISIBLE | WS_HSCROLL,
                                 CRect(10, 10, 310, 210), &m_frame, 3));
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // nMin and nPos stay 0 from the braces, so the position can run from 0 to 999 - 300 + 1 = 700.
    si.nMax = 999;
    si.nPage = 300;
    pPreview->SetScrollInfo(SB_HORZ, &si);
    // Sent as mouse input, so the preview's own handling of the middle button starts the pan. The
    // click includes the release, and the pan goes on after it.
    m_driver.Click(pPreview->m_hWnd, kPress, MouseButton::Middle);
    m_driver.RunUntilIdle();
    ASSERT_NE(Pan(), nullptr);
    EXPECT_EQ(Pan()->GetImageOffset(), CPanWnd::kImageHorz);
    const CPoint start = Pan()->GetStart();
    // 80 to the left is a step of -10, which a bar at 0 cannot take; the 80 down has no bar to
    // move.
    m_driver.MoveMouse(pPreview->m_hWnd, CPoint(start.x - 80, start.y + 80));
    m_driver.RunUntilIdle();
    m_driver.Advance(CPanWnd::kTimerPeriod);
    EXPECT_EQ(pPreview->GetScrollPos(SB_HORZ), 0) << "held at the start of the range";
    // 80 / 8 = 10 a tick, so two ticks make 20.
    m_driver.MoveMouse(pPreview->m_hWnd, CPoint(start.x + 80, start.y + 80));
    m_driver.RunUntilIdle();
    m_driver.Advance(2 * CPanWnd::kTimerPeriod);
    EXPECT_EQ(pPreview->GetScrollPos(SB_HORZ), 20);
    EXPECT_EQ(pPreview->GetScrollPos(SB_VERT), 0);
    // While a pan is running, the middle press ends it instead of starting another.
    m_driver.Click(pPreview->m_hWnd, kPress, MouseButton::Middle);
    m_driver.RunUntilIdle();
    EXPECT_EQ(PanHwnd(), nullptr);

    // Without a bar or a scroll style the press does nothing.
    pPreview->ModifyStyle(WS_HSCROLL, 0);
    m_driver.Click(pPreview->m_hWnd, kPress, MouseButton::Middle);
    m_driver.RunUntilIdle();
    EXPECT_EQ(PanHwnd(), nullptr);
    pPreview->DestroyWindow();
}

}  // namespace
