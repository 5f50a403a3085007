// The keyboard focus: WM_KILLFOCUS before WM_SETFOCUS, focusing a window in an
// inactive top-level activates it, a top-level gets its focused child back
// when it is activated again, and the focus leaves windows that are disabled,
// hidden or destroyed.
#include <gtest/gtest.h>

#include <functional>

#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "tests/platform/user/WindowFixture.h"

using namespace wmtest;
using namespace platform;

namespace {

// Checks where the keyboard focus goes and which messages tell of it. SetUp builds two top-level
// windows: the first with an edit, a panel and a child inside the panel, the second with a button.
// The tests move the focus with SetFocus or activation, or take away the window that has it, then
// read GetFocus and the fixture's message log. The log is cleared just before the step under test,
// so what it holds comes from that step.
class Focus : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_first = MakeTop("first", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {0, 0, 300, 200});
        m_edit = MakeChild(m_first, 1, {10, 10, 100, 40});
        m_panel = MakeChild(m_first, 2, {10, 50, 200, 150});
        // The child inside the panel gives the focus two levels to climb, so its parent and its
        // top-level are different windows.
        m_inner = MakeChild(m_panel, 3, {5, 5, 50, 30});
        // Made last, so this is the active window when a test begins.
        m_second = MakeTop("second", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {400, 0, 700, 200});
        m_button = MakeChild(m_second, 4, {10, 10, 100, 40});
        m_driver.RunUntilIdle();
    }

public:  // the rows name the windows as member pointers
    HWND m_first = nullptr;
    HWND m_edit = nullptr;
    HWND m_panel = nullptr;
    HWND m_inner = nullptr;
    HWND m_second = nullptr;
    HWND m_button = nullptr;
};

const std::vector<UINT> kFocusMessages = {WM_KILLFOCUS, WM_SETFOCUS};

}  // namespace

TEST_F(Focus, KillFocusComesBeforeSetFocusAndNamesTheOtherWindow)
{
    EXPECT_EQ(GetFocus(), m_second) << "activation focuses the window itself";
    SetFocus(m_button);
    ClearLog();
    // SetFocus returns the window that had the focus before, here the button of the other
    // top-level.
    EXPECT_EQ(SetFocus(m_inner), m_button);
    EXPECT_EQ(m_driver.Focus(), m_inner);
    EXPECT_EQ(GetActiveWindow(), m_first) << "focusing activates the top-level window";
    std::vector<Logged> focus;
    for (const Logged& entry : TheLog()) {
        if (entry.message == WM_KILLFOCUS || entry.message == WM_SETFOCUS)
            focus.push_back(entry);
    }
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_EQ(focus[0].hwnd, m_button);
    EXPECT_EQ(focus[0].message, static_cast<UINT>(WM_KILLFOCUS));
    // Each message names the other side: the loser is told who gets the focus, and the winner who
    // had it.
    EXPECT_EQ(focus[0].wParam, reinterpret_cast<WPARAM>(m_inner));
    EXPECT_EQ(focus[1].hwnd, m_inner);
    EXPECT_EQ(focus[1].message, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(focus[1].wParam, reinterpret_cast<WPARAM>(m_button));
    // The activation messages come before the focus moves.
    const auto all = Messages(nullptr, {WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS});
    // One WM_ACTIVATE goes to the window that becomes inactive and one to the window that becomes
    // active, both ahead of the focus pair.
    EXPECT_EQ(Names(all), Names({WM_ACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS}));
}

TEST_F(Focus, ActivationGivesBackTheFocusedChild)
{
    // Gives each top-level a child to remember: the edit for the first, then the button for the
    // second.
    SetFocus(m_edit);
    SetFocus(m_button);
    ASSERT_EQ(GetActiveWindow(), m_second);
    SetActiveWindow(m_first);
    EXPECT_EQ(GetFocus(), m_edit);
    SetActiveWindow(m_second);
    EXPECT_EQ(GetFocus(), m_button);
    // A remembered child that went away: the top-level takes the focus itself.
    SetActiveWindow(m_first);
    SetActiveWindow(m_second);
    // Disabled while its top-level is inactive, so the remembered child is found unfit only when
    // the window is activated again.
    EnableWindow(m_edit, FALSE);
    SetActiveWindow(m_first);
    EXPECT_EQ(GetFocus(), m_first);
}

TEST_F(Focus, FocusLeavesWindowsThatCannotKeepIt)
{
    // Each row starts on fresh windows, so it names them as members.
    using Member = HWND Focus::*;
    struct Row {
        const char* id;
        Member focus;
        std::function<void()> change;
        Member expected;
    };
    // The focus climbs to the nearest ancestor that can hold it. With the panel hidden or
    // disabled, its child's focus skips the panel and lands on m_first. When a whole top-level
    // goes, the other one is activated and takes the focus.
    const Row rows[] = {
        {"disabled child: to its parent", &Focus::m_inner, [&] { EnableWindow(m_inner, FALSE); },
         &Focus::m_panel},
        {"child disabled by its style: to its parent", &Focus::m_inner,
         [&] { SetWindowLong(m_inner, GWL_STYLE, GetWindowLong(m_inner, GWL_STYLE) | WS_DISABLED); },
         &Focus::m_panel},
        {"parent of the focus disabled by its style", &Focus::m_inner,
         [&] { SetWindowLong(m_panel, GWL_STYLE, GetWindowLong(m_panel, GWL_STYLE) | WS_DISABLED); },
         &Focus::m_first},
        {"hidden child: to its parent", &Focus::m_edit, [&] { ShowWindow(m_edit, SW_HIDE); },
         &Focus::m_first},
        {"destroyed child: to its parent", &Focus::m_button, [&] { DestroyWindow(m_button); },
         &Focus::m_second},
        {"parent of the focus hidden", &Focus::m_inner, [&] { ShowWindow(m_panel, SW_HIDE); },
         &Focus::m_first},
        {"top-level hidden: the next active window's", &Focus::m_edit, [&] { ShowWindow(m_first, SW_HIDE); },
         &Focus::m_second},
        {"top-level destroyed", &Focus::m_edit, [&] { DestroyWindow(m_first); }, &Focus::m_second},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The framework runs SetUp once per test, so each row repeats the cycle by hand. SetUp
        // stores new handles in the members, and the row's lambda reads them when it is called,
        // after this point.
        TearDown();
        ResetWindowManager();
        SetUp();
        SetFocus(this->*row.focus);
        ASSERT_EQ(GetFocus(), this->*row.focus);
        ClearLog();
        row.change();
        EXPECT_EQ(GetFocus(), this->*row.expected);
        // Exactly one WM_SETFOCUS: the focus goes straight to its new window and is not set there
        // twice.
        EXPECT_EQ(Messages(this->*row.expected, {WM_SETFOCUS}).size(), 1u);
    }
}

TEST_F(Focus, DisabledAndHiddenWindowsCannotTakeIt)
{
    SetFocus(m_edit);
    EnableWindow(m_button, FALSE);
    // A refused SetFocus returns null and leaves the focus where it was, as the check on m_edit
    // below confirms.
    EXPECT_EQ(SetFocus(m_button), nullptr);
    ShowWindow(m_inner, SW_HIDE);
    EXPECT_EQ(SetFocus(m_inner), nullptr);
    EXPECT_EQ(GetFocus(), m_edit);
    // Passing null is not a refusal. It returns the previous owner and leaves no window with the
    // focus.
    EXPECT_EQ(SetFocus(nullptr), m_edit);
    EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(Focus, AWindowDestroyingItselfAsItLosesTheFocusLeavesItWhole)
{
    // The focus child ends itself in WM_KILLFOCUS, however the focus goes:
    // the focus lands where it was going, and the window is gone once.
    using Member = HWND Focus::*;
    struct Row {
        const char* id;
        std::function<void()> change;
        Member expected;  // null: no window
    };
    // The rows cover the ways to lose the focus: moving it, dropping it, hiding, destroying and
    // activating. In two of them the window's destruction is already under way when it destroys
    // itself again.
    const Row rows[] = {
        {"another window focused", [&] { SetFocus(m_panel); }, &Focus::m_panel},
        {"the focus taken away", [] { SetFocus(nullptr); }, nullptr},
        {"it is hidden", [&] { ShowWindow(m_edit, SW_HIDE); }, &Focus::m_first},
        {"it is destroyed", [&] { DestroyWindow(m_edit); }, &Focus::m_first},
        {"its top-level is destroyed", [&] { DestroyWindow(m_first); }, &Focus::m_second},
        {"another top-level activated", [&] { SetActiveWindow(m_second); }, &Focus::m_second},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        TearDown();
        ResetWindowManager();
        SetUp();
        int nDestroyed = 0;
        SetHandler([&](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // Destroys the window in the middle of the focus change, while the code that sent
            // WM_KILLFOCUS has yet to finish with it.
            if (h == m_edit && msg == WM_KILLFOCUS)
                DestroyWindow(h);
            // WM_NCDESTROY is the last message a window gets, so counting it shows whether the
            // destruction ran once or was repeated by the nested call.
            if (h == m_edit && msg == WM_NCDESTROY)
                ++nDestroyed;
            return std::nullopt;
        });
        SetFocus(m_edit);
        ASSERT_EQ(GetFocus(), m_edit);
        row.change();
        m_driver.RunUntilIdle();
        EXPECT_FALSE(IsWindow(m_edit));
        EXPECT_EQ(nDestroyed, 1);
        // The null row is tested first because a null member pointer must not be dereferenced.
        EXPECT_EQ(GetFocus(), row.expected != nullptr ? this->*row.expected : nullptr);
        // The handler counts into a local of this loop body, so it is removed before the next row
        // tears the windows down.
        SetHandler({});
    }
}
