// The menu loop over a window's menu bar: entered by F10, Alt and a
// mnemonic, or a press on a bar item; the bar item selected and its popup
// opened under it; Left and Right moving between bar items; the pointer
// moving to another bar item while a popup is open; Esc closing the popup
// then the loop; the command posted to the window; and the system menu's
// commands as WM_SYSCOMMAND.
#include <gtest/gtest.h>

#include "platform/user/Keyboard.h"
#include "platform/user/MenuBar.h"
#include "platform/user/MenuLoop.h"
#include "platform/user/SysCommand.h"
#include "tests/platform/user/WindowFixture.h"

namespace {

using wmtest::Logged;

class MenuBarLoop : public wmtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        HMENU hBar = CreateMenu();
        HMENU hFile = CreatePopupMenu();
        AppendMenu(hFile, MF_STRING, 101, "&New");
        AppendMenu(hFile, MF_STRING, 102, "&Open");
        AppendMenu(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), "&File");
        HMENU hEdit = CreatePopupMenu();
        AppendMenu(hEdit, MF_STRING, 201, "&Undo");
        AppendMenu(hEdit, MF_STRING, 202, "&Redo");
        AppendMenu(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), "&Edit");
        HMENU hView = CreatePopupMenu();
        AppendMenu(hView, MF_STRING, 301, "&Zoom");
        AppendMenu(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hView), "&View");
        m_frame = MakeTop("frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, {100, 100, 500, 400});
        SetMenu(m_frame, hBar);
        m_hBar = hBar;
        m_driver.RunUntilIdle();
        SetFocus(m_frame);
        m_driver.RunUntilIdle();
        ClearLog();
    }
    std::vector<UINT> Commands(UINT message = WM_COMMAND) const
    {
        std::vector<UINT> out;
        for (const Logged& logged : Log(m_frame, message))
            out.push_back(message == WM_COMMAND ? LOWORD(logged.wParam) : UINT(logged.wParam & 0xFFF0));
        return out;
    }
    int Hilite() const { return GetMenuBarHilite(m_frame, nullptr); }
    // The open popups' menus, outermost first.
    std::vector<HMENU> Open() const
    {
        std::vector<HMENU> out;
        for (const auto& popup : platform::GetMenuLoopPopups())
            out.push_back(popup.hMenu);
        return out;
    }

    HWND m_frame = nullptr;
    HMENU m_hBar = nullptr;
};

TEST_F(MenuBarLoop, KeysMoveAlongTheBarAndIntoItsPopups)
{
    struct Case {
        const char* id;
        std::function<void(platform::CTestDriver&)> enter;  // what opens the loop
        std::vector<UINT> keys;
        const char* text;
        UINT expected;
    };
    auto f10 = [](platform::CTestDriver& d) { d.PressKey(VK_F10); };
    auto alt = [](platform::CTestDriver& d) { d.PressKey(VK_MENU); };
    auto altE = [](platform::CTestDriver& d) { d.PressKeyWith('E', {VK_MENU}); };
    const Case cases[] = {
        {"f10-down-enter", f10, {VK_DOWN, VK_RETURN}, "", 101},
        {"alt-right-down-down-enter", alt, {VK_RIGHT, VK_DOWN, VK_DOWN, VK_RETURN}, "", 202},
        {"left-wraps", f10, {VK_LEFT, VK_RETURN, VK_RETURN}, "", 301},
        {"open-popup-follows-right", f10, {VK_DOWN, VK_RIGHT, VK_RETURN}, "", 201},
        {"mnemonic-on-bar", f10, {}, "vz", 301},
        {"alt-mnemonic", altE, {VK_DOWN, VK_RETURN}, "", 202},
        {"esc-esc", f10, {VK_DOWN, VK_ESCAPE, VK_ESCAPE}, "", 0},
        {"esc-then-right-opens-nothing", f10, {VK_DOWN, VK_ESCAPE, VK_RIGHT, VK_RETURN, VK_RETURN}, "", 201},
        {"f10-leaves", f10, {VK_DOWN, VK_F10}, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        bool bAsked = false;
        m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND hwnd) {
            bAsked = true;
            EXPECT_EQ(hwnd, m_frame);
            for (UINT key : c.keys)
                m_driver.PressKey(key);
            m_driver.TypeText(c.text);
            m_driver.RunUntilIdle();
            EndMenu();
        });
        c.enter(m_driver);
        m_driver.RunUntilIdle();
        EXPECT_TRUE(bAsked);
        const std::vector<UINT> expected = c.expected ? std::vector<UINT>{c.expected} : std::vector<UINT>{};
        EXPECT_EQ(Commands(), expected);
        EXPECT_EQ(Hilite(), -1) << "the bar shows no item selected after the loop";
        EXPECT_TRUE(platform::GetMenuLoopPopups().empty());
        ClearLog();
    }
}

TEST_F(MenuBarLoop, TheLoopTellsTheWindowInOrder)
{
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        EXPECT_EQ(Hilite(), 0) << "F10 selects the first item";
        EXPECT_TRUE(Open().empty()) << "and opens nothing";
        m_driver.PressKey(VK_RIGHT);
        m_driver.PressKey(VK_DOWN);
        m_driver.RunUntilIdle();
        EXPECT_EQ(Hilite(), 1);
        EXPECT_EQ(Open(), std::vector<HMENU>{GetSubMenu(m_hBar, 1)});
        EXPECT_EQ(platform::GetMenuLoopPopups()[0].nSelected, 0)
            << "a key opens with the first item selected";
        // The popup hangs under its bar item.
        RECT rcItem;
        RECT rcPopup;
        ASSERT_TRUE(GetMenuBarItemRect(m_frame, 1, &rcItem));
        GetWindowRect(platform::GetMenuLoopPopups()[0].hwnd, &rcPopup);
        EXPECT_EQ(rcPopup.top, rcItem.bottom);
        EXPECT_EQ(rcPopup.left, rcItem.left);
        m_driver.PressKey(VK_RETURN);
    });
    m_driver.PressKey(VK_F10);
    m_driver.RunUntilIdle();
    const std::vector<UINT> order{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_EXITMENULOOP,
                                  WM_COMMAND};
    EXPECT_EQ(wmtest::Names(Messages(m_frame, order)), wmtest::Names(order));
    EXPECT_EQ(reinterpret_cast<HMENU>(Log(m_frame, WM_INITMENU)[0].wParam), m_hBar);
    EXPECT_EQ(Log(m_frame, WM_ENTERMENULOOP)[0].wParam, WPARAM(FALSE));
    EXPECT_EQ(Commands(), std::vector<UINT>{201});
}

TEST_F(MenuBarLoop, APressOnTheBarOpensAndThePointerMovesAlong)
{
    RECT rcFile;
    RECT rcView;
    ASSERT_TRUE(GetMenuBarItemRect(m_frame, 0, &rcFile));
    ASSERT_TRUE(GetMenuBarItemRect(m_frame, 2, &rcView));
    auto centre = [](const RECT& rc) { return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; };
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        EXPECT_EQ(Open(), std::vector<HMENU>{GetSubMenu(m_hBar, 0)});
        EXPECT_EQ(platform::GetMenuLoopPopups()[0].nSelected, -1) << "a press opens with nothing selected";
        m_driver.MoveMouseOnScreen(centre(rcView));
        m_driver.RunUntilIdle();
        EXPECT_EQ(Open(), std::vector<HMENU>{GetSubMenu(m_hBar, 2)});
        EXPECT_EQ(Hilite(), 2);
        m_driver.ClickMenuItems({0});
    });
    POINT pt = centre(rcFile);
    ScreenToClient(m_frame, &pt);
    m_driver.Click(m_frame, pt);
    m_driver.RunUntilIdle();
    EXPECT_EQ(Commands(), std::vector<UINT>{301});

    // A second press on the open item closes the menu.
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        POINT p = centre(rcFile);
        ScreenToClient(m_frame, &p);
        m_driver.Click(m_frame, p);
    });
    m_driver.Click(m_frame, pt);
    m_driver.RunUntilIdle();
    EXPECT_EQ(Commands(), std::vector<UINT>{301});
    EXPECT_EQ(Hilite(), -1);
}

TEST_F(MenuBarLoop, TheSystemMenuSendsSystemCommands)
{
    m_driver.ChooseMenuCommand(SC_MAXIMIZE);
    m_driver.PressKeyWith(VK_SPACE, {VK_MENU});
    m_driver.RunUntilIdle();
    EXPECT_EQ(Commands(WM_SYSCOMMAND).back(), UINT(SC_MAXIMIZE));
    EXPECT_TRUE(IsZoomed(m_frame));
    EXPECT_TRUE(Commands().empty());
}

}  // namespace
