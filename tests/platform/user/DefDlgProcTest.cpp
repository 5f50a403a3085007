// DefDlgProc and the dialog's window bytes: the procedure's answers (TRUE
// with DWLP_MSGRESULT, the messages answered with the procedure's own
// value), the default colours and background, the default button
// (DM_GETDEFID, DM_SETDEFID) and WM_NEXTDLGCTL; the helpers that reach
// controls by id.
#include <gtest/gtest.h>

#include "platform/user/ControlMessages.h"
#include "platform/user/Keyboard.h"
#include "platform/user/Paint.h"
#include "platform/user/SystemValues.h"
#include "tests/data/resources/TestResourceIds.h"
#include "tests/platform/user/DialogFixture.h"

using namespace dlgtest;
using namespace platform;

namespace {

class DefDlg : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        m_hDlg = Make(IDD_TEST_NAV);
        ASSERT_NE(m_hDlg, nullptr);
    }

    HWND m_hDlg = nullptr;
};

}  // namespace

TEST_F(DefDlg, ProcedureAnswersThroughMsgResultExceptWhereItsValueIsTheAnswer)
{
    const auto hBrush = reinterpret_cast<HBRUSH>(GetSysColorBrush(COLOR_INFOBK));
    struct Row {
        const char* id;
        UINT message;
        INT_PTR procAnswer;  // 0: not handled
        LONG_PTR msgResult;
        LRESULT expected;
    };
    // The slot and the procedure's answer differ in each row where only one of them may count. The
    // unhandled row leaves 99 in the slot and expects 0, so the slot must be ignored after FALSE;
    // the compare row leaves 7 there and expects -1, the answer itself.
    const Row rows[] = {
        {"handled: DWLP_MSGRESULT", WM_USER + 7, TRUE, 1234, 1234},
        {"handled without a result", WM_USER + 7, TRUE, 0, 0},
        {"not handled: the default", WM_USER + 7, FALSE, 99, 0},
        {"colour: the brush itself", WM_CTLCOLORSTATIC, reinterpret_cast<INT_PTR>(hBrush), 5,
         reinterpret_cast<LRESULT>(hBrush)},
        {"compare: its own value", WM_COMPAREITEM, -1, 7, -1},
        {"key to item: its own value", WM_VKEYTOITEM, -2, 7, -2},
        {"default id through the procedure", DM_GETDEFID, TRUE, MAKELONG(2, DC_HASDEFID),
         MAKELONG(2, DC_HASDEFID)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        SetDlgHandler([&](HWND hDlg, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
            if (message != row.message)
                return std::nullopt;
            // The slot is written inside the call, before the answer, because it is read as soon
            // as the procedure returns TRUE.
            SetWindowLong(hDlg, DWLP_MSGRESULT, row.msgResult);
            return row.procAnswer;
        });
        EXPECT_EQ(SendMessage(m_hDlg, row.message, 0, 0), row.expected);
    }
    EXPECT_EQ(GetWindowLong(m_hDlg, DWLP_DLGPROC), reinterpret_cast<LONG_PTR>(&TestDlgProc));
    SetWindowLong(m_hDlg, DWLP_USER, 0x5151);
    EXPECT_EQ(GetWindowLong(m_hDlg, DWLP_USER), 0x5151);
}

TEST_F(DefDlg, DefaultColoursAreTheThreeDFaceAndTheWindowColour)
{
    struct Row {
        const char* id;
        UINT message;
        int nColor;
    };
    const Row rows[] = {
        {"dialog", WM_CTLCOLORDLG, COLOR_3DFACE},   {"static", WM_CTLCOLORSTATIC, COLOR_3DFACE},
        {"button", WM_CTLCOLORBTN, COLOR_3DFACE},   {"edit", WM_CTLCOLOREDIT, COLOR_WINDOW},
        {"list", WM_CTLCOLORLISTBOX, COLOR_WINDOW},
    };
    // The colour messages carry a DC in wParam, and the default sets its background and text
    // colours besides returning a brush. One DC serves all rows, so the step from "button" to
    // "edit" also shows that the colours are set anew.
    HDC hdc = GetDC(m_hDlg);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(SendMessage(m_hDlg, row.message, reinterpret_cast<WPARAM>(hdc), 0),
                  reinterpret_cast<LRESULT>(GetSysColorBrush(row.nColor)));
        EXPECT_EQ(GetBkColor(hdc), GetSysColor(row.nColor));
        EXPECT_EQ(GetTextColor(hdc), GetSysColor(COLOR_WINDOWTEXT));
    }
    ReleaseDC(m_hDlg, hdc);
}

TEST_F(DefDlg, BackgroundIsWhatTheColourMessageGives)
{
    const HBRUSH hInfo = GetSysColorBrush(COLOR_INFOBK);
    for (const bool bOwnColour : {false, true}) {
        SCOPED_TRACE(bOwnColour ? "the procedure's brush" : "the default");
        SetDlgHandler([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<INT_PTR> {
            if (message == WM_CTLCOLORDLG && bOwnColour)
                return reinterpret_cast<INT_PTR>(hInfo);
            return std::nullopt;
        });
        // Erasing is what asks for the background brush, hence TRUE here. Without a fresh paint on
        // each pass the pixel read below would still show the colour of an earlier one.
        InvalidateRect(m_hDlg, nullptr, TRUE);
        m_driver.RunUntilIdle();
        HDC hdc = GetDC(m_hDlg);
        RECT rc;
        GetClientRect(m_hDlg, &rc);
        // A corner no control covers.
        EXPECT_EQ(GetPixel(hdc, rc.right - 2, 2), GetSysColor(bOwnColour ? COLOR_INFOBK : COLOR_3DFACE));
        ReleaseDC(m_hDlg, hdc);
    }
}

TEST_F(DefDlg, DefaultIdComesFromTheTemplateAndMovesWithSetDefId)
{
    // The low word is the id and the high word the DC_HASDEFID mark, which tells a real answer
    // from a plain 0.
    EXPECT_EQ(SendMessage(m_hDlg, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    const HWND hOk = Item(m_hDlg, IDOK);
    const HWND hApply = Item(m_hDlg, IDC_NAV_APPLY);
    // The focus goes to a control that is not a button, and the logs are cleared after that, so a
    // restyling caused by the focus move stays out of the counts below.
    SetFocus(Item(m_hDlg, IDC_NAV_EDIT));
    ClearLogs();
    EXPECT_TRUE(SendMessage(m_hDlg, DM_SETDEFID, IDC_NAV_APPLY, 0));
    EXPECT_EQ(SendMessage(m_hDlg, DM_GETDEFID, 0, 0), MAKELONG(IDC_NAV_APPLY, DC_HASDEFID));
    // One message for each button: the old default loses the style and the new one gains it. The
    // size is asserted because the next line indexes the log.
    ASSERT_EQ(ControlLog(hOk, BM_SETSTYLE).size(), 1u);
    EXPECT_EQ(ControlLog(hOk, BM_SETSTYLE)[0].wParam, static_cast<WPARAM>(BS_PUSHBUTTON));
    ASSERT_EQ(ControlLog(hApply, BM_SETSTYLE).size(), 1u);
    EXPECT_EQ(ControlLog(hApply, BM_SETSTYLE)[0].wParam, static_cast<WPARAM>(BS_DEFPUSHBUTTON));
}

TEST_F(DefDlg, NextDlgCtlMovesTheFocusByTabOrderOrToAControl)
{
    const HWND hEdit = Item(m_hDlg, IDC_NAV_EDIT);
    SetFocus(hEdit);
    struct Row {
        const char* id;
        WPARAM wParam;
        LPARAM lParam;
        int nExpected;
    };
    // The rows build on each other, so their order matters: from the edit to the check box, back
    // to the edit, then back past the start to Apply. With lParam 0, wParam is a direction (0
    // next, otherwise previous); with lParam TRUE it is the handle of the control to focus.
    const Row rows[] = {
        {"next", 0, 0, IDC_NAV_CHECK},
        {"previous", 1, 0, IDC_NAV_EDIT},
        {"previous wraps", 1, 0, IDC_NAV_APPLY},
        {"a control", reinterpret_cast<WPARAM>(GetDlgItem(m_hDlg, IDC_NAV_RADIO3)), TRUE, IDC_NAV_RADIO3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        SendMessage(m_hDlg, WM_NEXTDLGCTL, row.wParam, row.lParam);
        EXPECT_EQ(GetFocus(), Item(m_hDlg, row.nExpected));
    }
}

TEST_F(DefDlg, ItemHelpersReachControlsById)
{
    EXPECT_TRUE(SetDlgItemText(m_hDlg, IDC_NAV_EDIT, "hello"));
    char buffer[4] = {};
    // Four bytes hold three characters and the terminator, so "hello" is cut to "hel", and the
    // count returned leaves the terminator out.
    EXPECT_EQ(GetDlgItemText(m_hDlg, IDC_NAV_EDIT, buffer, sizeof buffer), 3u);
    EXPECT_STREQ(buffer, "hel");
    EXPECT_FALSE(SetDlgItemText(m_hDlg, 4242, "none"));
    // A missing control must also empty the buffer, which still holds "hel" from the call above.
    EXPECT_EQ(GetDlgItemText(m_hDlg, 4242, buffer, sizeof buffer), 0u);
    EXPECT_STREQ(buffer, "");

    struct IntRow {
        const char* id;
        const char* text;
        BOOL bSigned;
        UINT value;
        BOOL bTranslated;
    };
    // A number out of range is refused, not wrapped: 4294967296 is one more than a UINT holds and
    // gives 0 with FALSE. Signed results come back as the same bits in a UINT, so -2147483648 is
    // 0x80000000.
    const IntRow ints[] = {
        {"plain", "123", FALSE, 123, TRUE},
        {"blanks around", "  42 ", FALSE, 42, TRUE},
        {"negative signed", "-17", TRUE, static_cast<UINT>(-17), TRUE},
        {"negative unsigned", "-17", FALSE, 0, FALSE},
        {"largest unsigned", "4294967295", FALSE, 4294967295u, TRUE},
        {"beyond unsigned", "4294967296", FALSE, 0, FALSE},
        {"beyond signed", "2147483648", TRUE, 0, FALSE},
        {"smallest signed", "-2147483648", TRUE, 0x80000000u, TRUE},
        {"letters after", "12ab", FALSE, 0, FALSE},
        {"empty", "", FALSE, 0, FALSE},
        {"sign alone", "-", TRUE, 0, FALSE},
    };
    for (const IntRow& row : ints) {
        SCOPED_TRACE(row.id);
        SetDlgItemText(m_hDlg, IDC_NAV_EDIT, row.text);
        // Starting from the opposite value makes the row fail if the helper leaves the flag
        // unwritten.
        BOOL bTranslated = !row.bTranslated;
        EXPECT_EQ(GetDlgItemInt(m_hDlg, IDC_NAV_EDIT, &bTranslated, row.bSigned), row.value);
        EXPECT_EQ(bTranslated, row.bTranslated);
    }
    // Round trips of SetDlgItemInt.
    SetDlgItemInt(m_hDlg, IDC_NAV_EDIT, static_cast<UINT>(-5), TRUE);
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(m_hDlg, IDC_NAV_EDIT, nullptr, TRUE)), -5);
    // This value does not fit a signed int; written as signed it would read -294967296, so the
    // round trip depends on the FALSE flag.
    SetDlgItemInt(m_hDlg, IDC_NAV_EDIT, 4000000000u, FALSE);
    EXPECT_EQ(GetDlgItemInt(m_hDlg, IDC_NAV_EDIT, nullptr, FALSE), 4000000000u);

    EXPECT_TRUE(CheckDlgButton(m_hDlg, IDC_NAV_CHECK, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(m_hDlg, IDC_NAV_CHECK), static_cast<UINT>(BST_CHECKED));
    // The first two ids bound the group and the third is the one to check; the others in the range
    // are cleared, as the second call shows for RADIO2.
    EXPECT_TRUE(CheckRadioButton(m_hDlg, IDC_NAV_RADIO1, IDC_NAV_RADIO3, IDC_NAV_RADIO2));
    EXPECT_EQ(IsDlgButtonChecked(m_hDlg, IDC_NAV_RADIO1), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(m_hDlg, IDC_NAV_RADIO2), static_cast<UINT>(BST_CHECKED));
    CheckRadioButton(m_hDlg, IDC_NAV_RADIO1, IDC_NAV_RADIO3, IDC_NAV_RADIO3);
    EXPECT_EQ(IsDlgButtonChecked(m_hDlg, IDC_NAV_RADIO2), static_cast<UINT>(BST_UNCHECKED));
    EXPECT_EQ(IsDlgButtonChecked(m_hDlg, IDC_NAV_CHECK), static_cast<UINT>(BST_CHECKED))
        << "outside the range";
    EXPECT_EQ(SendDlgItemMessage(m_hDlg, IDC_NAV_RADIO3, BM_GETCHECK, 0, 0), BST_CHECKED);
    // With no such control there is nobody to send to, and the answer is 0.
    EXPECT_EQ(SendDlgItemMessage(m_hDlg, 4242, BM_GETCHECK, 0, 0), 0);
}
