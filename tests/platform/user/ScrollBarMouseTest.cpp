// Pressing a window's own scroll bars through the driver: the requests each
// part sends, their repeats on the virtual clock while held (and only while
// the pointer stays on the part), page repeats stopping at the thumb,
// dragging the thumb, a lost capture, and the size box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/user/ControlCodes.h"
#include "platform/user/ScrollBar.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/WindowFixture.h"

namespace wmtest {
namespace {

// Lets the handler tell the script's WM_TIMER from other timers on the same window.
constexpr UINT_PTR kScriptTimer = 77;

// Equality covers all three fields, so an expected request must also give the high word, which is
// 0 for SB_ENDSCROLL.
struct Request {
    DWORD nTime = 0;  // since the press
    int nCode = 0;
    int nPos = 0;  // the high word
    bool operator==(const Request&) const = default;
};

// Writes the log as one line for comparing and for failure messages, such as "LINEDOWN@200
// THUMBTRACK@10=12 ". The position appears just for the two thumb codes, so comparing texts
// ignores the high word of the others.
std::string Text(const std::vector<Request>& requests)
{
    // Indexed by the SB_ code itself, so the order must match SB_LINEUP (0) to SB_ENDSCROLL (8),
    // and a code has to lie in that range.
    static const char* const names[] = {"LINEUP",     "LINEDOWN", "PAGEUP", "PAGEDOWN", "THUMBPOSITION",
                                        "THUMBTRACK", "TOP",      "BOTTOM", "ENDSCROLL"};
    std::string s;
    for (const Request& r : requests) {
        s += names[r.nCode];
        s += "@" + std::to_string(r.nTime);
        if (r.nCode == SB_THUMBTRACK || r.nCode == SB_THUMBPOSITION)
            s += "=" + std::to_string(r.nPos);
        s += " ";
    }
    return s;
}

// A window with a vertical bar that scrolls as programs do: lines by one,
// pages by the page, the thumb to where it is dragged. Every request is
// logged with its time; steps of a script run at times after the press.
class ScrollBarMouse : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The handler works on the window it is given, because messages can arrive while MakeTop
        // has not yet returned and m_hwnd is still null.
        SetHandler([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (message == WM_TIMER && wParam == kScriptTimer)
                return RunScriptStep(hwnd);
            // A scroll bar control puts its own handle in lParam. A window's own bar sends 0, and
            // those requests are the ones logged here.
            if ((message != WM_VSCROLL && message != WM_HSCROLL) || lParam != 0)
                return std::nullopt;
            const int nBar = message == WM_VSCROLL ? SB_VERT : SB_HORZ;
            const int nCode = LOWORD(wParam);
            // The high word is widened as a signed 16-bit value, so 0xFFFF reads as -1 and not
            // 65535.
            const int nPos = static_cast<SHORT>(HIWORD(wParam));
            m_requests.push_back({GetTickCount() - m_nPressTime, nCode, nPos});
            // The drag position is read while the request is being handled, since it falls back to
            // the plain position once the drag is over. The -1 put in beforehand would show if the
            // call filled nothing in.
            if (nCode == SB_THUMBPOSITION) {
                SCROLLINFO si{sizeof si, SIF_TRACKPOS, 0, 0, 0, 0, -1};
                GetScrollInfo(hwnd, nBar, &si);
                m_nTrackPosAtRelease = si.nTrackPos;
            }
            // Position and page come from the bar itself, so the handler keeps no copy that could
            // go stale when a test changes the range.
            SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
            GetScrollInfo(hwnd, nBar, &si);
            int nNew = si.nPos;
            switch (nCode) {
            case SB_LINEUP:
                --nNew;
                break;
            case SB_LINEDOWN:
                ++nNew;
                break;
            case SB_PAGEUP:
                nNew -= static_cast<int>(si.nPage);
                break;
            case SB_PAGEDOWN:
                nNew += static_cast<int>(si.nPage);
                break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION:
                nNew = nPos;
                break;
            default:
                break;
            }
            // The new position goes in unchecked and the bar clamps it: a line up from 0 asks for
            // -1 and stays at 0. SB_ENDSCROLL sets the same position again.
            SetScrollPos(hwnd, nBar, nNew, TRUE);
            return 0;
        });
        // Both bars are made so that the corner between them has a size box. The client area is
        // measured once with both showing, and the points on the bar depend on it.
        m_hwnd = MakeTop("scroll", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL);
        GetClientRect(m_hwnd, &m_rcClient);
        // A page of 10 in 0..99 makes 90 the last position, which the drag tests count on.
        SetRange(99, 10, 0);
    }

    // SIF_ALL replaces page and position together with the range, so rows that share the window
    // start from a known state.
    void SetRange(int nMax, UINT nPage, int nPos)
    {
        SCROLLINFO si{sizeof si, SIF_ALL, 0, nMax, nPage, nPos, 0};
        SetScrollInfo(m_hwnd, SB_VERT, &si, TRUE);
    }

    // Points of the vertical bar in client coordinates: y from its top.
    POINT OnBar(int y) const { return POINT{m_rcClient.right + GetSystemMetrics(SM_CXVSCROLL) / 2, y}; }
    // The bar runs beside the client area and ends with it, so the client height is also the bar's
    // length.
    int BarLength() const { return m_rcClient.bottom; }

    // The thumb's edges in this record are measured from the bar's top, as is the y given to
    // OnBar, so the two can be compared directly.
    SCROLLBARINFO Info() const
    {
        SCROLLBARINFO info{};
        info.cbSize = sizeof info;
        GetScrollBarInfo(m_hwnd, OBJID_VSCROLL, &info);
        return info;
    }

    // Presses at a point, then runs the steps, each at its time after the
    // press (they queue input or look; a timer's 10 ms apart at least), and
    // runs the loop to its end.
    void PressAndRun(POINT pt, std::vector<std::pair<DWORD, std::function<void()>>> steps)
    {
        // The steps must come in ascending order of time, because they are taken from the front
        // one after another.
        m_script.assign(steps.begin(), steps.end());
        m_driver.MoveMouse(m_hwnd, pt);
        m_driver.RunUntilIdle();
        // Taken before the button goes down, so that the first request is logged at time 0.
        m_nPressTime = GetTickCount();
        m_driver.ButtonDown(m_hwnd, pt);
        // The script starts from inside the capture loop, since the driver's loop below does not
        // return to the test while the button is held. A press that starts no such loop leaves the
        // answer pending, and the first check after the run catches it.
        m_driver.AnswerModal(platform::ModalKind::Capture, [this](HWND) { ScheduleNext(); });
        m_driver.RunUntilIdle();
        EXPECT_EQ(m_driver.PendingAnswers(), 0u);
        EXPECT_TRUE(m_script.empty()) << "steps left when the loop ended";
        // Whichever way the run ended, the capture must have been given back.
        EXPECT_EQ(m_driver.Capture(), nullptr);
    }

    // Sets a timer for the next step alone. The delay is counted from now but aimed at a time
    // after the press, so a late step does not push back the ones behind it: at 320, a step due at
    // 330 gets 10 ms. An overdue step gets 0, where the unsigned subtraction would wrap to a huge
    // delay.
    void ScheduleNext()
    {
        if (m_script.empty())
            return;
        const DWORD elapsed = GetTickCount() - m_nPressTime;
        const DWORD due = m_script.front().first;
        SetTimer(m_hwnd, kScriptTimer, due > elapsed ? due - elapsed : 0, nullptr);
    }

    LRESULT RunScriptStep(HWND hwnd)
    {
        // A timer set with SetTimer keeps firing until killed, so it goes before the step runs;
        // otherwise it could fire again for the same step.
        KillTimer(hwnd, kScriptTimer);
        if (m_script.empty())
            return 0;
        // The step leaves the queue before it runs, so messages it sends from within find just the
        // steps still to come.
        auto step = std::move(m_script.front().second);
        m_script.pop_front();
        step();
        ScheduleNext();
        return 0;
    }

    HWND m_hwnd = nullptr;
    // Measured in SetUp and not updated, so it holds as long as the window keeps its size and both
    // bars.
    RECT m_rcClient{};
    DWORD m_nPressTime = 0;
    std::vector<Request> m_requests;
    // Stays at -1 until an SB_THUMBPOSITION arrives.
    int m_nTrackPosAtRelease = -1;
    std::deque<std::pair<DWORD, std::function<void()>>> m_script;
};

// Checks codes and the resulting position. The times of repeats are left to the tests that hold
// the button.
TEST_F(ScrollBarMouse, EachPartSendsItsRequestThenEndScroll)
{
    struct Row {
        const char* id;
        int nStartPos;
        int y;  // along the bar; negative from its end
        std::vector<int> codes;
        int nEndPos;
    };
    const int cy = GetSystemMetrics(SM_CYVSCROLL);
    // Half an arrow in is the middle of an arrow, and two pixels past an arrow is on the track.
    // Position 50 of 90 keeps the thumb well away from both ends, so those points do not hit it.
    const Row rows[] = {
        {"the up arrow", 50, cy / 2, {SB_LINEUP, SB_ENDSCROLL}, 49},
        {"the down arrow", 50, -cy / 2, {SB_LINEDOWN, SB_ENDSCROLL}, 51},
        {"the track above the thumb", 50, cy + 2, {SB_PAGEUP, SB_ENDSCROLL}, 40},
        {"the track below the thumb", 50, -cy - 2, {SB_PAGEDOWN, SB_ENDSCROLL}, 60},
        {"the up arrow at the top still asks", 0, cy / 2, {SB_LINEUP, SB_ENDSCROLL}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        SetRange(99, 10, row.nStartPos);
        m_requests.clear();
        // A negative y counts back from the bar's end: -8 on a bar of 200 is 192.
        const POINT pt = OnBar(row.y >= 0 ? row.y : BarLength() + row.y);
        // Released at 10 ms, long before the first repeat at 200, so each part sends its request
        // once.
        PressAndRun(pt, {{10, [&] { m_driver.ButtonUp(m_hwnd, pt); }}});
        std::vector<int> codes;
        for (const Request& r : m_requests)
            codes.push_back(r.nCode);
        EXPECT_EQ(codes, row.codes) << Text(m_requests);
        EXPECT_EQ(GetScrollPos(m_hwnd, SB_VERT), row.nEndPos);
        EXPECT_EQ(Info().rgstate[1] & STATE_SYSTEM_PRESSED, 0u) << "nothing looks held after the release";
    }
}

TEST_F(ScrollBarMouse, DisabledArrowsAndBarsSendNothing)
{
    struct Row {
        const char* id;
        UINT arrows;
        bool bNoScroll;
        int y;
    };
    const int cy = GetSystemMetrics(SM_CYVSCROLL);
    const Row rows[] = {
        {"a disabled down arrow", ESB_DISABLE_DOWN, false, -cy / 2},
        {"a disabled bar's track", ESB_DISABLE_BOTH, false, cy + 4},
        {"a bar with nothing to scroll", ESB_ENABLE_BOTH, true, cy + 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Undoes the row before: the range needs scrolling again, then both arrows are enabled.
        SetRange(99, 10, 50);
        EnableScrollBar(m_hwnd, SB_VERT, ESB_ENABLE_BOTH);
        if (row.bNoScroll) {
            SCROLLINFO si{sizeof si, SIF_RANGE | SIF_PAGE | SIF_DISABLENOSCROLL, 0, 9, 10, 0, 0};
            SetScrollInfo(m_hwnd, SB_VERT, &si, TRUE);
        }
        // For the last row this asks for enabled arrows after the range has left nothing to
        // scroll, so that bar has to stay silent because of its range.
        EnableScrollBar(m_hwnd, SB_VERT, row.arrows);
        m_requests.clear();
        const POINT pt = OnBar(row.y >= 0 ? row.y : BarLength() + row.y);
        // No answer is registered for a capture loop here, since a disabled part must not start
        // one.
        m_driver.Click(m_hwnd, pt);
        m_driver.RunUntilIdle();
        EXPECT_TRUE(m_requests.empty()) << Text(m_requests);
        EXPECT_EQ(m_driver.Capture(), nullptr);
    }
}

TEST_F(ScrollBarMouse, AHeldArrowRepeatsOnlyWhileThePointerStaysOnIt)
{
    const int cy = GetSystemMetrics(SM_CYVSCROLL);
    const POINT arrow = OnBar(BarLength() - cy / 2);
    const POINT away{m_rcClient.right / 2, m_rcClient.bottom / 2};
    std::vector<bool> pressed;
    // Entry 5 of rgstate is the lower arrow, the one being held.
    auto look = [&] { pressed.push_back((Info().rgstate[5] & STATE_SYSTEM_PRESSED) != 0); };
    // The pointer leaves at 320, after the repeat at 300, and is back at 420. The look due at 425
    // comes a little later, as a timer waits at least 10 ms, but still before the repeat at 450.
    PressAndRun(arrow,
                {
                    {10, look},
                    {320, [&] { m_driver.MoveMouse(m_hwnd, away); }},
                    {330, look},
                    {420, [&] { m_driver.MoveMouse(m_hwnd, arrow); }},
                    {425, look},
                    {520, [&] { m_driver.ButtonUp(m_hwnd, arrow); }},
                });
    // The first repeat comes after 200 ms and the next ones every 50. The ticks at 350 and 400
    // fall while the pointer is away and send nothing. The rhythm is not restarted by its return,
    // so the next request comes at 450 and not 200 ms after 420.
    const std::vector<Request> expected = {
        {0, SB_LINEDOWN, 0},   {200, SB_LINEDOWN, 0}, {250, SB_LINEDOWN, 0},  {300, SB_LINEDOWN, 0},
        {450, SB_LINEDOWN, 0}, {500, SB_LINEDOWN, 0}, {520, SB_ENDSCROLL, 0},
    };
    EXPECT_EQ(Text(m_requests), Text(expected));
    EXPECT_EQ(pressed, (std::vector<bool>{true, false, true}));
    // Six line requests went out, each moving the position by one from 0.
    EXPECT_EQ(GetScrollPos(m_hwnd, SB_VERT), 6);
}

TEST_F(ScrollBarMouse, AHeldTrackPagesUntilTheThumbReachesThePointer)
{
    struct Row {
        const char* id;
        int nStartPos;
        bool bDown;
    };
    // Position 90 is the end of 0..99 with a page of 10, so the second row starts with the thumb
    // at the bottom.
    const Row rows[] = {{"down from the top", 0, true}, {"up from the end", 90, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        SetRange(99, 10, row.nStartPos);
        m_requests.clear();
        // Two thirds of the way along, from where the thumb starts.
        const int y = row.bDown ? BarLength() * 2 / 3 : BarLength() / 3;
        // Held for two seconds, far longer than the thumb needs to arrive, so repeats that failed
        // to stop would show up in the log.
        PressAndRun(OnBar(y), {{2000, [&] { m_driver.ButtonUp(m_hwnd, OnBar(y)); }}});

        ASSERT_GE(m_requests.size(), 3u) << Text(m_requests);
        // The last request is SB_ENDSCROLL; the ones before it must all be pages.
        const int nPages = static_cast<int>(m_requests.size()) - 1;
        for (int i = 0; i < nPages; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(m_requests[i].nCode, row.bDown ? SB_PAGEDOWN : SB_PAGEUP);
            // The press pages at 0, then come 200, 250, 300 and so on: for i = 1, 150 + 50 = 200.
            EXPECT_EQ(m_requests[i].nTime, i == 0 ? 0u : 150u + 50u * i);
        }
        EXPECT_EQ(m_requests.back(), (Request{2000, SB_ENDSCROLL, 0}));
        // The thumb has come to the pointer, and one page less had not.
        const SCROLLBARINFO info = Info();
        const int yBar = y;
        EXPECT_LE(info.xyThumbTop, yBar);
        EXPECT_GT(info.xyThumbBottom, yBar);
        // Moves back by one page of 10 to see where the thumb was before the last request. It must
        // have been short of the pointer then, or that page was one too many.
        SetScrollPos(m_hwnd, SB_VERT, GetScrollPos(m_hwnd, SB_VERT) + (row.bDown ? -10 : 10), TRUE);
        const SCROLLBARINFO before = Info();
        EXPECT_TRUE(row.bDown ? before.xyThumbBottom <= yBar : before.xyThumbTop > yBar);
    }
}

TEST_F(ScrollBarMouse, TheThumbFollowsThePointerAndLandsOnRelease)
{
    const SCROLLBARINFO start = Info();
    const int nThumb = start.xyThumbBottom - start.xyThumbTop;
    // Gripping the middle leaves room on both sides, so the press lands on the thumb and not on
    // the track.
    const int yGrab = start.xyThumbTop + nThumb / 2;
    std::vector<int> tops;
    auto look = [&] { tops.push_back(Info().xyThumbTop); };
    // The second move goes far past the bar's end and the third comes back, which shows that the
    // thumb keeps its distance from the grip and does not drift after being stopped.
    PressAndRun(OnBar(yGrab),
                {
                    {10, [&] { m_driver.MoveMouse(m_hwnd, OnBar(yGrab + 30)); }},
                    {20, look},
                    {30, [&] { m_driver.MoveMouse(m_hwnd, OnBar(yGrab + 1000)); }},
                    {40, look},
                    {50, [&] { m_driver.MoveMouse(m_hwnd, OnBar(yGrab + 40)); }},
                    {60, look},
                    {70, [&] { m_driver.ButtonUp(m_hwnd, OnBar(yGrab + 40)); }},
                });
    // The lowest top the thumb can have: its lower edge then touches the lower arrow.
    const int nEnd = BarLength() - start.dxyLineButton - nThumb;
    ASSERT_EQ(tops.size(), 3u);
    // While dragged, the thumb follows pixel by pixel and is not rounded to a position.
    EXPECT_EQ(tops[0], start.xyThumbTop + 30) << "the thumb moves with the pointer";
    EXPECT_EQ(tops[1], nEnd) << "and stops at the track's end";
    EXPECT_EQ(tops[2], start.xyThumbTop + 40);

    // Three drags, the final position and the end of the scroll make at least five.
    ASSERT_GE(m_requests.size(), 5u) << Text(m_requests);
    std::vector<int> tracked;
    for (const Request& r : m_requests) {
        if (r.nCode == SB_THUMBTRACK)
            tracked.push_back(r.nPos);
    }
    ASSERT_EQ(tracked.size(), 3u) << Text(m_requests);
    EXPECT_GT(tracked[0], 0);
    // 99 - 10 + 1 = 90, with the page reaching the maximum.
    EXPECT_EQ(tracked[1], 90) << "the track's end is the last position";
    EXPECT_GT(tracked[2], tracked[0]);
    EXPECT_LT(tracked[2], 90);
    const size_t n = m_requests.size();
    // The release sends the final position first and SB_ENDSCROLL after it, both at the time of
    // the release, and the position is the one last tracked.
    EXPECT_EQ(m_requests[n - 2], (Request{70, SB_THUMBPOSITION, tracked[2]}));
    EXPECT_EQ(m_requests[n - 1], (Request{70, SB_ENDSCROLL, 0}));
    EXPECT_EQ(m_nTrackPosAtRelease, tracked[2]);
    EXPECT_EQ(GetScrollPos(m_hwnd, SB_VERT), tracked[2]);
    // The thumb lands on the nearest position to where it was let go: at
    // most half a position's pixels away.
    const int nMovable = nEnd - start.dxyLineButton;
    // Half of one position's share of the movable pixels, rounded up. With 200 pixels for 90
    // steps, (200 + 179) / 180 gives 2.
    const int nSnap = (nMovable + 2 * 90 - 1) / (2 * 90);
    EXPECT_LE(std::abs(Info().xyThumbTop - (start.xyThumbTop + 40)), nSnap);
}

TEST_F(ScrollBarMouse, ALostCaptureEndsTheRunWithoutAThumbPosition)
{
    const SCROLLBARINFO start = Info();
    const int yGrab = (start.xyThumbTop + start.xyThumbBottom) / 2;
    PressAndRun(OnBar(yGrab),
                {
                    {10, [&] { m_driver.MoveMouse(m_hwnd, OnBar(yGrab + 30)); }},
                    {20, [&] { SendMessage(m_hwnd, WM_CANCELMODE, 0, 0); }},
                });
    // One drag and the end of the scroll, with no SB_THUMBPOSITION between them.
    ASSERT_EQ(m_requests.size(), 2u) << Text(m_requests);
    EXPECT_EQ(m_requests[0].nCode, SB_THUMBTRACK);
    EXPECT_EQ(m_requests[1], (Request{20, SB_ENDSCROLL, 0}));
    // Position and drag position start out different, 0 and -1, so they cannot agree unless the
    // call fills them in.
    SCROLLINFO si{sizeof si, SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, -1};
    GetScrollInfo(m_hwnd, SB_VERT, &si);
    EXPECT_EQ(si.nTrackPos, si.nPos) << "nothing is dragged any more";
}

TEST_F(ScrollBarMouse, TheSizeBoxSizesASizableWindow)
{
    RECT before;
    GetWindowRect(m_hwnd, &before);
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int cy = GetSystemMetrics(SM_CYHSCROLL);
    // Half a bar past the client area in both directions is the middle of the corner between the
    // bars.
    const POINT box{m_rcClient.right + cx / 2, m_rcClient.bottom + cy / 2};
    POINT screen = box;
    ClientToScreen(m_hwnd, &screen);
    // WM_NCHITTEST takes screen coordinates, while the driver's mouse calls take the client point.
    EXPECT_EQ(SendMessage(m_hwnd, WM_NCHITTEST, 0, MAKELONG(screen.x, screen.y)), HTGROWBOX);
    m_driver.MoveMouse(m_hwnd, box);
    m_driver.ButtonDown(m_hwnd, box);
    m_driver.MoveMouse(m_hwnd, POINT{box.x + 30, box.y + 20});
    // The release comes from inside the sizing loop, so the loop is already running when it has to
    // end.
    m_driver.AnswerModal(platform::ModalKind::Capture, [&](HWND) {
        m_driver.ButtonUp(m_hwnd, POINT{box.x + 30, box.y + 20});
    });
    m_driver.RunUntilIdle();
    RECT after;
    GetWindowRect(m_hwnd, &after);
    // The right and lower edges move by just as much as the pointer did, 30 and 20.
    EXPECT_EQ(after.right - before.right, 30);
    EXPECT_EQ(after.bottom - before.bottom, 20);
    // A press on the size box belongs to neither bar.
    EXPECT_TRUE(m_requests.empty());
}

}  // namespace
}  // namespace wmtest
