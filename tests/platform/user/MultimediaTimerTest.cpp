// Multimedia timers on the virtual clock: one-shot and periodic beats, the
// refused arguments, callbacks on the UI thread from whatever loop runs, and
// no callback once timeKillEvent has returned, however the kill comes.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/user/ModalLoop.h"
#include "platform/user/MultimediaTimer.h"
#include "tests/platform/user/WindowFixture.h"

using namespace wmtest;

namespace {

// Sets timers whose callback, Record, adds a Call to g_calls, then moves the virtual clock and
// checks who was called, when and on which thread. The records and the hook g_inCallback are
// globals because the callback is a plain function, so the fixture resets them around each test.
// m_driver.Advance moves the clock and lets due timers run, while Host().AdvanceClock moves the
// clock alone, which lets a test step in between a timer falling due and its callback.
struct Call {
    UINT id = 0;
    DWORD_PTR user = 0;
    DWORD time = 0;
    bool bUiThread = false;
};

std::vector<Call> g_calls;
// Set in SetUp to the thread that runs the test, which is also the one that drives the loops.
std::thread::id g_uiThread;
// What a callback does after recording itself (kill timers, ...).
std::function<void(UINT)> g_inCallback;

// Records the call before running the hook, so a callback that kills its own timer is still
// counted.
void CALLBACK Record(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR)
{
    g_calls.push_back({id, user, timeGetTime(), std::this_thread::get_id() == g_uiThread});
    if (g_inCallback)
        g_inCallback(id);
}

class MultimediaTimers : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        g_calls.clear();
        g_inCallback = {};
        g_uiThread = std::this_thread::get_id();
    }
    void TearDown() override
    {
        // Emptied before the base class tears down, so a callback that runs there finds no hook
        // left from the test.
        g_inCallback = {};
        WindowTest::TearDown();
    }
    // Counts by id alone: a later timer that was given a freed id would be counted with the
    // earlier one.
    size_t CallsOf(UINT id) const
    {
        return static_cast<size_t>(
            std::count_if(g_calls.begin(), g_calls.end(), [id](const Call& c) { return c.id == id; }));
    }
};

}  // namespace

TEST_F(MultimediaTimers, OneShotAndPeriodicTimersBeatOnTheHostClock)
{
    struct Row {
        const char* id;
        UINT delay;
        UINT flags;
        DWORD span;                   // the driver advances this far
        std::vector<DWORD> expected;  // call times after the start
    };
    const Row rows[] = {
        {"one-shot before its time", 250, TIME_ONESHOT, 249, {}},
        {"one-shot at its time", 250, TIME_ONESHOT, 250, {250}},
        {"one-shot fires once", 250, TIME_ONESHOT, 2000, {250}},
        {"periodic every 150 ms", 150, TIME_PERIODIC, 600, {150, 300, 450, 600}},
        {"periodic, kill flag accepted", 100, TIME_PERIODIC | TIME_KILL_SYNCHRONOUS, 250, {100, 200}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        g_calls.clear();
        // The clock runs on from row to row, so call times are taken relative to this start.
        const DWORD start = timeGetTime();
        const UINT id = timeSetEvent(row.delay, 5, Record, 77, row.flags);
        ASSERT_NE(id, 0u);
        // The end of the span counts: a 250 ms one-shot is silent after 249 and called after 250,
        // and a 150 ms period over 600 gives four calls, the last at 600.
        m_driver.Advance(row.span);
        std::vector<DWORD> times;
        for (const Call& c : g_calls) {
            times.push_back(c.time - start);
            EXPECT_EQ(c.id, id);
            EXPECT_EQ(c.user, 77u);
            EXPECT_TRUE(c.bUiThread);
        }
        EXPECT_EQ(times, row.expected);
        // Stops the periodic timers and the one-shot that hasn't fired yet, which would otherwise
        // call into the next row. The result isn't checked, because a one-shot that has fired may
        // already be gone.
        timeKillEvent(id);
        EXPECT_EQ(platform::CountMultimediaTimers(), 0u);
    }
}

TEST_F(MultimediaTimers, APeriodicTimerFarBehindIsCalledOnce)
{
    const UINT id = timeSetEvent(150, 5, Record, 0, TIME_PERIODIC);
    // Six beats of 150 ms fall due within 1000 ms, but nothing runs until the next line, and the
    // missed beats become one call.
    m_driver.Host().AdvanceClock(1000);
    m_driver.RunUntilIdle();
    EXPECT_EQ(CallsOf(id), 1u);
    // Exactly one more beat fits by 1150 ms, whether beats are counted from the start (1050, then
    // 1200) or from the late call (1150).
    m_driver.Advance(150);
    EXPECT_EQ(CallsOf(id), 2u);
    timeKillEvent(id);
}

TEST_F(MultimediaTimers, BadArgumentsAreRefused)
{
    struct Row {
        const char* id;
        UINT delay;
        LPTIMECALLBACK proc;
        UINT flags;
    };
    const Row rows[] = {
        {"no delay", 0, Record, TIME_ONESHOT},
        {"delay beyond the maximum", kMultimediaTimerMaxDelay + 1, Record, TIME_ONESHOT},
        {"no callback", 100, nullptr, TIME_PERIODIC},
        {"event set", 100, Record, TIME_CALLBACK_EVENT_SET},
        {"event pulse", 100, Record, TIME_CALLBACK_EVENT_PULSE | TIME_PERIODIC},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(timeSetEvent(row.delay, 0, row.proc, 0, row.flags), 0u);
    }
    EXPECT_EQ(platform::CountMultimediaTimers(), 0u);
    EXPECT_EQ(timeKillEvent(12345), MMSYSERR_INVALPARAM);
    const UINT id = timeSetEvent(10, 0, Record, 0, TIME_ONESHOT);
    EXPECT_EQ(timeKillEvent(id), MMSYSERR_NOERROR);
    // The first kill freed the id, so the second finds no timer.
    EXPECT_EQ(timeKillEvent(id), MMSYSERR_INVALPARAM);
}

TEST_F(MultimediaTimers, NoCallbackRunsAfterTheKillReturns)
{
    struct Row {
        const char* id;
        UINT flags;
        // Runs once both timers are due; a and b are their ids.
        std::function<void(UINT a, UINT b)> act;
        size_t expectedA;
        size_t expectedB;
    };
    const Row rows[] = {
        {"killed while due", TIME_PERIODIC, [](UINT a, UINT) { timeKillEvent(a); }, 0, 1},
        {"killed after its message left the queue", TIME_ONESHOT,
         [](UINT a, UINT) {
             // Both timers are due and a was set first, so its message is the first one taken.
             // Killing a between PeekMessage and DispatchMessage must turn the message already in
             // hand into one that calls nothing.
             MSG msg;
             ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
             EXPECT_EQ(msg.wParam, a);
             EXPECT_EQ(timeKillEvent(a), MMSYSERR_NOERROR);
             DispatchMessage(&msg);
         },
         0, 1},
        {"periodic killed after its message left the queue", TIME_PERIODIC,
         [](UINT a, UINT) {
             MSG msg;
             ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
             timeKillEvent(a);
             DispatchMessage(&msg);
         },
         0, 1},
        {"kills itself in its callback", TIME_PERIODIC,
         [](UINT a, UINT) {
             // The hook runs after act has returned, in the later Advance, so it holds a by value.
             g_inCallback = [a](UINT id) {
                 if (id == a)
                     timeKillEvent(a);
             };
         },
         1, 1},
        {"first callback kills the other due one", TIME_ONESHOT,
         [](UINT a, UINT b) {
             // Relies on a being called before b when both are due at the same time.
             g_inCallback = [a, b](UINT id) {
                 if (id == a)
                     timeKillEvent(b);
             };
         },
         1, 0},
        {"a message outlives its timer and the id is given again", TIME_ONESHOT,
         [](UINT a, UINT) {
             MSG msg;
             ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
             timeKillEvent(a);
             // A new timer may take the freed id; the old message calls nothing.
             const UINT again = timeSetEvent(500, 0, Record, 0, TIME_ONESHOT);
             DispatchMessage(&msg);
             timeKillEvent(again);
         },
         0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        g_calls.clear();
        g_inCallback = {};
        const UINT a = timeSetEvent(100, 0, Record, 0, row.flags);
        const UINT b = timeSetEvent(100, 0, Record, 0, row.flags);
        // Makes both timers due without dispatching anything, so act runs before either callback.
        m_driver.Host().AdvanceClock(100);
        row.act(a, b);
        // Long enough for a periodic timer that wrongly survived its kill to beat again and spoil
        // the count.
        m_driver.Advance(350);
        g_inCallback = {};
        EXPECT_EQ(CallsOf(a), row.expectedA);
        // A periodic b goes on beating during the Advance, so its count is cut to called (1) or
        // not called (0).
        EXPECT_EQ(std::min<size_t>(CallsOf(b), 1), row.expectedB);
        timeKillEvent(a);
        timeKillEvent(b);
    }
}

TEST_F(MultimediaTimers, CallbacksRunInsideModalLoops)
{
    HWND hwnd = MakeTop("loop");
    const UINT id = timeSetEvent(150, 5, Record, 0, TIME_PERIODIC);
    // A loop that ends on the third call: only the timers can end it.
    const bool bEnded =
        platform::RunModalLoop(platform::ModalKind::Other, hwnd, [] { return g_calls.size() >= 3; });
    EXPECT_TRUE(bEnded);
    // The condition is met at the third call, and the loop must end before a fourth beat.
    EXPECT_EQ(CallsOf(id), 3u);
    timeKillEvent(id);
    for (const Call& c : g_calls)
        EXPECT_TRUE(c.bUiThread);
}

TEST_F(MultimediaTimers, ResettingTheWindowManagerStopsThem)
{
    timeSetEvent(100, 0, Record, 0, TIME_PERIODIC);
    // The timer is left running on purpose and its id dropped: the reset alone has to stop it.
    platform::ResetWindowManager();
    EXPECT_EQ(platform::CountMultimediaTimers(), 0u);
    m_driver.Advance(500);
    EXPECT_TRUE(g_calls.empty());
}
