// The keyboard of a dialog (IsDialogMessage): Tab order with wrapping and
// skipped controls, arrows in a group, mnemonics, Enter, Esc and F1, the
// default button following the focus, controls that keep keys for
// themselves, and the modal loop driving it all.
#include <gtest/gtest.h>

#include "platform/user/ControlMessages.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "platform/user/Mouse.h"
#include "tests/data/resources/TestResourceIds.h"
#include "tests/platform/user/DialogFixture.h"

using namespace dlgtest;
using namespace platform;

namespace {

// A key pressed, with a modifier held when one is given, or text typed.
struct Key {
    // Ignored when text is given: Keys looks at text first, so {0, 0, "N"} types an N and never
    // presses key 0.
    UINT vk = 0;
    // Zero means the key is pressed alone; otherwise the driver gets this key as held during the
    // press.
    UINT modifier = 0;
    const char* text = nullptr;
};
const Key kTab{VK_TAB};
const Key kBackTab{VK_TAB, VK_SHIFT};

// Starts a test with the IDD_TEST_NAV dialog made and pumped. FocusOn and Keys take a dialog
// handle, so a test can drive another dialog with them, while ButtonKind looks at m_hDlg alone.
// The usual order is FocusOn, which empties the logs, then Keys, then the checks on focus and
// logs.
class DialogKeys : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        m_hDlg = Make(IDD_TEST_NAV);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use m_hDlg
        // without checking it again.
        ASSERT_NE(m_hDlg, nullptr);
        Pump(m_hDlg);
    }

    // Puts the focus on a control by SetFocus, not by keys, and then forgets what that caused. The
    // assertion returns from this helper alone: on a failure the caller still runs on, with its
    // logs not cleared.
    void FocusOn(HWND hDlg, int nId)
    {
        SetFocus(Item(hDlg, nId));
        ASSERT_EQ(GetFocus(), Item(hDlg, nId));
        // Comes last, so that messages sent by the focus change itself are not counted as the
        // effect of the keys that follow.
        ClearLogs();
    }

    // Hands the whole list to the driver and pumps once at the end. A row with six Tabs is
    // therefore judged by where the focus ends, not by the stops on the way.
    void Keys(HWND hDlg, const std::vector<Key>& keys)
    {
        for (const Key& key : keys) {
            if (key.text != nullptr)
                m_driver.TypeText(key.text);
            else if (key.modifier == 0)
                m_driver.PressKey(key.vk);
            else
                m_driver.PressKeyWith(key.vk, {key.modifier});
        }
        Pump(hDlg);
    }

    // The control ids of the WM_COMMANDs the dialog procedure received.
    std::vector<int> CommandIds() const
    {
        // Keeps the order of arrival and drops the notification code in the high word. A check for
        // an empty list thus rules out commands with other codes too, not just BN_CLICKED.
        std::vector<int> ids;
        for (const wmtest::Logged& entry : DlgLog(WM_COMMAND))
            ids.push_back(LOWORD(entry.wParam));
        return ids;
    }

    // The type bits of a button's style, by which a default push button (BS_DEFPUSHBUTTON) differs
    // from a plain one (BS_PUSHBUTTON). The other style bits are masked off so that the results
    // compare directly with these constants.
    DWORD ButtonKind(int nId) const
    {
        return static_cast<DWORD>(GetWindowLong(Item(m_hDlg, nId), GWL_STYLE)) & BS_TYPEMASK;
    }

    // The dialog in use; the test of Enter and Escape destroys it and stores a new one here for
    // each of its rows.
    HWND m_hDlg = nullptr;
};

}  // namespace

// Each row sets its own starting focus, so the rows don't depend on their order. The full ring is
// edit, check box, first radio, OK, Cancel, Apply and back to the edit: six stops, which is why
// six Tabs from the check box end on the check box.
TEST_F(DialogKeys, TabVisitsVisibleEnabledTabStopsAndWraps)
{
    struct Row {
        const char* id;
        int nStart;
        std::vector<Key> keys;
        int nExpected;
    };
    const Row rows[] = {
        {"tab", IDC_NAV_EDIT, {kTab}, IDC_NAV_CHECK},
        {"hidden and disabled stops skipped", IDC_NAV_CHECK, {kTab}, IDC_NAV_RADIO1},
        {"the group's one tab stop", IDC_NAV_RADIO1, {kTab}, IDOK},
        {"from a radio without a tab stop", IDC_NAV_RADIO3, {kTab}, IDOK},
        {"wraps at the end", IDC_NAV_APPLY, {kTab}, IDC_NAV_EDIT},
        {"shift+tab wraps at the start", IDC_NAV_EDIT, {kBackTab}, IDC_NAV_APPLY},
        {"shift+tab", IDC_NAV_RADIO1, {kBackTab}, IDC_NAV_CHECK},
        {"all the way round", IDC_NAV_CHECK, {kTab, kTab, kTab, kTab, kTab, kTab}, IDC_NAV_CHECK},
        {"there and back", IDOK, {kTab, kBackTab}, IDOK},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        FocusOn(m_hDlg, row.nStart);
        Keys(m_hDlg, row.keys);
        EXPECT_EQ(GetFocus(), Item(m_hDlg, row.nExpected));
        // Tab moves the focus without clicking, even onto the radio button. The arrow keys differ:
        // they click an automatic radio they reach.
        EXPECT_TRUE(CommandIds().empty());
        EXPECT_TRUE(ControlLog(Item(m_hDlg, row.nStart), WM_CHAR).empty())
            << "a Tab taken makes no character";
    }
}

// Moves into the edit twice from the same button, by Tab and by SetFocus, and compares the
// EM_SETSEL messages the edit logged. Apply is the last stop, so one Tab wraps round to the edit.
TEST_F(DialogKeys, KeyboardFocusSelectsAnEditsText)
{
    FocusOn(m_hDlg, IDC_NAV_APPLY);
    Keys(m_hDlg, {kTab});
    const auto selections = ControlLog(Item(m_hDlg, IDC_NAV_EDIT), EM_SETSEL);
    ASSERT_EQ(selections.size(), 1u);
    // A selection from 0 to -1 is the edit control's form for its whole text.
    EXPECT_EQ(selections[0].wParam, 0u);
    EXPECT_EQ(selections[0].lParam, -1);
    // Also empties the logs; otherwise the EM_SETSEL of the Tab above would still be there and
    // fail the last check.
    FocusOn(m_hDlg, IDC_NAV_APPLY);
    SetFocus(Item(m_hDlg, IDC_NAV_EDIT));
    EXPECT_TRUE(ControlLog(Item(m_hDlg, IDC_NAV_EDIT), EM_SETSEL).empty())
        << "only when the keyboard moves it";
}

// An arrow moves the focus inside the group and wraps at its ends. Whether it also clicks depends
// on the control reached: the first two radios report a command, while the third radio and the
// push button Cancel get the focus and nothing more.
TEST_F(DialogKeys, ArrowsMoveWithinTheGroupAndClickAutomaticRadios)
{
    struct Row {
        const char* id;
        int nStart;
        UINT vk;
        int nExpected;
        std::vector<int> commands;  // BN_CLICKED from the radio clicked
    };
    const Row rows[] = {
        {"down", IDC_NAV_RADIO1, VK_DOWN, IDC_NAV_RADIO2, {IDC_NAV_RADIO2}},
        {"right", IDC_NAV_RADIO1, VK_RIGHT, IDC_NAV_RADIO2, {IDC_NAV_RADIO2}},
        {"up wraps to the group's end; a plain radio is not clicked",
         IDC_NAV_RADIO1,
         VK_UP,
         IDC_NAV_RADIO3,
         {}},
        {"down wraps to the group's start", IDC_NAV_RADIO3, VK_DOWN, IDC_NAV_RADIO1, {IDC_NAV_RADIO1}},
        {"left", IDC_NAV_RADIO2, VK_LEFT, IDC_NAV_RADIO1, {IDC_NAV_RADIO1}},
        {"a control that wants arrows keeps them", IDC_NAV_EDIT, VK_DOWN, IDC_NAV_EDIT, {}},
        {"push buttons of one group", IDOK, VK_RIGHT, IDCANCEL, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Id 0 is none of the three radios, so this leaves them all unchecked, and a check mark
        // left by an earlier row cannot pass for this row's. It stands before FocusOn, which then
        // clears whatever it logged.
        CheckRadioButton(m_hDlg, IDC_NAV_RADIO1, IDC_NAV_RADIO3, 0);
        FocusOn(m_hDlg, row.nStart);
        Keys(m_hDlg, {{row.vk}});
        EXPECT_EQ(GetFocus(), Item(m_hDlg, row.nExpected));
        EXPECT_EQ(CommandIds(), row.commands);
        // The command shows that a click was reported; the check state shows that the radio also
        // took it. Rows without a click have no radio to ask about.
        if (!row.commands.empty()) {
            EXPECT_EQ(IsDlgButtonChecked(m_hDlg, row.commands[0]), static_cast<UINT>(BST_CHECKED));
        }
    }
    // An unmoved focus would also be seen if the arrow had been swallowed on the way. The
    // WM_KEYDOWN in the edit's own log tells the two cases apart.
    FocusOn(m_hDlg, IDC_NAV_EDIT);
    Keys(m_hDlg, {{VK_DOWN}});
    EXPECT_EQ(ControlLog(Item(m_hDlg, IDC_NAV_EDIT), WM_KEYDOWN).size(), 1u) << "the edit had the arrow";
}

// Separates the two results a mnemonic can have: nFocus is where the focus ends and commands holds
// the clicks. Alt+N gives focus without a click, Alt+A clicks Apply while the focus stays in the
// edit, and Alt+C does both to the check box.
TEST_F(DialogKeys, MnemonicsFocusOrClickTheirControl)
{
    const Key kAltN{'N', VK_MENU};
    struct Row {
        const char* id;
        int nStart;
        Key key;
        int nFocus;
        std::vector<int> commands;
    };
    // A letter without VK_MENU is the bare key. It acts as a mnemonic from the check box or a push
    // button, but from the edit it is text, so the same 'C' gives two different results depending
    // on nStart and Alt.
    const Row rows[] = {
        {"a label gives the focus to the control after it", IDC_NAV_CHECK, kAltN, IDC_NAV_EDIT, {}},
        {"the letter alone where no characters are wanted", IDC_NAV_CHECK, {'N'}, IDC_NAV_EDIT, {}},
        {"an upper-case letter alone", IDC_NAV_APPLY, {0, 0, "N"}, IDC_NAV_EDIT, {}},
        {"the letter alone is typed into an edit", IDC_NAV_EDIT, {'C'}, IDC_NAV_EDIT, {}},
        {"alt works from an edit: a check box is focused and clicked",
         IDC_NAV_EDIT,
         {'C', VK_MENU},
         IDC_NAV_CHECK,
         {IDC_NAV_CHECK}},
        {"a push button is clicked and the focus stays",
         IDC_NAV_EDIT,
         {'A', VK_MENU},
         IDC_NAV_EDIT,
         {IDC_NAV_APPLY}},
        {"a group box gives the focus to the control after it",
         IDC_NAV_EDIT,
         {'G', VK_MENU},
         IDC_NAV_RADIO1,
         {}},
        {"a radio button", IDC_NAV_EDIT, {'W', VK_MENU}, IDC_NAV_RADIO2, {IDC_NAV_RADIO2}},
        {"a hidden control has none", IDC_NAV_EDIT, {'Z', VK_MENU}, IDC_NAV_EDIT, {}},
        {"a disabled control has none", IDC_NAV_EDIT, {'K', VK_MENU}, IDC_NAV_EDIT, {}},
        {"a doubled ampersand is no mnemonic", IDC_NAV_EDIT, {'P', VK_MENU}, IDC_NAV_EDIT, {}},
        {"a label without prefixes has none", IDC_NAV_EDIT, {'Q', VK_MENU}, IDC_NAV_EDIT, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        FocusOn(m_hDlg, row.nStart);
        Keys(m_hDlg, {row.key});
        EXPECT_EQ(GetFocus(), Item(m_hDlg, row.nFocus));
        EXPECT_EQ(CommandIds(), row.commands);
    }
    // The table showed just that a bare C in the edit neither moves the focus nor clicks. This
    // shows that the letter arrived as text: one WM_CHAR, in lower case because Shift is not held.
    FocusOn(m_hDlg, IDC_NAV_EDIT);
    Keys(m_hDlg, {{'C'}});
    const auto chars = ControlLog(Item(m_hDlg, IDC_NAV_EDIT), WM_CHAR);
    ASSERT_EQ(chars.size(), 1u);
    EXPECT_EQ(chars[0].wParam, static_cast<WPARAM>('c'));
}

// Checks which button Enter or Escape presses, and that the command looks like a real click. The
// expected list holds one id, or none where the default button is disabled and Enter must do
// nothing.
TEST_F(DialogKeys, EnterPressesTheFocusedOrDefaultButtonAndEscapeCancels)
{
    struct Row {
        const char* id;
        int nStart;
        UINT vk;
        // Run on the new dialog before the focus is set, to change its default button or disable
        // it.
        std::function<void(HWND)> prepare;
        std::vector<int> commands;
    };
    // Rows with nothing to prepare still need something to call: calling an empty std::function
    // throws.
    const auto none = [](HWND) {};
    const Row rows[] = {
        {"enter: the default button", IDC_NAV_EDIT, VK_RETURN, none, {IDOK}},
        {"enter on a push button: that button", IDCANCEL, VK_RETURN, none, {IDCANCEL}},
        {"enter on a check box: the default", IDC_NAV_CHECK, VK_RETURN, none, {IDOK}},
        {"enter after DM_SETDEFID",
         IDC_NAV_EDIT,
         VK_RETURN,
         [](HWND hDlg) { SendMessage(hDlg, DM_SETDEFID, IDC_NAV_APPLY, 0); },
         {IDC_NAV_APPLY}},
        {"enter with the default disabled",
         IDC_NAV_EDIT,
         VK_RETURN,
         [](HWND hDlg) { EnableWindow(GetDlgItem(hDlg, IDOK), FALSE); },
         {}},
        {"escape", IDC_NAV_EDIT, VK_ESCAPE, none, {IDCANCEL}},
        {"escape on a push button", IDC_NAV_APPLY, VK_ESCAPE, none, {IDCANCEL}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // A fresh dialog for each row, because DM_SETDEFID and EnableWindow change it for good:
        // with OK left disabled, a later row would no longer start from the template's state.
        DestroyWindow(m_hDlg);
        m_hDlg = Make(IDD_TEST_NAV);
        row.prepare(m_hDlg);
        FocusOn(m_hDlg, row.nStart);
        Keys(m_hDlg, {{row.vk}});
        const auto commands = DlgLog(WM_COMMAND);
        ASSERT_EQ(commands.size(), row.commands.size());
        // The sizes were asserted equal just above, so a command in the log means that
        // row.commands[0] exists too.
        if (!commands.empty()) {
            // Compares the whole wParam, the id in the low word and BN_CLICKED in the high one;
            // lParam must be the button's handle, as in a click by mouse.
            EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(MAKELONG(row.commands[0], BN_CLICKED)));
            EXPECT_EQ(commands[0].lParam, reinterpret_cast<LPARAM>(Item(m_hDlg, row.commands[0])));
        }
        // The key is used up even when it presses nothing, as with the disabled default: the
        // focused control gets no character from it.
        EXPECT_TRUE(ControlLog(Item(m_hDlg, row.nStart), WM_CHAR).empty());
    }
}

// Covers keys that go to the control instead of the dialog. The dialog is built in memory with a
// control that wants tabs (10), a multi-line edit (11) and a push button (12), and it deliberately
// has neither an IDOK nor a default button, which the last part needs.
TEST_F(DialogKeys, ControlsThatAskForKeysKeepThem)
{
    TemplateBuilder tmpl(false, WS_POPUP | WS_VISIBLE, 0, {0, 0, 100, 60}, u"Keys");
    // The class is given by name here and by ordinal below, where 0x81 is an edit and 0x80 a
    // button. The numbers in braces are edges, not sizes: {1, 1, 40, 10} is 39 units wide.
    tmpl.Control(u"TabTaker", u"", 10, WS_CHILD | WS_VISIBLE | WS_TABSTOP, {1, 1, 40, 10})
        .Control(0x81, u"", 11, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_MULTILINE, {1, 12, 40, 20})
        .Control(0x80, u"Go", 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, {1, 40, 40, 10});
    const HWND hDlg = CreateDialogIndirectParam(nullptr, tmpl.Get(), nullptr, TestDlgProc, 0);
    ASSERT_NE(hDlg, nullptr);
    struct Row {
        const char* id;
        int nStart;
        UINT vk;
        WPARAM ch;  // the character the control gets
    };
    const Row rows[] = {
        {"tab to a control that wants tabs", 10, VK_TAB, '\t'},
        {"tab in a multi-line edit", 11, VK_TAB, '\t'},
        {"enter in a multi-line edit", 11, VK_RETURN, '\r'},
        {"escape in a multi-line edit", 11, VK_ESCAPE, 0x1B},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        FocusOn(hDlg, row.nStart);
        Keys(hDlg, {{row.vk}});
        // Three things together show that the control kept the key: the focus did not move, the
        // dialog got no command (no IDOK for Enter, no IDCANCEL for Escape), and the character
        // arrived exactly once.
        EXPECT_EQ(GetFocus(), Item(hDlg, row.nStart));
        EXPECT_TRUE(CommandIds().empty());
        const auto chars = ControlLog(Item(hDlg, row.nStart), WM_CHAR);
        ASSERT_EQ(chars.size(), 1u);
        EXPECT_EQ(chars[0].wParam, row.ch);
    }
    // Without a default button Enter sends IDOK, from no control.
    FocusOn(hDlg, 12);
    // Button 12 has just had the focus and now loses it. The checks below therefore also show that
    // a button once focused is not what Enter presses after the focus has left it.
    SetFocus(Item(hDlg, 10));
    ClearLogs();
    Keys(hDlg, {{VK_RETURN}});
    const auto commands = DlgLog(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(MAKELONG(IDOK, BN_CLICKED)));
    EXPECT_EQ(commands[0].lParam, 0);
}

// Follows F1 along its route: WM_HELP goes to the focused control, whose default handling passes
// it to the dialog, where the handler copies the HELPINFO. Shift, Ctrl and Alt must not change
// this.
TEST_F(DialogKeys, FOneSendsHelpForTheFocusedControlWhateverTheModifiers)
{
    // Puts the pointer at a known screen position, which the HELPINFO must report as MousePos; the
    // pump lets the move take effect before the first F1.
    m_driver.MoveMouseOnScreen({321, 123});
    Pump(m_hDlg);
    struct Row {
        const char* id;
        int nFocus;
        UINT modifier;
        DWORD helpId;
    };
    const Row rows[] = {
        {"plain", IDC_NAV_CHECK, 0, 520},           {"shift", IDC_NAV_CHECK, VK_SHIFT, 520},
        {"control", IDC_NAV_EDIT, VK_CONTROL, 510}, {"alt", IDC_NAV_EDIT, VK_MENU, 510},
        {"no help id", IDC_NAV_APPLY, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        HELPINFO seen{};
        // Cleared so that a correct size in the check below can have come from the message alone.
        seen.cbSize = 0;
        int nHelps = 0;
        SetDlgHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<INT_PTR> {
            if (message == WM_HELP) {
                // Copied during the call, since lParam points to a structure that belongs to the
                // sender.
                seen = *reinterpret_cast<const HELPINFO*>(lParam);
                ++nHelps;
                return TRUE;
            }
            return std::nullopt;
        });
        FocusOn(m_hDlg, row.nFocus);
        Keys(m_hDlg, {{VK_F1, row.modifier}});
        const HWND hCtl = Item(m_hDlg, row.nFocus);
        EXPECT_EQ(ControlLog(hCtl, WM_HELP).size(), 1u) << "sent to the focused control";
        // Exactly one: a control that did not pass the message on would give 0, and one both
        // passed on and sent directly would give 2.
        ASSERT_EQ(nHelps, 1) << "which passes it to its parent";
        EXPECT_EQ(seen.cbSize, sizeof(HELPINFO));
        EXPECT_EQ(seen.iContextType, HELPINFO_WINDOW);
        EXPECT_EQ(seen.iCtrlId, row.nFocus);
        EXPECT_EQ(seen.hItemHandle, reinterpret_cast<HANDLE>(hCtl));
        // The help id belongs to the focused control, 520 for the check box and 510 for the edit;
        // Apply has none and reports 0.
        EXPECT_EQ(seen.dwContextId, row.helpId);
        EXPECT_EQ(seen.MousePos.x, 321);
        EXPECT_EQ(seen.MousePos.y, 123);
        EXPECT_EQ(GetFocus(), hCtl);
    }
    // A top-level window's default does nothing with it.
    const HWND hTop = MakeTop("top");
    HELPINFO info;
    EXPECT_EQ(SendMessage(hTop, WM_HELP, 0, reinterpret_cast<LPARAM>(&info)), 0);
}

TEST_F(DialogKeys, DefaultLookFollowsTheFocusAmongPushButtons)
{
    struct Row {
        const char* id;
        std::vector<Key> keys;
        int nDefaultLook;
    };
    // From the check box: Tab to the radio, OK, Cancel, Apply, the edit.
    const Row rows[] = {
        {"a non-button keeps the template's default", {kTab}, IDOK},
        {"OK focused", {kTab}, IDOK},
        {"Cancel focused takes the look", {kTab}, IDCANCEL},
        {"Apply focused takes it on", {kTab}, IDC_NAV_APPLY},
        {"leaving the buttons gives it back", {kTab}, IDOK},
    };
    // Set once, outside the loop, because the rows build on each other: each Tab starts where the
    // row before ended. Reordering the rows or setting the focus in the loop would break the
    // expected sequence.
    FocusOn(m_hDlg, IDC_NAV_CHECK);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        Keys(m_hDlg, row.keys);
        // Looks at the three push buttons in every row, so that a button failing to give up the
        // default look is caught as well as one failing to take it.
        for (int nId : {IDOK, IDCANCEL, IDC_NAV_APPLY}) {
            SCOPED_TRACE(nId);
            EXPECT_EQ(ButtonKind(nId), nId == row.nDefaultLook ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        }
    }
    // The low word is the id and the high word the DC_HASDEFID flag. Only the look moved with the
    // focus; the id that Enter falls back on is still the template's.
    EXPECT_EQ(SendMessage(m_hDlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID)) << "the default id stays";
    // Any focus change counts, not only the keyboard's.
    SetFocus(Item(m_hDlg, IDCANCEL));
    EXPECT_EQ(ButtonKind(IDCANCEL), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(ButtonKind(IDOK), static_cast<DWORD>(BS_PUSHBUTTON));

    // An owner-drawn button is never restyled: the default look goes back to
    // the default id while it holds the focus.
    const int nOwnerDrawn = 900;
    // Made by hand, outside the template; for a child window the menu parameter carries the
    // control id, which ButtonKind needs to find it.
    HWND hwndOwnerDrawn = CreateWindowEx(0, "Button", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
                                         0, 0, 20, 20, m_hDlg, reinterpret_cast<HMENU>(nOwnerDrawn), nullptr,
                                         nullptr);
    ASSERT_NE(hwndOwnerDrawn, nullptr);
    SetFocus(hwndOwnerDrawn);
    // Owner drawing is itself one of the values in the type bits, so writing BS_DEFPUSHBUTTON
    // there would replace it and the button would stop being owner-drawn.
    EXPECT_EQ(ButtonKind(nOwnerDrawn), static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_EQ(ButtonKind(IDOK), static_cast<DWORD>(BS_DEFPUSHBUTTON));
    EXPECT_EQ(ButtonKind(IDCANCEL), static_cast<DWORD>(BS_PUSHBUTTON));
}

// The keys are pumped for the host throughout, never for the child, so it is the host's navigation
// that has to reach into the nested dialog and out again.
TEST_F(DialogKeys, ChildDialogsControlsJoinTheTabOrderAndMnemonics)
{
    const HWND hHost = Make(IDD_TEST_HOST);
    const HWND hChild = Make(IDD_TEST_CHILD, hHost);
    // Tab passes over controls that are not visible, so the host must be shown before the order
    // can be tried.
    ShowWindow(hHost, SW_SHOW);
    ASSERT_NE(hChild, nullptr);
    SetFocus(Item(hHost, IDOK));
    Keys(hHost, {kTab});
    EXPECT_EQ(GetFocus(), Item(hChild, IDC_CHILD_EDIT));
    Keys(hHost, {kTab});
    EXPECT_EQ(GetFocus(), Item(hChild, IDC_CHILD_CHECK));
    Keys(hHost, {kTab});
    EXPECT_EQ(GetFocus(), Item(hHost, IDC_HOST_EDIT));
    // The focus is in the host's edit, yet the mnemonic finds the check box inside the child
    // dialog, focuses it and clicks it, as its check mark shows.
    Keys(hHost, {{'H', VK_MENU}});
    EXPECT_EQ(GetFocus(), Item(hChild, IDC_CHILD_CHECK));
    EXPECT_EQ(IsDlgButtonChecked(hChild, IDC_CHILD_CHECK), static_cast<UINT>(BST_CHECKED));
}

TEST_F(DialogKeys, ModalLoopTakesTheKeys)
{
    // Recorded in the handler, because the dialog and its focus are gone by the time
    // DialogBoxParam returns.
    int nFocusAtCommand = 0;
    SetDlgHandler([&](HWND hDlg, UINT message, WPARAM wParam, LPARAM) -> std::optional<INT_PTR> {
        if (message == WM_COMMAND) {
            nFocusAtCommand = GetDlgCtrlID(GetFocus());
            // The command's id becomes the result of DialogBoxParam, so the IDOK expected below
            // shows that Enter reached the default button.
            EndDialog(hDlg, LOWORD(wParam));
            return TRUE;
        }
        return std::nullopt;
    });
    const HWND hOwner = MakeTop("owner");
    // Set up beforehand, since DialogBoxParam does not return until the dialog has ended.
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND) {
        m_driver.PressKey(VK_TAB);
        m_driver.PressKey(VK_TAB);
        m_driver.PressKey(VK_RETURN);
    });
    // The procedure answers FALSE to WM_INITDIALOG: the dialog's focus goes
    // to the first tab stop when it is shown.
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(IDD_TEST_NAV), hOwner, TestDlgProc, 0), IDOK);
    // The focus starts on the edit; the first Tab goes to the check box, the second to the first
    // radio, and Enter there presses OK without moving the focus.
    EXPECT_EQ(nFocusAtCommand, IDC_NAV_RADIO1);
}

// A Tab for another window must be left to the caller's loop, which then dispatches it. A message
// for one of the dialog's controls is taken even if it means nothing to navigation, and a loop
// must not dispatch it a second time.
TEST_F(DialogKeys, MessagesOfOtherWindowsAreNotTheDialogs)
{
    const HWND hOther = MakeTop("other");
    MSG msg{};
    msg.hwnd = hOther;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_TAB;
    EXPECT_FALSE(IsDialogMessage(m_hDlg, &msg));
    msg.hwnd = Item(m_hDlg, IDC_NAV_EDIT);
    msg.message = WM_USER;
    EXPECT_TRUE(IsDialogMessage(m_hDlg, &msg)) << "dispatched for the dialog";
}
