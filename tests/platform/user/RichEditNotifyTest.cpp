// What the rich-edit control tells its parent around a change: EN_PROTECTED
// naming the message, its parameters and the range, for every kind of change
// that touches protected text; a refusal leaving everything as it was; the
// order of the notifications after a change; EN_REQUESTRESIZE when a line
// comes or goes; the limit; and a parent that destroys the control or edits
// it from inside a notification.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/base/GlobalMemory.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ole/Clipboard.h"
#include "platform/user/Keyboard.h"
#include "platform/user/RichEditInternal.h"
#include "tests/platform/user/RichEditNotifyFixture.h"

namespace wmtest {
namespace {

using Notes = std::vector<std::string>;

// Checks which notifications a change to the control's text or format produces, in what order, and
// what the parent's answer does. The fixture adds clipboard and keyboard helpers and State, a
// single string for comparing before and after. ChangeCases is a table run twice: once with a
// parent that permits each change and once with one that refuses it. Most tests follow one
// pattern: load the text, set the selection, clear m_notes, act, then compare the list. Clearing
// after Select matters, because moving the selection sends a notification too.
class RichEditNotify : public RichEditTest {
public:
    void SetUp() override
    {
        RichEditTest::SetUp();
        // The clipboard does not belong to a window of the test, so it is emptied lest one test's
        // text reach the next.
        platform::ResetClipboard();
    }

    void SetClipboardText(const std::string& text)
    {
        // A failure here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(OpenClipboard(m_hwndParent));
        EmptyClipboard();
        // Clipboard memory has to be movable, and CF_TEXT ends with a null, hence the extra byte.
        HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        std::memcpy(GlobalLock(hMem), text.c_str(), text.size() + 1);
        GlobalUnlock(hMem);
        // Once this succeeds the clipboard owns the block, so it is not freed here.
        EXPECT_NE(SetClipboardData(CF_TEXT, hMem), nullptr);
        CloseClipboard();
    }

    // Text, selection and modified flag in one string.
    std::string State() const
    {
        const CHARRANGE cr = Selection();
        return Text() + " [" + std::to_string(cr.cpMin) + "," + std::to_string(cr.cpMax) + "] "
            + (Send(EM_GETMODIFY) != 0 ? "modified" : "clean");
    }

    // Key input is queued, so it is run to the end before the caller looks at the result.
    void Press(UINT nKey)
    {
        m_driver.PressKey(nKey);
        m_driver.RunUntilIdle();
    }
};

struct ChangeCase {
    const char* id;
    // Set before act runs; equal ends mean a bare caret.
    CHARRANGE selection;
    std::function<void(RichEditNotify&)> act;
    // The exact first note, with the range the change would touch rather than the selection:
    // Backspace with the caret at 3 reports 2-3, Delete there 3-4. The number before the range is
    // the message's wParam, such as 120 for a typed x.
    std::string protectedNote;
    std::string textAfter;
};

// Each kind of change the in-place editor tells apart, on a protected text
// "abc def".
std::vector<ChangeCase> ChangeCases()
{
    // Static, so that the lambdas can use them without a capture and the pointers still hold when
    // act runs after this function has returned.
    static const char* s_setText = "xyz";
    static const char* s_replace = "Q";
    // Comes back from Text as the single byte \xe9. The expected strings are split after it,
    // because b and c would otherwise be read as more hex digits.
    static const WCHAR s_wide[] = u"\u00e9";
    return {
        {"WM_SETTEXT",
         {0, 0},
         [](RichEditNotify& t) { t.Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s_setText)); },
         "PROTECTED WM_SETTEXT 0 0-7",
         "xyz"},
        {"EM_REPLACESEL undoable",
         {1, 3},
         [](RichEditNotify& t) { t.Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(s_replace)); },
         "PROTECTED EM_REPLACESEL 1 1-3",
         "aQ def"},
        {"EM_REPLACESEL empty",
         {3, 7},
         [](RichEditNotify& t) { t.Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("")); },
         "PROTECTED EM_REPLACESEL 0 3-7",
         "abc"},
        {"EM_REPLACESEL wide",
         {0, 1},
         [](RichEditNotify& t) {
             // The control's own message for wide text; the parent is told EM_REPLACESEL all the
             // same.
             t.Send(platform::richedit::kReplaceSelWide, FALSE, reinterpret_cast<LPARAM>(s_wide));
         },
         "PROTECTED EM_REPLACESEL 0 0-1",
         "\xe9"
         "bc def"},
        {"WM_CLEAR",
         {2, 4},
         [](RichEditNotify& t) { t.Send(WM_CLEAR); },
         "PROTECTED WM_CLEAR 0 2-4",
         "abdef"},
        {"WM_CHAR",
         {1, 1},
         [](RichEditNotify& t) { t.m_driver.TypeText("x"); },
         "PROTECTED WM_CHAR 120 1-1",
         "axbc def"},
        {"WM_CHAR over a selection",
         {0, 3},
         [](RichEditNotify& t) { t.m_driver.TypeText("x"); },
         "PROTECTED WM_CHAR 120 0-3",
         "x def"},
        {"input method",
         {1, 1},
         [](RichEditNotify& t) { t.m_driver.TypeUnicode("\xc3\xa9"); },
         "PROTECTED WM_CHAR 233 1-1",
         "a\xe9"
         "bc def"},
        {"Enter",
         {1, 1},
         [](RichEditNotify& t) { t.Press(VK_RETURN); },
         "PROTECTED WM_CHAR 13 1-1",
         "a\nbc def"},
        {"Tab", {1, 1}, [](RichEditNotify& t) { t.Press(VK_TAB); }, "PROTECTED WM_CHAR 9 1-1", "a\tbc def"},
        {"Backspace",
         {3, 3},
         [](RichEditNotify& t) { t.Press(VK_BACK); },
         "PROTECTED WM_KEYDOWN 8 2-3",
         "ab def"},
        {"Delete",
         {3, 3},
         [](RichEditNotify& t) { t.Press(VK_DELETE); },
         "PROTECTED WM_KEYDOWN 46 3-4",
         "abcdef"},
        {"WM_CUT", {0, 4}, [](RichEditNotify& t) { t.Send(WM_CUT); }, "PROTECTED WM_CUT 0 0-4", "def"},
        {"WM_PASTE",
         {4, 7},
         [](RichEditNotify& t) {
             // Fills the clipboard within the case, since the table is run by more than one test
             // and each starts with an empty clipboard.
             t.SetClipboardText("xy");
             t.Send(WM_PASTE);
         },
         "PROTECTED WM_PASTE 0 4-7",
         "abc xy"},
    };
}

TEST_F(RichEditNotify, EachChangeOfProtectedTextIsAnnouncedWithItsMessage)
{
    MakeRichEdit();
    for (const ChangeCase& c : ChangeCases()) {
        SCOPED_TRACE(c.id);
        // Reloads the text for each case, as the case before has changed it and set the modified
        // flag.
        SetProtectedText("abc def");
        Select(c.selection.cpMin, c.selection.cpMax);
        m_notes.clear();
        c.act(*this);
        m_driver.RunUntilIdle();
        // Stops before front and back are called on an empty list.
        ASSERT_FALSE(m_notes.empty());
        EXPECT_EQ(m_notes.front(), c.protectedNote);
        // Selection and resize notes may stand in between, but CHANGE closes the list and comes
        // once, however many steps the change took.
        EXPECT_EQ(m_notes.back(), "CHANGE");
        EXPECT_EQ(std::count(m_notes.begin(), m_notes.end(), "CHANGE"), 1);
        EXPECT_EQ(Text(), c.textAfter);
        EXPECT_NE(Send(EM_GETMODIFY), 0);
    }
}

TEST_F(RichEditNotify, ARefusedChangeLeavesEverythingAsItWas)
{
    MakeRichEdit();
    // Can stay in force through the loop: SetProtectedText loads with the event mask off and so
    // never asks.
    m_onProtected = [](const ENPROTECTED&) -> LRESULT { return 1; };
    for (const ChangeCase& c : ChangeCases()) {
        SCOPED_TRACE(c.id);
        SetProtectedText("abc def");
        Select(c.selection.cpMin, c.selection.cpMax);
        const std::string before = State();
        // Read for comparison: a refused change must add nothing to undo.
        const LRESULT bCanUndo = Send(EM_CANUNDO);
        m_notes.clear();
        c.act(*this);
        m_driver.RunUntilIdle();
        // The question is the whole list; no selection, resize or change note may follow a
        // refusal.
        EXPECT_EQ(m_notes, Notes{c.protectedNote});
        EXPECT_EQ(State(), before);
        EXPECT_EQ(Send(EM_CANUNDO), bCanUndo);
    }
}

TEST_F(RichEditNotify, FormatChangesOfProtectedTextAreAnnounced)
{
    MakeRichEdit();
    SetProtectedText("abc def");
    CHARFORMAT cf;
    cf.dwMask = CFM_BOLD;
    cf.dwEffects = CFE_BOLD;
    Select(0, 3);
    m_notes.clear();
    EXPECT_NE(Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)), 0);
    // The 1 is wParam, SCF_SELECTION. The selection stays where it was, so no SELCHANGE comes
    // between the two.
    EXPECT_EQ(m_notes, (Notes{"PROTECTED EM_SETCHARFORMAT 1 0-3", "CHANGE"}));

    PARAFORMAT pf;
    pf.dwMask = PFM_ALIGNMENT;
    pf.wAlignment = PFA_CENTER;
    // A paragraph format needs no selected text: the bare caret at 5 is reported as the range 5-5.
    Select(5, 5);
    m_notes.clear();
    EXPECT_NE(Send(EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&pf)), 0);
    ASSERT_EQ(m_notes.size(), 2u);
    EXPECT_EQ(m_notes[0], "PROTECTED EM_SETPARAFORMAT 0 5-5");

    // Refused: the format stays.
    m_onProtected = [](const ENPROTECTED&) -> LRESULT { return 1; };
    cf.dwMask = CFM_ITALIC;
    cf.dwEffects = CFE_ITALIC;
    Select(0, 3);
    m_notes.clear();
    EXPECT_EQ(Send(EM_SETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf)), 0);
    EXPECT_EQ(m_notes, Notes{"PROTECTED EM_SETCHARFORMAT 1 0-3"});
    CHARFORMAT got;
    Send(EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&got));
    // Bold from the permitted change is still there, and the refused italic is not.
    EXPECT_EQ(got.dwEffects & (CFE_BOLD | CFE_ITALIC), CFE_BOLD);
}

TEST_F(RichEditNotify, UnprotectedTextChangesWithoutAsking)
{
    MakeRichEdit();
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("plain"));
    Select(5, 5);
    m_notes.clear();
    m_driver.TypeText("s");
    m_driver.RunUntilIdle();
    // The caret moves from 5 to 6 behind the typed letter. The text stays on one line, so no
    // resize is requested.
    EXPECT_EQ(m_notes, (Notes{"SELCHANGE 6-6 0", "CHANGE"}));
    EXPECT_EQ(Text(), "plains");
}

TEST_F(RichEditNotify, AfterAChangeComeResizeThenSelectionThenChange)
{
    MakeRichEdit();
    SetProtectedText("one");
    Select(3, 3);
    m_notes.clear();
    std::vector<std::string> textSeen;
    // Reads the text at the moment of each note, which shows whether the change has been made by
    // then.
    m_onNote = [&](const std::string&) { textSeen.push_back(Text()); };
    Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\r\ntwo"));
    ASSERT_EQ(m_notes.size(), 4u) << testing::PrintToString(m_notes);
    EXPECT_EQ(m_notes[0], "PROTECTED EM_REPLACESEL 1 3-3");
    // Compares only the start, since the height depends on the font.
    EXPECT_EQ(m_notes[1].rfind("REQUESTRESIZE ", 0), 0u) << m_notes[1];
    // The caret ends at 3 + 1 + 3 = 7, the CR LF counting as one position.
    EXPECT_EQ(m_notes[2], "SELCHANGE 7-7 0");
    EXPECT_EQ(m_notes[3], "CHANGE");
    // EN_PROTECTED comes before the text changes, the others after.
    EXPECT_EQ(textSeen, (Notes{"one", "one\ntwo", "one\ntwo", "one\ntwo"}));
}

TEST_F(RichEditNotify, ResizeIsRequestedWhenALineComesOrGoes)
{
    MakeRichEdit();
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("first"));
    m_notes.clear();
    // Asks for the notification without a change, which gives the height of one line to measure
    // the steps by.
    Send(EM_REQUESTRESIZE);
    ASSERT_EQ(m_notes.size(), 1u) << testing::PrintToString(m_notes);
    const int nOneLine = m_lastResize.rc.bottom - m_lastResize.rc.top;
    // The rectangle is the window's in the parent, as high as the content
    // needs with the window's border around the formatting rectangle.
    EXPECT_EQ(m_lastResize.rc.left, 10);
    EXPECT_EQ(m_lastResize.rc.top, 10);
    EXPECT_EQ(m_lastResize.rc.right, 310);
    EXPECT_GT(nOneLine, 0);

    struct Step {
        const char* id;
        CHARRANGE selection;
        const char* text;
        int nLines;  // 0: no request
    };
    // Each step builds on the text the one before left: "first", "firsts", then a break at 6 whose
    // new line starts at 7. The break put in at 0 makes three lines, and removing 0-1 takes it out
    // again.
    const Step steps[] = {
        {"a letter", {5, 5}, "s", 0},
        {"a break", {6, 6}, "\r\n", 2},
        {"text on the new line", {7, 7}, "second", 0},
        {"another break", {0, 0}, "\n", 3},
        {"the break goes", {0, 1}, "", 2},
        {"all but one line goes", {0, -1}, "x", 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.id);
        Select(step.selection.cpMin, step.selection.cpMax);
        // Drops the note from Select, so that the search below sees only the replacement's.
        m_notes.clear();
        Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(step.text));
        const auto it = std::find_if(m_notes.begin(), m_notes.end(), [](const std::string& note) {
            return note.rfind("REQUESTRESIZE", 0) == 0;
        });
        if (step.nLines == 0) {
            EXPECT_EQ(it, m_notes.end());
        } else {
            // m_lastResize keeps its value from earlier requests, so the height means something
            // only if this step sent one.
            ASSERT_NE(it, m_notes.end());
            // One font: every line as high as the first; no border.
            EXPECT_EQ(m_lastResize.rc.bottom - m_lastResize.rc.top, step.nLines * nOneLine)
                << "grows by whole lines";
        }
    }
    // Space around the formatting rectangle is asked for too.
    RECT rc{0, 4, 300, 96};
    // The window is 100 high, so a rectangle from 4 to 96 leaves 4 above and 4 below, the 8 added
    // to the line's height.
    Send(EM_SETRECT, 0, reinterpret_cast<LPARAM>(&rc));
    m_notes.clear();
    Send(EM_REQUESTRESIZE);
    ASSERT_EQ(m_notes.size(), 1u);
    EXPECT_EQ(m_lastResize.rc.bottom - m_lastResize.rc.top, nOneLine + 8);
}

TEST_F(RichEditNotify, TheEventMaskChoosesWhatIsSent)
{
    MakeRichEdit(ES_MULTILINE, {10, 10, 310, 110}, 0);
    SetProtectedText("abc");
    // Would refuse every change if it were asked, so the text below proves that it was not.
    m_onProtected = [](const ENPROTECTED&) -> LRESULT { return 1; };
    Select(1, 2);
    // Replaces the b of "abc" by a break and B, giving "a\nBc".
    Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\r\nB"));
    EXPECT_TRUE(m_notes.empty());
    EXPECT_EQ(Text(), "a\nBc") << "without ENM_PROTECTED nothing asks, nothing refuses";

    Send(EM_SETEVENTMASK, 0, ENM_CHANGE);
    EXPECT_EQ(Send(EM_GETEVENTMASK), static_cast<LRESULT>(ENM_CHANGE));
    // The break adds a line and moves the caret in protected text, yet only the kind chosen by the
    // mask arrives.
    Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\r\n"));
    EXPECT_EQ(m_notes, Notes{"CHANGE"});
}

TEST_F(RichEditNotify, SelectionMovesAnnounceOnlyTheSelection)
{
    MakeRichEdit();
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc def"));
    m_notes.clear();
    Select(1, 1);
    Select(1, 1);
    Select(0, 1);
    Select(0, -1);
    // Setting 1-1 a second time changes nothing and sends nothing. The end -1 is reported as the
    // real one, 7. The last number is the selection type: 0 empty, 1 text, and 5 is text (1) with
    // more than one character (4).
    EXPECT_EQ(m_notes, (Notes{"SELCHANGE 1-1 0", "SELCHANGE 0-1 1", "SELCHANGE 0-7 5"}));
}

TEST_F(RichEditNotify, TypingAndPastingStopAtTheLimit)
{
    MakeRichEdit();
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abcd"));
    Send(EM_EXLIMITTEXT, 0, 5);
    Select(4, 4);
    // A starting count, so that only the beep for the refused letter is measured.
    const size_t nBeeps = m_driver.Host().GetBeeps().size();
    m_driver.TypeText("e");
    m_driver.RunUntilIdle();
    EXPECT_EQ(Text(), "abcde");
    m_notes.clear();
    m_driver.TypeText("f");
    m_driver.RunUntilIdle();
    EXPECT_EQ(Text(), "abcde");
    EXPECT_EQ(m_notes, Notes{"MAXTEXT"});
    EXPECT_EQ(m_driver.Host().GetBeeps().size(), nBeeps + 1);

    // Pasting past the limit is refused whole, typing over a selection that
    // keeps the length is not.
    SetClipboardText("12");
    // Replacing one of five characters by "12" would make 5 - 1 + 2 = 6, over the limit of 5;
    // replacing it by "1" keeps 5.
    Select(0, 1);
    m_notes.clear();
    Send(WM_PASTE);
    EXPECT_EQ(Text(), "abcde");
    EXPECT_EQ(m_notes, Notes{"MAXTEXT"});
    SetClipboardText("1");
    Send(WM_PASTE);
    EXPECT_EQ(Text(), "1bcde");

    // Setting and replacing take their text whole.
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("0123456789"));
    // Ten characters go in although the limit is still 5, and the replacement below makes them
    // twelve.
    EXPECT_EQ(Text(), "0123456789");
    Select(10, 10);
    Send(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("ab"));
    EXPECT_EQ(Text(), "0123456789ab");
    // 0 is the default limit again.
    Send(EM_EXLIMITTEXT, 0, 0);
    EXPECT_EQ(Send(EM_GETLIMITTEXT), 1048576);
}

TEST_F(RichEditNotify, TenMegabytesReplaceAsOneChange)
{
    MakeRichEdit();
    std::string big;
    // 99 letters and CR LF make 101 bytes a line, but the control counts the break as one, so 100
    // are left. The loop stops at 103820 lines: 10485820 bytes become a length of 10382000.
    const std::string line(99, 'x');
    while (big.size() < 10 * 1024 * 1024)
        big += line + "\r\n";
    Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(big.c_str()));
    EXPECT_EQ(std::count(m_notes.begin(), m_notes.end(), "CHANGE"), 1);
    const LRESULT nLength = Send(WM_GETTEXTLENGTH);
    EXPECT_EQ(nLength, static_cast<LRESULT>(big.size() / 101 * 100));
    // Typing into it is held to the limit; with room it goes in.
    Select(0, 0);
    // The text is already longer than the default limit, so the letter is turned away and the
    // length stays.
    m_driver.TypeText("y");
    m_driver.RunUntilIdle();
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), nLength);
    // Twice the present length leaves room, so the same key now adds one character.
    Send(EM_EXLIMITTEXT, 0, 2 * nLength);
    m_notes.clear();
    m_driver.TypeText("y");
    m_driver.RunUntilIdle();
    EXPECT_EQ(Send(WM_GETTEXTLENGTH), nLength + 1);
    EXPECT_EQ(std::count(m_notes.begin(), m_notes.end(), "CHANGE"), 1) << testing::PrintToString(m_notes);
}

TEST_F(RichEditNotify, AParentMayDestroyTheControlInAnyNotification)
{
    for (const char* prefix : {"PROTECTED", "REQUESTRESIZE", "SELCHANGE", "CHANGE"}) {
        SCOPED_TRACE(prefix);
        // The callback destroyed the control of the round before, so each prefix needs a new one.
        MakeRichEdit();
        SetProtectedText("abc");
        Select(3, 3);
        const std::string wanted = prefix;
        // Set only after Select, whose SELCHANGE would otherwise destroy the control before the
        // change under test.
        m_onNote = [&](const std::string& note) {
            // Matches at the start only, so that "CHANGE" does not fire on "SELCHANGE".
            if (note.rfind(wanted, 0) == 0 && IsWindow(m_hwndEdit))
                DestroyWindow(m_hwndEdit);
        };
        // The break adds a line and the caret moves, so all four kinds of note would come if the
        // control lived on.
        Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("\r\nd"));
        EXPECT_FALSE(IsWindow(m_hwndEdit));
        // The focus leaves with the window.
        m_notes.erase(std::remove(m_notes.begin(), m_notes.end(), "KILLFOCUS"), m_notes.end());
        // The note that destroyed the control must be the last one: nothing more is sent in its
        // name.
        EXPECT_EQ(m_notes.back().rfind(wanted, 0), 0u) << testing::PrintToString(m_notes);
        // The callback holds a reference to wanted, which ends with this round, and it must not
        // act on the next control's set-up.
        m_onNote = {};
    }
}

TEST_F(RichEditNotify, AChangeAskedForInsideEnProtectedIsRefused)
{
    MakeRichEdit();
    SetProtectedText("abc");
    LRESULT nested = -1;
    m_onProtected = [&](const ENPROTECTED&) -> LRESULT {
        // The -1 means not tried yet, so the inner change is attempted once even if the question
        // came again.
        if (nested == -1)
            nested = Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("nested"));
        return 0;
    };
    Select(0, 1);
    Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("A"));
    EXPECT_EQ(nested, FALSE);
    // Only the inner change fails: the outer one was permitted by the 0 and replaces a by A.
    EXPECT_EQ(Text(), "Abc");
}

TEST_F(RichEditNotify, UndoAnnouncesTheChangeItMakes)
{
    MakeRichEdit();
    Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>("abc"));
    Select(3, 3);
    Send(EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("d"));
    ASSERT_NE(Send(EM_CANUNDO), 0);
    m_notes.clear();
    EXPECT_NE(Send(EM_UNDO), 0);
    EXPECT_EQ(Text(), "abc");
    ASSERT_FALSE(m_notes.empty());
    // Undo is announced like any other change, with CHANGE at the end.
    EXPECT_EQ(m_notes.back(), "CHANGE");
    Send(EM_EMPTYUNDOBUFFER);
    EXPECT_EQ(Send(EM_CANUNDO), 0);
    m_notes.clear();
    // With nothing left to undo the message returns 0 and the parent hears nothing.
    EXPECT_EQ(Send(EM_UNDO), 0);
    EXPECT_TRUE(m_notes.empty());
}

}  // namespace
}  // namespace wmtest
