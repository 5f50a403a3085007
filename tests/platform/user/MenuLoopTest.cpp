// The popup menu loop driven by keys and clicks through the test driver: the
// owner's messages in their order, the command chosen (posted or returned),
// submenus, grey items and separators, mnemonics, either button, a click
// outside, owner-drawn items, a handler that destroys the menu or the owner
// during the loop, a menu of 2,000 items that scrolls, and the loop nobody
// answers.
#include "platform/user/MenuLoop.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/host/DriverFailure.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Mouse.h"
#include "platform/user/SystemValues.h"
#include "tests/platform/user/WindowFixture.h"

namespace {

using wmtest::Handler;
using wmtest::Logged;
using wmtest::SetHandler;

// Most tests queue an answer with the driver and then call TrackPopupMenu, which returns only when
// its menu loop has ended. The driver runs the queued callback inside that loop, so popups can be
// inspected only there, and what the callback learns is kept in locals and checked after the call.
// The order is fixed: queue first, track second, since a loop that finds no answer throws.
// Messages to the owner are logged by the base fixture, and some tests install a handler that
// answers them or changes the menu in the middle of the loop.
constexpr UINT kAlpha = 1001;
constexpr UINT kBeta = 1002;
constexpr UINT kGrey = 1003;
constexpr UINT kLast = 1004;
// The submenu's ids have a range of their own, so a returned command also tells which popup it
// came from.
constexpr UINT kSubOne = 2001;
constexpr UINT kSubTwo = 2002;

// Positions in the fixture menu count the separator: 0 Alpha, 1 Beta, 2 separator, 3 Grey, 4 More,
// 5 Last. The click paths, the driver's choice by position and the WM_MENUCHAR answers below
// depend on this numbering, so a new item belongs at the end or those numbers must change too.
class MenuLoop : public wmtest::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_owner = MakeTop("owner");
        // &Alpha, &Beta, separator, &Grey (greyed), &More > (One, Two), &Last
        m_hMenu = CreatePopupMenu();
        AppendMenu(m_hMenu, MF_STRING, kAlpha, "&Alpha\tCtrl+A");
        AppendMenu(m_hMenu, MF_STRING, kBeta, "&Beta");
        AppendMenu(m_hMenu, MF_SEPARATOR, 0, nullptr);
        AppendMenu(m_hMenu, MF_STRING | MF_GRAYED, kGrey, "&Grey");
        // No member keeps this handle: once it is appended with MF_POPUP the submenu belongs to
        // m_hMenu and is destroyed with it.
        HMENU hSub = CreatePopupMenu();
        AppendMenu(hSub, MF_STRING, kSubOne, "&One");
        AppendMenu(hSub, MF_STRING, kSubTwo, "&Two");
        AppendMenu(m_hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), "&More");
        AppendMenu(m_hMenu, MF_STRING, kLast, "&Last");
        // Messages from creating the owner are delivered first and then dropped from the log, so a
        // test sees only what its own loop sent.
        m_driver.RunUntilIdle();
        ClearLog();
    }
    void TearDown() override
    {
        // A popup menu that is not a window's menu bar does not go with the window, so it is
        // destroyed here.
        DestroyMenu(m_hMenu);
        WindowTest::TearDown();
    }

    // With TPM_RETURNCMD the result is the chosen command, or 0 for none; without it the result
    // only tells success and the command is posted to the owner. The argument replaces the
    // default, so a caller that adds a flag must pass TPM_RETURNCMD again to get the command back.
    UINT Track(UINT flags = TPM_RETURNCMD)
    {
        return static_cast<UINT>(TrackPopupMenu(m_hMenu, flags, 150, 150, 0, m_owner, nullptr));
    }
    // The commands of the owner's WM_COMMAND messages.
    std::vector<UINT> Commands() const
    {
        std::vector<UINT> out;
        for (const Logged& logged : Log(m_owner, WM_COMMAND))
            out.push_back(LOWORD(logged.wParam));
        return out;
    }
    // The popups shown now, as windows of the popup class.
    size_t PopupWindows() const { return m_driver.FindAll({.className = CString("#32768")}).size(); }

    HWND m_owner = nullptr;
    HMENU m_hMenu = nullptr;
};

TEST_F(MenuLoop, TheOwnerHearsTheLoopInOrderAndGetsTheCommandPosted)
{
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND hwnd) {
        EXPECT_EQ(hwnd, m_owner);
        // Nothing is selected when the popup opens, so the first Down selects Alpha and the second
        // Beta. That makes two WM_MENUSELECT messages, and closing the menu adds the third.
        m_driver.PressKey(VK_DOWN);
        m_driver.PressKey(VK_DOWN);
        m_driver.PressKey(VK_RETURN);
    });
    // TPM_LEFTBUTTON is zero, so this call simply lacks TPM_RETURNCMD: TRUE means success here,
    // not a command.
    EXPECT_TRUE(Track(TPM_LEFTBUTTON));
    EXPECT_TRUE(Commands().empty());  // posted, not yet delivered
    m_driver.RunUntilIdle();
    // The list is both the argument to Messages and the expected result, so it needs one entry for
    // each occurrence, hence WM_MENUSELECT three times.
    const std::vector<UINT> order{WM_ENTERMENULOOP, WM_INITMENU,     WM_INITMENUPOPUP,
                                  WM_ENTERIDLE,     WM_MENUSELECT,   WM_MENUSELECT,
                                  WM_MENUSELECT,    WM_EXITMENULOOP, WM_COMMAND};
    EXPECT_EQ(wmtest::Names(Messages(m_owner, order)), wmtest::Names(order));
    const auto selects = Log(m_owner, WM_MENUSELECT);
    // An assertion that stops the test, because the lines below index up to selects[2].
    ASSERT_EQ(selects.size(), 3u);
    EXPECT_EQ(LOWORD(selects[0].wParam), kAlpha);
    EXPECT_EQ(LOWORD(selects[1].wParam), kBeta);
    EXPECT_EQ(reinterpret_cast<HMENU>(selects[1].lParam), m_hMenu);
    EXPECT_TRUE(HIWORD(selects[1].wParam) & MF_HILITE);
    EXPECT_EQ(HIWORD(selects[2].wParam), 0xFFFFu);  // closed
    EXPECT_EQ(selects[2].lParam, 0);
    EXPECT_EQ(reinterpret_cast<HMENU>(Log(m_owner, WM_INITMENU)[0].wParam), m_hMenu);
    EXPECT_EQ(Log(m_owner, WM_ENTERIDLE)[0].wParam, WPARAM(MSGF_MENU));
    EXPECT_EQ(Commands(), std::vector<UINT>{kBeta});
    // The window count, the capture and the tracked menu are separate pieces of state, and each
    // must be cleared when the loop ends.
    EXPECT_EQ(PopupWindows(), 0u);
    EXPECT_EQ(m_driver.Capture(), nullptr);
    EXPECT_EQ(GetTrackedPopupMenu(), nullptr);
}

TEST_F(MenuLoop, KeysChooseTheCommand)
{
    struct Case {
        const char* id;
        std::vector<UINT> keys;
        const char* text;  // typed after the keys
        UINT expected;
    };
    // Each row starts with no selection, so Up goes straight to Last. Three Downs pass Alpha and
    // Beta, skip the separator and land on Grey, where Enter chooses nothing. End then Up reaches
    // More; Right or Enter opens it with One already selected, so one more Down gives Two. Left or
    // Escape there closes only the submenu and leaves More selected: Down then gives Last, while
    // Up gives Grey and so 0. In "mt" the m opens More and the t picks Two.
    const Case cases[] = {
        {"down-enter", {VK_DOWN, VK_RETURN}, "", kAlpha},
        {"up-wraps-to-last", {VK_UP, VK_RETURN}, "", kLast},
        {"separator-skipped", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, "", 0},  // lands on Grey
        {"grey-not-chosen", {VK_END, VK_UP, VK_UP, VK_RETURN, VK_ESCAPE}, "", 0},
        {"home-end", {VK_END, VK_HOME, VK_RETURN}, "", kAlpha},
        {"submenu-right", {VK_END, VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN}, "", kSubTwo},
        {"submenu-enter", {VK_END, VK_UP, VK_RETURN, VK_RETURN}, "", kSubOne},
        {"left-closes-submenu", {VK_END, VK_UP, VK_RIGHT, VK_LEFT, VK_DOWN, VK_RETURN}, "", kLast},
        {"esc-in-submenu-then-down", {VK_END, VK_UP, VK_RIGHT, VK_ESCAPE, VK_UP, VK_RETURN}, "", kGrey * 0},
        {"esc-cancels", {VK_DOWN, VK_ESCAPE}, "", 0},
        {"alt-cancels", {VK_DOWN, VK_MENU}, "", 0},
        {"mnemonic", {}, "b", kBeta},
        {"mnemonic-upper", {}, "L", kLast},
        {"mnemonic-into-submenu", {}, "mt", kSubTwo},
        {"key-letter", {'B'}, "", kBeta},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Many rows expect 0, which a loop that ended without consulting the driver would also
        // return; the flag tells the two apart.
        bool bAsked = false;
        m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
            bAsked = true;
            for (UINT key : c.keys)
                m_driver.PressKey(key);
            m_driver.TypeText(c.text);
            // The keys are only queued so far. They must be handled before the menu is ended, or
            // they would no longer find it open.
            m_driver.RunUntilIdle();
            // Whatever the keys left open closes.
            EndMenu();
        });
        EXPECT_EQ(Track(), c.expected);
        EXPECT_TRUE(bAsked);
        EXPECT_EQ(PopupWindows(), 0u);
        // A command posted by mistake would still be in the queue; delivering it first gives the
        // check for no WM_COMMAND its meaning.
        m_driver.RunUntilIdle();
        EXPECT_TRUE(Commands().empty());  // returned, not posted
        ClearLog();
    }
}

TEST_F(MenuLoop, InitMenuPopupComesForEachPopupOpened)
{
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        m_driver.TypeText("m");
        m_driver.RunUntilIdle();
        // Both the root popup and the submenu are listed while the submenu is open.
        EXPECT_EQ(platform::GetMenuLoopPopups().size(), 2u);
        // One Escape closes only the innermost popup, so the second is needed to end the loop.
        m_driver.PressKey(VK_ESCAPE);
        m_driver.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Track(), 0u);
    const auto inits = Log(m_owner, WM_INITMENUPOPUP);
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_EQ(reinterpret_cast<HMENU>(inits[0].wParam), m_hMenu);
    EXPECT_EQ(reinterpret_cast<HMENU>(inits[1].wParam), GetSubMenu(m_hMenu, 4));
    EXPECT_EQ(LOWORD(inits[1].lParam), 4u);  // the item that opened it
}

TEST_F(MenuLoop, ClicksAndTheButtonsChoose)
{
    struct Case {
        const char* id;
        UINT flags;
        // One item position for each popup level: {4, 1} hovers over More in the root popup, then
        // over Two in the submenu that opens.
        std::vector<int> path;
        platform::MouseButton button;
        UINT expected;
    };
    // Rows expecting 0 leave the menu open after the click, and EndMenu then closes it: a grey
    // item cannot be chosen, and the right button chooses only when TPM_RIGHTBUTTON is given.
    const Case cases[] = {
        {"left-click", TPM_RETURNCMD, {1}, platform::MouseButton::Left, kBeta},
        {"hover-opens-submenu", TPM_RETURNCMD, {4, 1}, platform::MouseButton::Left, kSubTwo},
        {"grey-click-keeps-open", TPM_RETURNCMD, {3}, platform::MouseButton::Left, 0},
        {"right-with-rightbutton",
         TPM_RETURNCMD | TPM_RIGHTBUTTON,
         {0},
         platform::MouseButton::Right,
         kAlpha},
        {"right-without-rightbutton", TPM_RETURNCMD, {0}, platform::MouseButton::Right, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The pointer comes from elsewhere: one resting on an item when the
        // popup opens does not select it.
        m_driver.MoveMouseOnScreen({1, 1});
        m_driver.RunUntilIdle();
        m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
            for (size_t level = 0; level < c.path.size(); ++level) {
                // Fetched again at each level, because hovering over an item of the level before
                // is what opens this popup.
                const auto popups = platform::GetMenuLoopPopups();
                ASSERT_GT(popups.size(), level);
                RECT rc;
                ASSERT_TRUE(platform::GetMenuLoopItemRect(popups[level].hMenu, c.path[level], &rc));
                // The rectangle is in screen coordinates, so its centre can be passed on as it is.
                // An item from x 100 to 180 is hovered at x 140.
                const POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
                m_driver.MoveMouseOnScreen(pt);
                m_driver.RunUntilIdle();
                EXPECT_EQ(platform::GetMenuLoopPopups()[level].nSelected, c.path[level]);
            }
            const auto popups = platform::GetMenuLoopPopups();
            POINT pt = m_driver.CursorPos();
            // Click takes client coordinates of the window it is given, here the innermost popup,
            // so the cursor position is converted first.
            ScreenToClient(popups.back().hwnd, &pt);
            m_driver.Click(popups.back().hwnd, pt, c.button);
            m_driver.RunUntilIdle();
            EndMenu();
        });
        EXPECT_EQ(Track(c.flags), c.expected);
        EXPECT_EQ(PopupWindows(), 0u);
    }
}

TEST_F(MenuLoop, APressOutsideClosesTheMenuAndGoesNowhere)
{
    // The callback does not call EndMenu: the click alone has to end the loop. Press and release
    // are checked separately below, as the release follows the press that closes the menu and
    // could still reach the owner.
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) { m_driver.Click(m_owner, {5, 5}); });
    EXPECT_EQ(Track(), 0u);
    EXPECT_TRUE(Log(m_owner, WM_LBUTTONDOWN).empty());
    EXPECT_TRUE(Log(m_owner, WM_LBUTTONUP).empty());
    EXPECT_EQ(PopupWindows(), 0u);
}

TEST_F(MenuLoop, TheDriverChoosesByCommandAndByPosition)
{
    // The command lies in the submenu, so choosing by command has to look below the root popup.
    m_driver.ChooseMenuCommand(kSubOne);
    EXPECT_EQ(Track(), kSubOne);
    m_driver.ChooseMenuItem({5});
    EXPECT_EQ(Track(), kLast);
    m_driver.CancelMenu();
    EXPECT_EQ(Track(), 0u);
    // No item has this id. The driver's failure leaves TrackPopupMenu as an exception, and the
    // popups must be gone even then.
    m_driver.ChooseMenuCommand(4242);
    EXPECT_THROW(Track(), platform::CDriverFailure);
    EXPECT_EQ(PopupWindows(), 0u);
}

TEST_F(MenuLoop, AMenuNobodyAnswersFailsTheTest)
{
    // With no answer queued the loop throws instead of waiting for input that cannot come. Its
    // popup list, capture and windows must be released on that path too, since a loop still
    // counted as running would make the next one be refused.
    EXPECT_THROW(Track(), platform::CDriverFailure);
    EXPECT_TRUE(platform::GetMenuLoopPopups().empty());
    EXPECT_EQ(m_driver.Capture(), nullptr);
    EXPECT_EQ(PopupWindows(), 0u);
    // A new loop runs after the failed one.
    m_driver.CancelMenu();
    EXPECT_EQ(Track(), 0u);
}

TEST_F(MenuLoop, PopupsAreNeverActiveAndOnlyOneLoopRuns)
{
    // Gives the checks inside the loop a known active window to compare with.
    SetActiveWindow(m_owner);
    // Starts as TRUE so that the check below passes only if the nested call was made and refused.
    BOOL nested = TRUE;
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        const auto popups = platform::GetMenuLoopPopups();
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_TRUE(IsWindowVisible(popups[0].hwnd));
        EXPECT_EQ(GetActiveWindow(), m_owner);
        // A click on the popup does not activate it either.
        m_driver.Click(popups[0].hwnd, {1, 1});  // on its frame
        m_driver.RunUntilIdle();
        EXPECT_EQ(GetActiveWindow(), m_owner);
        HMENU hOther = CreatePopupMenu();
        AppendMenu(hOther, MF_STRING, 1, "x");
        // Refused because a loop is already running. No answer is queued for this call, as it must
        // return without starting a loop of its own.
        nested = TrackPopupMenu(hOther, 0, 10, 10, 0, m_owner, nullptr);
        DestroyMenu(hOther);
        EndMenu();
    });
    EXPECT_EQ(Track(), 0u);
    EXPECT_FALSE(nested);
    // A missing menu and a missing owner are both refused before any loop starts; a loop without a
    // queued answer would throw here.
    EXPECT_FALSE(TrackPopupMenu(nullptr, 0, 0, 0, 0, m_owner, nullptr));
    EXPECT_FALSE(TrackPopupMenu(m_hMenu, 0, 0, 0, 0, nullptr, nullptr));
}

TEST_F(MenuLoop, PopupsStayOnTheScreen)
{
    struct Case {
        const char* id;
        POINT pt;
        UINT flags;
    };
    const int cx = GetSystemMetrics(SM_CXSCREEN);
    const int cy = GetSystemMetrics(SM_CYSCREEN);
    // Every point would put part of the popup off the screen, except the top-left corner, which
    // must work unmoved. Right-aligned at x 3, a popup 100 wide would start at -97 and has to be
    // moved right.
    const Case cases[] = {
        {"bottom-right", {cx - 2, cy - 2}, 0},
        {"top-left", {0, 0}, 0},
        {"right-aligned-at-left", {3, 100}, TPM_RIGHTALIGN},
        {"bottom-aligned-at-top", {100, 3}, TPM_BOTTOMALIGN},
        {"off-screen", {cx + 500, -300}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Filled inside the loop, because the popup window no longer exists once TrackPopupMenu
        // returns.
        RECT rc{};
        m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
            GetWindowRect(platform::GetMenuLoopPopups().at(0).hwnd, &rc);
            EndMenu();
        });
        TrackPopupMenu(m_hMenu, TPM_RETURNCMD | c.flags, c.pt.x, c.pt.y, 0, m_owner, nullptr);
        EXPECT_GE(rc.left, 0);
        EXPECT_GE(rc.top, 0);
        EXPECT_LE(rc.right, cx);
        EXPECT_LE(rc.bottom, cy);
        // An empty rectangle would pass the four bounds above, so the width shows that a real
        // popup was measured.
        EXPECT_GT(rc.right - rc.left, 20);
    }
}

// Owner-drawn items: measured and drawn by the owner, with the menu in
// hwndItem and the pointer-wide item data.
TEST_F(MenuLoop, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwner)
{
    // Only the two addresses matter: they are distinct item data that must come back unchanged.
    static int s_data[2];
    HMENU hMenu = CreatePopupMenu();
    AppendMenu(hMenu, MF_OWNERDRAW, 11, reinterpret_cast<LPCTSTR>(&s_data[0]));
    AppendMenu(hMenu, MF_OWNERDRAW, 12, reinterpret_cast<LPCTSTR>(&s_data[1]));
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    SetHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_MEASUREITEM) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            // Copied before the sizes are filled in, so the checks see what the loop sent. The
            // structure is reached through the message's lParam and must not be kept by pointer.
            measured.push_back(*mis);
            mis->itemWidth = 120;
            mis->itemHeight = 30;
            return TRUE;
        }
        if (message == WM_DRAWITEM) {
            drawn.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        return std::nullopt;
    });
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        m_driver.PressKey(VK_DOWN);
        m_driver.RunUntilIdle();
        EndMenu();
    });
    TrackPopupMenu(hMenu, TPM_RETURNCMD, 50, 50, 0, m_owner, nullptr);
    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ(measured[0].CtlType, UINT(ODT_MENU));
    EXPECT_EQ(measured[1].itemID, 12u);
    EXPECT_EQ(measured[1].itemData, reinterpret_cast<ULONG_PTR>(&s_data[1]));
    ASSERT_GE(drawn.size(), 3u);  // both, then the first again as selected
    EXPECT_EQ(drawn[0].CtlType, UINT(ODT_MENU));
    EXPECT_EQ(drawn[0].hwndItem, reinterpret_cast<HWND>(hMenu));
    EXPECT_EQ(drawn[0].itemData, reinterpret_cast<ULONG_PTR>(&s_data[0]));
    // The height is exactly what the owner asked for, while the width may be larger, as the popup
    // can add room of its own.
    EXPECT_EQ(drawn[0].rcItem.bottom - drawn[0].rcItem.top, 30);
    EXPECT_GE(drawn[0].rcItem.right - drawn[0].rcItem.left, 120);
    EXPECT_EQ(drawn[1].rcItem.top, drawn[0].rcItem.bottom);
    EXPECT_EQ(drawn.back().itemID, 11u);
    EXPECT_TRUE(drawn.back().itemState & ODS_SELECTED);
    DestroyMenu(hMenu);
}

// A handler that destroys the menu or the owner while the loop runs: the
// loop ends without a command, the popups go, nothing is left behind (the
// sanitizer build checks the memory).
TEST_F(MenuLoop, AHandlerDestroyingTheMenuOrTheOwnerEndsTheLoop)
{
    struct Case {
        const char* id;
        UINT message;
        bool bOwner;
        bool bOwnerDraw;
    };
    const Case cases[] = {
        {"menu-on-initmenupopup", WM_INITMENUPOPUP, false, false},
        {"owner-on-initmenupopup", WM_INITMENUPOPUP, true, false},
        {"menu-on-menuselect", WM_MENUSELECT, false, false},
        {"owner-on-menuselect", WM_MENUSELECT, true, false},
        {"menu-on-enteridle", WM_ENTERIDLE, false, false},
        {"owner-on-enteridle", WM_ENTERIDLE, true, false},
        {"owner-on-initmenu", WM_INITMENU, true, false},
        {"menu-on-measureitem", WM_MEASUREITEM, false, true},
        {"owner-on-drawitem", WM_DRAWITEM, true, true},
        {"menu-on-drawitem", WM_DRAWITEM, false, true},
        {"menu-on-menuchar", WM_MENUCHAR, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Each row gets its own owner, because some rows destroy it while m_owner must live on for
        // the rows that follow.
        HWND owner = MakeTop("doomed");
        HMENU hMenu = CreatePopupMenu();
        AppendMenu(hMenu, c.bOwnerDraw ? MF_OWNERDRAW : MF_STRING, 7, c.bOwnerDraw ? nullptr : "&Seven");
        HMENU hSub = CreatePopupMenu();
        AppendMenu(hSub, MF_STRING, 8, "Eight");
        AppendMenu(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), "&Sub");
        // Set before anything is destroyed, so a repeated message, or one sent during the
        // destruction, does not destroy a second time.
        bool bDone = false;
        SetHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            // The sizes are written before the row's own action, so the owner-drawn rows have a
            // real item to lay out and draw.
            if (message == WM_MEASUREITEM) {
                reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 16;
                reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemWidth = 40;
            }
            if (hwnd == owner && message == c.message && !bDone) {
                bDone = true;
                if (c.bOwner)
                    DestroyWindow(owner);
                else
                    DestroyMenu(hMenu);
                return 0;
            }
            return std::nullopt;
        });
        // Keys that reach every message of the table; an answer after the
        // loop has ended stays unused.
        m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
            m_driver.PressKey(VK_DOWN);
            // Neither Seven nor Sub has q as its mnemonic, so the key leads to WM_MENUCHAR, which
            // the last row needs.
            m_driver.TypeText("q");
            m_driver.RunUntilIdle();
            EndMenu();
        });
        EXPECT_EQ(TrackPopupMenu(hMenu, TPM_RETURNCMD, 60, 60, 0, owner, nullptr), 0);
        EXPECT_TRUE(bDone);
        EXPECT_EQ(PopupWindows(), 0u);
        EXPECT_TRUE(platform::GetMenuLoopPopups().empty());
        EXPECT_EQ(m_driver.Capture(), nullptr);
        // The handler refers to locals of this row, so it is removed before they go out of scope
        // and before the owner is destroyed below.
        SetHandler({});
        if (IsWindow(owner))
            DestroyWindow(owner);
        // Harmless in rows that have already destroyed the menu: a stale handle just gives FALSE.
        DestroyMenu(hMenu);
        // An answer that was never asked for would otherwise be taken by the next row's loop,
        // although it refers to this row's locals.
        while (m_driver.PendingAnswers() > 0) {
            // The answer of a loop that ended first is used up here.
            m_driver.CancelMenu();
            HMENU hSpare = CreatePopupMenu();
            AppendMenu(hSpare, MF_STRING, 1, "x");
            TrackPopupMenu(hSpare, TPM_RETURNCMD, 0, 0, 0, m_owner, nullptr);
            DestroyMenu(hSpare);
            break;
        }
    }
}

// 2,000 items: the popup keeps to the screen's height and scrolls, so every
// item can be reached by keys, by the arrow areas and by the wheel.
TEST_F(MenuLoop, APopupTallerThanTheScreenScrolls)
{
    HMENU hMenu = CreatePopupMenu();
    // Commands are the position plus 10000, so a returned command gives the position directly.
    for (int i = 0; i < 2000; ++i)
        AppendMenu(hMenu, MF_STRING, UINT(10000 + i), ("Item " + std::to_string(i)).c_str());
    RECT rcPopup{};
    bool bLastHidden = false;
    bool bScrolledByHover = false;
    bool bScrolledByWheel = false;
    m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
        const auto popups = platform::GetMenuLoopPopups();
        GetWindowRect(popups[0].hwnd, &rcPopup);
        RECT rc;
        // The call reports FALSE for an item that is scrolled out of view, and the test uses this
        // to tell where the popup stands.
        bLastHidden = !platform::GetMenuLoopItemRect(hMenu, 1999, &rc);
        EXPECT_TRUE(platform::GetMenuLoopItemRect(hMenu, 0, &rc));
        // The pointer resting on the lower arrow area scrolls.
        m_driver.MoveMouseOnScreen({(rcPopup.left + rcPopup.right) / 2, rcPopup.bottom - 6});
        // Scrolling by hovering depends on how long the pointer rests, so the driver's time is
        // moved on. Item 0 must have left the view afterwards.
        m_driver.Advance(500);
        bScrolledByHover = !platform::GetMenuLoopItemRect(hMenu, 0, &rc);
        // Takes the pointer off the arrow area first, so that hovering does not scroll down
        // against the wheel.
        m_driver.MoveMouseOnScreen({(rcPopup.left + rcPopup.right) / 2, rcPopup.top + 100});
        m_driver.Wheel(popups[0].hwnd, {20, 100}, WHEEL_DELTA);
        m_driver.Wheel(popups[0].hwnd, {20, 100}, WHEEL_DELTA);
        // A positive delta scrolls up. The large last turn reaches the top however far the
        // hovering went, so item 0 shows again.
        m_driver.Wheel(popups[0].hwnd, {20, 100}, WHEEL_DELTA * 40);
        m_driver.RunUntilIdle();
        bScrolledByWheel = platform::GetMenuLoopItemRect(hMenu, 0, &rc) != FALSE;
        m_driver.PressKey(VK_END);
        m_driver.RunUntilIdle();
        EXPECT_TRUE(platform::GetMenuLoopItemRect(hMenu, 1999, &rc));
        // End selected item 1999, so Up gives 1998 and Enter returns 10000 + 1998 = 11998.
        m_driver.PressKey(VK_UP);
        m_driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(TrackPopupMenu(hMenu, TPM_RETURNCMD, 10, 10, 0, m_owner, nullptr), BOOL(10000 + 1998));
    EXPECT_LE(rcPopup.bottom - rcPopup.top, GetSystemMetrics(SM_CYSCREEN));
    EXPECT_GE(rcPopup.top, 0);
    EXPECT_TRUE(bLastHidden);
    EXPECT_TRUE(bScrolledByHover);
    EXPECT_TRUE(bScrolledByWheel);
    DestroyMenu(hMenu);
}

TEST_F(MenuLoop, MenuCharAnswersActOnTheMenu)
{
    struct Case {
        const char* id;
        LRESULT answer;
        UINT expected;
    };
    // The low word of an answer is an item position, the high word the action. Execute returns
    // Beta (1) at once; select only moves to Last (5), which Enter then chooses; close ends the
    // loop with 0; ignore leaves nothing selected, so Down and Enter choose Alpha.
    const Case cases[] = {
        {"execute", MAKELONG(1, MNC_EXECUTE), kBeta},
        {"select", MAKELONG(5, MNC_SELECT), kLast},
        {"close", MAKELONG(0, MNC_CLOSE), 0},
        {"ignore", MAKELONG(0, MNC_IGNORE), kAlpha},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != WM_MENUCHAR)
                return std::nullopt;
            // No item has z as its mnemonic, so the loop has to ask the owner.
            EXPECT_EQ(LOWORD(wParam), UINT('z'));
            EXPECT_EQ(reinterpret_cast<HMENU>(lParam), m_hMenu);
            return c.answer;
        });
        m_driver.AnswerModal(platform::ModalKind::Menu, [&](HWND) {
            m_driver.TypeText("z");
            m_driver.RunUntilIdle();
            // After execute or close there is no popup left; going on would index an empty list
            // and queue keys for a closed menu.
            if (platform::GetMenuLoopPopups().empty())
                return;
            // A negative selection means no item is selected, as after the ignore answer.
            if (platform::GetMenuLoopPopups()[0].nSelected < 0)
                m_driver.PressKey(VK_DOWN);
            m_driver.PressKey(VK_RETURN);
        });
        EXPECT_EQ(Track(), c.expected);
        // Keys the answer queued after the menu closed go to the owner.
        m_driver.RunUntilIdle();
    }
}

}  // namespace
