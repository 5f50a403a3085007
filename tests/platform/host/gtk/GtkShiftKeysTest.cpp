// The two Shift keys on the X server: xdotool presses each; the key messages
// carry VK_SHIFT with the side's scan code (0x2A left, 0x36 right), a second
// press without a release (as X auto-repeat sends them) comes as a repeat,
// and GetKeyState(VK_SHIFT) answers for either.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/user/Keyboard.h"
#include "platform/user/Messages.h"
#include "platform/user/ShiftKeys.h"
#include "platform/user/SystemValues.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"

using namespace gtktest;

namespace {

constexpr const char* kClass = "GtkShiftKeysTest";

std::string s_keys;

LRESULT CALLBACK KeyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((message == WM_KEYDOWN || message == WM_KEYUP) && wParam == VK_SHIFT) {
        char line[80];
        std::snprintf(line, sizeof line, "%s scan=%02X repeat=%d shift=%d right=%d\n",
                      message == WM_KEYDOWN ? "down" : "up", static_cast<unsigned>((lParam >> 16) & 0xFF),
                      (lParam & (1L << 30)) != 0, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_RSHIFT) < 0);
        s_keys += line;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class GtkShiftKeys : public GtkTest {};

TEST_F(GtkShiftKeys, RightShiftHasItsScanCodeAndHeldPressesRepeat)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = KeyProc;
    wc.lpszClassName = kClass;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND hwnd = CreateWindowEx(0, kClass, "Keys", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                               nullptr, nullptr);
    const RECT rcSpot{150, 150, 151, 151};
    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        return ReadScreen(rcSpot) == Pixels{0xFFFFFF};
    }));
    testenv::CChildProcess click;
    StartTool(click, {"xdotool", "mousemove", "150", "150", "click", "1"});
    ASSERT_TRUE(RunLoop([&] { return click.Poll(); }, 5000)) << click.Output();

    s_keys.clear();
    testenv::CChildProcess keys;
    StartTool(keys,
              {"xdotool", "keydown", "Shift_R", "keydown", "Shift_R", "keyup", "Shift_R", "keydown",
               "Shift_L", "keyup", "Shift_L"});
    const std::string expected = "down scan=36 repeat=0 shift=1 right=1\n"
                                 "down scan=36 repeat=1 shift=1 right=1\n"
                                 "up scan=36 repeat=1 shift=0 right=0\n"
                                 "down scan=2A repeat=0 shift=1 right=0\n"
                                 "up scan=2A repeat=1 shift=0 right=0\n";
    EXPECT_TRUE(RunLoop([&] { return keys.Poll() && s_keys.size() >= expected.size(); }, 5000))
        << keys.Output() << s_keys;
    EXPECT_EQ(s_keys, expected);

    DestroyWindow(hwnd);
    UnregisterClass(kClass, nullptr);
}

}  // namespace
