// Sleep on the headless host: the virtual clock moves by exactly the time
// asked, nothing queued is dispatched meanwhile, and a wait beyond the
// virtual-time budget fails the test instead of blocking.
#include <gtest/gtest.h>

#include "platform/host/DriverFailure.h"
#include "platform/user/Sleep.h"
#include "tests/platform/user/WindowFixture.h"

using namespace wmtest;

namespace {

class SleepTest : public WindowTest {};

}  // namespace

TEST_F(SleepTest, ClockMovesByTheTimeAskedAndTheQueueWaits)
{
    struct Row {
        const char* id;
        DWORD ms;
        bool bTimer;   // a window timer of 10 ms runs meanwhile
        bool bPosted;  // a message is posted before
    };
    const Row rows[] = {
        {"zero", 0, false, false},
        {"sixty", 60, false, false},
        {"timer due before the end", 60, true, false},
        {"posted message", 60, false, true},
        {"one", 1, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeTop("sleeper");
        m_driver.RunUntilIdle();
        ClearLog();
        if (row.bTimer)
            SetTimer(hwnd, 1, 10, nullptr);
        if (row.bPosted)
            PostMessage(hwnd, WM_USER + 1, 0, 0);
        const DWORD before = GetTickCount();
        Sleep(row.ms);
        EXPECT_EQ(GetTickCount() - before, row.ms);
        EXPECT_TRUE(Messages(hwnd, {WM_TIMER, WM_USER + 1}).empty());
        MSG msg;
        EXPECT_EQ(PeekMessage(&msg, hwnd, WM_USER + 1, WM_USER + 1, PM_REMOVE), row.bPosted ? TRUE : FALSE);
        KillTimer(hwnd, 1);
        DestroyWindow(hwnd);
    }
}

TEST_F(SleepTest, WaitBeyondTheBudgetFails)
{
    m_driver.Host().SetTimeBudget(30);
    EXPECT_THROW(Sleep(60), platform::CDriverFailure);
}
