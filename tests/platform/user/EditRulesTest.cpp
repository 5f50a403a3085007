// The edit control's rules on what goes in: the limit with EN_MAXTEXT, the
// width of a line that does not scroll, read-only controls that still select
// and copy, digits only, case folding, password controls, and the selection
// that EM_SETSEL and EM_REPLACESEL set.
#include <gtest/gtest.h>

#include "tests/platform/user/EditFixture.h"

namespace wmtest {
namespace {

// Feeds text to edit controls by typing, pasting and messages and checks what is let in. Run sends
// the keys, then Shown gives the text with caret and selection marked, Text gives the bare
// contents and Notifications tells which input was refused. The clipboard is preset before copies
// and pastes, so a refused copy shows up as the old contents still being there. Many steps build
// on the caret and selection left by the step before, so their order within a test matters.
class EditRules : public EditTest {};

TEST_F(EditRules, TheLimitCutsInputAndSaysSo)
{
    MakeEdit(ES_AUTOHSCROLL);
    // The limit a new control starts with, before any EM_LIMITTEXT.
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETLIMITTEXT, 0, 0), 30000);
    SendMessage(m_hwndEdit, EM_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETLIMITTEXT, 0, 0), 3);
    Run({"abcde"});
    EXPECT_EQ(Shown(), "abc|");
    // Each key counts by itself: a, b and c give a pair each, while d and e are refused with one
    // MAXTEXT each, 3 * 2 + 2 = 8 in all.
    EXPECT_EQ(Notifications(),
              (NotificationNames{"UPDATE", "CHANGE", "UPDATE", "CHANGE", "UPDATE", "CHANGE", "MAXTEXT",
                                 "MAXTEXT"}));

    ClearLog();
    SetClipboardText("xyz");
    // Two backspaces leave "a", so 3 - 1 = 2 characters of "xyz" still fit. The paste is shortened
    // rather than refused, and MAXTEXT still reports the loss.
    Run({"<BS>", "<BS>", "<C-v>"});
    EXPECT_EQ(Shown(), "axy|") << "a paste is cut to what the limit leaves";
    EXPECT_EQ(Notifications().back(), "MAXTEXT");

    // The two selected characters go before the new one counts: 3 - 2 + 1 = 2, which is within the
    // limit.
    Run({"<S-Left>", "<S-Left>", "q"});
    EXPECT_EQ(Shown(), "aq|") << "a replaced selection makes room";

    SetWindowText(m_hwndEdit, "longer than the limit");
    EXPECT_EQ(Text(), "longer than the limit") << "the program's text is not limited";

    // Zero does not forbid input. It stands for the largest limit, which is what the next line
    // reads back.
    SendMessage(m_hwndEdit, EM_LIMITTEXT, 0, 0);
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
}

TEST_F(EditRules, ALineThatDoesNotScrollStopsAtTheWidth)
{
    // Without ES_AUTOHSCROLL the 50 pixels of width are the limit, and the twenty letters below
    // are too wide for them.
    MakeEdit(0, {10, 10, 60, 34});
    Run({"wwwwwwwwwwwwwwwwwwww"});
    const std::string text = Text();
    EXPECT_LT(text.size(), 20u);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(Notifications().back(), "MAXTEXT");
    // What is there is all in view.
    const LRESULT last = SendMessage(m_hwndEdit, EM_POSFROMCHAR, text.size() - 1, 0);
    // The last character starts inside the 50-pixel width, and the check after it shows that
    // nothing was scrolled off at the left.
    EXPECT_LT(static_cast<SHORT>(LOWORD(last)), 50);
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
}

TEST_F(EditRules, ReadOnlyRefusesEditsButSelectsAndCopies)
{
    MakeEdit(ES_AUTOHSCROLL | ES_READONLY, {10, 10, 410, 34}, "fixed");
    SetClipboardText("pasted");
    // Home followed by Shift+End selects the whole text, so both cuts at the end have something to
    // take and must still leave it.
    Run({"x", "<BS>", "<Home>", "<Del>", "<C-v>", "<S-Ins>", "<S-End>", "<C-x>", "<S-Del>"});
    EXPECT_EQ(Shown(), "[fixed]|");
    EXPECT_EQ(ClipboardText(), "pasted") << "cut copies nothing from a read-only control";
    EXPECT_EQ(Notifications(), NotificationNames{});
    Run({"<C-c>"});
    EXPECT_EQ(ClipboardText(), "fixed");
    // The messages are refused like the keys. The text is still selected here, so a working
    // WM_CLEAR would empty it.
    SendMessage(m_hwndEdit, WM_CLEAR, 0, 0);
    SendMessage(m_hwndEdit, WM_PASTE, 0, 0);
    EXPECT_EQ(Text(), "fixed");

    // The style bit follows the message, so GetWindowLong tells the current state and not the one
    // at creation.
    EXPECT_TRUE(SendMessage(m_hwndEdit, EM_SETREADONLY, FALSE, 0));
    EXPECT_FALSE(GetWindowLong(m_hwndEdit, GWL_STYLE) & ES_READONLY);
    Run({"<End>", "!"});
    EXPECT_EQ(Text(), "fixed!");
    SendMessage(m_hwndEdit, EM_SETREADONLY, TRUE, 0);
    EXPECT_TRUE(GetWindowLong(m_hwndEdit, GWL_STYLE) & ES_READONLY);
    Run({"?"});
    EXPECT_EQ(Text(), "fixed!");
}

TEST_F(EditRules, StylesFilterWhatIsTyped)
{
    struct Case {
        const char* id;
        DWORD style;
        const char* typed;
        const char* text;
    };
    // Characters that do not fit the style are dropped one by one: "a1-b2 3" loses its letters,
    // dash and blank and leaves "123". Case folding changes letters and lets the rest pass, and in
    // the accented row only the t is raised.
    const std::vector<Case> cases = {
        {"digits only", ES_NUMBER, "a1-b2 3", "123"},
        {"upper case", ES_UPPERCASE, "Mixed Case 1", "MIXED CASE 1"},
        {"lower case", ES_LOWERCASE, "Mixed Case 1", "mixed case 1"},
        {"accented letters are kept", ES_UPPERCASE, "\xe9t\xe9", "\xe9T\xe9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MakeEdit(ES_AUTOHSCROLL | c.style);
        Run({c.typed});
        EXPECT_EQ(Text(), c.text);
        DestroyWindow(m_hwndEdit);
    }
}

TEST_F(EditRules, PasswordsShowMasksAndNeverLeaveByTheClipboard)
{
    MakeEdit(ES_AUTOHSCROLL | ES_PASSWORD);
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETPASSWORDCHAR, 0, 0), '*');
    SetClipboardText("before");
    // Cut must neither copy nor delete here: the clipboard keeps "before", and the text is still
    // whole although it was selected.
    Run({"secret", "<S-Home>", "<C-c>", "<C-x>"});
    EXPECT_EQ(ClipboardText(), "before");
    EXPECT_EQ(Text(), "secret") << "the program reads the real text";

    // Every mask is as wide as the mask character, whatever it hides.
    const int xEnd = static_cast<SHORT>(LOWORD(SendMessage(m_hwndEdit, EM_POSFROMCHAR, 5, 0)));
    const int xStart = static_cast<SHORT>(LOWORD(SendMessage(m_hwndEdit, EM_POSFROMCHAR, 0, 0)));
    const int xSecond = static_cast<SHORT>(LOWORD(SendMessage(m_hwndEdit, EM_POSFROMCHAR, 1, 0)));
    // Five masks lie between characters 0 and 5. They take five times the width of the first one
    // even though the letters behind them differ.
    EXPECT_EQ(xEnd - xStart, 5 * (xSecond - xStart));

    // Setting the mask to 0 removes ES_PASSWORD too, and with it the ban on copying.
    SendMessage(m_hwndEdit, EM_SETPASSWORDCHAR, 0, 0);
    EXPECT_FALSE(GetWindowLong(m_hwndEdit, GWL_STYLE) & ES_PASSWORD);
    Run({"<S-Home>", "<C-c>"});
    EXPECT_EQ(ClipboardText(), "secret") << "without a mask the text copies";
}

TEST_F(EditRules, SetSelPutsTheCaretAtTheSecondEnd)
{
    struct Case {
        const char* id;
        int nStart;
        int nEnd;
        const char* shown;
    };
    // An end of -1 means the end of the text and a start of -1 means no selection. Positions
    // beyond the six characters are cut to 6, so 4 to 100 selects "ef".
    const std::vector<Case> cases = {
        {"all", 0, -1, "[abcdef]|"},     {"forward", 1, 3, "a[bc]|def"},
        {"backward", 3, 1, "a|[bc]def"}, {"clamped", 4, 100, "abcd[ef]|"},
        {"collapsed", 2, 2, "ab|cdef"},  {"minus one drops the selection", -1, 0, "abcdef|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MakeEdit(ES_AUTOHSCROLL);
        // The text is typed and not given at creation, which leaves the caret at the end. The row
        // that drops the selection expects it there.
        Run({"abcdef"});
        SendMessage(m_hwndEdit, EM_SETSEL, static_cast<WPARAM>(c.nStart), c.nEnd);
        m_driver.RunUntilIdle();
        EXPECT_EQ(Shown(), c.shown);
        DestroyWindow(m_hwndEdit);
    }
    // The anchor stays where EM_SETSEL put it.
    MakeEdit(ES_AUTOHSCROLL);
    Run({"abcdef"});
    SendMessage(m_hwndEdit, EM_SETSEL, 3, 1);
    // The anchor is 3 and the caret 1. Three steps take the caret to 2, 3 and 4, so the selection
    // shrinks to nothing at 3 and then grows to the other side.
    Run({"<S-Right>", "<S-Right>", "<S-Right>"});
    EXPECT_EQ(Shown(), "abc[d]|ef");
    DWORD nStart = 0;
    DWORD nEnd = 0;
    // The answer comes twice: through the two pointers, and packed with the start in the low word
    // and the end in the high one.
    EXPECT_EQ(SendMessage(m_hwndEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart),
                          reinterpret_cast<LPARAM>(&nEnd)),
              MAKELONG(3, 4));
    EXPECT_EQ(nStart, 3u);
    EXPECT_EQ(nEnd, 4u);
}

TEST_F(EditRules, ReplaceSelInsertsAtTheSelectionAndCanBeUndone)
{
    MakeEdit(ES_AUTOHSCROLL, {10, 10, 410, 34}, "one two");
    SendMessage(m_hwndEdit, EM_SETSEL, 4, 7);
    SendMessage(m_hwndEdit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("three"));
    m_driver.RunUntilIdle();
    EXPECT_EQ(Shown(), "one three|");
    // Undo puts back "two" and selects it again, so the replacement below acts on that word
    // without another EM_SETSEL.
    EXPECT_TRUE(SendMessage(m_hwndEdit, EM_UNDO, 0, 0));
    m_driver.RunUntilIdle();
    EXPECT_EQ(Shown(), "one [two]|");
    SendMessage(m_hwndEdit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("a\r\nb"));
    m_driver.RunUntilIdle();
    EXPECT_EQ(Shown(), "one a|") << "a single line keeps the first line of what comes in";
}

}  // namespace
}  // namespace wmtest
