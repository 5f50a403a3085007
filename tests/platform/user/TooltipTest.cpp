// The tooltip control on the virtual clock: a tip shows once the pointer has
// rested on a tool for the initial delay and hides after its time, on a
// press, a key, leaving the tool or the window, or when told; the text asked
// of the tool's window (TTN_NEEDTEXTA, then W; the 80-character buffer);
// its look; the tip kept on the screen, never activated and transparent to
// the mouse; and leave tracking that a tip or a transparent static under the
// pointer does not end.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Tooltip.h"
#include "tests/platform/user/ImageCheck.h"
#include "tests/platform/user/WindowFixture.h"
#include "tests/support/PixelCanvas.h"

namespace wmtest {
namespace {

// The tools SetUp adds. The tests pass these ids again, together with the window, to replace,
// delete or query the same tool.
constexpr UINT_PTR kSaveTool = 7;
constexpr UINT_PTR kOpenTool = 8;
// Client coordinates of m_top. The gap from x 60 to 70 belongs to neither tool, and {200, 200},
// where the tests park the pointer, lies outside both.
const RECT kSaveRect{10, 10, 60, 40};
const RECT kOpenRect{70, 10, 120, 40};

// The tip learns of the pointer and the keys through the relay in Pump, so a test has to send its
// input through Move or call Pump itself before it looks at the tip.
class Tooltips : public WindowTest {
protected:
    // The base fixture comes first because MakeTop depends on it. Running until idle at the end
    // leaves no creation messages in the queue when a test starts counting milliseconds.
    void SetUp() override
    {
        WindowTest::SetUp();
        m_top = MakeTop("tools");
        m_tip = CreateWindowEx(0, TOOLTIPS_CLASS, nullptr, WS_POPUP, 0, 0, 0, 0, m_top, nullptr, nullptr,
                               nullptr);
        ASSERT_NE(m_tip, nullptr);
        AddRectTool(kSaveTool, kSaveRect, "Save");
        AddRectTool(kOpenTool, kOpenRect, "Open");
        m_driver.RunUntilIdle();
    }

    // A null hwnd stands for m_top, and rc is in the client coordinates of whichever window is
    // used. Calling this again with the same window and id replaces the tool, so a test can use it
    // to restore or change one. A failed assertion here returns from the helper only; the calling
    // test goes on.
    void AddRectTool(UINT_PTR uId, RECT rc, LPCTSTR text, HWND hwnd = nullptr)
    {
        TOOLINFO ti;
        ti.hwnd = hwnd != nullptr ? hwnd : m_top;
        ti.uId = uId;
        ti.rect = rc;
        // The field is not const because the same structure also carries a buffer for text to be
        // written into, as with TTM_GETTOOLINFO.
        ti.lpszText = const_cast<LPTSTR>(text);
        ASSERT_TRUE(SendMessage(m_tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    }

    // Dispatches what is queued, relaying the mouse and key messages to the
    // tip first, as a window with tools does.
    void Pump()
    {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // The filter covers client mouse messages, non-client ones and key presses. Key
            // releases are dispatched without being relayed. The relay precedes DispatchMessage,
            // so the tip has already reacted to a press when the window handles it.
            if ((msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
                || (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCMBUTTONDBLCLK)
                || msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)
                SendMessage(m_tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    void Move(POINT pt, HWND hwnd = nullptr)
    {
        // The queue is pumped before returning, so the tip has seen the move and a following
        // Advance counts from it.
        m_driver.MoveMouse(hwnd != nullptr ? hwnd : m_top, pt);
        Pump();
    }
    bool Shown() const { return IsWindowVisible(m_tip) != FALSE; }
    std::string TipText() const
    {
        // The buffer is longer than any text used here, so GetWindowText cuts nothing and a wrong
        // length would show. The text can be read whether or not the tip is visible.
        char sz[256] = {};
        GetWindowText(m_tip, sz, static_cast<int>(sizeof sz));
        return sz;
    }
    RECT TipRect() const
    {
        // Screen coordinates, so client points have to go through ClientToScreen before they are
        // compared with it.
        RECT rc{};
        GetWindowRect(m_tip, &rc);
        return rc;
    }

    HWND m_top = nullptr;
    HWND m_tip = nullptr;
};

TEST_F(Tooltips, ShowsAfterTheDelayStillAndHidesAfterItsTime)
{
    EXPECT_EQ(GetDlgCtrlID(m_tip), 0);
    EXPECT_TRUE(GetWindowLong(m_tip, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    Move({20, 20});
    // 499 and then 1 pin the delay to the exact millisecond: a tip that came early fails the first
    // check, a late one the second.
    m_driver.Advance(499);
    EXPECT_FALSE(Shown()) << "not before 500 ms";
    m_driver.Advance(1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(TipText(), "Save");
    // Below the pointer, at its left.
    POINT pt{20, 20};
    ClientToScreen(m_top, &pt);
    EXPECT_EQ(TipRect().left, pt.x);
    // The pointer is at client y 20, so the top of the tip is level with client y 40.
    EXPECT_EQ(TipRect().top, pt.y + 20);
    EXPECT_EQ(GetActiveWindow(), m_top) << "the tip is never activated";
    // This span starts when the tip appears, not at the move: 4999 ms later it is still up, and at
    // 5000 it is gone.
    m_driver.Advance(4999);
    EXPECT_TRUE(Shown());
    m_driver.Advance(1);
    EXPECT_FALSE(Shown()) << "hidden after 5 s";
    m_driver.Advance(2000);
    EXPECT_FALSE(Shown()) << "not again while the pointer stays";
    // Out of the tool and back: the tip comes again.
    Move({200, 200});
    Move({21, 21});
    m_driver.Advance(500);
    EXPECT_TRUE(Shown());
}

TEST_F(Tooltips, TheDelayRunsFromTheLastMoveAndAnotherToolFollowsQuickly)
{
    // After the second wait 600 ms have passed since the first move but only 300 since the second,
    // so nothing shows. 200 more complete the 500 from {25, 22}.
    Move({20, 20});
    m_driver.Advance(300);
    Move({25, 22});
    m_driver.Advance(300);
    EXPECT_FALSE(Shown()) << "a move within the tool starts the wait again";
    m_driver.Advance(200);
    ASSERT_TRUE(Shown());
    // Crossing from Save to Open hides the first tip at once. The second then needs 100 ms instead
    // of 500, because a tip was showing when the pointer crossed.
    Move({80, 20});
    EXPECT_FALSE(Shown());
    m_driver.Advance(100);
    EXPECT_TRUE(Shown()) << "from a shown tip the next tool shows after the reshow delay";
    EXPECT_EQ(TipText(), "Open");
}

TEST_F(Tooltips, PressKeyLeavingAndRequestsHideTheTip)
{
    struct Case {
        const char* id;
        std::function<void()> act;
        bool bLatched;  // still hidden a second later with the pointer on the tool
    };
    const Case cases[] = {
        {"a press",
         [this] {
             m_driver.ButtonDown(m_top, {20, 20});
             Pump();
         },
         true},
        {"a key",
         [this] {
             // The key goes through the queue, so it reaches the tip as a relayed WM_KEYDOWN.
             m_driver.KeyDown('A');
             Pump();
         },
         true},
        {"leaving the tool",
         [this] {
             Move({200, 200});
         },
         false},
        {"leaving the window",
         [this] {
             // The point is in screen coordinates here, outside m_top. With no further mouse
             // message for m_top the tip has to notice the absence by itself, and the 100 ms give
             // it time to do so.
             m_driver.MoveMouseOnScreen({20, 20});
             Pump();
             m_driver.Advance(100);
         },
         false},
        {"TTM_POP", [this] { SendMessage(m_tip, TTM_POP, 0, 0); }, true},
        {"TTM_ACTIVATE FALSE", [this] { SendMessage(m_tip, TTM_ACTIVATE, FALSE, 0); }, true},
        {"TTM_DELTOOL",
         [this] {
             // The window and the id are enough to name the tool; no rectangle or text is needed.
             TOOLINFO ti;
             ti.hwnd = m_top;
             ti.uId = kSaveTool;
             SendMessage(m_tip, TTM_DELTOOL, 0, reinterpret_cast<LPARAM>(&ti));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each round undoes what the one before may have left: the tip is switched on again, the
        // Save tool is put back if it was deleted, and the pointer leaves the tool and returns so
        // that a latched tip can show once more.
        SendMessage(m_tip, TTM_ACTIVATE, TRUE, 0);
        AddRectTool(kSaveTool, kSaveRect, "Save");
        Move({200, 200});
        Move({20, 20});
        m_driver.Advance(500);
        ASSERT_TRUE(Shown());
        c.act();
        EXPECT_FALSE(Shown());
        if (c.bLatched) {
            // Twice the initial delay, so a wait that had been started again would have shown the
            // tip by now.
            m_driver.Advance(1000);
            EXPECT_FALSE(Shown());
        }
        // Released after every case, even those that pressed nothing, so that no button or key is
        // still down in the next round.
        m_driver.ButtonUp(m_top, {200, 200});
        m_driver.KeyUp('A');
        Pump();
    }
}

// The tool's window answers TTN_NEEDTEXT; the tip shows that answer.
TEST_F(Tooltips, CallbackTextComesFromTheToolsWindow)
{
    // Longer than the 80-character buffer, so copying 80 characters fills it and leaves no
    // terminating zero.
    static const char kLong[] = "0123456789012345678901234567890123456789012345678901234567890123456789"
                                "0123456789abcdef";
    struct Case {
        const char* id;
        std::function<void(NMHDR*)> answer;  // null: the window does not answer
        std::string expected;                // empty: no tip
    };
    const Case cases[] = {
        {"the buffer", [](NMHDR* p) { std::strcpy(reinterpret_cast<NMTTDISPINFOA*>(p)->szText, "Copy"); },
         "Copy"},
        {"a pointer to a text",
         [](NMHDR* p) { reinterpret_cast<NMTTDISPINFOA*>(p)->lpszText = const_cast<LPSTR>("Paste here"); },
         "Paste here"},
        {"a full buffer without its zero is cut to 79 characters",
         [](NMHDR* p) { std::memcpy(reinterpret_cast<NMTTDISPINFOA*>(p)->szText, kLong, 80); },
         std::string(kLong, 79)},
        {"the wide question when the narrow one has no answer",
         [](NMHDR* p) {
             // The narrow question comes to this same function first and is left unanswered. The
             // count of 7 is the six characters of the text and its zero; the accented letter
             // comes back as the single byte 0xE9 in the narrow text.
             if (p->code == TTN_NEEDTEXTW)
                 std::char_traits<char16_t>::copy(reinterpret_cast<NMTTDISPINFOW*>(p)->szText, u"Wide \u00e9",
                                                  7);
         },
         "Wide \xe9"},
        {"an ampersand is dropped, a doubled one kept",
         [](NMHDR* p) { std::strcpy(reinterpret_cast<NMTTDISPINFOA*>(p)->szText, "&Print && Go"); },
         "Print & Go"},
        {"no answer shows no tip", nullptr, ""},
    };
    // Replaces the fixed text of the Save tool, so each round below has to ask for it.
    AddRectTool(kSaveTool, kSaveRect, LPSTR_TEXTCALLBACK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<std::string> asked;
        // The handler holds references to asked and c, which live for one round only, so it must
        // be removed before the round ends. Returning nullopt leaves other messages to their usual
        // handling.
        SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (hwnd != m_top || message != WM_NOTIFY)
                return std::nullopt;
            // NMHDR is the first member of both text structures, so the answers can cast this
            // pointer to the one they fill in.
            auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
            EXPECT_EQ(pHdr->hwndFrom, m_tip);
            EXPECT_EQ(pHdr->idFrom, kSaveTool);
            asked.push_back(pHdr->code == TTN_NEEDTEXTA ? "A" : "W");
            if (c.answer)
                c.answer(pHdr);
            // The answer travels in the structure, not in this result.
            return 0;
        });
        // Leaving the tool and entering it again starts a new wait, and with it a new question.
        Move({200, 200});
        Move({20, 20});
        m_driver.Advance(500);
        EXPECT_EQ(Shown(), !c.expected.empty());
        if (!c.expected.empty()) {
            EXPECT_EQ(TipText(), c.expected);
        }
        // Asserted rather than expected, because front() on an empty vector is undefined. Only the
        // first question is fixed; how many follow is left open.
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.front(), "A");
        SetHandler(nullptr);
    }
}

TEST_F(Tooltips, ToolsAreFoundByWindowOrRectangleAndCanBeAsked)
{
    const HWND child = MakeChild(m_top, 40, {150, 10, 250, 40});
    TOOLINFO ti;
    // With this flag uId holds a window handle and the tool's area is that window, so no rectangle
    // is given.
    ti.uFlags = TTF_IDISHWND;
    ti.hwnd = m_top;
    ti.uId = reinterpret_cast<UINT_PTR>(child);
    ti.lpszText = const_cast<LPTSTR>("A child");
    ASSERT_TRUE(SendMessage(m_tip, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&ti)));
    // Save and Open from SetUp, and the child.
    EXPECT_EQ(SendMessage(m_tip, TTM_GETTOOLCOUNT, 0, 0), 3);
    // Adding a tool again replaces it.
    AddRectTool(kOpenTool, kOpenRect, "Open it");
    EXPECT_EQ(SendMessage(m_tip, TTM_GETTOOLCOUNT, 0, 0), 3);

    struct Case {
        const char* id;
        POINT pt;
        bool bHit;
        UINT_PTR uId;
        const char* text;
    };
    const Case cases[] = {
        {"a rectangle", {20, 20}, true, kSaveTool, "Save"},
        {"a replaced rectangle", {80, 30}, true, kOpenTool, "Open it"},
        {"a child control", {160, 20}, true, reinterpret_cast<UINT_PTR>(child), "A child"},
        {"between tools", {65, 20}, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // TTM_HITTEST writes the text of the tool it finds into this buffer, cleared for each case
        // so that no earlier text can match.
        char sz[80] = {};
        TTHITTESTINFO hit;
        hit.hwnd = m_top;
        hit.pt = c.pt;
        hit.ti.lpszText = sz;
        EXPECT_EQ(SendMessage(m_tip, TTM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) != 0, c.bHit);
        if (!c.bHit)
            continue;
        EXPECT_EQ(hit.ti.uId, c.uId);
        EXPECT_STREQ(sz, c.text);
        // Through real input too.
        Move({200, 200});
        Move(c.pt);
        m_driver.Advance(500);
        // The texts of the cases differ, so one left over from the previous round would not pass.
        EXPECT_EQ(TipText(), c.text);
    }
    // The window and the id select the tool; the control fills in the rectangle and copies the
    // text to the buffer given in lpszText.
    TOOLINFO info;
    info.hwnd = m_top;
    info.uId = kSaveTool;
    char sz[80] = {};
    info.lpszText = sz;
    ASSERT_TRUE(SendMessage(m_tip, TTM_GETTOOLINFO, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_STREQ(sz, "Save");
    EXPECT_EQ(info.rect.left, kSaveRect.left);
}

TEST_F(Tooltips, UpdatedTextShowsAtOnce)
{
    Move({20, 20});
    m_driver.Advance(500);
    ASSERT_EQ(TipText(), "Save");
    // Kept to show that the window is measured again for the longer text, not just given new
    // words.
    const LONG cxBefore = TipRect().right - TipRect().left;
    TOOLINFO ti;
    ti.hwnd = m_top;
    ti.uId = kSaveTool;
    ti.lpszText = const_cast<LPTSTR>("Save the whole document");
    // The clock does not move between this message and the checks, so the change cannot depend on
    // a new delay.
    SendMessage(m_tip, TTM_UPDATETIPTEXT, 0, reinterpret_cast<LPARAM>(&ti));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(TipText(), "Save the whole document");
    EXPECT_GT(TipRect().right - TipRect().left, cxBefore);
}

TEST_F(Tooltips, TheTipIsItsTextOnTheInfoColourInABlackFrame)
{
    Move({20, 20});
    m_driver.Advance(500);
    ASSERT_TRUE(Shown());
    // Lets the tip paint before its pixels are read.
    m_driver.RunUntilIdle();
    const RECT rc = TipRect();
    pixeltest::PixelCanvas canvas(rc.right - rc.left, rc.bottom - rc.top);
    ReadImage(m_tip, canvas);
    const COLORREF black = RGB(0, 0, 0);
    const COLORREF info = GetSysColor(COLOR_INFOBK);
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    // The frame is one pixel wide, so (1, 1) and (cx - 2, cy - 2) are the first pixels inside two
    // opposite corners.
    EXPECT_EQ(canvas.Pixel(1, 1), info);
    EXPECT_EQ(canvas.Pixel(cx - 2, cy - 2), info);
    // The frame all round, and the text inside it.
    const pixeltest::PixelSet frame = pixeltest::Frame(0, 0, cx, cy);
    const pixeltest::PixelSet notInfo = canvas.PixelsNot(info);
    // Counts pixels that are neither background nor frame. The threshold is low so that the check
    // does not depend on exact letter shapes.
    size_t nInside = 0;
    for (const auto& px : notInfo)
        nInside += frame.count(px) == 0 ? 1 : 0;
    for (const auto& px : frame)
        EXPECT_EQ(canvas.Pixel(px.first, px.second), black);
    EXPECT_GT(nInside, 20u) << "the text";
}

TEST_F(Tooltips, TheTipStaysOnTheScreen)
{
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* id;
        RECT rcWindow;
    };
    const Case cases[] = {
        {"at the right edge", {cxScreen - 200, 200, cxScreen, 400}},
        {"at the bottom edge", {200, cyScreen - 100, 600, cyScreen}},
        {"in the corner", {cxScreen - 200, cyScreen - 100, cxScreen, cyScreen}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const HWND top = MakeTop("edge", WS_POPUP | WS_VISIBLE, c.rcWindow);
        // The rectangle is larger than every window in the table, so the whole client area belongs
        // to the tool.
        AddRectTool(1, {0, 0, 1000, 1000}, "A tip long enough to reach past the edge", top);
        // Three pixels in from the right and bottom sides: {197, 197} for the first window, which
        // is 200 by 200. A tip placed below the pointer as usual could not fit in the corner.
        const POINT ptEdge{c.rcWindow.right - c.rcWindow.left - 3, c.rcWindow.bottom - c.rcWindow.top - 3};
        Move({10, 10}, top);
        Move(ptEdge, top);
        m_driver.Advance(500);
        ASSERT_TRUE(Shown());
        const RECT rc = TipRect();
        EXPECT_LE(rc.right, cxScreen);
        EXPECT_LE(rc.bottom, cyScreen);
        EXPECT_GE(rc.left, 0);
        EXPECT_GE(rc.top, 0);
        // Guards against a tip that meets the limits above only by being squashed or empty.
        EXPECT_GT(rc.right - rc.left, 50);
        DestroyWindow(top);
        // Clears what destroying the window left in the queue before the next one is made.
        Pump();
    }
}

// A tip under the pointer lets the mouse through; so does a static without
// SS_NOTIFY. Neither ends the leave tracking of the window beneath them.
TEST_F(Tooltips, LeaveTrackingLooksThroughTransparentWindows)
{
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    // A window in the screen's corner: the tip moved inside the screen
    // lands under the pointer.
    const HWND corner =
        MakeTop("corner", WS_POPUP | WS_VISIBLE, {cxScreen - 200, cyScreen - 60, cxScreen, cyScreen});
    // Fills the corner window, so the pointer is over this child wherever it is in that window.
    const HWND tracked = MakeChild(corner, 5, {0, 0, 200, 60});
    AddRectTool(2, {0, 0, 200, 60}, "A tip wide enough to cover the pointer", tracked);
    // This is 10 pixels above the bottom of the screen. A tip 20 pixels below the pointer would
    // start past the edge, so it has to be moved up over the pointer.
    const POINT pt{190, 50};
    // The pointer must already be inside: tracking requested for a window it is not over ends at
    // once with a leave.
    Move({10, 10}, tracked);
    TRACKMOUSEEVENT tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = tracked;
    ASSERT_TRUE(TrackMouseEvent(&tme));
    ClearLog();
    Move(pt, tracked);
    const HWND hwndActive = GetActiveWindow();
    m_driver.Advance(500);
    ASSERT_TRUE(Shown());
    POINT ptScreen = pt;
    ClientToScreen(tracked, &ptScreen);
    const RECT rcTip = TipRect();
    // These two are preconditions. Unless the tip covers the pointer and is the topmost window
    // there, the absence of a leave would prove nothing.
    ASSERT_TRUE(PtInRect(&rcTip, ptScreen)) << "the tip lies under the pointer";
    ASSERT_EQ(WindowFromPoint(ptScreen), m_tip) << "and above the windows";
    // The tip appearing under the pointer, and the pointer moving a pixel
    // over it: the tracked window hears the move, and no leave.
    const size_t nMovesBefore = Messages(tracked, {WM_MOUSEMOVE}).size();
    Move({pt.x - 1, pt.y}, tracked);
    m_driver.RunUntilIdle();
    EXPECT_EQ(Messages(tracked, {WM_MOUSELEAVE}).size(), 0u);
    EXPECT_EQ(Messages(tracked, {WM_MOUSEMOVE}).size(), nMovesBefore + 1);
    // The query returns the tracking still in force. Finding the same window in it shows that the
    // request survived, not merely that no leave was logged.
    TRACKMOUSEEVENT query;
    query.dwFlags = TME_QUERY;
    ASSERT_TRUE(TrackMouseEvent(&query));
    EXPECT_EQ(query.hwndTrack, tracked);
    EXPECT_EQ(GetActiveWindow(), hwndActive);

    struct Case {
        const char* id;
        DWORD dwStyle;
        bool bLeave;
    };
    const Case cases[] = {
        {"a static without SS_NOTIFY", 0, false},
        {"a static with SS_NOTIFY", SS_NOTIFY, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Covers x 20 to 80 and y 10 to 30 of the tracked window: {150, 40} is beside it and {30,
        // 15} on it.
        const HWND hStatic = CreateWindowEx(0, "Static", "label", WS_CHILD | WS_VISIBLE | c.dwStyle, 20, 10,
                                            60, 20, tracked, nullptr, nullptr, nullptr);
        Move({150, 40}, tracked);
        // Asked for in each round, because a leave uses up the request. The log is cleared
        // afterwards so that only the move onto the static is counted.
        ASSERT_TRUE(TrackMouseEvent(&tme));
        ClearLog();
        Move({30, 15}, tracked);
        m_driver.RunUntilIdle();
        EXPECT_EQ(Messages(tracked, {WM_MOUSELEAVE}).size(), c.bLeave ? 1u : 0u);
        DestroyWindow(hStatic);
    }
}

}  // namespace
}  // namespace wmtest
