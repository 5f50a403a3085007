// Key messages: the system keys, the lParam bits (repeat count, scan code,
// extended, Alt, previous state, transition), the characters TranslateMessage
// posts on the US layout, and GetKeyState as the handled message saw it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/user/InputEvent.h"
#include "platform/user/Keyboard.h"
#include "platform/user/KeyboardState.h"
#include "platform/user/ShiftKeys.h"
#include "tests/platform/user/KeyTrace.h"
#include "tests/platform/user/WindowFixture.h"

using namespace wmtest;
using namespace platform;

namespace {

// Queues input through the driver or QueueInputEvent, lets a message loop handle it, and compares
// what m_top's handler saw with literal text. Queueing and handling are separate steps, so a test
// can hold several keys in the queue and check that GetKeyState moves on one handled message at a
// time. Tests that expect CHAR or SYSCHAR lines run Pump and read Trail; the others use the
// driver's RunUntilIdle and look at key state or at the log directly. Key and toggle state lasts
// from one table row to the next, so rows must release their keys or the loop must reset them.
class Keyboard : public WindowTest {
protected:
    // The window is created and its start-up messages are handled before ClearLog, so that a trail
    // holds nothing but the input of the test.
    void SetUp() override
    {
        WindowTest::SetUp();
        m_top = MakeTop("keys");
        m_driver.RunUntilIdle();
        ClearLog();
    }

    // Dispatches the queue the way a message loop does, translating keys.
    void Pump()
    {
        // TranslateMessage has to come before DispatchMessage. The character it posts is taken
        // from the queue ahead of the key-up that was already waiting as input, which gives the
        // order KEYDOWN, CHAR, KEYUP even when both key events were queued before the loop began.
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    // The key and character messages logged, as "KEYDOWN 41 001E0001" lines.
    std::string Trail() const
    {
        std::string out;
        for (const Logged& entry : TheLog())
            out += KeyTraceLine(entry.message, entry.wParam, entry.lParam);
        return out;
    }

    HWND m_top = nullptr;
};

// A key pressed and released on a host whose input method gave its text.
void HostKey(UINT vk, const char* text)
{
    // The flag is set apart from the text, so a key that types nothing can still be marked as
    // answered by the input method. Each byte of the text becomes a CHAR of its own carrying the
    // lParam of the key-down: two bytes on 'E' give two CHAR lines with 00120001. The key-up needs
    // no text.
    InputEvent down;
    down.kind = InputKind::KeyDown;
    down.nVirtualKey = vk;
    down.bHostText = true;
    down.strText = text;
    QueueInputEvent(down);
    InputEvent up;
    up.kind = InputKind::KeyUp;
    up.nVirtualKey = vk;
    QueueInputEvent(up);
}

}  // namespace

TEST_F(Keyboard, KeyMessagesCarryTheirBitsAndCharacters)
{
    // An input is a function rather than a list of keys because some rows go through the driver
    // and others queue host events directly with HostKey, ignoring the driver they are given.
    struct Row {
        const char* id;
        std::function<void(CTestDriver&)> input;
        const char* expected;
    };
    // Each expected line is the message, wParam and lParam in hex. C01E0001 has bits 31
    // (transition) and 30 (previously down) set, scan code 1E in bits 16 to 23 and a repeat count
    // of 1; 20210001 has bit 29, Alt held, with scan code 21; 014B0001 has bit 24, an extended
    // key.
    const Row rows[] = {
        {"a letter", [](CTestDriver& d) { d.PressKey('A'); },
         "KEYDOWN 41 001E0001\nCHAR 61 001E0001\nKEYUP 41 C01E0001\n"},
        {"left shift is scan 0x2A", [](CTestDriver& d) { d.PressKeyWith('A', {VK_SHIFT}); },
         "KEYDOWN 10 002A0001\nKEYDOWN 41 001E0001\nCHAR 41 001E0001\nKEYUP 41 C01E0001\nKEYUP 10 "
         "C02A0001\n"},
        {"right shift is scan 0x36", [](CTestDriver& d) { d.PressKeyWith('A', {VK_RSHIFT}); },
         "KEYDOWN 10 00360001\nKEYDOWN 41 001E0001\nCHAR 41 001E0001\nKEYUP 41 C01E0001\nKEYUP 10 "
         "C0360001\n"},
        {"right shift held repeats",
         [](CTestDriver& d) {
             // Two downs without an up between them make the second one a repeat: bit 30 turns
             // 0036 into 4036. The repeat count stays 1 because each press is a message of its
             // own. wParam is VK_SHIFT (10) for either side, so the scan code alone tells the
             // right key from the left.
             d.KeyDown(VK_RSHIFT);
             d.KeyDown(VK_RSHIFT);
             d.KeyUp(VK_RSHIFT);
         },
         "KEYDOWN 10 00360001\nKEYDOWN 10 40360001\nKEYUP 10 C0360001\n"},
        {"shifted digit", [](CTestDriver& d) { d.PressKeyWith('2', {VK_SHIFT}); },
         "KEYDOWN 10 002A0001\nKEYDOWN 32 00030001\nCHAR 40 00030001\nKEYUP 32 C0030001\nKEYUP 10 "
         "C02A0001\n"},
        {"control letter", [](CTestDriver& d) { d.PressKeyWith('C', {VK_CONTROL}); },
         "KEYDOWN 11 001D0001\nKEYDOWN 43 002E0001\nCHAR 03 002E0001\nKEYUP 43 C02E0001\nKEYUP 11 "
         "C01D0001\n"},
        {"alt letter is a system key", [](CTestDriver& d) { d.PressKeyWith('F', {VK_MENU}); },
         "SYSKEYDOWN 12 20380001\nSYSKEYDOWN 46 20210001\nSYSCHAR 66 20210001\nSYSKEYUP 46 E0210001\n"
         "SYSKEYUP 12 E0380001\n"},
        {"control alt types nothing",
         [](CTestDriver& d) {
             // With Control already down, Alt and the letter arrive as plain KEYDOWN instead of
             // SYSKEYDOWN, yet bit 29 is still set in their lParam (20380001, 20100001). The
             // modifiers go down in the order listed and come up in reverse.
             d.PressKeyWith('Q', {VK_CONTROL, VK_MENU});
         },
         "KEYDOWN 11 001D0001\nKEYDOWN 12 20380001\nKEYDOWN 51 20100001\nKEYUP 51 E0100001\n"
         "KEYUP 12 E0380001\nKEYUP 11 C01D0001\n"},
        {"F10 is a system key", [](CTestDriver& d) { d.PressKey(VK_F10); },
         "SYSKEYDOWN 79 00440001\nSYSKEYUP 79 C0440001\n"},
        {"an arrow is extended", [](CTestDriver& d) { d.PressKey(VK_LEFT); },
         "KEYDOWN 25 014B0001\nKEYUP 25 C14B0001\n"},
        {"delete is extended, makes no character", [](CTestDriver& d) { d.PressKey(VK_DELETE); },
         "KEYDOWN 2E 01530001\nKEYUP 2E C1530001\n"},
        {"enter and punctuation",
         [](CTestDriver& d) {
             // Return makes a character of its own, 0D, while the arrow and Delete rows make none.
             // The shifted VK_OEM_1 shows the US layout at work on punctuation: key BA types 3A, a
             // colon.
             d.PressKey(VK_RETURN);
             d.PressKeyWith(VK_OEM_1, {VK_SHIFT});
         },
         "KEYDOWN 0D 001C0001\nCHAR 0D 001C0001\nKEYUP 0D C01C0001\nKEYDOWN 10 002A0001\n"
         "KEYDOWN BA 00270001\nCHAR 3A 00270001\nKEYUP BA C0270001\nKEYUP 10 C02A0001\n"},
        {"auto-repeat sets the previous-state bit",
         [](CTestDriver& d) {
             // The character takes over the lParam of the key-down that made it, so the repeat's
             // CHAR has bit 30 as well (402D0001).
             d.KeyDown('X');
             d.KeyDown('X');
             d.KeyUp('X');
         },
         "KEYDOWN 58 002D0001\nCHAR 78 002D0001\nKEYDOWN 58 402D0001\nCHAR 78 402D0001\nKEYUP 58 C02D0001\n"},
        {"caps lock toggles the case",
         [](CTestDriver& d) {
             // With Caps Lock on, plain B types 42 (upper case) and Shift+B types 62 (lower case).
             // The second press of VK_CAPITAL turns the toggle off again; left on, it would change
             // the letter in the last row, which expects 65, a lower-case e.
             d.PressKey(VK_CAPITAL);
             d.PressKey('B');
             d.PressKeyWith('B', {VK_SHIFT});
             d.PressKey(VK_CAPITAL);
         },
         "KEYDOWN 14 003A0001\nKEYUP 14 C03A0001\nKEYDOWN 42 00300001\nCHAR 42 00300001\nKEYUP 42 C0300001\n"
         "KEYDOWN 10 002A0001\nKEYDOWN 42 00300001\nCHAR 62 00300001\nKEYUP 42 C0300001\nKEYUP 10 C02A0001\n"
         "KEYDOWN 14 003A0001\nKEYUP 14 C03A0001\n"},
        {"typed text outside the layout comes as characters alone",
         [](CTestDriver& d) { d.TypeText("\xE9"); }, "CHAR E9 00000001\n"},
        // A host's input method gives the characters of a key with it.
        {"the host's characters replace the layout's", [](CTestDriver&) { HostKey('E', "\xE9\xE8"); },
         "KEYDOWN 45 00120001\nCHAR E9 00120001\nCHAR E8 00120001\nKEYUP 45 C0120001\n"},
        {"a key the input method keeps types nothing", [](CTestDriver&) { HostKey(VK_PROCESSKEY, ""); },
         "KEYDOWN E5 00000001\nKEYUP E5 C0000001\n"},
        {"the host's text goes with its own key only",
         [](CTestDriver& d) {
             // The same key is pressed twice, first with host text and then without. The second
             // press types 65 from the layout, so text given with one event must not linger for
             // the next.
             HostKey('E', "\xE9");
             d.PressKey('E');
         },
         "KEYDOWN 45 00120001\nCHAR E9 00120001\nKEYUP 45 C0120001\nKEYDOWN 45 00120001\nCHAR 65 00120001\n"
         "KEYUP 45 C0120001\n"},
    };
    // A row's input is queued in full before Pump handles any of it. The log is cleared for each
    // row, but the window and the key state are shared by all of them.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        ClearLog();
        row.input(m_driver);
        Pump();
        EXPECT_EQ(Trail(), row.expected);
    }
}

TEST_F(Keyboard, KeyStateIsWhatTheHandledMessageSaw)
{
    // Everything is queued before the first message is handled: the async
    // state already has the keys up, the handled message's state does not.
    std::string seen;
    // The handler records and returns nullopt, giving no answer of its own. GetKeyState is
    // negative when its high bit, key down, is set; the low bit is the toggle, which is why Caps
    // Lock is read with & 1 and the others with < 0.
    SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_LBUTTONDOWN) {
            char line[64];
            std::snprintf(line, sizeof line, "%04X %02X shift=%d ctrl=%d caps=%d lbutton=%d async-shift=%d\n",
                          message, static_cast<unsigned>(wParam), GetKeyState(VK_SHIFT) < 0,
                          GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_CAPITAL) & 1,
                          GetKeyState(VK_LBUTTON) < 0, GetAsyncKeyState(VK_SHIFT) < 0);
            seen += line;
        }
        return std::nullopt;
    });
    // Caps Lock comes first, so every later line should show caps=1. Shift and Control then go
    // down in that order and come up in reverse, and the mouse button follows with its release
    // already queued when its press is handled.
    m_driver.PressKey(VK_CAPITAL);
    m_driver.PressKeyWith('A', {VK_SHIFT, VK_CONTROL});
    m_driver.ButtonDown(m_top, {10, 10});
    m_driver.ButtonUp(m_top, {10, 10});
    // The whole sequence is queued but no message has been taken out, so the state seen by this
    // thread has not moved yet.
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0) << "nothing handled yet";
    m_driver.RunUntilIdle();
    // A key's own message already includes its change: 0100 10 shows shift=1 and 0101 10 shows
    // shift=0. The last line has lbutton=1 although the button's release was queued before the
    // press was handled.
    EXPECT_EQ(seen,
              "0100 14 shift=0 ctrl=0 caps=1 lbutton=0 async-shift=0\n"
              "0101 14 shift=0 ctrl=0 caps=1 lbutton=0 async-shift=0\n"
              "0100 10 shift=1 ctrl=0 caps=1 lbutton=0 async-shift=0\n"
              "0100 11 shift=1 ctrl=1 caps=1 lbutton=0 async-shift=0\n"
              "0100 41 shift=1 ctrl=1 caps=1 lbutton=0 async-shift=0\n"
              "0101 41 shift=1 ctrl=1 caps=1 lbutton=0 async-shift=0\n"
              "0101 11 shift=1 ctrl=0 caps=1 lbutton=0 async-shift=0\n"
              "0101 10 shift=0 ctrl=0 caps=1 lbutton=0 async-shift=0\n"
              "0201 01 shift=0 ctrl=0 caps=1 lbutton=1 async-shift=0\n");
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 1) << "toggled, up";
}

// GetKeyboardState gives every key as GetKeyState does, at each message
// handled (held keys, a toggle, a mouse button), and refuses no buffer.
TEST_F(Keyboard, KeyboardStateIsEveryKeysState)
{
    // Counts the messages compared. Without it an empty mismatch list would also pass if the
    // handler never ran.
    int nChecked = 0;
    std::string mismatches;
    SetHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_KEYDOWN && message != WM_KEYUP && message != WM_LBUTTONDOWN
            && message != WM_LBUTTONUP)
            return std::nullopt;
        BYTE keys[256];
        // 0x5A is none of the four values an entry may have (00, 01, 80, 81), so an entry that
        // GetKeyboardState leaves unwritten shows up as a mismatch.
        std::fill(std::begin(keys), std::end(keys), BYTE(0x5A));
        EXPECT_TRUE(GetKeyboardState(keys));
        for (int vk = 0; vk < 256; ++vk) {
            const SHORT state = GetKeyState(vk);
            // GetKeyState keeps "down" in bit 15 of a SHORT, the key array in bit 7 of a byte; the
            // toggle is bit 0 in both. The comparison is exact, so a stray bit elsewhere in the
            // byte is a mismatch too.
            const BYTE expected = static_cast<BYTE>(((state & 0x8000) ? 0x80 : 0) | (state & 1));
            if (keys[vk] != expected)
                mismatches += std::to_string(message) + ":" + std::to_string(vk) + " ";
        }
        ++nChecked;
        return std::nullopt;
    });
    m_driver.PressKey(VK_CAPITAL);
    m_driver.KeyDown(VK_SHIFT);
    m_driver.KeyDown(VK_SPACE);
    m_driver.ButtonDown(m_top, {10, 10});
    m_driver.ButtonUp(m_top, {10, 10});
    m_driver.KeyUp(VK_SPACE);
    m_driver.KeyUp(VK_SHIFT);
    m_driver.RunUntilIdle();
    // Two messages for Caps Lock, two for Shift, two for Space and two for the mouse button.
    EXPECT_EQ(nChecked, 8);
    EXPECT_EQ(mismatches, "");
    BYTE keys[256] = {};
    ASSERT_TRUE(GetKeyboardState(keys));
    EXPECT_EQ(keys[VK_CAPITAL], 0x01) << "toggled, up";
    EXPECT_FALSE(GetKeyboardState(nullptr));
}

// Either Shift key holds VK_SHIFT down; each side has its own state, and
// VK_SHIFT goes up only when both are up.
TEST_F(Keyboard, EitherShiftKeyIsShift)
{
    std::string seen;
    // Both sides report wParam 10, so the line adds the scan code from bits 16 to 23 of lParam: 36
    // for the right key, 2A for the left.
    SetHandler([&](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (message == WM_KEYDOWN || message == WM_KEYUP) {
            char line[80];
            std::snprintf(line, sizeof line, "%s %02X scan=%02X shift=%d left=%d right=%d\n",
                          message == WM_KEYDOWN ? "down" : "up", static_cast<unsigned>(wParam),
                          static_cast<unsigned>((lParam >> 16) & 0xFF), GetKeyState(VK_SHIFT) < 0,
                          GetKeyState(VK_LSHIFT) < 0, GetKeyState(VK_RSHIFT) < 0);
            seen += line;
        }
        return std::nullopt;
    });
    // The two holds overlap: right down, left down, right up, and only then left up. A is pressed
    // while just the left key is down and must see shift=1; B comes after both are up and must see
    // shift=0.
    m_driver.KeyDown(VK_RSHIFT);
    m_driver.KeyDown(VK_LSHIFT);
    m_driver.KeyUp(VK_RSHIFT);
    m_driver.PressKey('A');
    m_driver.KeyUp(VK_LSHIFT);
    m_driver.PressKey('B');
    m_driver.RunUntilIdle();
    EXPECT_EQ(seen,
              "down 10 scan=36 shift=1 left=0 right=1\n"
              "down 10 scan=2A shift=1 left=1 right=1\n"
              "up 10 scan=36 shift=1 left=1 right=0\n"
              "down 41 scan=1E shift=1 left=1 right=0\n"
              "up 41 scan=1E shift=1 left=1 right=0\n"
              "up 10 scan=2A shift=0 left=0 right=0\n"
              "down 42 scan=30 shift=0 left=0 right=0\n"
              "up 42 scan=30 shift=0 left=0 right=0\n");
    EXPECT_GE(GetAsyncKeyState(VK_SHIFT), 0);
}

// When bHostLocks is set, nLocks replaces all three toggles before the event's own key takes
// effect. If Caps Lock is reported on and VK_CAPITAL is pressed next without a report, the result
// is off. Without a report the toggles change only through our own lock keys.
TEST_F(Keyboard, AHostsLockStateSetsTheTogglesBeforeTheKey)
{
    struct Key {
        UINT vk;
        bool bHostLocks;
        UINT nLocks;
    };
    struct Row {
        const char* id;
        std::vector<Key> keys;
        int caps, num, scroll;  // the toggles once every key is down and up
    };
    const Row rows[] = {
        {"locks turned on elsewhere",
         {{'A', true, platform::kCapsLockOn | platform::kScrollLockOn}},
         1,
         0,
         1},
        {"the host's state replaces ours",
         {{VK_CAPITAL, false, 0}, {'A', true, platform::kNumLockOn}},
         0,
         1,
         0},
        {"a lock key flips the host's state",
         {{'A', true, platform::kCapsLockOn}, {VK_CAPITAL, false, 0}},
         0,
         0,
         0},
        {"no host state: our own toggles stay", {{VK_NUMLOCK, false, 0}, {'A', false, 0}}, 0, 1, 0},
    };
    for (const Row& row : rows) {
        // The toggles outlast a row: the first one leaves Caps Lock and Scroll Lock on. The last
        // row has no host report to set them, so its expected 0, 1, 0 depends on this reset.
        SCOPED_TRACE(row.id);
        // Start from every lock off, as the host reports it.
        for (UINT kind : {0u, 1u}) {
            platform::InputEvent event;
            event.kind = kind == 0 ? platform::InputKind::KeyDown : platform::InputKind::KeyUp;
            event.nVirtualKey = 'B';
            event.bHostLocks = true;
            platform::QueueInputEvent(event);
        }
        // Every key is queued as a down and an up carrying the same report. A lock key flips its
        // toggle once per pair, on the down, not again on the up.
        for (const Key& key : row.keys) {
            for (UINT kind : {0u, 1u}) {
                platform::InputEvent event;
                event.kind = kind == 0 ? platform::InputKind::KeyDown : platform::InputKind::KeyUp;
                event.nVirtualKey = key.vk;
                event.bHostLocks = key.bHostLocks;
                event.nLocks = key.nLocks;
                platform::QueueInputEvent(event);
            }
        }
        // GetKeyState follows handled messages, so the queue must be empty before the toggles are
        // read.
        m_driver.RunUntilIdle();
        EXPECT_EQ(GetKeyState(VK_CAPITAL) & 1, row.caps);
        EXPECT_EQ(GetKeyState(VK_NUMLOCK) & 1, row.num);
        EXPECT_EQ(GetKeyState(VK_SCROLL) & 1, row.scroll);
    }
}

// A host report sets the held modifiers silently: a stale Alt is dropped with no key-up in the
// trail, and an Alt held from before appears with no key-down. The report does not count the
// event's own key, so pressing Alt with nHeld 0 still gives SYSKEYDOWN 12, and releasing it with
// kAltHeld still gives SYSKEYUP 12.
TEST_F(Keyboard, AHostsHeldModifiersReplaceStaleOnes)
{
    // A key as a host gives it: bHeld says whether the host reports the
    // modifiers held at all, nHeld which ones.
    struct Key {
        bool bDown;
        UINT vk;
        bool bHeld;
        UINT nHeld;
    };
    struct Row {
        const char* id;
        std::vector<Key> keys;
        const char* expected;
        bool bAltDownAfter;
    };
    const Row rows[] = {
        {"an Alt released while another program had the keyboard",
         {{true, VK_MENU, false, 0}, {true, 'A', true, 0}, {false, 'A', true, 0}},
         "SYSKEYDOWN 12 20380001\nKEYDOWN 41 001E0001\nCHAR 61 001E0001\nKEYUP 41 C01E0001\n",
         false},
        {"an Alt held before the keyboard came",
         {{true, 'F', true, platform::kAltHeld}, {false, 'F', true, platform::kAltHeld}},
         "SYSKEYDOWN 46 20210001\nSYSCHAR 66 20210001\nSYSKEYUP 46 E0210001\n",
         true},
        {"the modifier's own key makes its transition",
         {{true, VK_MENU, true, 0},
          {true, 'F', true, platform::kAltHeld},
          {false, 'F', true, platform::kAltHeld},
          {false, VK_MENU, true, platform::kAltHeld}},
         "SYSKEYDOWN 12 20380001\nSYSKEYDOWN 46 20210001\nSYSCHAR 66 20210001\nSYSKEYUP 46 E0210001\n"
         "SYSKEYUP 12 E0380001\n",
         false},
        {"a stale Control no longer keeps a letter from Alt",
         {{true, VK_CONTROL, false, 0},
          {true, 'F', true, platform::kAltHeld},
          {false, 'F', true, platform::kAltHeld}},
         "KEYDOWN 11 001D0001\nSYSKEYDOWN 46 20210001\nSYSCHAR 66 20210001\nSYSKEYUP 46 E0210001\n",
         true},
        {"without the host's report our own state stays",
         {{true, VK_MENU, false, 0}, {true, 'A', false, 0}, {false, 'A', false, 0}},
         "SYSKEYDOWN 12 20380001\nSYSKEYDOWN 41 201E0001\nSYSCHAR 61 201E0001\nSYSKEYUP 41 E01E0001\n",
         true},
    };
    // Several rows end with Alt down, so each starts with a key pair that reports no modifiers.
    // Pump runs before ClearLog to keep that pair's messages out of the row's trail.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Every modifier up, as the host reports it, before the row.
        for (const bool bDown : {true, false}) {
            platform::InputEvent event;
            event.kind = bDown ? platform::InputKind::KeyDown : platform::InputKind::KeyUp;
            event.nVirtualKey = VK_F1 + 4;
            event.bHostModifiers = true;
            platform::QueueInputEvent(event);
        }
        Pump();
        ClearLog();
        for (const Key& key : row.keys) {
            platform::InputEvent event;
            event.kind = key.bDown ? platform::InputKind::KeyDown : platform::InputKind::KeyUp;
            event.nVirtualKey = key.vk;
            event.bHostModifiers = key.bHeld;
            event.nHeld = key.nHeld;
            platform::QueueInputEvent(event);
        }
        // Pump is used here because the expected CHAR and SYSCHAR lines exist only if the keys are
        // translated.
        Pump();
        EXPECT_EQ(Trail(), row.expected);
        // Once the queue is empty both views of the Alt key must agree, as no later event is
        // waiting.
        EXPECT_EQ(GetKeyState(VK_MENU) < 0, row.bAltDownAfter);
        EXPECT_EQ(GetAsyncKeyState(VK_MENU) < 0, row.bAltDownAfter);
    }
}

TEST_F(Keyboard, KeysAndTheWheelGoToTheFocus)
{
    HWND edit = MakeChild(m_top, 1, {10, 10, 100, 40});
    HWND other = MakeChild(m_top, 2, {10, 50, 100, 80});
    SetFocus(edit);
    ClearLog();
    m_driver.PressKey('K');
    // The wheel turns over the other child, which does not have the focus. The message must still
    // reach the focused one, in order after the two key messages.
    m_driver.Wheel(other, {5, 5}, -WHEEL_DELTA);
    m_driver.RunUntilIdle();
    EXPECT_EQ(Names(Messages(edit, {WM_KEYDOWN, WM_KEYUP, WM_MOUSEWHEEL})),
              Names({WM_KEYDOWN, WM_KEYUP, WM_MOUSEWHEEL}));
    EXPECT_TRUE(Messages(other, {WM_MOUSEWHEEL}).empty());
    const auto wheel = Log(edit, WM_MOUSEWHEEL);
    ASSERT_EQ(wheel.size(), 1u);
    // The wheel distance is a signed 16-bit value in the high word of wParam. Without the cast to
    // short, a backward notch of -120 would read as 65416.
    EXPECT_EQ(static_cast<short>(HIWORD(wheel[0].wParam)), -WHEEL_DELTA);
    // lParam must give the pointer's place on the screen, so the point is converted from the child
    // the pointer is over and not from the one that got the message.
    POINT pt{5, 5};
    ClientToScreen(other, &pt);
    EXPECT_EQ(wheel[0].lParam, MAKELONG(pt.x, pt.y)) << "screen coordinates";
}
