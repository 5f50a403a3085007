// Top-level windows that the desktop handles through the GTK host: a drag
// on the caption or a sizing border is the desktop's move or size (GDK's
// own when no desktop window manager runs, as on Xvfb) and the window
// manager takes the new geometry; a press on a disabled owner puts its
// modal window back on top.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "platform/user/Keyboard.h"
#include "platform/user/Window.h"
#include "tests/platform/host/gtk/GtkFixture.h"

using namespace gtktest;

namespace {

// Sends input with xdotool and checks what GetWindowRect and the screen then report. The fixture
// registers a white and a black window class, so one screen pixel tells which of two overlapping
// windows is on top. The drag test gives each row of its table a new window and waits for an exact
// rectangle; the owner test waits for a colour after each change of stacking. The waiting is done
// in RunLoop, because the tool and the server work at their own pace.
constexpr const char* kWhiteClass = "GtkDesktopDragWhite";
constexpr const char* kBlackClass = "GtkDesktopDragBlack";

class GtkDesktopDrag : public GtkTest {
protected:
    void SetUp() override
    {
        GtkTest::SetUp();
        // Without the desktop host the test was skipped (failed under CI).
        if (m_host == nullptr)
            return;
        for (const char* name : {kWhiteClass, kBlackClass}) {
            WNDCLASS wc{};
            wc.lpfnWndProc = DefWindowProc;
            wc.lpszClassName = name;
            // This compares pointers, not text; it holds because the loop copies its names from
            // the same two constants.
            wc.hbrBackground =
                static_cast<HBRUSH>(GetStockObject(name == kWhiteClass ? WHITE_BRUSH : BLACK_BRUSH));
            ASSERT_NE(RegisterClass(&wc), 0);
        }
    }
    void TearDown() override
    {
        GtkTest::TearDown();
        UnregisterClass(kWhiteClass, nullptr);
        UnregisterClass(kBlackClass, nullptr);
    }
};

}  // namespace

TEST_F(GtkDesktopDrag, CaptionAndBorderDragsMoveAndSizeTheWindow)
{
    struct Row {
        const char* id;
        POINT ptPress;  // from the window's top-left corner; negative: from its right or bottom edge
        POINT delta;
        RECT change;  // added to each side of the window's rectangle
    };
    // Equal changes on opposite sides move the window, a change on one side sizes it. For a window
    // at 200,150 - 600,450 the corner row presses at 598,448, releases at 638,468 and expects
    // 200,150 - 640,470.
    const Row rows[] = {
        {"caption moves", {80, 10}, {50, 30}, {50, 30, 50, 30}},
        {"bottom-right corner sizes", {-2, -2}, {40, 20}, {0, 0, 40, 20}},
        {"left border sizes", {1, 120}, {-30, 0}, {-30, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = CreateWindowEx(0, kWhiteClass, "Drag", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 400,
                                   300, nullptr, nullptr, nullptr, nullptr);
        RECT rcBefore{};
        GetWindowRect(hwnd, &rcBefore);
        const POINT pt{row.ptPress.x >= 0 ? rcBefore.left + row.ptPress.x : rcBefore.right + row.ptPress.x,
                       row.ptPress.y >= 0 ? rcBefore.top + row.ptPress.y : rcBefore.bottom + row.ptPress.y};
        const RECT rcExpected{rcBefore.left + row.change.left, rcBefore.top + row.change.top,
                              rcBefore.right + row.change.right, rcBefore.bottom + row.change.bottom};
        testenv::CChildProcess tool;
        bool bStarted = false;
        RECT rc{};
        const bool bDone = RunLoop(
            [&] {
                // The first pass draws the window and starts the tool; later passes just poll, so
                // the drag is sent once. The stop halfway gives the drag a motion before its final
                // one.
                if (!bStarted) {
                    ShowDrawn();
                    StartTool(tool,
                              {"xdotool",
                               "mousemove",
                               Num(pt.x),
                               Num(pt.y),
                               "mousedown",
                               "1",
                               "sleep",
                               "0.1",
                               "mousemove",
                               Num(pt.x + row.delta.x / 2),
                               Num(pt.y + row.delta.y / 2),
                               "sleep",
                               "0.1",
                               "mousemove",
                               Num(pt.x + row.delta.x),
                               Num(pt.y + row.delta.y),
                               "sleep",
                               "0.1",
                               "mouseup",
                               "1"});
                    bStarted = true;
                    return false;
                }
                GetWindowRect(hwnd, &rc);
                // The tool's exit means only that the input was sent, so the loop goes on until
                // the window has the expected rectangle too.
                return tool.Poll() && EqualRect(&rc, &rcExpected);
            },
            testenv::kPatientMs);
        EXPECT_TRUE(bDone) << "the window ended at " << rc.left << "," << rc.top << " - " << rc.right << ","
                           << rc.bottom;
        // A key that is down sets the top bit, which makes the SHORT negative; zero or more means
        // the release was recorded.
        EXPECT_GE(GetKeyState(VK_LBUTTON), 0) << "the button stayed down";
        DestroyWindow(hwnd);
    }
}

TEST_F(GtkDesktopDrag, APressOnADisabledOwnerRaisesItsModalWindow)
{
    HWND hwndOwner = CreateWindowEx(0, kWhiteClass, "Owner", WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE, 100,
                                    100, 400, 300, nullptr, nullptr, nullptr, nullptr);
    HWND hwndModal = CreateWindowEx(0, kBlackClass, "Modal", WS_POPUP | WS_CAPTION | WS_VISIBLE, 150, 150,
                                    200, 150, hwndOwner, nullptr, nullptr, nullptr);
    EnableWindow(hwndOwner, FALSE);
    SetActiveWindow(hwndModal);
    RECT rcModal{};
    GetWindowRect(hwndModal, &rcModal);
    const POINT ptMiddle{(rcModal.left + rcModal.right) / 2, (rcModal.top + rcModal.bottom) / 2};
    // One pixel in the middle of the modal window, 250,225 for the sizes asked for, which lies
    // within the owner too: black means the modal window is on top, white its owner.
    const RECT rcProbe{ptMiddle.x, ptMiddle.y, ptMiddle.x + 1, ptMiddle.y + 1};
    // Black must be seen before the owner is raised; otherwise the white awaited next could be the
    // owner before the modal window was first shown.
    ASSERT_TRUE(RunLoop([&] {
        ShowDrawn();
        return ReadScreen(rcProbe) == Pixels{0x000000};
    }));
    // A desktop raises the window pressed, disabled or not.
    gdk_window_raise(m_host->WindowOf(hwndOwner));
    ASSERT_TRUE(RunLoop([&] { return ReadScreen(rcProbe) == Pixels{0xFFFFFF}; }))
        << "the owner never came up";
    testenv::CChildProcess tool;
    // For the sizes asked for, 450,350 lies in the owner (100,100 - 500,400) but outside the modal
    // window (150,150 - 350,300), so the press lands on the disabled owner.
    StartTool(tool, {"xdotool", "mousemove", "450", "350", "click", "1"});
    EXPECT_TRUE(RunLoop([&] {
        ShowDrawn();
        return tool.Poll() && ReadScreen(rcProbe) == Pixels{0x000000};
    })) << "the modal window stayed under its owner";
    DestroyWindow(hwndModal);
    DestroyWindow(hwndOwner);
}
