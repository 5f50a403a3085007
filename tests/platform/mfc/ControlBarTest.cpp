// Control bars fixed to the sides of a frame: the strips they take in
// creation order and what the view keeps, queries that move nothing, the
// sizes borders and margins make, showing and hiding (at once and at idle
// time) with the layout redone, the idle-time command update against the
// owner frame, commands of the bar's controls reaching the owner, the
// borders' pixels, and a frame's scroll calls reaching the scroll-bar
// control of a bar.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/ScrollBar.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/mfc/WndFixture.h"
#include "tests/support/PixelCanvas.h"

using namespace mfctest;

namespace {

// Puts bars of known thickness into a frame and compares rectangles, log lines or pixels with
// expected ones. CTestBar fixes the thickness and logs its updates, and CBarFrame holds up to four
// of them and can name a scroll bar control. Bars are created empty, so a test that needs their
// rectangles must lay out the frame first. Delayed showing and command updates happen in the
// application's OnIdle, which reaches the frame through m_pMainWnd.
class ControlBars : public WndTest {};

// Turns a rectangle into text, so that a whole layout can be compared in one expectation and a
// failure prints the coordinates.
std::string Text(const RECT& rc)
{
    return "{" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + ","
        + std::to_string(rc.bottom) + "}";
}

// A bar of a fixed thickness that logs its command updates.
class CTestBar : public CControlBar {
public:
    int m_nThickness = 0;

    // The thickness is stored before the window exists, so a layout that asks during creation
    // would already get it. The empty rectangle is enough, because the frame's layout gives the
    // bar its size.
    BOOL Create(CWnd* pParent, DWORD dwStyle, UINT nID, int nThickness)
    {
        m_nThickness = nThickness;
        // A window class takes a system colour plus one in place of a brush handle.
        LPCTSTR lpszClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        return CWnd::Create(lpszClass, nullptr, dwStyle, CRect(0, 0, 0, 0), pParent, nID);
    }
    // Keeps the length the base class computes and replaces only the thickness. A stretched
    // horizontal bar of 20 becomes 32767 x 20, which the layout cuts to the room available; any
    // borders the base class counted in the thickness are overwritten.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
        (bHorz ? size.cy : size.cx) = m_nThickness;
        return size;
    }
    // Logs the title of the target frame, so a test can tell which frame the update was made
    // against, and does not go on to the bar's controls.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override
    {
        CString strTitle;
        pTarget->GetWindowText(strTitle);
        Log().push_back("update " + std::to_string(GetDlgCtrlID()) + " " + std::string(strTitle) + " "
                        + std::to_string(bDisableIfNoHndler));
    }
};

// A frame with a command that its bars' controls send.
class CBarFrame : public CFrameWnd {
public:
    CTestBar m_bars[4];
    CScrollBar* m_pHorz = nullptr;  // not owned

    // Passing 0 for dwVisible makes a hidden frame, which the layout must handle just as well.
    BOOL Make(const char* pszTitle = "frame", DWORD dwVisible = WS_VISIBLE)
    {
        return Create(nullptr, pszTitle, WS_OVERLAPPEDWINDOW | dwVisible, CRect(0, 0, 400, 300));
    }
    // Returning null sends a scroll call to the frame's own bar. That is the answer for SB_VERT,
    // and for SB_HORZ until a test sets m_pHorz.
    CScrollBar* GetScrollBarCtrl(int nBar) const override { return nBar == SB_HORZ ? m_pHorz : nullptr; }
    afx_msg void OnCommand77() { Log().push_back("frame cmd 77"); }
    // Frames delete themselves with their windows; these live on the stack.
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarFrame, CFrameWnd)
ON_COMMAND(77, OnCommand77)
END_MESSAGE_MAP()

CRect ChildRect(const CWnd& parent, HWND hWnd)
{
    // GetWindowRect answers in screen coordinates; they are turned into the parent's client
    // coordinates so that they do not depend on where the frame stands.
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    parent.ScreenToClient(&rc);
    return rc;
}

// The 400 x 300 overlapped frame's client area is 392 x 273.
constexpr int kClientWidth = 392;
// The layout table below spells 392 and 273 out in its strings, so a change here must be carried
// over there.
constexpr int kClientHeight = 273;

TEST_F(ControlBars, EachBarTakesItsSideInCreationOrderAndTheViewGetsTheRest)
{
    struct Side {
        DWORD dwStyle;
        int nThickness;
    };
    const Side top{CBRS_TOP, 20};
    const Side bottom{CBRS_BOTTOM, 16};
    const Side left{CBRS_LEFT, 30};
    const Side right{CBRS_RIGHT, 12};
    struct Case {
        const char* id;
        Side sides[4];
        const char* expected;  // each bar's rectangle in creation order, then the pane's
        DWORD dwFrameVisible = WS_VISIBLE;
    };
    // Each bar cuts its strip from what the earlier ones left. In the first row the top bar ends
    // at 20 and the bottom bar starts at 273 - 16 = 257, so the left and right bars run only from
    // 20 to 257, the right one from 392 - 12 = 380. The second row has the same four bars in
    // another order: the corners change hands while the pane stays the same.
    const Case cases[] = {
        {"top and bottom first run the whole width",
         {top, bottom, left, right},
         "{0,0,392,20} {0,257,392,273} {0,20,30,257} {380,20,392,257} pane {30,20,380,257}"},
        {"left and right first run the whole height",
         {left, right, top, bottom},
         "{0,0,30,273} {380,0,392,273} {30,0,380,20} {30,257,380,273} pane {30,20,380,257}"},
        {"two bars on one side stack outward in",
         {top, top, bottom, left},
         "{0,0,392,20} {0,20,392,40} {0,257,392,273} {0,40,30,257} pane {30,40,392,257}"},
        {"a frame laid out before it shows",
         {top, bottom, left, right},
         "{0,0,392,20} {0,257,392,273} {0,20,30,257} {380,20,392,257} pane {30,20,380,257}",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CBarFrame frame;
        ASSERT_TRUE(frame.Make("frame", c.dwFrameVisible));
        // The array order is the creation order, and that decides who takes a strip first.
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(frame.m_bars[i].Create(&frame, WS_CHILD | WS_VISIBLE | c.sides[i].dwStyle, 0xE800 + i,
                                               c.sides[i].nThickness));
        // This id marks the child that gets the remaining area instead of a strip of its own.
        const HWND hPane = MakePlain(frame.m_hWnd, AFX_IDW_PANE_FIRST);
        frame.RecalcLayout();
        std::string strGot;
        for (CTestBar& bar : frame.m_bars)
            strGot += Text(ChildRect(frame, bar.m_hWnd)) + " ";
        strGot += "pane " + Text(ChildRect(frame, hPane));
        EXPECT_EQ(strGot, c.expected);
        frame.DestroyWindow();
    }
}

TEST_F(ControlBars, AQueryMovesNothingAndAnswersWhatIsLeftOrWhatTheBarsNeed)
{
    CBarFrame frame;
    ASSERT_TRUE(frame.Make());
    ASSERT_TRUE(frame.m_bars[0].Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE800, 20));
    ASSERT_TRUE(frame.m_bars[1].Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0xE801, 30));
    const HWND hPane = MakePlain(frame.m_hWnd, AFX_IDW_PANE_FIRST);
    ::MoveWindow(hPane, 1, 2, 3, 4, FALSE);
    // The last two numbers are width and height, so the bar stands at {5,6,12,14} and the pane at
    // {1,2,4,6}. No layout would give these places, so a query that moved something would show.
    frame.m_bars[0].MoveWindow(5, 6, 7, 8, FALSE);

    CRect rcLeft;
    // The range covers all child ids, and the query returns the rectangle left for the pane: 30
    // off the left and 20 off the top.
    frame.RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rcLeft);
    EXPECT_EQ(Text(rcLeft), Text({30, 20, kClientWidth, kClientHeight}));
    CRect rcNeeded;
    // With the last argument FALSE the answer is the size the bars need. The top bar asks for 0 x
    // 20 and the left bar for 30 x 0, which together make 30 x 20.
    frame.RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rcNeeded, nullptr, FALSE);
    // Not stretched, a bar needs only its borders along its side.
    EXPECT_EQ(Text(rcNeeded), Text({0, 0, 30, 20}));
    EXPECT_EQ(Text(ChildRect(frame, hPane)), Text({1, 2, 4, 6})) << "a query moves no window";
    EXPECT_EQ(Text(ChildRect(frame, frame.m_bars[0].m_hWnd)), Text({5, 6, 12, 14}));

    // Given a client rectangle, and margins kept free around the view.
    const CRect rcClient(10, 10, 210, 110);
    CRect rcMargins(1, 2, 3, 4);
    // In the rectangle given, the bar takes 10 to 30 at the top and the left bar 10 to 40, leaving
    // {40,30,210,110}. The margins 1, 2, 3 and 4 then shrink only the pane, to {41,32,207,106};
    // the bars ignore them.
    frame.RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposExtra, &rcMargins, &rcClient);
    EXPECT_EQ(Text(ChildRect(frame, frame.m_bars[0].m_hWnd)), Text({10, 10, 210, 30}));
    EXPECT_EQ(Text(ChildRect(frame, hPane)), Text({41, 32, 207, 106}));
    frame.DestroyWindow();
}

TEST_F(ControlBars, BordersAndMarginsMakeTheFixedSize)
{
    struct Case {
        const char* id;
        DWORD dwStyle;
        RECT margins;  // SetBorders
        BOOL bStretch;
        BOOL bHorz;
        SIZE expected;
        RECT inside;  // CalcInsideRect of (0, 0, 100, 50)
    };
    // A stretched side is 32767 long. With margins {2,3,4,5} a horizontal bar needs 2 + 4 = 6 by 3
    // + 5 = 8. A vertical bar turns them: its thickness is 3 + 5 = 8, and inside 100 x 50 the left
    // edge moves by 3, the top by 2, the right by 5 and the bottom by 4. In the last row the
    // border line adds to the margins, 1 + 1 + 1 = 3.
    const Case cases[] = {
        {"no borders", CBRS_ALIGN_TOP, {0, 0, 0, 0}, TRUE, TRUE, {32767, 0}, {0, 0, 100, 50}},
        {"one border line", CBRS_TOP, {0, 0, 0, 0}, TRUE, TRUE, {32767, 1}, {0, 0, 100, 49}},
        {"all border lines, not stretched",
         CBRS_ALIGN_TOP | CBRS_BORDER_ANY,
         {0, 0, 0, 0},
         FALSE,
         TRUE,
         {2, 2},
         {1, 1, 99, 49}},
        {"3-D lines are two pixels",
         CBRS_ALIGN_TOP | CBRS_BORDER_TOP | CBRS_BORDER_3D,
         {0, 0, 0, 0},
         TRUE,
         TRUE,
         {32767, 2},
         {0, 2, 100, 50}},
        {"margins of a horizontal bar", CBRS_ALIGN_TOP, {2, 3, 4, 5}, FALSE, TRUE, {6, 8}, {2, 3, 96, 45}},
        {"a vertical bar turns the margins",
         CBRS_ALIGN_LEFT,
         {2, 3, 4, 5},
         TRUE,
         FALSE,
         {8, 32767},
         {3, 2, 95, 46}},
        {"vertical with a border line", CBRS_LEFT, {1, 1, 1, 1}, TRUE, FALSE, {3, 32767}, {1, 1, 98, 49}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // No window is created; both calculations work from the style and the margins alone.
        CTestBar bar;
        bar.SetBarStyle(c.dwStyle);
        bar.SetBorders(&c.margins);
        // The qualified call goes past the override in CTestBar, which would replace the thickness
        // under test with its own 0.
        const CSize size = bar.CControlBar::CalcFixedLayout(c.bStretch, c.bHorz);
        EXPECT_EQ(std::to_string(size.cx) + "x" + std::to_string(size.cy),
                  std::to_string(c.expected.cx) + "x" + std::to_string(c.expected.cy));
        CRect rc(0, 0, 100, 50);
        bar.CalcInsideRect(rc, c.bHorz);
        EXPECT_EQ(Text(rc), Text(c.inside));
    }
}

class CBarApp : public CWinApp {
public:
    CBarApp()
        : CWinApp("Bar App")
    {
    }
};

TEST_F(ControlBars, ShowingAndHidingRedoTheLayoutAtOnceOrAtIdleTime)
{
    CBarApp app;
    CBarFrame frame;
    ASSERT_TRUE(frame.Make());
    // Without a main window OnIdle would have no frame on which to carry out the delayed changes.
    app.m_pMainWnd = &frame;
    CTestBar& bar = frame.m_bars[0];
    ASSERT_TRUE(bar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE801, 25));
    const HWND hPane = MakePlain(frame.m_hWnd, AFX_IDW_PANE_FIRST);
    frame.RecalcLayout();
    const CRect rcWithBar(0, 0, kClientWidth, kClientHeight - 25);
    const CRect rcWithout(0, 0, kClientWidth, kClientHeight);
    ASSERT_EQ(Text(ChildRect(frame, hPane)), Text(rcWithBar));

    // The steps build on each other: each starts from the visibility and any pending change the
    // previous one left, so they cannot be reordered or run alone.
    struct Step {
        const char* id;
        std::function<void()> action;
        BOOL bVisible;    // the bar's window
        // Differs from the window's real state only while a delayed change waits. After "shown
        // later" the window is still hidden and the pane still has the full height, but IsVisible
        // already answers TRUE.
        BOOL bIsVisible;  // IsVisible, pending changes counted
        CRect rcPane;
    };
    // The last argument of ShowControlBar chooses between at once (FALSE) and at idle time (TRUE).
    // A later request replaces a pending one, so after a hide and a show the next idle round has
    // nothing left to do.
    const Step steps[] = {
        {"hidden directly", [&] { bar.ShowWindow(SW_HIDE); }, FALSE, FALSE, rcWithout},
        {"shown directly", [&] { bar.ShowWindow(SW_SHOW); }, TRUE, TRUE, rcWithBar},
        {"hidden by the frame", [&] { frame.ShowControlBar(&bar, FALSE, FALSE); }, FALSE, FALSE, rcWithout},
        {"shown later", [&] { frame.ShowControlBar(&bar, TRUE, TRUE); }, FALSE, TRUE, rcWithout},
        {"idle time shows it", [&] { app.OnIdle(0); }, TRUE, TRUE, rcWithBar},
        {"hidden later", [&] { frame.ShowControlBar(&bar, FALSE, TRUE); }, TRUE, FALSE, rcWithBar},
        {"shown again before idle time", [&] { frame.ShowControlBar(&bar, TRUE, TRUE); }, TRUE, TRUE,
         rcWithBar},
        {"idle time changes nothing", [&] { app.OnIdle(0); }, TRUE, TRUE, rcWithBar},
        {"hidden later once more", [&] { frame.ShowControlBar(&bar, FALSE, TRUE); }, TRUE, FALSE, rcWithBar},
        {"a direct show overtakes the pending hide", [&] { frame.ShowControlBar(&bar, TRUE, FALSE); }, TRUE,
         TRUE, rcWithBar},
        {"so idle time leaves it shown", [&] { app.OnIdle(0); }, TRUE, TRUE, rcWithBar},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        step.action();
        EXPECT_EQ(bar.IsWindowVisible(), step.bVisible);
        EXPECT_EQ(bar.IsVisible(), step.bIsVisible);
        EXPECT_EQ(Text(ChildRect(frame, hPane)), Text(step.rcPane));
    }
    app.m_pMainWnd = nullptr;
    frame.DestroyWindow();
}

TEST_F(ControlBars, IdleTimeUpdatesVisibleBarsAgainstTheirOwnerFrame)
{
    CBarApp app;
    CBarFrame frame;
    // The titles differ because they are what the log shows as the update's target.
    ASSERT_TRUE(frame.Make("main"));
    CBarFrame other;
    ASSERT_TRUE(other.Make("other"));
    app.m_pMainWnd = &frame;
    ASSERT_TRUE(frame.m_bars[0].Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE800, 20));
    // Created without WS_VISIBLE, so the first idle round must skip it.
    ASSERT_TRUE(frame.m_bars[1].Create(&frame, WS_CHILD | CBRS_LEFT, 0xE801, 20));
    ASSERT_TRUE(frame.m_bars[2].Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_RIGHT, 0xE802, 20));
    // The bar stays a child of the first frame; only the target of its updates changes, which the
    // log shows as "other".
    frame.m_bars[2].SetOwner(&other);
    Log().clear();

    app.OnIdle(0);
    // 59392 is 0xE800, the first bar's id, and the closing 1 is the flag to disable items without
    // a handler.
    EXPECT_EQ(Log(), (std::vector<std::string>{"update 59392 main 1", "update 59394 other 1"}))
        << "the hidden bar is not updated; an owner frame is the target";
    Log().clear();
    frame.ShowControlBar(&frame.m_bars[1], TRUE, TRUE);
    // The pending show is carried out before the bars are updated; otherwise 59393 would first
    // appear a round later.
    app.OnIdle(0);
    EXPECT_EQ(
        Log(),
        (std::vector<std::string>{"update 59392 main 1", "update 59393 main 1", "update 59394 other 1"}))
        << "a bar shown at idle time is updated in the same round";
    app.m_pMainWnd = nullptr;
    frame.DestroyWindow();
    other.DestroyWindow();
}

TEST_F(ControlBars, CommandsOfTheBarsControlsReachTheOwner)
{
    CBarFrame frame;
    ASSERT_TRUE(frame.Make());
    CTestBar& bar = frame.m_bars[0];
    ASSERT_TRUE(bar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE800, 30));
    frame.RecalcLayout();
    // For a child window the menu argument carries the control id, here 77. The button's parent is
    // the bar, which has no handler for it, so the command has to travel on to the frame.
    const HWND hButton = ::CreateWindowEx(0, "Button", "Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 2, 2, 60,
                                          24, bar.m_hWnd, reinterpret_cast<HMENU>(77), nullptr, nullptr);
    ASSERT_NE(hButton, nullptr);
    Log().clear();
    m_driver.Click(hButton, {10, 10});
    m_driver.RunUntilIdle();
    EXPECT_EQ(Log(), (std::vector<std::string>{"frame cmd 77"}));
    frame.DestroyWindow();
}

TEST_F(ControlBars, BordersAreDrawnOnTheButtonFace)
{
    struct Case {
        const char* id;
        DWORD dwStyle;
    };
    const Case cases[] = {
        {"top line", CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP},
        {"left and right lines", CBRS_ALIGN_BOTTOM | CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT},
        {"3-D top and bottom", CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM | CBRS_BORDER_3D},
        {"no lines", CBRS_ALIGN_BOTTOM},
    };
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CBarFrame frame;
        ASSERT_TRUE(frame.Make());
        CTestBar& bar = frame.m_bars[0];
        ASSERT_TRUE(bar.Create(&frame, WS_CHILD | WS_VISIBLE | c.dwStyle, 0xE801, 10));
        frame.RecalcLayout();
        // Lets pending paint messages run before the pixels are read.
        m_driver.RunUntilIdle();
        CRect rc;
        bar.GetClientRect(&rc);
        // Both pictures take their size from this rectangle, so a wrong size is caught here and
        // not taken over into the expected picture.
        ASSERT_EQ(Text(rc), Text({0, 0, kClientWidth, 10}));

        // The expected picture, drawn here line by line.
        pixeltest::PixelCanvas expected(rc.Width(), rc.Height());
        // The order of the tests decides a pixel: the outer shadow lines come before the light
        // ones. For the 3-D bar, 10 pixels high, rows 0 and 9 are shadow, rows 1 and 8 are light,
        // and the rest is button face.
        expected.Paint([&](int x, int y) {
            const bool b3D = (c.dwStyle & CBRS_BORDER_3D) != 0;
            const int w = rc.Width();
            const int h = rc.Height();
            if ((c.dwStyle & CBRS_BORDER_TOP) && y == 0)
                return shadow;
            if ((c.dwStyle & CBRS_BORDER_BOTTOM) && y == h - 1)
                return shadow;
            if ((c.dwStyle & CBRS_BORDER_LEFT) && x == 0)
                return shadow;
            if ((c.dwStyle & CBRS_BORDER_RIGHT) && x == w - 1)
                return shadow;
            if (b3D
                && (((c.dwStyle & CBRS_BORDER_TOP) && y == 1)
                    || ((c.dwStyle & CBRS_BORDER_BOTTOM) && y == h - 2)))
                return light;
            return face;
        });
        pixeltest::PixelCanvas got(rc.Width(), rc.Height());
        ASSERT_TRUE(CopyWindowImage(bar.m_hWnd, got.m_hdc, 0, 0));
        EXPECT_EQ(got.Pixels(), expected.Pixels());
        frame.DestroyWindow();
    }
}

// A bar holding a scroll bar control as large as itself, as a frame's
// scroll-bar bar does.
class CScrollBarBar : public CTestBar {
public:
    CScrollBar m_wndScrollBar;
    // Turns off the logging inherited from CTestBar, so idle updates of this bar leave no entries.
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

TEST_F(ControlBars, AFramesScrollCallsReachTheControlItNames)
{
    CBarFrame frame;
    ASSERT_TRUE(
        frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 400, 300)));
    CScrollBarBar bar;
    ASSERT_TRUE(
        bar.Create(&frame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 102, ::GetSystemMetrics(SM_CYHSCROLL)));
    // The bar is created with an empty rectangle, so it must be laid out before its client area
    // can size the control.
    frame.RecalcLayout();
    CRect rcBar;
    bar.GetClientRect(&rcBar);
    ASSERT_TRUE(bar.m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, rcBar, &bar, 100));
    // From here on the frame's horizontal scroll calls go to this control instead of the window's
    // own bar.
    frame.m_pHorz = &bar.m_wndScrollBar;

    SCROLLINFO si{};
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = 99;
    si.nPage = 10;
    si.nPos = 40;
    EXPECT_TRUE(frame.SetScrollInfo(SB_HORZ, &si));
    EXPECT_EQ(bar.m_wndScrollBar.GetScrollPos(), 40) << "the control took the call";
    EXPECT_EQ(::GetScrollPos(frame.m_hWnd, SB_HORZ), 0) << "the frame's own bar did not";
    EXPECT_EQ(frame.GetScrollPos(SB_HORZ), 40);
    // The last reachable position takes the page into account: 99 - 10 + 1 = 90.
    EXPECT_EQ(frame.GetScrollLimit(SB_HORZ), 90);
    // The result is the previous position, 40; the 95 asked for is held to the limit, so the
    // control ends at 90.
    EXPECT_EQ(frame.SetScrollPos(SB_HORZ, 95), 40);
    EXPECT_EQ(bar.m_wndScrollBar.GetScrollPos(), 90);
    frame.SetScrollRange(SB_HORZ, 0, 49);
    int nMin = -1;
    int nMax = -1;
    frame.GetScrollRange(SB_HORZ, &nMin, &nMax);
    EXPECT_EQ(nMax, 49);
    SCROLLINFO got{};
    EXPECT_TRUE(frame.GetScrollInfo(SB_HORZ, &got, SIF_PAGE));
    // Changing the range left the page size as it was.
    EXPECT_EQ(got.nPage, 10u);
    frame.ShowScrollBar(SB_HORZ, FALSE);
    EXPECT_FALSE(bar.m_wndScrollBar.IsWindowVisible());

    // The vertical bar has no control: the frame's own bar answers.
    frame.SetScrollRange(SB_VERT, 0, 20);
    frame.SetScrollPos(SB_VERT, 7);
    EXPECT_EQ(::GetScrollPos(frame.m_hWnd, SB_VERT), 7);
    // The bar and its control are declared after the frame and so are destroyed first; the frame
    // must not keep a pointer to the control.
    frame.m_pHorz = nullptr;
    frame.DestroyWindow();
}

}  // namespace
