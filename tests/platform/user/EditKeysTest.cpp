// The edit control's keyboard: tables of what a person types and presses,
// each with the text, selection and caret it must leave, on a single line and
// over several lines, undo and the clipboard keys among them.
#include <gtest/gtest.h>

#include "tests/platform/user/EditFixture.h"

namespace wmtest {
namespace {

// Runs tables of key scripts, each against a fresh edit control, and compares the text, selection
// and caret they leave. A KeyCase holds one script and the string expected from it. RunCases makes
// the control, plays the steps through Run, compares Shown() and destroys the control before the
// next case. Text and undo state thus start afresh with each case, while the clipboard is reset in
// SetUp and lasts through a whole test.
struct KeyCase {
    const char* id;
    std::vector<std::string> steps;
    const char* shown;  // text, "[...]" the selection, '|' the caret
};

class EditKeys : public EditTest {
protected:
    void RunCases(DWORD style, const std::vector<KeyCase>& cases)
    {
        for (const KeyCase& c : cases) {
            // Names the case in failures reported from the helpers as well, such as an unknown key
            // in Press.
            SCOPED_TRACE(c.id);
            MakeEdit(style);
            Run(c.steps);
            EXPECT_EQ(Shown(), c.shown);
            DestroyWindow(m_hwndEdit);
        }
    }
};

TEST_F(EditKeys, OneLineMovesSelectsAndEdits)
{
    // Moves with Shift keep the selection's other end: in "shift end then shift home" that end
    // stays at 1, so Shift+End selects 1 to 3 and Shift+Home turns this into 0 to 1. A plain Left
    // or Right just collapses a selection: with 2 to 4 selected, Left lands on 2, not on 1.
    RunCases(
        ES_AUTOHSCROLL,
        {
            {"typed", {"abc"}, "abc|"},
            {"inserted inside", {"abc", "<Left>", "<Left>", "X"}, "aX|bc"},
            {"home and end", {"abc", "<Home>", "Z", "<End>", "Y"}, "ZabcY|"},
            {"shift left selects back", {"abcd", "<S-Left>", "<S-Left>"}, "ab|[cd]"},
            {"shift right after home", {"abcd", "<Home>", "<S-Right>"}, "[a]|bcd"},
            {"typing replaces the selection", {"abcd", "<S-Left>", "<S-Left>", "X"}, "abX|"},
            {"left drops the selection at its start", {"abcd", "<S-Left>", "<S-Left>", "<Left>"}, "ab|cd"},
            {"right drops it at its end", {"abcd", "<S-Home>", "<Right>"}, "abcd|"},
            {"control left to the word's start", {"one two three", "<C-Left>", "X"}, "one two X|three"},
            {"control left twice", {"one two three", "<C-Left>", "<C-Left>"}, "one |two three"},
            {"control right past the blanks", {"one  two", "<Home>", "<C-Right>"}, "one  |two"},
            {"shift control left selects a word", {"one two", "<S-C-Left>"}, "one |[two]"},
            {"shift home from inside", {"abc", "<Left>", "<S-Home>"}, "|[ab]c"},
            {"shift end then shift home", {"abc", "<Home>", "<Right>", "<S-End>", "<S-Home>"}, "|[a]bc"},
            {"backspace", {"abc", "<BS>"}, "ab|"},
            {"backspace at the start", {"abc", "<Home>", "<BS>"}, "|abc"},
            {"delete", {"abc", "<Home>", "<Del>"}, "|bc"},
            {"delete at the end", {"abc", "<Del>"}, "abc|"},
            {"backspace on a selection", {"abcd", "<S-Left>", "<S-Left>", "<BS>"}, "ab|"},
            {"delete on a selection", {"abcd", "<Home>", "<S-Right>", "<Del>"}, "|bcd"},
            {"up and down act as left and right", {"abc", "<Up>", "<Up>", "<Down>"}, "ab|c"},
            {"enter and tab are not typed", {"a", "<Enter>", "<Tab>", "b"}, "ab|"},
            {"escape is not typed", {"a", "<Esc>"}, "a|"},
        });
}

TEST_F(EditKeys, UndoTakesBackOneEditAndRedoesIt)
{
    // One edit is remembered, and undoing it can itself be undone, so a second Ctrl+Z brings the
    // text back selected. Backspace works into the edit before it: "abc" and two Backspaces count
    // as typing "a". With x typed inside "ab", the second Backspace goes past the x and takes the
    // a, which undo returns. Moving the caret ends an edit, so undo after Home and "x" leaves
    // "ab".
    RunCases(
        ES_AUTOHSCROLL,
        {
            {"typing is one edit", {"abc", "<C-z>"}, "|"},
            {"a second undo redoes it, selected", {"abc", "<C-z>", "<C-z>"}, "[abc]|"},
            {"corrections join the typing", {"abc", "<BS>", "d", "<C-z>"}, "|"},
            {"deletes join", {"abc", "<Home>", "<Del>", "<Del>", "<C-z>"}, "[ab]|c"},
            {"backspaces shorten the typing", {"abc", "<BS>", "<BS>", "<C-z>", "<C-z>"}, "[a]|"},
            {"backspaces before the typing join", {"ab", "<Left>", "x", "<BS>", "<BS>", "<C-z>"}, "[a]|b"},
            {"a replaced selection comes back", {"abcd", "<S-Home>", "X", "<C-z>"}, "[abcd]|"},
            {"typing after a move is a new edit", {"ab", "<Home>", "x", "<C-z>"}, "|ab"},
        });
}

TEST_F(EditKeys, ClipboardKeysCutCopyAndPaste)
{
    // Cases share the clipboard, so each one that pastes cuts or copies first. Undo after a paste
    // takes back the paste alone: "ab" copied and pasted at the end gives "abab", and Ctrl+Z
    // leaves "ab".
    RunCases(
        ES_AUTOHSCROLL,
        {
            {"control x then control v",
             {"abcd", "<S-Left>", "<S-Left>", "<C-x>", "<Home>", "<C-v>"},
             "cd|ab"},
            {"control c then control v", {"ab", "<S-Home>", "<C-c>", "<End>", "<C-v>"}, "abab|"},
            {"shift delete then shift insert", {"abc", "<S-Left>", "<S-Del>", "<Home>", "<S-Ins>"}, "c|ab"},
            {"control insert copies", {"ab", "<S-Home>", "<C-Ins>", "<End>", "<S-Ins>"}, "abab|"},
            {"a paste is undone whole", {"ab", "<S-Home>", "<C-c>", "<End>", "<C-v>", "<C-z>"}, "ab|"},
            {"a cut is undone whole", {"abc", "<S-Home>", "<C-x>", "<C-z>"}, "[abc]|"},
            {"control a selects everything", {"abc", "<Home>", "<C-a>"}, "[abc]|"},
            {"control a then typing replaces it", {"abc", "<Home>", "<C-a>", "x"}, "x|"},
        });
}

TEST_F(EditKeys, SeveralLinesMoveOverLineEnds)
{
    // ES_AUTOVSCROLL is needed because the default control is 24 pixels high, too low for two
    // lines of the system font; ES_AUTOHSCROLL keeps lines from wrapping. CR LF is two characters
    // but one step: after "ab" the second line starts at 4, and Left from there goes to 2.
    // Shift+Down from 0 reaches 4, so the selection takes in the line end.
    RunCases(
        ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
        {
            {"enter makes CR LF", {"ab", "<Enter>", "cd"}, "ab\r\ncd|"},
            {"backspace takes the whole line end", {"ab", "<Enter>", "<BS>"}, "ab|"},
            {"delete takes the whole line end",
             {"ab", "<Enter>", "cd", "<C-Home>", "<End>", "<Del>"},
             "ab|cd"},
            {"left steps over the line end", {"ab", "<Enter>", "cd", "<Home>", "<Left>", "X"}, "abX|\r\ncd"},
            {"up keeps the column", {"abcd", "<Enter>", "ab", "<Up>", "X"}, "abX|cd\r\nab"},
            {"down keeps the column",
             {"ab", "<Enter>", "abcd", "<C-Home>", "<End>", "<Down>", "X"},
             "ab\r\nabX|cd"},
            {"down to a short line stops at its end",
             {"abcd", "<Enter>", "a", "<Up>", "<End>", "<Down>"},
             "abcd\r\na|"},
            {"home and end stay on the line",
             {"ab", "<Enter>", "cd", "<Home>", "X", "<End>", "Y"},
             "ab\r\nXcdY|"},
            {"control home and end", {"ab", "<Enter>", "cd", "<C-Home>", "X", "<C-End>", "Y"}, "Xab\r\ncdY|"},
            {"shift down selects a line", {"ab", "<Enter>", "cd", "<C-Home>", "<S-Down>"}, "[ab\r\n]|cd"},
            {"tab is typed", {"a", "<Tab>", "b"}, "a\tb|"},
            {"control right stops at the line end",
             {"ab", "<Enter>", "cd", "<C-Home>", "<C-Right>"},
             "ab|\r\ncd"},
        });
}

}  // namespace
}  // namespace wmtest
