// The class library's tooltips through pre-translation: a bar's tools (its
// OnToolHitTest) shown by the thread's tip with the frame's default text
// (the part after "\n", cut to 80 characters), a frame's own range of tool
// ids beyond the strings, the flyby prompt in the status line, presses and
// keys ending tips and prompts, a toolbar's buttons as tools (its hot
// button kept while its tip lies under the pointer), a window's child
// controls as tools, and CToolTipCtrl with relayed messages.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/mfc/CmdUI.h"
#include "platform/mfc/ControlBar.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/ToolBar.h"
#include "platform/mfc/ToolBarCtrl.h"
#include "platform/mfc/ToolTipCtrl.h"
#include "platform/user/Keyboard.h"
#include "platform/user/SystemValues.h"
#include "resources/PlatformIds.h"
#include "tests/data/TestStringIds.h"
#include "tests/platform/mfc/WndFixture.h"

using namespace mfctest;

namespace {

// Drives simulated mouse and key input through the library's pre-translation and checks which tip
// text and status-line prompt come out. A test moves the pointer with Move, which empties the
// queue through Pump, then advances the driver's clock to the delay under test and reads the
// window texts. Pump offers a message to an optional relay control, then to the pre-translation
// walk, and dispatches it only if neither ended it there. Callback tips get their text from a
// TTN_NEEDTEXT notification, which the small frame, pane and host classes answer. Windows belong
// to stack objects or fixture members, so they are destroyed explicitly before those go.
class ToolTips : public WndTest {
protected:
    // Dispatches what is queued after the class library's pre-translation
    // walk, as the application's loop does.
    void Pump()
    {
        MSG msg;
        // PeekMessage returns at once when the queue is empty, which ends the loop. Unlike
        // GetMessage it reports WM_QUIT like any other message, hence the separate check.
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT)
                break;
            // The relay comes before the walk, because a message the walk consumes is not
            // dispatched and the tip control would miss it.
            if (m_pRelayTo != nullptr)
                m_pRelayTo->RelayEvent(&msg);
            if (CWnd::WalkPreTranslateTree(nullptr, &msg))
                continue;
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    // Takes pt in the client coordinates of hWnd and pumps at once, so the move has been through
    // pre-translation before a test advances the clock.
    void Move(HWND hWnd, POINT pt)
    {
        m_driver.MoveMouse(hWnd, pt);
        Pump();
    }
    // Finds the tip by window class alone, so a test that makes its own CToolTipCtrl asks that
    // object's handle instead.
    HWND Tip() const { return m_driver.Find({.className = CString(TOOLTIPS_CLASS)}); }
    // A tip window can exist and be hidden between tools, so finding it is not enough.
    bool TipShown() const { return Tip() != nullptr && ::IsWindowVisible(Tip()); }
    static std::string Text(HWND hWnd)
    {
        char sz[256] = {};
        ::GetWindowText(hWnd, sz, static_cast<int>(sizeof sz));
        return sz;
    }

    // While set, Pump hands it each message before the walk. The fixture outlives a test's local
    // control, so the test must set this back to null before the control goes.
    CToolTipCtrl* m_pRelayTo = nullptr;  // not owned
};

// A frame that answers its own tool ids from 90000 up (a bar's cells) and
// leaves the rest to the class library.
class CTipFrame : public CFrameWnd {
public:
    BOOL Make() { return Create(nullptr, "tips", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)); }
    // Frames delete themselves with their windows; these live on the stack.
    void PostNcDestroy() override {}
    afx_msg BOOL OnCellTip(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
    {
        // Both codes are mapped to this handler, but only the ANSI one is answered here; the wide
        // one and lower ids go to the base class. The check also keeps the subtraction below from
        // wrapping.
        if (pNMHDR->idFrom < 90000 || pNMHDR->code != TTN_NEEDTEXTA)
            return CFrameWnd::OnToolTipText(nID, pNMHDR, pResult);
        const std::string text = "Symbol " + std::to_string(pNMHDR->idFrom - 90000);
        // szText holds 80 characters. "Symbol " and the longest 64-bit number need 28 with the
        // terminator, so the copy fits.
        std::strcpy(reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR)->szText, text.c_str());
        return TRUE;
    }
    // Calls the library's own handler without going through the message map, so OnCellTip does not
    // step in and the result shows what the default does, even for ids above 90000.
    BOOL Tip(NMHDR* pNMHDR) { return OnToolTipText(0, pNMHDR, nullptr); }
    DECLARE_MESSAGE_MAP()
};

// The range is compared with the id the tip window notifies under, which is 0, and not with the
// tool's id. Tool 90003 therefore reaches OnCellTip although it is above 0xFFFF (65535); the
// handler reads it from idFrom.
BEGIN_MESSAGE_MAP(CTipFrame, CFrameWnd)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnCellTip)
ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnCellTip)
END_MESSAGE_MAP()

// A bar 30 pixels high with buttons that are rectangles of command ids.
class CTipBar : public CControlBar {
public:
    struct Button {
        UINT nID;
        CRect rc;
    };
    // Rectangles are in the bar's client coordinates. The tests name a button by its position
    // here, and the hit test takes the first match.
    std::vector<Button> m_buttons;

    // The rectangle is empty because the frame's RecalcLayout places and sizes the bar from
    // CalcFixedLayout.
    BOOL Make(CWnd* pParent, DWORD dwBarStyle)
    {
        // A system colour passed as a class brush has 1 added to it, so that colour 0 does not
        // look like a null brush.
        LPCTSTR lpszClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
        return CWnd::Create(lpszClass, nullptr, WS_CHILD | WS_VISIBLE | dwBarStyle, CRect(0, 0, 0, 0),
                            pParent, AFX_IDW_TOOLBAR);
    }
    // Keeps the base class's width and fixes only the height, so the buttons at y 5 to 25 fit
    // inside.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override
    {
        CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
        size.cy = 30;
        return size;
    }
    // The base class leaves this to its derived bars. These buttons are bare rectangles with no
    // state to update.
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
    // Returns the command id under the point, or -1 for none. pTI may be null when the caller
    // wants only the hit, so it is filled on request.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override
    {
        for (const Button& button : m_buttons) {
            // PtInRect leaves out the right and bottom edges: with a button from x 10 to 40, x 39
            // hits and x 40 misses.
            if (!button.rc.PtInRect(point))
                continue;
            if (pTI != nullptr) {
                pTI->hwnd = m_hWnd;
                pTI->uId = button.nID;
                pTI->rect = button.rc;
                // Makes the tip ask for its text by notification, with uId coming back as idFrom.
                // This is how the frame gets to supply it.
                pTI->lpszText = LPSTR_TEXTCALLBACK;
            }
            return static_cast<INT_PTR>(button.nID);
        }
        return -1;
    }
};

constexpr UINT kCellTool = 90003;

// A frame with a flyby bar along its top and a hidden status line.
class BarTips : public ToolTips {
protected:
    void SetUp() override
    {
        ToolTips::SetUp();
        ASSERT_TRUE(m_frame.Make());
        // The frame finds its status line by this child id, so a plain window will do, and its
        // window text is the prompt. It stays hidden because only the text is read.
        m_hStatus = ::CreateWindowEx(0, kPlainClass, "", WS_CHILD, 0, 0, 10, 10, m_frame.m_hWnd,
                                     reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_STATUS_BAR)),
                                     nullptr, nullptr);
        // Positions 0 to 3 are used by the tests: tip and prompt, overlong tip, the frame's own
        // id, prompt only. Gaps of 10 pixels separate them, and x 300 lies beyond them all.
        m_bar.m_buttons = {{IDS_TEST_PROMPT, CRect(10, 5, 40, 25)},
                           {IDS_TEST_LONGTIP, CRect(50, 5, 80, 25)},
                           {kCellTool, CRect(90, 5, 120, 25)},
                           {IDS_TEST_PROMPTONLY, CRect(130, 5, 160, 25)}};
        ASSERT_TRUE(m_bar.Make(&m_frame, CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY));
        m_frame.RecalcLayout();
        m_driver.RunUntilIdle();
        ASSERT_EQ(::GetActiveWindow(), m_frame.m_hWnd);
    }
    void TearDown() override
    {
        m_bar.DestroyWindow();
        m_frame.DestroyWindow();
        ToolTips::TearDown();
    }
    // Button 0, from (10, 5) to (40, 25), gives (25, 15).
    CPoint Centre(int nButton) const
    {
        return m_bar.m_buttons[static_cast<size_t>(nButton)].rc.CenterPoint();
    }
    std::string Status() const { return Text(m_hStatus); }

    CTipFrame m_frame;
    CTipBar m_bar;
    HWND m_hStatus = nullptr;
};

TEST_F(BarTips, ABarsToolShowsTheFramesTipTextAfterTheDelay)
{
    struct Case {
        const char* id;
        int nButton;
        std::string expected;  // empty: no tip
    };
    const Case cases[] = {
        {"the part after the newline", 0, "Open"},
        {"cut to the 80-character buffer", 1,
         "0123456789012345678901234567890123456789012345678901234567890123456789abcdefghi"},
        {"a frame's own id beyond the strings, through the tip's id 0", 2, "Symbol 3"},
        {"a string without a tip shows none", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // This point is on no button, so each case starts without a current tool and waits the
        // full delay.
        Move(m_bar.m_hWnd, {300, 15});
        Move(m_bar.m_hWnd, Centre(c.nButton));
        // The two steps pin the delay from both sides: hidden at 499, decided at 500.
        m_driver.Advance(499);
        EXPECT_FALSE(TipShown());
        m_driver.Advance(1);
        EXPECT_EQ(TipShown(), !c.expected.empty());
        if (!c.expected.empty()) {
            EXPECT_EQ(Text(Tip()), c.expected);
        }
    }
    // One tip for the thread, a popup of the frame with the id 0.
    EXPECT_EQ(m_driver.FindAll({.className = CString(TOOLTIPS_CLASS)}).size(), 1u);
    EXPECT_EQ(::GetDlgCtrlID(Tip()), 0);
    EXPECT_EQ(::GetWindow(Tip(), GW_OWNER), m_frame.m_hWnd);
    // Showing tips must not take the activation from the frame.
    EXPECT_EQ(::GetActiveWindow(), m_frame.m_hWnd);
}

TEST_F(BarTips, TheFramesDefaultTextIsTheStringsSecondPartInEitherForm)
{
    // The control's id is also a string id, so a tool given as a window handle can be traced:
    // handle, then control id, then string, then "Open".
    const HWND hChild = ::CreateWindowEx(0, kPlainClass, "", WS_CHILD, 0, 0, 10, 10, m_frame.m_hWnd,
                                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(IDS_TEST_PROMPT)),
                                         nullptr, nullptr);
    struct Case {
        const char* id;
        UINT_PTR idFrom;
        UINT uFlags;
        // Handled does not mean that there is text: the separator and the missing string return
        // TRUE with an empty tip.
        BOOL bHandled;
        std::string expected;
    };
    const Case cases[] = {
        {"a command's tip", IDS_TEST_PROMPT, 0, TRUE, "Open"},
        {"a control as the tool: its id", reinterpret_cast<UINT_PTR>(hChild), TTF_IDISHWND, TRUE, "Open"},
        {"a separator (id 0)", 0, 0, TRUE, ""},
        {"a missing string", IDS_TEST_MISSING, 0, TRUE, ""},
        {"a longer tip is cut", IDS_TEST_LONGTIP, 0, TRUE,
         "0123456789012345678901234567890123456789012345678901234567890123456789abcdefghi"},
        {"an id beyond 0xFFFF is left to the frame", 100000 + IDS_TEST_PROMPT, 0, FALSE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TOOLTIPTEXTA tttA;
        tttA.hdr.code = TTN_NEEDTEXTA;
        tttA.hdr.idFrom = c.idFrom;
        tttA.uFlags = c.uFlags;
        tttA.lpszText = tttA.szText;
        EXPECT_EQ(m_frame.Tip(&tttA.hdr), c.bHandled);
        EXPECT_EQ(std::string(tttA.szText), c.expected);
        TOOLTIPTEXTW tttW;
        tttW.hdr.code = TTN_NEEDTEXTW;
        tttW.hdr.idFrom = c.idFrom;
        tttW.uFlags = c.uFlags;
        tttW.lpszText = tttW.szText;
        EXPECT_EQ(m_frame.Tip(&tttW.hdr), c.bHandled);
        // The expected text is plain ASCII, so widening it character by character gives the right
        // UTF-16.
        EXPECT_EQ(std::u16string(tttW.szText), std::u16string(c.expected.begin(), c.expected.end()));
    }
}

TEST_F(BarTips, FlybyShowsTheButtonsPromptInTheStatusLineAndTheIdlePromptOnLeaving)
{
    Move(m_bar.m_hWnd, Centre(0));
    // The prompt's wait is 300, shorter than the tip's 500, so it appears first.
    m_driver.Advance(299);
    EXPECT_EQ(Status(), "") << "a short wait first";
    m_driver.Advance(1);
    EXPECT_EQ(Status(), "Opens a note");
    // From a prompt to the next button at once.
    Move(m_bar.m_hWnd, Centre(3));
    // The clock has not moved: once a prompt is up, the next button's prompt replaces it without a
    // wait.
    EXPECT_EQ(Status(), "Only a prompt");
    // Between buttons: the idle prompt.
    Move(m_bar.m_hWnd, {300, 15});
    EXPECT_EQ(Status(), "Ready");
    Move(m_bar.m_hWnd, Centre(0));
    // The idle prompt ended that quick mode, so the same button has to wait 300 again.
    EXPECT_EQ(Status(), "Ready");
    m_driver.Advance(300);
    EXPECT_EQ(Status(), "Opens a note");
    // Off the bar: WM_MOUSELEAVE brings the idle prompt back.
    Move(m_frame.m_hWnd, {200, 150});
    Pump();
    EXPECT_EQ(Status(), "Ready");
    // Longer than both waits, to show that no pending timer brings the prompt back after the
    // pointer has left.
    m_driver.Advance(1000);
    EXPECT_EQ(Status(), "Ready");
}

TEST_F(BarTips, APressOrAKeyEndsTheTip)
{
    Move(m_bar.m_hWnd, Centre(0));
    m_driver.Advance(500);
    ASSERT_TRUE(TipShown());
    // The press is only queued here; the tip ends when Pump takes it through pre-translation.
    m_driver.ButtonDown(m_bar.m_hWnd, Centre(0));
    Pump();
    EXPECT_FALSE(TipShown());
    // Twice the delay, with the pointer still on the same button.
    m_driver.Advance(1000);
    EXPECT_FALSE(TipShown()) << "not again over the pressed button";
    m_driver.ButtonUp(m_bar.m_hWnd, Centre(0));
    Pump();
    // Another button, then a key wherever the focus is.
    Move(m_bar.m_hWnd, Centre(3));
    // Passing over a button that has no tip makes button 0 a new tool again, so its tip can return
    // after the press.
    m_driver.Advance(500);
    Move(m_bar.m_hWnd, Centre(0));
    m_driver.Advance(500);
    ASSERT_TRUE(TipShown());
    ASSERT_EQ(Status(), "Opens a note");
    // Shift alone types no character and starts no command, so the key press itself is what ends
    // the tip and the prompt.
    m_driver.KeyDown(VK_SHIFT);
    Pump();
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(Status(), "Ready");
    m_driver.KeyUp(VK_SHIFT);
    Pump();
}

// A strip of n 16 x 15 light grey images.
HBITMAP MakeGreyStrip(int nImages)
{
    // With null bits the pixels are undefined until the fill below. Two images make a bitmap 32
    // pixels wide.
    const HBITMAP hbm = ::CreateBitmap(16 * nImages, 15, 1, 32, nullptr);
    const HDC hdc = ::CreateCompatibleDC(nullptr);
    // The previous object is kept and selected back before the DC is deleted, since a bitmap
    // should not leave here still selected.
    const HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    const RECT rcAll{0, 0, 16 * nImages, 15};
    const HBRUSH hGrey = ::CreateSolidBrush(RGB(192, 192, 192));
    ::FillRect(hdc, &rcAll, hGrey);
    ::DeleteObject(hGrey);
    ::SelectObject(hdc, hOld);
    ::DeleteDC(hdc);
    // The caller owns the bitmap from here on.
    return hbm;
}

// A toolbar along the bottom of a frame at the bottom of the screen: its tip
// is moved up over the pointer, and the button stays hot under it.
TEST_F(ToolTips, AToolBarsButtonsAreToolsWithTheirCommands)
{
    const int cxScreen = ::GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = ::GetSystemMetrics(SM_CYSCREEN);
    CTipFrame frame;
    // The frame is 300 by 200 and ends exactly at the screen's lower edge. As a popup without a
    // caption or border, its client area reaches that edge too, leaving no room for a tip below
    // the pointer.
    ASSERT_TRUE(frame.Create(nullptr, "tool tips", WS_POPUP | WS_VISIBLE,
                             CRect(cxScreen / 2, cyScreen - 200, cxScreen / 2 + 300, cyScreen)));
    const HWND hStatus = ::CreateWindowEx(0, kPlainClass, "", WS_CHILD, 0, 0, 10, 10, frame.m_hWnd,
                                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_STATUS_BAR)),
                                          nullptr, nullptr);
    CToolBar bar;
    const UINT ids[] = {IDS_TEST_PROMPT, 0, IDS_TEST_PROMPTONLY};
    ASSERT_TRUE(
        bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY));
    // Two images serve three entries, because the id 0 makes a separator, which takes no image.
    ASSERT_TRUE(bar.SetBitmap(MakeGreyStrip(2)));
    ASSERT_TRUE(bar.SetButtons(ids, 3));
    frame.RecalcLayout();
    m_driver.RunUntilIdle();
    CRect rcButton;
    bar.GetItemRect(0, &rcButton);
    // Two pixels above the button's lower edge: still on the button, and so near the screen's edge
    // that the tip moved up must cover the point.
    const CPoint ptLow(rcButton.CenterPoint().x, rcButton.bottom - 2);

    struct Case {
        const char* id;
        int nIndex;
        std::string tip;     // empty: none
        std::string prompt;  // in the status line after the wait
    };
    const Case cases[] = {
        {"a button", 0, "Open", "Opens a note"},
        {"a separator", 1, "", ""},
        {"a button without a tip", 2, "", "Only a prompt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Leaving the bar can write the idle prompt, so the status text is cleared after this
        // move. In the other order the separator's case could read "Ready" instead of nothing.
        Move(frame.m_hWnd, {150, 50});
        ::SetWindowText(hStatus, "");
        CRect rc;
        bar.GetItemRect(c.nIndex, &rc);
        Move(bar.m_hWnd, rc.CenterPoint());
        // Covers both the prompt's wait of 300 and the tip's 500.
        m_driver.Advance(500);
        EXPECT_EQ(TipShown(), !c.tip.empty());
        if (!c.tip.empty()) {
            EXPECT_EQ(Text(Tip()), c.tip);
        }
        EXPECT_EQ(Text(hStatus), c.prompt);
    }

    Move(frame.m_hWnd, {150, 50});
    Move(bar.m_hWnd, ptLow);
    ASSERT_EQ(::SendMessage(bar.GetToolBarCtrl().GetSafeHwnd(), TB_GETHOTITEM, 0, 0), 0);
    m_driver.Advance(500);
    ASSERT_TRUE(TipShown());
    CRect rcTip;
    ::GetWindowRect(Tip(), &rcTip);
    // GetWindowRect answers in screen coordinates, so the client point has to be converted before
    // the two are compared.
    CPoint ptScreen = ptLow;
    bar.ClientToScreen(&ptScreen);
    ASSERT_TRUE(rcTip.PtInRect(ptScreen)) << "the tip lies under the pointer";
    // A one-pixel move with the tip in the way must still count as staying on button 0: hot item,
    // tip and prompt all remain.
    Move(bar.m_hWnd, {ptLow.x + 1, ptLow.y});
    m_driver.RunUntilIdle();
    EXPECT_EQ(::SendMessage(bar.GetToolBarCtrl().GetSafeHwnd(), TB_GETHOTITEM, 0, 0), 0);
    EXPECT_TRUE(TipShown());
    EXPECT_EQ(Text(hStatus), "Opens a note");
    bar.DestroyWindow();
    frame.DestroyWindow();
}

// A window whose tooltips are on: its child controls are the tools, disabled
// ones too, and the window answers for them.
class CToolPane : public CWnd {
public:
    afx_msg BOOL OnTip(UINT, NMHDR* pNMHDR, LRESULT*)
    {
        auto* pTTT = reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR);
        // Answers only when the tool is a window, since idFrom is then a handle. FALSE leaves
        // other tools unanswered here.
        if ((pTTT->uFlags & TTF_IDISHWND) == 0)
            return FALSE;
        const int nID = ::GetDlgCtrlID(reinterpret_cast<HWND>(pNMHDR->idFrom));
        std::strcpy(pTTT->szText, ("control " + std::to_string(nID)).c_str());
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

// The 0 is the id of the notifying tip window, not of a tool.
BEGIN_MESSAGE_MAP(CToolPane, CWnd)
ON_NOTIFY_EX(TTN_NEEDTEXTA, 0, OnTip)
END_MESSAGE_MAP()

TEST_F(ToolTips, AWindowsChildControlsAreItsTools)
{
    CToolPane pane;
    ASSERT_TRUE(pane.CreateEx(0, AfxRegisterWndClass(0), "pane", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                              300, 200, nullptr, nullptr));
    const HWND hEnabled = ::CreateWindowEx(0, "Button", "one", WS_CHILD | WS_VISIBLE, 10, 10, 60, 24,
                                           pane.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(41)),
                                           nullptr, nullptr);
    const HWND hDisabled =
        ::CreateWindowEx(0, "Button", "two", WS_CHILD | WS_VISIBLE | WS_DISABLED, 100, 10, 60, 24,
                         pane.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(42)), nullptr, nullptr);
    // From here the window's hit test reports its child controls as tools, with no AddTool for
    // each.
    ASSERT_TRUE(pane.EnableToolTips());
    m_driver.RunUntilIdle();
    struct Case {
        const char* id;
        HWND hWnd;
        POINT pt;
        std::string expected;
    };
    // A disabled window gets no mouse input, so its case sends the move to the pane: (110, 20)
    // lies inside the button placed at (100, 10). The enabled button takes the move itself, so its
    // (5, 5) is in its own coordinates.
    const Case cases[] = {
        {"a control", hEnabled, {5, 5}, "control 41"},
        {"a disabled control", pane.m_hWnd, {110, 20}, "control 42"},
        {"no control", pane.m_hWnd, {200, 100}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Move(pane.m_hWnd, {250, 150});
        Move(c.hWnd, c.pt);
        m_driver.Advance(500);
        EXPECT_EQ(TipShown(), !c.expected.empty());
        if (!c.expected.empty()) {
            EXPECT_EQ(Text(Tip()), c.expected);
        }
    }
    (void)hDisabled;
    pane.DestroyWindow();
}

// A dialog's own tip control: tools added for controls and rectangles, the
// messages relayed to it.
class CTipHost : public CWnd {
public:
    // Only tools added with a text callback ask here. The rectangle added with id 5 gives "area
    // 5"; the button brings its own text.
    afx_msg BOOL OnTip(UINT, NMHDR* pNMHDR, LRESULT*)
    {
        std::strcpy(reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR)->szText,
                    ("area " + std::to_string(pNMHDR->idFrom)).c_str());
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTipHost, CWnd)
ON_NOTIFY_EX(TTN_NEEDTEXTA, 0, OnTip)
END_MESSAGE_MAP()

TEST_F(ToolTips, AToolTipCtrlShowsItsToolsFromRelayedMessages)
{
    CTipHost host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                              300, 200, nullptr, nullptr));
    CWnd button;
    ASSERT_TRUE(button.Attach(
        ::CreateWindowEx(0, "Button", "one", WS_CHILD | WS_VISIBLE, 10, 10, 60, 24, host.m_hWnd,
                         reinterpret_cast<HMENU>(static_cast<UINT_PTR>(1017)), nullptr, nullptr)));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&host));
    tip.Activate(TRUE);
    ASSERT_TRUE(tip.AddTool(&button, "Click me"));
    const CRect rcArea(100, 50, 200, 100);
    // A part of the host's client area as a tool: the rectangle bounds it and 5 is its id. The
    // later move to (150, 70) falls inside.
    ASSERT_TRUE(tip.AddTool(&host, LPSTR_TEXTCALLBACK, &rcArea, 5));
    EXPECT_EQ(tip.GetToolCount(), 2);
    m_pRelayTo = &tip;
    m_driver.RunUntilIdle();

    Move(button.m_hWnd, {5, 5});
    m_driver.Advance(499);
    EXPECT_FALSE(::IsWindowVisible(tip.m_hWnd));
    m_driver.Advance(1);
    ASSERT_TRUE(::IsWindowVisible(tip.m_hWnd));
    EXPECT_EQ(Text(tip.m_hWnd), "Click me");
    // A tip already on show takes the new text at once, without another wait.
    tip.UpdateTipText("Press me", &button);
    EXPECT_EQ(Text(tip.m_hWnd), "Press me");
    // Removing the tool whose tip is showing hides the tip, and the count falls from 2 to 1.
    tip.DelTool(&button);
    EXPECT_FALSE(::IsWindowVisible(tip.m_hWnd));
    EXPECT_EQ(tip.GetToolCount(), 1);

    Move(host.m_hWnd, {150, 70});
    m_driver.Advance(500);
    ASSERT_TRUE(::IsWindowVisible(tip.m_hWnd));
    EXPECT_EQ(Text(tip.m_hWnd), "area 5");
    // Relaying stops before the control is destroyed, so a later Pump cannot reach it.
    m_pRelayTo = nullptr;
    tip.DestroyWindow();
    // The wrapper lets go of the button first; the window itself is then destroyed with its
    // parent.
    button.Detach();
    host.DestroyWindow();
}

}  // namespace
