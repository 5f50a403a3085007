// CControl against a recording control: which message each operation sends
// for each kind (and that it sends none to the kinds it does not apply to),
// with which arguments, and what it answers. The kind, not the window class,
// chooses the message, so one recording class stands in for every control,
// the slider too. ControlTest.cpp drives the real controls.
#include "dialogs/Control.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/base/Exceptions.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/mfc/Wnd.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Window.h"

namespace {

// One message as the window procedure received it. Pointers are kept as plain numbers, so a test
// compares the address that was passed and not the contents behind it.
struct Sent {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool operator==(const Sent&) const = default;
};

// Turns a list into text, so that a failed comparison prints both sequences in order. The casts to
// a signed type make a wParam of -1 print as -1 instead of a huge number. An empty list gives an
// empty string.
std::string Describe(const std::vector<Sent>& sent)
{
    std::string out;
    for (const Sent& s : sent)
        out += "(" + std::to_string(s.message) + ", " + std::to_string(static_cast<long long>(s.wParam))
            + ", " + std::to_string(static_cast<long long>(s.lParam)) + ") ";
    return out;
}

std::vector<Sent>& Recorded()
{
    // The list lives outside the fixture because a window procedure has no test object to reach.
    // It is shared by all tests, so they clear it just before the operation they watch.
    static std::vector<Sent> s_sent;
    return s_sent;
}

// The control messages: edits and buttons, combo boxes, statics and list
// boxes, trackbars.
bool IsControlMessage(UINT message)
{
    // Both ends of each range count as inside. Messages beyond them, such as WM_SETTEXT, are not
    // recorded, so operations on text, focus or visibility leave the list empty.
    return (message >= 0x00B0 && message <= 0x00F7) || (message >= 0x0140 && message <= 0x01AF)
        || (message >= WM_USER && message <= WM_USER + 24);
}

// What the recording control answers, so that a test sees which answer an
// operation passes on.
LRESULT Answer(UINT message)
{
    // Every answer listed is nonzero, so a test can tell an answer that was passed on from the 0
    // given by an operation that sent nothing.
    switch (message) {
    case EM_GETSEL:
        // Packs a selection from 2 to 5 the way an edit control does, with the start in the low
        // word: 5 * 65536 + 2 = 327682.
        return MAKELONG(2, 5);
    case BM_GETCHECK:
        return BST_INDETERMINATE;
    case CB_GETCURSEL:
        return 4;
    case TBM_GETPOS:
        return 37;
    case LB_GETCARETINDEX:
        return 6;
    case CB_ADDSTRING:
    case LB_ADDSTRING:
    case CB_INSERTSTRING:
    case LB_INSERTSTRING:
        return 7;  // the new item's index, which AddString and InsertString do not pass on
    case CB_DELETESTRING:
    case LB_DELETESTRING:
        return 2;
    case CB_GETCOUNT:
    case LB_GETCOUNT:
        return 3;
    case CB_SELECTSTRING:
        return 1;
    case LB_GETSELCOUNT:
        return 2;
    case LB_GETSELITEMS:
        return 2;
    case EM_SETREADONLY:
        return TRUE;
    case EM_GETMODIFY:
        return TRUE;
    default:
        return 0;
    }
}

LRESULT CALLBACK RecordingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Everything else gets the default handling, so the window keeps its text, takes the focus and
    // can be shown, hidden and disabled like a real control.
    if (!IsControlMessage(message))
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    Recorded().push_back({message, wParam, lParam});
    return Answer(message);
}

constexpr const char* kRecordingClass = "PellomarRecordingControl";
constexpr UINT kControlId = 1001;

// The value 3 is cast because no named kind is used for it here. It runs through every table,
// which shows what CControl does with a kind it has no special case for.
const controls kAllKinds[] = {ctlEdit,     ctlStatic,          ctlButton, static_cast<controls>(3),
                              ctlComboBox, ctlOwnerDrawButton, ctlSlider, ctlListBox};

class ControlDispatch : public testing::Test {
protected:
    void SetUp() override
    {
        // Each test registers the same class name again, so the class library is reset both here
        // and in TearDown.
        platform::ResetClassLibrary();
        WNDCLASS wc;
        wc.lpfnWndProc = &RecordingProc;
        wc.lpszClassName = kRecordingClass;
        ::RegisterClass(&wc);
        // The parent uses the recording class too, so a control message that went to the parent by
        // mistake would also be recorded and fail the comparison.
        m_hParent = ::CreateWindowEx(0, kRecordingClass, "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                                     400, 300, nullptr, nullptr, nullptr, nullptr);
        // For a child window the menu argument carries the control id, by which CControl later
        // finds it in the parent. The title "Label" has five characters, the value expected of a
        // static.
        m_hControl = ::CreateWindowEx(0, kRecordingClass, "Label", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20,
                                      m_hParent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kControlId)),
                                      nullptr, nullptr);
        m_parent.Attach(m_hParent);
        // Messages left over from creating and showing the windows are handled first and the
        // record is emptied after that, so a test starts with nothing pending.
        m_driver.RunUntilIdle();
        Recorded().clear();
    }
    void TearDown() override
    {
        // The CWnd must let go of the handle before it is destroyed, because a CWnd that is still
        // attached destroys its window in its destructor.
        m_parent.Detach();
        platform::ResetClassLibrary();
    }

    platform::CTestDriver m_driver;
    HWND m_hParent = nullptr;
    HWND m_hControl = nullptr;
    CWnd m_parent;
};

// Static storage gives the text one fixed address, which the rows expect to find in lParam.
char kText[] = "item";
int g_items[4] = {};

TEST_F(ControlDispatch, EachOperationSendsItsMessageToItsKindsOnly)
{
    const LPARAM text = reinterpret_cast<LPARAM>(kText);
    // One operation with its expected messages and answers for each kind. Operations without a
    // result return 0 from their lambda, which agrees with the default of otherwise.
    struct Row {
        const char* id;
        std::function<LRESULT(CControl&)> op;
        std::map<controls, std::vector<Sent>> sent;  // kinds not named send nothing
        std::map<controls, LRESULT> answer;          // kinds not named answer `otherwise`
        LRESULT otherwise = 0;
    };
    // The message lists are compared in order and in full. A kind missing from sent is still
    // tested: it must send nothing. The -5 row shows a negative index turned into 0, and the row
    // for SelectString from an index expects -1 from kinds that send nothing.
    const std::vector<Row> rows = {
        {"GetValue",
         [](CControl& c) { return c.GetValue(); },
         {{ctlEdit, {{EM_GETSEL, 0, 0}}},
          {ctlButton, {{BM_GETCHECK, 0, 0}}},
          {ctlOwnerDrawButton, {{BM_GETCHECK, 0, 0}}},
          {ctlComboBox, {{CB_GETCURSEL, 0, 0}}},
          {ctlSlider, {{TBM_GETPOS, 0, 0}}},
          {ctlListBox, {{LB_GETCARETINDEX, 0, 0}}}},
         {{ctlEdit, MAKELONG(2, 5)},
          {ctlStatic, 5},  // the length of "Label"
          {ctlButton, BST_INDETERMINATE},
          {ctlOwnerDrawButton, BST_INDETERMINATE},
          {ctlComboBox, 4},
          {ctlSlider, 37},
          {ctlListBox, 6}}},
        {"SetValue: an edit takes the high word first",
         [](CControl& c) {
             // The value is 9 * 65536 + 3 = 589827. An edit splits it into wParam 9 and lParam 3,
             // while the other kinds listed pass it on whole. An owner-draw button sends nothing
             // here, although GetValue does query it.
             c.SetValue(MAKELONG(3, 9));
             return 0;
         },
         {{ctlEdit, {{EM_SETSEL, 9, 3}}},
          {ctlButton, {{BM_SETCHECK, static_cast<WPARAM>(MAKELONG(3, 9)), 0}}},
          {ctlComboBox, {{CB_SETCURSEL, static_cast<WPARAM>(MAKELONG(3, 9)), 0}}},
          {ctlSlider, {{TBM_SETPOS, TRUE, MAKELONG(3, 9)}}},
          {ctlListBox, {{LB_SETCURSEL, static_cast<WPARAM>(MAKELONG(3, 9)), 0}}}},
         {}},
        {"SetSelText",
         [](CControl& c) {
             // From 0 to -1 is the edit control's way of selecting all of its text.
             c.SetSelText(0, -1);
             return 0;
         },
         {{ctlEdit, {{EM_SETSEL, 0, -1}}}},
         {}},
        {"SetReadOnly",
         [](CControl& c) { return c.SetReadOnly(TRUE); },
         {{ctlEdit, {{EM_SETREADONLY, TRUE, 0}}}},
         {{ctlEdit, TRUE}}},
        {"GetModify",
         [](CControl& c) { return c.GetModify(); },
         {{ctlEdit, {{EM_GETMODIFY, 0, 0}}}},
         {{ctlEdit, TRUE}}},
        {"SetModify",
         [](CControl& c) {
             c.SetModify(TRUE);
             return 0;
         },
         {{ctlEdit, {{EM_SETMODIFY, TRUE, 0}}}},
         {}},
        {"AddString answers 1, not the index",
         [](CControl& c) { return c.AddString(kText, 99); },
         {{ctlComboBox, {{CB_ADDSTRING, 0, text}}}, {ctlListBox, {{LB_ADDSTRING, 0, text}}}},
         {{ctlComboBox, 1}, {ctlListBox, 1}}},
        {"InsertString at 2",
         [](CControl& c) { return c.InsertString(kText, 2); },
         {{ctlComboBox, {{CB_INSERTSTRING, 2, text}}}, {ctlListBox, {{LB_INSERTSTRING, 2, text}}}},
         {{ctlComboBox, 1}, {ctlListBox, 1}}},
        {"InsertString at -5 inserts at the top",
         [](CControl& c) { return c.InsertString(kText, -5); },
         {{ctlComboBox, {{CB_INSERTSTRING, 0, text}}}, {ctlListBox, {{LB_INSERTSTRING, 0, text}}}},
         {{ctlComboBox, 1}, {ctlListBox, 1}}},
        {"DeleteString",
         [](CControl& c) { return c.DeleteString(1); },
         {{ctlComboBox, {{CB_DELETESTRING, 1, 0}}}, {ctlListBox, {{LB_DELETESTRING, 1, 0}}}},
         {{ctlComboBox, 2}, {ctlListBox, 2}}},
        {"Clear",
         [](CControl& c) {
             c.Clear();
             return 0;
         },
         {{ctlComboBox, {{CB_RESETCONTENT, 0, 0}}}, {ctlListBox, {{LB_RESETCONTENT, 0, 0}}}},
         {}},
        {"GetCount",
         [](CControl& c) { return c.GetCount(); },
         {{ctlComboBox, {{CB_GETCOUNT, 0, 0}}}, {ctlListBox, {{LB_GETCOUNT, 0, 0}}}},
         {{ctlComboBox, 3}, {ctlListBox, 3}}},
        {"SelectString from an index",
         [](CControl& c) { return c.SelectString(2, kText); },
         {{ctlComboBox, {{CB_SELECTSTRING, 2, text}}}},
         {{ctlComboBox, 1}},
         -1},
        {"SelectString from the top goes to every kind",
         [](CControl& c) { return c.SelectString(kText); },
         {{ctlEdit, {{CB_SELECTSTRING, static_cast<WPARAM>(-1), text}}},
          {ctlStatic, {{CB_SELECTSTRING, static_cast<WPARAM>(-1), text}}},
          {ctlButton, {{CB_SELECTSTRING, static_cast<WPARAM>(-1), text}}},
          {static_cast<controls>(3), {{CB_SELECTSTRING, static_cast<WPARAM>(-1), text}}},
          {ctlComboBox, {{CB_SELECTSTRING, static_cast<WPARAM>(-1), text}}},
          {ctlOwnerDrawButton, {{CB_SELECTSTRING, static_cast<WPARAM>(-1), text}}},
          {ctlSlider, {{CB_SELECTSTRING, static_cast<WPARAM>(-1), text}}},
          {ctlListBox, {{CB_SELECTSTRING, static_cast<WPARAM>(-1), text}}}},
         {},
         1},
        {"GetSelCount",
         [](CControl& c) { return c.GetSelCount(); },
         {{ctlListBox, {{LB_GETSELCOUNT, 0, 0}}}},
         {{ctlListBox, 2}}},
        {"GetSelItems",
         [](CControl& c) { return c.GetSelItems(4, g_items); },
         {{ctlListBox, {{LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(g_items)}}}},
         {{ctlListBox, 2}}},
        {"SetRange does not redraw",
         [](CControl& c) {
             // The minimum is sent before the maximum, and the FALSE in wParam is the redraw flag
             // of both messages. The negative minimum shows that the sign survives the trip
             // through lParam.
             c.SetRange(-10, 90);
             return 0;
         },
         {{ctlSlider, {{TBM_SETRANGEMIN, FALSE, -10}, {TBM_SETRANGEMAX, FALSE, 90}}}},
         {}},
        {"SetTicFreq",
         [](CControl& c) {
             c.SetTicFreq(5);
             return 0;
         },
         {{ctlSlider, {{TBM_SETTICFREQ, 5, 0}}}},
         {}},
        {"SetEnhMetaFile",
         [](CControl& c) {
             // The handle is only a number here. The recording control stores it and never uses it
             // as a metafile.
             c.SetEnhMetaFile(reinterpret_cast<HENHMETAFILE>(0x1234));
             return 0;
         },
         {{ctlStatic, {{STM_SETIMAGE, IMAGE_ENHMETAFILE, 0x1234}}}},
         {}},
        {"SetControlFontFamily and UpdateComboBoxEncoding",
         [](CControl& c) {
             // Neither call may send a control message for any kind, so both maps are empty and
             // one row covers the two.
             c.SetControlFontFamily();
             c.UpdateComboBoxEncoding();
             return 0;
         },
         {},
         {}},
    };
    for (const Row& row : rows) {
        for (controls kind : kAllKinds) {
            SCOPED_TRACE(std::string(row.id) + ", kind " + std::to_string(kind));
            // A fresh wrapper of another kind is put around the same window for every pass. The
            // record is cleared after construction, so that only what the operation itself sends
            // is compared.
            CControl control(&m_parent, kControlId, kind);
            Recorded().clear();
            const LRESULT answer = row.op(control);
            const auto sent = row.sent.find(kind);
            // A kind without an entry gets an empty list, so an unexpected message fails just as a
            // missing one does.
            const std::vector<Sent> expected = sent != row.sent.end() ? sent->second : std::vector<Sent>{};
            EXPECT_EQ(Describe(Recorded()), Describe(expected));
            const auto given = row.answer.find(kind);
            // For example, GetCount on a combo box must give the recorded 3, while on an edit it
            // falls back to otherwise, which is 0.
            EXPECT_EQ(answer, given != row.answer.end() ? given->second : row.otherwise);
        }
    }
}

TEST_F(ControlDispatch, ShowDropDownIsPostedToComboBoxesOnly)
{
    for (controls kind : kAllKinds) {
        SCOPED_TRACE(kind);
        CControl control(&m_parent, kControlId, kind);
        Recorded().clear();
        control.ShowDropDown(TRUE);
        // A sent message would have reached the window procedure before ShowDropDown returned. A
        // posted one waits in the queue until RunUntilIdle below delivers it.
        EXPECT_TRUE(Recorded().empty()) << "sent, not posted";
        m_driver.RunUntilIdle();
        const std::vector<Sent> expected = kind == ctlComboBox ? std::vector<Sent>{{CB_SHOWDROPDOWN, TRUE, 0}}
                                                               : std::vector<Sent>{};
        EXPECT_EQ(Describe(Recorded()), Describe(expected));
    }
}

TEST_F(ControlDispatch, AMissingItemCannotBeWrapped)
{
    // The parent has no child with the id 1002, so there is no window to wrap. The two cases after
    // it fail earlier, with a parent that has no window and with no parent at all.
    EXPECT_THROW(CControl(&m_parent, kControlId + 1, ctlEdit), CNotSupportedException);
    CWnd noWindow;
    EXPECT_THROW(CControl(&noWindow, kControlId, ctlEdit), CNotSupportedException);
    EXPECT_THROW(CControl(static_cast<CWnd*>(nullptr), kControlId, ctlEdit), CNotSupportedException);

    CControl control(&m_parent, kControlId, ctlButton);
    EXPECT_EQ(control.GetHWND(), m_hControl);
    EXPECT_EQ(control.GetID(), kControlId);
    // A copy refers to the same window and keeps the kind; no second window is made.
    const CControl copy(control);
    EXPECT_EQ(copy.GetHWND(), m_hControl);
    EXPECT_EQ(copy.GetKind(), ctlButton);
}

}  // namespace

namespace {

CString TextOf(HWND hWnd)
{
    // Holds up to 63 characters and the terminator, which is ample for the short labels read here.
    // The CString is built from the buffer before the buffer goes out of scope.
    char buffer[64] = {};
    ::GetWindowText(hWnd, buffer, sizeof buffer);
    return buffer;
}

TEST_F(ControlDispatch, ChangeMarksLookAtTheLastCharacter)
{
    struct Case {
        const char* id;
        const char* before;
        const char* checked;    // after SetChecked
        const char* unchecked;  // after SetUnChecked on `before`
    };
    // The mark is a space and an asterisk. SetChecked adds it unless the text is empty or already
    // ends in an asterisk. SetUnChecked looks only at the last character and then takes off two,
    // so "Width *" becomes "Width" and "Size*" becomes "Siz"; a lone "*" becomes empty.
    const Case cases[] = {
        {"plain word", "Width", "Width *", "Width"},
        {"marked", "Width *", "Width *", "Width"},
        {"empty", "", "", ""},
        {"ends with an asterisk unmarked", "Size*", "Size*", "Siz"},
        {"an earlier asterisk only", "A*B", "A*B *", "A*B"},
        {"a lone asterisk", "*", "*", ""},
    };
    for (controls kind : kAllKinds) {
        // Only these two kinds carry marks. An owner-draw button does not, and for it and the
        // remaining kinds both calls must leave the text as it was.
        const bool bMarks = kind == ctlStatic || kind == ctlButton;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.id) + ", kind " + std::to_string(kind));
            CControl control(&m_parent, kControlId, kind);
            control.SetText(c.before);
            control.SetChecked();
            EXPECT_EQ(TextOf(m_hControl), bMarks ? c.checked : c.before);
            // The text is set again because SetChecked may have changed it, and the unchecked
            // column starts from before.
            control.SetText(c.before);
            control.SetUnChecked();
            EXPECT_EQ(TextOf(m_hControl), bMarks ? c.unchecked : c.before);
        }
    }
    // Marking twice leaves one mark; unmarking gives the word back.
    CControl label(&m_parent, kControlId, ctlStatic);
    label.SetText("Colour");
    label.SetChecked();
    label.SetChecked();
    EXPECT_EQ(TextOf(m_hControl), "Colour *");
    label.SetUnChecked();
    EXPECT_EQ(TextOf(m_hControl), "Colour");
}

TEST_F(ControlDispatch, TextShowingFocusAndPlaceWorkForEveryKind)
{
    for (controls kind : kAllKinds) {
        SCOPED_TRACE(kind);
        CControl control(&m_parent, kControlId, kind);
        control.SetText("a longer text than before");
        CString text;
        control.GetText(text);
        EXPECT_EQ(text, "a longer text than before");

        control.Hide();
        EXPECT_FALSE(::IsWindowVisible(m_hControl));
        control.Show();
        EXPECT_TRUE(::IsWindowVisible(m_hControl));

        // The parent takes the focus back after the check, so in each pass SetFocus really has to
        // move it.
        control.SetFocus();
        EXPECT_EQ(m_driver.Focus(), m_hControl);
        ::SetFocus(m_hParent);

        RECT rc{};
        EXPECT_TRUE(control.GetWindowRect(&rc));
        RECT expected{};
        ::GetWindowRect(m_hControl, &expected);
        EXPECT_TRUE(::EqualRect(&rc, &expected));

        // Changing the text and showing the window may leave painting to do. Handling it first
        // means that the update region checked below comes from Redraw alone.
        m_driver.RunUntilIdle();
        control.Redraw();
        RECT update{};
        // The region is still there because no message has been processed since Redraw, so the
        // control is marked for painting but not yet painted.
        EXPECT_TRUE(::GetUpdateRect(m_hControl, &update, FALSE));
        RECT client{};
        ::GetClientRect(m_hControl, &client);
        EXPECT_TRUE(::EqualRect(&update, &client)) << "the whole control";
        m_driver.RunUntilIdle();
    }
}

TEST_F(ControlDispatch, DisableMakesAnEditReadOnlyAndDisabledAndEnableUndoesBoth)
{
    for (controls kind : kAllKinds) {
        SCOPED_TRACE(kind);
        CControl control(&m_parent, kControlId, kind);
        // The control gets the focus first, so that the check after Disable can see it being lost.
        control.SetFocus();
        m_driver.RunUntilIdle();
        Recorded().clear();

        EXPECT_EQ(control.Disable(), TRUE);
        EXPECT_FALSE(::IsWindowEnabled(m_hControl));
        EXPECT_TRUE(::GetWindowLong(m_hControl, GWL_STYLE) & WS_DISABLED);
        EXPECT_NE(m_driver.Focus(), m_hControl) << "a disabled control keeps no focus";
        // Without a rectangle the call only tells whether any part of the control is waiting to be
        // painted.
        EXPECT_TRUE(::GetUpdateRect(m_hControl, nullptr, FALSE));
        // Only an edit is switched to read-only in addition to being disabled. For the other kinds
        // the record must stay empty.
        const std::vector<Sent> readOnly = kind == ctlEdit ? std::vector<Sent>{{EM_SETREADONLY, TRUE, 0}}
                                                           : std::vector<Sent>{};
        EXPECT_EQ(Describe(Recorded()), Describe(readOnly));

        // Paints what Disable invalidated, so that the update region found after Enable is a new
        // one.
        m_driver.RunUntilIdle();
        Recorded().clear();
        EXPECT_EQ(control.Enable(), TRUE);
        EXPECT_TRUE(::IsWindowEnabled(m_hControl));
        EXPECT_TRUE(::GetUpdateRect(m_hControl, nullptr, FALSE));
        const std::vector<Sent> writable = kind == ctlEdit ? std::vector<Sent>{{EM_SETREADONLY, FALSE, 0}}
                                                           : std::vector<Sent>{};
        EXPECT_EQ(Describe(Recorded()), Describe(writable));

        // EnableWindow answers whether the window was disabled before.
        EXPECT_FALSE(control.EnableWindow(FALSE));
        // TRUE, because the call just before it disabled the window.
        EXPECT_TRUE(control.EnableWindow(TRUE));
        // All kinds share this one window, so it must end each pass enabled or the next SetFocus
        // would have no effect.
        EXPECT_TRUE(::IsWindowEnabled(m_hControl));
        m_driver.RunUntilIdle();
    }
}

}  // namespace
