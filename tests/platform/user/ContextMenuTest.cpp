// WM_CONTEXTMENU from the default window procedure: a right button release
// asks at its screen point, Shift+F10 and the menu key ask at (-1, -1), and
// a child that does not answer passes the request up to its parent, which
// still learns which window was asked.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/user/Keyboard.h"
#include "tests/platform/user/WindowFixture.h"

namespace wmtest {
namespace {

// Builds three nested windows, has the driver send real mouse and key input to the innermost one,
// and compares the logged messages with an expected trace. Each case sets a handler that lets one
// named window, or none, take the request; the default procedure does the rest. The log is cleared
// after the focus has settled and read once the queue is idle again, so a trace holds only what
// the case's own input caused.
class ContextMenu : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_hTop = MakeTop("top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 500, 400});
        m_hChild = MakeChild(m_hTop, 1, {10, 20, 210, 170});
        m_hGrandchild = MakeChild(m_hChild, 2, {5, 5, 105, 55});
        // Lets the messages of creating and showing the windows run out before a test starts.
        m_driver.RunUntilIdle();
    }

    std::string Name(HWND hwnd) const
    {
        return hwnd == m_hTop       ? "top"
            : hwnd == m_hChild      ? "child"
            : hwnd == m_hGrandchild ? "grandchild"
                                    : "?";
    }

    // The WM_CONTEXTMENU and right-button messages logged, as
    // "window:message(asked window x,y)".
    std::string Trace() const
    {
        std::string out;
        for (const Logged& entry : TheLog()) {
            // The coordinates are cast to SHORT below because LOWORD and HIWORD are unsigned:
            // without the cast a keyboard request would read 65535,65535 and not -1,-1.
            std::string item;
            if (entry.message == WM_RBUTTONUP)
                item = "RBUTTONUP";
            else if (entry.message == WM_CONTEXTMENU)
                item = "CONTEXTMENU(" + Name(reinterpret_cast<HWND>(entry.wParam)) + " "
                    + std::to_string(static_cast<SHORT>(LOWORD(entry.lParam))) + ","
                    + std::to_string(static_cast<SHORT>(HIWORD(entry.lParam))) + ")";
            else
                continue;
            out += (out.empty() ? "" : " ") + Name(entry.hwnd) + ":" + item;
        }
        return out;
    }

    HWND m_hTop = nullptr;
    HWND m_hChild = nullptr;
    HWND m_hGrandchild = nullptr;
};

TEST_F(ContextMenu, RequestsComeFromTheMouseAndTheKeysAndGoUpToTheParents)
{
    enum class Action { RightClick, ShiftF10, MenuKey, F10Alone, LeftClick };
    struct Case {
        const char* id;
        Action action;
        const char* answeredBy;  // the window whose procedure takes the request (null: none)
        // The window that answers still appears, as the last entry, since a message is logged
        // whether or not the handler takes it.
        const char* expected;
    };
    // The grandchild's client (10, 20) is the screen point
    // (100 + 4 + 10 + 5 + 10, 100 + 4 + 19 + 20 + 5 + 20): overlapped frame
    // 4 px, caption 19 px.
    const Case cases[] = {
        {"right click goes up to the top", Action::RightClick, nullptr,
         "grandchild:RBUTTONUP grandchild:CONTEXTMENU(grandchild 129,168) child:CONTEXTMENU(grandchild "
         "129,168) "
         "top:CONTEXTMENU(grandchild 129,168)"},
        {"the parent that answers ends it", Action::RightClick, "child",
         "grandchild:RBUTTONUP grandchild:CONTEXTMENU(grandchild 129,168) child:CONTEXTMENU(grandchild "
         "129,168)"},
        {"the window itself answers", Action::RightClick, "grandchild",
         "grandchild:RBUTTONUP grandchild:CONTEXTMENU(grandchild 129,168)"},
        {"Shift+F10 at the focus", Action::ShiftF10, "top",
         "grandchild:CONTEXTMENU(grandchild -1,-1) child:CONTEXTMENU(grandchild -1,-1) "
         "top:CONTEXTMENU(grandchild -1,-1)"},
        {"the menu key at the focus", Action::MenuKey, "child",
         "grandchild:CONTEXTMENU(grandchild -1,-1) child:CONTEXTMENU(grandchild -1,-1)"},
        {"F10 alone asks for no context menu", Action::F10Alone, nullptr, ""},
        {"a left click asks for none", Action::LeftClick, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string strAnswer = c.answeredBy != nullptr ? c.answeredBy : "";
        // Returning 0 takes the request and ends its way up; nullopt leaves the message to the
        // default procedure, which passes it to the parent.
        SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (message == WM_CONTEXTMENU && Name(hwnd) == strAnswer)
                return 0;
            return std::nullopt;
        });
        // Keys go to the window with the focus, so the keyboard cases start at the grandchild only
        // because of this.
        SetFocus(m_hGrandchild);
        m_driver.RunUntilIdle();
        // Must follow the focus change and the idle run, or their messages could mix with those of
        // the case.
        ClearLog();
        switch (c.action) {
        case Action::RightClick:
            // The point is in the grandchild's client area, while the request carries it in screen
            // coordinates: (10, 20) becomes (129, 168).
            m_driver.Click(m_hGrandchild, {10, 20}, platform::MouseButton::Right);
            break;
        case Action::LeftClick:
            m_driver.Click(m_hGrandchild, {10, 20});
            break;
        case Action::ShiftF10:
            m_driver.PressKeyWith(VK_F10, {VK_SHIFT});
            break;
        case Action::MenuKey:
            m_driver.PressKey(VK_APPS);
            break;
        case Action::F10Alone:
            m_driver.PressKey(VK_F10);
            break;
        }
        m_driver.RunUntilIdle();
        EXPECT_EQ(Trace(), c.expected);
        // The handler holds strAnswer by reference, so it is removed before that string goes out
        // of scope at the end of the round.
        SetHandler({});
    }
}

}  // namespace
}  // namespace wmtest
