// A dialog with text fields and lists: initialisation (the object attached
// before WM_INITDIALOG, the DLGINIT lists filled before the derived class's
// code, members loaded), OK refused by a bad field until it is mended, and
// data exchange: text round trips of every member type, parse failures with
// their boxes and the focus back on the field, range and length checks, and
// controls subclassed into members.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

#include "platform/user/ControlCodes.h"
#include "platform/user/Dialog.h"
#include "platform/user/Keyboard.h"
#include "platform/user/ModalLoop.h"
#include "tests/platform/mfc/DialogFixture.h"

using namespace mfctest;
using platform::ModalKind;

namespace {

// These tests run their own dialogs with DoModal, so nothing is created up front.
class DialogFields : public DialogTest {};

// One modeless Fields dialog stays open for the whole test, so tests call UpdateData directly
// instead of going through OK. It is destroyed before the base class tears down, while the
// registered templates still exist, because m_resources lives until the fixture object itself is
// destroyed.
class DialogData : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(m_dlg.Create(kIddFields));
        m_dlg.ShowWindow(SW_SHOW);
        m_hDlg = m_dlg.m_hWnd;
    }
    void TearDown() override
    {
        m_dlg.DestroyWindow();
        DialogTest::TearDown();
    }

    CFieldsDlg m_dlg;
    HWND m_hDlg = nullptr;
};

// A control subclassed into a member: its map sees the characters typed.
class CLoggingEdit : public CWnd {
public:
    std::string m_typed;

protected:
    // The character is recorded first and then passed to the base class, which hands it to the
    // edit control's own procedure. Without that call the typing would be logged but never appear
    // in the field.
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        m_typed += static_cast<char>(nChar);
        CWnd::OnChar(nChar, nRepCnt, nFlags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLoggingEdit, CWnd)
ON_WM_CHAR()
END_MESSAGE_MAP()

class CControlDlg : public CFieldsDlg {
public:
    CLoggingEdit m_edit;
    int m_nPasses = 0;

protected:
    // The base class's exchange is deliberately bypassed, so only kText is handled and no exchange
    // event is recorded. DDX_Control runs on every pass in either direction, so it has to cope
    // with a control that m_edit already holds.
    void DoDataExchange(CDataExchange* pDX) override
    {
        ++m_nPasses;
        DDX_Control(pDX, kText, m_edit);
    }
};

}  // namespace

TEST_F(DialogFields, InitialisationSeesTheWholeCreation)
{
    CFieldsDlg dlg;
    // The members are set before DoModal because the first pass, inside OnInitDialog, copies them
    // into the controls.
    dlg.m_nInt = -7;
    dlg.m_strText = "hello";
    dlg.m_nRadio = 1;
    std::vector<CString> comboItems;
    std::vector<CString> listItems;
    CString intText;
    // The callback runs at the end of CFieldsDlg::OnInitDialog, so it sees the lists filled and
    // the members loaded. What it reads is kept in locals, since the controls are gone once
    // DoModal returns.
    dlg.m_onInit = [&](CFieldsDlg& self) {
        char text[64];
        for (int i = 0; i < self.SendDlgItemMessage(kCombo, CB_GETCOUNT); ++i) {
            self.SendDlgItemMessage(kCombo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                                    reinterpret_cast<LPARAM>(text));
            comboItems.push_back(text);
        }
        for (int i = 0; i < self.SendDlgItemMessage(kList, LB_GETCOUNT); ++i) {
            self.SendDlgItemMessage(kList, LB_GETTEXT, static_cast<WPARAM>(i),
                                    reinterpret_cast<LPARAM>(text));
            listItems.push_back(text);
        }
        self.GetDlgItemText(kInt, intText);
        EXPECT_EQ(CWnd::FromHandlePermanent(self.m_hWnd), &self);
    };
    // The answer is registered before DoModal, which does not return until the dialog ends. Escape
    // is what turns the result into IDCANCEL.
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND) { m_driver.PressKey(VK_ESCAPE); });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The object had the window from its first message on.
    ASSERT_GE(dlg.m_events.size(), 4u);
    EXPECT_EQ(dlg.m_events[0], "WM_NCCREATE");
    const std::vector<std::string> init(dlg.m_events.begin(), dlg.m_events.begin() + 5);
    // "init" comes before "exchange out" because CFieldsDlg::OnInitDialog records its event before
    // calling the base class, and it is the base class that runs the loading pass.
    EXPECT_EQ(
        init,
        (std::vector<std::string>{"WM_NCCREATE", "WM_CREATE", "WM_INITDIALOG", "init", "exchange out"}));
    EXPECT_EQ(dlg.m_nItemsBefore, 0) << "the lists are filled by the base class";
    EXPECT_EQ(dlg.m_nItemsAfter, 3);
    // The resource holds the last text in UTF-8, with the bytes C3 A9 for its accented letter; the
    // control returns it as the single byte E9.
    EXPECT_EQ(comboItems, (std::vector<CString>{"Red", "Green", "Caf\xe9"}));
    EXPECT_EQ(listItems, (std::vector<CString>{"One", "Two"}));
    EXPECT_EQ(intText, "-7");
}

TEST_F(DialogFields, OkWaitsForEveryFieldToRead)
{
    CFieldsDlg dlg;
    dlg.m_nInt = 5;
    HWND hField = nullptr;
    bool bStillOpen = false;
    HWND hFocus = nullptr;
    DWORD nSelection = 0;
    std::vector<CString> boxes;
    // This runs while the dialog is open. State that disappears with the window, such as focus and
    // selection, is copied to locals here and checked after DoModal returns.
    m_driver.AnswerModal(ModalKind::Dialog, [&](HWND hDlg) {
        hField = ::GetDlgItem(hDlg, kInt);
        Type(hDlg, kInt, "12a");
        // The box opens while the click on OK is being handled, so its answer has to be in place
        // before the click.
        m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT type) {
            boxes.push_back(text);
            EXPECT_EQ(type & MB_ICONMASK, MB_ICONEXCLAMATION);
            return IDOK;
        });
        ClickItem(hDlg, IDOK);
        // Running until idle lets the click, the refused pass and the box finish before the
        // dialog's state is read.
        m_driver.RunUntilIdle();
        bStillOpen = ::IsWindowVisible(hDlg) != FALSE;
        hFocus = ::GetFocus();
        nSelection = static_cast<DWORD>(::SendMessage(hField, EM_GETSEL, 0, 0));
        // Typing over the field mends it, and the blanks around the number are accepted: " 12 "
        // reads as 12.
        Type(hDlg, kInt, " 12 ");
        ClickItem(hDlg, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // A single entry shows that the second OK raised no box.
    EXPECT_EQ(boxes, (std::vector<CString>{"Type a whole number."}));
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(hFocus, hField);
    // EM_GETSEL returns the start in the low word and the end in the high word, so the three
    // characters of "12a" give 0 and 3.
    EXPECT_EQ(nSelection, static_cast<DWORD>(MAKELONG(0, 3))) << "the faulty text is selected";
    EXPECT_EQ(dlg.m_nInt, 12);
}

TEST_F(DialogData, TextRoundTripsOfEveryType)
{
    struct Row {
        const char* id;
        int nID;
        std::function<void(CFieldsDlg&)> set;         // the member before loading
        CString shown;                                // the control's text then
        CString typed;                                // what the user types
        std::function<bool(const CFieldsDlg&)> read;  // the member after reading
    };
    // In each row the typed value differs from the one loaded, so a pass that left the member
    // alone could not succeed. The rows also fix the number format: a double shows up to fifteen
    // digits, so 1.0 / 3 ends after fifteen threes, and 1e20 has a three-digit exponent. A float
    // shows six digits; at fifteen, 0.1f would appear as 0.100000001490116.
    const Row rows[] = {
        {"int", kInt, [](CFieldsDlg& d) { d.m_nInt = -7; }, "-7", " 42 ",
         [](const CFieldsDlg& d) { return d.m_nInt == 42; }},
        {"int limits", kInt, [](CFieldsDlg& d) { d.m_nInt = INT_MAX; }, "2147483647", "-2147483648",
         [](const CFieldsDlg& d) { return d.m_nInt == INT_MIN; }},
        {"UINT", kUInt, [](CFieldsDlg& d) { d.m_nUInt = 4000000000u; }, "4000000000", "+17",
         [](const CFieldsDlg& d) { return d.m_nUInt == 17u; }},
        {"long", kLong, [](CFieldsDlg& d) { d.m_lLong = -5; }, "-5", "2147483647",
         [](const CFieldsDlg& d) { return d.m_lLong == 2147483647L; }},
        {"unsigned long", kULong, [](CFieldsDlg& d) { d.m_ulULong = 4294967295UL; }, "4294967295", "  0",
         [](const CFieldsDlg& d) { return d.m_ulULong == 0UL; }},
        {"double", kDouble, [](CFieldsDlg& d) { d.m_dDouble = 0.1; }, "0.1", "-2.5e3",
         [](const CFieldsDlg& d) { return d.m_dDouble == -2500.0; }},
        {"double, fifteen digits", kDouble, [](CFieldsDlg& d) { d.m_dDouble = 1.0 / 3; }, "0.333333333333333",
         "1e+020", [](const CFieldsDlg& d) { return d.m_dDouble == 1e20; }},
        {"double, exponent", kDouble, [](CFieldsDlg& d) { d.m_dDouble = 1e20; }, "1e+020", ".5",
         [](const CFieldsDlg& d) { return d.m_dDouble == 0.5; }},
        {"float, six digits", kFloat, [](CFieldsDlg& d) { d.m_fFloat = 0.1f; }, "0.1", "3.25",
         [](const CFieldsDlg& d) { return d.m_fFloat == 3.25f; }},
        {"string", kText, [](CFieldsDlg& d) { d.m_strText = "hello"; }, "hello", "Caf\xe9 au lait",
         [](const CFieldsDlg& d) { return d.m_strText == "Caf\xe9 au lait"; }},
    };
    // The dialog is shared by the rows and every pass reads all its fields, so what one row leaves
    // behind must still parse in the next.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        row.set(m_dlg);
        // FALSE copies the members to the controls; TRUE, further down, copies the controls back
        // to the members.
        ASSERT_TRUE(m_dlg.UpdateData(FALSE));
        EXPECT_EQ(Text(m_hDlg, row.nID), row.shown);
        Type(m_hDlg, row.nID, row.typed);
        EXPECT_EQ(Text(m_hDlg, row.nID), row.typed);
        ASSERT_TRUE(m_dlg.UpdateData(TRUE));
        EXPECT_TRUE(row.read(m_dlg));
    }
}

TEST_F(DialogData, TextThatIsNotANumberIsRefused)
{
    struct Row {
        const char* id;
        int nID;
        CString typed;
        CString box;
    };
    // The numeric limits are tested one step outside: 2147483648 is one above the largest int and
    // 4294967296 one above the largest UINT. 1e39 would fit a double but exceeds a float's maximum
    // of about 3.4e38, while 1e999 exceeds even a double's.
    const Row rows[] = {
        {"int: letters after", kInt, "12a", "Type a whole number."},
        {"int: empty", kInt, "", "Type a whole number."},
        {"int: blanks only", kInt, "   ", "Type a whole number."},
        {"int: a fraction", kInt, "1.5", "Type a whole number."},
        {"int: hexadecimal", kInt, "0x10", "Type a whole number."},
        {"int: too large", kInt, "2147483648", "Type a whole number."},
        {"int: far too large", kInt, "99999999999999999999", "Type a whole number."},
        {"UINT: negative", kUInt, "-1", "Type a whole number, zero or more."},
        {"UINT: too large", kUInt, "4294967296", "Type a whole number, zero or more."},
        {"long: below the 32-bit range", kLong, "-2147483649", "Type a whole number."},
        {"unsigned long: above the 32-bit range", kULong, "4294967296", "Type a whole number, zero or more."},
        {"double: letters after", kDouble, "1.5x", "Type a number."},
        {"double: infinity", kDouble, "inf", "Type a number."},
        {"double: not a number", kDouble, "nan", "Type a number."},
        {"double: overflow", kDouble, "1e999", "Type a number."},
        {"double: hexadecimal", kDouble, "0x1p3", "Type a number."},
        {"double: a comma", kDouble, "1,5", "Type a number."},
        {"float: beyond its range", kFloat, "1e39", "Type a number."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // The six members get 1 to 6 in the order of their control ids, which the last check of
        // the loop relies on.
        m_dlg.m_nInt = 1;
        m_dlg.m_nUInt = 2;
        m_dlg.m_lLong = 3;
        m_dlg.m_ulULong = 4;
        m_dlg.m_dDouble = 5;
        m_dlg.m_fFloat = 6;
        // Reloading every field also clears the previous row's bad text. Otherwise the pass would
        // stop there: a bad kInt is read before kUInt and would raise the wrong box.
        ASSERT_TRUE(m_dlg.UpdateData(FALSE));
        Type(m_hDlg, row.nID, row.typed);
        ::SetFocus(::GetDlgItem(m_hDlg, kText));
        std::vector<CString> boxes;
        // The box is shown inside UpdateData, so the answer must be registered before the call.
        m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT) {
            boxes.push_back(text);
            return IDOK;
        });
        EXPECT_FALSE(m_dlg.UpdateData(TRUE));
        EXPECT_EQ(boxes, std::vector<CString>{row.box});
        HWND hField = ::GetDlgItem(m_hDlg, row.nID);
        // The focus was on kText before the pass, so finding it on the faulty field shows that the
        // failure moved it.
        EXPECT_EQ(::GetFocus(), hField);
        const LRESULT selection = ::SendMessage(hField, EM_GETSEL, 0, 0);
        EXPECT_EQ(LOWORD(selection), 0);
        // The selection covers the whole text; for the empty row both ends are 0.
        EXPECT_EQ(HIWORD(selection), row.typed.GetLength());
        // The faulty member keeps its value.
        const double members[] = {double(m_dlg.m_nInt),    double(m_dlg.m_nUInt), double(m_dlg.m_lLong),
                                  double(m_dlg.m_ulULong), m_dlg.m_dDouble,       m_dlg.m_fFloat};
        // The id picks both the member and its expected value: kDouble is 105, so index 4 must
        // still hold 5.
        EXPECT_EQ(members[row.nID - kInt], row.nID - kInt + 1);
    }
}

TEST_F(DialogData, RangeAndLengthChecks)
{
    // The checks stay on for the whole test, so every pass below applies all three of them,
    // whichever field the row is about.
    m_dlg.m_bIntRange = true;
    m_dlg.m_nIntMin = 1;
    m_dlg.m_nIntMax = 10;
    m_dlg.m_bDoubleRange = true;
    m_dlg.m_dMin = 0.5;
    m_dlg.m_dMax = 2.5;
    m_dlg.m_nMaxChars = 5;
    m_dlg.m_nInt = 1;
    m_dlg.m_dDouble = 1;

    // Writing checks nothing, but limits the text field.
    m_dlg.m_nInt = 99;
    // 99 lies outside 1 to 10 and still loads without a box, because the range is checked only
    // when reading.
    ASSERT_TRUE(m_dlg.UpdateData(FALSE));
    EXPECT_EQ(Text(m_hDlg, kInt), "99");
    // The limit was set by DDV_MaxChars during the loading pass just made.
    EXPECT_EQ(::SendDlgItemMessage(m_hDlg, kText, EM_GETLIMITTEXT, 0, 0), 5);

    struct Row {
        const char* id;
        int nID;
        CString typed;  // empty: the field is left as it is
        CString box;    // empty: the pass succeeds
    };
    // Both ends of a range are allowed: 10, 0.5 and a text of five characters pass. The int rows
    // have to come first, since the field still holds 99 and would stop the pass before the later
    // fields were reached.
    const Row rows[] = {
        {"int above", kInt, "11", "Type a whole number from 1 to 10."},
        {"int below", kInt, "0", "Type a whole number from 1 to 10."},
        {"int at the top", kInt, "10", ""},
        {"double above", kDouble, "2.6", "Type a number from 0.5 to 2.5."},
        {"double at the bottom", kDouble, "0.5", ""},
        {"text too long", kText, "sixchr", "Type no more than 5 characters."},
        {"text at the limit", kText, "five5", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Programs may set any text; the limit binds the user's typing only.
        ::SetDlgItemText(m_hDlg, row.nID, row.typed);
        std::vector<CString> boxes;
        if (!row.box.IsEmpty()) {
            // An answer is registered only for rows that expect a box, so none is left waiting
            // after a pass that succeeds.
            m_driver.AnswerMessageBox([&](const CString& text, const CString&, UINT type) {
                boxes.push_back(text);
                EXPECT_EQ(type & MB_ICONMASK, MB_ICONEXCLAMATION);
                return IDOK;
            });
        }
        EXPECT_EQ(m_dlg.UpdateData(TRUE), row.box.IsEmpty());
        // A refused field is then mended, because the next row's pass reads it again. "1" lies in
        // both ranges and "ok" is under the length limit.
        if (!row.box.IsEmpty()) {
            EXPECT_EQ(boxes, std::vector<CString>{row.box});
            EXPECT_EQ(::GetFocus(), ::GetDlgItem(m_hDlg, row.nID));
            ::SetDlgItemText(m_hDlg, row.nID, row.nID == kText ? "ok" : "1");
        }
    }
}

TEST_F(DialogData, ControlsAreSubclassedIntoMembersOnce)
{
    CControlDlg dlg;
    // Creation already runs one loading pass, which does the subclassing and counts as the first
    // of the two passes checked below.
    ASSERT_TRUE(dlg.Create(kIddFields));
    dlg.ShowWindow(SW_SHOW);
    HWND hField = ::GetDlgItem(dlg.m_hWnd, kText);
    EXPECT_EQ(dlg.m_edit.m_hWnd, hField) << "OnInitDialog's pass subclassed it";
    EXPECT_EQ(CWnd::FromHandlePermanent(hField), &dlg.m_edit);
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_nPasses, 2);
    // The second pass found the control already held and left the same window attached.
    EXPECT_EQ(dlg.m_edit.m_hWnd, hField);
    // Typing reaches the member's map, and the control's own procedure.
    ::SetFocus(hField);
    m_driver.TypeText("ab");
    m_driver.RunUntilIdle();
    // The text must turn up twice, in the member's record and in the control, which shows that
    // OnChar both saw the characters and passed them on.
    EXPECT_EQ(dlg.m_edit.m_typed, "ab");
    EXPECT_EQ(Text(dlg.m_hWnd, kText), "ab");
    dlg.DestroyWindow();
    // Destroying the dialog destroys its child controls, and the member, which outlives them, must
    // let go of its handle.
    EXPECT_EQ(dlg.m_edit.m_hWnd, nullptr);
}
