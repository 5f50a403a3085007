// Click activation: a press in an inactive top-level window (or a child of
// one) sends WM_MOUSEACTIVATE, which a child passes to its parent first; the
// answer decides whether the window is activated (giving the focus back to
// its focused child) and whether the press itself is delivered.
#include <gtest/gtest.h>

#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "tests/platform/user/WindowFixture.h"

using namespace wmtest;
using namespace platform;

namespace {

class ClickActivation : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_top = MakeTop("clicked", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 400, 300});
        m_child = MakeChild(m_top, 1, {10, 10, 110, 60});
        m_edit = MakeChild(m_top, 2, {10, 80, 110, 100});
        m_other = MakeTop("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {500, 100, 800, 300});
        SetFocus(m_edit);
        SetActiveWindow(m_other);
        m_driver.RunUntilIdle();
    }

    HWND m_top = nullptr;
    HWND m_child = nullptr;
    HWND m_edit = nullptr;
    HWND m_other = nullptr;
};

}  // namespace

TEST_F(ClickActivation, TheAnswerDecidesActivationAndThePress)
{
    struct Row {
        const char* id;
        LRESULT answer;  // the top-level's answer (0: DefWindowProc's)
        bool bActivates;
        bool bDelivered;
    };
    const Row rows[] = {
        {"default", 0, true, true},
        {"MA_ACTIVATE", MA_ACTIVATE, true, true},
        {"MA_ACTIVATEANDEAT", MA_ACTIVATEANDEAT, true, false},
        {"MA_NOACTIVATE", MA_NOACTIVATE, false, true},
        {"MA_NOACTIVATEANDEAT", MA_NOACTIVATEANDEAT, false, false},
    };
    const std::vector<UINT> order = {WM_MOUSEACTIVATE, WM_ACTIVATE, WM_SETCURSOR, WM_LBUTTONDOWN};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        SetActiveWindow(m_other);
        m_driver.Advance(1000);  // no double click with the row before
        SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (hwnd == m_top && message == WM_MOUSEACTIVATE && row.answer != 0)
                return row.answer;
            return std::nullopt;
        });
        m_driver.MoveMouse(m_child, {5, 5});
        m_driver.RunUntilIdle();
        ClearLog();
        m_driver.ButtonDown(m_child, {5, 5});
        m_driver.RunUntilIdle();

        // The child asks its parent, both name the top-level and the press.
        const auto asked = Log(nullptr, WM_MOUSEACTIVATE);
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[0].hwnd, m_child);
        EXPECT_EQ(asked[1].hwnd, m_top);
        for (const Logged& entry : asked) {
            EXPECT_EQ(entry.wParam, reinterpret_cast<WPARAM>(m_top));
            EXPECT_EQ(entry.lParam, MAKELONG(HTCLIENT, WM_LBUTTONDOWN));
        }
        std::vector<UINT> expected = {WM_MOUSEACTIVATE, WM_MOUSEACTIVATE};
        if (row.bActivates)
            expected.insert(expected.end(), {WM_ACTIVATE, WM_ACTIVATE});  // other, then top
        expected.insert(expected.end(), {WM_SETCURSOR, WM_SETCURSOR});
        if (row.bDelivered)
            expected.push_back(WM_LBUTTONDOWN);
        if (row.bActivates)  // raised under the still pointer, the window hears of it
            expected.insert(expected.end(), {WM_SETCURSOR, WM_SETCURSOR});
        EXPECT_EQ(Names(Messages(nullptr, order)), Names(expected));
        m_driver.ButtonUp(m_child, {5, 5});
        m_driver.RunUntilIdle();
        EXPECT_EQ(Log(m_child, WM_LBUTTONUP).size(), 1u) << "the release is never eaten";
        EXPECT_EQ(GetActiveWindow(), row.bActivates ? m_top : m_other);
        EXPECT_EQ(GetFocus(), row.bActivates ? m_edit : m_other) << "the focused child comes back";
    }
}

TEST_F(ClickActivation, APressInTheActiveWindowAsksNothing)
{
    SetActiveWindow(m_top);
    m_driver.RunUntilIdle();
    ClearLog();
    m_driver.Click(m_child, {5, 5});
    m_driver.RunUntilIdle();
    EXPECT_TRUE(Log(nullptr, WM_MOUSEACTIVATE).empty());
    EXPECT_EQ(Log(m_child, WM_LBUTTONDOWN).size(), 1u);

    // Nor does a press under the capture, wherever it is.
    SetCapture(m_child);
    ClearLog();
    m_driver.Click(m_other, {5, 5});
    m_driver.RunUntilIdle();
    EXPECT_TRUE(Log(nullptr, WM_MOUSEACTIVATE).empty());
    EXPECT_EQ(GetActiveWindow(), m_top);
    EXPECT_EQ(Log(m_child, WM_LBUTTONDOWN).size(), 1u);
}
