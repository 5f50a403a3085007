// Window timers on the virtual clock: one WM_TIMER however many periods
// passed, the minimum period, replacing by id, and no message once a timer is
// killed or its window destroyed, even when it was due.
#include <gtest/gtest.h>

#include "tests/platform/user/WindowFixture.h"

using namespace wmtest;

namespace {

// Checks window and thread timers against a clock that the tests move by hand, so no real time
// passes. A test sets a timer, moves the clock and runs the message loop, then counts the WM_TIMER
// entries in the window's log or the calls of CountingTimerProc. AdvanceClock leaves due timers
// waiting until RunUntilIdle, which gives a test room to kill or replace them in between; Advance
// also delivers them along the way.
class Timers : public WindowTest {
protected:
    size_t TimerMessages(HWND hwnd) { return Log(hwnd, WM_TIMER).size(); }
};

TIMERPROC g_lastProcTimer = nullptr;
// A TIMERPROC is a plain function with no place for a test's own data, so the count is global and
// the test that uses it must reset it first.
UINT_PTR g_procCalls = 0;

void CALLBACK CountingTimerProc(HWND, UINT, UINT_PTR, DWORD)
{
    ++g_procCalls;
}

}  // namespace

TEST_F(Timers, ADueTimerGivesOneMessageHoweverManyPeriodsPassed)
{
    struct Row {
        const char* id;
        UINT period;
        DWORD elapsed;  // clock moved before the loop runs
        size_t expected;
    };
    // The limits are tested from both sides: 99 of 100 ms gives nothing and 100 gives one message.
    // Periods of 1 and 0 both come due at 10 ms.
    const Row rows[] = {
        {"not yet due", 100, 99, 0},
        {"exactly due", 100, 100, 1},
        {"ten periods late", 100, 1000, 1},
        {"below the minimum runs at 10 ms: not yet", 1, 9, 0},
        {"below the minimum runs at 10 ms: due", 1, 10, 1},
        {"zero period", 0, 10, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeTop("timer");
        m_driver.RunUntilIdle();
        SetTimer(hwnd, 1, row.period, nullptr);
        m_driver.Host().AdvanceClock(row.elapsed);
        m_driver.RunUntilIdle();
        EXPECT_EQ(TimerMessages(hwnd), row.expected);
        const auto log = Log(hwnd, WM_TIMER);
        for (const Logged& entry : log)
            EXPECT_EQ(entry.wParam, 1u);
        DestroyWindow(hwnd);
    }
}

TEST_F(Timers, AdvancingRunsEachPeriodAtItsTime)
{
    HWND hwnd = MakeTop("advance");
    std::vector<DWORD> times;
    SetHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The time is taken inside the handler, which shows when each message was handled and not
        // just how many came: 150, 300 and so on to 900. The seventh would fall at 1050, beyond
        // the 1000 advanced.
        if (message == WM_TIMER)
            times.push_back(GetTickCount());
        return std::nullopt;
    });
    const DWORD start = GetTickCount();
    SetTimer(hwnd, 5, 150, nullptr);
    m_driver.Advance(1000);
    ASSERT_EQ(times.size(), 6u);
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_EQ(times[i] - start, 150 * (i + 1));
    EXPECT_EQ(GetTickCount() - start, 1000u);
}

TEST_F(Timers, KilledReplacedOrOrphanedTimersSendNothing)
{
    struct Row {
        const char* id;
        std::function<void(HWND)> act;  // between setting the timer and running the loop
        size_t expected;
    };
    const Row rows[] = {
        {"killed while due", [](HWND h) { EXPECT_TRUE(KillTimer(h, 9)); }, 0},
        {"window destroyed while due", [](HWND h) { DestroyWindow(h); }, 0},
        {"replaced by a longer period", [](HWND h) { SetTimer(h, 9, 1000, nullptr); }, 0},
        {"another id killed", [](HWND h) { EXPECT_FALSE(KillTimer(h, 8)); }, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ClearLog();
        HWND hwnd = MakeTop("kill");
        m_driver.RunUntilIdle();
        SetTimer(hwnd, 9, 100, nullptr);
        // The timer is now due but its message has not been handled, the moment at which each row
        // acts.
        m_driver.Host().AdvanceClock(100);
        row.act(hwnd);
        m_driver.RunUntilIdle();
        EXPECT_EQ(TimerMessages(hwnd), row.expected);
        DestroyWindow(hwnd);
    }
}

TEST_F(Timers, ThreadTimersGetFreshIdsAndCallTheirProcedure)
{
    g_procCalls = 0;
    // With no window the id passed in is not kept; the returned one is what KillTimer needs.
    const UINT_PTR a = SetTimer(nullptr, 0, 20, CountingTimerProc);
    const UINT_PTR b = SetTimer(nullptr, 0, 20, CountingTimerProc);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    m_driver.Host().AdvanceClock(25);
    m_driver.RunUntilIdle();
    EXPECT_EQ(g_procCalls, 2u);
    EXPECT_TRUE(KillTimer(nullptr, a));
    // The clock now stands at 50 ms, so the second timer is due again and adds one call, while the
    // killed one adds none.
    m_driver.Host().AdvanceClock(25);
    m_driver.RunUntilIdle();
    EXPECT_EQ(g_procCalls, 3u);
    (void)g_lastProcTimer;
}

TEST_F(Timers, TheTickCountIsTheHostClock)
{
    const DWORD start = GetTickCount();
    m_driver.Host().AdvanceClock(1234);
    EXPECT_EQ(GetTickCount() - start, 1234u);
}
