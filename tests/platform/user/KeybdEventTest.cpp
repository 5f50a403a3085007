// Keys the program types itself (keybd_event): they wait in the input queue
// behind what came before, reach the focus as typed keys do, and a lock
// key's press flips the toggle GetKeyState reports, once the key has been
// taken from the queue.
#include <gtest/gtest.h>

#include <string>

#include "platform/user/Keyboard.h"
#include "tests/platform/user/KeyTrace.h"
#include "tests/platform/user/WindowFixture.h"

using namespace wmtest;

namespace {

// Types keys with keybd_event into one top-level window and compares the key messages it logs with
// expected text. Type only queues a press and a release; the messages arrive and the toggle
// changes when the driver runs until idle, so each check depends on whether that has happened yet.
class KeybdEvent : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_top = MakeTop("keys");
        m_driver.RunUntilIdle();
        // Drops the messages logged while the window was made.
        ClearLog();
    }

    std::string Trail() const
    {
        std::string out;
        // KeyTraceLine gives an empty string for other messages, so they leave no trace.
        for (const Logged& entry : TheLog())
            out += KeyTraceLine(entry.message, entry.wParam, entry.lParam);
        return out;
    }

    static void Type(UINT nVK)
    {
        keybd_event(static_cast<BYTE>(nVK), 0, KEYEVENTF_EXTENDEDKEY, 0);
        keybd_event(static_cast<BYTE>(nVK), 0, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
    }

    HWND m_top = nullptr;
};

TEST_F(KeybdEvent, LockKeysToggleTheirStateAndReachTheFocus)
{
    struct Row {
        const char* id;
        UINT nVK;
        const char* trail;
    };
    // In lParam the low word is the repeat count and the next byte the scan code; a release adds
    // the top two bits, so 003A0001 becomes C03A0001. Type passes the extended flag for every key,
    // yet only Insert is expected to carry that bit, as in 01520001.
    const Row rows[] = {
        {"Caps Lock", VK_CAPITAL, "KEYDOWN 14 003A0001\nKEYUP 14 C03A0001\n"},
        {"Num Lock", VK_NUMLOCK, "KEYDOWN 90 00450001\nKEYUP 90 C0450001\n"},
        {"Scroll Lock", VK_SCROLL, "KEYDOWN 91 00460001\nKEYUP 91 C0460001\n"},
        {"Insert, an extended key", VK_INSERT, "KEYDOWN 2D 01520001\nKEYUP 2D C1520001\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const bool bBefore = (GetKeyState(static_cast<int>(row.nVK)) & 1) != 0;
        Type(row.nVK);
        EXPECT_EQ((GetKeyState(static_cast<int>(row.nVK)) & 1) != 0, bBefore) << "nothing taken yet";
        m_driver.RunUntilIdle();
        EXPECT_NE((GetKeyState(static_cast<int>(row.nVK)) & 1) != 0, bBefore) << "the press flipped it";
        EXPECT_EQ(GetKeyState(static_cast<int>(row.nVK)) & 0x8000, 0) << "released";
        EXPECT_EQ(Trail(), row.trail);
        ClearLog();
        // Also restores the toggle for later tests.
        Type(row.nVK);
        m_driver.RunUntilIdle();
        EXPECT_EQ((GetKeyState(static_cast<int>(row.nVK)) & 1) != 0, bBefore)
            << "a second press flips it back";
        ClearLog();
    }
}

TEST_F(KeybdEvent, TypedKeysQueueBehindTheInputBeforeThemAndLockTheKeysAfter)
{
    // The expected characters depend on Caps Lock being off at the start.
    ASSERT_EQ(GetKeyState(VK_CAPITAL) & 1, 0);
    m_driver.KeyDown('A');
    Type(VK_CAPITAL);
    m_driver.KeyUp('A');
    m_driver.PressKey('B');
    m_driver.RunUntilIdle();
    // A gives 61, a small a, before the toggle; B gives 42, a capital, after it.
    EXPECT_EQ(Trail(),
              "KEYDOWN 41 001E0001\nCHAR 61 001E0001\nKEYDOWN 14 003A0001\nKEYUP 14 C03A0001\n"
              "KEYUP 41 C01E0001\nKEYDOWN 42 00300001\nCHAR 42 00300001\nKEYUP 42 C0300001\n");
    // Turns Caps Lock off again.
    Type(VK_CAPITAL);
    m_driver.RunUntilIdle();
}

}  // namespace
