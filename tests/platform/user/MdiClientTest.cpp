// The MDI client: children made through WM_MDICREATE, which one is active,
// WM_MDINEXT, the cascade and the tile, maximising and restoring with the
// frame's caption, closing, raising or clicking a child to activate it, and
// the window list in the window menu.
#include <gtest/gtest.h>

#include <string>

#include "platform/user/Keyboard.h"
#include "platform/user/Menu.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/MdiFixture.h"
#include "tests/support/PixelCanvas.h"

namespace wmtest {
namespace {

RECT RectIn(HWND hwnd, HWND parent)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

class MdiClient : public MdiTest {
protected:
    HWND Active(BOOL* pMax = nullptr)
    {
        return reinterpret_cast<HWND>(
            SendMessage(m_hwndClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(pMax)));
    }
    RECT ClientArea()
    {
        RECT rc;
        GetClientRect(m_hwndClient, &rc);
        return rc;
    }
};

TEST_F(MdiClient, CreatedChildIsActiveOnTopWithTheNextIdAndAnMdiActivate)
{
    HWND a = MakeDoc("A");
    ClearLog();
    HWND b = MakeDoc("B");
    EXPECT_EQ(Active(), b);
    EXPECT_EQ(GetWindow(m_hwndClient, GW_CHILD), b);
    EXPECT_EQ(GetDlgCtrlID(a), static_cast<int>(kFirstChild));
    EXPECT_EQ(GetDlgCtrlID(b), static_cast<int>(kFirstChild + 1));
    EXPECT_TRUE(GetWindowLong(b, GWL_STYLE) & WS_CAPTION);
    // A loses activation before B gains it, each told the pair.
    auto lostA = Log(a, WM_MDIACTIVATE);
    auto gotB = Log(b, WM_MDIACTIVATE);
    ASSERT_EQ(lostA.size(), 1u);
    ASSERT_EQ(gotB.size(), 1u);
    EXPECT_EQ(reinterpret_cast<HWND>(lostA[0].wParam), a);
    EXPECT_EQ(reinterpret_cast<HWND>(lostA[0].lParam), b);
    EXPECT_EQ(reinterpret_cast<HWND>(gotB[0].wParam), a);
    EXPECT_EQ(reinterpret_cast<HWND>(gotB[0].lParam), b);
    EXPECT_EQ(GetFocus(), b);
    // Default places step down and right.
    const RECT ra = RectIn(a, m_hwndClient);
    const RECT rb = RectIn(b, m_hwndClient);
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    EXPECT_EQ(rb.left - ra.left, step);
    EXPECT_EQ(rb.top - ra.top, step);
}

TEST_F(MdiClient, ActivateNextAndPreviousVisitEveryChild)
{
    HWND a = MakeDoc("A");
    HWND b = MakeDoc("B");
    HWND c = MakeDoc("C");
    ASSERT_EQ(Active(), c);
    SendMessage(m_hwndClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_EQ(Active(), a);
    EXPECT_EQ(GetWindow(m_hwndClient, GW_CHILD), a);
    // z-order now a, c, b: next walks c, b, a; previous goes back.
    std::vector<HWND> seen;
    for (int i = 0; i < 3; ++i) {
        SendMessage(m_hwndClient, WM_MDINEXT, 0, 0);
        seen.push_back(Active());
        EXPECT_EQ(GetWindow(m_hwndClient, GW_CHILD), Active());
    }
    EXPECT_EQ(seen, (std::vector<HWND>{c, b, a}));
    SendMessage(m_hwndClient, WM_MDINEXT, 0, 1);
    EXPECT_EQ(Active(), b);
}

TEST_F(MdiClient, RaisingOrClickingAChildActivatesIt)
{
    HWND a = MakeDoc("A");
    HWND b = MakeDoc("B");
    ASSERT_EQ(Active(), b);
    // SetWindowPos without SWP_NOACTIVATE: WM_CHILDACTIVATE, whose default activates.
    ClearLog();
    SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(Messages(a, {WM_CHILDACTIVATE}).size(), 1u);
    EXPECT_EQ(Active(), a);
    // A click in the lower child's visible part.
    const RECT rb = RectIn(b, m_hwndClient);
    const RECT ra = RectIn(a, m_hwndClient);
    ASSERT_GT(rb.right, ra.right);
    POINT pt{ra.right + 5 - rb.left, (rb.bottom - rb.top) / 2};
    MapWindowPoints(b, nullptr, &pt, 1);
    ScreenToClient(b, &pt);
    RECT rcClientB;
    GetClientRect(b, &rcClientB);
    pt = {rcClientB.right - 5, rcClientB.bottom / 2};
    m_driver.Click(b, pt);
    m_driver.RunUntilIdle();
    EXPECT_EQ(Active(), b);
    EXPECT_EQ(GetWindow(m_hwndClient, GW_CHILD), b);
}

TEST_F(MdiClient, MaximiseShowsTheChildInTheFrameCaptionAndRestoreTakesItOut)
{
    HWND a = MakeDoc("Alpha");
    HWND b = MakeDoc("Beta");
    SendMessage(m_hwndClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(b), 0);
    BOOL bMax = FALSE;
    EXPECT_EQ(Active(&bMax), b);
    EXPECT_TRUE(bMax);
    EXPECT_EQ(TextOf(m_hwndFrame), "Frame - [Beta]");
    // The child's client area fills the MDI client exactly.
    RECT rc;
    GetClientRect(b, &rc);
    POINT origin{0, 0};
    ClientToScreen(b, &origin);
    ScreenToClient(m_hwndClient, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    EXPECT_EQ(rc.right, ClientArea().right);
    EXPECT_EQ(rc.bottom, ClientArea().bottom);
    // The frame's own title changes under the child's; the child's title follows.
    SetWindowText(m_hwndFrame, "Editor");
    EXPECT_EQ(TextOf(m_hwndFrame), "Editor - [Beta]");
    SetWindowText(b, "Gamma");
    EXPECT_EQ(TextOf(m_hwndFrame), "Editor - [Gamma]");
    // Activating another child passes the maximised state on.
    SendMessage(m_hwndClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_TRUE(IsZoomed(a));
    EXPECT_FALSE(IsZoomed(b));
    EXPECT_EQ(TextOf(m_hwndFrame), "Editor - [Alpha]");
    SendMessage(m_hwndClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_FALSE(IsZoomed(a));
    EXPECT_EQ(TextOf(m_hwndFrame), "Editor");
    // A new child made while one is maximised is maximised too.
    SendMessage(m_hwndClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(a), 0);
    HWND c = MakeDoc("Delta");
    EXPECT_TRUE(IsZoomed(c));
    EXPECT_FALSE(IsZoomed(a));
    EXPECT_EQ(TextOf(m_hwndFrame), "Editor - [Delta]");
}

TEST_F(MdiClient, CascadeAndTilePlaceEveryChild)
{
    HWND a = MakeDoc("A", WS_VISIBLE, {10, 10, 110, 110});
    HWND b = MakeDoc("B", WS_VISIBLE, {20, 20, 120, 120});
    HWND c = MakeDoc("C", WS_VISIBLE, {30, 30, 130, 130});
    HWND d = MakeDoc("D", WS_VISIBLE, {40, 40, 140, 140});
    const RECT area = ClientArea();
    const int w = area.right;
    const int h = area.bottom;
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    struct Case {
        const char* id;
        UINT msg;
        WPARAM how;
        std::vector<RECT> expected;  // of a, b, c, d (z-order d, c, b, a)
    };
    const int cx = std::max(w - 3 * step, w / 2);
    const int cy = std::max(h - 3 * step, h / 2);
    const Case cases[] = {
        {"cascade",
         WM_MDICASCADE,
         0,
         {{0, 0, cx, cy},
          {step, step, step + cx, step + cy},
          {2 * step, 2 * step, 2 * step + cx, 2 * step + cy},
          {3 * step, 3 * step, 3 * step + cx, 3 * step + cy}}},
        // Four windows: two columns of two, top window first.
        {"tile vertical",
         WM_MDITILE,
         MDITILE_VERTICAL,
         {{w / 2, h / 2, w, h}, {w / 2, 0, w, h / 2}, {0, h / 2, w / 2, h}, {0, 0, w / 2, h / 2}}},
        {"tile horizontal",
         WM_MDITILE,
         MDITILE_HORIZONTAL,
         {{w / 2, h / 2, w, h}, {0, h / 2, w / 2, h}, {w / 2, 0, w, h / 2}, {0, 0, w / 2, h / 2}}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.id);
        EXPECT_EQ(SendMessage(m_hwndClient, tc.msg, tc.how, 0), 4);
        const HWND kids[] = {a, b, c, d};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const RECT rc = RectIn(kids[i], m_hwndClient);
            EXPECT_EQ(rc.left, tc.expected[static_cast<size_t>(i)].left);
            EXPECT_EQ(rc.top, tc.expected[static_cast<size_t>(i)].top);
            EXPECT_EQ(rc.right, tc.expected[static_cast<size_t>(i)].right);
            EXPECT_EQ(rc.bottom, tc.expected[static_cast<size_t>(i)].bottom);
        }
    }
    // Two windows tile side by side or stacked.
    DestroyWindow(a);
    DestroyWindow(b);
    SendMessage(m_hwndClient, WM_MDITILE, MDITILE_VERTICAL, 0);
    EXPECT_EQ(RectIn(Active(), m_hwndClient).right, w / 2);
    SendMessage(m_hwndClient, WM_MDITILE, MDITILE_HORIZONTAL, 0);
    EXPECT_EQ(RectIn(Active(), m_hwndClient).bottom, h / 2);
    (void)c;
    (void)d;
}

TEST_F(MdiClient, ClosingTheActiveChildActivatesTheNextAndKeepsItMaximised)
{
    HWND a = MakeDoc("A");
    HWND b = MakeDoc("B");
    HWND c = MakeDoc("C");
    SendMessage(m_hwndClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    SendMessage(m_hwndClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(a), 0);
    // WM_CLOSE's default goes through WM_MDIDESTROY.
    SendMessage(a, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(a));
    EXPECT_EQ(Active(), c);
    EXPECT_TRUE(IsZoomed(c));
    EXPECT_EQ(TextOf(m_hwndFrame), "Frame - [C]");
    // DestroyWindow straight away passes activation on too.
    DestroyWindow(c);
    EXPECT_EQ(Active(), b);
    EXPECT_TRUE(IsZoomed(b));
    SendMessage(m_hwndClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(b), 0);
    EXPECT_EQ(Active(), nullptr);
    EXPECT_EQ(TextOf(m_hwndFrame), "Frame");
}

TEST_F(MdiClient, ControlF6AndControlF4ReachTheActiveChild)
{
    HWND a = MakeDoc("A");
    HWND b = MakeDoc("B");
    MSG msg{};
    msg.hwnd = b;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F6;
    m_driver.KeyDown(VK_CONTROL);
    m_driver.RunUntilIdle();
    // The key state follows the input taken from the queue.
    MSG taken;
    while (PeekMessage(&taken, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&taken);
    EXPECT_TRUE(TranslateMDISysAccel(m_hwndClient, &msg));
    EXPECT_EQ(Active(), a);
    msg.wParam = VK_F4;
    EXPECT_TRUE(TranslateMDISysAccel(m_hwndClient, &msg));
    EXPECT_FALSE(IsWindow(a));
    EXPECT_EQ(Active(), b);
    msg.wParam = 'A';
    EXPECT_FALSE(TranslateMDISysAccel(m_hwndClient, &msg));
}

TEST_F(MdiClient, FrameSizeFillsTheClientAndWindowListCommandsActivate)
{
    HWND a = MakeDoc("A");
    MakeDoc("B");
    SetWindowPos(m_hwndFrame, nullptr, 0, 0, 700, 550, SWP_NOMOVE | SWP_NOZORDER);
    RECT frame;
    GetClientRect(m_hwndFrame, &frame);
    RECT rc;
    GetWindowRect(m_hwndClient, &rc);
    EXPECT_EQ(rc.right - rc.left, frame.right);
    EXPECT_EQ(rc.bottom - rc.top, frame.bottom);
    SendMessage(m_hwndFrame, WM_COMMAND, kFirstChild, 0);
    EXPECT_EQ(Active(), a);
}

}  // namespace
}  // namespace wmtest

namespace wmtest {

// WM_MDISETMENU puts the frame menu on the frame's bar and the window list at
// the window menu's end; the list follows the children and moves with the
// window menu; a child's id is never one another child still has.
TEST_F(MdiClient, TheWindowMenuListsTheChildren)
{
    HMENU hBar = CreateMenu();
    HMENU hWindow = CreatePopupMenu();
    AppendMenu(hWindow, MF_STRING, 0xE132, "&Cascade");
    AppendMenu(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hWindow), "&Window");
    EXPECT_EQ(SendMessage(m_hwndClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hBar),
                          reinterpret_cast<LPARAM>(hWindow)),
              0);
    EXPECT_EQ(GetMenu(m_hwndFrame), hBar);

    auto items = [](HMENU hMenu) {
        std::string text;
        for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
            char sz[64] = {};
            GetMenuString(hMenu, static_cast<UINT>(i), sz, sizeof sz, MF_BYPOSITION);
            const UINT state = GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
            text += std::string(i > 0 ? "|" : "") + ((state & MF_SEPARATOR) ? "-" : sz)
                + ((state & MF_CHECKED) ? "*" : "");
        }
        return text;
    };
    EXPECT_EQ(items(hWindow), "&Cascade");
    HWND a = MakeDoc("A&B");
    HWND b = MakeDoc("B");
    EXPECT_EQ(items(hWindow), "&Cascade|-|&1 A&&B|&2 B*");
    SendMessage(m_hwndClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_EQ(items(hWindow), "&Cascade|-|&1 A&&B*|&2 B");
    SetWindowText(b, "Renamed");
    EXPECT_EQ(items(hWindow), "&Cascade|-|&1 A&&B*|&2 Renamed");

    // The first child going frees its id for the next one; the list keeps
    // the order of the ids.
    SendMessage(m_hwndClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(a), 0);
    EXPECT_EQ(items(hWindow), "&Cascade|-|&1 Renamed*");
    HWND c = MakeDoc("C");
    EXPECT_EQ(GetDlgCtrlID(c), static_cast<int>(kFirstChild));
    EXPECT_EQ(items(hWindow), "&Cascade|-|&1 C*|&2 Renamed");

    // A new window menu takes the list; the old one is left as it was.
    HMENU hOther = CreatePopupMenu();
    EXPECT_EQ(SendMessage(m_hwndClient, WM_MDISETMENU, 0, reinterpret_cast<LPARAM>(hOther)),
              reinterpret_cast<LRESULT>(hBar));
    EXPECT_EQ(items(hWindow), "&Cascade");
    EXPECT_EQ(items(hOther), "&1 C*|&2 Renamed");
    // Its commands activate the children through the frame's default.
    SendMessage(m_hwndFrame, WM_COMMAND, kFirstChild + 1, 0);
    EXPECT_EQ(Active(), b);
    DestroyMenu(hOther);
}

}  // namespace wmtest

namespace wmtest {

// Going to the next of several maximised children paints the new one alone:
// it is maximised before the old one is restored under it, and the children
// under it show nothing.
TEST_F(MdiClient, MaximisedChildrenTakeTurnsPaintingOnlyTheNewOne)
{
    HWND children[4] = {MakeDoc("A"), MakeDoc("B"), MakeDoc("C"), MakeDoc("D")};
    SendMessage(m_hwndClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(children[3]), 0);
    m_driver.RunUntilIdle();
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        ClearLog();
        SendMessage(m_hwndClient, WM_MDINEXT, 0, 0);
        m_driver.RunUntilIdle();
        BOOL bMaximized = FALSE;
        const HWND hwndActive = Active(&bMaximized);
        EXPECT_TRUE(bMaximized);
        for (HWND h : children) {
            EXPECT_EQ(Log(h, WM_PAINT).size(), h == hwndActive ? 1u : 0u) << TextOf(h);
        }
    }
}

}  // namespace wmtest

namespace wmtest {

// A maximised child's frame reaches past the client area, over the client's
// sunken edge: the edge is drawn all the same, the child clipped inside it.
TEST_F(MdiClient, AMaximisedChildLeavesTheClientEdgeShowing)
{
    HWND child = MakeDoc("Alpha");
    SendMessage(m_hwndClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child), 0);
    m_driver.RunUntilIdle();
    // Paint over the client, edge and all, through the frame, which does not
    // clip its children; then have the client's frame drawn again.
    RECT rc;
    GetWindowRect(m_hwndClient, &rc);
    MapWindowPoints(nullptr, m_hwndFrame, reinterpret_cast<POINT*>(&rc), 2);
    HDC hdcFrame = GetDC(m_hwndFrame);
    HBRUSH hbr = CreateSolidBrush(RGB(255, 0, 255));
    FillRect(hdcFrame, &rc, hbr);
    DeleteObject(hbr);
    ReleaseDC(m_hwndFrame, hdcFrame);
    RedrawWindow(m_hwndClient, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ALLCHILDREN);
    m_driver.RunUntilIdle();
    GetWindowRect(m_hwndClient, &rc);
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    pixeltest::PixelCanvas canvas(cx, cy);
    ASSERT_TRUE(CopyWindowImage(m_hwndClient, canvas.m_hdc, 0, 0));
    struct Spot {
        int x;
        int y;
        int nColor;
    };
    const Spot spots[] = {
        {0, cy / 2, COLOR_BTNSHADOW},         {1, cy / 2, COLOR_3DDKSHADOW},
        {cx / 2, 0, COLOR_BTNSHADOW},         {cx / 2, 1, COLOR_3DDKSHADOW},
        {cx - 1, cy / 2, COLOR_BTNHIGHLIGHT}, {cx - 2, cy / 2, COLOR_3DLIGHT},
        {cx / 2, cy - 1, COLOR_BTNHIGHLIGHT}, {cx / 2, cy - 2, COLOR_3DLIGHT},
    };
    for (const Spot& spot : spots)
        EXPECT_EQ(canvas.Pixel(spot.x, spot.y), GetSysColor(spot.nColor)) << spot.x << "," << spot.y;
}

}  // namespace wmtest

namespace wmtest {

// A child maximised by ShowWindow or SetWindowPlacement, as a program does
// when it brings a document's window up, is maximised by its client: it
// fills the client, the one maximised before gives way, the frame's caption
// names it, and a window already maximised stays so.
TEST_F(MdiClient, ShowWindowAndPlacementMaximiseThroughTheClient)
{
    struct Row {
        const char* name;
        bool bPlacement;
        bool bOtherMaximised;
    };
    const Row rows[] = {
        {"ShowWindow, restored before", false, false},
        {"placement, restored before", true, false},
        {"ShowWindow, other maximised", false, true},
        {"placement, other maximised", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        HWND a = MakeDoc("Alpha");
        HWND b = MakeDoc("Beta");
        if (row.bOtherMaximised)
            SendMessage(m_hwndClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(a), 0);
        SendMessage(m_hwndClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(b), 0);
        // Twice: the second call meets a window that is maximised already.
        for (int pass = 0; pass < 2; ++pass) {
            if (row.bPlacement) {
                WINDOWPLACEMENT wp{};
                wp.length = sizeof wp;
                ASSERT_TRUE(GetWindowPlacement(b, &wp));
                wp.showCmd = SW_SHOWMAXIMIZED;
                SetWindowPlacement(b, &wp);
            } else {
                ShowWindow(b, SW_SHOWMAXIMIZED);
            }
            m_driver.RunUntilIdle();
            BOOL bMax = FALSE;
            EXPECT_EQ(Active(&bMax), b);
            EXPECT_TRUE(bMax);
            EXPECT_FALSE(IsZoomed(a));
            EXPECT_EQ(TextOf(m_hwndFrame), "Frame - [Beta]");
            POINT origin{0, 0};
            ClientToScreen(b, &origin);
            ScreenToClient(m_hwndClient, &origin);
            EXPECT_EQ(origin.x, 0);
            EXPECT_EQ(origin.y, 0);
            RECT rc;
            GetClientRect(b, &rc);
            EXPECT_EQ(rc.right, ClientArea().right);
            EXPECT_EQ(rc.bottom, ClientArea().bottom);
        }
        DestroyWindow(a);
        DestroyWindow(b);
    }
}

}  // namespace wmtest
