// Docking bars on a frame's dock bars: each side, rows, a rectangle that puts
// a bar beside the bars of a row (the main frame's start-up layout), the
// layout after the frame is resized (bars pulled back onto the side, a bar
// that no longer fits wrapped to a row of its own), left and right sides
// laying their bars out vertically, showing and hiding at once and at idle
// time, placeholders that bring a bar back to its place, bars found by id
// and leaving their dock bar with their window, CanDock, and a bar of an id
// the frame already has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MiniFrameWnd.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/mfc/DockFixture.h"
#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

namespace {

class Docking : public WndTest {};

}  // namespace

TEST_F(Docking, ABarDocksOnEachSideAndTheViewGetsTheRest)
{
    struct Case {
        const char* id;
        UINT nDockBarID;
        const char* bar;
        const char* pane;
        DWORD dwMode;  // what the dock bar asks the bar
    };
    const Case cases[] = {
        {"top", AFX_IDW_DOCKBAR_TOP, "{0,0,100,20}", "{0,20,392,273}", LM_HORZ | LM_HORZDOCK},
        {"bottom", AFX_IDW_DOCKBAR_BOTTOM, "{0,253,100,273}", "{0,0,392,253}", LM_HORZ | LM_HORZDOCK},
        {"left", AFX_IDW_DOCKBAR_LEFT, "{0,0,20,100}", "{20,0,392,273}", LM_VERTDOCK},
        {"right", AFX_IDW_DOCKBAR_RIGHT, "{372,0,392,100}", "{0,0,372,273}", LM_VERTDOCK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        DockSite site;
        CFixedBar& bar = site.Bar(0xE800, 100, 20);
        site.frame.DockControlBar(&bar, c.nDockBarID);
        site.frame.RecalcLayout();
        EXPECT_EQ(site.Where(bar), c.bar);
        EXPECT_EQ(site.Where(site.hPane), c.pane);
        EXPECT_EQ(bar.GetParent(), site.Side(c.nDockBarID));
        EXPECT_EQ(bar.m_pDockBar, site.Side(c.nDockBarID));
        ASSERT_FALSE(bar.m_modes.empty());
        EXPECT_EQ(bar.m_modes.back(), c.dwMode);
        EXPECT_FALSE(bar.IsFloating());
        EXPECT_EQ(bar.GetDockingFrame(), &site.frame);
        EXPECT_EQ(site.frame.GetControlBar(0xE800), &bar);
    }
}

TEST_F(Docking, BarsWithoutARectangleTakeARowEachAndTheDockBarIsAsThickAsItsRows)
{
    DockSite site;
    CFixedBar& a = site.Bar(0xE800, 100, 20);
    CFixedBar& b = site.Bar(0xE801, 80, 18);
    CFixedBar& c = site.Bar(0xE802, 60, 30);
    site.frame.DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
    site.frame.DockControlBar(&b, AFX_IDW_DOCKBAR_TOP);
    site.frame.DockControlBar(&c, AFX_IDW_DOCKBAR_LEFT);
    site.frame.RecalcLayout();
    EXPECT_EQ(site.Rows(AFX_IDW_DOCKBAR_TOP), "59392 |59393 |");
    EXPECT_EQ(site.Where(a), "{0,0,100,20}");
    EXPECT_EQ(site.Where(b), "{0,20,80,38}");
    // The left side lies below the top rows, its bar turned upright.
    EXPECT_EQ(site.Where(c), "{0,38,30,98}");
    EXPECT_EQ(site.Where(site.hPane), "{30,38,392,273}");
    // An empty side takes nothing.
    EXPECT_EQ(site.Where(*site.Side(AFX_IDW_DOCKBAR_BOTTOM)), "{0,273,392,273}");
}

TEST_F(Docking, ARectangleOverARowPutsTheBarBesideTheBarsOfThatRow)
{
    // The main frame's start-up layout: the bars made before the frame
    // docks (so each leaves a strip of the frame as it docks), each docked
    // at its neighbour's window rectangle moved by (1, 1).
    DockSite site(600, 400, FALSE);
    CFixedBar& main = site.Bar(0xE800, 150, 22);
    CFixedBar& orbita = site.Bar(0xE809, 120, 22);
    CFixedBar& drawing = site.Bar(0xE801, 200, 24);
    CFixedBar& zoom = site.Bar(0xE802, 90, 22);
    CFixedBar& additional = site.Bar(0xE804, 110, 22);
    CFixedBar& linefill = site.Bar(0xE803, 100, 22);
    CFixedBar& text = site.Bar(0xE808, 130, 22);
    auto beside = [&](const CWnd& wnd) {
        CRect rc = site.ScreenRect(wnd);
        rc.OffsetRect(1, 1);
        return rc;
    };
    CFrameWnd& frame = site.frame;
    frame.EnableDocking(CBRS_ALIGN_ANY);
    frame.DockControlBar(&main, AFX_IDW_DOCKBAR_TOP);
    frame.RecalcLayout();
    CRect rc = beside(main);
    frame.DockControlBar(&orbita, AFX_IDW_DOCKBAR_TOP, &rc);
    frame.RecalcLayout();
    frame.DockControlBar(&drawing, AFX_IDW_DOCKBAR_LEFT, &rc);
    frame.RecalcLayout();
    rc = beside(orbita);
    frame.DockControlBar(&zoom, AFX_IDW_DOCKBAR_TOP, &rc);
    frame.RecalcLayout();
    frame.DockControlBar(&additional, AFX_IDW_DOCKBAR_TOP);
    frame.RecalcLayout();
    frame.DockControlBar(&linefill, AFX_IDW_DOCKBAR_BOTTOM);
    frame.RecalcLayout();
    rc = beside(linefill);
    frame.DockControlBar(&text, AFX_IDW_DOCKBAR_BOTTOM, &rc);
    frame.RecalcLayout();

    EXPECT_EQ(site.Rows(AFX_IDW_DOCKBAR_TOP), "59392 59401 59394 |59396 |");
    EXPECT_EQ(site.Rows(AFX_IDW_DOCKBAR_BOTTOM), "59395 59400 |");
    EXPECT_EQ(site.Rows(AFX_IDW_DOCKBAR_LEFT), "59393 |");
    // 600 x 400 gives a 592 x 373 client area.
    EXPECT_EQ(site.Where(main), "{0,0,150,22}");
    EXPECT_EQ(site.Where(orbita), "{150,0,270,22}");
    EXPECT_EQ(site.Where(zoom), "{270,0,360,22}");
    EXPECT_EQ(site.Where(additional), "{0,22,110,44}");
    EXPECT_EQ(site.Where(linefill), "{0,351,100,373}");
    EXPECT_EQ(site.Where(text), "{100,351,230,373}");
    // Its rectangle was Main's before Orbita Tools left the frame's strips:
    // one pixel below the left side's top by then.
    EXPECT_EQ(site.Where(drawing), "{0,45,24,245}");
    EXPECT_EQ(site.Where(site.hPane), "{24,44,592,351}");
}

TEST_F(Docking, WhereARectangleFallsChoosesTheRowAndThePlaceInIt)
{
    struct Case {
        const char* id;
        int x, y;  // the new bar's rectangle's corner, frame client coordinates
        const char* rows;
        const char* where;
        const char* a;  // where a and b are then
        const char* b;
    };
    // Two rows: a (0..100) and b (200..300) in row one, 20 thick; c in row
    // two, 20 thick.
    const Case cases[] = {
        {"first row, between a and b", 120, 2, "1 4 2 |3 |", "{120,0,180,20}", "{0,0,100,20}",
         "{200,0,300,20}"},
        {"first row, before a, which is pushed on", -30, 0, "4 1 2 |3 |", "{0,0,60,20}", "{60,0,160,20}",
         "{200,0,300,20}"},
        {"second row, after c", 150, 25, "1 2 |3 4 |", "{150,20,210,40}", "{0,0,100,20}", "{200,0,300,20}"},
        {"below every row", 0, 100, "1 2 |3 |4 |", "{0,40,60,60}", "{0,0,100,20}", "{200,0,300,20}"},
        {"above the first row", 10, -40, "4 |1 2 |3 |", "{10,0,70,20}", "{0,20,100,40}", "{200,20,300,40}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        DockSite site;
        CFixedBar& a = site.Bar(1, 100, 20);
        CFixedBar& b = site.Bar(2, 100, 20);
        CFixedBar& cc = site.Bar(3, 100, 20);
        CFixedBar& d = site.Bar(4, 60, 20);
        site.frame.DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
        site.frame.RecalcLayout();
        CRect rc = site.ScreenRect(a);
        rc.OffsetRect(200, 0);
        site.frame.DockControlBar(&b, AFX_IDW_DOCKBAR_TOP, &rc);
        site.frame.DockControlBar(&cc, AFX_IDW_DOCKBAR_TOP);
        site.frame.RecalcLayout();
        CRect rcNew(c.x, c.y, c.x + 60, c.y + 20);
        site.frame.ClientToScreen(&rcNew);
        site.frame.DockControlBar(&d, AFX_IDW_DOCKBAR_TOP, &rcNew);
        site.frame.RecalcLayout();
        EXPECT_EQ(site.Rows(AFX_IDW_DOCKBAR_TOP), c.rows);
        EXPECT_EQ(site.Where(d), c.where);
        EXPECT_EQ(site.Where(a), c.a);
        EXPECT_EQ(site.Where(b), c.b);
    }
}

TEST_F(Docking, AfterAResizeBarsArePulledBackOntoTheSideOrWrapToARowOfTheirOwn)
{
    DockSite site;
    CFixedBar& a = site.Bar(1, 100, 20);
    CFixedBar& b = site.Bar(2, 100, 20);
    CFixedBar& c = site.Bar(3, 100, 20);
    site.frame.DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
    site.frame.RecalcLayout();
    CRect rc = site.ScreenRect(a);
    rc.OffsetRect(150, 0);
    site.frame.DockControlBar(&b, AFX_IDW_DOCKBAR_TOP, &rc);
    rc.OffsetRect(130, 0);
    site.frame.DockControlBar(&c, AFX_IDW_DOCKBAR_TOP, &rc);
    site.frame.RecalcLayout();
    EXPECT_EQ(site.Where(a) + site.Where(b) + site.Where(c), "{0,0,100,20}{150,0,250,20}{280,0,380,20}");

    // 350 wide: c is pulled back to the side's end, clear of b.
    site.frame.MoveWindow(0, 0, 358, 300);
    EXPECT_EQ(site.Where(a) + site.Where(b) + site.Where(c), "{0,0,100,20}{150,0,250,20}{250,0,350,20}");
    // 280 wide: c no longer fits after b and starts a row of its own.
    site.frame.MoveWindow(0, 0, 288, 300);
    EXPECT_EQ(site.Rows(AFX_IDW_DOCKBAR_TOP), "1 2 |3 |");
    EXPECT_EQ(site.Where(a) + site.Where(b) + site.Where(c), "{0,0,100,20}{150,0,250,20}{180,20,280,40}");
    EXPECT_EQ(site.Where(site.hPane), "{0,40,280,273}");
    // Wider again, every bar keeps where it was last put.
    site.frame.MoveWindow(0, 0, 600, 300);
    EXPECT_EQ(site.Where(a) + site.Where(b) + site.Where(c), "{0,0,100,20}{150,0,250,20}{180,20,280,40}");
    // A bar longer than the side stays alone in its row, from its start.
    CFixedBar& d = site.Bar(4, 900, 20);
    site.frame.DockControlBar(&d, AFX_IDW_DOCKBAR_TOP);
    site.frame.RecalcLayout();
    EXPECT_EQ(site.Where(d), "{0,40,900,60}");
}

TEST_F(Docking, AQueryCountsTheRowsABarWouldWrapToAndMovesNothing)
{
    DockSite site;
    CFixedBar& a = site.Bar(1, 100, 20);
    CFixedBar& b = site.Bar(2, 100, 20);
    site.frame.DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
    site.frame.RecalcLayout();
    CRect rc = site.ScreenRect(a);
    rc.OffsetRect(101, 0);
    site.frame.DockControlBar(&b, AFX_IDW_DOCKBAR_TOP, &rc);
    site.frame.RecalcLayout();
    const std::string strBefore = site.Where(a) + site.Where(b);
    // 150 wide, b would start a second row.
    CRect rcFree;
    const CRect rcNarrow(0, 0, 150, kDockClientHeight);
    site.frame.RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rcFree, &rcNarrow);
    EXPECT_EQ(RectText(rcFree), "{0,40,150,273}");
    EXPECT_EQ(site.Rows(AFX_IDW_DOCKBAR_TOP), "1 2 |");
    EXPECT_EQ(site.Where(a) + site.Where(b), strBefore);
    // What the bars need, unstretched: b would keep as much of its place
    // (101) as the side leaves, ending at 150; two rows.
    site.frame.RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &rcFree, &rcNarrow, FALSE);
    EXPECT_EQ(RectText(rcFree), "{0,0,150,40}");
}

TEST_F(Docking, LeftAndRightSidesLayTheirBarsOutTopToBottom)
{
    DockSite site;
    CFixedBar& a = site.Bar(1, 100, 20);
    CFixedBar& b = site.Bar(2, 80, 26);
    CFixedBar& c = site.Bar(3, 50, 24);
    site.frame.DockControlBar(&a, AFX_IDW_DOCKBAR_RIGHT);
    site.frame.RecalcLayout();
    CRect rc = site.ScreenRect(a);
    rc.OffsetRect(1, 1);
    site.frame.DockControlBar(&b, AFX_IDW_DOCKBAR_RIGHT, &rc);
    site.frame.DockControlBar(&c, AFX_IDW_DOCKBAR_RIGHT);
    site.frame.RecalcLayout();
    EXPECT_EQ(site.Rows(AFX_IDW_DOCKBAR_RIGHT), "1 2 |3 |");
    // The side is 50 thick (26 + 24): the first column, then the second.
    EXPECT_EQ(site.Where(a), "{342,0,362,100}");
    EXPECT_EQ(site.Where(b), "{342,100,368,180}");
    EXPECT_EQ(site.Where(c), "{368,0,392,50}");
    EXPECT_EQ(site.Where(site.hPane), "{0,0,342,273}");
    for (CFixedBar* pBar : {&a, &b, &c}) {
        ASSERT_FALSE(pBar->m_modes.empty());
        EXPECT_EQ(pBar->m_modes.back(), LM_VERTDOCK);
        EXPECT_EQ(pBar->GetBarStyle() & CBRS_ALIGN_ANY, CBRS_ALIGN_RIGHT);
    }
    // A column too long for the side wraps its last bar.
    site.frame.MoveWindow(0, 0, 400, 200);
    EXPECT_EQ(site.Rows(AFX_IDW_DOCKBAR_RIGHT), "1 |2 |3 |");
}

TEST_F(Docking, ShowingAndHidingADockedBarRedoesTheRowsAtOnceOrAtIdleTime)
{
    DockSite site;
    CFixedBar& a = site.Bar(1, 100, 20);
    CFixedBar& b = site.Bar(2, 100, 30);
    site.frame.DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
    site.frame.DockControlBar(&b, AFX_IDW_DOCKBAR_TOP);
    site.frame.RecalcLayout();
    EXPECT_EQ(site.Where(site.hPane), "{0,50,392,273}");
    auto idle = [&] { site.frame.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0); };

    site.frame.ShowControlBar(&a, FALSE, TRUE);
    EXPECT_FALSE(a.IsVisible());
    EXPECT_TRUE(a.IsWindowVisible());
    EXPECT_EQ(site.Where(site.hPane), "{0,50,392,273}");
    idle();
    EXPECT_FALSE(a.IsWindowVisible());
    // The hidden bar's row takes nothing; the next row moves up.
    EXPECT_EQ(site.Where(b), "{0,0,100,30}");
    EXPECT_EQ(site.Where(site.hPane), "{0,30,392,273}");

    site.frame.ShowControlBar(&a, TRUE, TRUE);
    EXPECT_TRUE(a.IsVisible());
    idle();
    EXPECT_EQ(site.Where(a), "{0,0,100,20}");
    EXPECT_EQ(site.Where(site.hPane), "{0,50,392,273}");

    // At once; a pending change the other way is overtaken.
    site.frame.ShowControlBar(&b, TRUE, TRUE);
    site.frame.ShowControlBar(&b, FALSE, FALSE);
    EXPECT_EQ(site.Where(site.hPane), "{0,20,392,273}");
    idle();
    EXPECT_FALSE(b.IsWindowVisible());
    // Every bar of a side at idle time.
    site.Side(AFX_IDW_DOCKBAR_TOP)->ShowAll(FALSE);
    idle();
    EXPECT_EQ(site.Where(site.hPane), "{0,0,392,273}");
}

TEST_F(Docking, AFloatingBarShowsAndHidesItsMiniFrame)
{
    DockSite site;
    CFixedBar& a = site.Bar(1, 100, 20);
    site.frame.DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
    site.frame.FloatControlBar(&a, CPoint(100, 100));
    ASSERT_TRUE(a.IsFloating());
    CFrameWnd* pMiniFrame = AfxGetParentFrame(&a);
    ASSERT_NE(pMiniFrame, nullptr);
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
    site.frame.ShowControlBar(&a, FALSE, FALSE);
    EXPECT_FALSE(pMiniFrame->IsWindowVisible());
    // Delayed, yet at once: a hidden mini-frame has no idle update to wait for.
    site.frame.ShowControlBar(&a, TRUE, TRUE);
    EXPECT_TRUE(a.IsWindowVisible());
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
    // The layout of the frame leaves the side empty.
    EXPECT_EQ(site.Where(site.hPane), "{0,0,392,273}");
}

TEST_F(Docking, APlaceholderKeepsTheSidesPlaceForABarThatLeftForAMiniFrame)
{
    DockSite site;
    CFixedBar& a = site.Bar(1, 100, 20);
    CFixedBar& b = site.Bar(2, 100, 20);
    CFixedBar& c = site.Bar(3, 100, 20);
    site.frame.DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
    site.frame.DockControlBar(&b, AFX_IDW_DOCKBAR_TOP);
    site.frame.RecalcLayout();
    CRect rc = site.ScreenRect(b);
    rc.OffsetRect(150, 0);
    site.frame.DockControlBar(&c, AFX_IDW_DOCKBAR_TOP, &rc);
    site.frame.RecalcLayout();
    EXPECT_EQ(site.Rows(AFX_IDW_DOCKBAR_TOP), "1 |2 3 |");

    // A plain mini-frame with a floating dock bar.
    auto* pMini = new CMiniFrameWnd;  // deletes itself with its window
    ASSERT_TRUE(pMini->CFrameWnd::Create(nullptr, "mini", WS_POPUP | WS_VISIBLE, CRect(50, 50, 250, 150),
                                         &site.frame));
    auto* pFloat = new CDockBar(TRUE);
    ASSERT_TRUE(pFloat->Create(pMini, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_FLOAT));
    pFloat->m_bAutoDelete = TRUE;
    pFloat->DockControlBar(&b);
    EXPECT_TRUE(b.IsFloating());
    EXPECT_EQ(b.GetDockingFrame(), &site.frame);
    EXPECT_TRUE(b.GetBarStyle() & CBRS_FLOATING);
    EXPECT_EQ(site.Rows(AFX_IDW_DOCKBAR_TOP), "1 |p2 3 |");
    site.frame.RecalcLayout();
    EXPECT_EQ(site.Where(c), "{150,20,250,40}");

    // Back to its place; the mini-frame, left empty, goes.
    bool bMiniGone = false;
    pMini->m_pbDeleted = &bMiniGone;
    site.frame.ReDockControlBar(&b, nullptr);
    site.frame.RecalcLayout();
    EXPECT_EQ(site.Rows(AFX_IDW_DOCKBAR_TOP), "1 |2 3 |");
    EXPECT_TRUE(bMiniGone);
    EXPECT_FALSE(b.IsFloating());
    EXPECT_FALSE(b.GetBarStyle() & CBRS_FLOATING);
    EXPECT_EQ(site.Where(b), "{0,20,100,40}");
}

TEST_F(Docking, ABarLeavesItsRowAndItsFrameWithItsWindow)
{
    DockSite site;
    CFixedBar& a = site.Bar(1, 100, 20);
    auto* pB = new CFixedBar;
    ASSERT_TRUE(pB->Make(&site.frame, 2, 100, 25));
    pB->EnableDocking(CBRS_ALIGN_ANY);
    pB->m_bAutoDelete = TRUE;
    site.frame.DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
    site.frame.DockControlBar(pB, AFX_IDW_DOCKBAR_TOP);
    site.frame.RecalcLayout();
    EXPECT_EQ(site.frame.GetControlBar(2), pB);
    // The docked bar's commands still reach the frame it was made in.
    Log().clear();
    pB->SendMessage(WM_COMMAND, 77, 0);
    EXPECT_EQ(std::count(Log().begin(), Log().end(), "frame cmd 77"), 1);

    pB->DestroyWindow();
    EXPECT_EQ(site.frame.GetControlBar(2), nullptr);
    EXPECT_EQ(site.Rows(AFX_IDW_DOCKBAR_TOP), "1 |");
    site.frame.RecalcLayout();
    EXPECT_EQ(site.Where(site.hPane), "{0,20,392,273}");
}

TEST_F(Docking, CanDockAnswersTheSideARectangleTouches)
{
    DockSite site;
    CFixedBar& a = site.Bar(1, 100, 20);
    site.frame.DockControlBar(&a, AFX_IDW_DOCKBAR_TOP);
    site.frame.RecalcLayout();
    auto screen = [&](int l, int t, int r, int b) {
        CRect rc(l, t, r, b);
        site.frame.ClientToScreen(&rc);
        return rc;
    };
    struct Case {
        const char* id;
        CRect rect;
        DWORD dwDockStyle;
        DWORD expected;
        UINT nDockBarID;  // 0: none
    };
    const Case cases[] = {
        {"over the top row", screen(50, 5, 150, 25), CBRS_ALIGN_ANY, CBRS_ALIGN_TOP, AFX_IDW_DOCKBAR_TOP},
        {"top not allowed", screen(50, 5, 150, 25), CBRS_ALIGN_LEFT, 0, 0},
        {"the empty left side's line", screen(-10, 100, 10, 150), CBRS_ALIGN_ANY, CBRS_ALIGN_LEFT,
         AFX_IDW_DOCKBAR_LEFT},
        {"the middle", screen(150, 100, 250, 150), CBRS_ALIGN_ANY, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CDockBar* pDockBar = nullptr;
        EXPECT_EQ(site.frame.CanDock(c.rect, c.dwDockStyle, &pDockBar), c.expected);
        EXPECT_EQ(pDockBar, c.nDockBarID != 0 ? site.Side(c.nDockBarID) : nullptr);
    }
}

TEST_F(Docking, DockingWithoutADockBarIdTakesTheBarsOwnSideWhenBothAllowIt)
{
    DockSite site;
    CFixedBar bottom;
    ASSERT_TRUE(bottom.Make(&site.frame, 1, 100, 20, CBRS_ALIGN_BOTTOM));
    bottom.EnableDocking(CBRS_ALIGN_ANY);
    CFixedBar topOnly;
    ASSERT_TRUE(topOnly.Make(&site.frame, 2, 100, 20, CBRS_ALIGN_LEFT));
    topOnly.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    site.frame.DockControlBar(&bottom);
    site.frame.DockControlBar(&topOnly);
    EXPECT_EQ(bottom.m_pDockBar, site.Side(AFX_IDW_DOCKBAR_BOTTOM));
    EXPECT_EQ(topOnly.m_pDockBar, site.Side(AFX_IDW_DOCKBAR_TOP));
    site.frame.DestroyWindow();
}

#ifndef NDEBUG
TEST_F(Docking, ABarJoiningAFrameThatHasABarOfItsIdFailsAVerify)
{
    EXPECT_DEATH(
        {
            CDockFrame frame;
            frame.Make();
            CFixedBar first;
            first.Make(&frame, 0xE801, 100, 20);
            CFixedBar second;
            second.Make(&frame, 0xE801, 100, 20);
        },
        "VERIFY failed");
}
#endif
