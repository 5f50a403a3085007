// Keys the program types itself on the desktop: a Caps Lock from
// keybd_event locks the X server's keyboard, so the letter a person types
// next arrives as a capital, and a second one unlocks it; GetKeyState
// follows. The letters come from xdotool into our focused window.
#include <gtest/gtest.h>

#include <string>

#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"
#include "tests/platform/host/gtk/XLocks.h"

using namespace gtktest;

namespace {

constexpr const char* kTypedKeysWindowClass = "GtkTypedKeysTest";

std::string s_chars;

LRESULT CALLBACK CharProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR)
        s_chars += static_cast<char>(wParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class GtkTypedKeys : public GtkTest {
protected:
    void TearDown() override
    {
        if (m_host != nullptr && ServerCapsLocked())
            UnlockServerCaps();
        GtkTest::TearDown();
    }

    static void TypeCapsLock()
    {
        keybd_event(VK_CAPITAL, 0, KEYEVENTF_EXTENDEDKEY, 0);
        keybd_event(VK_CAPITAL, 0, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
    }

    // xdotool types the letter a; true once our window has its character.
    static bool TypeLetter(size_t nCharsBefore)
    {
        testenv::CChildProcess tool;
        StartTool(tool, {"xdotool", "key", "a"});
        return RunLoop([&] { return tool.Poll() && s_chars.size() > nCharsBefore; }, testenv::kPatientMs);
    }
};

TEST_F(GtkTypedKeys, CapsLockTypedByTheProgramLocksTheServersKeyboard)
{
    ASSERT_FALSE(ServerCapsLocked());
    WNDCLASS wc{};
    wc.lpfnWndProc = CharProc;
    wc.lpszClassName = kTypedKeysWindowClass;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND hwnd = CreateWindowEx(0, kTypedKeysWindowClass, "Keys", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200,
                               nullptr, nullptr, nullptr, nullptr);
    s_chars.clear();
    // The window takes the server's focus by a click once the server shows it.
    const RECT rcSpot{150, 150, 151, 151};
    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        return ReadScreen(rcSpot) == Pixels{0xFFFFFF};
    }));
    testenv::CChildProcess click;
    StartTool(click, {"xdotool", "mousemove", "150", "150", "click", "1"});
    ASSERT_TRUE(RunLoop([&] { return click.Poll(); }, testenv::kPatientMs)) << click.Output();
    ASSERT_TRUE(TypeLetter(0)) << "the first letter never arrived";
    EXPECT_EQ(s_chars, "a");

    TypeCapsLock();
    EXPECT_TRUE(
        RunLoop([] { return (GetKeyState(VK_CAPITAL) & 1) != 0 && ServerCapsLocked(); }, testenv::kPatientMs))
        << "caps lock on here and on the server";
    ASSERT_TRUE(TypeLetter(1));
    EXPECT_EQ(s_chars, "aA") << "the next letter carries the lock";

    TypeCapsLock();
    EXPECT_TRUE(RunLoop([] { return (GetKeyState(VK_CAPITAL) & 1) == 0 && !ServerCapsLocked(); },
                        testenv::kPatientMs))
        << "caps lock off again";
    ASSERT_TRUE(TypeLetter(2));
    EXPECT_EQ(s_chars, "aAa");

    DestroyWindow(hwnd);
    UnregisterClass(kTypedKeysWindowClass, nullptr);
}

}  // namespace
