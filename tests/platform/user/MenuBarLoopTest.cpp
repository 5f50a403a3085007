// The menu loop over a window's menu bar: entered by F10, Alt and a
// mnemonic, or a press on a bar item; the bar item selected and its popup
// opened under it; Left and Right moving between bar items; the pointer
// moving to another bar item while a popup is open; Esc closing the popup
// then the loop; the command posted to the window; and the system menu's
// commands as WM_SYSCOMMAND.
#include <gtest/gtest.h>

#include <iterator>

#include "platform/user/Keyboard.h"
#include "platform/user/MenuBar.h"
#include "platform/user/MenuLoop.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/SysCommand.h"
#include "tests/platform/user/WindowFixture.h"

namespace {

using wmtest::Logged;

// Every popup item has its own id, with the hundreds digit naming the popup (1 File, 2 Edit, 3
// View), so the id of the posted command alone tells a test which popup was open and which item
// was selected. The log starts empty in each test, after the window has the focus and its bar.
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
        // Drops the messages sent by creation, SetMenu and the focus change, so the tests can
        // compare whole message lists rather than search them.
        ClearLog();
    }
    // The id is the low word for WM_COMMAND. For WM_SYSCOMMAND the low four bits belong to the
    // system and are masked off: 0xF032 becomes 0xF030, which is SC_MAXIMIZE.
    std::vector<UINT> Commands(UINT message = WM_COMMAND) const
    {
        std::vector<UINT> out;
        for (const Logged& logged : Log(m_frame, message))
            out.push_back(message == WM_COMMAND ? LOWORD(logged.wParam) : UINT(logged.wParam & 0xFFF0));
        return out;
    }
    // Gives the selected item's position on the bar, or -1 when none is selected.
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
    // Must stay the menu attached to m_frame, because tests find the expected popups with
    // GetSubMenu(m_hBar, n). A derived SetUp that swaps the bar has to update it.
    HMENU m_hBar = nullptr;
};

TEST_F(MenuBarLoop, KeysMoveAlongTheBarAndIntoItsPopups)
{
    // The keys go in first and the text after them. An expected value of 0 stands for no command
    // at all, which works because no item here has the id 0.
    struct Case {
        const char* id;
        std::function<void(platform::CTestDriver&)> enter;  // what opens the loop
        std::vector<UINT> keys;
        const char* text;
        UINT expected;
    };
    auto f10 = [](platform::CTestDriver& d) { d.PressKey(VK_F10); };
    auto alt = [](platform::CTestDriver& d) { d.PressKey(VK_MENU); };
    // Alt+E goes straight to Edit with its popup open and Undo selected, so a single Down reaches
    // Redo, 202.
    auto altE = [](platform::CTestDriver& d) { d.PressKeyWith('E', {VK_MENU}); };
    // Entering by F10 or Alt alone selects File and opens nothing. In "left-wraps", Left goes from
    // item 0 round to View, the first Enter opens its popup with Zoom selected and the second
    // chooses 301. In "esc-then-right-opens-nothing", Esc closes File's popup but keeps the bar
    // active, so Right only moves the selection to Edit and two Enters are again needed to reach
    // 201.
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
        // The checks inside the handler count for nothing if the loop never starts, and a case
        // expecting no command would then pass, so the handler records that it ran.
        bool bAsked = false;
        // The answer is set before the loop is entered, since it is what drives the keys while the
        // loop runs.
        m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND hwnd) {
            bAsked = true;
            EXPECT_EQ(hwnd, m_frame);
            for (UINT key : c.keys)
                m_driver.PressKey(key);
            m_driver.TypeText(c.text);
            m_driver.RunUntilIdle();
            // Comes after the keys have been handled, so it only ends a loop that they left
            // running.
            EndMenu();
        });
        c.enter(m_driver);
        m_driver.RunUntilIdle();
        EXPECT_TRUE(bAsked);
        // Comparing whole lists also catches a command posted twice or an unwanted one.
        const std::vector<UINT> expected = c.expected ? std::vector<UINT>{c.expected} : std::vector<UINT>{};
        EXPECT_EQ(Commands(), expected);
        EXPECT_EQ(Hilite(), -1) << "the bar shows no item selected after the loop";
        EXPECT_TRUE(platform::GetMenuLoopPopups().empty());
        // The cases share one window, so a command left in the log would be counted in the next
        // case.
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
        // Both rectangles are in screen coordinates and so compare directly; the popup's top
        // equals the item's bottom, with no gap or overlap.
        ASSERT_TRUE(GetMenuBarItemRect(m_frame, 1, &rcItem));
        GetWindowRect(platform::GetMenuLoopPopups()[0].hwnd, &rcPopup);
        EXPECT_EQ(rcPopup.top, rcItem.bottom);
        EXPECT_EQ(rcPopup.left, rcItem.left);
        m_driver.PressKey(VK_RETURN);
    });
    m_driver.PressKey(VK_F10);
    m_driver.RunUntilIdle();
    // WM_COMMAND comes last, after the loop has been left. WM_INITMENUPOPUP appears once, because
    // Right moved along the bar before any popup was open.
    const std::vector<UINT> order{WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_EXITMENULOOP,
                                  WM_COMMAND};
    EXPECT_EQ(wmtest::Names(Messages(m_frame, order)), wmtest::Names(order));
    EXPECT_EQ(reinterpret_cast<HMENU>(Log(m_frame, WM_INITMENU)[0].wParam), m_hBar);
    // FALSE marks a loop entered from the window's own menu and not through TrackPopupMenu.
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
    // Click takes client coordinates, while the item rectangles are on the screen. The bar lies
    // above the client area, so the resulting y is negative.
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
    // The log was not cleared after the first half, so the single 301 is the earlier choice and
    // the second press added nothing.
    EXPECT_EQ(Commands(), std::vector<UINT>{301});
    EXPECT_EQ(Hilite(), -1);
}

// Esc on a menu opened by a press closes it altogether: the bar is not left
// waiting for keys, so the window's next shortcut reaches it.
bool s_bMenuStillRan = false;

// A timer procedure gets no context pointer, so it reports through a variable at namespace scope.
// It also ends the loop, so a failure shows as a failed check and not as a test that never
// finishes.
void CALLBACK EndMenuLate(HWND, UINT, UINT_PTR, DWORD)
{
    s_bMenuStillRan = true;
    EndMenu();
}

TEST_F(MenuBarLoop, EscOnAMenuOpenedByAPressEndsTheLoop)
{
    RECT rcEdit;
    ASSERT_TRUE(GetMenuBarItemRect(m_frame, 1, &rcEdit));
    s_bMenuStillRan = false;
    // With no window given, SetTimer picks the id itself, and KillTimer needs that returned value.
    UINT_PTR nTimer = 0;
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        EXPECT_EQ(Open(), std::vector<HMENU>{GetSubMenu(m_hBar, 1)});
        m_driver.PressKey(VK_ESCAPE);
        m_driver.RunUntilIdle();
        // A loop still running after the answer is ended a while later.
        nTimer = SetTimer(nullptr, 0, 1000, EndMenuLate);
    });
    POINT pt{(rcEdit.left + rcEdit.right) / 2, (rcEdit.top + rcEdit.bottom) / 2};
    ScreenToClient(m_frame, &pt);
    m_driver.Click(m_frame, pt);
    m_driver.RunUntilIdle();
    // Keeps EndMenuLate from firing during the rest of the test.
    KillTimer(nullptr, nTimer);
    EXPECT_FALSE(s_bMenuStillRan) << "the bar stayed in the menu loop";
    EXPECT_EQ(Hilite(), -1);
    ClearLog();
    m_driver.PressKeyWith('Z', {VK_CONTROL});
    m_driver.RunUntilIdle();
    // Ctrl may log a WM_KEYDOWN of its own, so Z is searched for among the messages.
    bool bKeyReached = false;
    for (const Logged& logged : Log(m_frame, WM_KEYDOWN))
        bKeyReached = bKeyReached || logged.wParam == 'Z';
    EXPECT_TRUE(bKeyReached);
    EXPECT_TRUE(Commands().empty());
}

TEST_F(MenuBarLoop, TheSystemMenuSendsSystemCommands)
{
    m_driver.ChooseMenuCommand(SC_MAXIMIZE);
    m_driver.PressKeyWith(VK_SPACE, {VK_MENU});
    m_driver.RunUntilIdle();
    // Alt+Space itself can arrive as a WM_SYSCOMMAND (SC_KEYMENU), so only the last one is
    // compared.
    EXPECT_EQ(Commands(WM_SYSCOMMAND).back(), UINT(SC_MAXIMIZE));
    EXPECT_TRUE(IsZoomed(m_frame));
    EXPECT_TRUE(Commands().empty());
}

// Popups of every size are bar items and submenus like the others: none is
// taken for a separator or an owner-drawn item because of how many items it
// holds (GetMenuState keeps that count in its high byte).
class MenuBarOfLongPopups : public MenuBarLoop {
protected:
    // Items in each bar popup; 8 to 15 read as MF_SEPARATOR in the state's
    // high byte, odd counts as MF_OWNERDRAW.
    static constexpr int kCounts[] = {2, 8, 9, 13, 1, 16, 24};

    void SetUp() override
    {
        MenuBarLoop::SetUp();
        HMENU hBar = CreateMenu();
        // The ids run from 1001 to 1073 for the 73 items, clear of the submenu's 2001 to 2008.
        UINT id = 1000;
        // A count of 9 puts 0x0900 in the state, the bits of MF_SEPARATOR and MF_OWNERDRAW
        // together; 16 gives 0x1000, which is MF_DEFAULT, and 24 gives 0x1800, MF_DEFAULT with
        // MF_SEPARATOR.
        for (int count : kCounts) {
            HMENU hPopup = CreatePopupMenu();
            for (int i = 0; i < count; ++i)
                AppendMenu(hPopup, MF_STRING, ++id, "Item");
            CString text;
            text.Format("Menu%d", count);
            AppendMenu(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), text);
        }
        // The first popup's second item opens a submenu of 8 items.
        HMENU hFirst = GetSubMenu(hBar, 0);
        HMENU hSub = CreatePopupMenu();
        for (int i = 0; i < 8; ++i)
            AppendMenu(hSub, MF_STRING, 2001 + i, "Sub");
        ModifyMenu(hFirst, 1, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), "&Long");
        // The new bar is attached before the old one is destroyed, so the window never holds a
        // dead handle. SetMenu does not free the menu it replaces; DestroyMenu frees it along with
        // its popups.
        SetMenu(m_frame, hBar);
        DestroyMenu(m_hBar);
        m_hBar = hBar;
        m_driver.RunUntilIdle();
        ClearLog();
    }
    static constexpr int kItems = static_cast<int>(std::size(kCounts));
    // Returns a screen point. An ASSERT cannot be used in a function that returns a value, so rc
    // starts at zero to stay defined if the call fails.
    POINT Centre(int nItem) const
    {
        RECT rc{};
        EXPECT_TRUE(GetMenuBarItemRect(m_frame, nItem, &rc)) << nItem;
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
};

TEST_F(MenuBarOfLongPopups, RightAndLeftVisitEveryItemInOrder)
{
    std::vector<int> right;
    std::vector<int> left;
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        // Seven presses on seven items go once round the bar: from item 0, Right ends on 0 again
        // after wrapping from 6, and Left then starts by wrapping back to 6.
        for (int i = 0; i < kItems; ++i) {
            m_driver.PressKey(VK_RIGHT);
            m_driver.RunUntilIdle();
            right.push_back(Hilite());
        }
        for (int i = 0; i < kItems; ++i) {
            m_driver.PressKey(VK_LEFT);
            m_driver.RunUntilIdle();
            left.push_back(Hilite());
        }
        EndMenu();
    });
    m_driver.PressKey(VK_F10);
    m_driver.RunUntilIdle();
    EXPECT_EQ(right, (std::vector<int>{1, 2, 3, 4, 5, 6, 0}));
    EXPECT_EQ(left, (std::vector<int>{6, 5, 4, 3, 2, 1, 0}));
}

TEST_F(MenuBarOfLongPopups, ThePointerOpensEachItemItIsOver)
{
    for (int n = 0; n < kItems; ++n) {
        SCOPED_TRACE(kCounts[n]);
        // A press on the item opens its own popup...
        m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
            EXPECT_EQ(Hilite(), n);
            EXPECT_EQ(Open(), std::vector<HMENU>{GetSubMenu(m_hBar, n)});
            // ...and moving along the bar opens the next one's.
            const int next = (n + 1) % kItems;
            m_driver.MoveMouseOnScreen(Centre(next));
            m_driver.RunUntilIdle();
            EXPECT_EQ(Hilite(), next);
            EXPECT_EQ(Open(), std::vector<HMENU>{GetSubMenu(m_hBar, next)});
            EndMenu();
        });
        POINT pt = Centre(n);
        ScreenToClient(m_frame, &pt);
        m_driver.Click(m_frame, pt);
        m_driver.RunUntilIdle();
    }
}

TEST_F(MenuBarOfLongPopups, ASubmenuOfEightItemsIsSelectedAndOpened)
{
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        m_driver.PressKey(VK_DOWN);  // the first popup, its first item
        m_driver.PressKey(VK_DOWN);  // the submenu's item, not skipped
        m_driver.PressKey(VK_RIGHT);
        m_driver.RunUntilIdle();
        // Stops the handler before Open()[1] is read from a list that is too short.
        ASSERT_EQ(Open().size(), 2u);
        EXPECT_EQ(Open()[1], GetSubMenu(GetSubMenu(m_hBar, 0), 1));
        m_driver.PressKey(VK_RETURN);
    });
    m_driver.PressKey(VK_F10);
    m_driver.RunUntilIdle();
    // 2001 is the submenu's first item, so opening it with Right also selected that item.
    EXPECT_EQ(Commands(), std::vector<UINT>{2001});
}

TEST_F(MenuBarOfLongPopups, APopupItemIsAnnouncedAsAPopupOnly)
{
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        // Starts at 1 because F10 has already selected item 0; six presses reach item 6.
        for (int i = 1; i < kItems; ++i)
            m_driver.PressKey(VK_RIGHT);
        m_driver.RunUntilIdle();
        EndMenu();
    });
    m_driver.PressKey(VK_F10);
    m_driver.RunUntilIdle();
    std::vector<UINT> positions;
    for (const Logged& logged : Log(m_frame, WM_MENUSELECT)) {
        // The closing message carries no menu and has 0xFFFF as its flags, which would fail the
        // checks below.
        if (logged.lParam == 0)
            continue;  // the loop's end
        const UINT flags = HIWORD(logged.wParam);
        // For an item that opens a popup, the low word is its position and not a command id.
        positions.push_back(LOWORD(logged.wParam));
        EXPECT_EQ(flags & (MF_SEPARATOR | MF_OWNERDRAW | MF_DEFAULT | MF_RIGHTJUSTIFY), 0u)
            << "item " << LOWORD(logged.wParam);
        EXPECT_EQ(flags & (MF_POPUP | MF_HILITE), UINT(MF_POPUP | MF_HILITE));
    }
    // Each item is announced exactly once, in order, with none skipped as a separator.
    EXPECT_EQ(positions, (std::vector<UINT>{0, 1, 2, 3, 4, 5, 6}));
}

}  // namespace
