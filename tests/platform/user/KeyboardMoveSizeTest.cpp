// Moving and sizing chosen from the system menu (SC_MOVE and SC_SIZE without
// a hit code), driven by keys: arrows move 8 pixels a press, a size's first
// arrow picks the edge and one across it the corner, the pointer moves by its
// own steps, Return or a click keeps the place and Esc puts the window back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/user/Keyboard.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/WindowFixture.h"

namespace wmtest {
namespace {

constexpr RECT kStart{100, 100, 500, 400};

std::string Text(const RECT& rc)
{
    return "{" + std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + ","
        + std::to_string(rc.bottom) + "}";
}

class KeyboardMoveSize : public WindowTest {};

TEST_F(KeyboardMoveSize, ArrowsMoveAndSizeReturnKeepsEscapeRestores)
{
    using Keys = std::function<void(platform::CTestDriver&, HWND)>;
    auto keys = [](std::initializer_list<UINT> vks) -> Keys {
        std::vector<UINT> list(vks);
        return [list](platform::CTestDriver& d, HWND) {
            for (UINT vk : list)
                d.PressKey(vk);
        };
    };
    struct Row {
        const char* id;
        UINT command;
        Keys keys;
        RECT expected;
    };
    const Row rows[] = {
        {"move right twice, Return", SC_MOVE, keys({VK_RIGHT, VK_RIGHT, VK_RETURN}), {116, 100, 516, 400}},
        {"move up and left, Return", SC_MOVE, keys({VK_UP, VK_LEFT, VK_RETURN}), {92, 92, 492, 392}},
        {"move then Esc", SC_MOVE, keys({VK_DOWN, VK_DOWN, VK_ESCAPE}), kStart},
        {"size: right edge picked, then grown",
         SC_SIZE,
         keys({VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN}),
         {100, 100, 516, 400}},
        {"size: left edge picked, then shrunk",
         SC_SIZE,
         keys({VK_LEFT, VK_RIGHT, VK_RETURN}),
         {108, 100, 500, 400}},
        {"size: bottom-right corner",
         SC_SIZE,
         keys({VK_DOWN, VK_RIGHT, VK_DOWN, VK_RIGHT, VK_RETURN}),
         {100, 100, 508, 408}},
        {"size: top edge, Esc", SC_SIZE, keys({VK_UP, VK_UP, VK_UP, VK_ESCAPE}), kStart},
        {"move: the pointer's step, then a click keeps",
         SC_MOVE,
         [](platform::CTestDriver& d, HWND hwnd) {
             d.MoveMouse(hwnd, POINT{30, 40});
             d.RunUntilIdle();
             d.MoveMouse(hwnd, POINT{30 + 13, 40 + 5});
             d.RunUntilIdle();
             // The window followed: the pointer is at the same client point.
             d.ButtonDown(hwnd, POINT{30, 40});
             d.ButtonUp(hwnd, POINT{30, 40});
         },
         {113, 105, 513, 405}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeTop("move", WS_OVERLAPPEDWINDOW | WS_VISIBLE, kStart);
        m_driver.MoveMouse(hwnd, POINT{30, 40});
        m_driver.RunUntilIdle();
        ClearLog();
        bool bAnswered = false;
        m_driver.AnswerModal(platform::ModalKind::Capture, [&](HWND hwndLoop) {
            bAnswered = true;
            EXPECT_EQ(hwndLoop, hwnd);
            row.keys(m_driver, hwnd);
        });
        SendMessage(hwnd, WM_SYSCOMMAND, row.command, 0);
        EXPECT_TRUE(bAnswered) << "the loop ran";
        RECT rc;
        GetWindowRect(hwnd, &rc);
        EXPECT_EQ(Text(rc), Text(row.expected));
        EXPECT_EQ(Names(Messages(hwnd, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE})),
                  Names({WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE}));
        EXPECT_EQ(GetCapture(), nullptr);
        DestroyWindow(hwnd);
    }
}

// A maximised window does not move, and a window without a sizing frame is
// not sized, from the keyboard either: no loop runs.
TEST_F(KeyboardMoveSize, WindowsThatCannotMoveOrSizeRunNoLoop)
{
    struct Row {
        const char* id;
        DWORD style;
        int nShow;
        UINT command;
    };
    const Row rows[] = {
        {"maximised: move", WS_OVERLAPPEDWINDOW, SW_MAXIMIZE, SC_MOVE},
        {"fixed frame: size", WS_CAPTION | WS_SYSMENU, SW_SHOW, SC_SIZE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HWND hwnd = MakeTop("still", row.style | WS_VISIBLE, kStart);
        ShowWindow(hwnd, row.nShow);
        m_driver.RunUntilIdle();
        ClearLog();
        SendMessage(hwnd, WM_SYSCOMMAND, row.command, 0);
        EXPECT_TRUE(Messages(hwnd, {WM_ENTERSIZEMOVE}).empty());
        DestroyWindow(hwnd);
    }
}

}  // namespace
}  // namespace wmtest
