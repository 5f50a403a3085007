// The GTK host tests' fixture: one private X server (1280 x 1024 x 24) and
// the GTK host started on it once per test program, the window manager reset
// around each test, and helpers that read pixels back from the server, from
// a bitmap or a dialog run on the headless host, and run a tool while our
// message loop keeps turning.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/host/gtk/GtkHost.h"
#include "platform/mfc/Dialog.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/XServer.h"

namespace gtktest {

// 0x00RRGGBB, row by row from the top.
using Pixels = std::vector<uint32_t>;

// A coordinate as an argument of a tool (xdotool).
inline std::string Num(LONG n)
{
    return std::to_string(n);
}

class GtkTest : public testing::Test {
public:
    // Shows on the server what was drawn so far, as the loop does before it
    // waits (a step may run right after the drawing, with no wait between).
    void ShowDrawn();
    // What the server shows in a screen rectangle, after our host has shown
    // what it was given.
    static Pixels ReadScreen(const RECT& rc);
    // A bitmap's pixels.
    static Pixels ReadBitmap(HBITMAP hbm);
    // The number of pixels that differ.
    static size_t Differences(const Pixels& a, const Pixels& b);
    // The pixels a dialog shows when DoModal runs it on the headless host,
    // before any input and with the caret hidden; the dialog is cancelled
    // once they are read.
    static Pixels HeadlessDialogPixels(CDialog& dlg);
    // How many pixels of a window on the server differ from expected, once
    // what was drawn is shown.
    size_t ServerDifferences(HWND hwnd, const Pixels& expected);
    // Runs our message loop, calling step every 20 ms of the host's clock,
    // until it answers true (true) or a watchdog of ms ends it (false): a
    // lost event fails the test instead of hanging it.
    static bool RunLoop(const std::function<bool()>& step, DWORD ms = testenv::kPatientMs);
    // Starts a tool (a missing one fails the test).
    static void StartTool(testenv::CChildProcess& child, const std::vector<std::string>& argv,
                          const std::string* input = nullptr);

protected:
    void SetUp() override;
    void TearDown() override;

    platform::CGtkHost* m_host = nullptr;
};

}  // namespace gtktest
