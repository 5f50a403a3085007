// Floating and docking control bars through the GTK host, dragged by
// xdotool: a frame with two bars docked at the top and a third floating in
// its mini-frame (a utility window of its own on the server). The floating
// one dragged by its caption onto the frame's top edge docks there, and the
// outline shown meanwhile is made of windows of ours above the others; a
// docked one dragged off by its empty part floats. Both are checked in our
// window state and on the server's pixels, and a picture of the screen is
// saved for a look. A mini-frame sized by its border (the desktop's resize)
// wraps its dynamic bar. Tips, strips and popups are popup windows on the
// server, mini-frames top-level ones.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/mfc/ControlBar.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/DockBar.h"
#include "platform/mfc/DockContext.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/MiniFrameWnd.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Tooltip.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"

using namespace gtktest;

namespace {

constexpr int kCell = 24;
constexpr COLORREF kColors[] = {RGB(200, 40, 40), RGB(40, 160, 40), RGB(40, 40, 200), RGB(200, 160, 0)};

// A bar of coloured square cells, one row when docked along the top.
class CCellBar : public CControlBar {
public:
    int m_nCells = 4;
    COLORREF m_color = 0;

    BOOL Make(CWnd* pParent, UINT nID, LPCTSTR lpszTitle, COLORREF color)
    {
        m_color = color;
        LPCTSTR lpszClass =
            AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        return CWnd::Create(lpszClass, lpszTitle, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_FIXED,
                            CRect(0, 0, 0, 0), pParent, nID);
    }
    CSize CalcFixedLayout(BOOL, BOOL bHorz) override
    {
        return bHorz ? CSize(m_nCells * kCell + 8, kCell) : CSize(kCell, m_nCells * kCell + 8);
    }
    CSize CalcDynamicLayout(int, DWORD nMode) override
    {
        return CalcFixedLayout(FALSE, (nMode & (LM_HORZ | LM_HORZDOCK)) != 0);
    }
    // An empty end (8 pixels, where a gripper would be) and the cells.
    void DoPaint(CDC* pDC) override
    {
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
        const BOOL bHorz = rc.Width() >= rc.Height();
        for (int i = 0; i < m_nCells; ++i) {
            const CRect rcCell = bHorz ? CRect(8 + i * kCell + 2, 2, 8 + (i + 1) * kCell - 2, kCell - 2)
                                       : CRect(2, 8 + i * kCell + 2, kCell - 2, 8 + (i + 1) * kCell - 2);
            pDC->FillSolidRect(&rcCell, m_color);
        }
    }
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

class CBarFrame : public CFrameWnd {
public:
    CCellBar m_bars[3];

    BOOL Make()
    {
        if (!Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 600, 420)))
            return FALSE;
        const char* titles[] = {"First", "Second", "Floating"};
        for (int i = 0; i < 3; ++i) {
            if (!m_bars[i].Make(this, 0xE800 + static_cast<UINT>(i), titles[i], kColors[i]))
                return FALSE;
            m_bars[i].EnableDocking(CBRS_ALIGN_ANY);
        }
        EnableDocking(CBRS_ALIGN_ANY);
        DockControlBar(&m_bars[0], AFX_IDW_DOCKBAR_TOP);
        DockControlBar(&m_bars[1], AFX_IDW_DOCKBAR_TOP);
        FloatControlBar(&m_bars[2], CPoint(260, 250));
        RecalcLayout();
        return TRUE;
    }
    void PostNcDestroy() override {}
};

CRect ScreenRect(HWND hwnd)
{
    CRect rc;
    ::GetWindowRect(hwnd, &rc);
    return rc;
}

CMiniDockFrameWnd* MiniFrameOf(const CControlBar& bar)
{
    return dynamic_cast<CMiniDockFrameWnd*>(AfxGetParentFrame(&bar));
}

// Saves what the server shows in rc as a PNG file in the test's temporary
// folder; the path, or empty when it could not be written.
std::string SaveScreen(const RECT& rc, const char* name)
{
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rc.left, rc.top,
                                                   rc.right - rc.left, rc.bottom - rc.top);
    if (pixbuf == nullptr)
        return {};
    const std::string path = testing::TempDir() + name;
    const bool bSaved = gdk_pixbuf_save(pixbuf, path.c_str(), "png", nullptr, nullptr) != FALSE;
    g_object_unref(pixbuf);
    return bSaved ? path : std::string();
}

size_t CountColor(const Pixels& pixels, uint32_t rgb)
{
    return static_cast<size_t>(std::count(pixels.begin(), pixels.end(), rgb));
}

uint32_t Rgb(COLORREF c)
{
    return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

class GtkFloating : public GtkTest {
protected:
    void TearDown() override
    {
        if (m_frame.m_hWnd != nullptr)
            m_frame.DestroyWindow();
        GtkTest::TearDown();
    }

    // Runs our loop until cond holds and the server shows what was drawn.
    bool Await(const std::function<bool()>& cond)
    {
        return RunLoop([&] {
            ShowDrawn();
            return cond();
        });
    }

    CBarFrame m_frame;
};

}  // namespace

TEST_F(GtkFloating, DraggedByXdotoolAFloatingBarDocksOnTheTopEdgeAndADockedOneFloats)
{
    ASSERT_TRUE(m_frame.Make());
    CCellBar& floating = m_frame.m_bars[2];
    CCellBar& second = m_frame.m_bars[1];
    CMiniDockFrameWnd* pMini = MiniFrameOf(floating);
    ASSERT_NE(pMini, nullptr);
    const HWND hwndMini = pMini->m_hWnd;
    const CRect rcFrame = ScreenRect(m_frame.m_hWnd);
    const CRect rcScreen(0, 0, 700, 520);

    // The mini-frame is a utility top-level of its own on the server, the
    // bar's colour in it.
    ASSERT_TRUE(Await([&] {
        GdkWindow* window = m_host->WindowOf(hwndMini);
        const CRect rc = ScreenRect(floating.m_hWnd);
        return window != nullptr && CountColor(ReadScreen(rc), Rgb(kColors[2])) > 0;
    })) << "the floating bar never showed";
    GdkWindow* miniWindow = m_host->WindowOf(hwndMini);
    EXPECT_EQ(gdk_window_get_window_type(miniWindow), GDK_WINDOW_TOPLEVEL);
    EXPECT_EQ(gdk_window_get_type_hint(miniWindow), GDK_WINDOW_TYPE_HINT_UTILITY);
    EXPECT_EQ(::GetWindow(hwndMini, GW_OWNER), m_frame.m_hWnd);
    const std::string strBefore = SaveScreen(rcScreen, "gtk-floating-before.png");
    EXPECT_FALSE(strBefore.empty());

    // 1. The floating bar by its caption onto the frame's top edge, beside
    // the two docked bars; the outline is looked at before the release.
    const CRect rcMini = ScreenRect(hwndMini);
    CRect rcMiniClient;
    ::GetClientRect(hwndMini, &rcMiniClient);
    ::ClientToScreen(hwndMini, reinterpret_cast<POINT*>(&rcMiniClient.left));
    const CPoint ptCaption(rcMini.left + 10, (rcMini.top + rcMiniClient.top) / 2);
    CRect rcSecond = ScreenRect(second.m_hWnd);
    const CPoint ptTop(rcSecond.right + 60, rcSecond.top + 1);
    // One loop for the whole drag: the drag's own loop runs inside it, and
    // the release is sent from there once the outline was looked at.
    const CDockContext& context = *floating.m_pDockContext;
    testenv::CChildProcess press;
    testenv::CChildProcess release;
    StartTool(press,
              {"xdotool", "mousemove", Num(ptCaption.x), Num(ptCaption.y), "mousedown", "1", "mousemove",
               Num(ptCaption.x + 30), Num(ptCaption.y - 30), "mousemove", Num(ptTop.x), Num(ptTop.y)});
    enum class Phase { Dragging, Releasing } phase = Phase::Dragging;
    std::string strDuring;
    CRect rcOutline;
    DWORD dwOver = 0;
    bool bOutlineWindows = true;
    size_t nEdgePixels = 0;
    Pixels topEdge;
    const bool bDocked = RunLoop([&] {
        ShowDrawn();
        switch (phase) {
        case Phase::Dragging: {
            if (!press.Poll() || !context.m_bDragging || context.m_ptLast != ptTop
                || !context.m_outline.IsShown())
                return false;
            dwOver = context.m_dwOverDockStyle;
            rcOutline = context.m_outline.Rect();
            // Docked outlines are thin frames of windows of ours, over
            // everything, as override-redirect popups on the server.
            bOutlineWindows = true;
            for (int i = 0; i < 4; ++i) {
                const HWND hwndEdge = context.m_outline.Window(i);
                GdkWindow* edge = hwndEdge != nullptr ? m_host->WindowOf(hwndEdge) : nullptr;
                if (edge == nullptr || !::IsWindowVisible(hwndEdge)
                    || gdk_window_get_window_type(edge) != GDK_WINDOW_TEMP)
                    bOutlineWindows = false;
            }
            topEdge = ReadScreen(CRect(rcOutline.left, rcOutline.top, rcOutline.right, rcOutline.top + 1));
            nEdgePixels = CountColor(topEdge, Rgb(::GetSysColor(COLOR_3DDKSHADOW)));
            // The server may not have drawn the edges yet: look again at the
            // next step (the loop's time limit ends a wait for nothing).
            if (!bOutlineWindows || nEdgePixels != topEdge.size())
                return false;
            strDuring = SaveScreen(rcScreen, "gtk-floating-outline.png");
            StartTool(release, {"xdotool", "mouseup", "1"});
            phase = Phase::Releasing;
            return false;
        }
        case Phase::Releasing:
            return release.Poll() && !floating.IsFloating() && !context.m_bDragging;
        }
        return false;
    });
    if (!press.Poll())
        press.Wait(5000);
    if (phase == Phase::Releasing && !release.Poll())
        release.Wait(5000);
    ASSERT_TRUE(bDocked) << "the bar never docked (phase " << static_cast<int>(phase)
                         << ", xdotool: " << press.Output() << ")";
    EXPECT_EQ(dwOver, CBRS_ALIGN_TOP);
    EXPECT_TRUE(bOutlineWindows) << "the outline is four windows of ours, shown as popups";
    EXPECT_EQ(nEdgePixels, topEdge.size()) << "the outline's top edge shows on the server";
    EXPECT_EQ(floating.m_pDockBar != nullptr ? floating.m_pDockBar->GetDlgCtrlID() : 0,
              static_cast<int>(AFX_IDW_DOCKBAR_TOP));
    EXPECT_FALSE(context.m_outline.IsShown());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(context.m_outline.Window(i), nullptr) << "the outline's windows go with it";
    ASSERT_TRUE(Await([&] { return !::IsWindow(hwndMini); })) << "the empty mini-frame stayed";
    const CRect rcDocked = ScreenRect(floating.m_hWnd);
    EXPECT_TRUE(CRect().IntersectRect(&rcDocked, &rcFrame)) << "docked inside the frame";
    ASSERT_TRUE(Await([&] { return CountColor(ReadScreen(rcDocked), Rgb(kColors[2])) > 0; }))
        << "the docked bar's cells never showed on the server";

    // 2. The second bar off by its empty end into the frame's middle.
    rcSecond = ScreenRect(second.m_hWnd);
    const CPoint ptGrip(rcSecond.left + 3, rcSecond.top + kCell / 2);
    const CPoint ptAway((rcFrame.left + rcFrame.right) / 2, (rcFrame.top + rcFrame.bottom) / 2 + 40);
    testenv::CChildProcess drag;
    StartTool(drag,
              {"xdotool", "mousemove", Num(ptGrip.x), Num(ptGrip.y), "mousedown", "1", "mousemove",
               Num(ptGrip.x + 20), Num(ptGrip.y + 40), "mousemove", Num(ptAway.x), Num(ptAway.y), "mouseup",
               "1"});
    ASSERT_TRUE(Await([&] { return drag.Poll() && second.IsFloating(); }))
        << "the docked bar never floated (xdotool: " << drag.Output() << ")";
    CMiniDockFrameWnd* pNewMini = MiniFrameOf(second);
    ASSERT_NE(pNewMini, nullptr);
    const HWND hwndNewMini = pNewMini->m_hWnd;
    ASSERT_TRUE(Await([&] {
        return m_host->WindowOf(hwndNewMini) != nullptr
            && CountColor(ReadScreen(ScreenRect(second.m_hWnd)), Rgb(kColors[1])) > 0;
    })) << "the new mini-frame never showed";
    EXPECT_TRUE(ScreenRect(hwndNewMini).PtInRect(ptAway)) << "it floats under the pointer";
    EXPECT_EQ(ScreenRect(floating.m_hWnd), rcDocked) << "the bar left on the row stays where it was";
    CString strCaption;
    pNewMini->GetWindowText(strCaption);
    EXPECT_STREQ(strCaption, "Second");
    const std::string strAfter = SaveScreen(rcScreen, "gtk-floating-after.png");
    EXPECT_FALSE(strAfter.empty());
    std::printf("pictures: %s %s %s\n", strBefore.c_str(), strDuring.c_str(), strAfter.c_str());
}

namespace {

// Cells that wrap: as many columns as the last committed width allows.
class CWrapBar : public CCellBar {
public:
    int m_nColumns = 4;

    CSize Cells(int nColumns) const
    {
        nColumns = std::clamp(nColumns, 1, m_nCells);
        return CSize(nColumns * kCell, (m_nCells + nColumns - 1) / nColumns * kCell);
    }
    CSize CalcDynamicLayout(int nLength, DWORD nMode) override
    {
        if (nMode & (LM_HORZDOCK | LM_VERTDOCK))
            return CalcFixedLayout(FALSE, (nMode & LM_HORZDOCK) != 0);
        if (nMode & LM_MRUWIDTH)
            return Cells(m_nColumns);
        if (nMode & LM_COMMIT) {
            m_nColumns = std::clamp(nLength / kCell, 1, m_nCells);
            return Cells(m_nColumns);
        }
        return Cells(nLength / kCell);
    }
    void DoPaint(CDC* pDC) override
    {
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
        const int nColumns = std::max<int>(rc.Width() / kCell, 1);
        for (int i = 0; i < m_nCells; ++i) {
            const CRect rcCell(CPoint(i % nColumns * kCell + 2, i / nColumns * kCell + 2),
                               CSize(kCell - 4, kCell - 4));
            pDC->FillSolidRect(&rcCell, m_color);
        }
    }
};

class CWrapFrame : public CFrameWnd {
public:
    CWrapBar m_bar;

    BOOL Make()
    {
        if (!Create(nullptr, "Wrap", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(100, 100, 500, 400)))
            return FALSE;
        LPCTSTR lpszClass =
            AfxRegisterWndClass(CS_DBLCLKS, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        m_bar.m_color = kColors[3];
        if (!m_bar.CWnd::Create(lpszClass, "Wrapping", WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC,
                                CRect(0, 0, 0, 0), this, 0xE800))
            return FALSE;
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_ANY);
        FloatControlBar(&m_bar, CPoint(200, 250));
        return TRUE;
    }
    void PostNcDestroy() override {}
};

class GtkFloatingWrap : public GtkTest {
protected:
    void TearDown() override
    {
        if (m_frame.m_hWnd != nullptr)
            m_frame.DestroyWindow();
        GtkTest::TearDown();
    }
    CWrapFrame m_frame;
};

}  // namespace

TEST_F(GtkFloatingWrap, AMiniFrameSizedByItsBorderThroughTheDesktopWrapsItsBar)
{
    ASSERT_TRUE(m_frame.Make());
    CWrapBar& bar = m_frame.m_bar;
    CMiniDockFrameWnd* pMini = MiniFrameOf(bar);
    ASSERT_NE(pMini, nullptr);
    const HWND hwndMini = pMini->m_hWnd;
    ASSERT_TRUE(pMini->GetStyle() & WS_THICKFRAME);
    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        return m_host->WindowOf(hwndMini) != nullptr
            && CountColor(ReadScreen(ScreenRect(bar.m_hWnd)), Rgb(kColors[3])) > 0;
    }));
    // The frame may still be placed again by its layout: its place is taken
    // once it has stayed for a few turns of the loop.
    CRect rc = ScreenRect(hwndMini);
    int nSteady = 0;
    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        const CRect rcNow = ScreenRect(hwndMini);
        nSteady = rcNow == rc ? nSteady + 1 : 0;
        rc = rcNow;
        return nSteady >= 5;
    }));
    // The right border, dragged left by a little more than a cell: two
    // columns of two rows. A loaded machine may lose the press before the
    // frame takes it; a drag that left the bar as it was is tried again.
    const CPoint ptFrom(rc.right - 2, (rc.top + rc.bottom) / 2 + 4);
    const CPoint ptTo(ptFrom.x - kCell - 6, ptFrom.y);
    testenv::CChildProcess tools[2];
    bool bWrapped = false;
    for (int nTry = 0; nTry < 2 && !bWrapped; ++nTry) {
        if (nTry > 0 && (bar.m_nColumns != 3 || ScreenRect(hwndMini) != rc))
            break;
        testenv::CChildProcess& tool = tools[nTry];
        StartTool(tool, {"xdotool",     "mousemove", Num(ptFrom.x), Num(ptFrom.y),
                         "sleep",       "0.3",       "mousedown",   "1",
                         "sleep",       "0.2",       "mousemove",   Num(ptFrom.x - 10),
                         Num(ptFrom.y), "sleep",     "0.2",         "mousemove",
                         Num(ptTo.x),   Num(ptTo.y), "sleep",       "0.2",
                         "mouseup",     "1"});
        bWrapped = RunLoop([&] {
            ShowDrawn();
            CRect rcClient;
            ::GetClientRect(hwndMini, &rcClient);
            return tool.Poll() && bar.m_nColumns == 2 && rcClient.Size() == CSize(2 * kCell, 2 * kCell);
        });
    }
    CRect rcClient;
    ::GetClientRect(hwndMini, &rcClient);
    EXPECT_TRUE(bWrapped) << "columns " << bar.m_nColumns << ", client " << rcClient.Width() << " x "
                          << rcClient.Height() << " (xdotool: " << tools[0].Output() << tools[1].Output()
                          << ")";
    // Drawn anew at its last wrap: four cells, two a row.
    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        return CountColor(ReadScreen(ScreenRect(bar.m_hWnd)), Rgb(kColors[3]))
            == 4u * (kCell - 4) * (kCell - 4);
    })) << "the bar's cells on the server are not those of its wrap";
    const std::string strPicture = SaveScreen(CRect(0, 0, 700, 520), "gtk-floating-wrapped.png");
    std::printf("picture: %s\n", strPicture.c_str());
}

TEST_F(GtkFloating, PopupsStripsAndTipsArePopupWindowsWhileMiniFramesAreTopLevels)
{
    ASSERT_TRUE(m_frame.Make());
    struct Case {
        const char* id;
        LPCTSTR lpszClass;
        DWORD dwExStyle;
        DWORD dwStyle;
        GdkWindowType type;
    };
    LPCTSTR lpszPlain = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    const Case cases[] = {
        {"a tip", TOOLTIPS_CLASS, WS_EX_TOPMOST, WS_POPUP, GDK_WINDOW_TEMP},
        {"a popup list or strip", lpszPlain, WS_EX_TOOLWINDOW, WS_POPUP | WS_BORDER, GDK_WINDOW_TEMP},
        {"a colour popup", lpszPlain, WS_EX_TOOLWINDOW, WS_POPUP | WS_DLGFRAME, GDK_WINDOW_TEMP},
        {"a mini-frame", lpszPlain, WS_EX_TOOLWINDOW, WS_POPUP | WS_CAPTION | WS_SYSMENU,
         GDK_WINDOW_TOPLEVEL},
    };
    std::vector<HWND> windows;
    for (const Case& c : cases)
        windows.push_back(::CreateWindowEx(c.dwExStyle, c.lpszClass, "", c.dwStyle,
                                           120 + 40 * static_cast<int>(windows.size()), 300, 30, 20,
                                           m_frame.m_hWnd, nullptr, nullptr, nullptr));
    for (HWND hwnd : windows) {
        ASSERT_NE(hwnd, nullptr);
        ::ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    }
    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        return std::all_of(windows.begin(), windows.end(),
                           [&](HWND h) { return m_host->WindowOf(h) != nullptr; });
    }));
    for (size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(cases[i].id);
        EXPECT_EQ(gdk_window_get_window_type(m_host->WindowOf(windows[i])), cases[i].type);
        ::DestroyWindow(windows[i]);
    }
}
