// The map view on the desktop host: the view tests' fixture (application,
// main frame, child frame with two scroll-bar bars, the view) with the GTK
// host started on a private X server (1280 x 1024 x 24) once per program and
// installed for the test, the loop turned while tools drive the server, and
// pixels read back from the server and from the window manager's images.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/gtk/GtkHost.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/XServer.h"
#include "tests/view/ViewFixture.h"

namespace viewgtk {

// The view's client area in most of the tests.
inline constexpr int kClientWidth = 480;
inline constexpr int kClientHeight = 320;

// 0x00RRGGBB, row by row from the top.
using Pixels = std::vector<uint32_t>;

// The cursor the server shows: its size, hot spot and premultiplied ARGB
// pixels, row by row from the top.
struct ServerCursor {
    int cx = 0;
    int cy = 0;
    int xHot = 0;
    int yHot = 0;
    std::vector<uint32_t> pixels;
};

class ViewGtkTest : public viewtest::ViewFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new map of boxes with texts and glued connectors in a view of
    // cx x cy; false when it could not be made.
    bool MakeMap(int cx, int cy);
    // Presents on the host installed what was drawn so far.
    void ShowDrawn();
    // What the server shows in a screen rectangle.
    static Pixels ReadScreen(const RECT& rc);
    // The cursor the server shows now (empty when it cannot be read).
    static ServerCursor ReadServerCursor();
    // Whether the server shows the program cursor: its pixels and hot spot.
    static bool ShowsCursor(const ServerCursor& shown, HCURSOR hCursor);
    // A window as the window manager's image holds it (its window rectangle).
    static Pixels WindowImage(HWND hwnd);
    // A window as the headless host presented it.
    Pixels HeadlessPicture(HWND hwnd);
    static size_t Differences(const Pixels& a, const Pixels& b);
    // Turns our message loop, calling step every 20 ms, until it answers
    // true (true) or ms of real time have passed (false).
    static bool RunLoop(const std::function<bool()>& step, DWORD ms = testenv::kPatientMs);
    // Our loop turned as the program's main loop turns it: each message
    // goes through the application's loop step, the windows'
    // pre-translation first (where keys reach the view's own handling),
    // until done answers true (true) or ms of real time have passed (false).
    static bool RunAppLoop(const std::function<bool()>& done, DWORD ms = testenv::kPatientMs);
    // Runs a tool to its end (a missing tool or a failure fails the test),
    // turning our loop meanwhile.
    static void RunTool(const std::vector<std::string>& argv);
    // xdotool with its arguments before, then the pointer moved to a client
    // point of the view (none for x < 0), then the arguments after; our
    // loop turns as the program's does until it ends.
    void Xdotool(const std::vector<std::string>& before, POINT ptClient = POINT{-1, -1},
                 const std::vector<std::string>& after = {});
    // Writes pixels as a PNG file (for a person to look at).
    static bool SavePng(const Pixels& pixels, int cx, int cy, const std::string& path);

    platform::CGtkHost* m_host = nullptr;
};

}  // namespace viewgtk
