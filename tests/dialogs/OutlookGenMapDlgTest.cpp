// The task-map dialog run modally through the test driver: the mode given
// checked with its row enabled, the radio buttons switching rows, OK reading
// the chosen row's picker or list (and the check box), Cancel keeping the
// members, the tab order, and a Help that asks for no topic.
#include "dialogs/OutlookGenMapDlg.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/TestDriver.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/CommonControls.h"
#include "platform/user/ControlCodes.h"
#include "platform/user/ControlStyles.h"
#include "platform/user/FileDialog.h"
#include "platform/user/Keyboard.h"
#include "resources/PellomarIds.h"
#include "tests/dialogs/DialogHarness.h"

namespace {

constexpr int kModeButtons[] = {IDC_TASKS_ALL, IDC_TASKS_BY_DATE, IDC_TASKS_BY_DUE_DATE,
                                IDC_TASKS_BY_PRIORITY};
constexpr int kRows[] = {IDC_TASKS_DATE, IDC_TASKS_DUE_DATE, IDC_TASKS_PRIORITY};

class OutlookGenMapDlgTest : public ::testing::Test {
protected:
    platform::CTestDriver driver;
    CWinApp app{"Dialog tests"};
    dialogtest::CHelpWindow mainWindow;

    void SetUp() override
    {
        platform::SetTimeLocale("C");  // month, day, year
        platform::SetFixedCurrentTime(1700000000);
    }

    void TearDown() override
    {
        platform::SetFixedCurrentTime(0);
        platform::SetTimeLocale(nullptr);
    }

    // A dialog as the task-map command fills it.
    void Fill(COutlookGenMapDlg& dlg, int nMode)
    {
        dlg.m_nMode = nMode;
        dlg.m_strPriority0 = "Low";
        dlg.m_strPriority1 = "Normal";
        dlg.m_strPriority2 = "High";
    }

    INT_PTR Run(COutlookGenMapDlg& dlg, const std::function<void(HWND)>& answer)
    {
        driver.AnswerModal(platform::ModalKind::Dialog, answer);
        return dlg.DoModal();
    }

    HWND Item(HWND hDlg, int nID) const { return driver.Get({.id = nID, .hwndParent = hDlg}); }
    void ClickItem(HWND hDlg, int nID) { dialogtest::ClickItem(driver, hDlg, nID); }

    // The mode whose radio button is checked (-1: none, -2: several), and
    // which of the three rows take input.
    int CheckedMode(HWND hDlg) const
    {
        int nMode = -1;
        for (int i = 0; i < 4; ++i)
            if (SendMessage(Item(hDlg, kModeButtons[i]), BM_GETCHECK, 0, 0) == BST_CHECKED)
                nMode = nMode == -1 ? i : -2;
        return nMode;
    }
    void ExpectRowOf(HWND hDlg, int nMode) const
    {
        EXPECT_EQ(CheckedMode(hDlg), nMode);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(kRows[i]);
            EXPECT_EQ(IsWindowEnabled(Item(hDlg, kRows[i])) != FALSE, nMode == i + 1);
        }
    }

    void SetPicker(HWND hDlg, int nID, int nYear, int nMonth, int nDay)
    {
        SYSTEMTIME st;
        st.wYear = static_cast<WORD>(nYear);
        st.wMonth = static_cast<WORD>(nMonth);
        st.wDay = static_cast<WORD>(nDay);
        ASSERT_TRUE(
            SendMessage(Item(hDlg, nID), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)));
    }
};

// The mode given is checked and only its row takes input; the list holds
// the three names with the row given; OK gives the members back.
TEST_F(OutlookGenMapDlgTest, ShowsTheModeGivenWithItsRow)
{
    struct Case {
        const char* id;
        int nMode;
        int nShown;  // the mode checked, and given back
    };
    const Case cases[] = {
        {"all tasks", 0, 0},           {"by date", 1, 1},
        {"by due date", 2, 2},         {"by priority", 3, 3},
        {"a mode out of range", 7, 0}, {"a negative mode", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        COutlookGenMapDlg dlg(&mainWindow);
        Fill(dlg, c.nMode);
        dlg.m_nPriority = 2;
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            EXPECT_EQ(dialogtest::WindowText(hDlg), "Map from Tasks");
            ExpectRowOf(hDlg, c.nShown);
            const HWND hList = Item(hDlg, IDC_TASKS_PRIORITY);
            ASSERT_EQ(SendMessage(hList, CB_GETCOUNT, 0, 0), 3);
            const char* names[] = {"Low", "Normal", "High"};
            for (int i = 0; i < 3; ++i) {
                char text[16] = "";
                SendMessage(hList, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
                EXPECT_STREQ(text, names[i]);
            }
            EXPECT_EQ(SendMessage(hList, CB_GETCURSEL, 0, 0), 2);
            EXPECT_EQ(SendMessage(Item(hDlg, IDC_TASKS_COMPLETED), BM_GETCHECK, 0, 0), BST_UNCHECKED);
            driver.PressKey(VK_RETURN);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_nMode, c.nShown);
        EXPECT_EQ(dlg.m_nPriority, 2);
        EXPECT_EQ(dlg.m_bCheck, 0);
    }
}

// Each radio button, clicked or reached with the arrow keys, chooses its
// mode and enables its row alone.
TEST_F(OutlookGenMapDlgTest, ModesEnableTheirRows)
{
    COutlookGenMapDlg dlg(&mainWindow);
    Fill(dlg, 0);
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        for (int nMode : {2, 1, 3, 0, 3}) {
            SCOPED_TRACE(nMode);
            ClickItem(hDlg, kModeButtons[nMode]);
            ExpectRowOf(hDlg, nMode);
        }
        ClickItem(hDlg, IDC_TASKS_ALL);
        {
            SCOPED_TRACE("Down from all tasks");
            driver.PressKey(VK_DOWN);
            driver.RunUntilIdle();
            ExpectRowOf(hDlg, 1);
        }
        driver.PressKey(VK_DOWN);
        driver.RunUntilIdle();
        ClickItem(hDlg, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nMode, 2) << "the mode the arrows reached";
}

// OK reads only the chosen mode's control: the date of its picker, or the
// priority row; the other members stay as given. The check box comes back
// whatever the mode.
TEST_F(OutlookGenMapDlgTest, OKReadsTheChosenRow)
{
    struct Case {
        const char* id;
        int nMode;
        int nYear, nMonth, nDay;  // m_Date after OK (0: the zero date given)
        int nPriority;
    };
    const Case cases[] = {
        {"all tasks", 0, 0, 0, 0, 1},
        {"by date", 1, 2024, 2, 29, 1},
        {"by due date", 2, 2023, 12, 31, 1},
        {"by priority", 3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        COutlookGenMapDlg dlg(&mainWindow);
        Fill(dlg, 0);
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            ClickItem(hDlg, kModeButtons[c.nMode]);
            SetPicker(hDlg, IDC_TASKS_DATE, 2024, 2, 29);
            SetPicker(hDlg, IDC_TASKS_DUE_DATE, 2023, 12, 31);
            SendMessage(Item(hDlg, IDC_TASKS_PRIORITY), CB_SETCURSEL, 0, 0);
            ClickItem(hDlg, IDC_TASKS_COMPLETED);
            ClickItem(hDlg, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dlg.m_nMode, c.nMode);
        EXPECT_EQ(dlg.m_bCheck, 1);
        EXPECT_EQ(dlg.m_nPriority, c.nPriority);
        EXPECT_EQ(dlg.m_Date.m_status, COleDateTime::valid);
        if (c.nYear == 0) {
            EXPECT_EQ(dlg.m_Date.m_dt, 0.0);
        } else {
            EXPECT_EQ(dlg.m_Date.GetYear(), c.nYear);
            EXPECT_EQ(dlg.m_Date.GetMonth(), c.nMonth);
            EXPECT_EQ(dlg.m_Date.GetDay(), c.nDay);
        }
    }
}

// A new dialog's pickers start on today; a date typed into one with the
// keyboard is the one taken.
TEST_F(OutlookGenMapDlgTest, ADateTypedIntoThePicker)
{
    const COleDateTime today = COleDateTime::GetCurrentTime();
    COutlookGenMapDlg dlg(&mainWindow);
    Fill(dlg, 2);
    const INT_PTR result = Run(dlg, [&](HWND hDlg) {
        SYSTEMTIME st;
        for (int nID : {IDC_TASKS_DATE, IDC_TASKS_DUE_DATE}) {
            SCOPED_TRACE(nID);
            SendMessage(Item(hDlg, nID), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
            EXPECT_EQ(st.wYear, today.GetYear());
            EXPECT_EQ(st.wMonth, today.GetMonth());
            EXPECT_EQ(st.wDay, today.GetDay());
        }
        SetFocus(Item(hDlg, IDC_TASKS_DUE_DATE));
        driver.TypeText("02/29/2028");
        driver.RunUntilIdle();
        driver.PressKey(VK_RETURN);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_Date.GetYear(), 2028);
    EXPECT_EQ(dlg.m_Date.GetMonth(), 2);
    EXPECT_EQ(dlg.m_Date.GetDay(), 29);
}

// Both pickers open on the date the dialog was given, so OK in a date mode
// without touching the picker gives that date back; the zero date of a new
// dialog (and an invalid one) opens them on today.
TEST_F(OutlookGenMapDlgTest, PickersShowTheDateGiven)
{
    const COleDateTime today = COleDateTime::GetCurrentTime();
    struct Case {
        const char* id;
        COleDateTime given;
        int nMode;
        int nYear, nMonth, nDay;  // what both pickers show, and m_Date after OK
    };
    COleDateTime invalid;
    invalid.m_status = COleDateTime::invalid;
    const Case cases[] = {
        {"a date, by date", COleDateTime(2025, 3, 14, 10, 30, 0), 1, 2025, 3, 14},
        {"a date, by due date", COleDateTime(2031, 12, 31, 0, 0, 0), 2, 2031, 12, 31},
        {"a leap day, all tasks", COleDateTime(2000, 2, 29, 0, 0, 0), 0, 2000, 2, 29},
        {"the zero date", COleDateTime(), 1, today.GetYear(), today.GetMonth(), today.GetDay()},
        {"an invalid date", invalid, 2, today.GetYear(), today.GetMonth(), today.GetDay()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        COutlookGenMapDlg dlg(&mainWindow);
        Fill(dlg, c.nMode);
        dlg.m_Date = c.given;
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            for (int nID : {IDC_TASKS_DATE, IDC_TASKS_DUE_DATE}) {
                SCOPED_TRACE(nID);
                SYSTEMTIME st{};
                SendMessage(Item(hDlg, nID), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
                EXPECT_EQ(st.wYear, c.nYear);
                EXPECT_EQ(st.wMonth, c.nMonth);
                EXPECT_EQ(st.wDay, c.nDay);
            }
            ClickItem(hDlg, IDOK);
        });
        EXPECT_EQ(result, IDOK);
        if (c.nMode == 0)
            continue;  // all tasks reads no picker
        EXPECT_EQ(dlg.m_Date.m_status, COleDateTime::valid);
        EXPECT_EQ(dlg.m_Date.GetYear(), c.nYear);
        EXPECT_EQ(dlg.m_Date.GetMonth(), c.nMonth);
        EXPECT_EQ(dlg.m_Date.GetDay(), c.nDay);
    }
}

// Cancelled, the dialog gives back the members it was given.
TEST_F(OutlookGenMapDlgTest, CancelKeepsTheMembers)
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
        COutlookGenMapDlg dlg(&mainWindow);
        Fill(dlg, 1);
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            ClickItem(hDlg, IDC_TASKS_BY_PRIORITY);
            SendMessage(Item(hDlg, IDC_TASKS_PRIORITY), CB_SETCURSEL, 2, 0);
            ClickItem(hDlg, IDC_TASKS_COMPLETED);
            c.cancel(hDlg);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(dlg.m_bCheck, 0);
        EXPECT_EQ(dlg.m_nPriority, 1);
        EXPECT_EQ(dlg.m_Date.m_dt, 0.0);
    }
}

// Tab goes through the radio group, the two pickers, the list, the check
// box, the task list's row and the buttons, in that order.
TEST_F(OutlookGenMapDlgTest, TabOrder)
{
    COutlookGenMapDlg dlg(&mainWindow);
    Fill(dlg, 0);
    Run(dlg, [&](HWND hDlg) {
        std::vector<int> order;
        for (HWND h = GetWindow(hDlg, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT))
            order.push_back(GetDlgCtrlID(h));
        const std::vector<int> expected = {IDC_TASKS_ALL,
                                           IDC_TASKS_BY_DATE,
                                           IDC_TASKS_BY_DUE_DATE,
                                           IDC_TASKS_BY_PRIORITY,
                                           IDC_TASKS_DATE,
                                           IDC_TASKS_DUE_DATE,
                                           IDC_TASKS_PRIORITY,
                                           IDC_TASKS_COMPLETED,
                                           IDC_TASKS_FILE_LABEL,
                                           IDC_TASKS_FILE,
                                           IDC_TASKS_BROWSE,
                                           IDOK,
                                           IDCANCEL,
                                           ID_HELP};
        EXPECT_EQ(order, expected);
        // With every row enabled in turn, Tab from the checked radio button
        // reaches that row's control.
        for (int nMode : {1, 2, 3}) {
            SCOPED_TRACE(nMode);
            ClickItem(hDlg, kModeButtons[nMode]);
            driver.PressKey(VK_TAB);
            driver.RunUntilIdle();
            EXPECT_EQ(driver.Focus(), Item(hDlg, kRows[nMode - 1]));
            driver.PressKey(VK_TAB);
            driver.RunUntilIdle();
            EXPECT_EQ(driver.Focus(), Item(hDlg, IDC_TASKS_COMPLETED));
        }
        driver.PressKey(VK_ESCAPE);
    });
}

// This dialog has no help topic: neither its Help button nor F1 (with or
// without Shift) asks the main window for one, and the dialog stays.
TEST_F(OutlookGenMapDlgTest, HelpAsksForNoTopic)
{
    struct Case {
        const char* id;
        std::function<void(HWND)> ask;
    };
    const Case cases[] = {
        {"Help button", [this](HWND hDlg) { ClickItem(hDlg, ID_HELP); }},
        {"F1", [this](HWND) { driver.PressKey(VK_F1); }},
        {"Shift+F1", [this](HWND) { driver.PressKeyWith(VK_F1, {VK_SHIFT}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        mainWindow.m_requests.clear();
        COutlookGenMapDlg dlg(&mainWindow);
        Fill(dlg, 0);
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            c.ask(hDlg);
            driver.RunUntilIdle();
            EXPECT_TRUE(IsWindow(hDlg));
            driver.PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(mainWindow.m_requests.empty());
    }
}

}  // namespace

// The task list's row shows the file given; OK gives back what it holds,
// typed or picked with Browse; Cancel keeps the file given.
TEST_F(OutlookGenMapDlgTest, TheTaskListRow)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kestrav-taskrow-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string strPicked = (folder / "picked.ics").string();
    {
        std::ofstream(strPicked) << "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n";
    }

    struct Case {
        const char* id;
        std::function<void(HWND)> act;
        INT_PTR result;
        std::string strFile;
    };
    const auto typeInto = [this](HWND hDlg, const char* pszText) {
        HWND hEdit = Item(hDlg, IDC_TASKS_FILE);
        ::SetFocus(hEdit);
        ::SendMessage(hEdit, EM_SETSEL, 0, -1);
        driver.TypeText(pszText);
        driver.RunUntilIdle();
    };
    // Browse is clicked from the dialog's own loop (posted), the file dialog
    // answered with the name typed (or cancelled), then the dialog's OK.
    const auto Browse = [this](HWND hDlg, const char* pszName) {
        driver.AnswerModal(
            platform::ModalKind::Dialog,
            [this, hDlg, pszName](HWND hFile) {
                if (pszName != nullptr) {
                    HWND hField = ::GetDlgItem(hFile, edt1);
                    ::SetFocus(hField);
                    ::SendMessage(hField, EM_SETSEL, 0, -1);
                    driver.TypeText(pszName);
                    driver.RunUntilIdle();
                }
                ClickItem(hFile, pszName != nullptr ? IDOK : IDCANCEL);
                ::PostMessage(hDlg, WM_COMMAND, IDOK, 0);
            },
            [hDlg](HWND hWnd) { return hWnd != hDlg; });
        ::PostMessage(hDlg, WM_COMMAND, static_cast<WPARAM>(IDC_TASKS_BROWSE | (BN_CLICKED << 16)),
                      reinterpret_cast<LPARAM>(Item(hDlg, IDC_TASKS_BROWSE)));
    };
    const Case cases[] = {
        {"kept", [](HWND) {}, IDOK, "/home/anna/tasks.ics"},
        {"typed", [&](HWND hDlg) { typeInto(hDlg, "/srv/team.ics"); }, IDOK, "/srv/team.ics"},
        {"browsed", [&](HWND hDlg) { Browse(hDlg, strPicked.c_str()); }, IDOK, strPicked},
        {"browse cancelled", [&](HWND hDlg) { Browse(hDlg, nullptr); }, IDOK, "/home/anna/tasks.ics"},
        {"cancelled", [&](HWND hDlg) { typeInto(hDlg, "/tmp/other.ics"); }, IDCANCEL, "/home/anna/tasks.ics"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        COutlookGenMapDlg dlg(&mainWindow);
        Fill(dlg, 0);
        dlg.m_strTaskFile = "/home/anna/tasks.ics";
        const INT_PTR result = Run(dlg, [&](HWND hDlg) {
            CString strShown;
            CWnd::FromHandle(Item(hDlg, IDC_TASKS_FILE))->GetWindowText(strShown);
            EXPECT_STREQ(strShown, "/home/anna/tasks.ics");
            c.act(hDlg);
            if (c.strFile != strPicked && std::string(c.id) != "browse cancelled")
                driver.PressKey(c.result == IDOK ? VK_RETURN : VK_ESCAPE);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_STREQ(dlg.m_strTaskFile, c.strFile.c_str());
    }
    std::filesystem::remove_all(folder);
}
