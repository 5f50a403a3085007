// What the edit control tells its parent and the dialog manager: the order
// of EN_UPDATE, the redraw and EN_CHANGE, which changes notify at all, the
// focus notifications, the modify flag, and the WM_GETDLGCODE answers.
#include <gtest/gtest.h>

#include "platform/user/Keyboard.h"
#include "tests/platform/user/EditFixture.h"

namespace wmtest {
namespace {

// Checks what an edit control reports to the windows around it, and when. The fixture logs the
// messages the parent gets, and Notifications() returns the names of the control's notifications
// in the order they came. Where the moment matters, a handler samples the control's state inside
// the notification itself. The state that outlives an edit, the modify flag and the undo record,
// is read back by messages, and the dialog tests send WM_GETDLGCODE themselves in place of a
// dialog.
class EditNotify : public EditTest {};

// EN_UPDATE comes with the new text in place but not yet drawn, EN_CHANGE
// once it is drawn.
TEST_F(EditNotify, UpdateComesBeforeTheRedrawAndChangeAfterIt)
{
    MakeEdit(ES_AUTOHSCROLL);
    struct Seen {
        std::string text;
        bool bDrawPending = false;
    };
    std::vector<Seen> seenUpdate, seenChange;
    // Runs while the control is still inside its own change, which is the only time the pending
    // redraw can be told apart from the finished one. The empty result lets the notification go on
    // as usual.
    SetHandler([&](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (hwnd != m_hwndParent || message != WM_COMMAND)
            return std::nullopt;
        RECT rc{};
        // A nonempty update region means part of the control still waits for painting. FALSE asks
        // without erasing the background, so the look itself draws nothing.
        Seen seen{Text(), GetUpdateRect(m_hwndEdit, &rc, FALSE) != FALSE};
        if (HIWORD(wParam) == EN_UPDATE)
            seenUpdate.push_back(seen);
        else if (HIWORD(wParam) == EN_CHANGE)
            seenChange.push_back(seen);
        return std::nullopt;
    });
    Run({"a"});
    // These two stop the test on a wrong count, because the lines below index the first element.
    ASSERT_EQ(seenUpdate.size(), 1u);
    ASSERT_EQ(seenChange.size(), 1u);
    EXPECT_EQ(seenUpdate[0].text, "a");
    EXPECT_TRUE(seenUpdate[0].bDrawPending) << "EN_UPDATE comes before the control draws";
    EXPECT_EQ(seenChange[0].text, "a");
    EXPECT_FALSE(seenChange[0].bDrawPending) << "EN_CHANGE comes after it drew";
}

TEST_F(EditNotify, WhichChangesNotify)
{
    struct Case {
        const char* id;
        std::function<void()> act;
        NotificationNames expected;
    };
    // Only a change of the text notifies. Moving the caret, selecting and copying leave the text
    // alone, so their lists are empty.
    const std::vector<Case> cases = {
        {"typed character", [this] { Run({"x"}); }, {"UPDATE", "CHANGE"}},
        {"set text", [this] { SetWindowText(m_hwndEdit, "new"); }, {"UPDATE", "CHANGE"}},
        {"replace selection",
         [this] { SendMessage(m_hwndEdit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("y")); },
         {"UPDATE", "CHANGE"}},
        {"caret move",
         [this] {
             Run({"<Home>", "<S-End>"});
         },
         {}},
        {"set selection", [this] { SendMessage(m_hwndEdit, EM_SETSEL, 0, -1); }, {}},
        {"backspace at the start",
         [this] {
             // With the caret at 0 there is nothing to delete, and a key without effect must stay
             // silent.
             Run({"<Home>", "<BS>"});
         },
         {}},
        {"copy",
         [this] {
             Run({"<S-Home>", "<C-c>"});
         },
         {}},
        {"undo",
         [this] {
             // The typed x gives the first pair and taking it back gives the second, since undo is
             // a change of the text like any other.
             Run({"x", "<C-z>"});
         },
         {"UPDATE", "CHANGE", "UPDATE", "CHANGE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MakeEdit(ES_AUTOHSCROLL, {10, 10, 410, 34}, "abc");
        c.act();
        // The rows with an empty list hold only if nothing from the creation or from the row
        // before is left in the log.
        EXPECT_EQ(Notifications(), c.expected);
        DestroyWindow(m_hwndEdit);
    }
}

TEST_F(EditNotify, CreationTextNeitherNotifiesNorCountsAsAChange)
{
    MakeEdit(ES_AUTOHSCROLL, {10, 10, 410, 34}, "start");
    EXPECT_EQ(Text(), "start");
    // Text given at creation is the starting state: not modified, and with no earlier text that
    // undo could return to.
    EXPECT_FALSE(SendMessage(m_hwndEdit, EM_GETMODIFY, 0, 0));
    EXPECT_FALSE(SendMessage(m_hwndEdit, EM_CANUNDO, 0, 0));
}

TEST_F(EditNotify, ModifyFlagFollowsEditsAndSetText)
{
    MakeEdit(ES_AUTOHSCROLL);
    EXPECT_FALSE(SendMessage(m_hwndEdit, EM_GETMODIFY, 0, 0));
    Run({"ab"});
    EXPECT_TRUE(SendMessage(m_hwndEdit, EM_GETMODIFY, 0, 0));
    EXPECT_TRUE(SendMessage(m_hwndEdit, EM_CANUNDO, 0, 0));
    // Clears the flag by hand, so that the next TRUE can only come from EM_REPLACESEL.
    SendMessage(m_hwndEdit, EM_SETMODIFY, FALSE, 0);
    EXPECT_FALSE(SendMessage(m_hwndEdit, EM_GETMODIFY, 0, 0));
    SendMessage(m_hwndEdit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("c"));
    EXPECT_TRUE(SendMessage(m_hwndEdit, EM_GETMODIFY, 0, 0)) << "a program's edit modifies too";
    EXPECT_FALSE(SendMessage(m_hwndEdit, EM_CANUNDO, 0, 0))
        << "EM_REPLACESEL without undo empties the record";
    // With TRUE as wParam the replacement is recorded, so undo is available again after the call
    // above emptied it.
    SendMessage(m_hwndEdit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("d"));
    EXPECT_TRUE(SendMessage(m_hwndEdit, EM_CANUNDO, 0, 0));
    SetWindowText(m_hwndEdit, "fresh");
    EXPECT_FALSE(SendMessage(m_hwndEdit, EM_GETMODIFY, 0, 0)) << "new text is unmodified";
    EXPECT_FALSE(SendMessage(m_hwndEdit, EM_CANUNDO, 0, 0)) << "and cannot be undone";
    // The refused undo returns FALSE and must not touch the text, which the next line checks.
    EXPECT_FALSE(SendMessage(m_hwndEdit, EM_UNDO, 0, 0));
    EXPECT_EQ(Text(), "fresh");
    // Typing makes a record first, so the refusal below comes from emptying the buffer and not
    // from having had nothing to undo.
    Run({"x"});
    SendMessage(m_hwndEdit, EM_EMPTYUNDOBUFFER, 0, 0);
    EXPECT_FALSE(SendMessage(m_hwndEdit, WM_UNDO, 0, 0));
}

TEST_F(EditNotify, FocusNotifiesAndCarriesTheCaret)
{
    MakeEdit(ES_AUTOHSCROLL, {10, 10, 410, 34}, "abc");
    HWND other = MakeChild(m_hwndParent, 99, {10, 100, 100, 130});
    // The control has the focus from MakeEdit, so giving it to a sibling yields exactly one
    // KILLFOCUS.
    SetFocus(other);
    EXPECT_EQ(Notifications(), NotificationNames{"KILLFOCUS"});
    EXPECT_EQ(m_driver.Caret().hwnd, nullptr) << "the caret goes with the focus";
    ClearLog();
    SetFocus(m_hwndEdit);
    EXPECT_EQ(Notifications(), NotificationNames{"SETFOCUS"});
    // The caret is made anew on the way back: it belongs to the control again and is shown, not
    // merely present.
    const platform::CaretInfo caret = m_driver.Caret();
    EXPECT_EQ(caret.hwnd, m_hwndEdit);
    EXPECT_TRUE(caret.bShown);
}

TEST_F(EditNotify, DialogCodesDependOnTheKindAndTheKey)
{
    struct Case {
        const char* id;
        DWORD style;
        UINT message;  // 0: no message asked about
        WPARAM key;
        LRESULT expected;
    };
    const LRESULT kBase = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    // A multi-line control claims the key it is asked about, except those a dialog needs: Escape,
    // and Enter unless ES_WANTRETURN is set. A single-line control answers the same whatever the
    // key.
    const std::vector<Case> cases = {
        {"single line", ES_AUTOHSCROLL, 0, 0, kBase},
        {"single line, enter", ES_AUTOHSCROLL, WM_KEYDOWN, VK_RETURN, kBase},
        {"multi-line", ES_MULTILINE, 0, 0, kBase | DLGC_WANTALLKEYS},
        {"multi-line, tab", ES_MULTILINE, WM_KEYDOWN, VK_TAB, kBase | DLGC_WANTALLKEYS},
        {"multi-line, escape", ES_MULTILINE, WM_KEYDOWN, VK_ESCAPE, kBase},
        {"multi-line, enter", ES_MULTILINE, WM_KEYDOWN, VK_RETURN, kBase},
        {"multi-line, enter wanted", ES_MULTILINE | ES_WANTRETURN, WM_KEYDOWN, VK_RETURN,
         kBase | DLGC_WANTALLKEYS},
        {"multi-line, enter's character", ES_MULTILINE, WM_CHAR, VK_RETURN, kBase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MakeEdit(c.style, {10, 10, 410, 100});
        MSG msg;
        msg.hwnd = m_hwndEdit;
        msg.message = c.message;
        msg.wParam = c.key;
        // A dialog passes the message in question through lParam. A null lParam, used by the rows
        // with message 0, asks about the control in general.
        EXPECT_EQ(SendMessage(m_hwndEdit, WM_GETDLGCODE, c.key,
                              c.message != 0 ? reinterpret_cast<LPARAM>(&msg) : 0),
                  c.expected);
        DestroyWindow(m_hwndEdit);
    }
}

// Asked by a dialog, a multi-line control hands Tab back as a move to the
// next control; Control+Tab still types a tab.
TEST_F(EditNotify, TabInADialogMovesTheFocusInstead)
{
    MakeEdit(ES_MULTILINE, {10, 10, 410, 100});
    MSG msg;
    msg.hwnd = m_hwndEdit;
    msg.message = WM_CHAR;
    msg.wParam = '\t';
    // The question tells the control that a dialog is handling its keys. It has to come right
    // before the character, since it affects how the next Tab is taken.
    SendMessage(m_hwndEdit, WM_GETDLGCODE, '\t', reinterpret_cast<LPARAM>(&msg));
    SendMessage(m_hwndEdit, WM_CHAR, '\t', 0);
    EXPECT_EQ(Text(), "");
    // The control asks its parent to move on instead of inserting the tab, so exactly one request
    // is logged and the text stays empty.
    const std::vector<Logged> moves = Log(m_hwndParent, WM_NEXTDLGCTL);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].wParam, 0u) << "forward";
    // The same character without a question before it. The earlier answer was used up by the first
    // Tab and does not stick.
    SendMessage(m_hwndEdit, WM_CHAR, '\t', 0);
    EXPECT_EQ(Text(), "\t") << "outside a dialog's question, tab is typed";
}

}  // namespace
}  // namespace wmtest
