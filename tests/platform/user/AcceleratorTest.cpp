// Accelerator tables: the compiled table as loaded (the compiler's flags are
// the platform's), shared loaded tables and the caller's own, stale handles,
// and TranslateAccelerator on a table of keys: exact modifiers, characters,
// Alt, and the first of two entries for one key winning.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/base/Resource.h"
#include "platform/user/Accelerator.h"
#include "platform/user/Keyboard.h"
#include "tests/data/resources/TestResourceIds.h"
#include "tests/platform/user/WindowFixture.h"

using namespace wmtest;
using namespace platform;

namespace {

// The function keys the table uses (the keyboard header names the ends).
constexpr UINT kF2 = VK_F1 + 1;
constexpr UINT kF5 = VK_F1 + 4;

// Gives each test a focused top window and the compiled test table; the input goes in through the
// driver and the results are read from the message log.
class Accelerators : public WindowTest {
protected:
    // The order matters: the window has to exist before it can take the focus, and the log is
    // cleared last so that messages from creation and focus do not show up in a test's results.
    void SetUp() override
    {
        WindowTest::SetUp();
        m_top = MakeTop("keys");
        m_driver.RunUntilIdle();
        SetFocus(m_top);
        m_hAccel = LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_TEST_ACCEL));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_hAccel
        // without checking it again.
        ASSERT_NE(m_hAccel, nullptr);
        ClearLog();
    }

    // A message loop with the table in front of translation; returns the
    // commands sent ("21601/1 ") and the key messages dispatched after it.
    std::string Pump()
    {
        std::string dispatched;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A translated message is finished here. Passing it on as well would let the window
            // act on the key a second time, and would list it among the dispatched keys.
            if (TranslateAccelerator(m_top, m_hAccel, &msg))
                continue;
            // Key releases and character messages are dispatched too but not listed, so a key that
            // is pressed and let go appears once.
            if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN)
                dispatched += " key" + std::to_string(msg.wParam);
            // Queues the character message that a key down stands for. It comes round through this
            // same loop, which is how the table's character entries get their chance to match.
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        std::string commands;
        // The commands are read from the log after the loop has ended, so the result puts them
        // before the bar and the keys after it, whatever order they came in.
        for (const Logged& entry : Log(m_top, WM_COMMAND))
            commands += std::to_string(LOWORD(entry.wParam)) + "/" + std::to_string(HIWORD(entry.wParam))
                + (entry.lParam != 0 ? "+ctrl" : "") + " ";
        return commands + "|" + dispatched;
    }

    HWND m_top = nullptr;
    // A loaded table is shared, so the fixture does not destroy it.
    HACCEL m_hAccel = nullptr;
};

TEST_F(Accelerators, CompiledTableLoadsWithThePlatformsFlags)
{
    ACCEL entries[16] = {};
    // With no buffer the call answers the number of entries, here 8, and copies nothing.
    ASSERT_EQ(CopyAcceleratorTable(m_hAccel, nullptr, 0), 8);
    ASSERT_EQ(CopyAcceleratorTable(m_hAccel, entries, 16), 8);
    // The order is part of what is checked: the two F5 entries must stay in this order for the
    // first to win later.
    const ACCEL expected[] = {
        {FVIRTKEY, kF5, ID_TEST_ACCEL_FIRST},
        {FVIRTKEY, kF5, ID_TEST_ACCEL_SECOND},
        {FVIRTKEY | FCONTROL, 'S', ID_TEST_ACCEL_SAVE},
        {FVIRTKEY | FCONTROL | FSHIFT, 'S', ID_TEST_ACCEL_SHIFT_SAVE},
        {FVIRTKEY | FNOINVERT, VK_F1, ID_TEST_ACCEL_HELP},
        {FVIRTKEY | FALT, VK_LEFT, ID_TEST_ACCEL_ALT},
        {0, 'Q' - '@', ID_TEST_ACCEL_CHAR},
        {FALT, 'x', ID_TEST_ACCEL_ALT_CHAR},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].fVirt, expected[i].fVirt);
        EXPECT_EQ(entries[i].key, expected[i].key);
        EXPECT_EQ(entries[i].cmd, expected[i].cmd);
    }
    // A short buffer takes what fits.
    EXPECT_EQ(CopyAcceleratorTable(m_hAccel, entries, 3), 3);
}

TEST_F(Accelerators, HandlesAreCheckedAndLoadedTablesShared)
{
    // Loading the same resource again must give the very same handle, not an equal copy.
    EXPECT_EQ(LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_TEST_ACCEL)), m_hAccel);
    EXPECT_FALSE(DestroyAcceleratorTable(m_hAccel));  // shared: stays usable
    EXPECT_EQ(CopyAcceleratorTable(m_hAccel, nullptr, 0), 8);
    EXPECT_EQ(LoadAccelerators(nullptr, MAKEINTRESOURCE(IDB_TEST_MISSING)), nullptr);
    EXPECT_EQ(LoadAccelerators(nullptr, "NAMED"), nullptr);

    // Two commands on one key, so the result tells which entry was taken.
    const ACCEL own[] = {{FVIRTKEY, kF2, 7}, {FVIRTKEY, kF2, 8}};
    HACCEL hOwn = CreateAcceleratorTable(own, 2);
    ASSERT_NE(hOwn, nullptr);
    EXPECT_EQ(CreateAcceleratorTable(own, 0), nullptr);
    EXPECT_EQ(CreateAcceleratorTable(nullptr, 2), nullptr);
    ClearLog();
    m_driver.PressKey(kF2);
    MSG msg;
    int translated = 0;
    // Adds up the return values. The key down gives 1 and the other messages must give 0, so a
    // total of 1 also shows that the release sends nothing.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        translated += TranslateAccelerator(m_top, hOwn, &msg);
    EXPECT_EQ(translated, 1);
    ASSERT_EQ(Log(m_top, WM_COMMAND).size(), 1u);
    EXPECT_EQ(LOWORD(Log(m_top, WM_COMMAND)[0].wParam), 7);  // the first of the repeated key
    EXPECT_TRUE(DestroyAcceleratorTable(hOwn));
    // A destroyed handle fails every call and translates nothing.
    EXPECT_FALSE(DestroyAcceleratorTable(hOwn));
    EXPECT_EQ(CopyAcceleratorTable(hOwn, nullptr, 0), 0);
    // Built by hand from a key that the table did translate, so the dead handle is the reason it
    // now fails.
    MSG key{m_top, WM_KEYDOWN, kF2, 0, 0, {}};
    EXPECT_EQ(TranslateAccelerator(m_top, hOwn, &key), 0);
    EXPECT_EQ(TranslateAccelerator(m_top, nullptr, &key), 0);
    EXPECT_EQ(TranslateAccelerator(m_top, m_hAccel, nullptr), 0);
}

// An expected text such as "21603/1 | key17" reads: command 21603 with the accelerator mark 1 in
// its high word, then the Control key's own press (17), which matched nothing. The S is missing
// because it was translated.
TEST_F(Accelerators, KeysSendTheFirstMatchingCommand)
{
    struct Row {
        const char* id;
        std::function<void(CTestDriver&)> input;
        const char* expected;  // commands sent | key downs dispatched
    };
    // Key entries swallow the press, while character entries match later. For Ctrl+Q the press
    // (81) is dispatched first, then its character 'Q' - '@' = 81 - 64 = 17 matches, so both the
    // command and key81 appear.
    const Row rows[] = {
        {"repeated key: the first entry wins", [](CTestDriver& d) { d.PressKey(kF5); }, "21601/1 |"},
        {"letter with control", [](CTestDriver& d) { d.PressKeyWith('S', {VK_CONTROL}); }, "21603/1 | key17"},
        {"letter with control and shift",
         [](CTestDriver& d) {
             d.PressKeyWith('S', {VK_CONTROL, VK_SHIFT});
         },
         "21604/1 | key17 key16"},
        {"modifiers must match exactly: shift alone", [](CTestDriver& d) { d.PressKeyWith('S', {VK_SHIFT}); },
         "| key16 key83"},
        {"modifiers must match exactly: extra shift",
         [](CTestDriver& d) { d.PressKeyWith(VK_F1, {VK_SHIFT}); }, "| key16 key112"},
        {"noinvert changes nothing", [](CTestDriver& d) { d.PressKey(VK_F1); }, "21605/1 |"},
        {"alt with an arrow is a system key", [](CTestDriver& d) { d.PressKeyWith(VK_LEFT, {VK_MENU}); },
         "21606/1 | key18"},
        {"the arrow alone", [](CTestDriver& d) { d.PressKey(VK_LEFT); }, "| key37"},
        {"control character from the translated key",
         [](CTestDriver& d) { d.PressKeyWith('Q', {VK_CONTROL}); }, "21607/1 | key17 key81"},
        {"character with alt", [](CTestDriver& d) { d.PressKeyWith('X', {VK_MENU}); },
         "21608/1 | key18 key88"},
        {"the character without alt", [](CTestDriver& d) { d.PressKey('X'); }, "| key88"},
        {"an upper-case character is another key",
         [](CTestDriver& d) {
             // With Shift held the character is 'X', which does not match the table's 'x', so all
             // three presses go through.
             d.PressKeyWith('X', {VK_MENU, VK_SHIFT});
         },
         "| key18 key16 key88"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The rows share one window and its log; without this a row would report the commands of
        // the rows before it again.
        ClearLog();
        row.input(m_driver);
        EXPECT_EQ(Pump(), row.expected);
    }
}

}  // namespace
