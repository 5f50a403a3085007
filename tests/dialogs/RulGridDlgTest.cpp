// The grid properties dialog run modally through the test driver: what it
// shows from its members, the radio buttons switching fields and lists, the
// spacing check on OK (the refusal box answered, the focus in the faulty
// field), spacing fields normalised as the focus leaves them, and help.
#include "dialogs/RulGridDlg.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/cells/UnitTable.h"
#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/Keyboard.h"
#include "resources/PellomarIds.h"
#include "tests/dialogs/DialogHarness.h"

namespace {

class RulGridDlgTest : public ::testing::Test {
protected:
    platform::CTestDriver driver;
    CWinApp app{"Dialog tests"};
    dialogtest::CHelpWindow mainWindow;

    // Runs the dialog modally with the answer inside its loop.
    INT_PTR Run(CRulGridDlg& dlg, const std::function<void(HWND)>& answer)
    {
        driver.AnswerModal(platform::ModalKind::Dialog, answer);
        return dlg.DoModal();
    }

    HWND Item(HWND hDlg, int nID) const { return driver.Get({.id = nID, .hwndParent = hDlg}); }
    CString Text(HWND hDlg, int nID) const { return dialogtest::WindowText(Item(hDlg, nID)); }
    // A click in the middle of a control, dispatched at once.
    void ClickItem(HWND hDlg, int nID)
    {
        driver.Click(Item(hDlg, nID), dialogtest::Middle(Item(hDlg, nID)));
        driver.RunUntilIdle();
    }
};

CRulGridDlg* FixedGrid(CRulGridDlg& dlg, const char* horz, const char* vert, int nUnits = UNIT_MILLIMETERS)
{
    dlg.m_bFixed = 1;
    dlg.m_bNonFixed = 0;
    dlg.m_strHorz = horz;
    dlg.m_strVert = vert;
    dlg.m_nUnits = nUnits;
    return &dlg;
}

TEST_F(RulGridDlgTest, ShowsItsMembersAndGivesThemBackOnOK)
{
    CRulGridDlg dlg(&mainWindow);
    FixedGrid(dlg, "10 mm", "20 mm");
    dlg.m_nHorzGrid = 2;
    dlg.m_nVertGrid = 1;
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        EXPECT_EQ(dialogtest::WindowText(hDlg), "Grid Properties");
        EXPECT_EQ(Text(hDlg, IDC_GRID_HORZ_SPACING), "10 mm");
        EXPECT_EQ(Text(hDlg, IDC_GRID_VERT_SPACING), "20 mm");
        EXPECT_EQ(SendMessage(Item(hDlg, IDC_GRID_HORZ_DENSITY), CB_GETCURSEL, 0, 0), 2);
        EXPECT_EQ(SendMessage(Item(hDlg, IDC_GRID_VERT_DENSITY), CB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(SendMessage(Item(hDlg, IDC_GRID_HORZ_DENSITY), CB_GETCOUNT, 0, 0), 3);
        EXPECT_EQ(SendMessage(Item(hDlg, IDC_GRID_FIXED), BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_EQ(SendMessage(Item(hDlg, IDC_GRID_NONFIXED), BM_GETCHECK, 0, 0), BST_UNCHECKED);
        driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strHorz, "10 mm");
    EXPECT_EQ(dlg.m_strVert, "20 mm");
    EXPECT_EQ(dlg.m_nHorzGrid, 2);
    EXPECT_EQ(dlg.m_nVertGrid, 1);
    EXPECT_EQ(dlg.m_bFixed, 1);
    EXPECT_EQ(dlg.m_bNonFixed, 0);
    EXPECT_EQ(dlg.m_pHorzEdit, nullptr) << "the wrappers go with the window";
}

// Fixed: the fields take input and the lists do not; Non-Fixed the reverse,
// and a field switched off is read-only too.
TEST_F(RulGridDlgTest, RadioButtonsSwitchBetweenFieldsAndLists)
{
    CRulGridDlg dlg(&mainWindow);
    FixedGrid(dlg, "10 mm", "10 mm");
    auto expectFixed = [&](HWND hDlg, bool bFixed) {
        for (int nID : {IDC_GRID_HORZ_SPACING, IDC_GRID_VERT_SPACING}) {
            SCOPED_TRACE(nID);
            EXPECT_EQ(IsWindowEnabled(Item(hDlg, nID)) != FALSE, bFixed);
            EXPECT_EQ((GetWindowLong(Item(hDlg, nID), GWL_STYLE) & ES_READONLY) != 0, !bFixed);
        }
        for (int nID : {IDC_GRID_HORZ_DENSITY, IDC_GRID_VERT_DENSITY}) {
            SCOPED_TRACE(nID);
            EXPECT_EQ(IsWindowEnabled(Item(hDlg, nID)) != FALSE, !bFixed);
        }
        EXPECT_EQ(SendMessage(Item(hDlg, IDC_GRID_FIXED), BM_GETCHECK, 0, 0), bFixed ? 1 : 0);
        EXPECT_EQ(SendMessage(Item(hDlg, IDC_GRID_NONFIXED), BM_GETCHECK, 0, 0), bFixed ? 0 : 1);
    };
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        {
            SCOPED_TRACE("at the start");
            expectFixed(hDlg, true);
        }
        ClickItem(hDlg, IDC_GRID_NONFIXED);
        {
            SCOPED_TRACE("after Non-Fixed");
            expectFixed(hDlg, false);
        }
        ClickItem(hDlg, IDC_GRID_FIXED);
        {
            SCOPED_TRACE("after Fixed");
            expectFixed(hDlg, true);
        }
        ClickItem(hDlg, IDC_GRID_NONFIXED);
        driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_bFixed, 0);
    EXPECT_EQ(dlg.m_bNonFixed, 1);
}

// Cancelled by Escape or the Cancel button, the dialog gives back the
// choices it was given, whatever the user changed.
TEST_F(RulGridDlgTest, CancelKeepsTheChoicesGiven)
{
    struct Case {
        const char* id;
        std::function<void(HWND)> cancel;
    };
    const Case cases[] = {
        {"Escape", [this](HWND) { driver.PressKey(VK_ESCAPE); }},
        {"Cancel button", [this](HWND hDlg) { ClickItem(hDlg, IDCANCEL); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CRulGridDlg dlg(&mainWindow);
        FixedGrid(dlg, "10 mm", "20 mm");
        dlg.m_nHorzGrid = 1;
        dlg.m_nVertGrid = 1;
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            ClickItem(hDlg, IDC_GRID_NONFIXED);
            SendMessage(Item(hDlg, IDC_GRID_HORZ_DENSITY), CB_SETCURSEL, 2, 0);
            c.cancel(hDlg);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dlg.m_bFixed, 1);
        EXPECT_EQ(dlg.m_bNonFixed, 0);
        EXPECT_EQ(dlg.m_nHorzGrid, 1);
        EXPECT_EQ(dlg.m_strHorz, "10 mm");
    }
}

// With Non-Fixed nothing is checked: whatever the fields hold comes back as
// it was given.
TEST_F(RulGridDlgTest, NonFixedAcceptsAnySpacing)
{
    CRulGridDlg dlg(&mainWindow);
    FixedGrid(dlg, "not a length", "0");
    dlg.m_bFixed = 0;
    dlg.m_bNonFixed = 1;
    dlg.m_nHorzGrid = 0;
    dlg.m_nVertGrid = 2;
    const INT_PTR result = Run(dlg, [&](HWND hDlg) { ClickItem(hDlg, IDOK); });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_strHorz, "not a length");
    EXPECT_EQ(dlg.m_strVert, "0");
    EXPECT_EQ(dlg.m_nHorzGrid, 0);
    EXPECT_EQ(dlg.m_nVertGrid, 2);
}

// The largest spacing is 320 mm times the scale, the smallest above 0. A
// refused one shows the box with the limit in the dialog's unit and puts the
// focus into its field; the dialog stays open.
TEST_F(RulGridDlgTest, FixedSpacingsAreCheckedOnOK)
{
    struct Case {
        const char* id;
        const char* horz;
        const char* vert;
        double dScale;
        int nUnits;
        int nRefusedField;  // 0: accepted
        const char* limit;
    };
    const Case cases[] = {
        {"320 mm at scale 1", "320 mm", "5 mm", 1.0, UNIT_MILLIMETERS, 0, ""},
        {"321 mm at scale 1", "321 mm", "5 mm", 1.0, UNIT_MILLIMETERS, IDC_GRID_HORZ_SPACING, "320 mm"},
        {"horizontal 0", "0", "5 mm", 1.0, UNIT_MILLIMETERS, IDC_GRID_HORZ_SPACING, "320 mm"},
        {"negative", "-4", "5 mm", 1.0, UNIT_MILLIMETERS, IDC_GRID_HORZ_SPACING, "320 mm"},
        {"vertical 0", "5 mm", "0 mm", 1.0, UNIT_MILLIMETERS, IDC_GRID_VERT_SPACING, "320 mm"},
        {"641 mm at scale 2", "5 mm", "641", 2.0, UNIT_MILLIMETERS, IDC_GRID_VERT_SPACING, "640 mm"},
        {"640 mm at scale 2", "640", "5 mm", 2.0, UNIT_MILLIMETERS, 0, ""},
        {"limit in centimetres", "33 cm", "1", 1.0, UNIT_CENTIMETERS, IDC_GRID_HORZ_SPACING, "32 cm"},
        {"letters after the number", "12abc", "5 mm", 1.0, UNIT_MILLIMETERS, IDC_GRID_HORZ_SPACING, "320 mm"},
        {"a plus sign", "+5", "5 mm", 1.0, UNIT_MILLIMETERS, IDC_GRID_HORZ_SPACING, "320 mm"},
        {"an exponent", "5 mm", "1e2", 1.0, UNIT_MILLIMETERS, IDC_GRID_VERT_SPACING, "320 mm"},
        {"inf", "5 mm", "inf", 1.0, UNIT_MILLIMETERS, IDC_GRID_VERT_SPACING, "320 mm"},
        {"nan", "nan", "5 mm", 1.0, UNIT_MILLIMETERS, IDC_GRID_HORZ_SPACING, "320 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CRulGridDlg dlg(&mainWindow);
        FixedGrid(dlg, c.horz, c.vert, c.nUnits);
        dlg.m_dScale = c.dScale;
        CString boxText;
        HWND hwndFocusAfter = nullptr;
        HWND hwndRefused = nullptr;
        bool bStillOpen = false;
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            if (c.nRefusedField != 0) {
                hwndRefused = Item(hDlg, c.nRefusedField);
                dialogtest::AnswerNextBox(driver, boxText);
            }
            ClickItem(hDlg, IDOK);
            if (c.nRefusedField == 0)
                return;
            bStillOpen = IsWindow(hDlg) && IsWindowVisible(hDlg);
            hwndFocusAfter = driver.Focus();
            driver.PressKey(VK_ESCAPE);
        });
        if (c.nRefusedField == 0) {
            EXPECT_EQ(result, IDOK);
            continue;
        }
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(bStillOpen);
        EXPECT_EQ(boxText,
                  CString("The value is not valid. Please enter the number between 0 and ") + c.limit);
        EXPECT_EQ(hwndFocusAfter, hwndRefused);
        EXPECT_EQ(dlg.m_bFixed, 1) << "the choices are read back even when refused";
    }
}

// A spacing is a plain length: digits with one decimal mark per number,
// the foot, inch and fraction marks, a known unit word after a blank; above
// 0 and at most 3200 page units times the scale. Anything the parser would
// read only in part, or read as a sign, exponent, infinity or NaN, is
// refused with the value untouched.
TEST(RulGridDlgSpacing, OnlyPlainLengthsWithinTheLimitPass)
{
    constexpr int kFeetDecimalInches = 2;
    constexpr int kInchesFractional = 5;
    struct Case {
        const char* text;
        int nUnits;
        double dScale;
        bool bAccepted;
        double dValue;  // page units, when accepted
    };
    const Case cases[] = {
        {"25", UNIT_MILLIMETERS, 1.0, true, 250.0},
        {"25 mm", UNIT_MILLIMETERS, 1.0, true, 250.0},
        {"2,5 cm", UNIT_MILLIMETERS, 1.0, true, 250.0},
        {" 2.5 cm. ", UNIT_MILLIMETERS, 1.0, true, 250.0},
        {".5", UNIT_CENTIMETERS, 1.0, true, 50.0},
        {"1' 0.5\"", kFeetDecimalInches, 1.0, true, 3050.0 + 127.0},
        {"1 1/2", kInchesFractional, 1.0, true, 381.0},
        {"320 mm", UNIT_MILLIMETERS, 1.0, true, 3200.0},
        {"640", UNIT_MILLIMETERS, 2.0, true, 6400.0},
        {"", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"  ", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"mm", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"abc", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"5abc", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"5 abc", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"5mm", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"5 mm mm", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"-5", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"+5", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"1e2", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"1E-1", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"inf", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"nan", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"0x10", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"1.2.3", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"1,5.5", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"0", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"0.00", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"320.01", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"641", UNIT_MILLIMETERS, 2.0, false, 0.0},
        {"99999999999999999999999999999999999999", UNIT_MILLIMETERS, 1.0, false, 0.0},
        {"5 deg", UNIT_MILLIMETERS, 1.0, false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double dValue = -7.0;
        const BOOL bAccepted = CRulGridDlg::ParseSpacing(c.text, c.nUnits, c.dScale, dValue);
        EXPECT_EQ(bAccepted != FALSE, c.bAccepted);
        if (c.bAccepted)
            EXPECT_NEAR(dValue, c.dValue, 1e-9);
        else
            EXPECT_EQ(dValue, -7.0) << "untouched";
    }
}

// Enter in a field checks it like the OK button: the refused field keeps
// the focus, here after a zero typed over the horizontal spacing.
TEST_F(RulGridDlgTest, ZeroTypedIsRefusedWithTheFocusInTheField)
{
    CRulGridDlg dlg(&mainWindow);
    FixedGrid(dlg, "", "10 mm");
    CString boxText;
    HWND hwndFocusAfter = nullptr;
    HWND hwndHorz = nullptr;
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        hwndHorz = Item(hDlg, IDC_GRID_HORZ_SPACING);
        ClickItem(hDlg, IDC_GRID_HORZ_SPACING);
        driver.TypeText("0");
        driver.RunUntilIdle();
        dialogtest::AnswerNextBox(driver, boxText);
        ClickItem(hDlg, IDOK);
        hwndFocusAfter = driver.Focus();
        driver.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(hwndFocusAfter, hwndHorz);
    EXPECT_EQ(boxText, "The value is not valid. Please enter the number between 0 and 320 mm");
}

// A spacing field that loses the focus shows what it holds as a length in
// the dialog's unit with the unit's abbreviation.
TEST_F(RulGridDlgTest, LeavingASpacingFieldNormalisesIt)
{
    struct Case {
        const char* id;
        int nUnits;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"bare number in millimetres", UNIT_MILLIMETERS, "25", "25 mm"},
        {"decimal comma", UNIT_CENTIMETERS, "2,5", "2.5000 cm"},
        {"other unit typed", UNIT_MILLIMETERS, "1 cm", "10 mm"},
        {"not a number", UNIT_MILLIMETERS, "abc", "0 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (int nField : {IDC_GRID_HORZ_SPACING, IDC_GRID_VERT_SPACING}) {
            SCOPED_TRACE(nField);
            CRulGridDlg dlg(&mainWindow);
            FixedGrid(dlg, "", "", c.nUnits);
            CString shown;
            Run(dlg, [&](HWND hDlg) {
                ClickItem(hDlg, nField);
                driver.TypeText(c.typed);
                // The other field takes the focus.
                ClickItem(hDlg,
                          nField == IDC_GRID_HORZ_SPACING ? IDC_GRID_VERT_SPACING : IDC_GRID_HORZ_SPACING);
                shown = Text(hDlg, nField);
                driver.PressKey(VK_ESCAPE);
            });
            EXPECT_EQ(shown, c.shown);
            EXPECT_EQ(nField == IDC_GRID_HORZ_SPACING ? dlg.m_strHorz : dlg.m_strVert, c.shown);
        }
    }
}

// The Help button and F1 ask the main window for topic 32.
TEST_F(RulGridDlgTest, HelpAsksTheMainWindowForTheGridTopic)
{
    struct Case {
        const char* id;
        std::function<void(platform::CTestDriver&, HWND)> ask;
    };
    const Case cases[] = {
        {"Help button",
         [](platform::CTestDriver& d, HWND hDlg) {
             const HWND hwndHelp = d.Get({.id = ID_HELP, .hwndParent = hDlg});
             d.Click(hwndHelp, dialogtest::Middle(hwndHelp));
             d.RunUntilIdle();
         }},
        {"F1", [](platform::CTestDriver& d, HWND) { d.PressKey(VK_F1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        mainWindow.m_requests.clear();
        CRulGridDlg dlg(&mainWindow);
        FixedGrid(dlg, "10 mm", "10 mm");
        Run(dlg, [&](HWND hDlg) {
            c.ask(driver, hDlg);
            driver.PressKey(VK_ESCAPE);
        });
        ASSERT_EQ(mainWindow.m_requests.size(), 1u);
        EXPECT_EQ(mainWindow.m_requests[0].dwContextId, 32u);
        EXPECT_EQ(mainWindow.m_requests[0].iContextType, 0);
        EXPECT_EQ(mainWindow.m_requests[0].iCtrlId, 0);
    }
}

}  // namespace
