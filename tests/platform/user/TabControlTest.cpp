// The tab control through the driver: items, the current tab, the parent
// asked before a click or an arrow key changes it (and able to refuse), and
// the contents' rectangle inside the frame.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/user/CommonControls.h"
#include "platform/user/ControlMessages.h"
#include "platform/user/Keyboard.h"
#include "tests/platform/user/WindowFixture.h"

namespace wmtest {
namespace {

// Drives a tab control through simulated clicks and keys as well as direct messages, and checks
// its replies against what its parent is told. SetUp builds a parent and a bar of three items;
// ClickTab and the driver's key presses act as the user, while SendMessage acts as the program.
// RecordNotifications installs a parent handler that fills m_codes and decides whether a change is
// refused. The tests run the message loop after input and then compare Current and m_codes, which
// shows that a change by the user notifies the parent and one by TCM_SETCURSEL does not.
constexpr int kTabId = 320;

class TabControl : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_parent = MakeTop("parent");
        m_tabs = CreateWindowEx(0, WC_TABCONTROL, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 300, 200,
                                m_parent, reinterpret_cast<HMENU>(static_cast<intptr_t>(kTabId)), nullptr,
                                nullptr);
        // An index past the end appends, so 999 gives the items the places 0, 1 and 2 in the order
        // of this list.
        for (const char* text : {"General", "Page", "Printing"})
            Insert(999, text);
        m_driver.RunUntilIdle();
    }

    // Returns the index the control gave the item. TCITEM takes a writable char pointer, so the
    // text is copied into a local string that stays alive until SendMessage returns.
    LRESULT Insert(int nAt, const char* text)
    {
        std::string copy = text;
        TCITEM item;
        item.mask = TCIF_TEXT;
        item.pszText = copy.data();
        return SendMessage(m_tabs, TCM_INSERTITEM, static_cast<WPARAM>(nAt), reinterpret_cast<LPARAM>(&item));
    }

    int Current() const { return static_cast<int>(SendMessage(m_tabs, TCM_GETCURSEL, 0, 0)); }

    // Asks the control where the tab is instead of assuming a width, then clicks its middle. A
    // failed assertion here leaves the helper only, and the calling test goes on.
    void ClickTab(int nTab)
    {
        RECT rc{};
        ASSERT_TRUE(
            SendMessage(m_tabs, TCM_GETITEMRECT, static_cast<WPARAM>(nTab), reinterpret_cast<LPARAM>(&rc)));
        m_driver.Click(m_tabs, {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        m_driver.RunUntilIdle();
    }

    // Keeps the notification codes the parent gets, in order (the record
    // lives only during the call), and answers TCN_SELCHANGING with refuse.
    void RecordNotifications(const bool& bRefuse)
    {
        // The lambda holds a reference to the caller's flag, so a test can change the answer
        // between steps. Pass a named variable: a temporary would be gone before the first
        // notification.
        SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (hwnd != m_parent || message != WM_NOTIFY)
                return std::nullopt;
            EXPECT_EQ(wParam, static_cast<WPARAM>(kTabId));
            const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
            m_codes.push_back(code);
            return code == TCN_SELCHANGING && bRefuse ? TRUE : FALSE;
        });
    }

    std::vector<UINT> m_codes;
    HWND m_parent = nullptr;
    HWND m_tabs = nullptr;
};

TEST_F(TabControl, ItemsAndTheirPlaces)
{
    EXPECT_EQ(SendMessage(m_tabs, TCM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(Current(), 0) << "the first item becomes current";
    EXPECT_EQ(Insert(0, "Front"), 0);
    // Inserting at 0 moves General from 0 to 1, and the selection moves with it.
    EXPECT_EQ(Current(), 1) << "the current item stays the same one";
    char text[8] = "";
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = text;
    // Eight bytes hold seven letters and the terminator, so the eight letters of Printing lose
    // their last one.
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(SendMessage(m_tabs, TCM_GETITEM, 3, reinterpret_cast<LPARAM>(&item)));
    EXPECT_STREQ(text, "Printin") << "cut to the buffer";
    EXPECT_FALSE(SendMessage(m_tabs, TCM_GETITEM, 4, reinterpret_cast<LPARAM>(&item)));

    RECT rcPrev{};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        RECT rc{};
        ASSERT_TRUE(
            SendMessage(m_tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rc)));
        EXPECT_GT(rc.right, rc.left);
        if (i > 0) {
            EXPECT_EQ(rc.left, rcPrev.right) << "side by side";
            EXPECT_EQ(rc.top, rcPrev.top);
        }
        rcPrev = rc;
    }
    // The contents sit under the tabs and inside the frame; TRUE goes back.
    RECT rc{0, 0, 300, 200};
    // FALSE turns the window's rectangle into the contents' rectangle. The later call with TRUE
    // must undo it exactly, back to 0, 0, 300, 200.
    SendMessage(m_tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rc));
    EXPECT_GE(rc.top, rcPrev.bottom);
    EXPECT_GT(rc.left, 0);
    EXPECT_LT(rc.right, 300);
    EXPECT_LT(rc.bottom, 200);
    SendMessage(m_tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.left, 0);
    EXPECT_EQ(rc.top, 0);
    EXPECT_EQ(rc.right, 300);
    EXPECT_EQ(rc.bottom, 200);

    const bool bRefuse = false;
    RecordNotifications(bRefuse);
    EXPECT_EQ(SendMessage(m_tabs, TCM_SETCURSEL, 2, 0), 1) << "the one before";
    // With four items 9 is out of range: the answer is -1 and item 2 stays current.
    EXPECT_EQ(SendMessage(m_tabs, TCM_SETCURSEL, 9, 0), -1);
    EXPECT_EQ(Current(), 2);
    EXPECT_TRUE(m_codes.empty()) << "a program's choice tells nothing";
    SendMessage(m_tabs, TCM_DELETEALLITEMS, 0, 0);
    EXPECT_EQ(Current(), -1);
}

TEST_F(TabControl, TheUsersChoiceAsksTheParentFirst)
{
    bool bRefuse = false;
    RecordNotifications(bRefuse);
    struct Row {
        const char* id;
        bool bRefuse;
        std::function<void()> act;
        int nCurrent;
        std::vector<UINT> codes;
    };
    // The rows run in order on one control, and each starts from the tab the row before left
    // current: 2, 2, 2, 1, 1, 2, 2. Moving a row changes what the next ones should expect.
    const Row rows[] = {
        {"a click on another tab", false, [&] { ClickTab(2); }, 2, {TCN_SELCHANGING, TCN_SELCHANGE}},
        {"a click on the current tab", false, [&] { ClickTab(2); }, 2, {}},
        {"refused", true, [&] { ClickTab(0); }, 2, {TCN_SELCHANGING}},
        {"left", false, [&] { m_driver.PressKey(VK_LEFT); }, 1, {TCN_SELCHANGING, TCN_SELCHANGE}},
        {"left, refused", true, [&] { m_driver.PressKey(VK_LEFT); }, 1, {TCN_SELCHANGING}},
        {"right", false, [&] { m_driver.PressKey(VK_RIGHT); }, 2, {TCN_SELCHANGING, TCN_SELCHANGE}},
        {"right past the last", false, [&] { m_driver.PressKey(VK_RIGHT); }, 2, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Set before the action, because the handler reads it while the control is asking.
        bRefuse = row.bRefuse;
        m_codes.clear();
        row.act();
        m_driver.RunUntilIdle();
        EXPECT_EQ(Current(), row.nCurrent);
        EXPECT_EQ(m_codes, row.codes);
        EXPECT_EQ(m_driver.Focus(), m_tabs) << "a click takes the focus";
    }
}

}  // namespace
}  // namespace wmtest
