// Keys on the X server: xdotool presses the right Shift key, whose messages
// carry VK_SHIFT with scan code 0x36 while GetKeyState(VK_SHIFT) and
// GetKeyState(VK_RSHIFT) say it is down; a letter held down past the
// server's auto-repeat delay comes as presses with the previous-state bit
// and one release at the end.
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

// Logs the Shift and A key messages a focused popup window receives as text lines, then checks
// that text. KeyProc appends to s_keys while RunLoop turns the message loop, and the test body
// polls the same string to learn when a key has arrived. The window must be on screen and clicked
// before any key is sent, and the log is emptied before each of the two phases so that old lines
// cannot satisfy a new wait.
constexpr const char* kShiftKeysWindowClass = "GtkShiftKeysTest";

std::string s_keys;

LRESULT CALLBACK KeyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // For letters wParam is the virtual key, which equals the capital's code, so an unshifted a
    // also matches 'A' and is logged as 41.
    if ((message == WM_KEYDOWN || message == WM_KEYUP) && (wParam == VK_SHIFT || wParam == 'A')) {
        char line[80];
        // Bits 16 to 23 of lParam hold the scan code and bit 30 the previous state. A right Shift
        // press gives "down 10 scan=36 repeat=0 shift=1 right=1".
        std::snprintf(line, sizeof line, "%s %02X scan=%02X repeat=%d shift=%d right=%d\n",
                      message == WM_KEYDOWN ? "down" : "up", static_cast<unsigned>(wParam),
                      static_cast<unsigned>((lParam >> 16) & 0xFF), (lParam & (1L << 30)) != 0,
                      GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_RSHIFT) < 0);
        s_keys += line;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class GtkShiftKeys : public GtkTest {};

TEST_F(GtkShiftKeys, RightShiftHasItsScanCodeAndAutoRepeatComesAsRepeats)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = KeyProc;
    wc.lpszClassName = kShiftKeysWindowClass;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND hwnd = CreateWindowEx(0, kShiftKeysWindowClass, "Keys", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200,
                               nullptr, nullptr, nullptr, nullptr);
    const RECT rcSpot{150, 150, 151, 151};
    // A click sent before the window is drawn could land on whatever lies there, so wait for the
    // white background at the spot.
    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        return ReadScreen(rcSpot) == Pixels{0xFFFFFF};
    }));
    testenv::CChildProcess click;
    StartTool(click, {"xdotool", "mousemove", "150", "150", "click", "1"});
    ASSERT_TRUE(RunLoop([&] { return click.Poll(); }, testenv::kPatientMs)) << click.Output();

    s_keys.clear();
    testenv::CChildProcess shift;
    StartTool(shift, {"xdotool", "keydown", "Shift_R"});
    // The tool's exit does not prove that the message was dispatched, so both are awaited. Only
    // the line's start is matched, which leaves wrong flags to the check below.
    ASSERT_TRUE(RunLoop([&] { return shift.Poll() && s_keys.find("down 10 scan=36") != std::string::npos; },
                        testenv::kPatientMs))
        << shift.Output() << s_keys;
    EXPECT_NE(s_keys.find("down 10 scan=36 repeat=0 shift=1 right=1\n"), std::string::npos) << s_keys;
    testenv::CChildProcess release;
    StartTool(release, {"xdotool", "keyup", "Shift_R"});
    ASSERT_TRUE(RunLoop([&] { return release.Poll() && s_keys.find("up 10 scan=36") != std::string::npos; },
                        testenv::kPatientMs))
        << release.Output() << s_keys;
    EXPECT_EQ(GetKeyState(VK_RSHIFT) < 0, false);

    // Held past the auto-repeat delay: presses without releases.
    s_keys.clear();
    testenv::CChildProcess held;
    StartTool(held, {"xdotool", "keydown", "a", "sleep", "1.5", "keyup", "a"});
    ASSERT_TRUE(RunLoop([&] { return held.Poll() && s_keys.find("up 41") != std::string::npos; }, 8000))
        << held.Output() << s_keys;
    size_t nFirst = 0;
    size_t nRepeats = 0;
    size_t nUps = 0;
    for (size_t pos = 0; pos < s_keys.size();) {
        // Every logged line ends in a newline, so the search cannot fail here.
        const size_t end = s_keys.find('\n', pos);
        const std::string line = s_keys.substr(pos, end - pos);
        pos = end + 1;
        if (line.rfind("down 41", 0) == 0)
            (line.find("repeat=1") != std::string::npos ? nRepeats : nFirst) += 1;
        else if (line.rfind("up 41", 0) == 0)
            ++nUps;
    }
    EXPECT_EQ(nFirst, 1u) << s_keys;
    // The count depends on the server's repeat delay and rate, so only a minimum is asked.
    EXPECT_GE(nRepeats, 2u) << s_keys;
    EXPECT_EQ(nUps, 1u) << s_keys;

    DestroyWindow(hwnd);
    UnregisterClass(kShiftKeysWindowClass, nullptr);
}

}  // namespace
