// The rich-edit control under the keys: caret moves with and without Shift
// and Ctrl, lines and pages, deletion, breaks, tabs, overwrite and undo,
// each change announced with the message that made it.
#include <gtest/gtest.h>

#include <functional>

#include "platform/user/Keyboard.h"
#include "tests/platform/user/RichEditInputFixture.h"

namespace wmtest {
namespace {

using RichEditKeys = RichEditInputTest;

// Plays key scripts against a fresh control per case and compares what it shows, sends or answers
// with the expected result. The table tests share KeyCase: MakeRich takes the text, anchor and
// caret, Run plays the steps, and Shown() must equal the last field, where '|' is the caret,
// brackets are the selection and a break is written as a backslash and an n. The remaining tests
// read the selection, the logged notifications, the EN_PROTECTED records or the dialog codes
// directly. MakeRich overwrites m_hwndRich, so the table loops destroy each control before making
// the next.
struct KeyCase {
    const char* id;
    const char* text;
    int nAnchor;
    int nCaret;
    std::vector<std::string> steps;
    const char* shown;
};

TEST_F(RichEditKeys, MoveTheCaretAndExtendTheSelection)
{
    // Positions count a "\r\n" as one character: in "ab\r\ncd" 2 is before the break and 3 before
    // the c. An anchor above the caret makes a backwards selection. In the goal case the lines
    // start at 0, 5 and 7, and the caret goes from 3 to 6, the end of the short line, and then to
    // 10, back in its old column.
    const std::vector<KeyCase> cases = {
        {"right", "abc", 0, 0, {"<Right>", "<Right>"}, "ab|c"},
        {"left at the start stays", "abc", 0, 0, {"<Left>"}, "|abc"},
        {"right at the end stays", "abc", 3, 3, {"<Right>"}, "abc|"},
        {"shift right extends", "abcd", 1, 1, {"<S-Right>", "<S-Right>"}, "a[bc]|d"},
        {"shift left extends backwards", "abcd", 3, 3, {"<S-Left>", "<S-Left>"}, "a|[bc]d"},
        {"shift back over the anchor", "abcd", 2, 3, {"<S-Left>", "<S-Left>"}, "a|[b]cd"},
        {"left collapses to the start", "abcd", 1, 3, {"<Left>"}, "a|bcd"},
        {"right collapses to the end", "abcd", 3, 1, {"<Right>"}, "abc|d"},
        {"a break is one step", "ab\r\ncd", 2, 2, {"<Right>"}, "ab\\n|cd"},
        {"ctrl right to the next word", "one two three", 0, 0, {"<C-Right>"}, "one |two three"},
        {"ctrl left to the word's start", "one two three", 6, 6, {"<C-Left>"}, "one |two three"},
        {"ctrl shift right selects a word", "one two", 0, 0, {"<C-S-Right>"}, "[one ]|two"},
        {"home", "one\r\ntwo", 6, 6, {"<Home>"}, "one\\n|two"},
        {"end", "one\r\ntwo", 0, 0, {"<End>"}, "one|\\ntwo"},
        {"shift end", "one\r\ntwo", 1, 1, {"<S-End>"}, "o[ne]|\\ntwo"},
        {"ctrl home", "one\r\ntwo", 6, 6, {"<C-Home>"}, "|one\\ntwo"},
        {"ctrl end", "one\r\ntwo", 1, 1, {"<C-End>"}, "one\\ntwo|"},
        {"ctrl shift home", "one\r\ntwo", 6, 6, {"<C-S-Home>"}, "|[one\\ntw]o"},
        {"down", "abc\r\ndef", 1, 1, {"<Down>"}, "abc\\nd|ef"},
        {"up", "abc\r\ndef", 6, 6, {"<Up>"}, "ab|c\\ndef"},
        {"up on the first line stays", "abc\r\ndef", 1, 1, {"<Up>"}, "a|bc\\ndef"},
        {"down keeps the goal across a short line",
         "abcd\r\na\r\nabcd",
         3,
         3,
         {"<Down>", "<Down>"},
         "abcd\\na\\nabc|d"},
        {"shift down extends", "abc\r\ndef", 1, 1, {"<S-Down>"}, "a[bc\\nd]|ef"},
        {"ctrl down to the next paragraph", "abc\r\ndef", 1, 1, {"<C-Down>"}, "abc\\n|def"},
        {"ctrl up to the paragraph's start", "abc\r\ndef", 6, 6, {"<C-Up>"}, "abc\\n|def"},
        {"ctrl a selects all", "abc", 1, 1, {"<C-A>"}, "[abc]|"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.id);
        MakeRich(c.text, c.nAnchor, c.nCaret);
        Run(c.steps);
        EXPECT_EQ(Shown(), c.shown);
        DestroyWindow(m_hwndRich);
    }
}

TEST_F(RichEditKeys, PagesMoveByTheLinesShown)
{
    // Ten lines in a control a few lines high.
    MakeRich("l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl9", 0, 0, ES_MULTILINE | ES_WANTRETURN,
             {10, 10, 210, 60});
    // Each line but the last is two characters and a break, so line k starts at position 3k and
    // At(3) is on the second line.
    const POINT ptFirst = At(0);
    const POINT ptSecond = At(3);
    const int nLine = ptSecond.y - ptFirst.y;
    // Stops here on a zero height, which the division below could not take.
    ASSERT_GT(nLine, 0);
    // The control is 50 pixels high (10 to 60) and only whole lines count: a line height of 16
    // would give 3 lines, and a caret at position 9 after PgDn.
    const int nShown = 50 / nLine;
    Run({"<PgDn>"});
    const CHARRANGE down = Selection();
    EXPECT_EQ(down.cpMin, down.cpMax);
    EXPECT_EQ(down.cpMin, nShown * 3) << "as many lines as a page holds";
    // At gives client coordinates, so this holds only if the control has scrolled along with the
    // caret.
    EXPECT_LT(At(down.cpMin).y, 50) << "the caret's line is shown";
    EXPECT_GE(At(down.cpMin).y, 0);
    Run({"<S-PgUp>"});
    // PgUp goes back by the same number of lines to 0, while the anchor remains where PgDn had put
    // the caret.
    const CHARRANGE up = Selection();
    EXPECT_EQ(up.cpMin, 0);
    EXPECT_EQ(up.cpMax, down.cpMin) << "Shift keeps the anchor";
    Run({"<C-End>", "<PgDn>"});
    // The last line starts at 27 and has two characters, so the text ends at 29, where Ctrl+End
    // already put the caret.
    EXPECT_EQ(Selection().cpMin, 29) << "the last line stays";
}

TEST_F(RichEditKeys, EditsAtTheCaret)
{
    // The undo rows press Ctrl+Z once: "cd" is typed as two characters, yet both must go together.
    // The tab row has a real tab in its expected string, since Shown rewrites breaks only.
    const std::vector<KeyCase> cases = {
        {"backspace", "abc", 2, 2, {"<BS>"}, "a|c"},
        {"backspace at the start", "abc", 0, 0, {"<BS>"}, "|abc"},
        {"backspace joins lines", "ab\r\ncd", 3, 3, {"<BS>"}, "ab|cd"},
        {"backspace deletes the selection", "abcd", 3, 1, {"<BS>"}, "a|d"},
        {"ctrl backspace deletes the word", "one two", 7, 7, {"<C-BS>"}, "one |"},
        {"delete", "abc", 1, 1, {"<Del>"}, "a|c"},
        {"delete at the end", "abc", 3, 3, {"<Del>"}, "abc|"},
        {"delete joins lines", "ab\r\ncd", 2, 2, {"<Del>"}, "ab|cd"},
        {"delete deletes the selection", "abcd", 1, 3, {"<Del>"}, "a|d"},
        {"enter makes a break", "abcd", 2, 2, {"<Enter>"}, "ab\\n|cd"},
        {"enter replaces the selection", "abcd", 1, 3, {"<Enter>"}, "a\\n|d"},
        {"tab is a character", "abcd", 2, 2, {"<Tab>"}, "ab\t|cd"},
        {"backspace undone", "abcd", 4, 4, {"<BS>", "<C-Z>"}, "abcd|"},
        {"typing undone at once", "ab", 2, 2, {"cd", "<C-Z>"}, "ab|"},
        {"enter undone", "abcd", 2, 2, {"<Enter>", "<C-Z>"}, "ab|cd"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.id);
        MakeRich(c.text, c.nAnchor, c.nCaret);
        Run(c.steps);
        EXPECT_EQ(Shown(), c.shown);
        DestroyWindow(m_hwndRich);
    }
}

TEST_F(RichEditKeys, InsertSwitchesToOverwrite)
{
    // Rows rely on a new control starting in insert mode, whatever the row before left behind. In
    // the break row X replaces b, and Y and Z are then inserted in front of the break. With a
    // selection, X replaces just the selected "ab" and does not take the c as well. Shift+Insert
    // finds the clipboard emptied by SetUp, so it adds nothing and X is still inserted.
    const std::vector<KeyCase> cases = {
        {"typing inserts", "abcd", 1, 1, {"XY"}, "aXY|bcd"},
        {"after Insert typing overwrites", "abcd", 1, 1, {"<Ins>", "XY"}, "aXY|d"},
        {"Insert again inserts", "abcd", 1, 1, {"<Ins>", "X", "<Ins>", "Y"}, "aXY|cd"},
        {"never a break", "ab\r\ncd", 1, 1, {"<Ins>", "XYZ"}, "aXYZ|\\ncd"},
        {"nor past the end", "ab", 1, 1, {"<Ins>", "XYZ"}, "aXYZ|"},
        {"a selection is replaced whole", "abcd", 0, 2, {"<Ins>", "X"}, "X|cd"},
        {"a tab overwrites too", "abcd", 1, 1, {"<Ins>", "<Tab>"}, "a\t|cd"},
        {"enter inserts", "abcd", 1, 1, {"<Ins>", "<Enter>"}, "a\\n|bcd"},
        {"shift Insert pastes, not switches", "abcd", 1, 1, {"<S-Ins>", "X"}, "aX|bcd"},
        {"an overwrite is undone, the character back selected",
         "abcd",
         1,
         1,
         {"<Ins>", "X", "<C-Z>"},
         "a[b]|cd"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.id);
        MakeRich(c.text, c.nAnchor, c.nCaret);
        Run(c.steps);
        EXPECT_EQ(Shown(), c.shown);
        DestroyWindow(m_hwndRich);
    }
}

TEST_F(RichEditKeys, TheInjectedInsertSwitchesToo)
{
    MakeRich("abcd", 1, 1);
    // Goes through keybd_event instead of the driver's key calls. The extended flag marks the
    // separate Insert key rather than the one on the numeric pad.
    keybd_event(static_cast<BYTE>(VK_INSERT), 0, KEYEVENTF_EXTENDEDKEY, 0);
    keybd_event(static_cast<BYTE>(VK_INSERT), 0, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP, 0);
    // The injected keys must be handled before X is typed, or X would not yet overwrite.
    m_driver.RunUntilIdle();
    Run({"X"});
    EXPECT_EQ(Shown(), "aX|cd");
}

// Each change a key makes is offered to the parent as the message that made
// it: deletions as WM_KEYDOWN with the key, typed text as WM_CHAR with the
// character; a refusal leaves text and selection as they were.
TEST_F(RichEditKeys, ProtectedTextIsAnnouncedAndKeptWhenRefused)
{
    // The selection is given as anchor and caret, while the range is what the parent should be
    // offered, in ascending order: {2, 1} is announced as {1, 2}.
    struct Case {
        const char* id;
        CHARRANGE selection;
        std::vector<std::string> steps;
        UINT msg;
        WPARAM wParam;
        CHARRANGE range;
    };
    // Only positions 1 to 3 are protected, but the whole change is offered: Ctrl+Delete from 1
    // announces {1, 4}, and Backspace on everything {0, 4}. Cut and paste come as WM_CUT and
    // WM_PASTE with a zero wParam, not as the keys pressed. The copy before the paste must add no
    // record of its own.
    const std::vector<Case> cases = {
        {"backspace", {3, 3}, {"<BS>"}, WM_KEYDOWN, VK_BACK, {2, 3}},
        {"delete", {1, 1}, {"<Del>"}, WM_KEYDOWN, VK_DELETE, {1, 2}},
        {"ctrl delete", {1, 1}, {"<C-Del>"}, WM_KEYDOWN, VK_DELETE, {1, 4}},
        {"backspace on a selection", {0, 4}, {"<BS>"}, WM_KEYDOWN, VK_BACK, {0, 4}},
        {"typed over a selection", {2, 1}, {"x"}, WM_CHAR, 'x', {1, 2}},
        {"enter over a selection", {1, 2}, {"<Enter>"}, WM_CHAR, '\r', {1, 2}},
        {"tab over a selection", {1, 2}, {"<Tab>"}, WM_CHAR, '\t', {1, 2}},
        {"typed over in overwrite", {1, 1}, {"<Ins>", "x"}, WM_CHAR, 'x', {1, 2}},
        {"cut by the keys", {0, 2}, {"<C-X>"}, WM_CUT, 0, {0, 2}},
        {"pasted by the keys", {2, 3}, {"<C-C>", "<C-V>"}, WM_PASTE, 0, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MakeRich("abcd", 0, 0);
        Protect(1, 3);
        // Set after Protect, which leaves its own range selected.
        SendMessage(m_hwndRich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&c.selection));
        m_driver.RunUntilIdle();
        m_bRefuse = true;
        m_protected.clear();
        // Read back from the control rather than taken from the case, so both sides of the later
        // comparison have the same order of ends.
        const CHARRANGE before = Selection();
        Run(c.steps);
        // An assertion, because the lines below index the first record. It also fails if one
        // change is announced twice.
        ASSERT_EQ(m_protected.size(), 1u);
        EXPECT_EQ(m_protected[0].msg, c.msg);
        EXPECT_EQ(m_protected[0].wParam, c.wParam);
        EXPECT_EQ(m_protected[0].chrg.cpMin, c.range.cpMin);
        EXPECT_EQ(m_protected[0].chrg.cpMax, c.range.cpMax);
        EXPECT_EQ(Text(), "abcd");
        EXPECT_EQ(Selection().cpMin, before.cpMin);
        EXPECT_EQ(Selection().cpMax, before.cpMax);
        m_bRefuse = false;
        DestroyWindow(m_hwndRich);
    }
}

TEST_F(RichEditKeys, AKeyAnnouncesItsChangeAndItsMove)
{
    MakeRich("abcd", 2, 2);
    Run({"<BS>"});
    const std::vector<std::string> edited = Notifications();
    // The order matters: the caret's move is reported before the change of the text.
    EXPECT_EQ(edited, (std::vector<std::string>{"SELCHANGE", "CHANGE"}));
    // The control before this one is still there, but m_hwndRich now names the new one, so nothing
    // the old one sends is logged.
    MakeRich("abcd", 2, 2);
    Run({"<Right>"});
    EXPECT_EQ(Notifications(), std::vector<std::string>{"SELCHANGE"});
    MakeRich("abcd", 4, 4);
    Run({"<Right>", "<Del>"});
    EXPECT_TRUE(Notifications().empty()) << "nothing moved, nothing changed";
}

// A parent may destroy the control in any notification a key, a click or the
// clipboard brings about.
TEST_F(RichEditKeys, AParentDestroyingTheControlMidwayIsSurvived)
{
    struct Case {
        const char* id;
        const char* note;
        std::function<void()> act;
    };
    // Each row pairs an action with the notification at which DestroyIfAsked takes the control
    // away. The caret starts at 2, before the break, so the keys that move or delete have
    // something to act on.
    const std::vector<Case> cases = {
        {"a move", "SELCHANGE", [this] { Run({"<Right>"}); }},
        {"a page", "SELCHANGE", [this] { Run({"<PgDn>"}); }},
        {"a deletion", "CHANGE", [this] { Run({"<BS>"}); }},
        {"a deletion's move", "SELCHANGE",
         [this] {
             Run({"<Del>", "<BS>"});
         }},
        {"a break", "CHANGE", [this] { Run({"<Enter>"}); }},
        {"a typed letter", "CHANGE", [this] { Run({"x"}); }},
        {"an overwrite", "SELCHANGE",
         [this] {
             Run({"<Ins>", "x"});
         }},
        {"a cut", "CHANGE",
         [this] {
             // Selecting everything comes first, but the row waits for CHANGE, so the control
             // lives until the cut.
             Run({"<C-A>", "<C-X>"});
         }},
        {"a click", "SELCHANGE", [this] { m_driver.Click(m_hwndRich, At(1)); }},
        {"a drag", "SELCHANGE",
         [this] {
             // Worked out before the button goes down: that press already moves the selection and
             // may destroy the control, and then At would have no window to ask.
             const POINT pt = At(1);
             m_driver.ButtonDown(m_hwndRich, At(3));
             m_driver.MoveMouse(m_hwndRich, pt);
         }},
        {"a double click", "SELCHANGE", [this] { m_driver.DoubleClick(m_hwndRich, At(1)); }},
        {"the focus leaving", "KILLFOCUS", [this] { SetFocus(m_hwndParent); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MakeRich("ab\r\ncd", 2, 2);
        // Set only after MakeRich, whose own selection and focus changes could otherwise destroy
        // the control before the action runs.
        m_strDestroyOn = c.note;
        c.act();
        m_driver.RunUntilIdle();
        // Only DestroyIfAsked clears the handle, so null proves that the notification came. It
        // also means there is no window left to destroy at the end of the row.
        EXPECT_EQ(m_hwndRich, nullptr) << "destroyed at " << c.note;
        m_strDestroyOn.clear();
        // Lets go of the button the drag row leaves down, so that it does not carry over into the
        // next row. It goes to the parent because the control is gone.
        m_driver.ButtonUp(m_hwndParent, {1, 1});
        m_driver.RunUntilIdle();
    }
}

TEST_F(RichEditKeys, AReadOnlyControlMovesButKeepsItsText)
{
    MakeRich("abcd", 2, 2, ES_MULTILINE | ES_READONLY);
    // Every step but the last must do nothing; Right then moves the caret from 2 to 3.
    Run({"<BS>", "<Del>", "<Enter>", "<Tab>", "x", "<Right>"});
    EXPECT_EQ(Shown(), "abc|d");
}

TEST_F(RichEditKeys, DialogCodesKeepEscAndEnterWithoutWantReturn)
{
    struct Case {
        const char* id;
        DWORD style;
        UINT nKey;
        bool bWantsAll;
    };
    // Tab is wanted by a multi-line control only, Enter only with ES_WANTRETURN, and Esc is left
    // to the dialog even in a multi-line control.
    const std::vector<Case> cases = {
        {"single line", 0, VK_TAB, false},
        {"multi-line tab", ES_MULTILINE, VK_TAB, true},
        {"multi-line esc", ES_MULTILINE | ES_WANTRETURN, VK_ESCAPE, false},
        {"enter with ES_WANTRETURN", ES_MULTILINE | ES_WANTRETURN, VK_RETURN, true},
        {"enter without", ES_MULTILINE, VK_RETURN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MakeRich("", 0, 0, c.style);
        // A dialog asks with the pending key message in lParam, which lets the control answer for
        // that key alone.
        MSG msg{};
        msg.hwnd = m_hwndRich;
        msg.message = WM_KEYDOWN;
        msg.wParam = c.nKey;
        const LRESULT code = SendMessage(m_hwndRich, WM_GETDLGCODE, c.nKey, reinterpret_cast<LPARAM>(&msg));
        EXPECT_EQ((code & DLGC_WANTALLKEYS) != 0, c.bWantsAll);
        // Characters and arrows are wanted in every row, whatever the style.
        EXPECT_NE(code & DLGC_WANTCHARS, 0);
        EXPECT_NE(code & DLGC_WANTARROWS, 0);
        DestroyWindow(m_hwndRich);
    }
}

}  // namespace
}  // namespace wmtest
